// ENTRY parameters: counting, the linkage area ranges and the ENTRY description.
#include "model/entry_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"
#include "model/node1_basis.h"

namespace {

TEST(EntryNode, RepeatedParameterCountsOnceAndRangesGoToTheLinkageList) {
    Element_Items x;
    Var_Node* a = x.item("LK-A", 1, 1, 10);
    Var_Node* b = x.item("LK-B", 1, 11, 5);
    Var_Node* b2 = x.item("LK-B2", 1, 11, 5);  // the same storage as LK-B
    const std::string pgm = "PGMA";
    T_List_Save<Entry_Node> entries;
    auto* e = new Entry_Node;
    e->Set_Name(&pgm);
    // LK-A is passed twice and must stay one parameter with count 2, in its first place. LK-B2 is
    // a different item from LK-B, so it gets its own node although the storage is the same.
    for (Var_Node* p : {a, b, a, b2}) e->Add_Using_Var(p);
    entries.Add(e);

    T_List<Var_Node>& using_list = e->Get_Using_List();
    // Top restarts the walk; Get_Node_Count then refers to the node that the latest Next returned.
    using_list.Top();
    EXPECT_EQ(using_list.Next(), a);
    EXPECT_EQ(using_list.Get_Node_Count(), 2);
    EXPECT_EQ(using_list.Next(), b);
    EXPECT_EQ(using_list.Get_Node_Count(), 1);

    T_List_Save<Pos_From_To_Node> linkage;
    T_List<Entry_Node> taken;
    entries.Append_Absent(2, taken, nullptr, &linkage);
    // A parameter adds its range once, whatever its own count: LK-A was passed twice but gives
    // 1-10x1. LK-B and LK-B2 both cover 11 to 11 + 5 - 1 = 15, which gives 11-15x2.
    EXPECT_EQ(Range_Text(linkage), "1-10x1 11-15x2 ");
}

TEST(EntryNode, DescriptionNamesTheParametersBeforeTheirBlocks) {
    Element_Items x;
    Var_Node* a = x.item("LK-A", 1, 1, 10);
    Var_Node* b = x.item("LK-B", 1, 11, 5);
    Element_Items::move(x.literal("'Z'"), b);
    const std::string pgm = "PGMA";
    T_List_Save<Entry_Node> entries;
    auto* e = new Entry_Node;
    e->Set_Name(&pgm);
    e->Add_Using_Var(a);
    e->Add_Using_Var(b);
    entries.Add(e);

    std::ostringstream blocks;
    // The expected blocks come from Put_Sub1 itself, so this test fixes the heading line and the
    // blocks' place after it, not their layout.
    Put_Sub1(15, blocks, 1, &x.vars, &e->Get_Using_List(), 1);
    EXPECT_EQ(Print_List(entries, 2, &x.vars), "PGMA  PROCEDURE or ENTRY set description   LK-A LK-B \n" + blocks.str());
    // With empty blocks the comparison above would hold for the heading line alone.
    EXPECT_NE(blocks.str(), "");

    // A program without PROCEDURE DIVISION USING has an empty description.
    T_List_Save<Entry_Node> none;
    EXPECT_EQ(Print_List(none, 2, &x.vars), "");
}

TEST(EntryNode, FixedColumnListing) {
    Element_Items x;
    const std::string pgm = "PGMA";
    T_List_Save<Entry_Node> entries;
    auto* e = new Entry_Node;
    e->Set_Name(&pgm);
    e->Add_Using_Var(x.item("LK-A", 1, 1, 10));
    // The last argument sets the position inside the record, which item() otherwise leaves at 1.
    // The listing shows length and position, here (5/11).
    e->Add_Using_Var(x.item("LK-B", 1, 11, 5, "X", 11));
    entries.Add(e);
    EXPECT_EQ(Print_List(entries, 1), std::string(54, ' ') + "    ＜＜entry　一覧 ＞＞  \n"
                                               "   no ENTRY      LINKAGE\n"
                                               "1     PGMA       \n"
                                               "LK-A(10/1),LK-B(5/11)\n");
}

TEST(EntryNode, CompareAndUnsupportedModes) {
    const std::string a = "A", b = "B";
    Entry_Node l, r;
    l.Set_Name(&a);
    r.Set_Name(&b);
    // 0 means the left name sorts first, 1 equal, 2 the right name first.
    EXPECT_EQ(l.Compare1(r, 1), 0);
    EXPECT_EQ(r.Compare1(l, 1), 2);
    EXPECT_EQ(l.Compare1(l, 1), 1);
    std::ostringstream out;
    EXPECT_EXIT(vntest::Without_Input([&] { l.Compare1(r, 3); }), ::testing::ExitedWithCode(2),
                "word : 1592  Entry_Node Compare1 no error  ; no  : 3");
    T_List<Entry_Node> taken;
    EXPECT_EXIT(vntest::Without_Input([&] { l.list_process1(1, taken, nullptr, nullptr); }), ::testing::ExitedWithCode(2),
                "word : 1614  entry_node list_process1 no error  ; no  : 1");
    EXPECT_EXIT(vntest::Without_Input([&] { l.print1('7', out, 1, nullptr, nullptr); }), ::testing::ExitedWithCode(2),
                "word : 1670  Entry_Node print1 no error  ; no  : 7");
    // A null parameter is not skipped: the run ends with a message of the list template, not of
    // Entry_Node.
    EXPECT_EXIT(vntest::Without_Input([&] { l.Add_Using_Var(nullptr); }), ::testing::ExitedWithCode(2),
                "templateV02 : 481  T NODE POINTER null 0");
}

}  // namespace
