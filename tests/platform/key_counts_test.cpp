// The compact counts of the folder listings: a key is present exactly while
// more of its entries were added than removed, through every growth of its
// bucket and every removal; a large folder's counts take little memory.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>

#include "platform/key_counts.h"

namespace {

TEST(KeyCounts, AKeyIsPresentWhileItHasEntries) {
    platform::Key_Counts counts;
    EXPECT_FALSE(counts.Has(7));
    counts.Remove(7);  // nothing counted: nothing changes
    counts.Add(7);
    counts.Add(7);
    counts.Remove(7);
    EXPECT_TRUE(counts.Has(7));
    counts.Remove(7);
    EXPECT_FALSE(counts.Has(7));
    // A key counted past what a slot can count stays present.
    for (int i = 0; i < 300; ++i) counts.Add(9);
    for (int i = 0; i < 300; ++i) counts.Remove(9);
    EXPECT_TRUE(counts.Has(9));
}

TEST(KeyCounts, RandomAddsAndRemovesAgreeWithAPlainMap) {
    // Hashes below 2^24 keep their own tags, so the answers must be exact.
    std::mt19937 rng(22);
    for (int keys : {50, 3000}) {
        platform::Key_Counts counts;
        std::map<std::size_t, int> model;
        std::uniform_int_distribution<std::size_t> key(2, static_cast<std::size_t>(keys) + 1);
        for (int step = 0; step < 40 * keys; ++step) {
            const std::size_t k = key(rng);
            if (rng() % 3 != 0) {
                counts.Add(k);
                ++model[k];
            } else {
                counts.Remove(k);
                if (model[k] > 0) --model[k];
            }
            if (step % 97 == 0) {
                for (std::size_t q = 2; q < static_cast<std::size_t>(keys) + 2; ++q)
                    ASSERT_EQ(counts.Has(q), model[q] > 0) << "key " << q << " at step " << step;
            }
        }
    }
}

// The bytes the allocator has handed out, in its heap and mapped apart.
std::size_t Bytes_In_Use() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A working folder holds thousands of result files: their counts take little
// more than 4 bytes an entry, while the folder fills and once it is full.
TEST(KeyCounts, AFolderOfThousandsOfEntriesTakesAboutFourBytesAnEntry) {
    constexpr std::size_t kEntries = 15000;
    const std::size_t before = Bytes_In_Use();
    std::size_t most = 0;
    {
        platform::Key_Counts counts;
        std::mt19937_64 rng(5);
        for (std::size_t i = 0; i < kEntries; ++i) {
            counts.Add(static_cast<std::size_t>(rng()));
            if (i % 64 == 0) most = std::max(most, Bytes_In_Use() - before);
        }
        most = std::max(most, Bytes_In_Use() - before);
        std::mt19937_64 again(5);
        for (std::size_t i = 0; i < kEntries; ++i) ASSERT_TRUE(counts.Has(static_cast<std::size_t>(again())));
    }
    EXPECT_LT(most, kEntries * 6);
}

}  // namespace
