// The token windows: delivery after the end, the slide of the token table, and
// the replay of a pseudo-text recorded before a slide of the character window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/token.h"
#include "tests/frontend/token_test_support.h"

namespace {

using tvtest::Card;
using tvtest::Child_Config;
using tvtest::Front_Dir;
using tvtest::Lines;
using tvtest::Put_Result;
using tvtest::Result_Lines;
using tvtest::Run_Child;

// Reads the table indices that the word chain cannot see.
class Token_Probe : public TokenCob {
public:
    using TokenCob::TokenCob;
    std::string Indices() const { return std::to_string(cnt_return_token) + "/" + std::to_string(cnt_read_token); }
};

TEST(Token, TheEndOfSourceTokenIsDeliveredAgainAndAgain) {
    Front_Dir dir;
    dir.source("PGMA", "000100 A B.\n");
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Token_Probe tok(&cfg);
        for (int i = 0; i < 6; ++i) {
            Token_Base* t = tok.Token_Next(&cfg);
            Put_Result(t->text + " " + std::to_string(t->eof) + " " + tok.Indices());
        }
    });
    // The ten tokens read at construction are the three of the source and seven
    // end-of-source tokens.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"A 0 1/10", "B 0 2/10", ". 0 3/10", " 1 4/10", " 1 5/10",
                                                         " 1 6/10"}));
}

TEST(Token, TheTokenTableSlidesByHalfTenTokensAhead) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("000100     MOVE A TO B.");
    Front_Dir dir;
    dir.source("PGMA", Lines(lines));
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Token_Probe tok(&cfg);
        for (int i = 1; i <= 191; ++i) {
            Token_Base* t = tok.Token_Next(&cfg);
            if (i >= 189) Put_Result(std::to_string(i) + " " + t->text + " " + tok.Indices());
        }
    });
    // Token 190 is the fifth of line 38: the period; after the slide it is entry 90.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"189 B 189/199", "190 . 90/100", "191 MOVE 91/101"}));
}

// Thirteen blank lines, then a COPY statement whose from-operand is read before
// the character window slides (its 1000th record is on line 16) and whose
// to-operand after it.
std::string Replacing_Across_A_Slide(int blank_lines_before) {
    std::vector<std::string> lines;
    for (int i = 0; i < blank_lines_before; ++i) lines.push_back(Card(""));
    lines.push_back(Card("     COPY M1 REPLACING ==AA  BB=="));
    for (int i = blank_lines_before + 1; i < 16; ++i) lines.push_back(Card(""));
    lines.push_back(Card("                 BY ==CC DD==."));
    return Lines(lines);
}

TEST(Token, APseudoTextRecordedBeforeASlideIsReplayedWhole) {
    Front_Dir dir;
    dir.source("PGMA", Replacing_Across_A_Slide(13));
    dir.member("M1", "000100 AA  BB AA BB.\n");
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"COPY 14:12 S 0", "M1 14:17 S 5", "REPLACING 14:20 S 3", "==AA  BB== 14:30 G 10",
                                        "BY 17:24 S 0", "==CC DD== 17:27 G 3", ". 17:36 T 9", "CC 1:8 S 0 <AA @M1",
                                        "DD 1:12 S 4 <BB @M1", "AA 1:15 S 3 @M1", "BB 1:18 S 3 @M1", ". 1:20 T 2 @M1",
                                        "lines 17 18 comments 0 0"}));
}

TEST(Token, APseudoTextThatLeftTheWindowEndsTheRun) {
    Front_Dir dir;
    dir.source("PGMA", Replacing_Across_A_Slide(1));
    dir.member("M1", "000100 AA  BB.\n");
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err,
              "token : 353 TOKEN01 * 002-E * PROGRAM LOGIC ERORR\n"
              "  cnt_shift_char   : 500\n"
              " lk_2 : 0 何かkey-inして　enter-keyを押してください : ");
}

}  // namespace
