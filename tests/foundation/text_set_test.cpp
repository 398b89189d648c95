// The compact set of texts: a text is found exactly when its bytes were added.
#include "foundation/text_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextSet, FindsExactlyTheTextsAddedOverItsGrowth) {
    Text_Set set;
    EXPECT_FALSE(set.Contains(""));
    // The empty text, NUL bytes, double-byte texts, a long text, texts that
    // are prefixes of others, and enough names to grow the table several times.
    std::vector<std::string> added = {"", std::string("A\0B", 3), "\x8E\xF3\x92\x8D", std::string(5000, 'x'), "PGM",
                                      "PGMA"};
    for (int i = 0; i < 1000; ++i) added.push_back("AP" + std::to_string(i));
    for (const std::string& t : added) set.Add(t);
    for (const std::string& t : added) set.Add(t);  // each once
    EXPECT_EQ(set.Size(), added.size());
    for (const std::string& t : added) EXPECT_TRUE(set.Contains(t)) << t;
    const std::vector<std::string> absent = {std::string("A\0C", 3), std::string(1, '\0'), "PG", "PGMB", "pgma",
                                             std::string(4999, 'x'), "AP1000", "AP01"};
    for (const std::string& t : absent) EXPECT_FALSE(set.Contains(t)) << t;
}

TEST(TextSet, APlaceStandsForItsTextAfterTheIndexIsFreed) {
    Text_Set set;
    // Short and long texts across several blocks, one longer than a block.
    std::vector<std::string> texts = {"", "PGM", std::string(300, 'y'), std::string(9000, 'z')};
    for (int i = 0; i < 800; ++i) texts.push_back("AP" + std::to_string(i) + std::string(static_cast<size_t>(i % 9), '-'));
    std::vector<Text_Set::Place> places;
    for (const std::string& t : texts) places.push_back(set.Place_Of(t));
    set.Free_Index();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(set.At(places[i]), texts[i]) << i;
    // Searches and additions build the index again: the same places, and new texts after them.
    EXPECT_TRUE(set.Contains(std::string(9000, 'z')));
    EXPECT_FALSE(set.Contains("AP800"));
    set.Free_Index();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(set.Place_Of(texts[i]), places[i]) << i;
    const Text_Set::Place added = set.Place_Of("AP800");
    EXPECT_EQ(set.At(added), "AP800");
    EXPECT_EQ(set.Size(), texts.size() + 1);
}

}  // namespace
