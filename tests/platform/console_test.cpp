// The conversions of the console between CP932 and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace {

struct Pair {
    std::string cp932, utf8;
};

// Both ways: ASCII, a half-width kana, ideographs and the double-byte blank.
const Pair kBoth[] = {
    {"ABC 123\n", "ABC 123\n"},
    {"\xb1", "\xef\xbd\xb1"},                                      // ｱ
    {"\x83\x5c\x81\x5b\x83\x58", "\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9"},  // ソース
    {"\x8e\x77\x92\xe8\x81\x40:", "\xe6\x8c\x87\xe5\xae\x9a\xe3\x80\x80:"},  // 指定　:
};

TEST(Console, ConvertsBetweenCp932AndUtf8) {
    for (const auto& p : kBoth) {
        EXPECT_EQ(platform::cp932_to_utf8(p.cp932), p.utf8);
        EXPECT_EQ(platform::utf8_to_cp932(p.utf8), p.cp932);
    }
}

TEST(Console, UnmappableCharactersBecomeQuestionMarks) {
    // é and the emoji have no CP932 form; the neighbours survive.
    EXPECT_EQ(platform::utf8_to_cp932("a\xc3\xa9" "b\xf0\x9f\x98\x80" "c"), "a?b?c");
    // 0x80 and 0xA0 are no CP932 characters; a lead byte at the end has no trail.
    EXPECT_EQ(platform::cp932_to_utf8("a\x80" "b\xa0" "c\x83"), "a?b?c?");
}

}  // namespace
