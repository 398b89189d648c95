// The word chain of the COBOL word object: kind letters, division and section
// codes, running lines, and the navigation of the two cursors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "tests/frontend/word_test_support.h"

namespace {

using tvtest::Card;
using tvtest::Lines;
using tvtest::Put_Result;
using tvtest::Result_Lines;
using tvtest::Run_Child;
using tvtest::Word_Dir;

std::vector<std::string> Chain_Of(const Word_Dir& dir) {
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob& w, Word_Linkage2&) { tvtest::Put_Word_Chain(w, "PGMA"); });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

TEST(WordChain, KindLettersOfOneSmallSource) {
    Word_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" DATA DIVISION."),
                           Card(" WORKING-STORAGE SECTION."),
                           Card(" 01  A PIC X(10) VALUE SPACE."),
                           Card(" 01  1ST-ITEM PICTURE 9(3)V99."),
                           Card(" PROCEDURE DIVISION."),
                           Card("*A COMMENT"),
                           Card(" 1000-INIT."),
                           Card("     COMPUTE A = 1.5E+03."),
                           Card("     IF A = 1ST-ITEM PERFORM 1000-INIT END-IF."),
                           Card("     EXEC CICS LINK PROGRAM('X') COMMAREA(A) END-EXEC."),
                           Card("     EXEC CICS LINK END-EXEC."),
                           Card(" 100."),
                           Card("     STOP RUN."),
                       }));
    const std::vector<std::string> expected = {
        "IDENTIFICATION [R] 1/1 8",
        "DIVISION [R] 1/1 23",
        ". [T] 1/1 31",
        "PROGRAM-ID [R] 2/2 8",
        ". [T] 2/2 18",
        "PGMA [ ] 2/2 20",
        ". [T] 2/2 24",
        "DATA [R] 3/3 8",
        "DIVISION [R] 3/3 13",
        ". [T] 3/3 21",
        "WORKING-STORAGE [R] 4/4 8",
        "SECTION [R] 4/4 24",
        ". [T] 4/4 31",
        "01 [F] 5/5 8",
        "A [ ] 5/5 12",
        "PIC [R] 5/5 14",
        "X(10) [P] 5/5 18",
        "VALUE [R] 5/5 24",
        "SPACE [I] 5/5 30",
        ". [T] 5/5 35",
        "01 [F] 6/6 8",
        "1ST-ITEM [ ] 6/6 12",
        "PICTURE [R] 6/6 21",
        "9(3)V99 [P] 6/6 29",
        ". [T] 6/6 36",
        "PROCEDURE [R] 7/7 8",
        "DIVISION [R] 7/7 18",
        ". [T] 7/7 26",
        "*A COMMENT                                                         [M] 8/8 7",
        "1000-INIT [L] 9/9 8",
        ". [T] 9/9 17",
        "COMPUTE [V] 10/10 12",
        "A [ ] 10/10 20",
        "= [C] 10/10 22",
        "1.5E+03 [F] 10/10 24",
        ". [T] 10/10 31",
        "IF [V] 11/11 12",
        "A [ ] 11/11 15",
        "= [N] 11/11 17",
        "1ST-ITEM [ ] 11/11 19",
        "PERFORM [V] 11/11 28",
        "1000-INIT [ ] 11/11 36",
        "END-IF [C] 11/11 46",
        ". [T] 11/11 52",
        "EXEC [V] 12/12 12",
        "CICS [X] 12/12 17",
        "LINK [X] 12/12 22",
        "PROGRAM [X] 12/12 27",
        "( [T] 12/12 34",
        "'X' [F] 12/12 35",
        ") [T] 12/12 38",
        "COMMAREA [X] 12/12 40",
        "( [T] 12/12 48",
        "A [ ] 12/12 49",
        ") [T] 12/12 50",
        "END-EXEC [C] 12/12 52",
        ". [T] 12/12 60",
        "EXEC [V] 13/13 12",
        "CICS [X] 13/13 17",
        "LINK [X] 13/13 22",
        "END-EXEC [C] 13/13 27",
        ". [T] 13/13 35",
        "100 [L] 14/14 8",
        ". [T] 14/14 11",
        "STOP [V] 15/15 12",
        "RUN [R] 15/15 17",
        ". [T] 15/15 20",
    };
    EXPECT_EQ(Chain_Of(dir), expected);
}

}  // namespace
