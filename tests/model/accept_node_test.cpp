// ACCEPT entries and their cross-program form: order, fill and listings.
#include "model/accept_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"

namespace {

// Checks how ACCEPT entries of one program and their cross-program form are ordered, filled and
// listed. Compare1 answers 0 when the left entry sorts first, 1 when both are equal and 2 when the
// right one sorts first. The listing tests compare whole texts, so each blank and tab of a heading
// or row counts. kTitle is the heading that the mode 1 listings of both forms share; mode 2 has
// tab-separated rows and no title. The last test expects the process to end on a key or mode that
// is not supported.
const std::string kTitle = std::string(52, ' ') + "    ＜＜ accept　一覧 ＞＞  \n";

TEST(AcceptNode, KeyOnePutsEntriesWithoutItemFirstThenByName) {
    Element_Items x;
    // a and a2 are two items with the same name. Their case expects 1, so the names decide and not
    // the addresses.
    Var_Node* a = x.item("AB");
    Var_Node* a2 = x.item("AB");
    Var_Node* b = x.item("ABC");
    struct Case {
        Var_Node* left;
        Var_Node* right;
        int result;
    } cases[] = {
        {nullptr, nullptr, 1}, {nullptr, a, 0}, {a, nullptr, 2}, {a, b, 0}, {b, a, 2}, {a, a2, 1},
    };
    for (const auto& c : cases) {
        Accept_Node l, r;
        l.Set_Var(c.left);
        r.Set_Var(c.right);
        EXPECT_EQ(l.Compare1(r, 1), c.result);
    }
}

TEST(AcceptNode2, KeyOneOrdersByVariableProgramFrom) {
    struct Side {
        std::string variable, program, from;
    };
    // The key has three steps, each used when the one before is equal. A/P2/DATE against A/P1/TIME
    // gives 2 because the program decides before DATE and TIME are looked at.
    struct Case {
        Side left, right;
        int result;
    } cases[] = {
        {{"", "P1", "DATE"}, {"", "P2", ""}, 1},       // empty names are equal whatever else
        {{"", "P9", ""}, {"A", "P1", ""}, 0},
        {{"A", "P1", ""}, {"", "P1", ""}, 2},
        {{"AB", "P9", ""}, {"ABC", "P1", ""}, 0},      // a prefix sorts first
        {{"A", "P2", "DATE"}, {"A", "P1", "TIME"}, 2}, // then the program
        {{"A", "P1", "DATE"}, {"A", "P1", "TIME"}, 0}, // then from
        {{"A", "P1", "DAY"}, {"A", "P1", "DAY"}, 1},
    };
    for (const auto& c : cases) {
        Accept_Node2 l, r;
        l.Set_Variable(c.left.variable);
        l.Set_Program(c.left.program);
        l.Set_From(c.left.from);
        r.Set_Variable(c.right.variable);
        r.Set_Program(c.right.program);
        r.Set_From(c.right.from);
        EXPECT_EQ(l.Compare1(r, 1), c.result) << c.left.variable << "/" << c.right.variable;
    }
}

TEST(AcceptNode2, SetDataTakesNamesAndLeavesMissingPartsEmpty) {
    Element_Items x;
    const std::string program = "PGMA";
    Accept_Node with_from;
    with_from.Set_Var(x.item("WK-DATE"));
    with_from.Set_From(x.text("DATE"));
    Accept_Node bare;  // ACCEPT of a name that is no data item, without FROM
    Accept_Node2 e1, e2;
    e1.Set_Data(with_from, &program);
    // The bare entry has neither variable nor FROM text, so Set_Data has to cope with both missing
    // and leave empty strings.
    e2.Set_Data(bare, &program);
    EXPECT_EQ(e1.Get_Variable(), "WK-DATE");
    EXPECT_EQ(e1.Get_From(), "DATE");
    EXPECT_EQ(e1.Get_Program(), "PGMA");
    EXPECT_EQ(e2.Get_Variable(), "");
    EXPECT_EQ(e2.Get_From(), "");
}

TEST(AcceptNode, Listings) {
    Element_Items x;
    T_List_Save<Accept_Node> list;
    auto* a = new Accept_Node;
    a->Set_Var(x.item("WK-DATE"));
    a->Set_From(x.text("DATE"));
    list.Add(a);
    // The second entry is left unfilled to show that it still takes a number and a row of blank
    // columns.
    list.Add(new Accept_Node);
    EXPECT_EQ(Print_List(list, 1), kTitle +
                            "   no 変数                 from                \n"
                            "    1 WK-DATE              DATE                \n"
                            "    2                                          \n");
    EXPECT_EQ(Print_List(list, 2),
              "no\t変数\tfrom\n"
              "1\tWK-DATE\tDATE\n"
              "2\t\t\n");
}

TEST(AcceptNode2, Listings) {
    T_List_Save<Accept_Node2> list;
    auto* e = new Accept_Node2;
    e->Set_Variable("WK-TIME");
    e->Set_From("TIME");
    e->Set_Program("PGMA");
    list.Add(e);
    EXPECT_EQ(Print_List(list, 1), kTitle +
                            "   no 変数                 from                 program   \n"
                            "    1 WK-TIME              TIME                 PGMA      \n");
    // The heading of this form keeps its padding blanks between the tabs, while the data rows have
    // none.
    EXPECT_EQ(Print_List(list, 2),
              "   no\t                変数\t                from\t   program\n"
              "1\tWK-TIME\tTIME\tPGMA\n");
}

TEST(AcceptNode, UnsupportedKeysAndModesEndTheRun) {
    Accept_Node a;
    Accept_Node2 b;
    std::ostringstream out;
    // EXPECT_EXIT runs the call in a child process, so the test goes on after the exit. It checks
    // exit code 2 and looks for the message on the error output.
    EXPECT_EXIT(vntest::Without_Input([&] { a.Compare1(a, 2); }), ::testing::ExitedWithCode(2),
                "word : 256  Accept_Node compare no error  ; no  : 2");
    // The mode is shown as a character, so the number 3 appears as the byte \x03 and 'x' below as
    // x. Compare1 shows its key as a decimal number.
    EXPECT_EXIT(vntest::Without_Input([&] { a.print1(3, out, 1); }), ::testing::ExitedWithCode(2),
                "word : 309 Accept_Node print1 no error  ; no  : \x03");
    EXPECT_EXIT(vntest::Without_Input([&] { b.Compare1(b, 7); }), ::testing::ExitedWithCode(2),
                "word : 349 Accept_Node2 compare1 no error  ; no  : 7");
    EXPECT_EXIT(vntest::Without_Input([&] { b.print1('x', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 426 Accept_Node2 print1 no error  ; no  : x");
}

}  // namespace
