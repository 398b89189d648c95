// The COBOL character reader: columns, line ends, double-byte characters,
// continuation lines, the line count, the sliding table and the two dialogues.
#include <memory>

#include <unistd.h>

#include "foundation/common1.h"
#include "frontend/characte.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// In the child: reads the program's source with a Characte_Cob and puts its
// records (tvtest::Put_Records).
void Put_Records(Common_Link1& cfg, bool joined = false) {
    Characte_Cob reader(&cfg, cfg.pgm_name, ' ');
    tvtest::Put_Records(reader, cfg, joined);
}

std::vector<std::string> Records_Of(const std::string& source, const std::string& extra = "") {
    auto r = Run_On_Source(source, [](Common_Link1& cfg) { Put_Records(cfg); }, extra);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

struct Reader_Case {
    const char* title;
    std::string source;
    std::vector<std::string> records;
    std::string extra = "";  // further configuration lines
};

// Both quote characters in one member would stop a run of mode '1' in the quote
// dialogue; mode '0' reads on (and counts a last line end as one line more).
const std::string kModeZero = "SW_INFO1_CROSS 0\n";

TEST(CharacteCob, DeliversColumnsSevenToSeventyTwoLineByLine) {
    const std::vector<Reader_Case> cases = {
        {"empty file", "", {"eof 0:0 lines 0"}},
        {"last line with a line end", "000100 AB\n", {"1:7| AB", "eof 0:0 lines 1"}},
        {"last line without a line end", "000100 AB", {"1:7| AB", "eof 0:0 lines 1"}},
        {"CR LF, lone CR, lone LF", "000100 A\r\n000200 B\r000300 C\n000400 D",
         {"1:7| A", "2:7| B", "3:7| C", "4:7| D", "eof 0:0 lines 4"}},
        {"LF CR ends two lines", "000100 A\n\r000300 C\n", {"1:7| A", "3:7| C", "eof 0:0 lines 3"}},
        {"NUL byte is a blank", std::string("000100 A\0B\n", 11), {"1:7| A B", "eof 0:0 lines 1"}},
        {"columns 1-6 and 73 on dropped, a tab is one column", Card(" A\tB", "SEQ12345") + "\n",
         {"1:7| A\tB" + std::string(62, ' '), "eof 0:0 lines 1"}},
        {"double-byte character in column 72 reaches, in 73 does not",
         "000100" + std::string(65, ' ') + "\x88\x9f" + "X\n" + "000200" + std::string(66, ' ') + "\x88\x9f\n",
         {"1:7|" + std::string(65, ' ') + "\x88\x9f", "2:7|" + std::string(66, ' '), "eof 0:0 lines 2"}},
        {"the column after a double-byte character is two higher", "000100 \x93\xfa" "A\n",
         {"1:7| \x93\xfa" "A", "eof 0:0 lines 1"}},
        {"a lead byte before a line end takes no trail byte", "000100 A\x82\n000200 B\n",
         {"1:7| A\x82", "2:7| B", "eof 0:0 lines 2"}},
        {"a lead byte before a lone CR likewise", "000100 A\x82\r000200 B\r",
         {"1:7| A\x82", "2:7| B", "eof 0:0 lines 2"}},
        {"a lead byte as the last byte of the file", "000100 A\x82", {"1:7| A\x82", "eof 0:0 lines 1"}},
        {"a NUL trail byte is a blank: the character keeps both bytes", std::string("000100 \x82\0A\n", 11),
         {"1:7| \x82 A", "eof 0:0 lines 1"}},
        {"a double-byte character in columns 6 and 7 is not kept", "00001\x88\x9f" "AB\n", {"1:8|AB", "eof 0:0 lines 1"}},
        {"a tab or katakana byte in columns 1 to 6 is one column", "0\t0\xb1" "00 AB\n", {"1:7| AB", "eof 0:0 lines 1"}},
        {"single-byte katakana and control bytes are characters of their own",
         "000100 AB\xb1\xb2\x01" "CDEFGHIJKL\xdf" "M\x7f\n", {"1:7| AB\xb1\xb2\x01" "CDEFGHIJKL\xdf" "M\x7f", "eof 0:0 lines 1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Records_Of(c.source), c.records) << c.title;
    }
}

TEST(CharacteCob, ACharacterOrLineEndAcrossTwoReadsOfTheFileStaysWhole) {
    // Line 1 fills the first read of the file but for its last 7 + extra bytes;
    // line 2 starts there, so its byte 8 + extra is the last of the read.
    const std::size_t block = Characte::Size_Block;
    const auto first_line = [&](std::size_t extra) {
        return "000100 A" + std::string(block - 17 - extra, 'B') + "\n";
    };
    const std::string line_1 = "1:7| A" + std::string(64, 'B');
    const std::vector<Reader_Case> cases = {
        {"a lead byte last, its trail byte first in the next read", first_line(0) + "000200 \x88\x9f" "C\n",
         {line_1, "2:7| \x88\x9f" "C", "eof 0:0 lines 2"}},
        {"a lead byte last, a line end first in the next read", first_line(0) + "000200 \x88\n000300 C\n",
         {line_1, "2:7| \x88", "3:7| C", "eof 0:0 lines 3"}},
        {"CR last, LF first in the next read: one line end", first_line(1) + "000200 A\r\n000300 C\n",
         {line_1, "2:7| A", "3:7| C", "eof 0:0 lines 3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Records_Of(c.source), c.records) << c.title;
    }
}

TEST(CharacteCob, AMemberOfManyFullLinesComesThroughEverySlideOfTheTableWhole) {
    // 150 lines of 66 characters each, each line its own: the table slides some
    // twenty times, moving where its records start and copying the kept ones
    // back to its start in turn; every record comes in its place, and a
    // double-byte character on every seventh line stays whole.
    std::string source;
    std::vector<std::string> expected;
    for (int i = 1; i <= 150; ++i) {
        std::string text = std::to_string(i);
        if (i % 7 == 0) text += "\x88\x9f";
        while (text.size() < 66) text += static_cast<char>('A' + (i + text.size()) % 26);
        source += Card(text, "SEQ" + std::to_string(i)) + (i % 2 == 0 ? "\r\n" : "\n");
        expected.push_back(std::to_string(i) + ":7|" + text);
    }
    expected.push_back("eof 0:0 lines 150");
    EXPECT_EQ(Records_Of(source), expected);
}

TEST(CharacteCob, AMemberOfAboutOneBlockIsReadWholeWhateverItsLength) {
    // Lengths around one block of the file: a shorter member is read into a
    // block of its own length, a longer one in blocks; the last line has no
    // line end, so the member ends in the middle of a line, and every line
    // comes whole.
    const std::size_t block = Characte::Size_Block;
    for (const std::size_t length : {std::size_t{7}, block - 1, block, block + 1, 2 * block + 5}) {
        SCOPED_TRACE(length);
        std::string source;
        std::vector<std::string> expected;
        int line = 0;
        while (source.size() < length) {
            ++line;
            const std::size_t left = length - source.size();
            // A full line of 73 bytes with its line end, unless the rest is
            // too short for two lines; the last line ends the member.
            const std::size_t take = left >= 73 + 7 ? 73 : left;
            std::string text;
            // Column 7 blank, the indicator of an ordinary line.
            for (std::size_t i = 6; i < take && i < 72; ++i) {
                text += i == 6 ? ' ' : static_cast<char>('A' + (line + i) % 26);
            }
            std::string card = "000100" + text;
            if (take == 73) {
                card += "\n";
            } else {
                card.append(take - card.size(), 'Z');  // columns from 73 on are dropped
            }
            source += card;
            expected.push_back(std::to_string(line) + ":7|" + text);
        }
        ASSERT_EQ(source.size(), length);
        expected.push_back("eof 0:0 lines " + std::to_string(line));
        EXPECT_EQ(Records_Of(source), expected);
    }
}

TEST(CharacteCob, LineCountInModeZeroKeepsTheLastLineEnd) {
    EXPECT_EQ(Records_Of("000100 AB\n", "SW_INFO1_CROSS 0\n"),
              (std::vector<std::string>{"1:7| AB", "eof 0:0 lines 2"}));
    EXPECT_EQ(Records_Of("000100 AB", "SW_INFO1_CROSS 0\n"),
              (std::vector<std::string>{"1:7| AB", "eof 0:0 lines 1"}));
}

TEST(CharacteCob, JoinsContinuationLines) {
    const std::vector<Reader_Case> cases = {
        {"a word continued: trailing blanks and '-' go, leading blanks are skipped",
         Lines({Card("     01 AB"), Card("-      CDEF.")}),
         {"1:7|     01 AB", "2:14|CDEF." + std::string(54, ' '), "eof 0:0 lines 2"}},
        {"a literal continued: the continuation quote goes",
         Lines({Card("     MOVE 'ABC" + std::string(50, ' ')), Card("-    'DEF' TO X.")}),
         {"1:7|     MOVE 'ABC" + std::string(52, ' '), "2:13|DEF' TO X." + std::string(50, ' '),
          "eof 0:0 lines 2"}},
        {"a literal continued from a line shorter than 72 columns: blanks up to column 72 continue it",
         Lines({"000100     MOVE 'ABC", Card("-    'DEF' TO X.")}),
         {"1:7|     MOVE 'ABC" + std::string(52, ' '), "2:13|DEF' TO X." + std::string(50, ' '),
          "eof 0:0 lines 2"}},
        {"a word continued from a line shorter than 72 columns joins it at its last character",
         Lines({"000100     01 AB", Card("-      CDEF.")}),
         {"1:7|     01 AB", "2:14|CDEF." + std::string(54, ' '), "eof 0:0 lines 2"}},
        {"outside a literal the quote of a continuation line opens one, the blanks before stay",
         Lines({Card("     MOVE X"), Card("-    'DEF' TO X.")}),
         {"1:7|     MOVE X" + std::string(55, ' '), "2:12|'DEF' TO X." + std::string(50, ' '), "eof 0:0 lines 2"}},
        {"a word continued after blank lines: they go with the trailing blanks",
         Lines({Card("     01 AB"), Card(""), "000300", Card("-      CDEF.")}),
         {"1:7|     01 AB", "4:14|CDEF." + std::string(54, ' '), "eof 0:0 lines 4"}},
        {"a literal continued after a blank line keeps its own trailing blanks, none of the blank line's",
         Lines({Card("     MOVE 'ABC"), Card(""), Card("-    'DEF' TO X.")}),
         {"1:7|     MOVE 'ABC" + std::string(52, ' '), "3:13|DEF' TO X." + std::string(50, ' '),
          "eof 0:0 lines 3"}},
        {"a word continued after comment and debugging lines: they follow the continuation line",
         Lines({Card("     MOVE OP"), Card("* NOTE 'S"), Card(""), Card("D    DISPLAY X."),
                Card("-        QR TO Z."), Card("     STOP RUN.")}),
         {"1:7|     MOVE OP", "5:16|QR TO Z." + std::string(49, ' '), "2:7|* NOTE 'S" + std::string(57, ' '),
          "4:7|D    DISPLAY X." + std::string(51, ' '), "6:7|     STOP RUN." + std::string(52, ' '),
          "eof 0:0 lines 6"}},
        {"a continuation line without text continues with nothing: the next one continues the line before",
         Lines({Card("     01 AB"), Card("-"), Card("-      CD.")}),
         {"1:7|     01 AB", "3:14|CD." + std::string(56, ' '), "eof 0:0 lines 3"}},
        {"comment lines before the first line of text are not held: a continuation there follows them",
         Lines({Card("*C"), Card("-    AB.")}),
         {"1:7|*C" + std::string(64, ' '), "2:12|AB." + std::string(58, ' '), "eof 0:0 lines 2"}},
        {"blank and comment lines before a line that is no continuation stay as they are",
         Lines({Card("     01 AB"), Card(""), Card("*C"), Card("     01 CD.")}),
         {"1:7|     01 AB" + std::string(56, ' '), "2:7|" + std::string(66, ' '), "3:7|*C" + std::string(64, ' '),
          "4:7|     01 CD." + std::string(55, ' '), "eof 0:0 lines 4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Records_Of(c.source), c.records) << c.title;
    }
}

// What joining the whole file at once gives: columns 7 to 72 of every line; a
// line with '-' in column 7 continues the text before it without its trailing
// blanks, from its first non-blank character on.
std::string Join_All(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        std::string area = l.substr(6, 66);
        if (area[0] == '-') {
            while (!all.empty() && all.back() == ' ') all.pop_back();
            area = area.substr(area.find_first_not_of(' ', 1));
        }
        all += area;
    }
    return all;
}

// Columns 7 to 72 of a card with the text at its right end.
std::string Ending_In_72(const std::string& text) { return Card(std::string(66 - text.size(), ' ') + text); }

TEST(CharacteCob, ALiteralStaysOpenOrClosedOverLinesWithoutQuotes) {
    // The quote of a continuation line goes when a literal is open before it.
    // The literal is followed over every character of the lines before it: a
    // quote closes it at the character after it unless that is a quote too.
    const std::string moved_x = "2:7|     MOVE X" + std::string(55, ' ');
    const std::vector<Reader_Case> cases = {
        {"a literal left open ends with its line: the next continuation's quote opens one",
         Lines({Card("     MOVE 'ABC"), Card("     MOVE X"), Card("-    'DEF' TO Z.")}),
         {"1:7|     MOVE 'ABC" + std::string(52, ' '), moved_x, "3:12|'DEF' TO Z." + std::string(50, ' '),
          "eof 0:0 lines 3"}},
        {"a literal continued on the next line stays open over its blank end",
         Lines({Card("     MOVE 'ABC"), Card("-    'DEF' TO Z.")}),
         {"1:7|     MOVE 'ABC" + std::string(52, ' '), "2:13|DEF' TO Z." + std::string(50, ' '), "eof 0:0 lines 2"}},
        {"a quote in column 72 before a continuation stays in the literal",
         Lines({Ending_In_72("MOVE 'AB'"), Card("-    ''DEF' TO Z.")}),
         {"1:7|" + std::string(57, ' ') + "MOVE 'AB'", "2:13|'DEF' TO Z." + std::string(49, ' '), "eof 0:0 lines 2"}},
        {"the double quote opens a literal with the single quote configured",
         Lines({Card("     MOVE \"AB'C"), Card("-    \"DEF\" TO Z.")}),
         {"1:7|     MOVE \"AB'C" + std::string(51, ' '), "2:13|DEF\" TO Z." + std::string(50, ' '), "eof 0:0 lines 3"},
         kModeZero},
        {"the other quote does not resume a continued literal: it continues it as a character",
         Lines({Card("     MOVE \"ABC"), Card("-    'DEF' TO Z.")}),
         {"1:7|     MOVE \"ABC", "2:12|'DEF' TO Z." + std::string(50, ' '), "eof 0:0 lines 3"},
         kModeZero},
        {"a quote in column 72 closes its literal at the first character of the next line",
         Lines({Ending_In_72("MOVE 'AB'"), Card("     MOVE X"), Card("-    'DEF' TO Z.")}),
         {"1:7|" + std::string(57, ' ') + "MOVE 'AB'", moved_x, "3:12|'DEF' TO Z." + std::string(50, ' '),
          "eof 0:0 lines 3"}},
        {"a doubled quote in columns 71 and 72 leaves its literal open up to its line's end",
         Lines({Ending_In_72("MOVE 'AB''"), Card("     MOVE X"), Card("-    'DEF' TO Z.")}),
         {"1:7|" + std::string(56, ' ') + "MOVE 'AB''", moved_x, "3:12|'DEF' TO Z." + std::string(50, ' '),
          "eof 0:0 lines 3"}},
        {"a literal opened and closed on a line is closed after it",
         Lines({Card("     MOVE 'AB' TO Y"), Card("     MOVE X"), Card("-    'DEF' TO Z.")}),
         {"1:7|     MOVE 'AB' TO Y" + std::string(47, ' '), moved_x, "3:12|'DEF' TO Z." + std::string(50, ' '),
          "eof 0:0 lines 3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Records_Of(c.source, c.extra), c.records) << c.title;
    }
}

TEST(CharacteCob, ManyWordContinuationsInOneFillDoNotStopTheReader) {
    // Each join removes the 48 to 56 trailing blanks of the continued line and
    // the '-', so a read with several continuations ends well below the slide
    // threshold; the reader must read on instead of handing back its last
    // character for ever.
    std::vector<std::string> spread;  // eight names, each continued once
    for (int i = 0; i < 10; ++i) spread.push_back(Card("     05 F" + std::to_string(i) + " PIC X."));
    for (int i = 0; i < 8; ++i) {
        spread.push_back(Card("     05 NAME-PART" + std::to_string(i)));
        spread.push_back(Card("-       -REST PIC X."));
    }
    for (int i = 0; i < 30; ++i) spread.push_back(Card("     05 G" + std::to_string(i) + " PIC X."));
    std::vector<std::string> chain;  // one name continued on eight lines in a row
    for (int i = 0; i < 12; ++i) chain.push_back(Card("     05 F" + std::to_string(i) + " PIC X."));
    chain.push_back(Card("     05 LONG-NAME"));
    for (int i = 0; i < 8; ++i) chain.push_back(Card("-       P" + std::to_string(i)));
    chain.push_back(Card("         PIC X."));
    for (int i = 0; i < 20; ++i) chain.push_back(Card("     05 G" + std::to_string(i) + " PIC X."));
    for (const auto& lines : {spread, chain}) {
        auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) { Put_Records(cfg, true); });
        ASSERT_EQ(r.exit_code, 0) << "the reader did not reach the end in time";
        auto got = Result_Lines(r);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], Join_All(lines));
        EXPECT_EQ(got[1], "eof 0:0 lines " + std::to_string(lines.size()));
    }
}

TEST(CharacteCob, ALiteralContinuedOverManyShortLinesKeepsTheirBlanks) {
    // The join of a line that ends in column 9 brings the 63 blanks up to its
    // column 72 besides the 64 characters of a full continuation line: a read
    // with many of them fills the table higher than lines alone do.
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back(Card("     05 F" + std::to_string(i) + " PIC X."));
    lines.push_back("000100 'A");
    const std::string full(64, 'C');
    for (int i = 0; i < 20; ++i) {
        lines.push_back("000200-'" + full);
        lines.push_back("000300-'B");
    }
    lines.push_back(Card("-'D' TO Z."));
    std::string expected;
    for (int i = 0; i < 10; ++i) expected += lines[i].substr(6, 66);
    expected += " 'A" + std::string(63, ' ');
    for (int i = 0; i < 20; ++i) expected += full + "B" + std::string(63, ' ');
    expected += lines.back().substr(8, 64);
    auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) { Put_Records(cfg, true); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{expected, "eof 0:0 lines 52"}));
}

TEST(CharacteCob, BlankLinesBeforeAContinuationLoseNothingDelivered) {
    std::vector<std::string> lines = {Card("     01 ABC")};
    for (int i = 0; i < 14; ++i) lines.push_back(Card(""));
    lines.push_back(Card("-       DEF."));
    lines.push_back(Card("     01 GHI."));
    auto r = Run_On_Source(Lines(lines), [](Common_Link1& cfg) { Put_Records(cfg); });
    ASSERT_EQ(r.exit_code, 0);
    // Fourteen blank lines are more than the table holds: the end of ABC's line
    // is held while blank lines come, until line 12 fills the table and the
    // consumer has taken all before it. Then ABC's line ends there, and what was
    // let through stays; the blank lines 13 to 15 held after it are dropped by
    // the continuation, so DEF follows line 12.
    std::vector<std::string> expected = {"1:7|     01 ABC" + std::string(55, ' ')};
    for (int line = 2; line <= 12; ++line) expected.push_back(std::to_string(line) + ":7|" + std::string(66, ' '));
    expected.push_back("16:15|DEF." + std::string(54, ' '));
    expected.push_back("17:7|     01 GHI." + std::string(54, ' '));
    expected.push_back("eof 0:0 lines 17");
    EXPECT_EQ(Result_Lines(r), expected);
}

TEST(CharacteCob, StepsBackAndDeliversTheSameRecordAgain) {
    auto r = Run_On_Source("000100 ABC\n", [](Common_Link1& cfg) {
        Characte_Cob reader(&cfg, cfg.pgm_name, ' ');
        std::string seen;
        auto put = [&](Char_Base* c) { seen += c->eof == 1 ? std::string("$") : c->Text(); };
        put(reader.Back_Char(&cfg));  // before the first record: the sentinel
        put(reader.Next_Char(&cfg));
        put(reader.Next_Char(&cfg));
        reader.Unget_Char(&cfg);
        put(reader.Next_Char(&cfg));
        put(reader.Next_Char(&cfg));
        put(reader.Back_Char(&cfg));
        put(reader.Next_Char(&cfg));
        reader.Unget_Char(&cfg);
        put(reader.Back_Char(&cfg));  // only takes the push-back away
        put(reader.Next_Char(&cfg));
        put(reader.Next_Char(&cfg));
        put(reader.Next_Char(&cfg));
        put(reader.Back_Char(&cfg));
        Put_Result(seen);
    });
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"$ AABABBC$$C"}));
}

TEST(CharacteCob, PrintsItsStartAndEndLines) {
    auto r = Run_On_Source("000100 A\n", [](Common_Link1& cfg) {
        Characte_Cob reader(&cfg, cfg.pgm_name, ' ');
        reader.Next_Char(&cfg);
    });
    ASSERT_EQ(r.exit_code, 0);
    // The end line closes with the reader's build date, "Mmm dd yyyy".
    EXPECT_EQ(Progress_Lines(r),
              " *** program  characte start **** PGMA\n"
              " *** program  character  end ****  PGMA characte DATE\n")
        << r.out;
}

const std::string kCannotOpen =
    "characte : 003 : file SRC\\NOPE\n"
    "  cannot open \n"
    " host より 上記ファィルをダウンロ－ドして下さい。okなら \n"
    " Y をｋｅｙ－ｉｎ \n"
    " 処理をやめるなら ば \n"
    " Z をｋｅｙ－ｉｎ  \n";

TEST(CharacteCob, MemberThatCannotBeOpenedAsksToRetryOrStop) {
    struct Case {
        const char* input;
        int dialogues;
    };
    // y and x are read over; Y retries (the dialogue again); Z or the end of the
    // input ends the run with exit code 2.
    for (const Case& c : {Case{"y x Z\n", 1}, Case{"YES\nZ\n", 2}, Case{"", 1}, Case{"Y", 2}}) {
        Front_Dir dir;
        auto r = Run_Child(dir, c.input, [] {
            Common_Link1& cfg = Child_Config("NOPE");
            Characte_Cob reader(&cfg, cfg.pgm_name, ' ');
            Put_Result("opened");
        });
        EXPECT_EQ(r.exit_code, 2) << c.input;
        EXPECT_EQ(r.result, "") << c.input;
        std::string expected;
        for (int i = 0; i < c.dialogues; ++i) expected += kCannotOpen;
        EXPECT_NE(r.out.find(expected), std::string::npos) << c.input;
        EXPECT_EQ(r.out.find(expected + kCannotOpen), std::string::npos) << c.input;
    }
}

TEST(CharacteCob, MemberThatCannotBeReadToItsEndStopsTheRun) {
    // /proc/self/mem opens as a regular file and fails its first read (nothing
    // is mapped at offset 0): the run must stop on it, not take it as empty.
    Front_Dir dir;
    dir.source("OTHER", "");  // makes the source folder
    ASSERT_EQ(symlink("/proc/self/mem", (dir.path() + "/SRC/MEMERR").c_str()), 0);
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("MEMERR");
        Characte_Cob reader(&cfg, cfg.pgm_name, ' ');
        reader.Next_Char(&cfg);
        Put_Result("read");
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.result, "");
    EXPECT_NE(r.err.find("characte : 4 : Define_Read  \nSRC\\MEMERR cannot read \n"), std::string::npos) << r.err;
}

TEST(CharacteCob, CopyMemberFileNameUsesTheCopyFolderAndSuffix) {
    Front_Dir dir("FILE_INFO1_CBL_SUFFIX cbl\nFILE_INFO1_CBL_CPY_SUFFIX cpy\n");
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Put_Result(Characte::Make_File_Path(&cfg, 'C', ' ', "PGMA"));
        Put_Result(Characte::Make_File_Path(&cfg, 'C', 'C', "MEMB"));
    });
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"SRC\\PGMA.cbl", "CPY\\MEMB.cpy"}));
}

// The dialogue with the configured single quote and the counts of single,
// double and configured quotes.
std::string Quote_Dialogue(int s, int d, int q) {
    return "characte : 004 : 引用符指定誤り SRC\\PGMA\n"
           "  指定された引用符は 　　　　 : '\n"
           "  シングル引用符使用カウント　: " + std::to_string(s) + "\n"
           "  ダブル引用符使用カウント　　: " + std::to_string(d) + "\n"
           "  指定引用符使用カウント　　　: " + std::to_string(q) + "\n"
           " 引用符指定に誤りがなければ \n"
           " Y をｋｅｙ－ｉｎ \n"
           " 処理をやめるなら ば \n"
           " Z をｋｅｙ－ｉｎ  \n";
}

TEST(CharacteCob, InconsistentQuoteCountAsksToGoOnOrStop) {
    struct Case {
        const char* title;
        std::string extra;
        std::string source;
        const char* input;
        int exit_code;
        std::string dialogue;
    };
    const std::string doubles = "000100 \"AB\"\n";
    const std::string asks = Quote_Dialogue(0, 2, 0);
    const std::vector<Case> cases = {
        {"y and x read over, YES goes on", "", doubles, "y x YES\n", 0, asks},
        {"Z stops", "", doubles, "Z\n", 2, asks},
        {"end of input stops", "", doubles, "", 2, asks},
        {"mode 0 never asks", "SW_INFO1_CROSS 0\n", doubles, "", 0, ""},
        {"single quotes only pass", "", "000100 'AB'\n", "", 0, ""},
        {"no quotes pass", "", "000100 AB\n", "", 0, ""},
        {"both kinds used beside the configured one", "", "000100 'A' \"B\"\n", "Y\n", 0, Quote_Dialogue(2, 2, 2)},
        {"quotes outside columns 8 to 72 and in comment and debugging lines do not count", "",
         Lines({Card(" A", "\"X\"     "), Card("*\"License\""), Card("D    DISPLAY \"A\""), Card("/\"")}), "", 0, ""},
        {"the program text of a member with comments counts alone", "",
         Lines({Card("* \"Licensed\" material"), Card("     DISPLAY \"A\"")}), "Y\n", 0, Quote_Dialogue(0, 2, 0)},
        {"a quote after a lead byte is its trail byte and no quote", "", "000100 \"AB\" \x82\"\n", "Y\n", 0,
         Quote_Dialogue(0, 2, 0)},
        {"each quote counts, quotes side by side with other bytes too, column 7 apart", "",
         "000100\"'&'&\"&\"\n", "Y\n", 0, Quote_Dialogue(2, 2, 2)},
        {"each quote of a long line counts, before and after a TAB", "",
         "000100\"'&'&\"&\" 'A' \"B\"\t'C'&'D' \"E\"&\"F\"'G'\n", "Y\n", 0, Quote_Dialogue(10, 8, 10)},
    };
    for (const auto& c : cases) {
        auto r = Run_On_Source(c.source, [](Common_Link1& cfg) { Put_Records(cfg); }, c.extra, c.input);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.title;
        EXPECT_EQ(r.err, c.dialogue) << c.title;
        if (c.exit_code == 0) {
            EXPECT_EQ(Result_Lines(r).back().substr(0, 3), "eof") << c.title;
        }
    }
}

}  // namespace
