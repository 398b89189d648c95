// What CALL, GO TO, GOBACK, STOP and the EXEC CICS commands record: the
// SUB-PROG LIST and SUB-PROG LIST2 entries, the MAP LIST and DCB LIST entries,
// the literal nodes of GO TO ... DEPENDING, the marks of the items they name
// and where the main line ends, for small programs analysed with the real
// name resolution.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/map_node.h"
#include "model/pgm_node.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Program;

// Checks what small COBOL programs leave in the analyser's lists by printing the lists as text
// lines and comparing these with expected ones. Each List_Case gives procedure lines;
// Analyse_Lists joins them to these shared data items, analyses the program in a child process and
// sends the lines back through Put_Result. The number and order of the items here matter: marked
// items are printed in this order, and each item takes one source line, which the expected "top"
// numbers include.
const std::vector<std::string> kData = {
    "01  A PIC X.",          "01  B PIC X.",          "01  X PIC 9.",          "01  WS-PGM PIC X(8).",
    "01  WS-NEXT PIC X(8).", "01  WS-COMM PIC X(10).", "01  WS-LEN PIC S9(4) COMP.",
    "01  CA PIC X(10).",     "01  MAP1O PIC X(20).",  "01  MAP1I PIC X(20).",  "01  CUST-REC PIC X(30).",
    "01  CUST-KEY PIC X(5).", "01  TS-DATA PIC X(9).", "01  TS-LEN PIC S9(4) COMP.", "01  WS-FILE PIC X(8)."};

// Null and an empty name both show as "-", so an unresolved callee keeps its column: CALL WS-NONE
// USING A prints "sub CALL - x1 using A #1".
std::string Name_Or_Dash(const Var_Node* v) {
    return v != nullptr && !v->Name().empty() ? v->Name() : std::string("-");
}

// Joins the two mark characters of an item into a text of fixed width. A mark that is blank or
// zero becomes '_', so "M_" has just the first mark and "__" has none; Analyse_Lists relies on
// "__" to pass over unmarked items.
std::string Marks(const Var_Node* v) {
    std::string m = std::string(1, v->Get_used()) + v->Get_used2();
    for (char& c : m) {
        if (c == ' ' || c == 0) c = '_';
    }
    return m;
}

// "sub CONTROL CALLEE xCOUNT [using P...] #NODES"
void Put_Sub_Progs(const char* tag, T_List_Save<Pgm_Node>* list) {
    // The count after '#' belongs to the list node, the one after 'x' to the entry itself. Two
    // equal CALL 'SUBA' USING A B statements give two lines ending in "#1" from the first list,
    // but one line ending in "#2" from the second, where the repeat raises the node's count and
    // "x1" stays.
    for (auto* n : list->Nodes()) {
        Pgm_Node* e = n->element;
        std::string s = std::string(tag) + " " + (e->Get_Control() != nullptr ? *e->Get_Control() : "-") + " " +
                        Name_Or_Dash(e->Get_Var()) + " x" + std::to_string(e->Get_Count());
        if (!e->Get_Using_List().Is_Empty()) {
            s += " using";
            for (Var_Node* p : e->Get_Using_List().Elements()) s += " " + p->Name();
        }
        tvtest::Put_Result(s + " #" + std::to_string(n->count));
    }
}

// Everything the statements of the program recorded, one line each.
std::vector<std::string> Analyse_Lists(const std::vector<std::string>& data, const std::vector<std::string>& procedure,
                                       std::string* err = nullptr) {
    tvtest::Verb_Dir dir(Program(data, procedure));
    auto r = tvtest::Run_Child(dir, "", [] {
        // The blocks below print in a fixed order that the expected lines follow, so moving one
        // breaks the cases.
        tvtest::With_Statements({}, [](Common_Link1&, WordCob& word, Word_Linkage2& lists) {
            Put_Sub_Progs("sub", lists.Get_Sub_Prog_List());
            Put_Sub_Progs("sub2", lists.Get_Sub_Prog_List2());
            for (auto* n : lists.Get_Map_List()->Nodes()) {
                Map_Node* m = n->element;
                // The control word must be present, while the map name and the mapset may be
                // missing: SEND TEXT prints "map SEND - set - x1".
                std::string s = "map " + *m->Get_Control() + " " + Name_Or_Dash(m->Get_Var()) + " set " +
                                Name_Or_Dash(m->Get_Mapset()) + " x" + std::to_string(m->Get_Count());
                for (auto* v : m->Get_Variables().Nodes()) s += " " + v->element->Name() + ":" + std::to_string(v->count);
                tvtest::Put_Result(s + " #" + std::to_string(n->count));
            }
            for (auto* n : lists.Get_Dcb_List()->Nodes()) {
                Dcb_Node* d = n->element;
                // The brackets keep the blanks of the mode text, so the place of each letter is
                // checked too: a READ and then a REWRITE of 'CUSTF' give one entry with "[IU ]", a
                // WRITEQ gives "[  O]".
                std::string s = "dcb " + *d->Get_Internal_Name() + " @" + *d->Get_Source() + " [" + d->Get_Mode() + "]";
                for (auto* v : d->Get_Record_Var_List().Nodes()) s += " " + v->element->Name() + ":" + std::to_string(v->count);
                tvtest::Put_Result(s + " #" + std::to_string(n->count));
            }
            // For GO TO P1, P2; P3 DEPENDING ON X after MOVE 2 TO X, the MOVE has already made
            // literal 2 with occurs 0, so the second target only raises its count to 2. Literals 1
            // and 3 are new and get occurs 1 and count 1. First use sets the order, hence 2, 1, 3.
            // The later plain GO TO P2 adds nothing.
            for (auto* n : lists.Get_Literal_List()->Nodes()) {
                Var_Node* v = n->element;
                std::string s = "lit " + v->Name() + " " + Marks(v) + " occurs " + std::to_string(v->Get_occurs());
                if (v->Get_Refer_Var_List() != nullptr && !v->Get_Refer_Var_List()->Is_Empty()) {
                    s += " ->";
                    for (Var_Node* r : v->Get_Refer_Var_List()->Elements()) s += " " + r->Name();
                }
                tvtest::Put_Result(s + " #" + std::to_string(n->count));
            }
            for (Var_Node* v : lists.Get_Var_List()->Elements()) {
                // Items without a mark are left out, so a case need not list the entries of kData
                // that its program does not use.
                if (Marks(v) == "__") continue;
                std::string s = "item " + v->Name() + " " + Marks(v);
                // MOVE A TO B prints "item A II -> B" and "item B M_": the arrow stands at the
                // sender only. GO TO ... DEPENDING ON X relates both ways, so X itself shows "-> 1
                // 2 3".
                if (v->Get_Refer_Var_List() != nullptr && !v->Get_Refer_Var_List()->Is_Empty()) {
                    s += " ->";
                    for (Var_Node* r : v->Get_Refer_Var_List()->Elements()) s += " " + r->Name();
                }
                tvtest::Put_Result(s);
            }
            tvtest::Put_Result("top " + std::to_string(word.perform_top_line) + " " +
                               std::to_string(word.perform_top_line_abs));
        });
    });
    if (err != nullptr) *err = r.err;
    // EXPECT, not ASSERT, because ASSERT needs a function that returns void; after a failure the
    // caller still compares the lines that came back.
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return tvtest::Result_Lines(r);
}

// One program and the complete output it must leave, in print order. The name becomes part of the
// test's name, so it must be unique within its table and hold only letters, digits or underscores.
struct List_Case {
    const char* name;
    std::vector<std::string> procedure;
    std::vector<std::string> lines;
};

// A case shows as its name in the test list and in failure messages.
void PrintTo(const List_Case& c, std::ostream* os) { *os << c.name; }

// One table of CALL, GO TO, GOBACK and STOP statements and one of EXEC CICS
// commands, each with the lines the program's lists hold afterwards.
class ListStatements : public ::testing::TestWithParam<List_Case> {};

TEST_P(ListStatements, RecordTheirEntries) {
    const List_Case& c = GetParam();
    // The whole vectors must be equal, so a surplus, missing or reordered line fails the case.
    // That is how a case shows that nothing is recorded: CANCEL and EXIT PROGRAM must leave no
    // "sub" line, and EXEC SQL no mark beyond those of the closing MOVE.
    EXPECT_EQ(Analyse_Lists(kData, c.procedure), c.lines);
}

// Procedure lines; "|P1." is a paragraph.
INSTANTIATE_TEST_SUITE_P(
    CallStatements, ListStatements,
    ::testing::Values(
        List_Case{"TheSameCallTwiceIsTwoEntriesAndOneRelationCountingTwo",
                  {"CALL 'SUBA' USING A B.", "CALL 'SUBA' USING A B."},
                  {"sub CALL 'SUBA' x1 using A B #1", "sub CALL 'SUBA' x1 using A B #1",
                   "sub2 CALL 'SUBA' x1 using A B #2", "lit 'SUBA' II occurs 0 #2", "item A II", "item B II",
                   "top 0 0"}},
        List_Case{"OtherParametersAreAnotherRelation",
                  {"CALL 'SUBA' USING A.", "CALL 'SUBA' USING B."},
                  {"sub CALL 'SUBA' x1 using A #1", "sub CALL 'SUBA' x1 using B #1", "sub2 CALL 'SUBA' x1 using A #1",
                   "sub2 CALL 'SUBA' x1 using B #1", "lit 'SUBA' II occurs 0 #2", "item A II", "item B II",
                   "top 0 0"}},
        List_Case{"ACallThroughADataItemHasTheItemAsCallee",
                  {"MOVE 'SUBC' TO WS-PGM.", "CALL WS-PGM."},
                  {"sub CALL WS-PGM x1 #1", "sub2 CALL WS-PGM x1 #1", "lit 'SUBC' II occurs 0 -> WS-PGM #1",
                   "item WS-PGM M_", "top 0 0"}},
        List_Case{"OnExceptionEndsTheParametersAndNestsItsStatements",
                  {"CALL 'SUBA' USING A ON EXCEPTION MOVE B TO X END-CALL", "CALL 'SUBB'."},
                  {"sub CALL 'SUBA' x1 using A #1", "sub CALL 'SUBB' x1 #1", "sub2 CALL 'SUBA' x1 using A #1",
                   "sub2 CALL 'SUBB' x1 #1", "lit 'SUBA' II occurs 0 #1", "lit 'SUBB' II occurs 0 #1",
                   "item A II", "item B II -> X", "item X M_", "top 0 0"}},
        List_Case{"ByReferenceByContentAndReturningTakeEveryOperand",
                  {"CALL 'SUBA' USING BY REFERENCE A", "BY CONTENT 'LIT' RETURNING B."},
                  {"sub CALL 'SUBA' x1 using A 'LIT' B #1", "sub2 CALL 'SUBA' x1 using A 'LIT' B #1",
                   "lit 'SUBA' II occurs 0 #1", "lit 'LIT' II occurs 0 #1", "item A II", "item B II", "top 0 0"}},
        List_Case{"AnUndefinedCalleeLeavesTheCalleeEmpty",
                  {"CALL WS-NONE USING A."},
                  {"sub CALL - x1 using A #1", "sub2 CALL - x1 using A #1", "item A II", "top 0 0"}},
        List_Case{"CancelAndExitProgramRecordNothing",
                  {"CANCEL 'SUBA'.", "CANCEL WS-PGM", "EXIT PROGRAM."},
                  {"lit 'SUBA' II occurs 0 #1", "item WS-PGM I_", "top 0 0"}},
        List_Case{"GoToDependingRelatesTheItemWithOneLiteralPerProcedure",
                  {"MOVE 2 TO X.", "GO TO P1, P2; P3 DEPENDING ON X.", "|P1.", "GO TO P2.", "|P2.", "|P3."},
                  {"lit 2 II occurs 0 -> X #2", "lit 1 II occurs 1 -> X #1", "lit 3 II occurs 1 -> X #1",
                   "item X MI -> 1 2 3", "top 0 0"}},
        List_Case{"TheFirstStopOrGobackEndsTheMainLine",
                  {"MOVE A TO B.", "STOP RUN.", "GOBACK.", "STOP RUN."},
                  {"item A II -> B", "item B M_", "top 22 22"}},
        List_Case{"StopWithALiteralCountsAndExitProgramDoesNot",
                  {"EXIT PROGRAM.", "STOP 'HALT'.", "GOBACK."},
                  {"lit 'HALT' II occurs 0 #1", "top 22 22"}}),
    [](const ::testing::TestParamInfo<List_Case>& info) { return std::string(info.param.name); });

// The order of options counts here. A record operand goes to the file entry its command has
// already found or added, so READ INTO(CUST-REC) FILE('CUSTF') prints the entry without a record,
// though CUST-REC still gets "M_". COMMAREA is listed after "using", while LENGTH only marks its
// item: LINK with COMMAREA(WS-COMM) and LENGTH(WS-LEN) prints "using WS-COMM" and marks both "I_".
// LINK and XCTL in one EXEC make two entries.
INSTANTIATE_TEST_SUITE_P(
    ExecCicsCommands, ListStatements,
    ::testing::Values(
        List_Case{"LinkWithALiteralAndCommarea",
                  {"EXEC CICS LINK PROGRAM('SUBB') COMMAREA(WS-COMM)", "LENGTH(WS-LEN) END-EXEC."},
                  {"sub LINK 'SUBB' x1 using WS-COMM #1", "sub2 LINK 'SUBB' x1 using WS-COMM #1",
                   "lit 'SUBB' II occurs 0 #1", "item WS-COMM I_", "item WS-LEN I_", "top 0 0"}},
        List_Case{"XctlThroughADataItem",
                  {"EXEC CICS XCTL PROGRAM(WS-NEXT) END-EXEC."},
                  {"sub XCTL WS-NEXT x1 #1", "sub2 XCTL WS-NEXT x1 #1", "item WS-NEXT I_", "top 0 0"}},
        List_Case{"ReturnWithATransidAndWithout",
                  {"EXEC CICS RETURN TRANSID('T001') COMMAREA(CA) END-EXEC.", "EXEC CICS RETURN END-EXEC."},
                  {"sub RETURN 'T001' x1 using CA #1", "sub RETURN - x1 #1", "sub2 RETURN 'T001' x1 using CA #1",
                   "sub2 RETURN - x1 #1", "lit 'T001' II occurs 0 #1", "item CA I_", "top 0 0"}},
        List_Case{"ASecondTransferInOneExecKeepsTheFirst",
                  {"EXEC CICS LINK PROGRAM('SUBB') XCTL PROGRAM('SUBC') END-EXEC."},
                  {"sub LINK 'SUBB' x1 #1", "sub XCTL 'SUBC' x1 #1", "sub2 LINK 'SUBB' x1 #1",
                   "sub2 XCTL 'SUBC' x1 #1", "lit 'SUBB' II occurs 0 #1", "lit 'SUBC' II occurs 0 #1", "top 0 0"}},
        List_Case{"SendAndReceiveMapWithMapset",
                  {"EXEC CICS SEND MAP('MAP1') MAPSET('SET1')", "FROM(MAP1O) ERASE END-EXEC.",
                   "EXEC CICS RECEIVE MAP('MAP1') MAPSET('SET1')", "INTO(MAP1I) END-EXEC.",
                   "EXEC CICS SEND TEXT FROM(A) FROM(A) END-EXEC."},
                  {"map SEND 'MAP1' set 'SET1' x1 MAP1O:1 #1", "map RECEIVE 'MAP1' set 'SET1' x1 MAP1I:1 #1",
                   "map SEND - set - x1 A:2 #1", "lit 'MAP1' II occurs 0 #2", "lit 'SET1' II occurs 0 #2",
                   "item A II", "item MAP1O II", "item MAP1I M_", "top 0 0"}},
        List_Case{"FileCommandsFindOrAddTheirEntryWithItsModes",
                  {"EXEC CICS READ FILE('CUSTF') INTO(CUST-REC)", "RIDFLD(CUST-KEY) END-EXEC.",
                   "EXEC CICS REWRITE FILE('CUSTF') FROM(CUST-REC) END-EXEC.",
                   "EXEC CICS READNEXT DATASET(WS-FILE) INTO(A) END-EXEC.",
                   "EXEC CICS READPREV DATASET(WS-FILE) INTO(B) END-EXEC."},
                  {"dcb 'CUSTF' @PGMA [IU ] CUST-REC:2 #1", "dcb WS-FILE @PGMA [I  ] A:1 B:1 #1",
                   "lit 'CUSTF' II occurs 0 #2", "item A M_", "item B M_", "item CUST-REC MI", "item CUST-KEY I_",
                   "item WS-FILE I_", "top 0 0"}},
        List_Case{"QueuesAreFileEntries",
                  {"EXEC CICS WRITEQ TS QUEUE('TSQ1') FROM(TS-DATA)", "LENGTH(TS-LEN) END-EXEC.",
                   "EXEC CICS READQ TD QUEUE('TDQ1') INTO(A) END-EXEC."},
                  {"dcb 'TSQ1' @PGMA [  O] TS-DATA:1 #1", "dcb 'TDQ1' @PGMA [I  ] A:1 #1",
                   "lit 'TSQ1' II occurs 0 #1", "lit 'TDQ1' II occurs 0 #1", "item A M_", "item TS-DATA II",
                   "item TS-LEN I_", "top 0 0"}},
        List_Case{"DeleteStartbrAndStartRecordNothing",
                  {"EXEC CICS DELETE FILE('CUSTF') RIDFLD(CUST-KEY) END-EXEC.",
                   "EXEC CICS STARTBR FILE('CUSTF') RIDFLD(CUST-KEY) END-EXEC.",
                   "EXEC CICS START TRANSID('T001') END-EXEC."},
                  {"lit 'CUSTF' II occurs 0 #2", "lit 'T001' II occurs 0 #1", "item CUST-KEY I_", "top 0 0"}},
        List_Case{"AnUndefinedFileNameMakesNoEntry",
                  {"EXEC CICS READ FILE(NO-SUCH-FILE) INTO(CUST-REC) END-EXEC."},
                  {"item CUST-REC M_", "top 0 0"}},
        List_Case{"ARecordBeforeItsFileOptionGoesToNoEntry",
                  {"EXEC CICS READ INTO(CUST-REC) FILE('CUSTF') END-EXEC."},
                  {"dcb 'CUSTF' @PGMA [I  ] #1", "lit 'CUSTF' II occurs 0 #1", "item CUST-REC M_", "top 0 0"}},
        List_Case{"ExecSqlIsPassedOver",
                  {"EXEC SQL SELECT A INTO :B FROM T END-EXEC.", "EXEC SQL FETCH CUR1 INTO :A, :B END-EXEC.",
                   "EXEC SQL DELETE FROM T WHERE CURRENT OF CUR1 END-EXEC.",
                   "EXEC SQL INSERT INTO T VALUES (:A, :B) END-EXEC.", "MOVE A TO B."},
                  {"item A II -> B", "item B M_", "top 0 0"}}),
    [](const ::testing::TestParamInfo<List_Case>& info) { return std::string(info.param.name); });

}  // namespace
