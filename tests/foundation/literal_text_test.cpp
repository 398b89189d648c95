// Nonnumeric literals written with the configured quote.
#include "foundation/literal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct With_Quote_Case {
    const char* text;
    char quote;
    const char* written;
};

TEST(LiteralWithQuote, WritesTheValueBetweenTheConfiguredQuotes) {
    const With_Quote_Case cases[] = {
        {"\"IT'S\"", '\'', "'IT''S'"},
        {"'IT''S'", '\'', "'IT''S'"},           // written so already
        {"'IT''S'", '"', "\"IT'S\""},
        {"'SAY \"HI\"'", '"', "\"SAY \"\"HI\"\"\""},
        {"X\"C1C2\"", '\'', "X'C1C2'"},         // the prefix stays
        {"N\"\x82\x60\"", '\'', "N'\x82\x60'"},
        {"\"AB", '\'', "'AB"},                  // left open: no closing quote is added
        {"\"\"", '\'', "''"},
        {"\"AB\"X", '\'', "\"AB\"X"},           // run on into a word: no literal
        {"123", '\'', "123"},
        {"XY", '\'', "XY"},
    };
    for (const auto& c : cases) EXPECT_EQ(Literal_With_Quote(c.text, c.quote), c.written) << c.text;
}

TEST(SplitLiteral, ReadsADoubledDelimiterAsOneAndATrailByteAsPartOfItsCharacter) {
    Literal_Parts parts;
    ASSERT_TRUE(Split_Literal("G'\x81'''", parts));  // a lead byte, then the trail byte 0x27
    EXPECT_EQ(parts.prefix, "G");
    EXPECT_EQ(parts.value, "\x81''");
    EXPECT_FALSE(parts.closed);
    ASSERT_TRUE(Split_Literal("'A''B'", parts));
    EXPECT_EQ(parts.value, "A'B");
    EXPECT_TRUE(parts.closed);
}

}  // namespace
