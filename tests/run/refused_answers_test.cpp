// A console question that has refused 100 answers in a row ends the run as
// the end of the input does (exit code 2, the programs registered so far
// appended), with a message that names the question; 150 such answers are
// given, of which the last 50 stay unread. The end of the input at the
// missing member has a message too.
//
// Every case runs PGMA, which the analyst registers first; PGMA copies MEMB
// and calls PGMB, which the program table does not hold.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;

const std::string kProgram = crlf("000100 IDENTIFICATION DIVISION.\n"
                                  "000200 PROGRAM-ID. PGMA.\n"
                                  "000300 DATA DIVISION.\n"
                                  "000400 WORKING-STORAGE SECTION.\n"
                                  "000500     COPY MEMB.\n"
                                  "000600 PROCEDURE DIVISION.\n"
                                  "000700     CALL 'PGMB'.\n"
                                  "000800     STOP RUN.\n");

// The answers that register PGMA.
const std::string kRegisterPgma = "PGMA\nC\nd\nY\n";

const std::string kMissingMember = "characte : 003 : file CPY\\MEMB\n";
const std::string kQuoteCheck = "characte : 004 : 引用符指定誤り SRC\\PGMA\n";

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct Refused_Case {
    const char* name;
    const char* envdef;
    bool member;          // MEMB is in the COPY folder
    std::string answers;  // after those that register PGMA
    std::string message;  // the last line of the error stream
    bool on_output;       // the question is asked on the standard output
    std::string question;
    int asked;            // how many times the question was asked
};

void PrintTo(const Refused_Case& c, std::ostream* out) { *out << c.name; }

class RefusedAnswers : public testing::TestWithParam<Refused_Case> {};

TEST_P(RefusedAnswers, EndTheRunWithAMessageOfTheirOwn) {
    const Refused_Case& c = GetParam();
    tvtest::Tool_Dir dir(c.envdef);
    dir.write("SRC/PGMA", kProgram);
    if (c.member) dir.write("CPY/MEMB", crlf("000100 01 WS-A PIC X.\n"));
    const tvtest::RunResult r = dir.run(kRegisterPgma + c.answers);
    EXPECT_EQ(r.exit_code, 2);
    const std::string& asked_on = c.on_output ? r.out : r.err;
    EXPECT_EQ(Count(asked_on, c.question), c.asked);
    ASSERT_GE(r.err.size(), c.message.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - c.message.size()), c.message) << r.err;
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGMA,C,Y,,,,d\r\n");
    EXPECT_EQ(dir.opened(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAnswers,
    testing::Values(
        // The first read of PGMB's language meets the rest of the line of the
        // last answer for PGMA, and refuses it too; the language question is
        // asked twice for PGMA as well.
        Refused_Case{"LanguageOfACallee", "", true, Repeat("Y\n", 150),
                     "common1 : 2231  Name_Pgm_Node::Key_In 答えが100回続けて無効の為　プログラム登録を中断する  ; "
                     "question : 言語 TYPE ; program : PGMB\n",
                     false, tvtest::kLanguage, 102},
        Refused_Case{"AnalyseFlagOfACallee", "", true, "C\nd\n" + Repeat("y\n", 150),
                     "common1 : 2232  Name_Pgm_Node::Key_In 答えが100回続けて無効の為　プログラム登録を中断する  ; "
                     "question : プログラム　分析 ; program : PGMB\n",
                     false, tvtest::kAnalyse, 101},
        // Each Y opens the folder again, finds no member and asks again.
        Refused_Case{"MissingMemberRetriedInVain", "", false, Repeat("Y\n", 150),
                     "characte : 6  答えが100回続けて無効の為　処理を中断する  ; question : file cannot open ; "
                     "file : CPY\\MEMB\n",
                     true, kMissingMember, 100},
        Refused_Case{"MissingMemberOtherWords", "", false, Repeat("y\n", 150),
                     "characte : 6  答えが100回続けて無効の為　処理を中断する  ; question : file cannot open ; "
                     "file : CPY\\MEMB\n",
                     true, kMissingMember, 1},
        Refused_Case{"MissingMemberAtTheEndOfTheInput", "", false, "",
                     "characte : 5  入力が終了した為　処理を中断する  ; file : CPY\\MEMB\n", true, kMissingMember,
                     1},
        Refused_Case{"QuoteCheck", "FILE_INFO1_QUATATION \"\n", true, Repeat("y\n", 150),
                     "characte : 7  答えが100回続けて無効の為　処理を中断する  ; question : 引用符指定誤り ; "
                     "file : SRC\\PGMA\n",
                     false, kQuoteCheck, 1}),
    [](const testing::TestParamInfo<Refused_Case>& info) { return std::string(info.param.name); });

}  // namespace
