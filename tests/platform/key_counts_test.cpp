// The compact counts of the folder listings: a key is present exactly while
// more of its entries were added than removed, through every growth of the
// table and every removal that shifts later keys back.
#include <gtest/gtest.h>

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

}  // namespace
