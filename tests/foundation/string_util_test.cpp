// The text operations of the table readers and of COPY REPLACING.
#include "foundation/string_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>
#include <string>

#include "foundation/string_pool.h"
#include "tests/foundation/expect_fatal.h"

namespace {

struct ReplaceCase {
    std::string source, from, to, result;
    bool changed;
};

TEST(ReplaceAll, ReplacesEveryOccurrenceAndReportsChange) {
    const ReplaceCase cases[] = {
        {"A-B-A", "A", "X", "X-B-X", true},
        {"A-B-A", "A", "A", "", false},         // the same text back: the empty result, no change
        {"A-B-A", "A", "AA", "AA-B-AA", true},  // the replacing text is not searched again
        {"A-B-A", "-B", "", "A-A", true},
        {"ABC", "ABC", "", "", true},           // emptied, yet changed
        {"ABC", "X", "Y", "", false},
        {"ABC", "", "Y", "", false},            // nothing to find changes nothing
        {"\x83\x41" "A", "A", "X", "\x83\x41" "X", true},  // A is never the trail byte of ア
        {"\x82\x81\x40", "\x81\x40", "X", "", false},  // ａ@ holds no double-byte blank
    };
    for (const auto& c : cases) {
        std::string result = "old";
        const bool changed = Replace_All(nullptr, c.source, Char_Replace{c.from, c.to}, result);
        EXPECT_EQ(result, c.result) << c.source << " / " << c.from;
        EXPECT_EQ(changed, c.changed) << c.source << " / " << c.from;
    }
}

TEST(WildCompare, AsterisksCountOnlyAtTheEnds) {
    struct Case {
        const char* name;
        const char* pattern;
        int match;
    };
    const Case cases[] = {
        {"ANY", "**X", 1},   {"", "**", 1},       {"ANY", "*", 1},
        {"AB", "AB*", 1},    {"ABD", "AB*", 1},   {"A", "AB*", 0},
        {"BC", "*BC", 0},    {"ABC", "*BC", 1},   {"ABD", "*BC", 0},
        {"B", "*B*", 1},     {"XBY", "*B*", 1},   {"XY", "*B*", 0},
        {"A*C", "A*C", 1},   {"ABC", "A*C", 0},   {"", "", 1},
        {"A", "", 0},
        {"\x83\x41", "*A*", 0},   // ア holds the byte of A only as its trail
        {"\x83\x41", "*A", 0},
        {"X\x83\x41", "*\x83\x41", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Wild_Compare(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(GetField, DropsBlanksAndStepsPastTheDelimiter) {
    const std::string line = "AB C,D E";
    unsigned pos = 0;
    std::string field;
    Get_Field(line, pos, ',', field);
    EXPECT_EQ(field, "ABC");
    EXPECT_EQ(pos, 5u);
    Get_Field(line, pos, ',', field);
    EXPECT_EQ(field, "DE");
    EXPECT_EQ(pos, line.size() + 1);
    Get_Field(line, pos, ',', field);
    EXPECT_EQ(field, "");
}

TEST(GetField, HandlesDoubleByteCharacters) {
    struct Case {
        std::string line;
        char delimiter;
        std::string field;
        unsigned pos;
    };
    const Case cases[] = {
        {",X", ',', "", 1},
        {"A\x81\x40" "B,C", ',', "AB", 5},        // double-byte blank dropped
        {"\x82\x81\x40,", ',', "\x82\x81\x40", 4},  // ａ@ stays whole
        {"\x83\x5c" "A\\B", '\\', "\x83\x5c" "A", 4},  // ソ's trail byte is no delimiter
        {" \x81\x40 \x81\x40", ',', "", 7},          // blanks only: the first is a blank
        {"  \x81\x40Q R\t", '\t', "QR", 8},            // the first byte after the blanks
        {"\x81", ',', "\x81", 2},                      // a lead byte that ends the line
        {"\x81,", ',', "\x81,", 3},                    // the delimiter as a trail byte
    };
    for (const auto& c : cases) {
        unsigned pos = 0;
        std::string field;
        Get_Field(c.line, pos, c.delimiter, field);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(pos, c.pos);
        // The first byte alone, as the field's, with the same step.
        unsigned first_pos = 0;
        EXPECT_EQ(Get_Field_First(c.line, first_pos, c.delimiter), c.field.empty() ? ' ' : c.field[0]) << c.line;
        EXPECT_EQ(first_pos, c.pos);
    }
}

TEST(TrimRight, RemovesBlanksAndDoubleByteBlanksOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"AB \x81\x40 ", "AB"},
        {"   ", ""},
        {"\x81\x40", ""},
        {"A B", "A B"},
        {"\x82\x81\x40", "\x82\x81\x40"},      // ａ@: the 81 40 is no blank here
        {"\x82\x81\x40 ", "\x82\x81\x40"},
    };
    for (auto [text, trimmed] : cases) {
        Trim_Right(text);
        EXPECT_EQ(text, trimmed);
    }
}

TEST(SharedStrings, AreOneObjectEach) {
    EXPECT_EQ(*Null_String(), "");
    EXPECT_EQ(*Blank_String(), " ");
    EXPECT_EQ(Null_String(), Null_String());
    EXPECT_EQ(Blank_String(), Blank_String());
}

TEST(ToUpper, FoldsSingleByteLettersOnly) {
    EXPECT_EQ(To_Upper("abc-Z9"), "ABC-Z9");
    EXPECT_EQ(To_Upper("\x83\x61" "a"), "\x83\x61" "A");  // the trail byte 0x61 of a kana stays
}

TEST(FoldUpperInto, FoldsIntoTheBufferOnlyWhereALetterChanges) {
    std::string out = "kept";
    EXPECT_FALSE(Fold_Upper_Into("MOVE-9", out));
    EXPECT_FALSE(Fold_Upper_Into("WS-\x83\x61", out));  // a trail byte 0x61 is no letter
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(Fold_Upper_Into("ws-\x83\x61", out));
    EXPECT_EQ(out, "WS-\x83\x61");
    EXPECT_TRUE(Fold_Upper_Into("a", out));
    EXPECT_EQ(out, "A");
    // Longer texts, looked at eight bytes at a time.
    EXPECT_FALSE(Fold_Upper_Into("WS-LONG-NAME-\x83\x61\x83\x7A", out));
    EXPECT_TRUE(Fold_Upper_Into("WORKING-STORAGE-z", out));
    EXPECT_EQ(out, "WORKING-STORAGE-Z");
    EXPECT_TRUE(Fold_Upper_Into("working-{`}", out));
    EXPECT_EQ(out, "WORKING-{`}");
}

TEST(AtoiSaturated, ReadsLikeAtoiWithoutOverflow) {
    struct Case {
        const char* text;
        long long value;
    };
    const Case cases[] = {
        {"12", 12},  {"12a", 12}, {"abc", 0}, {"", 0}, {"-7", -7}, {"+3", 3}, {"\t5", 5},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(Atoi_Saturated(c.text, INT_MIN, INT_MAX), c.value) << c.text;
    EXPECT_EQ(Atoi_Saturated("99999999999", 0, UINT_MAX), UINT_MAX);
}

TEST(IsAllDigits, NeedsOneDigitAtLeast) {
    EXPECT_TRUE(Is_All_Digits("0123"));
    EXPECT_FALSE(Is_All_Digits("12a"));
    EXPECT_FALSE(Is_All_Digits(""));
}

TEST(Sign, IsMinusOneZeroOrOne) {
    EXPECT_EQ(Sign(-40), -1);
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Sign(LLONG_MAX), 1);
    EXPECT_EQ(Sign(LLONG_MIN), -1);
}

TEST(CStringLength, CountsTheBytesBeforeTheZero) {
    EXPECT_EQ(C_String_Length("ABC"), 3u);
    EXPECT_EQ(C_String_Length("ア"), 2u);
    EXPECT_EQ(C_String_Length(""), 0u);
    EXPECT_EQ(C_String_Length(nullptr), 0u);
}

TEST(HasCharOutside, TellsACharacterThatTheSetDoesNotHold) {
    struct Case {
        std::string text, set;
        bool outside;
    };
    const Case cases[] = {
        {"0123", "0123456789", false}, {"12A3", "0123456789", true}, {"", "0", false},
        {"X", "", true},
        // Whole double-byte characters: the trail byte 41 of ア is no A, and
        // neither is a set's A and lone lead byte 83 an ア.
        {"アア", "ア", false}, {"アA", "ア", true}, {"A", "ア", true}, {"ア", "A\x83", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Has_Char_Outside(c.text, c.set), c.outside) << c.text << " in " << c.set;
}

TEST(StringRepl2, CopiesIntoTheSharedBufferWithTheCharacterReplaced) {
    const char* a = String_Repl2("A-B-C", '-', '_');
    EXPECT_STREQ(a, "A_B_C");
    // The trail byte 0x5C of ソ is no backslash.
    EXPECT_STREQ(String_Repl2("ソ\\", '\\', '/'), "ソ/");
    const char* b = String_Repl2(std::string(199, 'x'), 'x', 'y');
    EXPECT_EQ(a, b);  // one buffer for every call
    EXPECT_EQ(std::strlen(b), 199u);
    EXPECT_EQ(b[0], 'y');
}

TEST(StringRepl2, EndsTheRunWithCode99ForATextOf200Characters) {
    tvtest::WorkDir dir;
    const std::string text(200, 'Q');
    EXPECT_EQ(Error_Stream_Of(dir, [&] { String_Repl2(text, 'Q', 'R'); }, 99),
              " common1 : String_Repl2 : size over " + text + "\n");
}

TEST(SearchAddChar, GivesThePooledTextOfOneCharacter) {
    String_Pool pool;
    const std::string* a = Search_add_Char(pool, 'A');
    EXPECT_EQ(*a, "A");
    EXPECT_EQ(a, Search_add_String(pool, "A"));
    EXPECT_EQ(Search_add_Char(pool, 'A'), a);
    EXPECT_NE(Search_add_Char(pool, 'a'), a);
}

TEST(Literals, AreShiftJisInTheBinary) {
    EXPECT_EQ(std::string("　"), "\x81\x40");
    EXPECT_EQ(std::string("ア"), "\x83\x41");
    EXPECT_EQ(std::string("ソ"), "\x83\x5c");
}

}  // namespace

namespace {

TEST(PlainMemberName, OnlyANameOfOneMemberFile) {
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"SAMPLE1", true},
        {"A.B", true},          // a dot inside a name is a member name
        {"...", true},
        {"PGM-1$#@", true},
        {"\x83\x41\x83\x5c", true},  // アソ: the trail byte 0x5C of ソ is no separator
        {"", false},
        {".", false},
        {"..", false},
        {"A B", false},
        {"A\tB", false},
        {std::string("A\0B", 3), false},
        {"A\x7f", false},
        {"SUB/PGM", false},
        {"SUB\\PGM", false},
        {"\\", false},
        {"A,B", false},
        {"\x83/", false},       // a slash is never a trail byte
        {"\x83,", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_Plain_Member_Name(c.name), c.plain) << c.name;
}

// A cut at a byte width keeps whole characters.
TEST(CutText, FallsBeforeADoubleByteCharacter) {
    const std::string text = "AB日本C";  // A B, two double-byte characters, C: 7 bytes
    const std::pair<std::size_t, const char*> cases[] = {
        {0, ""}, {1, "A"}, {2, "AB"}, {3, "AB"}, {4, "AB日"}, {5, "AB日"}, {6, "AB日本"}, {7, "AB日本C"}, {99, "AB日本C"},
    };
    for (const auto& [width, expected] : cases) EXPECT_EQ(Cut_Text(text, width), expected) << width;
    EXPECT_EQ(Cut_Text(text, 3, 2), "日");
    EXPECT_EQ(Cut_Text(text, 5, 9), "");
    EXPECT_EQ(Fit_Length(text, 2, 3), 2u);
}

}  // namespace
