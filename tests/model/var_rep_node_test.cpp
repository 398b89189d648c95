// Report and screen items: line and column calculation, the LINE order and the
// print modes of the record layouts.
#include "model/var_rep_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

namespace {

// Appending to a deque leaves its earlier strings where they are, so each pointer handed out by
// Text stays valid until the program ends. A vector could move them when it grows.
std::deque<std::string> texts;
// Empty text becomes a null pointer, which is how the cases below say that a clause is absent.
const std::string* Text(const std::string& t) { return t.empty() ? nullptr : &texts.emplace_back(t); }

template <class Item>
std::string Print(Item& item, int mode, int n, int line) {
    std::ostringstream out;
    // The null list needs its cast to give it the list type of this item class. The line goes in
    // by address, and only what is written to the given stream is returned.
    item.print1(mode, out, n, static_cast<T_List<Item>*>(nullptr), &line, 0);
    return out.str();
}

// A report item with its name, picture, length and COLUMN word.
void Fill(Var_Rep_Node& item, const std::string& name, const std::string& pic, int length,
          const std::string& column = "") {
    item.Set_name(Text(name));
    item.Set_pic(Text(pic));
    item.Set_length(length);
    item.Set_COLUMN_NUMBER(Text(column));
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
        item.Set_LINE_NUMBER(Text(c.line));
        item.Set_LINE_PLUS(Text(c.line_plus));
        item.Set_NEXT_GROUP(Text(c.group));
        item.Set_NEXT_GROUP_PLUS(Text(c.group_plus));
        EXPECT_EQ(item.Line_Cal(c.from), c.expected) << c.line << " " << c.line_plus << " / " << c.group;
    }
}

// The argument 40 is the running position. A COLUMN number above zero replaces it; with no clause,
// the word PLUS or a zero it comes back unchanged, and the 3 of COLUMN PLUS is not added here.
TEST(VarRepNode, ColumnNumberOrRunningPosition) {
    Var_Rep_Node numbered;
    numbered.Set_COLUMN_NUMBER(Text("15"));
    Var_Rep_Node none;
    Var_Screen_Node relative;  // COL PLUS 3: the word PLUS carries no number
    relative.Set_COLUMN_NUMBER(Text("PLUS"));
    relative.Set_COLUMN_PLUS(Text("3"));
    Var_Rep_Node zero;
    zero.Set_COLUMN_NUMBER(Text("0"));
    Var_Node* items[] = {&numbered, &none, &relative, &zero};
    const int expected[] = {15, 40, 40, 40};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->Get_Column(40), expected[i]) << i;
}

TEST(VarRepNode, ScreenItemsSortByLine) {
    const char* lines[] = {"12", "5", "", "3"};
    T_List_Save<Var_Screen_Node> items;
    for (const char* l : lines) {
        auto* s = new Var_Screen_Node;
        s->Set_LINE_NUMBER(Text(l));
        s->Set_name(Text(std::string("L") + l));
        items.Add(s);
    }
    // Key 201 compares lines as numbers: as text, 12 would come before 3. The item without a LINE
    // sorts first.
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
    Fill(field, "AMOUNT", "X(5)", 5, "15");
    field.Set_pos(3);
    field.Set_level(5);
    // Three national characters take six bytes, and mode 7 prints the length in characters, 3.
    Fill(national, "KANJI", "N(3)", 6, "2");
    Fill(filler, "FILLER", "X(4)", 4);
    Fill(packed, "P", "9(5)", 3);
    packed.Set_attr(Text("COMP-3"));
    Var_Node literal;
    literal.Set_name(Text("'TOTAL'"));
    Fill(valued, "", "X(5)", 5);  // an unnamed item with VALUE 'TOTAL'
    valued.Add_From_Var(&literal);
    Var_Rep_Node group;
    group.Set_TYPE(Text("CONTROL"));
    group.Set_TYPE_Word2(Text("FOOTING"));
    group.Set_TYPE_Control(Text("C"));
    Var_Screen_Node screen_line;
    screen_line.Set_LINE_NUMBER(Text("5"));

    EXPECT_EQ(Print(field, 7, 0, 0), "AMOUNT\t15\t5\tXXXXX\t");
    EXPECT_EQ(Print(national, 7, 0, 0), "KANJI\t2\t3\t漢漢漢\t");
    // The three items without a COLUMN print column 0 and leave the picture text empty.
    EXPECT_EQ(Print(filler, 7, 0, 0), "FILLER\t0\t4\t\t");
    EXPECT_EQ(Print(packed, 7, 0, 0), "P\t0\t3\t\t");
    EXPECT_EQ(Print(valued, 7, 0, 0), "\t0\t5\t\t");
    EXPECT_EQ(Print(group, 9, 0, 40), "CONTROL FOOTING C40\t");
    // A line of -1 leaves the number out, while the type words and the control name stay.
    EXPECT_EQ(Print(group, 9, 0, -1), "CONTROL FOOTING C\t");
    EXPECT_EQ(Print(field, 9, 0, 40), "AMOUNT\t");
    // A screen item writes its own LINE, two blanks and then the line passed in.
    EXPECT_EQ(Print(screen_line, 9, 0, 40), "5  40");
    EXPECT_EQ(Print(screen_line, 9, 0, -1), "5  ");
    // The separating comma depends on n: item 1 has none, item 2 starts with one. The 3 is the
    // position set above.
    EXPECT_EQ(Print(field, 10, 1, 0), "AMOUNT(5/3)");
    EXPECT_EQ(Print(field, 10, 2, 0), ",AMOUNT(5/3)");
    EXPECT_EQ(Print(field, 11, 2, 0), "AMOUNT");
    EXPECT_EQ(Print(field, 12, 2, 0), "AMOUNT(5/3)\t");
    EXPECT_EQ(Print(field, 4, 2, 0), ",AMOUNT(5/3)");  // the data item's own mode
    // Mode 99 writes the name and a blank on the standard output alone.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Print(field, 99, 1, 0), "");
    EXPECT_EQ(Print(screen_line, 99, 1, 0), "");
    // The second blank belongs to the screen item, whose name is empty.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "AMOUNT  ");
    const std::string full = Print(field, 1, 1, 0);
    // Only the class's own line is searched for, so the text around it may change without failing
    // the test.
    EXPECT_NE(full.find("\n Var_Rep_Node , \t\t\t\t\t\t\t15\n"), std::string::npos) << full;
    const std::string screen_full = Print(screen_line, 1, 1, 0);
    EXPECT_NE(screen_full.find("\n Var_Screen_Node , 5\t\t\t\n"), std::string::npos) << screen_full;
}

TEST(VarRepNode, UnsupportedModeEndsTheRun) {
    Var_Rep_Node report_item;
    Var_Screen_Node screen_item;
    // The exit happens in a child process, so the test run goes on. The mode is the character '0',
    // not the number 0. Both messages name the same class, so only the word number tells the two
    // items apart.
    EXPECT_EXIT(Print(report_item, '0', 0, 0), ::testing::ExitedWithCode(2),
                "word : 5238  Var_Rep_Node print1 no error  ; no  : 0");
    EXPECT_EXIT(Print(screen_item, '0', 0, 0), ::testing::ExitedWithCode(2),
                "word : 5340  Var_Rep_Node print1 no error  ; no  : 0");
}

}  // namespace
