// PERFORM entries, their ranges, the PERFORM tree and its drawing script.
#include "model/perform_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/result_file.h"
#include "model/excel.h"
#include "model/label_node.h"
#include "model/node_flow.h"
#include "model/rfflow.h"
#include "platform/files.h"
#include "tests/support/run_child.h"

namespace {

// A small procedure division: labels, PERFORM statements and their words. The
// texts live here as the string pool would keep them.
class Program {
public:
    Label_Node* label(const std::string& name, int line, bool section = false,
                      const std::vector<std::string>& comment = {}) {
        auto* l = new Label_Node;
        l->Set_Name(text(name));
        l->Set_Line(line);
        l->Set_Line_Abs(line + abs_offset);
        l->Set_Section(section ? 1 : 0);
        T_List<Word_Node> words;
        for (const auto& c : comment) words.Add(word(c, line - 1));
        l->Set_Comment(words);
        labels.Add(l);
        return l;
    }

    // PERFORM from [THRU thru] [UNTIL until...] written on the given line.
    Perform_Node* perform(int at, const std::string& from, const std::string& thru = "",
                          const std::vector<std::string>& until = {}) {
        auto* p = new Perform_Node;
        performs.Add(p);
        p->Set_Line(word("PERFORM", at));
        p->Set_From_Label(word(from, at), &labels);
        if (!thru.empty()) p->Set_Thru_Label(word(thru, at), &labels);
        for (const auto& u : until) p->Add_Until_Word(word(u, at));
        p->Set_Range_End(&labels);
        return p;
    }

    Word_Node* word(const std::string& t, int line) {
        words.push_back(std::make_unique<Word_Node>());
        Word_Node* w = words.back().get();
        w->word = text(t);
        w->no_line = line;
        w->no_line_abs = line + abs_offset;
        return w;
    }

    const std::string* text(const std::string& t) { return &texts.emplace_back(t); }

    int abs_offset = 0;
    T_List_Save<Label_Node> labels;
    T_List_Save<Perform_Node> performs;

private:
    std::deque<std::string> texts;
    std::vector<std::unique_ptr<Word_Node>> words;
};

std::string Draw(T_Tree_List_Save<Perform_Node2>& tree) {
    std::ostringstream out;
    Excel excel(Excel::Flow_Size{}, out, 2, 1, 2, 1);
    tree.Print_Flow(2, &excel, nullptr);
    return out.str();
}

TEST(PerformNode, RangeEndsFollowTheNextLabelOrTheThruLabel) {
    Program p;
    p.abs_offset = 100;  // absolute lines differ from member lines
    p.label("PROCEDURE", 10);
    p.label("A", 20);
    p.label("B", 30);
    p.label("S1", 40, true);
    p.label("S1-P1", 45);
    p.label("S2", 60, true);
    p.label("PROCEDURE", 90, true);  // end entry
    struct Case {
        std::string from, thru;
        int start, start_abs, end, end_abs;
    } cases[] = {
        {"A", "", 20, 120, 29, 129},     // paragraph: up to the next label
        {"S1", "", 40, 140, 59, 159},    // section: its paragraphs included
        {"S1-P1", "", 45, 145, 59, 159}, // the paragraph after it is a section
        {"A", "B", 20, 120, 30, 139},    // THRU: the THRU line, the range to B's end
        {"A", "S1", 20, 120, 40, 159},   // THRU a section: its paragraphs included
        {"A", "S2", 20, 120, 60, 189},   // THRU the last section: up to the end entry
        {"S2", "", 60, 160, 89, 189},    // the last section reaches the end entry
        {"PROCEDURE", "", 10, 110, 19, 119},  // a lookup finds the first label
    };
    for (const auto& c : cases) {
        Perform_Node* e = p.perform(12, c.from, c.thru);
        SCOPED_TRACE(c.from + " " + c.thru);
        EXPECT_EQ(e->Get_From_Line(), c.start);
        EXPECT_EQ(e->Get_From_Line_Abs(), c.start_abs);
        EXPECT_EQ(e->Get_Thru_Line(), c.end);
        EXPECT_EQ(e->Get_Thru_Line_Abs(), c.end_abs);
        EXPECT_EQ(e->Get_Thru_Name(), c.thru);
        EXPECT_EQ(e->Get_Line(), 12);
        EXPECT_EQ(e->Get_Line_Abs(), 112);
    }
}

// A lookup by name reads a short LABEL LIST through and searches a long one
// through its index: both find the first label of the name and leave the
// list's cursor and current label as the list's own search does, and PERFORM
// ranges come out alike.
TEST(PerformNode, LabelLookupMatchesTheListSearchAtEveryLength) {
    for (const int fillers : {0, 3, 40}) {
        SCOPED_TRACE(fillers);
        Program p;
        p.label("PROCEDURE", 10);
        p.label("A", 20);
        p.label("S1", 40, true);
        p.label("A", 50);  // a second label of the name
        p.label("S2", 60, true);
        p.label("PROCEDURE", 90, true);  // end entry
        for (int i = 0; i < fillers; ++i) p.label("F" + std::to_string(i), 100 + i);
        for (const std::string name : {"PROCEDURE", "A", "S1", "S2", "F2", "NONE", ""}) {
            SCOPED_TRACE(name);
            Label_Node key;
            key.Set_Name(p.text(name));
            Label_Node* expected = p.labels.Search(&key, 1);
            const auto* expected_cursor = p.labels.Get_Cursor();
            const Label_Node* expected_current = p.labels.Get_Current();
            p.labels.Top();
            EXPECT_EQ(Search_Label_Name(&p.labels, p.text(name)), expected);
            EXPECT_EQ(p.labels.Get_Cursor(), expected_cursor);
            EXPECT_EQ(p.labels.Get_Current(), expected_current);
            EXPECT_FALSE(p.labels.Get_Hold());
        }
        Perform_Node* a = p.perform(12, "A");
        EXPECT_EQ(a->Get_From_Line(), 20);
        EXPECT_EQ(a->Get_Thru_Line(), 39);
        Perform_Node* thru = p.perform(12, "A", "A");
        EXPECT_EQ(thru->Get_Thru_Line(), 20);
        EXPECT_EQ(thru->Get_Thru_Line_Abs(), 39);
        Perform_Node* s1 = p.perform(12, "S1");
        EXPECT_EQ(s1->Get_Thru_Line(), 59);
    }
}

TEST(PerformNode, FlowNodeGetsTheRange) {
    Program p;
    p.label("PROCEDURE", 10);
    p.label("A", 20);
    p.label("B", 30);
    p.label("PROCEDURE", 40, true);
    Node_Flow_Perform flow;
    auto* e = new Perform_Node;
    p.performs.Add(e);
    e->Set_Node_Flow(&flow);
    e->Set_From_Label(p.word("A", 12), &p.labels);
    e->Set_Thru_Label(p.word("B", 12), &p.labels);
    EXPECT_EQ(flow.Get_Range_Start_Line(), 20);
    EXPECT_EQ(flow.Get_Range_End_Line_Abs(), 30);
}

TEST(PerformNode, ListingRowAndUntilText) {
    Program p;
    p.label("PROCEDURE", 10);
    p.label("A", 20);
    p.label("PROCEDURE", 40, true);
    Perform_Node* e = p.perform(12, "A", "", {"X", "=", "1"});
    EXPECT_EQ(e->Get_Until_Text(), "X = 1 ");
    std::ostringstream out;
    p.performs.Print(1, out);
    EXPECT_EQ(out.str(),
              "    ＜＜ perform　一覧 ＞＞  \n"
              "no\t line no\t abs\t from label\t line no\t abs\t thru label\t line no\t abs\t until\n"
              "1\t 12\t 12\t A\t 20\t 20\t \t 39\t 39\t X = 1 \n");
    std::ostringstream quiet;
    p.performs.Print(2, quiet);
    EXPECT_EQ(quiet.str(), "");
}

TEST(PerformMainEnd, FirstRangeStartOrKeptValue) {
    Program p;
    p.abs_offset = 5;
    p.label("PROCEDURE", 10);
    p.label("A", 20);
    p.label("B", 30);
    p.label("PROCEDURE", 40, true);
    std::int32_t line = 0, abs = 0;
    Perform_Main_End(p.performs, line, abs);
    EXPECT_EQ(abs, 0);  // no PERFORM at all
    EXPECT_EQ(line, 0);
    p.perform(11, "B");
    p.perform(12, "A");
    p.perform(13, "A");
    Perform_Main_End(p.performs, line, abs);
    EXPECT_EQ(line, 20);
    EXPECT_EQ(abs, 25);
    std::int32_t stop_line = 14, stop_abs = 14;  // a STOP RUN was found
    Perform_Main_End(p.performs, stop_line, stop_abs);
    EXPECT_EQ(stop_line, 14);
    EXPECT_EQ(stop_abs, 14);
}

// The main line performs A and B THRU C. A's last line performs D, and so does
// B; D performs itself. C performs A, inside the range of B THRU C, which
// takes C's statements.
class PerformTree : public ::testing::Test {
protected:
    void SetUp() override {
        p.label("PROCEDURE", 10);
        p.label("MAIN-P", 11);
        p.label("A", 20, false, {"*  PAYMENT ---- CHECK"});
        p.label("B", 30);
        p.label("C", 40);
        p.label("D", 50, false, {"*" + std::string(49, 'x') + "漢字"});
        p.label("PROCEDURE", 60, true);
        p.perform(12, "A");
        p.perform(13, "B", "C");
        p.perform(29, "D", "", {"X", "=", "1"});
        p.perform(31, "D");
        p.perform(41, "A");
        p.perform(51, "D");
        Make_Perform_Tree(tree, p.performs, p.labels, 14, 14);  // STOP RUN on line 14
    }

    Program p;
    T_Tree_List_Save<Perform_Node2> tree;
};

std::string Pad(const std::string& text, std::size_t width) {
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// One line of the indented tree listing, laid out by hand.
std::string Listing_Row(int level, const std::string& line, const std::string& from, const std::string& from_line,
                        const std::string& thru, const std::string& thru_line, const std::string& until,
                        const std::string& comment) {
    return std::string(8 * (level - 1), ' ') + "<  > " + Pad(line, 5) + Pad(from, 15) + "<" + from_line + "> - " +
           Pad(thru, 15) + "<" + thru_line + "> " + Pad(until, 20) + " <" + comment + ">\n";
}

TEST_F(PerformTree, SharedParagraphsRepeatAndRecursionStops) {
    EXPECT_EQ(tree.Get_Node_Count(), 10);
    EXPECT_EQ(tree.Get_Max_Level(), 5);
    const std::string title = "    ＜＜ perform　tree 一覧 ＞＞  ";  // 34 bytes
    const std::string d = "*" + std::string(49, 'x') + "漢字 ";
    std::ostringstream out;
    tree.Print(1, out);
    EXPECT_EQ(out.str(), std::string(46, ' ') + title + "\n" +
                             "<回数> line no from label<line no> - thru label<line no> until" + std::string(15, ' ') +
                             "<comment>\n" +
                             Listing_Row(1, "0", "PROCEDURE", "10", "", "14", "", "") +
                             Listing_Row(2, "12", "A", "20", "", "29", "", "* PAYMENT - CHECK ") +
                             Listing_Row(3, "29", "D", "50", "", "59", "X = 1 ", d) +
                             Listing_Row(4, "51", "D", "50", "", "59", "", d) +
                             Listing_Row(2, "13", "B", "30", "C", "40", "", "") +
                             Listing_Row(3, "31", "D", "50", "", "59", "", d) +
                             Listing_Row(4, "51", "D", "50", "", "59", "", d) +
                             Listing_Row(3, "41", "A", "20", "", "29", "", "* PAYMENT - CHECK ") +
                             Listing_Row(4, "29", "D", "50", "", "59", "X = 1 ", d) +
                             Listing_Row(5, "51", "D", "50", "", "59", "", d));
}

TEST_F(PerformTree, DrawingScriptRecords) {
    // Worked out by hand. Layout: the leaves in preorder are A-D-D (row place
    // 0), B-D-D (1) and B-A-D-D (2), so the main line spans 3, A 1 at 0, B 2
    // at 1. Origin 0, 0: row = 3 + 2 - (position + width); X = 3 column (the
    // level); Y = 3 row + (3n - 1) / 2 for a span of n; a connector starts at
    // X + 1 and Y + 1. The main line: row 2, Y 6 + 4; its fork meets A (row 4,
    // Y 13) and B (row 2, span 2, Y 8) at 14 and 9. The THRU box of B shows
    // C's own line 40, though its range reaches D's label.
    const std::string cut(49, 'x');  // the 50-byte cut falls before the double-byte character
    EXPECT_EQ(Draw(tree),
              "A\t0\t0\t0\n"
              "1\t3\t10\t0\t10 PROCEDURE\t14 \t\t\n"
              "3\t5\t14\t5\t14\n"
              "4\t4\t11\t4\t11\n"
              "5\t5\t9\t5\t9\n"
              "6\t5\t13\t5\t9\n"
              "1\t6\t13\t12\t20 A\t29 \t* PAYMENT - CHECK \t\n"
              "2\t7\t14\t8\t14\n"
              "1\t9\t13\t29\t50 D\t59 \t" + cut + "\tX = 1 \n"
              "2\t10\t14\t11\t14\n"
              "1\t12\t13\t51\t50 D\t59 \t" + cut + "\t\n"
              "1\t6\t8\t13\t30 B\t40 C\t\t\n"
              "3\t8\t11\t8\t11\n"
              "4\t7\t9\t7\t9\n"
              "5\t8\t8\t8\t8\n"
              "6\t8\t10\t8\t8\n"
              "1\t9\t10\t31\t50 D\t59 \t" + cut + "\t\n"
              "2\t10\t11\t11\t11\n"
              "1\t12\t10\t51\t50 D\t59 \t" + cut + "\t\n"
              "1\t9\t7\t41\t20 A\t29 \t* PAYMENT - CHECK \t\n"
              "2\t10\t8\t11\t8\n"
              "1\t12\t7\t29\t50 D\t59 \t" + cut + "\tX = 1 \n"
              "2\t13\t8\t14\t8\n"
              "1\t15\t7\t51\t50 D\t59 \t" + cut + "\t\n");
}

TEST(PerformTreeEdges, MainLineAloneAndEmptyLabelList) {
    Program p;
    p.label("PROCEDURE", 10);
    p.label("PROCEDURE", 20, true);
    T_Tree_List_Save<Perform_Node2> tree;
    Make_Perform_Tree(tree, p.performs, p.labels, 0, 0);
    EXPECT_EQ(tree.Get_Node_Count(), 1);
    EXPECT_EQ(Draw(tree), "A\t0\t0\t0\n1\t3\t7\t0\t10 PROCEDURE\t0 \t\t\n");

    Program none;  // no procedure division header: no label at all
    T_Tree_List_Save<Perform_Node2> bare;
    Make_Perform_Tree(bare, none.performs, none.labels, 0, 0);
    EXPECT_EQ(Draw(bare), "A\t0\t0\t0\n1\t3\t7\t0\t0 \t0 \t\t\n");
    std::ostringstream out;
    bare.Print(1, out);
    EXPECT_NE(out.str().find(Listing_Row(1, "0", "", "0", "", "0", "", "")), std::string::npos);
}

TEST(PerformTreeEdges, IndirectRecursionStopsOnThePath) {
    // The main line performs A; A performs B; B performs A again.
    Program p;
    p.label("PROCEDURE", 10);
    p.label("A", 20);
    p.label("B", 30);
    p.label("PROCEDURE", 40, true);
    p.perform(12, "A");
    p.perform(21, "B");
    p.perform(31, "A");
    T_Tree_List_Save<Perform_Node2> tree;
    Make_Perform_Tree(tree, p.performs, p.labels, 0, 0);  // no STOP: the main line ends at A's label
    EXPECT_EQ(tree.Get_Node_Count(), 4);
    EXPECT_EQ(tree.Get_Max_Level(), 4);
    EXPECT_EQ(Draw(tree),
              "A\t0\t0\t0\n"
              "1\t3\t7\t0\t10 PROCEDURE\t20 \t\t\n"
              "2\t4\t8\t5\t8\n"
              "1\t6\t7\t12\t20 A\t29 \t\t\n"
              "2\t7\t8\t8\t8\n"
              "1\t9\t7\t21\t30 B\t39 \t\t\n"
              "2\t10\t8\t11\t8\n"
              "1\t12\t7\t31\t20 A\t29 \t\t\n");
}

TEST(PerformTreeEdges, BoxCommentCutsAtFiftyBytes) {
    struct Case {
        std::string word;  // the comment line; its text gains one blank
        std::string box;
    } cases[] = {
        {"*" + std::string(47, 'a'), "*" + std::string(47, 'a') + " "},   // 49 bytes: whole
        {"*" + std::string(48, 'a'), std::string(48, 'a') + " "},         // 50 bytes: first byte dropped
        {"*" + std::string(78, 'a'), std::string(50, 'a')},               // 80 bytes: bytes 2 to 51
        {"*" + std::string(49, 'a') + "漢", std::string(49, 'a')},        // the character is not split
        {"漢" + std::string(48, 'a'), std::string(48, 'a') + " "},        // a first character goes whole
    };
    for (const auto& c : cases) {
        Program p;
        Label_Node* l = p.label("A", 10, false, {c.word});
        Perform_Node2 e;
        e.Set_From(10, 10, l);
        EXPECT_EQ(e.Get_Box_Comment(), c.box) << c.word;
    }
}

TEST(PerformTreeEdges, KeyOneComparesTheRangeStartsThenTheRangeEnds) {
    const struct {
        std::int32_t start, end, other_start, other_end;
        int expected;
    } cases[] = {
        {10, 20, 10, 20, 1}, {10, 20, 11, 15, 0}, {12, 5, 11, 30, 2},
        {10, 19, 10, 20, 0}, {10, 21, 10, 20, 2}, {-5, 20, 3, 20, 0},  // signed
    };
    for (const auto& c : cases) {
        Perform_Node2 a, b;
        a.Set_From(1, c.start, nullptr);
        a.Set_Thru(1, c.end);
        b.Set_From(1, c.other_start, nullptr);
        b.Set_Thru(1, c.other_end);
        EXPECT_EQ(a.Compare1(b, 1), c.expected) << c.start << "-" << c.end << " : " << c.other_start << "-" << c.other_end;
    }
}

// Mode 1 draws a node through the RFFlow chart writer: the box holds the
// statement line, the FROM line and label, the comment and the THRU line on
// four lines; a node with an UNTIL text gets it as a label line beside the box.
TEST(PerformTreeEdges, ModeOneDrawsTheUntilTextAsALabelBesideTheBox) {
    platform::File_System files;
    tvtest::WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
    const tvtest::Child_Result r = tvtest::Run_Child(dir, "", [&files] {
        const Rfflow::Flow_Size size = {10, 100, 8, 12, 6, 6, 5};
        const std::string program = "PGMA";
        auto chart_file = [&](const char* name, const std::function<void(Rfflow&)>& draw) {
            Result_File out;
            out.Open_Binary(files, "test", 1, name);
            Rfflow chart(files, size, program, "date\n", out);
            draw(chart);
            chart.Finish();
            out.Close();
        };
        Program p;
        p.label("A", 10);
        p.label("B", 20);
        Perform_Node2 e;
        e.Set_Perform(*p.perform(5, "A", "", {"X", "=", "1"}));
        chart_file("node.flo", [&](Rfflow& chart) { e.Print_Flow(1, &chart, 1, nullptr, 2, 1, 1, 0, 0, 0, 0, 0, 2); });
        chart_file("want.flo", [](Rfflow& chart) {
            chart.Put_Box(2, 1, 1, "5\\n1 10 A\\n1 \\n1 19 ");
            chart.Put_Label(2, 1, 1, "X = 1 ");
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string drawn = dir.read("node.flo");
    EXPECT_EQ(drawn, dir.read("want.flo"));
    const std::string tmpl = dir.read("rfflowcon.dat");
    const std::string zero(1, '\0');
    ASSERT_GT(drawn.size(), tmpl.size() + 2 * 160);
    EXPECT_EQ(drawn.substr(tmpl.size() + 2 * 160),
              zero + "{}\\c1 \\s5 5\\n1 10 A\\n1 \\n1 19 " + zero + "{}\\c1 \\s5 X = 1 " + zero);
}

TEST(PerformTreeEdges, UnsupportedModesEndTheRun) {
    Perform_Node2 e;
    EXPECT_EXIT(e.Print_Flow('3', nullptr, 1, nullptr, 1, 0, 1, 0, 0, 0, 0, 0, 1), ::testing::ExitedWithCode(2),
                "word : 3060  Perform_Node2 print1 no error  ; no  : 3");
    EXPECT_EXIT(e.Compare1(e, 2), ::testing::ExitedWithCode(2), "word : 2860  Perform_Node2 Compare1 no error");
    Program p;
    p.label("A", 10);
    EXPECT_EXIT(p.perform(12, "NOWHERE"), ::testing::ExitedWithCode(2),
                "word : 2749  label not found at label list error  ; label : NOWHERE");
}

}  // namespace
