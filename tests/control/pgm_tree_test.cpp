// The run's call tree: the driver of the named program analyses a scripted
// program tree (the fake word object of the driver's tests), builds the call
// tree and writes pgmana20.dat, which is compared byte for byte with a golden
// file of tests/control/call_tree. The element's own protocol is tested on
// hand-made elements.
#include "control/pgm_node3.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "control/vantor.h"
#include "foundation/common1.h"
#include "foundation/list_store.h"
#include "foundation/result_file.h"
#include "model/excel.h"
#include "model/pgm_node.h"
#include "model/print_util.h"
#include "model/rfflow.h"
#include "model/var_node.h"
#include "model/word_linkage1.h"
#include "platform/files.h"
#include "tests/control/fake_word.h"
#include "tests/support/run_child.h"

namespace {

using namespace vantor_fake;
using tvtest::Child_Result;

// A: main, B to E subprograms, TRNB a transaction that starts B.
const std::string kTable =
    "A,C,Y,,,,メイン\nB,C,Y,,,,サブB\nC,C,Y,,,,サブC\nD,C,Y,,,,サブD\nE,C,Y,,,,サブE\nTRNB,C,Y,,,,B\n";

std::string Golden(const std::string& name) {
    WorkDir probe;
    probe.copy_from(tvtest::source_dir() + "/tests/control/call_tree");
    return probe.read(name);
}

// The entry point's steps for the named program A: its analysis, the call tree
// and the drawing script; the script's bytes are returned.
std::string Call_Tree_Script(const Script& script, long long limit, const std::string& table = kTable) {
    Driver_Dir dir("EXCEL_FLOW_INFO1_SIZE 20 30 5", table);
    const Child_Result r = tvtest::Run_Child(dir, "", [&] {
        Word_Linkage1 wl1;
        platform::File_System files;
        Common_Link1 lk(files);
        Fake_Steps steps(script, wl1);
        std::string name = "A";
        Set_Up_Run(lk, wl1, steps, name, limit);
        Vantor driver(&lk, &wl1);
        driver.Analyze_Pgm();
        driver.Make_Pgm_Tree(&lk);
        driver.Write_Pgmana20(&lk);
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return dir.read("pgmana20.dat");
}

TEST(CallTree, TheWorkedTreeOfFivePrograms) {
    // A calls B and C, B calls D and E; with the limit 2, D and E are skipped
    // but stand in the tree as B's children. Preorder A, B, D, E, C; rows 2, 3,
    // 4, 3, 2 in a total width of 3.
    const Script script = {{"A", {{"CALL", "'B'"}, {"CALL", "'C'"}}}, {"B", {{"CALL", "'D'"}, {"CALL", "'E'"}}}};
    EXPECT_EQ(Call_Tree_Script(script, 2), Golden("worked.dat"));
}

TEST(CallTree, GoldenScriptsOfTheLeafRules) {
    const struct {
        const char* golden;
        Script script;
        long long limit;
    } cases[] = {
        // A CALL of itself: the child's name carries the byte 0xFF and is a leaf.
        {"self_call.dat", {{"A", {{"CALL", "'A'"}, {"CALL", "'B'"}}}}, 5},
        // Through a data item that receives no literal: no program name, a leaf.
        {"data_item.dat", {{"A", {{"CALL", "WS-PGM"}}}}, 5},
        // Through a data item with two literals moved into it: one child per
        // literal, B expanded, and the data item's own child last.
        {"data_item_moved.dat", {{"A", {{"CALL", "WS-PGM", {"'B'", "'C'"}}}}, {"B", {{"CALL", "'D'"}}}}, 5},
        // A cycle: the inner A is a leaf.
        {"cycle.dat", {{"A", {{"CALL", "'B'"}}}, {"B", {{"CALL", "'A'"}}}}, 5},
        // D under B and under C, each time with its subtree.
        {"shared_callee.dat",
         {{"A", {{"CALL", "'B'"}, {"CALL", "'C'"}}},
          {"B", {{"CALL", "'D'"}}},
          {"C", {{"CALL", "'D'"}}},
          {"D", {{"CALL", "'E'"}}}},
         5},
        // RETURN TRANSID: the transaction id is a leaf, although B ran and calls C.
        {"return_transid.dat", {{"A", {{"RETURN", "'TRNB'"}}}, {"B", {{"CALL", "'C'"}}}}, 5},
        // EXEC CICS RETURN without TRANSID in two callers: each keeps its leaf.
        {"return_plain.dat",
         {{"A", {{"CALL", "'B'"}, {"CALL", "'C'"}}}, {"B", {{"RETURN", ""}}}, {"C", {{"RETURN", ""}}}},
         5},
    };
    for (const auto& c : cases) EXPECT_EQ(Call_Tree_Script(c.script, c.limit), Golden(c.golden)) << c.golden;
}

TEST(CallTree, ASkippedNamedProgramIsTheStartNodeAlone) {
    const Script script = {{"A", {{"CALL", "'B'"}}}};
    EXPECT_EQ(Call_Tree_Script(script, 5, "A,C,N,,,,メイン\n"), Golden("skipped.dat"));
    // Over the limit 0 the same.
    EXPECT_EQ(Call_Tree_Script(script, 0, "A,C,Y,,,,メイン\n"), Golden("skipped.dat"));
}

// ---------------------------------------------------------------- the element

Pgm_Node3 Element(const std::string& var, const std::string& program, const std::string& control = "CALL") {
    Pgm_Node3 e;
    e.Set_Data(3, var, program, "title", control);
    return e;
}

TEST(PgmNode3, KeysAndListings) {
    const Pgm_Node3 a = Element("'A'", "A"), b = Element("'B'", "B"), ws_b = Element("WS", "B"),
                    none = Element("", "X"), none_y = Element("", "Y"), xctl_a = Element("'A'", "A", "XCTL");
    const struct {
        const Pgm_Node3 *x, *y;
        int key, expected;
    } cases[] = {
        {&none, &none_y, 1, 1},   // without variable text: equal
        {&none, &a, 1, 0},        // and first
        {&a, &none, 1, 2},
        {&a, &b, 1, 0},           // program name first
        {&b, &ws_b, 1, 0},        // then the variable text
        {&a, &xctl_a, 1, 1},
        {&a, &xctl_a, 2, 0},      // key 2 adds the call kind
        {&xctl_a, &a, 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.x->Compare1(*c.y, c.key), c.expected) << c.key;
    EXPECT_EXIT(a.Compare1(b, 3), ::testing::ExitedWithCode(2), "vantor : 337  compare no error  ; no  : \x03");

    std::ostringstream out;
    a.print_header(2, out, nullptr);  // nothing
    a.print_header(1, out, nullptr);
    a.print1(1, out, 7, nullptr, nullptr, 0);
    a.print1(2, out, 8, nullptr, nullptr, 0);
    EXPECT_EQ(out.str(), Right_Field("    ＜＜ program　一覧 ＞＞  ", 80) + "\n" + "   no " + Left_Field("変数", 10) +
                             " " + Left_Field("リテラル", 10) + " " + Left_Field("name", 30) + "  " +
                             "       cnt\n" + "    7 'A'        A          " + Left_Field("title", 30) +
                             " 3         \n" + "8\t'A'\tA\ttitle\t3\n");
    EXPECT_EXIT(a.print1(3, out, 1, nullptr, nullptr, 0), ::testing::ExitedWithCode(2),
                "vantor : 444  print no error  ; no  : \x03");
    Pgm_Node3 drawn = a;
    EXPECT_EXIT(drawn.Print_Flow(3, nullptr, 1, nullptr, 1, 0, 1, 0, 0, 0, 0, 0, 1), ::testing::ExitedWithCode(2),
                "vantor : 511  print no error  ; no  : \x03");
}

// Mode 1 draws the tree through the RFFlow chart writer: the chart title
// first, then in preorder each box with the variable text, program name and
// title on three lines (no call kind) at the node's own leaf position, and its
// connectors, with the first and the last child's band when it has two or
// more children. The chart equals one drawn by those calls by hand.
TEST(PgmNode3, ModeOneDrawsTheTreeThroughTheChartWriter) {
    platform::File_System files;
    WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
    const Child_Result r = tvtest::Run_Child(dir, "", [&files] {
        const Rfflow::Flow_Size size = {10, 100, 8, 12, 6, 6, 5};
        const std::string program = "A";
        const std::string date = "Tue Dec 15 12:00:00 2026\n";
        auto chart_file = [&](const char* name, const std::function<void(Rfflow&)>& draw) {
            Result_File out;
            out.Open_Binary(files, "test", 1, name);
            Rfflow chart(files, size, program, date, out);
            draw(chart);
            chart.Finish();
            out.Close();
        };
        // A calls B and C, B calls D: A over leaves 0 and 1, B and D on leaf 0, C on leaf 1.
        Pgm_Node3::Tree tree;
        Pgm_Node3 a, b, c, d;
        a.Set_Data(1, "A", "A", "メイン", "CALL");
        b.Set_Data(1, "'B'", "B", "サブB", "CALL");
        c.Set_Data(2, "WS-PGM", "C", "サブC", "XCTL");
        d.Set_Data(1, "'D'", "D", "", "LINK");
        Pgm_Node3::Tree_Node* na = tree.Add(nullptr, &a);
        Pgm_Node3::Tree_Node* nb = tree.Add(na, &b);
        tree.Add(nb, &d);
        tree.Add(na, &c);
        na->Calc_Width(0);
        chart_file("tree.flo", [&](Rfflow& chart) { tree.Print_Flow(1, &chart, nullptr); });
        chart_file("want.flo", [](Rfflow& chart) {
            chart.Put_Title();
            chart.Put_Box(1, 0, 2, "A\\n1 A\\n1 メイン");
            chart.Put_Connect(1, 0, 2, 2, 0, 1, 1, 1);
            chart.Put_Box(2, 0, 1, "'B'\\n1 B\\n1 サブB");
            chart.Put_Connect(2, 0, 1, 1, 0, 0, 0, 0);
            chart.Put_Box(3, 0, 1, "'D'\\n1 D\\n1 ");
            chart.Put_Connect(3, 0, 1, 0, 0, 0, 0, 0);
            chart.Put_Box(2, 1, 1, "WS-PGM\\n1 C\\n1 サブC");
            chart.Put_Connect(2, 1, 1, 0, 0, 0, 0, 0);
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string tmpl = dir.read("rfflowcon.dat");
    const std::string drawn = dir.read("tree.flo");
    EXPECT_EQ(drawn, dir.read("want.flo"));
    // The title, four boxes and the four lines of A's fork plus B's one line:
    // 10 shapes, the count 11.
    ASSERT_GT(drawn.size(), tmpl.size() + 10 * 160);
    EXPECT_EQ(drawn.substr(12, 4), std::string("\x0B\0\0\0", 4));
    const std::string zero(1, '\0');
    const std::string prefix = "{}\\c1 \\s5 ";
    EXPECT_EQ(drawn.substr(tmpl.size() + 10 * 160),
              zero + prefix + "A  Tue Dec 15 12:00:00 2026\n" + zero + prefix + "A\\n1 A\\n1 メイン" + zero + prefix +
                  "'B'\\n1 B\\n1 サブB" + zero + prefix + "'D'\\n1 D\\n1 " + zero + prefix + "WS-PGM\\n1 C\\n1 サブC" +
                  zero);
}

// CALL relations of a run, caller and callee literal by name, in the given order.
struct Call_Relations {
    explicit Call_Relations(const std::vector<std::pair<std::string, std::string>>& calls) {
        for (const auto& [caller, callee] : calls) {
            Var_Node& literal = literals.emplace_back();
            literal.Set_name(&texts.emplace_back("'" + callee + "'"));
            Pgm_Node entry;
            entry.Set_Var(&literal);
            entry.Set_Control(&call);
            Pgm_Node2 relation;
            relation.Set_Data(entry, &texts.emplace_back(caller));
            list.Add_Copy(&relation);
        }
    }
    const std::string call = "CALL";
    std::deque<std::string> texts;
    std::deque<Var_Node> literals;
    T_List_Save<Pgm_Node2> list;
};

TEST(PgmNode3, ExpandingANodeBelowTheStartSeesThePathAboveIt) {
    // Relations A -> B, B -> C, C -> A, C -> B, C -> D and D -> B; the tree is
    // built by hand down to C, then C is expanded: A and B are on the path and
    // stay leaves, D is expanded and its B is a leaf too.
    Call_Relations calls({{"A", "B"}, {"B", "C"}, {"C", "A"}, {"C", "B"}, {"C", "D"}, {"D", "B"}});
    T_List_Save<Pgm_Node2>& relations = calls.list;
    Pgm_Node3::Tree tree;
    Pgm_Node3 a = Element("A", "A"), b = Element("'B'", "B"), c = Element("'C'", "C");
    Pgm_Node3::Tree_Node* na = tree.Add(nullptr, &a);
    Pgm_Node3::Tree_Node* nb = tree.Add(na, &b);
    Pgm_Node3::Tree_Node* nc = tree.Add(nb, &c);
    nc->Get_Element()->Linkx(1, &tree, &relations, nc);
    std::string shown;
    for (auto* n : nc->Get_Children().Elements()) {
        shown += n->Get_Element()->Get_Program() + ":" + std::to_string(n->Get_Child_Count()) + " ";
        for (auto* m : n->Get_Children().Elements()) shown += n->Get_Element()->Get_Program() + ">" + m->Get_Element()->Get_Program() + " ";
    }
    EXPECT_EQ(shown, "A:0 B:0 D:1 D>B ");
    EXPECT_EQ(tree.Get_Node_Count(), 7);
    EXPECT_EQ(tree.Get_Max_Level(), 5);
}

// The run draws its call tree in two walks over the relations without building
// it; the script must be the one the built tree draws, over cycles (a program
// on its own path stays a leaf), a callee reached from two callers (expanded
// under each), a chain, and nodes of one, two and three children; from the
// relations in a list and from their records.
TEST(CallTree, DrawnWithoutTheTreeAsTheBuiltTreeDraws) {
    Call_Relations calls({{"ROOT", "A"}, {"ROOT", "B"}, {"ROOT", "C"}, {"A", "S"}, {"B", "S"}, {"B", "ROOT"},
                          {"S", "D0"}, {"D0", "D1"}, {"D1", "S"}, {"C", "C"}, {"C", "E"}, {"E", "A"}});
    const Excel::Flow_Size size = {10, 10, 20, 1, 30, 1, 5};
    std::ostringstream walked;
    {
        Excel excel(size, walked, 2, 1, 2, 1);
        Draw_Call_Tree(&excel, calls.list, "ROOT", "the start program", "CALL");
    }
    // The same walk over the relations held as their records.
    T_List_Records<Pgm_Node2> records("relations");
    T_List_Store<Pgm_Node2>().Read_Records(calls.list, records);
    Call_Table table;
    Pgm_Node2 element;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        records.Read(i, element);
        table.Add(element);
    }
    std::ostringstream from_records;
    {
        Excel excel(size, from_records, 2, 1, 2, 1);
        Draw_Call_Tree(&excel, table, "ROOT", "the start program", "CALL");
    }
    Pgm_Node3::Tree tree;
    Make_Call_Tree(tree, calls.list, "ROOT", "the start program", "CALL");
    std::ostringstream built;
    {
        Excel excel(size, built, 2, 1, 2, 1);
        tree.Print_Flow(2, &excel, nullptr);
    }
    EXPECT_GT(tree.Get_Node_Count(), 12);
    EXPECT_EQ(walked.str(), built.str());
    EXPECT_EQ(from_records.str(), built.str());
}

}  // namespace
