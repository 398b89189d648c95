// DISPLAY entries: the rebuild with the literals that reach each operand, the
// listings with the group column, and the cross-program entry.
#include "model/display_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"

namespace {

// Mode 1 listings of both Display_Node and Display_Node2 open with this line, while mode 2 starts
// directly with its column names.
const std::string kTitle = std::string(51, ' ') + "    ＜＜ display　一覧 ＞＞  \n";

// The entry starts with one occurrence, and the returned pointer lets a caller add more: the
// A-ITEM entry below is raised once again and listed with 2.
Display_Node* Display(T_List_Save<Display_Node>& list, Var_Node* operand) {
    auto* d = new Display_Node;
    d->Set_Var(operand);
    d->Inc_Count();
    list.Add(d);
    return d;
}

// The post-processing's rebuild: every entry with the literals that reach it.
void Rebuild(T_List_Save<Display_Node>& list, T_List_Save<Display_Node>& rebuilt) {
    // Append_Absent fills the list passed last; taken must be passed too, but no test looks at it.
    T_List<Display_Node> taken;
    list.Append_Absent(1, taken, &rebuilt);
}

TEST(DisplayNode, RebuildAddsTheLiteralsThatReachTheOperand) {
    Element_Items x;
    Var_Node* item = x.item("X", 5, 1, 1, "X");
    // 'B' is moved before 'A', yet the expected rows have 'A' first, so the rows do not follow the
    // order of the moves. The two entries for X count 1 each, which makes 2 on the row of X and on
    // each literal's row.
    Element_Items::move(x.literal("'B'"), item);
    Element_Items::move(x.literal("'A'"), item);
    T_List_Save<Display_Node> list, rebuilt;
    Display(list, item);
    Display(list, item);
    Rebuild(list, rebuilt);
    EXPECT_EQ(Print_List(rebuilt, 2, &x.vars),
              "no\t変数\tリテラル\tcnt\tグループ項目下のリテラル\n"
              "1\tX\tX\t2\n"
              "2\tX\t'A'\t2\n"
              "3\tX\t'B'\t2\n");
    EXPECT_EQ(Print_List(rebuilt, 1, &x.vars), kTitle +
                                              "   no 変数                 リテラル             cnt  \n"
                                              "    1 X                    X                    2    \n"
                                              "    2 X                    'A'                  2    \n"
                                              "    3 X                    'B'                  2    \n");
}

TEST(DisplayNode, GroupItemShowsTheLiteralsOfTheItemsInsideIt) {
    Element_Items x;
    Var_Node* group = x.item("G", 1, 1, 6, "");
    Var_Node* g1 = x.item("G1", 5, 1, 2, "XX");
    Var_Node* g2 = x.item("G2", 5, 3, 2, "XX");
    x.item("G3", 5, 5, 2, "XX");  // receives nothing: no column
    // Must stay the last item added, because the move of 'Z' below fetches it through
    // x.vars.Last(). G covers positions 1 to 6, so position 7 is the first one outside it.
    x.item("OTHER", 1, 7, 2, "XX");
    Element_Items::move(x.literal("'A1'"), g1);
    Element_Items::move(x.literal("'B2'"), g2);
    Element_Items::move(x.literal("'B1'"), g2);
    Element_Items::move(x.literal("'Z'"), x.vars.Last());  // OTHER lies outside the group
    T_List_Save<Display_Node> list;
    Display(list, group);
    Display(list, g1);  // an elementary item never gets the group column
    Display(list, x.literal("'HELLO'"));
    // Each receiving item inside G gets its own tab-separated column, with its literals joined by
    // commas: 'A1' for G1, then 'B1','B2' for G2.
    EXPECT_EQ(Print_List(list, 2, &x.vars),
              "no\t変数\tリテラル\tcnt\tグループ項目下のリテラル\n"
              "1\tG\tG\t1\t'A1'\t'B1','B2'\n"
              "2\tG1\tG1\t1\n"
              "3\t'HELLO'\t'HELLO'\t1\n");
}

TEST(DisplayNode2, LiteralWithoutQuotesAndOrderByLiteralFirst) {
    Element_Items x;
    const std::string pa = "PGMA", pb = "PGMB";
    T_List_Save<Display_Node> list;
    Display(list, x.literal("'HELLO'"));
    Display(list, x.item("Z-ITEM"));
    Display(list, x.item("A-ITEM"))->Inc_Count();
    T_List_Save<Display_Node2> cross;
    // PGMB goes in before PGMA, so the sort has to reorder the rows. Three entries under two
    // programs make six different pairs, hence six rows.
    for (const std::string* p : {&pb, &pa}) {
        for (auto* e : list.Elements()) {
            Display_Node2 key;
            key.Set_Data(*e, p);
            // key ends with each pass, so the list has to hold a copy. Set_Data carries the count
            // along: A-ITEM keeps its 2 under both programs.
            cross.Add_Copy_Or_Count(&key, 1);
        }
    }
    cross.Sort(1);
    EXPECT_EQ(Print_List(cross, 2),
              "no\t変数\tリテラル\tprogram\tcnt\n"
              "1\tA-ITEM\t\tPGMA\t2\n"
              "2\tA-ITEM\t\tPGMB\t2\n"
              "3\tZ-ITEM\t\tPGMA\t1\n"
              "4\tZ-ITEM\t\tPGMB\t1\n"
              "5\t'HELLO'\tHELLO\tPGMA\t1\n"
              "6\t'HELLO'\tHELLO\tPGMB\t1\n");
    // Top followed by one Next stands on the first row, so only the count of A-ITEM under PGMA
    // rises, from 2 to 3.
    cross.Top();
    cross.Next();
    cross.Get_Current()->Inc_Count();
    EXPECT_EQ(Print_List(cross, 1),
              kTitle +
                  "   no 変数                 リテラル             program    cnt  \n"
                  "    1 A-ITEM                                    PGMA       3    \n"
                  "    2 A-ITEM                                    PGMB       2    \n"
                  "    3 Z-ITEM                                    PGMA       1    \n"
                  "    4 Z-ITEM                                    PGMB       1    \n"
                  "    5 'HELLO'              HELLO                PGMA       1    \n"
                  "    6 'HELLO'              HELLO                PGMB       1    \n");

    // Result 0 means the left entry sorts first, 1 equal, 2 the right one first. Names decide
    // before programs, and two empty names are equal even under P1 and P2.
    struct Case {
        std::string name1, program1, name2, program2;
        int result;
    } cases[] = {
        {"", "P1", "", "P2", 1},     {"", "P1", "B", "P1", 0},   {"B", "P1", "", "P1", 2},
        {"Z", "P1", "'A'", "P1", 0}, {"'A'", "P1", "Z", "P1", 2}, {"A", "P1", "B", "P1", 0},
        {"A", "P2", "A", "P1", 2},   {"'A'", "P1", "'A'", "P1", 1},
    };
    for (const auto& c : cases) {
        Display_Node s1, s2;
        // Quoted names are made with item() too, so 'A' sorts behind Z because of its text, not
        // because it is a literal node.
        s1.Set_Var(x.item(c.name1));
        s2.Set_Var(x.item(c.name2));
        Display_Node2 l, r;
        l.Set_Data(s1, &c.program1);
        r.Set_Data(s2, &c.program2);
        EXPECT_EQ(l.Compare1(r, 1), c.result) << c.name1 << c.program1 << "/" << c.name2 << c.program2;
    }
}

TEST(DisplayNode, UnsupportedKeysAndModesEndTheRun) {
    Display_Node d;
    Display_Node2 d2;
    std::ostringstream out;
    EXPECT_EXIT(vntest::Without_Input([&] { d.Compare1(d, 2); }), ::testing::ExitedWithCode(2),
                "word : 2523  Node1_Basis compare1 no error  ; no  : 2");
    // The mode is the character '3', and the message shows it as 3, not as its character code.
    EXPECT_EXIT(vntest::Without_Input([&] { d.print1('3', out, 1, nullptr, nullptr, 1); }), ::testing::ExitedWithCode(2),
                "word : 1439  Display_Node print1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { d2.Compare1(d2, 2); }), ::testing::ExitedWithCode(2),
                "word : 1482  Display_Node2 compare1 no error  ; no  : 2");
    EXPECT_EXIT(vntest::Without_Input([&] { d2.print1('3', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 1551  Display_Node2 print1 no error  ; no  : 3");
}

}  // namespace
