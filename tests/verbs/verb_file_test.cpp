// File and sort statements: the DCB LIST's open modes, records and advancing
// marks, the use marks of the INTO and FROM items, the PERFORM LIST entries of
// the SORT procedures and the warning lines, after the analysis of a small
// program with five files and a sort file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/dcb_node.h"
#include "model/label_node.h"
#include "model/perform_node.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/token_test_support.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

// The lines before the procedure division's first statement line.
const std::vector<std::string> kHead = {
    " IDENTIFICATION DIVISION.",
    " PROGRAM-ID. PGMA.",
    " ENVIRONMENT DIVISION.",
    " INPUT-OUTPUT SECTION.",
    " FILE-CONTROL.",
    "     SELECT FA ASSIGN TO DA.",
    "     SELECT FB ASSIGN TO DB.",
    "     SELECT FC ASSIGN TO DC.",
    "     SELECT FE ASSIGN TO DE.",
    "     SELECT PR ASSIGN TO DP.",
    "     SELECT SF ASSIGN TO DS.",
    " DATA DIVISION.",
    " FILE SECTION.",
    " FD  FA.",
    " 01  RA PIC X(10).",
    " FD  FB.",
    " 01  RB PIC X(10).",
    " FD  FC.",
    " 01  RC PIC X(10).",
    " FD  FE.",
    " 01  RE PIC X(10).",
    " FD  PR.",
    " 01  RP PIC X(80).",
    " SD  SF.",
    " 01  RS.",
    "     05 K PIC X(5).",
    " WORKING-STORAGE SECTION.",
    " 01  W PIC X(10).",
    " 01  W2 PIC X(10).",
    " 01  X PIC X.",
    " 01  EOF-SW PIC 9.",
    " 01  R9 PIC X(10).",
    " PROCEDURE DIVISION.",
};

// The line of the n-th procedure line (1-based).
std::string L(int n) { return std::to_string(static_cast<int>(kHead.size()) + n); }


// The two use marks as one word of two characters, with '_' for a blank or a zero byte. An item
// without marks therefore reads "__", the value Analyse_Files tests for before it prints an ITEM
// line.
std::string Marks(const Var_Node* v) {
    std::string m = std::string(1, v->Get_used()) + v->Get_used2();
    for (char& c : m) {
        if (c == ' ' || c == 0) c = '_';
    }
    return m;
}

// "DCB name modes adv records(count)" for every file entry (modes '_' where
// blank); "ITEM name marks" for the working-storage items that carry a mark;
// "PERFORM line FROM label from_line-range_end THRU name thru_line" for every
// PERFORM LIST entry; then "WARN" and each warning line.
std::vector<std::string> Analyse_Files(const std::vector<std::string>& procedure) {
    // Both the run and Warning_Lines work on dir, and the warnings are read after the run has
    // ended, so dir has to live until the end of the function.
    tvtest::Verb_Dir dir(tvtest::Program_With_Head(kHead, procedure));
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Dcb_Node* d : lists.Get_Dcb_List()->Elements()) {
                std::string modes = d->Get_Mode();
                for (char& c : modes) {
                    if (c == ' ') c = '_';
                }
                // The advancing mark is a flag and no line count: AFTER ADVANCING 2 LINES and
                // BEFORE PAGE both show adv1, and a WRITE without the phrase leaves adv0.
                std::string s = "DCB " + *d->Get_Internal_Name() + " " + modes + " adv" +
                                std::to_string(d->Get_Advancing());
                // The file's own record comes first, with count 1 from the data division; INTO and
                // FROM items follow. An item named again raises its count and gets no second
                // entry, so two READ FA INTO W give "RA(1) W(2)".
                for (auto* n : d->Get_Record_Var_List().Nodes()) {
                    s += " " + n->element->Name() + "(" + std::to_string(n->count) + ")";
                }
                tvtest::Put_Result(s);
            }
            for (Var_Node* v : lists.Get_Var_List()->Elements()) {
                for (const char* name : {"W", "W2", "X", "EOF-SW", "R9"}) {
                    // The name filter keeps the records and the sort key K out of the result; a
                    // case that needs their marks has to add the names here.
                    if (v->Name() == name && Marks(v) != "__") tvtest::Put_Result("ITEM " + v->Name() + " " + Marks(v));
                }
            }
            for (Perform_Node* p : lists.Get_Perform_List()->Elements()) {
                tvtest::Put_Result("PERFORM " + std::to_string(p->Get_Line()) + " FROM " +
                                   *p->Get_From_Label()->Get_Name() + " " + std::to_string(p->Get_From_Line()) + "-" +
                                   std::to_string(p->Get_Thru_Line_Abs()) + " THRU " + p->Get_Thru_Name() + " " +
                                   std::to_string(p->Get_Thru_Line()));
            }
        });
    });
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function with a result. After a failed run the function goes on and returns what it has.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> out = tvtest::Result_Lines(r);
    // The heading is written even when no warning follows, so a case without warnings ends in
    // "WARN", and an unexpected warning shows up as a surplus line after it.
    out.push_back("WARN");
    for (const auto& w : tvtest::Warning_Lines(dir)) out.push_back(w);
    return out;
}

// The entries of the five files and the sort file as the data division leaves
// them, with the given lines in place of some.
std::vector<std::string> Files_With(const std::vector<std::pair<std::string, std::string>>& changed) {
    // These lines stand in DCB LIST order, which is that of the SELECT and FD entries in kHead; a
    // file added there needs its line here too.
    std::vector<std::string> out = {"DCB FA ___ adv0 RA(1)", "DCB FB ___ adv0 RB(1)", "DCB FC ___ adv0 RC(1)",
                                    "DCB FE ___ adv0 RE(1)", "DCB PR ___ adv0 RP(1)", "DCB SF ___ adv0 RS(1)"};
    for (const auto& [name, line] : changed) {
        for (auto& o : out) {
            // The prefix is "DCB " (4 characters), the name and one blank: for FA the first 7
            // characters must be "DCB FA ". The blank keeps a short name from matching a longer
            // one that begins with it. A name that matches no line changes nothing and raises no
            // error.
            if (o.compare(0, 4 + name.size() + 1, "DCB " + name + " ") == 0) o = line;
        }
    }
    return out;
}

// The order of the arguments matters: the DCB lines come first, as Analyse_Files writes them, then
// the ITEM, PERFORM and WARN lines.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The name also becomes the test's suffix through the lambda at the end of each table, so it must
// be unique within its table and consist of letters, digits or underscores.
struct File_Case {
    const char* name;
    // One element is one source line, which is what lets L(n) compute line numbers; splitting or
    // joining elements moves the expected lines. A leading '|' stands on the lines with paragraph
    // and section headers.
    std::vector<std::string> procedure;
    std::vector<std::string> lines;
};

// A case shows as its name in the test list and in failure messages.
void PrintTo(const File_Case& c, std::ostream* os) { *os << c.name; }

class FileStatements : public ::testing::TestWithParam<File_Case> {};

// The whole result is compared, order included, so a surplus line fails a case as well as a
// missing one.
TEST_P(FileStatements, RecordFileUseAndWarnings) {
    const File_Case& c = GetParam();
    EXPECT_EQ(Analyse_Files(c.procedure), c.lines);
}

// The message says that there is no matching DCB definition. Its two leading blanks and the one at
// the end are part of the expected text, since the warning lines are compared exactly.
const std::string kNoDcb = "  該当DCB定義がない ";
// The message says that a matching variable or label definition is missing. It ends the lines that
// have "word" after the program name, while kNoDcb ends lines that have "verb" there.
const std::string kUndefined = " 該当変数又はラベル定義がない";

INSTANTIATE_TEST_SUITE_P(
    Table, FileStatements,
    ::testing::Values(
        File_Case{"OpenModes",
                  {"OPEN INPUT FA FB OUTPUT FC I-O FE.", "OPEN EXTEND PR."},
                  Join(Files_With({{"FA", "DCB FA I__ adv0 RA(1)"},
                                   {"FB", "DCB FB I__ adv0 RB(1)"},
                                   {"FC", "DCB FC __O adv0 RC(1)"},
                                   {"FE", "DCB FE _U_ adv0 RE(1)"},
                                   {"PR", "DCB PR __O adv0 RP(1)"}}),
                       {"WARN"})},
        File_Case{"OpenModesAddUpAndPassOverThePhrases",
                  {"OPEN INPUT FA WITH NO REWIND, FB REVERSED.", "OPEN I-O FA OUTPUT FA.", "OPEN FB."},
                  Join(Files_With({{"FA", "DCB FA IUO adv0 RA(1)"}, {"FB", "DCB FB I__ adv0 RB(1)"}}), {"WARN"})},
        File_Case{"OpenOfADataItemIsAMissingFile",
                  {"OPEN INPUT W FA."},
                  Join(Files_With({{"FA", "DCB FA I__ adv0 RA(1)"}}),
                       {"ITEM W I_", "WARN", "PGMA verb 1818 W" + kNoDcb})},
        File_Case{"ReadIntoTwiceCountsTwo",
                  {"READ FA INTO W AT END MOVE 1 TO EOF-SW END-READ.", "READ FA NEXT RECORD INTO W.",
                   "READ FB KEY IS W2 INVALID KEY MOVE 1 TO X."},
                  Join(Files_With({{"FA", "DCB FA ___ adv0 RA(1) W(2)"}}),
                       {"ITEM W M_", "ITEM W2 I_", "ITEM X M_", "ITEM EOF-SW M_", "WARN"})},
        File_Case{"ReadOfADataItemIsAMissingFile",
                  {"READ W2 INTO W."},
                  Join(Files_With({}), {"ITEM W M_", "ITEM W2 I_", "WARN", "PGMA verb 2025 W2" + kNoDcb})},
        File_Case{"ReadOfAnUndefinedNameTakesNoOtherWordForTheFile",
                  {"READ NOFILE INTO W AT END MOVE 1 TO EOF-SW.", "READ NOFILE NEXT RECORD."},
                  Join(Files_With({}), {"ITEM W M_", "ITEM EOF-SW M_", "WARN", "PGMA word 8334 NOFILE" + kUndefined,
                                        "PGMA word 8334 NOFILE" + kUndefined})},
        File_Case{"WriteFromWithAdvancing",
                  {"WRITE RP FROM W AFTER ADVANCING 2 LINES.", "WRITE RB FROM W2.",
                   "WRITE RA INVALID KEY MOVE 1 TO X END-WRITE."},
                  Join(Files_With({{"PR", "DCB PR ___ adv1 RP(1) W(1)"}, {"FB", "DCB FB ___ adv0 RB(1) W2(1)"}}),
                       {"ITEM W II", "ITEM W2 II", "ITEM X M_", "WARN"})},
        File_Case{"WriteAdvancingPageAndEndOfPage",
                  {"WRITE RP BEFORE PAGE AT END-OF-PAGE MOVE 1 TO X."},
                  Join(Files_With({{"PR", "DCB PR ___ adv1 RP(1)"}}), {"ITEM X M_", "WARN"})},
        File_Case{"WriteOfARecordWithoutAFile",
                  {"WRITE R9 FROM W AFTER 1.", "WRITE W2."},
                  Join(Files_With({}), {"ITEM W II", "ITEM W2 I_", "ITEM R9 I_", "WARN",
                                        "PGMA verb 2583 R9" + kNoDcb, "PGMA verb 2583 W2" + kNoDcb})},
        File_Case{"RewriteFromWithoutAdvancing",
                  {"REWRITE RE FROM W INVALID KEY MOVE 1 TO X END-REWRITE.", "REWRITE R9 FROM W2 AFTER 1."},
                  Join(Files_With({{"FE", "DCB FE ___ adv0 RE(1) W(1)"}}),
                       {"ITEM W II", "ITEM W2 II", "ITEM X M_", "ITEM R9 I_", "WARN", "PGMA verb 2105 R9" + kNoDcb})},
        File_Case{"StatementsThatRecordNothing",
                  {"CLOSE FA FB W.", "DELETE FA INVALID KEY MOVE 1 TO X END-DELETE.",
                   "START FA KEY IS NOT LESS THAN W INVALID KEY MOVE 1 TO X.", "SEEK FA.",
                   "RETURN SF INTO W AT END MOVE 1 TO EOF-SW END-RETURN.", "RELEASE RS FROM W2."},
                  Join(Files_With({}), {"ITEM W I_", "ITEM W2 I_", "ITEM X M_", "ITEM EOF-SW M_", "WARN"})},
        File_Case{"UseIsOneWarningPerStatement",
                  {"USE AFTER STANDARD ERROR PROCEDURE ON FA.", "USE AFTER ERROR PROCEDURE ON W2."},
                  Join(Files_With({}), {"ITEM W2 I_", "WARN", "PGMA verb 2561 USE USE命令分析対象外",
                                        "PGMA verb 2561 USE USE命令分析対象外"})}),
    [](const ::testing::TestParamInfo<File_Case>& info) { return std::string(info.param.name); });

// SORT's procedures are performed ranges: with THRU up to the end of the THRU
// paragraph, without it up to the line before the next label (the next
// section for a section).
INSTANTIATE_TEST_SUITE_P(
    Sort, FileStatements,
    ::testing::Values(
        File_Case{"InputThruAndOutputProcedure",
                  {"|MAIN-P.", "SORT SF ON ASCENDING KEY K", "INPUT PROCEDURE IS P1 THRU P2",
                   "OUTPUT PROCEDURE P3.", "STOP RUN.", "|P1.", "RELEASE RS FROM W.", "|P2.", "MOVE W TO X.",
                   "|P3.", "RETURN SF AT END MOVE 1 TO EOF-SW.", "|P4.", "EXIT."},
                  Join(Files_With({}), {"ITEM W II", "ITEM X M_", "ITEM EOF-SW M_",
                                        "PERFORM " + L(3) + " FROM P1 " + L(6) + "-" + L(9) + " THRU P2 " + L(8),
                                        "PERFORM " + L(4) + " FROM P3 " + L(10) + "-" + L(11) + " THRU  " + L(11),
                                        "WARN"})},
        File_Case{"ProceduresAsSectionsAndThrough",
                  {"|MAIN-S SECTION.", "SORT SF DESCENDING K OUTPUT PROCEDURE S2", "INPUT PROCEDURE S1 THROUGH S2.",
                   "|S1 SECTION.", "|S1-A.", "EXIT.", "|S2 SECTION.", "|S2-A.", "EXIT.", "|S3 SECTION.", "EXIT."},
                  Join(Files_With({}), {"PERFORM " + L(2) + " FROM S2 " + L(7) + "-" + L(9) + " THRU  " + L(9),
                                        "PERFORM " + L(3) + " FROM S1 " + L(4) + "-" + L(9) + " THRU S2 " + L(7),
                                        "WARN"})},
        File_Case{"TheLastProcedureEndsWithTheProgram",
                  {"SORT SF ON KEY K INPUT PROCEDURE P9.", "STOP RUN.", "|P9.", "EXIT."},
                  Join(Files_With({}), {"PERFORM " + L(1) + " FROM P9 " + L(3) + "-" + L(4) + " THRU  " + L(4),
                                        "WARN"})},
        File_Case{"AnUndefinedThruNameIsNoThru",
                  {"SORT SF ON KEY K INPUT PROCEDURE P1 THRU NOPARA", "OUTPUT PROCEDURE P2.", "|P1.", "EXIT.",
                   "|P2.", "EXIT."},
                  Join(Files_With({}), {"PERFORM " + L(1) + " FROM P1 " + L(3) + "-" + L(4) + " THRU  " + L(4),
                                        "PERFORM " + L(2) + " FROM P2 " + L(5) + "-" + L(6) + " THRU  " + L(6),
                                        "WARN", "PGMA word 8334 NOPARA" + kUndefined})},
        File_Case{"UsingAndGivingRecordNothing",
                  {"SORT SF ON ASCENDING KEY K USING FA FB GIVING FC."},
                  Join(Files_With({}), {"WARN"})}),
    [](const ::testing::TestParamInfo<File_Case>& info) { return std::string(info.param.name); });

}  // namespace
