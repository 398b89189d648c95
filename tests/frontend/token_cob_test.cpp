// The COBOL scanners: words, numbers, literals, separators, comment and REMARKS
// lines, pseudo-texts, the divisions that decide whether ( ) : end a word, the
// gaps, and the text limit.
#include "tests/frontend/frontend_test_head.h"

namespace {

std::vector<std::string> Stream_Of(const std::string& source, const std::string& extra = "") {
    Front_Dir dir(extra);
    dir.source("PGMA", source);
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

struct Stream_Case {
    const char* title;
    std::string source;
    std::vector<std::string> tokens;  // "text line:column kind gap", then the counts
    std::string extra = "";           // further configuration lines
};

// Both quote characters in one file would stop a run of mode '1' in the quote
// dialogue; run mode '0' reads on (its line count keeps a last line end, so
// these sources end without one).
const std::string kBothQuotes = "SW_INFO1_CROSS 0\n";

TEST(TokenCob, ScansTheTokensOfEachKind) {
    const std::vector<Stream_Case> cases = {
        {"procedure division: ( ) end words; gaps on a line",
         Lines({"000100 PROCEDURE DIVISION.", "000200     MOVE A(1) TO B."}),
         {"PROCEDURE 1:8 S 0", "DIVISION 1:18 S 10", ". 1:26 T 8", "MOVE 2:12 S 0", "A 2:17 S 5", "( 2:18 T 1",
          "1 2:19 F 1", ") 2:20 T 1", "TO 2:22 S 2", "B 2:25 S 3", ". 2:26 T 1", "lines 2 2 comments 0 0"}},
        {"data division without an environment division: X(10) is one word",
         Lines({"000100 DATA DIVISION.", "000200 01  A  PIC X(10)."}),
         {"DATA 1:8 S 0", "DIVISION 1:13 S 5", ". 1:21 T 8", "01 2:8 F 0", "A 2:12 S 4", "PIC 2:15 S 3",
          "X(10) 2:19 S 4", ". 2:24 T 5", "lines 2 2 comments 0 0"}},
        {"numbers and signs",
         Lines({"000100 PROCEDURE DIVISION.", "000200     MOVE 1,000 9.99 A. .5 -1 +1 - 1ST-ITEM."}),
         {"PROCEDURE 1:8 S 0", "DIVISION 1:18 S 10", ". 1:26 T 8", "MOVE 2:12 S 0", "1,000 2:17 F 5",
          "9.99 2:23 F 6", "A 2:28 S 5", ". 2:29 T 1", ".5 2:31 F 2", "-1 2:34 F 3", "+1 2:37 F 3", "- 2:40 S 3",
          "1ST-ITEM 2:42 F 2", ". 2:50 T 8", "lines 2 2 comments 0 0"}},
        {"a separator before column 7 of the next line ends the word; G and N start words",
         Lines({"000100     MOVE NAME TO G N.", "0002005.", "000300*X"}),
         {"MOVE 1:12 S 0", "NAME 1:17 S 5", "TO 1:22 S 5", "G 1:25 S 3", "N 1:27 S 2", ". 1:28 T 1", "5 2:7 F 0",
          ". 2:8 T 1", "*X 3:7 M 0", "lines 3 3 comments 1 1"}},
        {"literals of either quote with the single quote configured",
         "000100 PROCEDURE DIVISION.\n000200     DISPLAY 'IT''S' \"ABC\" N'XY' G'ZZ' 'ABC'X.",
         {"PROCEDURE 1:8 S 0", "DIVISION 1:18 S 10", ". 1:26 T 8", "DISPLAY 2:12 S 0", "'IT''S' 2:20 F 8",
          "\"ABC\" 2:28 F 8", "N'XY' 2:34 F 6", "G'ZZ' 2:40 F 6", "'ABC'X 2:46 S 6", ". 2:52 T 6",
          "lines 2 2 comments 0 0"},
         kBothQuotes},
        // The configured quote right after a word's characters ends the word;
        // X right before it is the prefix of a hexadecimal literal.
        {"a quote right after a word's characters", Lines({"000100 PROCEDURE DIVISION.", "000200     MOVE X'C1' TO ABC'D'."}),
         {"PROCEDURE 1:8 S 0", "DIVISION 1:18 S 10", ". 1:26 T 8", "MOVE 2:12 S 0", "X'C1' 2:17 F 5",
          "TO 2:23 S 6", "ABC 2:26 S 3", "'D' 2:29 F 3", ". 2:32 T 3", "lines 2 2 comments 0 0"}},
        {"the double quote configured: the single quote delimits too", "000100     DISPLAY \"A'B\" 'C'.",
         {"DISPLAY 1:12 S 0", "\"A'B\" 1:20 F 8", "'C' 1:26 F 6", ". 1:29 T 3", "lines 1 1 comments 0 0"},
         kBothQuotes + "FILE_INFO1_QUATATION \"\n"},
        {"comment and debugging lines are one token each, a '*' elsewhere is a word",
         Lines({"000100* コメント *", "000200D    DISPLAY X.", "000300/", "000400     COMPUTE X = Y * 2."}),
         {"* コメント * 1:7 M 0", "D    DISPLAY X. 2:7 M 0", "/ 3:7 M 0", "COMPUTE 4:12 S 0", "X 4:20 S 8",
          "= 4:22 G 2", "Y 4:24 S 2", "* 4:26 S 2", "2 4:28 F 2", ". 4:29 T 1", "lines 4 4 comments 3 3"}},
        {"a comment line runs to column 72, a double-byte character there kept whole",
         Lines({"000100*" + std::string(63, 'A') + "漢XYZ", "000200*" + std::string(64, 'B') + "字XYZ",
                "000300     DISPLAY X."}),
         {"*" + std::string(63, 'A') + "漢 1:7 M 0", "*" + std::string(64, 'B') + "字 2:7 M 0", "DISPLAY 3:12 S 0",
          "X 3:20 S 8", ". 3:21 T 1", "lines 3 3 comments 2 2"}},
        {"= < > end the word, number or literal before them; >= and <= are one word",
         "000100     IF A='Y' OR B>=1 OR 'N'<C OR 2=D OR E<=F NOT>G.",
         {"IF 1:12 S 0", "A 1:15 S 3", "= 1:16 G 1", "'Y' 1:17 F 1", "OR 1:21 S 4", "B 1:24 S 3", ">= 1:25 S 1",
          "1 1:27 F 2", "OR 1:29 S 2", "'N' 1:32 F 3", "< 1:35 S 3", "C 1:36 S 1", "OR 1:38 S 2", "2 1:41 F 3",
          "= 1:42 G 1", "D 1:43 S 1", "OR 1:45 S 2", "E 1:48 S 3", "<= 1:49 S 1", "F 1:51 S 2", "NOT 1:53 S 2",
          "> 1:56 S 3", "G 1:57 S 1", ". 1:58 T 1", "lines 1 1 comments 0 0"}},
        {"a tab separates words, a double-byte blank does not", "000100     MOVE A\tB TO C\x81\x40" "D.\n",
         {"MOVE 1:12 S 0", "A 1:17 S 5", "B 1:19 S 2", "TO 1:21 S 2", "C\x81\x40" "D 1:24 S 3", ". 1:28 T 4",
          "lines 1 1 comments 0 0"}},
        {"a tab after a period ends the entry",
         Lines({"000100 DATA DIVISION.", "000200 05 A PIC X(50).\t", "000300 05 B PIC X(2)."}),
         {"DATA 1:8 S 0", "DIVISION 1:13 S 5", ". 1:21 T 8", "05 2:8 F 0", "A 2:11 S 3", "PIC 2:13 S 2",
          "X(50) 2:17 S 4", ". 2:22 T 5", "05 3:8 F 0", "B 3:11 S 3", "PIC 3:13 S 2", "X(2) 3:17 S 4", ". 3:21 T 4",
          "lines 3 3 comments 0 0"}},
        {"a literal closed by a tab", "000100     DISPLAY 'A'\tX.",
         {"DISPLAY 1:12 S 0", "'A' 1:20 F 8", "X 1:24 S 4", ". 1:25 T 1", "lines 1 1 comments 0 0"}},
        {"a literal closed on the last character of the source", "000100     DISPLAY 'ABC'",
         {"DISPLAY 1:12 S 0", "'ABC' 1:20 F 8", "lines 1 1 comments 0 0"}},
        {"a literal left open at the end", "000100     DISPLAY 'ABC",
         {"DISPLAY 1:12 S 0", "'ABC 1:20 F 8", "lines 1 1 comments 0 0"}},
        {"a pseudo-text left open at the end", "000100     ==A B\n",
         {"==A B 1:12 G 0", "lines 1 1 comments 0 0"}},
        {"a pseudo-text ends at two '=' side by side: a single '=' is text", "000100 ==A = B== C\n",
         {"==A = B== 1:8 G 0", "C 1:18 S 10", "lines 1 1 comments 0 0"}},
        {"'=' inside a literal of a pseudo-text is text, in either quote; a literal left open ends with its line",
         "000100 ==A 'B==C' \"D=='E\"==.\n000200 ==F 'G==\n000300 H== I",
         {"==A 'B==C' \"D=='E\"== 1:8 G 0", ". 1:28 T 20", "==F 'G== H== 2:8 G 0", "I 3:12 S 0",
          "lines 3 3 comments 0 0"},
         kBothQuotes},
        {"a word after blanks runs to column 72; the next line's words start after its blanks",
         Lines({"000100 " + std::string(65, 'X'), "000200     7Y  Z."}),
         {std::string(65, 'X') + " 1:8 S 0", "7Y 2:12 F 0", "Z 2:16 S 4", ". 2:17 T 1", "lines 2 2 comments 0 0"}},
        {"an empty source gives the end of the source at once", "", {"lines 0 0 comments 0 0"}},
        {"Japanese literal", "000100     DISPLAY '漢字'.\n",
         {"DISPLAY 1:12 S 0", "'漢字' 1:20 F 8", ". 1:26 T 6", "lines 1 1 comments 0 0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stream_Of(c.source, c.extra), c.tokens) << c.title;
    }
}

TEST(TokenCob, RemarksParagraph) {
    const std::vector<Stream_Case> cases = {
        {"each line one token; DATA in column 8 ends it, in column 12 not",
         Lines({"000100 IDENTIFICATION DIVISION.", "000200 REMARKS.  THIS IS", "000300     A REMARK DATA DIVISION.",
                "000400 DATA DIVISION.", "000500 01  A PIC X(10)."}),
         {"IDENTIFICATION 1:8 S 0", "DIVISION 1:23 S 15", ". 1:31 T 8", "REMARKS 2:8 S 0", ".  THIS IS 2:15 M 7",
          "A REMARK DATA DIVISION. 3:12 M 0", "DATA 4:8 D 0", "DIVISION 4:13 S 5", ". 4:21 T 8", "01 5:8 F 0",
          "A 5:12 S 4", "PIC 5:14 S 2", "X(10) 5:18 S 4", ". 5:23 T 5", "lines 5 5 comments 2 2"}},
        {"ENVIRONMENT ends it and leaves the identification division",
         Lines({"000100 IDENTIFICATION DIVISION.", "000200 REMARKS. ANY.", "000300 ENVIRONMENT DIVISION.",
                "000400 01  A PIC X(10)."}),
         {"IDENTIFICATION 1:8 S 0", "DIVISION 1:23 S 15", ". 1:31 T 8", "REMARKS 2:8 S 0", ". ANY. 2:15 M 7",
          "ENVIRONMENT 3:8 D 0", "DIVISION 3:20 S 12", ". 3:28 T 8", "01 4:8 F 0", "A 4:12 S 4", "PIC 4:14 S 2",
          "X(10) 4:18 S 4", ". 4:23 T 5", "lines 4 4 comments 1 1"}},
        {"REMARKS outside Area A or outside the identification division is a word",
         Lines({"000100     REMARKS X.", "000200 DATA DIVISION.", "000300 01  REMARKS PIC X."}),
         {"REMARKS 1:12 S 0", "X 1:20 S 8", ". 1:21 T 1", "DATA 2:8 S 0", "DIVISION 2:13 S 5", ". 2:21 T 8",
          "01 3:8 F 0", "REMARKS 3:12 S 4", "PIC 3:20 S 8", "X 3:24 S 4", ". 3:25 T 1", "lines 3 3 comments 0 0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stream_Of(c.source), c.tokens) << c.title;
    }
}

TEST(TokenCob, EachProgramOfTheSourceStartsInTheIdentificationDivision) {
    // Programs one after another and a contained program, none with an
    // ENVIRONMENT DIVISION: every data division keeps its pictures whole. ID
    // DIVISION outside Area A starts nothing.
    const std::string source = Lines({
        "000100 IDENTIFICATION DIVISION.", "000200 PROCEDURE DIVISION.", "000300     MOVE A(1) TO B.",
        "000400 ID DIVISION.", "000500 DATA DIVISION.", "000600 01  A PIC X(10).", "000700 PROCEDURE DIVISION.",
        "000800     DISPLAY ID DIVISION C(1).", "000900 IDENTIFICATION DIVISION.", "001000 DATA DIVISION.",
        "001100 01  B PIC X(2).",
    });
    EXPECT_EQ(Stream_Of(source),
              (std::vector<std::string>{
                  "IDENTIFICATION 1:8 S 0", "DIVISION 1:23 S 15", ". 1:31 T 8", "PROCEDURE 2:8 S 0",
                  "DIVISION 2:18 S 10", ". 2:26 T 8", "MOVE 3:12 S 0", "A 3:17 S 5", "( 3:18 T 1", "1 3:19 F 1",
                  ") 3:20 T 1", "TO 3:22 S 2", "B 3:25 S 3", ". 3:26 T 1", "ID 4:8 S 0", "DIVISION 4:11 S 3",
                  ". 4:19 T 8", "DATA 5:8 S 0", "DIVISION 5:13 S 5", ". 5:21 T 8", "01 6:8 F 0", "A 6:12 S 4",
                  "PIC 6:14 S 2", "X(10) 6:18 S 4", ". 6:23 T 5", "PROCEDURE 7:8 S 0", "DIVISION 7:18 S 10",
                  ". 7:26 T 8", "DISPLAY 8:12 S 0", "ID 8:20 S 8", "DIVISION 8:23 S 3", "C 8:32 S 9", "( 8:33 T 1",
                  "1 8:34 F 1", ") 8:35 T 1", ". 8:36 T 1", "IDENTIFICATION 9:8 S 0", "DIVISION 9:23 S 15",
                  ". 9:31 T 8", "DATA 10:8 S 0", "DIVISION 10:13 S 5", ". 10:21 T 8", "01 11:8 F 0", "B 11:12 S 4",
                  "PIC 11:14 S 2", "X(2) 11:18 S 4", ". 11:22 T 4", "lines 11 11 comments 0 0"}));
}

// A token line with its line number lowered by offset.
std::string Lines_Up(const std::string& token, int offset) {
    const std::size_t kind = token.rfind(' ', token.rfind(' ') - 1);
    const std::size_t at = token.rfind(' ', kind - 1) + 1;
    const std::size_t colon = token.find(':', at);
    return token.substr(0, at) + std::to_string(std::stoi(token.substr(at, colon - at)) - offset) + token.substr(colon);
}

TEST(TokenCob, ContinuationsGiveTheSameTokensAtEveryLineOffset) {
    // A word continued after a blank line, a literal continued after a blank
    // line and a word continued after a comment line, behind 0 to 39 lines of
    // five tokens each: wherever the lines fall in the reader's table and the
    // token windows, the same tokens come.
    const std::vector<std::string> text = {
        tvtest::Card("     MOVE AB"),   tvtest::Card(""), tvtest::Card("-        CDEF TO X."),
        tvtest::Card("     MOVE 'ABC"), tvtest::Card(""), tvtest::Card("-    'DEF' TO Y."),
        tvtest::Card("     MOVE OP"),   tvtest::Card("* NOTE"), tvtest::Card("-        QR TO Z."),
    };
    const std::vector<std::string> expected = {
        "MOVE 1:12 S 0", "ABCDEF 1:17 S 5", "TO 3:21 S 0", "X 3:24 S 3", ". 3:25 T 1",
        "MOVE 4:12 S 0", "'ABC" + std::string(52, ' ') + "DEF' 4:17 F 5", "TO 6:18 S 0", "Y 6:21 S 3", ". 6:22 T 1",
        "MOVE 7:12 S 0", "OPQR 7:17 S 5", "TO 9:19 S 0", "Z 9:22 S 3", ". 9:23 T 1",
        "* NOTE" + std::string(60, ' ') + " 8:7 M 0",
    };
    for (int offset = 0; offset < 40; ++offset) {
        std::vector<std::string> lines(offset, tvtest::Card("     MOVE A TO B."));
        lines.insert(lines.end(), text.begin(), text.end());
        const auto got = Stream_Of(Lines(lines));
        ASSERT_EQ(got.size(), 5u * offset + expected.size() + 1) << "offset " << offset;
        std::vector<std::string> tail;
        for (std::size_t i = 5u * offset; i + 1 < got.size(); ++i) tail.push_back(Lines_Up(got[i], offset));
        EXPECT_EQ(tail, expected) << "offset " << offset;
        const std::string n = std::to_string(9 + offset);
        EXPECT_EQ(got.back(), "lines " + n + " " + n + " comments 1 1") << "offset " << offset;
    }
}

TEST(TokenCob, TenBlankOrCommentLinesBeforeAContinuationAreHeldAnEleventhEndsTheLine) {
    // The end of AB's line (54 blanks) and the lines after it are held in the
    // reader's table of 800 records: ten full lines fit wherever they fall, an
    // eleventh does not, and AB's line ends before the continuation.
    for (int offset : {0, 5, 11, 23}) {
        for (int gap : {10, 11}) {
            std::vector<std::string> lines(offset, tvtest::Card("     MOVE A TO B."));
            lines.push_back(tvtest::Card("     MOVE AB"));
            for (int i = 0; i < gap; ++i) lines.push_back(tvtest::Card(i % 2 == 0 ? "" : "*C"));
            lines.push_back(tvtest::Card("-        CDEF."));
            const auto got = Stream_Of(Lines(lines));
            ASSERT_GT(got.size(), 5u * offset + 2) << offset << " " << gap;
            const std::string word = got[5 * offset + 1].substr(0, got[5 * offset + 1].find(' '));
            EXPECT_EQ(word, gap == 10 ? "ABCDEF" : "AB") << offset << " " << gap;
        }
    }
}

TEST(TokenCob, KeepsTheCaseOfTheSourceAndFoldsOnlyForKeywords) {
    // With SW_INFO1_SHIFT '0' the lower-case environment starts the division in
    // which ( ) belong to the word; the texts keep their case.
    const std::string source = Lines({"000100 environment division.", "000200 01  a pic x(10)."});
    EXPECT_EQ(Stream_Of(source, "SW_INFO1_SHIFT 0\n"),
              (std::vector<std::string>{"environment 1:8 S 0", "division 1:20 S 12", ". 1:28 T 8", "01 2:8 F 0",
                                        "a 2:12 S 4", "pic 2:14 S 2", "x(10) 2:18 S 4", ". 2:23 T 5",
                                        "lines 2 2 comments 0 0"}));
    EXPECT_EQ(Stream_Of(source, "SW_INFO1_SHIFT 1\n"),
              (std::vector<std::string>{"environment 1:8 S 0", "division 1:20 S 12", ". 1:28 T 8", "01 2:8 F 0",
                                        "a 2:12 S 4", "pic 2:14 S 2", "x 2:18 S 4", "( 2:19 T 1", "10 2:20 F 1",
                                        ") 2:22 T 2", ". 2:23 T 1", "lines 2 2 comments 0 0"}));
}

// A literal of the given first line continued by count lines, each with the
// continuation quote in column 8 and then text.
std::vector<std::string> Continued_Literal(int count, const std::string& text) {
    std::vector<std::string> lines = {"000100 '" + std::string(64, 'X')};
    for (int i = 0; i < count; ++i) lines.push_back("000200-'" + text);
    return lines;
}

TEST(TokenCob, LongLiteralsAndPseudoTextsGrowTheirText) {
    // A literal of 160 characters, every one a quote written twice: 322 bytes
    // with its delimiters, over six lines.
    std::vector<std::string> lines = {"000100     DISPLAY '" + std::string(52, '\'')};
    for (int i = 0; i < 5; ++i) lines.push_back("000200-    '" + std::string(i < 4 ? 60 : 28, '\'') + (i < 4 ? "" : "' X."));
    const auto got = Stream_Of(Lines(lines));
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[1], "'" + std::string(320, '\'') + "' 1:20 F 8");
    EXPECT_EQ(got[2], "X 6:43 S 0");
    // A pseudo-text over four lines takes every character of them from column 7 on.
    const std::string a60(60, 'A');
    const auto pseudo = Stream_Of(Lines({"000100     ==" + std::string(58, 'A'), "000200     " + a60,
                                         "000300     " + a60, "000400     " + std::string(50, 'A') + "== B"}));
    ASSERT_GE(pseudo.size(), 2u);
    EXPECT_EQ(pseudo[0], "==" + std::string(58, 'A') + "     " + a60 + "     " + a60 + "     " + std::string(50, 'A') +
                             "== 1:12 G 0");
    EXPECT_EQ(pseudo[1], "B 4:65 S 0");
}

TEST(TokenCob, TextOverTheLimitEndsTheRun) {
    // A literal continued over a thousand lines: its 65,537th byte is too many.
    Front_Dir dir;
    dir.source("PGMA", Lines(Continued_Literal(1025, std::string(64, 'X'))));
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "token : 989 : Define_Strcat length over \n a : 65536 b : 1 c : 65536\n a : '" +
                         std::string(65535, 'X') + "\n b : X\n");
}

TEST(TokenCob, AWordOverTheLimitEndsTheRun) {
    // A word of full lines joined by continuation lines: the runs of its
    // characters fill the text to the limit, and one byte more is too many.
    std::vector<std::string> lines = {"000100 " + std::string(65, 'X')};
    for (int i = 0; i < 1009; ++i) lines.push_back("000200-" + std::string(65, 'X'));
    Front_Dir dir;
    dir.source("PGMA", Lines(lines));
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "token : 849 : Define_Strcat length over \n a : 65536 b : 1 c : 65536\n a : " +
                         std::string(65536, 'X') + "\n b : X\n");
}

TEST(TokenCob, ADoubleByteCharacterThatDoesNotFitEndsTheRunWithBothBytes) {
    // One byte below the limit is in the literal when the character of two bytes comes.
    std::vector<std::string> lines = Continued_Literal(1022, std::string(64, 'X'));
    lines.push_back("000300-'" + std::string(62, 'X') + "\x88\x9f");
    Front_Dir dir;
    dir.source("PGMA", Lines(lines));
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "token : 989 : Define_Strcat length over \n a : 65535 b : 2 c : 65536\n a : '" +
                         std::string(65534, 'X') + "\n b : \x88\x9f\n");
}

}  // namespace
