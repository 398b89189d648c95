// Report and screen descriptions: PAGE numbers, the listings and the record
// layouts worked out line by line.
#include "model/report_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// Widths count bytes: 報告書名 takes eight of them as double-byte characters, so a 20-byte column gets
// twelve blanks.
std::string Pad(const std::string& t, std::size_t width) {
    return t.size() < width ? t + std::string(width - t.size(), ' ') : t;
}

// The data items of a small program, owned like the VAR LIST owns them.
class Items {
public:
    template <class Item>
    Item* add(const std::string& name, int pos_abs, int length, const std::string& pic = "",
              const std::string& line = "", const std::string& line_plus = "", const std::string& column = "") {
        // The list takes over the new item; the returned pointer lets a test set further clauses
        // or attach the item to a report or screen.
        auto* item = new Item;
        item->Set_name(text(name));
        item->Set_pos_abs(pos_abs);
        item->Set_length(length);
        // Every item gets level 1, so in these data a field is tied to its group by position: a
        // group at 100 with length 20 covers bytes 100 to 119, and its fields start at 100, 105
        // and 108.
        item->Set_level(1);
        item->Set_pic(text(pic));
        // Only Var_Rep_Node and types derived from it take the line and column clauses. The branch
        // is dropped at compile time for a plain Var_Node, which therefore needs no such setters
        // and ignores these arguments.
        if constexpr (std::is_base_of_v<Var_Rep_Node, Item>) {
            item->Set_LINE_NUMBER(text(line));
            item->Set_LINE_PLUS(text(line_plus));
            item->Set_COLUMN_NUMBER(text(column));
        }
        var_list.Add(item);
        return item;
    }
    // Literals live in a list of their own, so they can serve as values without turning up as data
    // items in var_list, which the layouts walk.
    Var_Node* literal(const std::string& name) {
        auto* l = new Var_Node;
        l->Set_name(text(name));
        literals.Add(l);
        return l;
    }
    // An empty text becomes null, which stands for a clause that was not given. The nodes receive
    // pointers to the stored strings, so the container must not move them: a deque keeps its
    // elements in place when it grows at the end, a vector would not.
    const std::string* text(const std::string& t) { return t.empty() ? nullptr : &texts.emplace_back(t); }

    T_List_Save<Var_Node> var_list;
    T_List_Save<Var_Node> literals;

private:
    std::deque<std::string> texts;
};

TEST(ReportNode, PageNumbersAndListing) {
    Items it;
    Report_Node rd;
    rd.Set_Name(it.text("RPT-A"));
    rd.Set_PAGE_LIMIT(it.text("60"));
    rd.Set_HEADING(it.text("1"));
    rd.Set_FIRST_DETAIL(it.text("5"));
    rd.Set_LAST_DETAIL(it.text("LINES"));  // no digits: 0
    EXPECT_EQ(rd.Get_PAGE_LIMIT(), 60);
    EXPECT_EQ(rd.Get_HEADING(), 1);
    EXPECT_EQ(rd.Get_FIRST_DETAIL(), 5);
    EXPECT_EQ(rd.Get_LAST_DETAIL(), 0);
    // FOOTING was never set and reads as 0, the same as a text without digits, so the two cases
    // look alike in the listings.
    EXPECT_EQ(rd.Get_FOOTING(), 0);
    std::ostringstream out;
    rd.print_header(2, out, nullptr);
    // Mode 2 writes fields separated by tabs and mode 1 fixed columns, both from the same numbers.
    rd.print1(2, out, 1, nullptr, nullptr, 1);
    rd.print1(1, out, 1, nullptr, nullptr, 1);
    EXPECT_EQ(out.str(),
              "no\t報告書名\tPAGE LIMIT\tHEADING POS\tFIRST DETAIL POS\tLAST DETAIL POS\tFOOTING POS\n"
              "1\tRPT-A\t60\t1\t5\t0\t0\n"
              "    1 " + Pad("RPT-A", 20) + " " + Pad("60", 10) + " " + Pad("1", 10) + " " + Pad("5", 15) + " " +
                  Pad("0", 10) + " " + Pad("0", 10) + "\n");
    std::ostringstream heading;
    rd.print_header(1, heading, nullptr);
    // The title is set flush right in 80 bytes; the subtraction below needs it to be no longer
    // than that.
    const std::string title = "    ＜＜ Report_Node　一覧 ＞＞  ";
    EXPECT_EQ(heading.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " + Pad("報告書名", 20) +
                                 " " + Pad("PAGE LIMIT", 10) +
                                 " HEADING POS FIRST DETAIL POS LAST DETAIL POS FOOTING POS \n");
}

TEST(ReportNode, KeyOneOrdersByName) {
    Items it;
    Report_Node a, b, unnamed;
    a.Set_Name(it.text("A"));
    b.Set_Name(it.text("B"));
    // The answers are 0 for before, 1 for equal and 2 for after. A report without a name comes
    // before every named one and equals itself.
    EXPECT_EQ(a.Compare1(b, 1), 0);
    EXPECT_EQ(b.Compare1(a, 1), 2);
    EXPECT_EQ(unnamed.Compare1(a, 1), 0);
    EXPECT_EQ(a.Compare1(unnamed, 1), 2);
    EXPECT_EQ(unnamed.Compare1(unnamed, 1), 1);
    EXPECT_EXIT(a.Compare1(b, 2), ::testing::ExitedWithCode(2), "word : 3505  Report_Node compare1 no error  ; no  : 2");
    std::ostringstream out;
    EXPECT_EXIT(a.print1('3', out, 1, nullptr, nullptr, 1), ::testing::ExitedWithCode(2),
                "word : 3628  Report_Node print1 no error  ; no  : 3");
    Screen_Node s;
    EXPECT_EXIT(s.Compare1(s, 3), ::testing::ExitedWithCode(2), "word : 3700  Screen_Node compare1 no error  ; no  : 3");
}

TEST(ReportNode, RecordLayoutRunsTheLinePerGroup) {
    Items it;
    // 01 TYPE DETAIL (unnamed group), its fields at LINE PLUS 1, PLUS 2 and 10.
    auto* detail = it.add<Var_Rep_Node>("", 100, 20);
    // The group has no name, so its TYPE takes the place of the name in the rows, followed by the
    // line reached.
    detail->Set_TYPE(it.text("DE"));
    auto* name = it.add<Var_Rep_Node>("NAME", 100, 5, "X(5)", "PLUS", "1", "1");
    // The value is shown without its quotes and cut to the length of the item: with 5 bytes, HELLO
    // is left.
    name->Add_From_Var(it.literal("'HELLO WORLD'"));
    it.add<Var_Rep_Node>("QTY", 105, 3, "9(3)", "PLUS", "2", "10");
    it.add<Var_Rep_Node>("END", 108, 2, "X(2)", "10", "", "30");
    // A second group starts again from line 0.
    auto* footing = it.add<Var_Rep_Node>("", 200, 4);
    // The three parts are joined to CONTROL FOOTING C in the row, with the line number directly
    // behind: C0, then C1 for SUM.
    footing->Set_TYPE(it.text("CONTROL"));
    footing->Set_TYPE_Word2(it.text("FOOTING"));
    footing->Set_TYPE_Control(it.text("C"));
    it.add<Var_Rep_Node>("SUM", 200, 4, "9(4)", "PLUS", "1", "5");
    it.add<Var_Node>("OUTSIDE", 300, 4);  // belongs to no group

    Report_Node rd;
    rd.Set_Name(it.text("RPT"));
    rd.Add_Rep_Var(detail);
    rd.Add_Rep_Var(footing);
    std::ostringstream out;
    T_List_Save<Report_Node> reports;
    reports.Add(new Report_Node);
    // The report is printed from a copy, so the rows also show that Data_Copy carries over the
    // name and the attached groups.
    reports.First()->Data_Copy(rd);
    reports.Print(102, out, &it.var_list);
    // The line starts at 0 for the group itself. PLUS 1 leads to 1, PLUS 2 to 3, and the plain 10
    // replaces the sum instead of adding to it. Pictures are written out, X(5) as XXXXX. OUTSIDE
    // gives no row.
    EXPECT_EQ(out.str(),
              "RPT\tDE  0\t\t0\t20\t\t\tDE  \t\n"
              "RPT\tDE  1\tNAME\t1\t5\tXXXXX\tHELLO\tNAME\t\n"
              "RPT\tDE  3\tQTY\t10\t3\t999\t\tQTY\t\n"
              "RPT\tDE  10\tEND\t30\t2\tXX\t\tEND\t\n"
              "RPT\tCONTROL FOOTING C0\t\t0\t4\t\t\tCONTROL FOOTING C\t\n"
              "RPT\tCONTROL FOOTING C1\tSUM\t5\t4\t9999\t\tSUM\t\n");
}

TEST(ScreenNode, LayoutMergesEarlierItemsByLine) {
    Items it;
    auto* first = it.add<Var_Screen_Node>("S1", 1, 10);
    it.add<Var_Screen_Node>("A", 1, 2, "X(2)", "5", "", "1");
    it.add<Var_Screen_Node>("B", 3, 2, "X(2)", "3", "", "4");
    auto* second = it.add<Var_Screen_Node>("S2", 11, 10);
    it.add<Var_Screen_Node>("C", 11, 2, "X(2)", "4", "", "7");
    Screen_Node scr;
    scr.Set_Name(it.text("SCR"));
    scr.Add_Screen_Var(first);
    scr.Add_Screen_Var(second);
    std::ostringstream out;
    // The numbers in the expected rows are columns and lengths; the line of a named item shows
    // only through the order of the rows.
    scr.print1(102, out, 1, nullptr, &it.var_list, 1);
    // Row: name, the screen item and the row item in mode 9 (a named item shows
    // its name, no TAB), a TAB, the row item's layout fields, its values (a TAB
    // for none) and its name.
    EXPECT_EQ(out.str(),
              "SCR\tS1S1\tS1\t0\t10\t\t\tS1\n"
              "SCR\tS1B\tB\t4\t2\tXX\t\tB\n"
              "SCR\tS1A\tA\t1\t2\tXX\t\tA\n"
              "SCR\tS2S1\tS1\t0\t10\t\t\tS1\n"
              "SCR\tS2S2\tS2\t0\t10\t\t\tS2\n"
              "SCR\tS2B\tB\t4\t2\tXX\t\tB\n"
              "SCR\tS2C\tC\t7\t2\tXX\t\tC\n"
              "SCR\tS2A\tA\t1\t2\tXX\t\tA\n");
}

TEST(ScreenNode, UnnamedScreenItemShowsItsLine) {
    Items it;
    // Without a name the item shows its LINE text, two blanks and the line reached: 2 at first,
    // then 3 once F has added PLUS 1. The first row holds this twice because the screen item is
    // also its own row item.
    auto* top = it.add<Var_Screen_Node>("", 1, 4, "", "2");
    it.add<Var_Screen_Node>("F", 1, 4, "X(4)", "PLUS", "1", "3");
    Screen_Node scr;
    scr.Set_Name(it.text("SCR"));
    scr.Add_Screen_Var(top);
    std::ostringstream out;
    scr.print1(102, out, 1, nullptr, &it.var_list, 1);
    EXPECT_EQ(out.str(),
              "SCR\t2  22  2\t\t0\t4\t\t\t2  \n"
              "SCR\t2  3F\tF\t3\t4\tXXXX\t\tF\n");
}

TEST(ScreenNode, ListingAndDescriptionViews) {
    Items it;
    auto* top = it.add<Var_Screen_Node>("S1", 1, 4);
    Screen_Node scr;
    scr.Set_Name(it.text("SCR"));
    scr.Add_Screen_Var(top);
    std::ostringstream listing;
    scr.print_header(2, listing, nullptr);
    scr.print1(2, listing, 3, nullptr, nullptr, 1);
    scr.print1(1, listing, 3, nullptr, nullptr, 1);
    EXPECT_EQ(listing.str(), "no\tSCREN名\n3\tSCR\n    3 " + Pad("SCR", 20) + "\n");
    std::ostringstream heading;
    scr.print_header(1, heading, nullptr);
    const std::string title = "    ＜＜ Screen_Node　一覧 ＞＞  ";
    EXPECT_EQ(heading.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " +
                                 Pad("ＳＣＲＥＥＮ名", 20) + " \n");

    std::ostringstream written, read;
    scr.print1(101, written, 1, nullptr, &it.var_list, 1);
    scr.print1(103, read, 1, nullptr, &it.var_list, 1);
    // 101 shows where the values come from, 103 where they go to.
    EXPECT_EQ(written.str().rfind("SCR  update or write set description \nno\t", 0), 0u) << written.str();
    EXPECT_NE(written.str().find("参照変数"), std::string::npos);
    EXPECT_EQ(read.str().rfind("SCR  read  description \nno\t", 0), 0u) << read.str();
    EXPECT_NE(read.str().find("set 変数/定数"), std::string::npos);
    // The mode is passed as a character, and the message shows it as one: 9, not its code.
    EXPECT_EXIT(scr.print1('9', written, 1, nullptr, nullptr, 1), ::testing::ExitedWithCode(2),
                "Screen_Node print1 no error  ; no  : 9");
}

}  // namespace
