// Report and screen items: line and column calculation, the LINE order and the
// print modes of the record layouts.
#include "model/var_rep_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

namespace {

std::deque<std::string> texts;
const std::string* text(const std::string& t) { return t.empty() ? nullptr : &texts.emplace_back(t); }

template <class Item>
std::string print(Item& item, int mode, int n, int line) {
    std::ostringstream out;
    item.print1(mode, out, n, static_cast<T_List<Item>*>(nullptr), &line, 0);
    return out.str();
}

// A report item with its name, picture, length and COLUMN word.
void fill(Var_Rep_Node& item, const std::string& name, const std::string& pic, int length,
          const std::string& column = "") {
    item.Set_name(text(name));
    item.Set_pic(text(pic));
    item.Set_length(length);
    item.Set_COLUMN_NUMBER(text(column));
}

TEST(VarRepNode, LineFollowsNextGroupThenLine) {
    struct Case {
        const char *line, *line_plus, *group, *group_plus;
        int from, expected;
    } cases[] = {
        {"5", "", "", "", 30, 5},          // an absolute line from any current line
        {"PLUS", "2", "", "", 10, 12},
        {"NEXT", "", "", "", 10, 76},      // a page of 66 lines
        {"PLUS", "1", "PLUS", "3", 10, 14},
        {"PLUS", "1", "20", "", 10, 21},
        {"", "", "NEXT", "", 1, 67},
        {"", "", "", "", 7, 7},            // no clause keeps the line
        {"PLUS", "2147483647", "", "", 10, 2147483647},  // an absurd step stops at the largest line
    };
    for (const auto& c : cases) {
        Var_Rep_Node item;
        item.Set_LINE_NUMBER(text(c.line));
        item.Set_LINE_PLUS(text(c.line_plus));
        item.Set_NEXT_GROUP(text(c.group));
        item.Set_NEXT_GROUP_PLUS(text(c.group_plus));
        EXPECT_EQ(item.Line_Cal(c.from), c.expected) << c.line << " " << c.line_plus << " / " << c.group;
    }
}

TEST(VarRepNode, ColumnNumberOrRunningPosition) {
    Var_Rep_Node numbered;
    numbered.Set_COLUMN_NUMBER(text("15"));
    Var_Rep_Node none;
    Var_Screen_Node relative;  // COL PLUS 3: the word PLUS carries no number
    relative.Set_COLUMN_NUMBER(text("PLUS"));
    relative.Set_COLUMN_PLUS(text("3"));
    Var_Rep_Node zero;
    zero.Set_COLUMN_NUMBER(text("0"));
    Var_Node* items[] = {&numbered, &none, &relative, &zero};
    const int expected[] = {15, 40, 40, 40};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->Get_Column(40), expected[i]) << i;
}

TEST(VarRepNode, ScreenItemsSortByLine) {
    const char* lines[] = {"12", "5", "", "3"};
    T_List_Save<Var_Screen_Node> items;
    for (const char* l : lines) {
        auto* s = new Var_Screen_Node;
        s->Set_LINE_NUMBER(text(l));
        s->Set_name(text(std::string("L") + l));
        items.Add(s);
    }
    items.Sort(201);
    std::string order;
    items.Top();
    while (Var_Screen_Node* s = items.Next()) order += s->Name() + " ";
    EXPECT_EQ(order, "L L3 L5 L12 ");
    // Other keys are the data item's: key 1 orders by name.
    EXPECT_EQ(items.First()->Compare1(*items.Last(), 1), 0);
}

TEST(VarRepNode, PrintModes) {
    Var_Rep_Node field, national, filler, packed, valued;
    fill(field, "AMOUNT", "X(5)", 5, "15");
    field.Set_pos(3);
    field.Set_level(5);
    fill(national, "KANJI", "N(3)", 6, "2");
    fill(filler, "FILLER", "X(4)", 4);
    fill(packed, "P", "9(5)", 3);
    packed.Set_attr(text("COMP-3"));
    Var_Node literal;
    literal.Set_name(text("'TOTAL'"));
    fill(valued, "", "X(5)", 5);  // an unnamed item with VALUE 'TOTAL'
    valued.Add_From_Var(&literal);
    Var_Rep_Node group;
    group.Set_TYPE(text("CONTROL"));
    group.Set_TYPE_Word2(text("FOOTING"));
    group.Set_TYPE_Control(text("C"));
    Var_Screen_Node screen_line;
    screen_line.Set_LINE_NUMBER(text("5"));

    EXPECT_EQ(print(field, 7, 0, 0), "AMOUNT\t15\t5\tXXXXX\t");
    EXPECT_EQ(print(national, 7, 0, 0), "KANJI\t2\t3\t漢漢漢\t");
    EXPECT_EQ(print(filler, 7, 0, 0), "FILLER\t0\t4\t\t");
    EXPECT_EQ(print(packed, 7, 0, 0), "P\t0\t3\t\t");
    EXPECT_EQ(print(valued, 7, 0, 0), "\t0\t5\t\t");
    EXPECT_EQ(print(group, 9, 0, 40), "CONTROL FOOTING C40\t");
    EXPECT_EQ(print(group, 9, 0, -1), "CONTROL FOOTING C\t");
    EXPECT_EQ(print(field, 9, 0, 40), "AMOUNT\t");
    EXPECT_EQ(print(screen_line, 9, 0, 40), "5  40");
    EXPECT_EQ(print(screen_line, 9, 0, -1), "5  ");
    EXPECT_EQ(print(field, 10, 1, 0), "AMOUNT(5/3)");
    EXPECT_EQ(print(field, 10, 2, 0), ",AMOUNT(5/3)");
    EXPECT_EQ(print(field, 11, 2, 0), "AMOUNT");
    EXPECT_EQ(print(field, 12, 2, 0), "AMOUNT(5/3)\t");
    EXPECT_EQ(print(field, 4, 2, 0), ",AMOUNT(5/3)");  // the data item's own mode
    const std::string full = print(field, 1, 1, 0);
    EXPECT_NE(full.find("\n Var_Rep_Node , \t\t\t\t\t\t\t15\n"), std::string::npos) << full;
    const std::string screen_full = print(screen_line, 1, 1, 0);
    EXPECT_NE(screen_full.find("\n Var_Screen_Node , 5\t\t\t\n"), std::string::npos) << screen_full;
}

TEST(VarRepNode, UnsupportedModeEndsTheRun) {
    Var_Rep_Node report_item;
    Var_Screen_Node screen_item;
    EXPECT_EXIT(print(report_item, '0', 0, 0), ::testing::ExitedWithCode(2),
                "word : 5238  Var_Rep_Node print1 no error  ; no  : 0");
    EXPECT_EXIT(print(screen_item, '0', 0, 0), ::testing::ExitedWithCode(2),
                "word : 5340  Var_Rep_Node print1 no error  ; no  : 0");
}

}  // namespace
