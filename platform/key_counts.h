// A count per key hash in 4 bytes a key: the folder listings count the entries
// of a folder by the hash of their case-folded names, for folders that hold
// thousands of result files. Only 24 bits of each hash are kept, so two names
// may share one count, and a count that reaches 255 stays there: the count of a
// key then runs high, never low, which is what its user may take (a key that
// seems present costs a read of the folder).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Key_Counts {
public:
    void Add(std::size_t hash) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        Slot& s = slots_[Find(Tag_Of(hash))];
        if (s.tag == 0) {
            s.tag = Tag_Of(hash);
            ++used_;
        }
        if (s.count != kStuck) ++s.count;
    }

    // One entry of the key fewer; nothing when none is counted.
    void Remove(std::size_t hash) {
        if (slots_.empty()) return;
        std::size_t i = Find(Tag_Of(hash));
        if (slots_[i].tag == 0 || slots_[i].count == kStuck || --slots_[i].count != 0) return;
        // Backward-shift deletion keeps every later key of the probe run reachable.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t j = (i + 1) & mask; slots_[j].tag != 0; j = (j + 1) & mask) {
            const std::size_t home = Home(slots_[j].tag);
            // The key at j may move to i when i lies on its way from home to j.
            if (((j - home) & mask) >= ((j - i) & mask)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --used_;
    }

    bool Has(std::size_t hash) const { return !slots_.empty() && slots_[Find(Tag_Of(hash))].tag != 0; }

private:
    struct Slot {
        std::uint32_t tag : 24 = 0;  // 0: free
        std::uint32_t count : 8 = 0;
    };
    // A count that no longer changes: more entries than it can count.
    static constexpr std::uint32_t kStuck = 255;

    static std::uint32_t Tag_Of(std::size_t hash) {
        const auto h = static_cast<std::uint64_t>(hash);
        const auto t = static_cast<std::uint32_t>((h ^ (h >> 24) ^ (h >> 48)) & 0xFFFFFF);
        return t != 0 ? t : 1;
    }
    // The tag's first slot: the high bits of a multiplicative hash.
    std::size_t Home(std::uint32_t tag) const {
        return static_cast<std::size_t>((tag * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    // The slot of the tag, or the free slot where it would go.
    std::size_t Find(std::uint32_t tag) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Home(tag);
        while (slots_[i].tag != 0 && slots_[i].tag != tag) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        shift_ = 64;
        for (std::size_t n = slots_.size(); n > 1; n >>= 1) --shift_;
        for (const Slot& s : old) {
            if (s.tag != 0) slots_[Find(s.tag)] = s;
        }
    }

    std::vector<Slot> slots_;  // a power of two in size, at most three quarters used
    std::size_t used_ = 0;
    unsigned shift_ = 64;
};

}  // namespace platform
