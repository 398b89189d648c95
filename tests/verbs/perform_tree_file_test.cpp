// The PERFORM tree of a program and its drawing script: small programs are
// analysed with the statement engine, the tree is built from their PERFORM
// LIST and written to PGMApgmana20.dat, which must equal, byte for byte, the
// expected script worked out by hand (fixtures/pgmana20/).
//
// The expected scripts use EXCEL_FLOW_INFO1_SIZE 20 30 40: origin 10, 10 and
// the header "A 20 30 40". With box height 2, box width 1 and gaps 2 and 1, a
// box in column c (its level) at row r spanning n rows stands at
// X = 3c + 10, Y = 3r + 10 + (3n - 1) / 2, and r = W + 2 - (position + width)
// for a tree whose main line spans W rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Program;

const std::vector<std::string> kData = {"01  X PIC 9."};  // the PROCEDURE header is line 6

std::string Expected(const std::string& name) {
    return tvtest::read_file(tvtest::source_dir() + "/tests/verbs/fixtures/pgmana20/" + name + ".dat");
}

// The tree as the post-processing builds it.
void Build_Tree(WordCob& word) {
    Word_Linkage2& lists = *word.Get_Lists();
    word.Perform_Top(lists.Get_Perform_List());
    Make_Perform_Tree(*lists.Get_Perform_Tree(), *lists.Get_Perform_List(), *lists.Get_Label_List(),
                      word.perform_top_line, word.perform_top_line_abs);
}

// Analyses the procedure, builds the PERFORM tree and writes its script.
struct Script {
    int exit_code = -1;
    std::string err;
    std::string bytes;
};

Script Write_Script(const std::vector<std::string>& procedure) {
    tvtest::Verb_Dir dir(Program(kData, procedure), "EXCEL_FLOW_INFO1_SIZE 20 30 40\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({{"X"}}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            Build_Tree(word);
            word.Write_Pgmana20(&cfg);
        });
    });
    return {r.exit_code, r.err, dir.read("PGMApgmana20.dat")};
}

struct Case {
    const char* name;
    std::vector<std::string> procedure;  // the procedure lines, from line 7
};

TEST(PerformTreeFile, HandDrawnTrees) {
    const Case cases[] = {
        // Root alone: no PERFORM, GOBACK or STOP; the main line ends at 0.
        {"no_perform", {"|MAIN-P.", "MOVE 1 TO X."}},
        // The main line ends at STOP RUN (line 9): the PERFORM of ERR-P, before
        // the first performed paragraph, lies outside it and in no performed range.
        {"stop_before_paragraphs",
         {"|MAIN-P.", "PERFORM P1.", "STOP RUN.", "|ERR-P.", "PERFORM P2.", "|P1.", "MOVE 1 TO X.", "|P2.",
          "MOVE 2 TO X."}},
        // No program end: the main line ends at A's label (line 10), so the
        // PERFORM C written inside A stands under A, not under the main line.
        {"nested_perform",
         {"|MAIN-P.", "PERFORM A.", "PERFORM B.", "|A.", "PERFORM C.", "|B.", "MOVE 1 TO X.", "|C.",
          "MOVE 2 TO X."}},
        // Two PERFORMs of one range: two children, each expanded; the second
        // box shows its UNTIL words.
        {"same_range_twice",
         {"|MAIN-P.", "PERFORM A.", "PERFORM A UNTIL X = 1.", "GOBACK.", "|A.", "PERFORM B.", "|B.",
          "MOVE 1 TO X."}},
        // A performs B; B performs A and itself: both stay leaves.
        {"recursive_cycle",
         {"|MAIN-P.", "PERFORM A.", "GOBACK.", "|A.", "PERFORM B.", "|B.", "PERFORM A.", "PERFORM B."}},
        // A THRU B takes B's statements: the PERFORM C in B stands under it; the
        // box keeps B's own line (12) as its THRU line. C's box shows its comment
        // line, which runs to column 72: its trailing blanks shrink to one, and
        // one more ends the comment word.
        {"thru_last_paragraph",
         {"|MAIN-P.", "PERFORM A THRU B.", "GOBACK.", "|A.", "MOVE 1 TO X.", "|B.", "PERFORM C.",
          "*  CHECK ---- PART", "|C.", "MOVE 2 TO X."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Script s = Write_Script(c.procedure);
        ASSERT_EQ(s.exit_code, 0) << s.err;
        EXPECT_EQ(s.bytes, Expected(c.name));
    }
}

TEST(PerformTreeFile, UnwritableFileEndsTheRun) {
    tvtest::Verb_Dir dir(Program(kData, {"|MAIN-P.", "MOVE 1 TO X."}));
    dir.write("PGMApgmana20.dat/keep", "");  // a folder where the file would go
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({{"X"}}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            Build_Tree(word);
            word.Write_Pgmana20(&cfg);
        });
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("word : 6810 : Define_Open  \nPGMApgmana20.dat cannot open "), std::string::npos) << r.err;
}

TEST(PerformTreeFile, PerformTopKeepsTheProgramEnd) {
    // The first performed range starts at the smallest label line; a program
    // end already found is kept; an empty list gives 0.
    tvtest::Verb_Dir dir(Program(kData, {"|MAIN-P.", "PERFORM B.", "PERFORM A.", "|A.", "MOVE 1 TO X.", "|B.",
                                         "PERFORM A."}));
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({{"X"}}, [](Common_Link1&, WordCob& word, Word_Linkage2& lists) {
            T_List_Save<Perform_Node> empty;
            word.Perform_Top(&empty);
            tvtest::Put_Result(std::to_string(word.perform_top_line) + " " + std::to_string(word.perform_top_line_abs));
            word.Perform_Top(lists.Get_Perform_List());
            tvtest::Put_Result(std::to_string(word.perform_top_line) + " " + std::to_string(word.perform_top_line_abs));
            word.perform_top_line_abs = 41;  // a program end found first is kept
            word.perform_top_line = 40;
            word.Perform_Top(lists.Get_Perform_List());
            tvtest::Put_Result(std::to_string(word.perform_top_line) + " " + std::to_string(word.perform_top_line_abs));
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(tvtest::Result_Lines(r), (std::vector<std::string>{"0 0", "10 10", "40 41"}));
}

}  // namespace
