// Data flow of the data-movement statements: the from-lists, refer-lists,
// literal values and use marks that the items of a small program carry after
// the analysis, for each statement form.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/templateV02.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Program;
using tvtest::Verb_Item;

// The widths matter to the MOVE ALL cases: 'AB' stays whole for X and X2, is filled to 'ABABA' for
// the five characters of X5 and Y5, and to 'ABABAB' for G3, whose three G positions take two bytes
// each.
const std::vector<std::string> kData = {
    "01  A PIC X.",     "01  B PIC X.",     "01  C PIC X.",      "01  D PIC X.",  "01  I PIC 9.",
    "01  NC PIC 9.",    "01  PT PIC 9.",     "01  S PIC X(9).",   "01  T PIC 9.",  "01  X PIC X.",
    "01  X2 PIC X(2).", "01  X5 PIC X(5).", "01  Y5 PIC X(5).",  "01  G3 PIC G(3).",
    "01  GA.",          "    05 GA1 PIC X.", "01  GB.",          "    05 GB1 PIC X."};

// Each item that took part, in VAR LIST order, then the literal nodes:
// "NAME used used2 <- SOURCES -> RECEIVERS [TEXTS]" ('_' for a blank mark).
std::vector<std::string> Item_Lines(Word_Linkage2& lists) {
    std::vector<std::string> out;
    // The variables come before the literals, so a literal such as 1 is listed after the items
    // however early a statement names it.
    for (auto* list : {lists.Get_Var_List(), lists.Get_Literal_List()}) {
        for (Var_Node* v : list->Elements()) {
            std::string marks = std::string(1, v->Get_used()) + v->Get_used2();
            for (char& c : marks) {
                if (c == ' ' || c == 0) c = '_';
            }
            // An item takes part if it has a mark or a literal; entries in its from- or refer-list
            // alone do not bring it into the result.
            if (marks == "__" && v->Get_Literal_Count() == 0) continue;
            std::string s = v->Name() + " " + marks;
            // The list pointer may be null, so it is tested before Is_Empty. Neither a null nor an
            // empty list writes an arrow.
            if (v->Get_From_Var_List() != nullptr && !v->Get_From_Var_List()->Is_Empty()) {
                s += " <-";
                for (Var_Node* f : v->Get_From_Var_List()->Elements()) s += " " + f->Name();
            }
            if (v->Get_Refer_Var_List() != nullptr && !v->Get_Refer_Var_List()->Is_Empty()) {
                s += " ->";
                for (Var_Node* r : v->Get_Refer_Var_List()->Elements()) s += " " + r->Name();
            }
            // The receiver of an arithmetic statement carries the statement's text, which stops
            // before a nested statement and has a blank after each word: ADD A TO B gives "[ADD A
            // TO B ]". The blank before the bracket belongs to the expected line.
            for (auto* t : v->Get_Literal_List().Elements()) s += " [" + *t->Get_String_P() + "]";
            // The count sits in the list's node and not in the Var_Node, so the node is looked up
            // again. It is shown for literals alone: SET I TO 1 and SET I UP BY 1 share the node
            // 1, which gives "#2".
            if (list == lists.Get_Literal_List()) s += " #" + std::to_string(list->Find_Node(v)->count);
            out.push_back(s);
        }
    }
    return out;
}

// Returns the item lines of one run. If err is not null it receives the run's error output,
// whatever the exit code was.
std::vector<std::string> Analyse_Items(const std::vector<std::string>& procedure, std::string* err = nullptr) {
    std::vector<Verb_Item> items;
    // GA1 and GB1 are declared in kData but not named here; MOVE CORRESPONDING is expected as one
    // flow between the groups GA and GB themselves.
    for (const char* n : {"A", "B", "C", "D", "I", "NC", "PT", "S", "T", "X", "X2", "X5", "Y5", "G3", "GA", "GB"}) {
        items.push_back({n});
    }
    tvtest::Verb_Dir dir(Program(kData, procedure));
    // The outer lambda holds items by reference, so the vector has to outlive the run.
    auto r = tvtest::Run_Child(dir, "", [&items] {
        tvtest::With_Statements(items, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (const auto& l : Item_Lines(lists)) tvtest::Put_Result(l);
        });
    });
    if (err != nullptr) *err = r.err;
    // A failed run is reported here and its lines are still returned, as ASSERT cannot be used in
    // a function with a result.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return tvtest::Result_Lines(r);
}

// The name doubles as the test's suffix, so it has to be unique in the table and free of blanks
// and punctuation.
struct Move_Case {
    const char* name;
    std::vector<std::string> procedure;
    // The lines follow the VAR LIST and not the statement: MULTIPLY D BY X GIVING C lists C before
    // D and X, because C is declared first.
    std::vector<std::string> items;
};

// A case shows as its name in the test list and in failure messages.
void PrintTo(const Move_Case& c, std::ostream* os) { *os << c.name; }

class MoveStatements : public ::testing::TestWithParam<Move_Case> {};

// An item that a statement touches by mistake adds a line and fails the case, so the table also
// pins down what a statement leaves alone.
TEST_P(MoveStatements, RecordTheDataFlowOfTheItems) {
    const Move_Case& c = GetParam();
    EXPECT_EQ(Analyse_Items(c.procedure), c.items);
}

// Sources stand in the order in which they are recorded, and a nested statement is recorded before
// the one around it: ADD A TO B ON SIZE ERROR MOVE C TO B gives B "<- C A". With GIVING the
// operands feed the GIVING item alone, so ADD A TO B GIVING C gives C "<- A B" and leaves B
// without an M. A REMAINDER item is a second receiver with the same sources and text.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveStatements,
    ::testing::Values(
        Move_Case{"MoveToSeveralReceivers", {"MOVE A TO B C."}, {"A II -> B C", "B M_ <- A", "C M_ <- A"}},
        Move_Case{"MoveCorresponding", {"MOVE CORRESPONDING GA TO GB."}, {"GA II -> GB", "GB M_ <- GA"}},
        Move_Case{"MoveAllFillsEachReceiver",
                  {"MOVE ALL 'AB' TO X X2 X5 G3.", "MOVE ALL 'AB' TO Y5."},
                  {"X M_ <- 'AB'", "X2 M_ <- 'AB'", "X5 M_ <- 'ABABA'", "Y5 M_ <- 'ABABA'", "G3 M_ <- 'ABABAB'",
                   "'AB' II -> X X2 #4", "'ABABA' II -> X5 Y5 #2", "'ABABAB' II -> G3 #1"}},
        Move_Case{"MoveAllOfAnItemIsAPlainMove", {"MOVE ALL A TO X5."}, {"A II -> X5", "X5 M_ <- A"}},
        Move_Case{"AddTo",
                  {"ADD A TO B."},
                  {"A II -> B", "B M_ <- A [ADD A TO B ]"}},
        Move_Case{"AddGivingLeavesTheToOperandUnchanged",
                  {"ADD A TO B GIVING C.", "ADD 1 TO D."},
                  {"A II -> C", "B II -> C", "C M_ <- A B [ADD A TO B GIVING C ]", "D M_ <- 1 [ADD 1 TO D ]",
                   "1 II -> D #1"}},
        Move_Case{"AddGivingWithoutTo",
                  {"ADD A, B GIVING C ROUNDED."},
                  {"A II -> C", "B II -> C", "C M_ <- A B [ADD A B GIVING C ROUNDED ]"}},
        Move_Case{"SubtractWithoutGiving", {"SUBTRACT D FROM X."}, {"D II -> X", "X M_ <- D [SUBTRACT D FROM X ]"}},
        Move_Case{"MultiplyWithoutGiving", {"MULTIPLY D BY X."}, {"D II -> X", "X M_ <- D [MULTIPLY D BY X ]"}},
        Move_Case{"SubtractGivingLeavesTheFromOperandUnchanged",
                  {"SUBTRACT A FROM B GIVING C."},
                  {"A II -> C", "B II -> C", "C M_ <- A B [SUBTRACT A FROM B GIVING C ]"}},
        Move_Case{"MultiplyGivingLeavesTheByOperandUnchanged",
                  {"MULTIPLY D BY X GIVING C ROUNDED."},
                  {"C M_ <- D X [MULTIPLY D BY X GIVING C ROUNDED ]", "D II -> C", "X II -> C"}},
        Move_Case{"DivideGivingRemainder",
                  {"DIVIDE A INTO B GIVING C REMAINDER D."},
                  {"A II -> C D", "B II -> C D", "C M_ <- A B [DIVIDE A INTO B GIVING C REMAINDER D ]",
                   "D M_ <- A B [DIVIDE A INTO B GIVING C REMAINDER D ]"}},
        Move_Case{"DivideWithoutGiving", {"DIVIDE A INTO B."}, {"A II -> B", "B M_ <- A [DIVIDE A INTO B ]"}},
        Move_Case{"AddOnSizeErrorWithANestedMove",
                  {"ADD A TO B ON SIZE ERROR MOVE C TO B END-ADD."},
                  {"A II -> B", "B M_ <- C A [ADD A TO B ON SIZE ERROR ]", "C II -> B"}},
        Move_Case{"ComputeSplitsAtTheEqualSign",
                  {"COMPUTE X ROUNDED = A + B * 2.", "COMPUTE C EQUAL D."},
                  {"A II -> X", "B II -> X", "C M_ <- D [COMPUTE C EQUAL D ]", "D II -> C",
                   "X M_ <- A B 2 [COMPUTE X ROUNDED = A + B * 2 ]", "2 II -> X #1"}},
        Move_Case{"InitializeMarksItsOperands",
                  {"INITIALIZE A B REPLACING NUMERIC DATA BY C.", "INITIALIZE D REPLACING NUMERIC BY X."},
                  {"A M_", "B M_", "C I_", "D M_", "X M_", "NUMERIC II #2"}},
        Move_Case{"InspectTallyingMarksTheCounterOnly", {"INSPECT X TALLYING NC FOR ALL 'A'."}, {"NC M_", "X I_", "'A' II #1"}},
        Move_Case{"InspectReplacing",
                  {"INSPECT X REPLACING ALL 'A' BY 'B' ALL 'C' BY 'D'."},
                  {"X M_ <- 'B' 'D'", "'A' II #1", "'B' II -> X #1", "'C' II #1", "'D' II -> X #1"}},
        Move_Case{"InspectTallyingThenReplacingReceivesInTheInspectedItem",
                  {"INSPECT X TALLYING NC FOR ALL 'A' REPLACING ALL 'C' BY 'D'."},
                  {"NC M_", "X M_ <- 'D'", "'A' II #1", "'C' II #1", "'D' II -> X #1"}},
        Move_Case{"InspectConverting",
                  {"INSPECT X CONVERTING 'abc' TO 'ABC'."},
                  {"X M_ <- 'ABC'", "'abc' II #1", "'ABC' II -> X #1"}},
        Move_Case{"StringWithDelimiters",
                  {"STRING A DELIMITED BY SIZE B DELIMITED BY ',' INTO C.",
                   "STRING D INTO X ON OVERFLOW MOVE A TO X END-STRING."},
                  {"A II -> C X", "B II -> C", "C M_ <- A B", "D II -> X", "X M_ <- A D", "',' II #1"}},
        Move_Case{"StringWithPointerMarksThePointer",
                  {"STRING A DELIMITED BY SIZE INTO C WITH POINTER PT."},
                  {"A II -> C", "C M_ <- A", "PT M_"}},
        Move_Case{"UnstringCountInMarksTheCountAndGoesOnWithReceivers",
                  {"UNSTRING S DELIMITED BY ',' INTO A COUNT IN NC", "B DELIMITER IN D COUNT IN T."},
                  {"A M_ <- S", "B M_ <- S", "D M_ <- ','", "NC M_", "S II -> A B", "T M_", "',' II -> D #1"}},
        Move_Case{"UnstringWithItsPhrases",
                  {"UNSTRING S DELIMITED BY ',' OR ';' INTO A B DELIMITER IN D",
                   "WITH POINTER PT TALLYING IN T."},
                  {"A M_ <- S", "B M_ <- S", "D M_ <- ',' ';'", "PT I_", "S II -> A B", "T M_", "',' II -> D #1",
                   "';' II -> D #1"}},
        Move_Case{"SetToUpByAndTrue",
                  {"SET I TO 1.", "SET I UP BY 1.", "SET A B TO C.", "SET X TO TRUE."},
                  {"A M_ <- C", "B M_ <- C", "C II -> A B", "I M_ <- 1", "X I_", "1 II -> I #2"}}),
    [](const ::testing::TestParamInfo<Move_Case>& info) { return std::string(info.param.name); });

}  // namespace
