// PERFORM entries with their ranges and UNTIL words, the data flow of VARYING,
// the ENTRY LIST of the procedure-division header, and the lists of ACCEPT,
// DISPLAY and COPY, shown as text lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/accept_node.h"
#include "model/copy_node.h"
#include "model/display_node.h"
#include "model/entry_node.h"
#include "model/label_node.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/token_test_support.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Program;
using tvtest::Verb_Item;

// Each element is one item on one source line, so P can take the size of this vector as a line
// count.
const std::vector<std::string> kData = {"01  A PIC 9.", "01  B PIC 9.", "01  I PIC 9.", "01  J PIC 9.",
                                        "01  N PIC 9.", "01  X PIC 9.", "01  Y PIC 9."};
// The names of kData again, for With_Statements. An item added to one belongs in the other too, as
// the report writer test does with R.
const std::vector<Verb_Item> kItems = {{"A"}, {"B"}, {"I"}, {"J"}, {"N"}, {"X"}, {"Y"}};

// The line of the n-th procedure line (1-based).
int P(int n) { return 5 + static_cast<int>(kData.size()) + n; }
// P as text, for expected lines that are joined from strings. kData has seven entries, so P(1) is
// 5 + 7 + 1 = 13 and L(6) is "18"; the 5 covers the other lines of the program in front of the
// first procedure line.
std::string L(int n) { return std::to_string(P(n)); }

// The outcome of one run. The tests check exit_code before they look at the lines, since a failed
// run may have written only part of them.
struct Lists {
    // Not 0, so that a value no run has filled does not pass for a success.
    int exit_code = -1;
    std::string err;
    std::vector<std::string> lines;  // every list's lines, each after its heading
};

// A null item shows as "-", so a list entry without one still gives a line.
std::string Name(const Var_Node* v) { return v != nullptr ? v->Name() : std::string("-"); }

// "PERFORM line FROM from_line-range_end THRU name thru_line UNTIL text" for
// every PERFORM LIST entry; "ENTRY name: items(count)"; "ACCEPT item FROM text";
// "DISPLAY item count"; "COPY name count"; the flows.
Lists Run_Lists(const std::string& source, const std::vector<Verb_Item>& items, const std::string& member = "") {
    tvtest::Verb_Dir dir(source);
    // The copy member gets the fixed name PARA-CPY, the one the COPY statements in the tests use.
    // With empty member text none is made.
    if (!member.empty()) dir.member("PARA-CPY", member);
    auto r = tvtest::Run_Child(dir, "", [&items] {
        tvtest::With_Statements(items, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            // The UNTIL text comes last and is empty for a PERFORM without that phrase, so such a
            // line ends in a blank, which Entry reproduces.
            for (Perform_Node* p : lists.Get_Perform_List()->Elements()) {
                tvtest::Put_Result("PERFORM " + std::to_string(p->Get_Line()) + " " +
                                   *p->Get_From_Label()->Get_Name() + " " + std::to_string(p->Get_From_Line()) +
                                   "-" + std::to_string(p->Get_Thru_Line_Abs()) + " THRU " + p->Get_Thru_Name() +
                                   " " + std::to_string(p->Get_Thru_Line()) + " UNTIL " + p->Get_Until_Text());
            }
            for (Entry_Node* e : lists.Get_Entry_List()->Elements()) {
                std::string s = "ENTRY " + (e->Get_Name() != nullptr ? *e->Get_Name() : std::string()) + ":";
                auto& using_list = e->Get_Using_List();
                // Head and tail are not entries themselves, so the walk starts after the one and
                // stops at the other, and an empty list writes nothing. An item named twice is one
                // node with count 2.
                for (auto* n = using_list.Get_Head()->next; n != using_list.Get_Tail(); n = n->next) {
                    s += " " + Name(n->element) + "(" + std::to_string(n->count) + ")";
                }
                tvtest::Put_Result(s);
            }
            for (Accept_Node* a : lists.Get_Accept_List()->Elements()) {
                // The FROM part is the text after the word FROM and is empty without that phrase,
                // as in "ACCEPT Y FROM ".
                tvtest::Put_Result("ACCEPT " + Name(a->Get_Var()) + " FROM " + *a->Get_From());
            }
            for (Display_Node* d : lists.Get_Display_List()->Elements()) {
                tvtest::Put_Result("DISPLAY " + Name(d->Get_Item()) + " " + std::to_string(d->Get_Count()));
            }
            auto* copies = lists.Get_Copy_List();
            // The count is kept per member name: COPY PARA-CPY and COPY 'PARA-CPY' meet in the
            // same node and give 2.
            for (auto* n = copies->Get_Head()->next; n != copies->Get_Tail(); n = n->next) {
                tvtest::Put_Result("COPY " + n->element->Get_Name() + " " + std::to_string(n->count));
            }
            // The heading put in front of each of these lines is what With_Prefix later selects
            // by, so a changed heading has to change in the tests as well.
            for (const auto& f : tvtest::Flows(lists)) tvtest::Put_Result("FLOW " + f);
            for (const auto& f : tvtest::If_Refers(lists)) tvtest::Put_Result("IFREF " + f);
            for (const auto& f : tvtest::If_Ranges(lists)) tvtest::Put_Result("RANGE " + f);
        });
    });
    Lists out;
    out.exit_code = r.exit_code;
    out.err = r.err;
    out.lines = tvtest::Result_Lines(r);
    return out;
}

// Only the start of a line counts, so a word further on does not select it. The lines keep their
// order, and the result can be compared with an expected list as it stands.
std::vector<std::string> With_Prefix(const Lists& l, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& s : l.lines) {
        if (s.compare(0, prefix.size(), prefix) == 0) out.push_back(s);
    }
    return out;
}

// Builds a PERFORM line, not an ENTRY line, in the format Run_Lists writes; the two have to change
// together. Without a THRU name the callers pass "" and give the range end as thru_line, since
// that is what the list entry then holds.
std::string Entry(int line, const std::string& from, int from_line, int end, const std::string& thru,
                  int thru_line, const std::string& until = "") {
    return "PERFORM " + std::to_string(line) + " " + from + " " + std::to_string(from_line) + "-" +
           std::to_string(end) + " THRU " + thru + " " + std::to_string(thru_line) + " UNTIL " + until;
}

TEST(VerbPerform, RangesOfEveryForm) {
    const auto r = Run_Lists(Program(kData,
                               {"|MAIN-LINE.",                                   // 1
                                "PERFORM P.",                                    // 2
                                "PERFORM S1.",                                   // 3
                                "PERFORM P THRU Q.",                             // 4
                                "PERFORM P 3 TIMES.",                            // 5
                                "PERFORM P VARYING I FROM A BY B UNTIL I > N.",  // 6
                                "PERFORM LAST-P.",                               // 7
                                "PERFORM P THRU UNDEF-NAME UNTIL X = 1.",        // 8
                                "PERFORM 3 TIMES MOVE X TO Y END-PERFORM.",      // 9
                                "PERFORM 1000-INIT.",                            // 10
                                "GOBACK.",                                       // 11
                                "|P.",                                           // 12
                                "MOVE X TO Y.",                                  // 13
                                "|Q.",                                           // 14
                                "PERFORM R.",                                    // 15
                                "|R.",                                           // 16
                                "MOVE Y TO X.",                                  // 17
                                "|1000-INIT.",                                   // 18
                                "MOVE 1 TO X.",                                  // 19
                                "|S1 SECTION.",                                  // 20
                                "|S1-A.",                                        // 21
                                "MOVE X TO Y.",                                  // 22
                                "|S2 SECTION.",                                  // 23
                                "|LAST-P.",                                      // 24
                                "MOVE Y TO X."}),                                // 25
                       kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(With_Prefix(r, "PERFORM "),
              (std::vector<std::string>{
                  Entry(P(2), "P", P(12), P(13), "", P(13)),
                  // A section: up to the next section, its paragraphs included.
                  Entry(P(3), "S1", P(20), P(22), "", P(22)),
                  // THRU: the THRU line is Q's own, the range takes Q's statements.
                  Entry(P(4), "P", P(12), P(15), "Q", P(14)),
                  Entry(P(5), "P", P(12), P(13), "", P(13)),
                  Entry(P(6), "P", P(12), P(13), "", P(13), "I > N "),
                  // The last paragraph: up to the last word of the program.
                  Entry(P(7), "LAST-P", P(24), P(25), "", P(25)),
                  // An undefined THRU name: no THRU, the UNTIL is the condition.
                  Entry(P(8), "P", P(12), P(13), "", P(13), "X = 1 "),
                  Entry(P(10), "1000-INIT", P(18), P(19), "", P(19)),
                  Entry(P(15), "R", P(16), P(17), "", P(17)),
              }));
    const auto flows = With_Prefix(r, "FLOW ");
    EXPECT_NE(std::find(flows.begin(), flows.end(), "FLOW I MI <- A B"), flows.end()) << ::testing::PrintToString(flows);
    const auto refs = With_Prefix(r, "IFREF ");
    // The UNTIL is recorded as an IF comparison would be, with the other operand N, the operator
    // and the line of the PERFORM.
    EXPECT_NE(std::find(refs.begin(), refs.end(), "IFREF I L N| >|" + L(6)), refs.end())
        << ::testing::PrintToString(refs);
}

TEST(VerbPerform, InlineVaryingAfterAndNestedStatements) {
    const auto r = Run_Lists(Program(kData, {"PERFORM VARYING I FROM A BY B UNTIL I > N",  // 1
                                       "AFTER J FROM X BY Y UNTIL J > A",            // 2
                                       "IF I = J",                                   // 3
                                       "MOVE I TO N",                                // 4 (nested)
                                       "END-PERFORM",                                // 5
                                       "IF B = 1",                                   // 6
                                       "MOVE B TO A",                                // 7
                                       "."}),
                       kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // An in-line PERFORM has no label to run to, so it makes no entry.
    EXPECT_TRUE(With_Prefix(r, "PERFORM ").empty());
    const auto flows = With_Prefix(r, "FLOW ");
    for (const char* f : {"FLOW I MI <- A B -> N", "FLOW J MI <- X Y"}) {
        EXPECT_NE(std::find(flows.begin(), flows.end(), f), flows.end()) << f << ::testing::PrintToString(flows);
    }
    // The IF inside ends at END-PERFORM, which the PERFORM consumes: the IF after
    // it is a statement of its own.
    EXPECT_EQ(With_Prefix(r, "RANGE "), (std::vector<std::string>{"RANGE IF " + L(3) + "-" + L(4) + " then 0 else 0",
                                                                   "RANGE IF " + L(6) + "-" + L(7) + " then 0 else 0"}));
    const auto refs = With_Prefix(r, "IFREF ");
    for (const std::string& f : {"IFREF I L N| >|" + L(1), "IFREF J L A| >|" + L(2)}) {
        EXPECT_NE(std::find(refs.begin(), refs.end(), f), refs.end()) << f << ::testing::PrintToString(refs);
    }
}

TEST(VerbPerform, ExitPerformIsOneStatement) {
    // Without the PERFORM taken by EXIT, a nested in-line PERFORM would take the
    // END-PERFORM and the MOVE and the IF after it.
    const auto r = Run_Lists(Program(kData, {"PERFORM UNTIL X = 1",  // 1
                                       "EXIT PERFORM",         // 2
                                       "END-PERFORM",          // 3
                                       "IF A = 1",             // 4
                                       "EXIT PERFORM CYCLE",   // 5
                                       "END-IF",               // 6
                                       "PERFORM P.",           // 7
                                       "|P.", "MOVE X TO Y."}),
                       kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(With_Prefix(r, "RANGE "), (std::vector<std::string>{"RANGE IF " + L(4) + "-" + L(5) + " then 0 else 0"}));
    // The single entry for PERFORM P shows that neither EXIT PERFORM is taken for a PERFORM of a
    // label.
    EXPECT_EQ(With_Prefix(r, "PERFORM "), (std::vector<std::string>{Entry(P(7), "P", P(8), P(9), "", P(9))}));
}

TEST(VerbProcedure, EntryListFromUsing) {
    // A header without USING gives no ENTRY line at all, not one with an empty item list.
    const auto r = Run_Lists(Program(kData, {"CONTINUE."}), kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(With_Prefix(r, "ENTRY").empty());

    std::string src = Program(kData, {"MOVE A TO B."});
    const std::string header = "PROCEDURE DIVISION.";
    // The header is exchanged in the finished source text and stays one line, so the line numbers
    // hold. If the text did not contain exactly this header, find would give npos and replace
    // would throw std::out_of_range.
    src.replace(src.find(header), header.size(), "PROCEDURE DIVISION USING A B A.");
    const auto u = Run_Lists(src, kItems);
    ASSERT_EQ(u.exit_code, 0) << u.err;
    // A stands twice in USING A B A and is one item with count 2, kept at its first place.
    EXPECT_EQ(With_Prefix(u, "ENTRY"), (std::vector<std::string>{"ENTRY PGMA: A(2) B(1)"}));
}

TEST(VerbDisplay, AcceptDisplayAndCopyLists) {
    const auto r = Run_Lists(Program(kData, {"ACCEPT X FROM DATE",      // 1
                                       "ACCEPT Y",                // 2
                                       "ACCEPT N FROM A",         // 3
                                       "DISPLAY 'TOTAL=' B UPON CONSOLE",
                                       "DISPLAY B B",
                                       "IF A = 1",                // 6
                                       "COPY PARA-CPY.",
                                       "MOVE X TO Y",             // 8
                                       "END-IF",
                                       "COPY 'PARA-CPY'.",
                                       "."}),
                       kItems, tvtest::Lines({tvtest::Card("     MOVE A TO B")}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(With_Prefix(r, "ACCEPT "),
              (std::vector<std::string>{"ACCEPT X FROM DATE", "ACCEPT Y FROM ", "ACCEPT N FROM A"}));
    // There is one entry per displayed operand, repeats included: DISPLAY B B gives two lines
    // besides the B shown with 'TOTAL=', each with count 1. CONSOLE gives none.
    EXPECT_EQ(With_Prefix(r, "DISPLAY "),
              (std::vector<std::string>{"DISPLAY 'TOTAL=' 1", "DISPLAY B 1", "DISPLAY B 1", "DISPLAY B 1"}));
    EXPECT_EQ(With_Prefix(r, "COPY "), (std::vector<std::string>{"COPY PARA-CPY 2"}));
    const auto flows = With_Prefix(r, "FLOW ");
    // ACCEPT X FROM DATE stores into X without a source item, so X has no "<-", while FROM A makes
    // A a source of N. A blank second mark stays a blank in these lines, hence the two blanks in
    // "M  <-".
    for (const char* f : {"FLOW X MI -> Y", "FLOW Y M  <- X", "FLOW N M  <- A"}) {
        EXPECT_NE(std::find(flows.begin(), flows.end(), f), flows.end()) << f << ::testing::PrintToString(flows);
    }
    // The COPY period ends no sentence: the IF reaches its END-IF.
    EXPECT_EQ(With_Prefix(r, "RANGE "), (std::vector<std::string>{"RANGE IF " + L(6) + "-" + L(8) + " then 0 else 0"}));
}

TEST(VerbDisplay, ReceiveIntoMarksItsItemAndKeepsTheStatementsOfItsDataPhrases) {
    const auto r = Run_Lists(Program(kData, {"IF A = 1",                            // 1
                                             "RECEIVE CD1 MESSAGE INTO X NO DATA",  // 2
                                             "MOVE 1 TO Y",                         // 3 (nested)
                                             "END-RECEIVE",                         // 4
                                             "MOVE B TO N",                         // 5
                                             "END-IF",                              // 6
                                             "RECEIVE CD1 SEGMENT INTO J WITH DATA",
                                             "MOVE J TO I END-RECEIVE."}),
                             kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The receiving items are stored into (every other named item is only
    // referenced); the MOVEs of the phrases are statements of their own.
    EXPECT_EQ(With_Prefix(r, "FLOW "),
              (std::vector<std::string>{"FLOW A II", "FLOW B II -> N", "FLOW I M  <- J", "FLOW J MI -> I",
                                        "FLOW N M  <- B", "FLOW X M ", "FLOW Y M  <- 1", "FLOW 1 II -> Y"}));
    // END-RECEIVE belongs to the RECEIVE, not to the IF around it: the IF
    // goes on to its END-IF.
    EXPECT_EQ(With_Prefix(r, "RANGE "), (std::vector<std::string>{"RANGE IF " + L(1) + "-" + L(5) + " then 0 else 0"}));
}

TEST(VerbDisplay, ReportWriterStatementsAndNoteRecordNothing) {
    std::vector<std::string> data = kData;
    data.push_back("01  R PIC 9.");
    // P and L count the seven entries of kData and do not fit the longer data here. The size is
    // taken after R is added: 5 + 8 = 13, so line(3) is "16".
    const int at = 5 + static_cast<int>(data.size());
    const auto line = [at](int n) { return std::to_string(at + n); };
    auto items = kItems;
    items.push_back({"R"});
    const auto r = Run_Lists(Program(data, {"INITIATE R",                                    // 1
                                            "GENERATE R",                                    // 2
                                            "IF A = 1 TERMINATE R ELSE MOVE X TO Y END-IF",  // 3
                                            // A statement word inside the note text
                                            // starts its statement.
                                            "NOTE J STAYS AS IT IS MOVE B TO N.",            // 4
                                            "NOTE I."}),
                             items);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The report name and the names of the note text are referenced, no more:
    // no data flows from or into them.
    EXPECT_EQ(With_Prefix(r, "FLOW "),
              (std::vector<std::string>{"FLOW A II", "FLOW B II -> N", "FLOW I I ", "FLOW J I ", "FLOW N M  <- B",
                                        "FLOW X II -> Y", "FLOW Y M  <- X", "FLOW R I ", "FLOW 1 II"}));
    // TERMINATE hands the ELSE back to the IF.
    EXPECT_EQ(With_Prefix(r, "RANGE "),
              (std::vector<std::string>{"RANGE IF " + line(3) + "-" + line(3) + " then 0 else " + line(3)}));
}

}  // namespace
