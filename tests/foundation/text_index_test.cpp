// The open-addressing index of elements by their text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_index.h"

namespace {

struct Named {
    std::string text;
};

struct Text_Of_Named {
    std::string_view operator()(const Named& n) const { return n.text; }
};

using Index = Text_Index<Named, Text_Of_Named>;

TEST(TextIndex, FindsEachTextItHoldsAndNoOtherByItsBytes) {
    // Texts that share a prefix, differ in length or only in one byte past
    // the first eight, the empty text and bytes above 0x7F.
    std::vector<Named> held = {{""},         {"A"},          {"AB"},       {"ABCDEFGH"},
                               {"ABCDEFGHI"}, {"ABCDEFGHIJKLMNOP"}, {"MOVE"}, {"\x93\xfa\x96\x7b"}};
    Index index;
    for (Named& n : held) index.Add(&n);
    EXPECT_EQ(index.Get_Size(), held.size());
    for (const Named& n : held) EXPECT_EQ(index.Find(n.text), &n) << n.text;
    const std::vector<std::string_view> absent_texts = {"B", "ABC", "ABCDEFGJ", "ABCDEFGHJ", "ABCDEFGHIJKLMNOQ", "move", "MOVE ",
                                    std::string_view("A\0", 2), std::string_view("\x93\xfa")};
    for (std::string_view absent : absent_texts) {
        EXPECT_EQ(index.Find(absent), nullptr) << absent;
    }
}

TEST(TextIndex, AnEmptyIndexFindsNothingAndAGrowingOneKeepsEveryElement) {
    Index index;
    EXPECT_EQ(index.Find("A"), nullptr);
    EXPECT_EQ(index.Find(""), nullptr);
    std::vector<std::unique_ptr<Named>> held;
    for (int i = 0; i < 5000; ++i) {
        held.push_back(std::make_unique<Named>(Named{"WORD-" + std::to_string(i)}));
        index.Add(held.back().get());
    }
    for (const auto& n : held) ASSERT_EQ(index.Find(n->text), n.get()) << n->text;
    EXPECT_EQ(index.Find("WORD-5000"), nullptr);
    EXPECT_EQ(index.Find("WORD-"), nullptr);
}

TEST(TextIndex, AnIndexMadeForItsCountFindsWhatItHeldAfterNoneOfWhatItHeldBefore) {
    // Counts at each edge of a room of 64 slots filled to three quarters, and
    // none: the elements added after Clear_For are found, with what comes
    // after them, and none that the index held before it.
    for (const int count : {0, 1, 47, 48, 49, 96, 97, 833}) {
        SCOPED_TRACE(count);
        Index index;
        std::vector<std::unique_ptr<Named>> before;
        for (int i = 0; i < 100; ++i) {
            before.push_back(std::make_unique<Named>(Named{"OLD-" + std::to_string(i)}));
            index.Add(before.back().get());
        }
        index.Clear_For(static_cast<std::size_t>(count));
        EXPECT_EQ(index.Get_Size(), 0u);
        for (const auto& n : before) ASSERT_EQ(index.Find(n->text), nullptr) << n->text;
        std::vector<std::unique_ptr<Named>> held;
        for (int i = 0; i < count + 3; ++i) {
            held.push_back(std::make_unique<Named>(Named{"WORD-" + std::to_string(i)}));
            index.Add(held.back().get());
        }
        EXPECT_EQ(index.Get_Size(), held.size());
        for (const auto& n : held) ASSERT_EQ(index.Find(n->text), n.get()) << n->text;
        EXPECT_EQ(index.Find("OLD-0"), nullptr);
    }
}

}  // namespace
