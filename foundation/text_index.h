// An index of elements by a text of each, by open addressing: a table of 2^k
// slots of which at most three quarters are used, each slot an element and
// the hash of its text. A look-up starts at its hash's slot and walks on to the
// element with that text or to an empty slot. The texts are the elements' own
// (Key(element) gives it), so the index holds no copy of them.
// Text_Hash (foundation/text_hash.h) gives the hashes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"

template <class T, class Key>
class Text_Index {
public:
    // The element whose text is the given one, or null.
    T* Find(std::string_view text) const { return Find(Hashed_Text(text)); }
    // The same for a text whose hash the caller has.
    T* Find(const Hashed_Text& key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.element == nullptr) return nullptr;
            if (s.hash == key.hash && Same_Text(Key{}(*s.element), key.text)) return s.element;
        }
    }

    // Adds an element under its text, which no element of the index has yet.
    void Add(T* element) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        Put(Slot{Text_Hash(std::string_view(Key{}(*element))), element});
        ++used_;
    }

    std::size_t Get_Size() const { return used_; }

    // Empties the index and makes room for count elements at once, so that
    // adding them never grows it: an index filled from a whole table is made
    // in its final size, without the smaller ones before it.
    void Clear_For(std::size_t count) {
        used_ = 0;
        if (count == 0) {
            // An empty index makes its room at its first element, as a new one does.
            slots_.clear();
            mask_ = 0;
            return;
        }
        std::size_t size = 64;
        while (count * 4 > size * 3) size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        T* element = nullptr;
    };

    void Put(const Slot& slot) {
        for (std::size_t i = slot.hash & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].element == nullptr) {
                slots_[i] = slot;
                return;
            }
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.element != nullptr) Put(s);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};
