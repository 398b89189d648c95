// The per-program post-processing on a small analysed program, seen through
// the writers that no run calls: the variable list (with the loop-move, IO-area
// and linkage-area marks), the program summary, the PERFORM statements and the
// PERFORM tree as text, each file compared whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "tests/frontend/token_test_support.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Card;
using tvtest::crlf;

// A file with a record, a loop of moves, a plain move, a linkage record passed
// in PROCEDURE DIVISION USING and two performed paragraphs. Without GOBACK or
// STOP the main line ends where the first performed range starts.
std::string Source() {
    return tvtest::Lines({
        Card(" IDENTIFICATION DIVISION."),
        Card(" PROGRAM-ID. PGMA."),
        Card(" ENVIRONMENT DIVISION."),
        Card(" INPUT-OUTPUT SECTION."),
        Card(" FILE-CONTROL."),
        Card("     SELECT IN-FILE ASSIGN TO INDD."),
        Card(" DATA DIVISION."),
        Card(" FILE SECTION."),
        Card(" FD  IN-FILE."),
        Card(" 01  IN-REC."),
        Card("     05  IN-KEY          PIC X(4)."),
        Card("     05  IN-DATA         PIC X(6)."),
        Card(" WORKING-STORAGE SECTION."),
        Card(" 01  WA                  PIC X(4)."),
        Card(" 01  WB                  PIC X(4)."),
        Card(" 01  WC                  PIC X(4)."),
        Card(" 01  WD                  PIC X(4)."),
        Card(" LINKAGE SECTION."),
        Card(" 01  L-REC."),
        Card("     05  L-KEY           PIC X(4)."),
        Card(" PROCEDURE DIVISION USING L-REC."),
        Card(" MAIN-PARA."),
        Card("     MOVE WA TO WB."),
        Card("     MOVE WB TO WA."),
        Card("     MOVE WC TO WD."),
        Card("     PERFORM PARA-1."),
        Card(" PARA-1."),
        Card("     PERFORM PARA-2."),
        Card(" PARA-2."),
        Card("     MOVE L-KEY TO WC."),
    });
}

std::string Read_Expected(const std::string& name) {
    std::ifstream in(tvtest::source_dir() + "/tests/verbs/word_result/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The expected file with the run's date text in place of the line "@DATE@".
std::string Expected(const std::string& name, const std::string& date) {
    std::string text = Read_Expected(name);
    const std::string mark = "@DATE@\r\n";
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), crlf(date));
    return text;
}

TEST(WordResult, TheWritersNoRunCallsShowThePostProcessedLists) {
    tvtest::Verb_Dir dir(Source());
    dir.write("PGMNAME.DAT", "PGMA,C,Y,,,,Test program\r\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            word.Make_Result(&cfg);
            word.Write_Pgmana01(&cfg);
            word.Write_Pgmana02(&cfg);
            word.Write_Pgmana13(&cfg);
            word.Write_Pgmana0x(&cfg);
            tvtest::Put_Result(cfg.start_date);
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The date text keeps its own line feed; the result line adds one more.
    const std::string date = r.result.substr(0, r.result.find('\n') + 1);
    for (const char* f : {"PGMApgmana01.dat", "PGMApgmana02.dat", "PGMApgmana13.dat", "PGMApgmana0x.dat"}) {
        EXPECT_EQ(dir.read(f), Expected(f, date)) << f;
    }
}

}  // namespace
