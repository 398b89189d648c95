// A set of texts held in little memory: each text once, its length and bytes
// one after the other in one buffer, found through an open-addressed table of
// the places where they start, hashed by the Text_Hash the other text indexes
// use. Texts are equal when their bytes are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"

class Text_Set {
public:
    bool Contains(std::string_view text) const { return !slots_.empty() && slots_[Find(text)] != 0; }

    // Adds the text unless it is held already.
    void Add(std::string_view text) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        const std::size_t i = Find(text);
        if (slots_[i] != 0) return;
        slots_[i] = bytes_.size() + 1;
        const std::uint32_t size = static_cast<std::uint32_t>(text.size());
        bytes_.append(reinterpret_cast<const char*>(&size), sizeof size);
        bytes_.append(text);
        ++used_;
    }

    std::size_t Size() const { return used_; }

private:
    // The text that starts at a slot's place (a slot holds its place plus 1; 0 is free).
    std::string_view At(std::size_t slot) const {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes_.data() + slot - 1, sizeof size);
        return std::string_view(bytes_.data() + slot - 1 + sizeof size, size);
    }
    // The slot of the text, or the free slot where it would go.
    std::size_t Find(std::string_view text) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Text_Hash(text) & mask;
        while (slots_[i] != 0 && At(slots_[i]) != text) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<std::size_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
        for (std::size_t slot : old) {
            if (slot != 0) slots_[Find(At(slot))] = slot;
        }
    }

    std::string bytes_;
    std::vector<std::size_t> slots_;
    std::size_t used_ = 0;
};
