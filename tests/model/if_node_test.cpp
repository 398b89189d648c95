// IF references: comparison keys, print modes and the copy.
#include <gtest/gtest.h>

#include <sstream>

#include "model/if_node.h"
#include "tests/model/var_node_test_items.h"

using vntest::Items;

namespace {

If_Node Ref(Var_Node* other, const char* text, char side, int line = 1) {
    If_Node r;
    // A null text must reach Set_Data as a null pointer, and a std::string cannot be built from
    // null, hence the two checks. t ends with this function while the tests read the text later,
    // so the reference must hold the characters itself.
    std::string t = text != nullptr ? text : "";
    r.Set_Data(other, text != nullptr ? &t : nullptr, side, line);
    return r;
}

// Print_Mode takes the count last, after the prefix, unlike this helper.
std::string Printed(const If_Node& r, int mode, int n, int count, const std::string* prefix = nullptr) {
    std::ostringstream out;
    r.Print_Mode(mode, out, n, prefix, count);
    return out.str();
}

}  // namespace

TEST(IfNode, CompareKeys) {
    Items it;
    Var_Node* a = it.Record("A", 1, 2);
    Var_Node* b = it.Record("B", 3, 2);
    struct Case {
        If_Node x;
        If_Node y;
        int key;
        int expected;
    };
    const Case cases[] = {
        {Ref(a, "=", 'L'), Ref(b, "=", 'R'), 1, 0},
        {Ref(b, "=", 'L'), Ref(a, ">", 'L'), 1, 2},
        {Ref(a, "=", 'L'), Ref(a, ">", 'R'), 1, 1},
        {Ref(nullptr, "=", 'L'), Ref(a, "=", 'L'), 1, 0},  // no partner: the empty name
        {Ref(nullptr, "=", 'L'), Ref(nullptr, " ", 'L'), 1, 1},
        {Ref(b, "=", 'L'), Ref(a, "=", 'R'), 2, 0},  // side first
        {Ref(a, "=", 'R'), Ref(b, "=", 'L'), 2, 2},
        {Ref(b, "<", 'L'), Ref(a, "=", 'L'), 2, 0},  // then the relation text
        {Ref(a, "=", 'L'), Ref(b, "=", 'L'), 2, 0},  // then the partner
        {Ref(b, "=", 'L', 1), Ref(b, "=", 'L', 9), 2, 1},
        {Ref(nullptr, "=", 'L'), Ref(a, "=", 'L'), 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x.Compare1(c.y, c.key), c.expected)
            << c.x.Other_Name() << c.x.Get_Side() << c.x.Get_Text() << " vs " << c.y.Other_Name() << c.y.Get_Side()
            << c.y.Get_Text() << " key " << c.key;
    }
}

TEST(IfNode, SortPutsLeftBeforeRightThenTextThenPartner) {
    Items it;
    Var_Node* a = it.Record("A", 1, 2);
    Var_Node* b = it.Record("B", 3, 2);
    T_List_Save<If_Node> refs;
    for (const If_Node& r : {Ref(a, "=", 'R'), Ref(b, "=", 'L'), Ref(a, ">", 'L'), Ref(a, "=", 'L')}) {
        // Add_Copy gets the address of a local that ends with each pass, so the list needs its own
        // element.
        If_Node copy = r;
        refs.Add_Copy(&copy);
    }
    refs.Sort(2);
    std::ostringstream out;
    refs.Print(2, out);
    // A left reference prints its relation before the partner, a right one after it. The single
    // right reference therefore comes last, as "A =".
    EXPECT_EQ(out.str(), "= A,= B,> A,A =");
}

TEST(IfNode, PrintModes) {
    Items it;
    Var_Node* a = it.Record("A", 1, 2);
    Var_Node* lit = it.Literal("'5'");
    const std::string prefix = "P\t";
    EXPECT_EQ(Printed(Ref(lit, "=", 'L', 10), 1, 1, 1, &prefix), "P\t1\t=\t10\t'5'\tL\n");
    // A null text prints as "( )" beside a data item, but as one blank when there is no partner
    // either, as in the next case.
    EXPECT_EQ(Printed(Ref(a, nullptr, 'R', 11), 1, 2, 1), "2\t( )\t11\tA(2/1)\n");
    EXPECT_EQ(Printed(Ref(nullptr, nullptr, 'L', 12), 1, 3, 1), "3\t \t12\t\n");
    EXPECT_EQ(Printed(Ref(lit, "=", 'L'), 2, 1, 1), "= '5'");
    // The row number 2 brings the leading comma, and a count above 1 appears in braces.
    EXPECT_EQ(Printed(Ref(a, "NOT =", 'R'), 2, 2, 3), ",{3} A NOT =");
    EXPECT_EQ(Printed(Ref(lit, "=", 'L'), 3, 2, 1), ",  = '5'");
    EXPECT_EQ(Printed(Ref(nullptr, nullptr, 'L'), 2, 1, 1), "  ");
    // Without Set_Data the text column stays empty, whereas Set_Data with a null text and no
    // partner gives a blank.
    If_Node empty;
    EXPECT_EQ(Printed(empty, 1, 1, 1), "1\t\t0\t\n");
}

TEST(IfNode, CopyAndDummyTableParse) {
    Items it;
    Var_Node* a = it.Record("A", 1, 2);
    If_Node r = Ref(a, "<", 'R', 7);
    If_Node copy;
    copy.Data_Copy(r);
    EXPECT_EQ(copy.Get_Var(), a);
    EXPECT_EQ(copy.Get_Text(), "<");
    EXPECT_EQ(copy.Get_Side(), 'R');
    EXPECT_EQ(copy.Get_Line(), 7);
    // Data_Change writes its notice to standard output, so the capture has to start before the
    // call.
    testing::internal::CaptureStdout();
    EXPECT_EQ(copy.Data_Change(1, "x"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " dummy 関数が呼ばれた。 If_Node Data_Change 該当クラスの関数をコーディングする必要がある。\n");
}

TEST(IfNode, UnsupportedKeyAndModeEndTheRun) {
    If_Node r;
    EXPECT_EXIT(vntest::Without_Input([&] { r.Compare1(r, 3); }),
                ::testing::ExitedWithCode(2), "word : 1813  If_Node Compare1 no error  ; no  : 3");
    // The mode travels as the character '4', which the message shows as 4.
    EXPECT_EXIT(vntest::Without_Input([&] { Printed(r, '4', 1, 1); }),
                ::testing::ExitedWithCode(2), "word : 1896  If_Node print1 no error  ; no  : 4");
}
