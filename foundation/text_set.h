// A set of texts held in little memory: each text once, its length (one byte
// for a short text) and bytes one after the other in blocks of a few pages,
// found through an open-addressed table of the places where they start, hashed
// by the Text_Hash the other text indexes use; the table is at most half full,
// so that a search looks at few texts. Texts are equal when their bytes
// are. A text keeps its place while the set lives, so that a place can stand
// for its text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"

class Text_Set {
public:
    using Place = std::uint32_t;

    bool Contains(std::string_view text) const {
        if (used_ == 0) return false;
        if (slots_.empty()) Build_Index();
        return slots_[Find(text)] != 0;
    }

    // Adds the text unless it is held already.
    void Add(std::string_view text) { Place_Of(text); }

    // The place of the text, added first when it is not held yet.
    Place Place_Of(std::string_view text) {
        if (slots_.empty() && used_ != 0) Build_Index();
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t i = Find(text);
        if (slots_[i] != 0) return slots_[i] - 1;
        const Place place = Store(text);
        slots_[i] = place + 1;
        ++used_;
        return place;
    }

    // The text held at a place.
    std::string_view At(Place place) const {
        const char* p = blocks_[place / kBlock].get() + place % kBlock;
        std::uint32_t size = static_cast<unsigned char>(*p++);
        if (size == kLong) {
            std::memcpy(&size, p, sizeof size);
            p += sizeof size;
        }
        return std::string_view(p, size);
    }

    std::size_t Size() const { return used_; }

    // Frees the table of places while only At is wanted; a later search or
    // addition builds it again from the texts.
    void Free_Index() { std::vector<Place>().swap(slots_); }

private:
    // A block holds the texts that fit in it; a longer text has one of its own.
    static constexpr std::size_t kBlock = 4096;
    // A length below kLong takes one byte; a longer one follows kLong in four.
    static constexpr unsigned char kLong = 0xFF;

    static std::size_t Length_Size(std::size_t size) { return size < kLong ? 1 : 1 + sizeof(std::uint32_t); }

    Place Store(std::string_view text) {
        const std::size_t need = Length_Size(text.size()) + text.size();
        if (blocks_.empty() || kBlock - ends_.back() < need) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(need > kBlock ? need : kBlock));
            ends_.push_back(0);
        }
        const std::size_t block = blocks_.size() - 1;
        char* p = blocks_[block].get() + ends_[block];
        if (text.size() < kLong) {
            *p++ = static_cast<char>(text.size());
        } else {
            const std::uint32_t size = static_cast<std::uint32_t>(text.size());
            *p++ = static_cast<char>(kLong);
            std::memcpy(p, &size, sizeof size);
            p += sizeof size;
        }
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        const Place place = static_cast<Place>(block * kBlock + ends_[block]);
        // A text longer than a block fills its own: nothing follows it there.
        ends_[block] = need > kBlock ? kBlock : static_cast<std::uint32_t>(ends_[block] + need);
        return place;
    }

    // The slot of the text, or the free slot where it would go.
    std::size_t Find(std::string_view text) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Text_Hash(text) & mask;
        while (slots_[i] != 0 && At(slots_[i] - 1) != text) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Place> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
        for (Place slot : old) {
            if (slot != 0) slots_[Find(At(slot - 1))] = slot;
        }
    }
    // The table of places again, from the texts in the order they were added.
    void Build_Index() const {
        std::size_t size = 64;
        while (used_ * 2 > size) size *= 2;
        slots_.assign(size, 0);
        for (std::size_t block = 0; block < blocks_.size(); ++block) {
            std::size_t at = 0;
            while (at < ends_[block]) {
                const Place place = static_cast<Place>(block * kBlock + at);
                const std::string_view text = At(place);
                slots_[Find(text)] = place + 1;
                at += Length_Size(text.size()) + text.size();
                if (at > kBlock) break;  // a text of its own block
            }
        }
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::uint32_t> ends_;       // the bytes used in each block
    mutable std::vector<Place> slots_;      // places plus 1 (0: free)
    std::size_t used_ = 0;
};
