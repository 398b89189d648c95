// The data item record: initial state, relations, use marks and comparison keys.
#include <gtest/gtest.h>


#include "model/if_node.h"
#include "model/var_node.h"
#include "tests/model/var_node_test_items.h"

using vntest::Items;
using vntest::Names;
using vntest::Printed;

TEST(VarNodeRecord, NewItemPrintsDefaults) {
    Var_Node v;
    // The one number that does not start at zero is the sixth column, the occurrence count, which
    // is 1 for an item that is no table. The unset texts print as empty columns and the two use
    // marks as blanks.
    EXPECT_EQ(Printed(&v, 1), "1\t\t0\t\t\t1\t0\t0\t0\t0\t0\t0\t \t \t\t0\t0\t0\n");
    EXPECT_EQ(v.get_mode(1), 1);  // level 0: a literal node until a level is set
    EXPECT_EQ(v.get_mode(2), 0);
    EXPECT_EQ(v.get_mode(3), 0);
}

TEST(VarNodeRecord, RepeatedMovesCountOnBothSides) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 1, 5);
    Var_Node* b = it.Field("B", 5, rec, 6, 5);
    // Three equal moves leave one element in either list and raise its node count to 3, so the
    // length of a list is not the number of moves.
    for (int i = 0; i < 3; ++i) it.Move(a, b);
    EXPECT_EQ(Names(*b->Get_From_Var_List()), "A{3}");
    EXPECT_EQ(Names(*a->Get_Refer_Var_List()), "B{3}");
    // A relation list does not exist until its first entry is made, so a caller has to check for
    // null before walking it.
    EXPECT_EQ(a->Get_From_Var_List(), nullptr);
    EXPECT_EQ(b->get_mode(2), 1);
    EXPECT_EQ(b->get_mode(3), 1);
}

TEST(VarNodeRecord, SelfMoveAndLiteralLeaveFromVarMarkClear) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 1, 5);
    // A move into itself enters A in both of its own lists, yet the mark stays 0 after this and
    // after the literal: neither is another variable that feeds A.
    it.Move(a, a);
    it.Move(it.Literal("'X'"), a);
    EXPECT_EQ(Names(*a->Get_From_Var_List()), "A 'X'");
    EXPECT_EQ(Names(*a->Get_Refer_Var_List()), "A");
    EXPECT_EQ(a->Get_sw_from_var(), 0);
}

TEST(VarNodeRecord, ModifiedMarkIsKept) {
    Var_Node v;
    v.Set_used('I');
    v.Set_used('M');
    EXPECT_EQ(v.Get_used(), 'M');
    v.Set_used('I');
    EXPECT_EQ(v.Get_used(), 'M');
    EXPECT_EQ(v.Set_used2('I'), &v);
    EXPECT_EQ(v.Get_used2(), 'I');
}

TEST(VarNodeRecord, EqualLiteralTextsInDifferentStringsCountOnce) {
    Var_Node v;
    // Two string objects with the same text have different addresses, so a comparison of pointers
    // would count two literals here.
    std::string one = "'ABC'";
    std::string two = "'ABC'";
    v.Add_Literal(&one);
    v.Add_Literal(&two);
    ASSERT_EQ(v.Get_Literal_Count(), 1);
    auto& lits = v.Get_Literal_List();
    // Next steps to the element that Get_Node_Count then reports on, so Top and Next must come
    // first. The list has one element, and its count of 2 shows both additions.
    lits.Top();
    ASSERT_NE(lits.Next(), nullptr);
    EXPECT_EQ(lits.Get_Node_Count(), 2);
}

TEST(VarNodeRecord, IfReferencesAreAlwaysAppended) {
    Items it;
    Var_Node* a = it.Record("A", 1, 2);
    Var_Node* five = it.Literal("5");
    a->Add_If_Refer(five, it.Text("="), 'L', 10);
    // The same partner, operator and line once more makes a further entry, where a repeated move
    // would only raise a count. The missing operator of the third reference is stored as one
    // blank.
    a->Add_If_Refer(five, it.Text("="), 'L', 10);
    a->Add_If_Refer(nullptr, nullptr, 'L', 11);
    ASSERT_EQ(a->Get_If_Refer_List()->Get_Count(), 3);
    If_Node* last = a->Get_If_Refer_List()->Last();
    EXPECT_EQ(last->Get_Var(), nullptr);
    EXPECT_EQ(last->Get_Text(), " ");
    EXPECT_EQ(last->Get_Line(), 11);
}

TEST(VarNodeRecord, DataCopyTakesFieldsNotRelations) {
    Items it;
    Var_Node* rec = it.Record("REC", 3, 8);
    Var_Node* a = it.Field("A", 5, rec, 2, 4, "X(4)");
    a->Set_occurs(3);
    a->Set_R2(1);
    a->Set_line(42);
    a->Set_source(it.Text("CPYA"));
    it.Move(it.Literal("'Q'"), a);
    Var_Node copy;
    copy.Data_Copy(*a);
    EXPECT_EQ(Printed(&copy, 1), "1\tA\t5\tX(4)\t\t3\t4\t2\t4\t42\t0\t1\tM\t \tCPYA\t0\t0\t0\n");
    EXPECT_EQ(copy.Get_From_Var_List(), nullptr);
    EXPECT_EQ(copy.Get_Literal_Count(), 0);
    // Key 101 asks whether an item belongs to the given record, so this shows that the parent was
    // copied too, although the lists were not.
    EXPECT_EQ(copy.Compare1(*rec, 101), 1);
}

// Keys 0 and 104 give 1 for the same item. Keys 1 and 103 give an order: 0 for before, 1 for
// equal, 2 for after. Key 102 asks whether a position lies in the record: it starts at 10 with
// length 5, so 10 and 14 are inside while 9 and 15 are not.
TEST(VarNodeRecord, CompareKeys) {
    Items it;
    Var_Node* rec = it.Record("REC", 10, 5);
    Var_Node* inside = it.Field("IN", 5, rec, 1, 2);
    auto at = [&](int pos_abs) {
        Var_Node* v = it.Record("P", pos_abs, 1);
        return v;
    };
    Var_Node* m1 = it.Record("M", 1, 1);
    m1->Set_source(it.Text("CPYA"));
    m1->Set_line(20);
    Var_Node* m2 = it.Record("M", 1, 1);
    m2->Set_source(it.Text("CPYA"));
    m2->Set_line(3);
    Var_Node* m3 = it.Record("M", 1, 1);
    m3->Set_source(it.Text("CPYB"));
    m3->Set_line(1);
    // The byte has to be compared as unsigned: as a signed char 0x8A is negative and would sort
    // before the letters.
    Var_Node* kanji = it.Record("漢", 1, 1);  // lead byte 0x8A sorts after every letter

    struct Case {
        Var_Node* a;
        Var_Node* b;
        int key;
        int expected;
    };
    const Case cases[] = {
        {rec, rec, 0, 1},      {rec, inside, 0, 0},     {rec, rec, 104, 1},     {inside, rec, 104, 0},
        {inside, rec, 101, 1}, {rec, rec, 101, 1},      {rec, inside, 101, 0},  {inside, rec, 1, 0},
        {inside, kanji, 1, 0}, {kanji, inside, 1, 2},   {rec, it.Record("RECX", 1, 1), 1, 0},
        {at(9), rec, 102, 0},  {at(10), rec, 102, 1},   {at(14), rec, 102, 1},  {at(15), rec, 102, 0},
        {m1, m2, 103, 2},      {m2, m1, 103, 0},        {m1, m3, 103, 0},       {m3, m2, 103, 2},
        {m1, m1, 103, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->Compare1(*c.b, c.key), c.expected)
            << c.a->Name() << " vs " << c.b->Name() << " key " << c.key;
    }
}

TEST(VarNodeRecord, ParentListGivesRecordPositions) {
    Items it;
    Var_Node* r1 = it.Record("R1", 1, 10);
    Var_Node* r2 = it.Record("R2", 11, 10);
    Var_Node* a = it.Field("A", 5, r1, 1, 5);
    Var_Node* b = it.Field("B", 5, r2, 1, 5);
    T_List<Var_Node> records;
    // The result is the place of the record in the list, counted from 1, and 0 for a literal
    // without a record. R2 is its own parent, so the third call finds it again at place 1 and
    // raises its count to 2.
    EXPECT_EQ(b->Get_Parent_List(1, records), 1);
    EXPECT_EQ(a->Get_Parent_List(1, records), 2);
    EXPECT_EQ(r2->Get_Parent_List(1, records), 1);
    EXPECT_EQ(it.Literal("'L'")->Get_Parent_List(1, records), 0);
    EXPECT_EQ(Names(records), "R2{2} R1");
}

TEST(VarNodeRecord, UnsupportedKeyEndsTheRun) {
    Var_Node a;
    EXPECT_EXIT(vntest::Without_Input([&] { a.Compare1(a, 2); }),
                ::testing::ExitedWithCode(2), "word : 3952  Var_Node Compare1 no error  ; no  : 2");
    EXPECT_EXIT(vntest::Without_Input([&] { a.get_mode('4'); }),
                ::testing::ExitedWithCode(2), "word : 4122  Var_Node get_mode no error  ; no  : 4");
    // A null item is stopped by the list itself, so the message comes from the list template and
    // not from Var_Node.
    EXPECT_EXIT(vntest::Without_Input([&] { a.Add_From_Var(nullptr); }),
                ::testing::ExitedWithCode(2), "templateV02 : 481  T NODE POINTER null 0");
}
