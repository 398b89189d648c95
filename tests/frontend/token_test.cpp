// The token windows: delivery after the end, the slide of the token table, and
// the replay of a pseudo-text recorded before a slide of the character window.
#include "foundation/common1.h"
#include "frontend/token.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// Reads the table indices that the word chain cannot see and drives the
// character window and the keyword copy directly.
class Token_Probe : public TokenCob {
public:
    using TokenCob::TokenCob;
    std::string Indices() const { return std::to_string(cnt_return_token) + "/" + std::to_string(cnt_read_token); }
    // The next character of the window: "index/base line:column".
    std::string Next_Char_At(Common_Link1* cfg) {
        Char_Pos* c = Char_Next(cfg);
        return std::to_string(c->index) + "/" + std::to_string(c->base) + " " + std::to_string(c->rec.line) + ":" +
               std::to_string(c->rec.column);
    }
    std::string Upper(Common_Link1* cfg, const std::string& text) {
        std::string folded;
        Word_Upper(cfg, text, folded);
        return folded;
    }
};

TEST(Token, TheBaseScannersOnlySayTheyRunAndTheEndLineNamesTheProgram) {
    Front_Dir dir;
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Token tok(&cfg);
        Token_Base t = tok.Token_Built(&cfg);
        tok.Token_Built2(&cfg);
        tok.Token_Replace(&cfg);
        // Nothing has been read: delivery stays on the sentinel token.
        Token_Base* first = tok.Token_Next(&cfg);
        Put_Result(std::to_string(t.line) + ":" + std::to_string(t.column) + " " + std::to_string(first->eof) + " " +
                   *first->source);
    });
    ASSERT_EQ(r.exit_code, 0);
    // What follows the configuration's echo.
    const std::string expected =
        " token : Token_Built Dummy execute  token : Token_Built2 Dummy execute "
        " token : Token_Replace Dummy execute   token PGMA  end \n";
    ASSERT_GE(r.out.size(), expected.size());
    EXPECT_EQ(r.out.substr(r.out.size() - expected.size()), expected);
    EXPECT_EQ(r.out.find(" token : "), r.out.size() - expected.size());
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"0:0 1 PGMA"}));
}

TEST(Token, TheEndOfSourceTokenIsDeliveredAgainAndAgain) {
    auto r = Run_On_Source("000100 A B.\n", [](Common_Link1& cfg) {
        Token_Probe tok(&cfg);
        for (int i = 1; i <= 12; ++i) {
            Token_Base* t = tok.Token_Next(&cfg);
            if (i <= 4 || i >= 10) Put_Result(t->text + " " + std::to_string(t->eof) + " " + tok.Indices());
        }
    });
    // The ten tokens read at construction are the three of the source and seven
    // end-of-source tokens; delivery stops at the last of them.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"A 0 1/10", "B 0 2/10", ". 0 3/10", " 1 4/10", " 1 10/10",
                                                         " 1 10/10", " 1 10/10"}));
}

TEST(Token, StepsBackAndDeliversTheSameTokenAgain) {
    auto r = Run_On_Source("000100 A B C.\n", [](Common_Link1& cfg) {
        Token_Probe tok(&cfg);
        auto put = [&](const char* op, Token_Base* t) {
            Put_Result(std::string(op) + " " + t->text + " " + tok.Indices());
        };
        put("next", tok.Token_Next(&cfg));
        put("next", tok.Token_Next(&cfg));
        tok.Token_Back(&cfg);
        put("next", tok.Token_Next(&cfg));
        put("prev", tok.Token_Prev(&cfg));
        put("next", tok.Token_Next(&cfg));
        tok.Token_Back(&cfg);
        put("prev", tok.Token_Prev(&cfg));  // only takes the push-back away
        put("next", tok.Token_Next(&cfg));
    });
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"next A 1/10", "next B 2/10", "next B 2/10", "prev A 1/10",
                                                         "next B 2/10", "prev B 2/10", "next C 3/10"}));
}

TEST(Token, TheCharacterWindowSlidesOnceAllThousandRecordsAreDelivered) {
    std::vector<std::string> lines(20, Card("     MOVE A TO B."));
    auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) {
        Token_Probe tok(&cfg);
        std::string last;
        for (int i = 0; i < 2000; ++i) {
            std::string at = tok.Next_Char_At(&cfg);
            if (at.find("/500 ") != std::string::npos) {
                Put_Result(last);
                Put_Result(at);
                return;
            }
            last = at;
        }
    });
    // 66 records a line: record 1000 is column 16 of line 16, the blank before A.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"1000/0 16:16", "501/500 16:17"}));
}

TEST(Token, KeywordCopyFoldsSingleByteLettersOnlyWhenAsked) {
    struct Case {
        std::string extra;
        std::vector<std::string> folded;
    };
    // 0x82 0x61 is one double-byte character whose second byte is a lower-case a.
    const std::vector<Case> cases = {
        {"SW_INFO1_SHIFT 0\n", {"COPY", "BY-X9", "\x82\x61" "B"}},
        {"SW_INFO1_SHIFT 1\n", {"copy", "by-x9", "\x82\x61" "b"}},
    };
    for (const auto& c : cases) {
        auto r = Run_On_Source("000100 A.\n", [](Common_Link1& cfg) {
            Token_Probe tok(&cfg);
            for (const char* text : {"copy", "by-x9", "\x82\x61" "b"}) Put_Result(tok.Upper(&cfg, text));
        }, c.extra);
        EXPECT_EQ(Result_Lines(r), c.folded) << c.extra;
    }
}

TEST(Token, ASourceEndingInsideACopyStatementKeepsItsOwnLineCount) {
    // The member named last opens when the source ends; after it the source's
    // end is met again: LINE is the source's, its lines count once in ALL LINE.
    Front_Dir dir;
    dir.source("PGMA", Lines({"000100 A.", "000200 B.", "000300 COPY M1"}));
    dir.member("M1", "000100 X.\n");
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"A 1:8 S 0", ". 1:9 T 1", "B 2:8 S 0", ". 2:9 T 1",
                                                         "COPY 3:8 S 0", "M1 3:13 S 5", "X 1:8 S 0 @M1",
                                                         ". 1:9 T 1 @M1", "lines 3 4 comments 0 0"}));
}

TEST(Token, TheTokenTableSlidesByHalfTenTokensAhead) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("000100     MOVE A TO B.");
    auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) {
        Token_Probe tok(&cfg);
        for (int i = 1; i <= 191; ++i) {
            Token_Base* t = tok.Token_Next(&cfg);
            if (i >= 189) Put_Result(std::to_string(i) + " " + t->text + " " + tok.Indices());
        }
    });
    // Token 190 is the fifth of line 38: the period; after the slide it is entry 90.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"189 B 189/199", "190 . 90/100", "191 MOVE 91/101"}));
}

TEST(Token, TheTokenTableKeepsEveryTokenOverManySlides) {
    // 150 lines of five tokens: the table slides six times and its places go
    // round more than twice; every token is delivered as scanned, and the
    // steps back and forth after the last slide find the same tokens.
    std::vector<std::string> lines;
    for (int i = 1; i <= 150; ++i) lines.push_back("000100     MOVE A" + std::to_string(i) + " TO B.");
    auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) {
        Token_Probe tok(&cfg);
        std::string wrong;
        for (int i = 1; i <= 750; ++i) {
            const Token_Base* t = tok.Token_Next(&cfg);
            const int line = (i - 1) / 5 + 1;
            const std::string words[] = {"MOVE", "A" + std::to_string(line), "TO", "B", "."};
            if (t->text != words[(i - 1) % 5] || t->line != static_cast<uint32_t>(line) || t->eof != 0) {
                wrong += " " + std::to_string(i);
            }
        }
        Put_Result("wrong:" + wrong + " " + tok.Indices());
        const Token_Base* back = tok.Token_Prev(&cfg);
        Put_Result(back->text + " " + std::to_string(back->line) + " " + tok.Indices());
        const Token_Base* again = tok.Token_Next(&cfg);
        Put_Result(again->text + " " + std::to_string(again->line) + " " + tok.Indices());
        const Token_Base* end = tok.Token_Next(&cfg);
        Put_Result(std::to_string(end->eof) + " " + tok.Indices());
    });
    // Slides at tokens 190, 290, ... 690: token 750 is entry 150, and the
    // end-of-source token after it the last one read.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"wrong: 150/151", "B 150 149/151", ". 150 150/151",
                                                         "1 151/151"}));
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

// The tokens of Replacing_Across_A_Slide with its COPY statement on the given
// line, M1 holding AA  BB AA BB.: each AA and BB of the member replaced.
std::vector<std::string> Replaced_Across_A_Slide(int copy_line) {
    const std::string l = std::to_string(copy_line);
    return {"COPY " + l + ":12 S 0", "M1 " + l + ":17 S 5", "REPLACING " + l + ":20 S 3", "==AA  BB== " + l + ":30 G 10",
            "BY 17:24 S 0", "==CC DD== 17:27 G 3", ". 17:36 T 9", "CC 1:8 S 0 <AA @M1", "DD 1:12 S 4 <BB @M1",
            "CC 1:15 S 3 <AA @M1", "DD 1:18 S 3 <BB @M1", ". 1:20 T 2 @M1", "lines 17 18 comments 0 0"};
}

TEST(Token, APseudoTextRecordedBeforeASlideIsReplayedWhole) {
    Front_Dir dir;
    dir.source("PGMA", Replacing_Across_A_Slide(13));
    dir.member("M1", "000100 AA  BB AA BB.\n");
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), Replaced_Across_A_Slide(14));
}

// The from-operand on line 2 has left the window when the to-operand ends:
// its words come from the records kept as it was scanned.
TEST(Token, APseudoTextThatLeftTheWindowIsReplayedFromItsKeptRecords) {
    Front_Dir dir;
    dir.source("PGMA", Replacing_Across_A_Slide(1));
    dir.member("M1", "000100 AA  BB AA BB.\n");
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), Replaced_Across_A_Slide(2));
}

}  // namespace
