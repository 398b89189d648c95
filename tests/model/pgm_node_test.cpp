// Called programs: keys, the SUB-PROG LIST rebuild, the linkage areas, the
// listings and the linkage description; the cross-program CALL relations.
#include "model/pgm_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"

namespace {

// The data items of a small program and its CALL statements.
class Items : public Element_Items {
public:
    // The defaults put an item on bytes 1 to 4, so items made by name alone share one area. That
    // is enough where only names matter; cases that depend on areas pass their own position and
    // length.
    Var_Node* var(const std::string& name, int pos_abs = 1, int length = 4) {
        return item(name, 1, pos_abs, length);
    }

    // One CALL statement.
    Pgm_Node* call(Var_Node* callee, std::initializer_list<Var_Node*> using_items, const char* control = "CALL") {
        // The new node is handed over to calls, and the returned pointer only serves to look at it
        // later. One Inc_Count stands for one CALL statement, so two entries with the same callee
        // add up to 2 in the rebuild.
        auto* p = new Pgm_Node;
        // The callee may be null: the entry then has no operand, as in the last test of the file.
        p->Set_Var(callee);
        p->Set_Control(text(control));
        for (Var_Node* u : using_items) p->Add_Using_Var(u);
        p->Inc_Count();
        calls.Add(p);
        return p;
    }

    T_List_Save<Pgm_Node> calls;
};

// Widths count bytes, and a double-byte character counts two: 変数 takes four bytes and gets six
// blanks at width 10. A text that already fills the width comes back whole, never cut.
std::string Pad(const std::string& t, std::size_t width) {
    return t.size() < width ? t + std::string(width - t.size(), ' ') : t;
}

TEST(PgmNode, KeyOneIgnoresParametersKeyTwoComparesThem) {
    Items it;
    Var_Node* pgma = it.literal("'PGMA'");
    Var_Node* a = it.var("A");
    Var_Node* b = it.var("B");
    Pgm_Node* with_a = it.call(pgma, {a});
    Pgm_Node* with_b = it.call(pgma, {b});
    Pgm_Node* with_a_b = it.call(pgma, {a, b});
    Pgm_Node* other = it.call(it.literal("'PGMB'"), {a});
    // Compare1 answers 0 for before, 1 for equal and 2 for after. Key 1 looks at the callee alone,
    // so the calls with A and with B are equal; key 2 goes on to the parameters.
    struct Case {
        Pgm_Node *x, *y;
        int key, expected;
    } cases[] = {
        {with_a, with_b, 1, 1}, {with_a, with_b, 2, 0}, {with_b, with_a, 2, 2},
        {with_a, with_a_b, 2, 0},  // a prefix sorts first
        {with_a_b, with_a, 2, 2}, {with_a, with_a, 2, 1}, {with_a, other, 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.x->Compare1(*c.y, c.key), c.expected) << c.key;
    // An unknown key ends the process with code 2. EXPECT_EXIT runs the call in a child process,
    // so the exit does not stop the other tests, and matches the message on the child's standard
    // error.
    EXPECT_EXIT(with_a->Compare1(*with_b, 3), ::testing::ExitedWithCode(2),
                "word : 3125  Pgm_Node Compare1 no error  ; no  : 3");
}

TEST(PgmNode, RebuildCountsCallsAndOpensMovedNames) {
    Items it;
    Var_Node* pgma = it.literal("'PGMA'");
    it.call(pgma, {it.var("A")});
    it.call(pgma, {it.var("B")});
    // MOVE 'PGMA' TO WS-PGM, MOVE 'PGMB' TO WS-PGM, CALL WS-PGM.
    Var_Node* ws_pgm = it.var("WS-PGM");
    // 'PGMB' is added before 'PGMA', yet the expected rows have 'PGMA' first: the rows follow the
    // order of the names, not the order of the moves.
    ws_pgm->Add_From_Var(it.literal("'PGMB'"));
    ws_pgm->Add_From_Var(pgma);
    it.call(ws_pgm, {});
    T_List_Save<Pgm_Node> rebuilt;
    T_List<Pgm_Node> visited;
    // Key 1 fills the list given as third argument; key 2, used for the linkage areas below, fills
    // the fourth. The one not wanted is null.
    it.calls.Append_Absent(1, visited, &rebuilt, nullptr);
    std::ostringstream out;
    rebuilt.Print(2, out);
    // Three CALL statements give four rows. The two direct calls of 'PGMA' merge into one row with
    // count 2, while WS-PGM keeps a row of its own and opens one more for each moved literal. The
    // moved 'PGMA' stays apart from the direct one because its variable differs.
    EXPECT_EQ(out.str(),
              "no\t変数\tリテラル\tcontrol\t名称\tcnt\n"
              "1\t'PGMA'\t'PGMA'\tCALL\t\t2\n"
              "2\tWS-PGM\tWS-PGM\tCALL\t\t1\n"
              "3\tWS-PGM\t'PGMA'\tCALL\t\t1\n"
              "4\tWS-PGM\t'PGMB'\tCALL\t\t1\n");
    EXPECT_EQ(rebuilt.First()->Get_Using_List().Get_Count(), 1);  // the parameters of the first call
}

TEST(PgmNode, UsingParametersGiveLinkageAreas) {
    Items it;
    Var_Node* a = it.var("A", 1, 10);
    Var_Node* b = it.var("B", 11, 5);
    // A is passed three times but counts 2: the repeat inside one call adds nothing, the second
    // call does. An area ends at position + length - 1, so A at 1 with length 10 gives 1-10 and B
    // at 11 with length 5 gives 11-15.
    it.call(it.literal("'PGMA'"), {a, b, a});
    it.call(it.literal("'PGMB'"), {a});
    T_List_Save<Pos_From_To_Node> areas;
    T_List<Pgm_Node> visited;
    it.calls.Append_Absent(2, visited, nullptr, &areas);
    std::string pairs;
    // Top rewinds the list before Next walks it, and Next returns null at the end. Get_Node_Count
    // speaks for the node Next has just returned, so it has to be read inside the loop.
    areas.Top();
    while (Pos_From_To_Node* p = areas.Next()) {
        pairs += std::to_string(p->Get_From()) + "-" + std::to_string(p->Get_To()) + "x" +
                 std::to_string(areas.Get_Node_Count()) + " ";
    }
    EXPECT_EQ(pairs, "1-10x2 11-15x1 ");
    Pgm_Node* p = it.calls.First();
    EXPECT_EXIT(p->list_process1('3', visited, nullptr, nullptr), ::testing::ExitedWithCode(2),
                "word : 3168  pgm_node list_process1 no error  ; no  : 3");
}

TEST(PgmNode, ListingAndLinkageDescription) {
    Items it;
    Var_Node* a = it.var("A", 1, 4);
    Var_Node* ws_pgm = it.var("WS-PGM", 20, 8);
    Pgm_Node* p = it.call(ws_pgm, {a, it.literal("'X'")}, "LINK");
    // The item fills the literal column while the callee keeps the variable column, the same shape
    // as the rows the rebuild opens for moved names.
    p->Set_Item(it.literal("'PGMB'"));
    std::ostringstream out;
    p->print_header(1, out, nullptr);
    // The last argument is what the cnt column shows here: 4, although the entry itself was
    // counted once.
    p->print1(1, out, 2, nullptr, nullptr, 4);
    const std::string title = "    ＜＜ program　一覧 ＞＞  ";
    EXPECT_EQ(out.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " + Pad("変数", 10) + " " +
                             Pad("リテラル", 10) + " " + Pad("control", 10) + " " + Pad("名称", 30) + "        cnt\n" +
                             "    2 " + Pad("WS-PGM", 10) + " " + Pad("'PGMB'", 10) + " " + Pad("LINK", 10) + " " +
                             Pad("", 30) + "          4\n");
    std::ostringstream description;
    p->print1(101, description, 1, nullptr, &it.vars, 1);
    // rfind with start 0 finds the text only at the very beginning, so this checks how the
    // description opens and leaves the table after it free.
    EXPECT_EQ(description.str().rfind("WS-PGM : 'PGMB'  sub program linkage set description  A 'X' \nno\t", 0), 0u)
        << description.str();
    EXPECT_NE(description.str().find("参照変数"), std::string::npos);
    // Mode 99 traces on the standard output: the fixed-column row with the
    // entry's own count, then the USING parameters by name.
    std::ostringstream own_count_row, unused;
    p->print1(1, own_count_row, 3, nullptr, nullptr, p->Get_Count());
    testing::internal::CaptureStdout();
    // The 9 must not appear: mode 99 prints the entry's own count, which is why the expected row
    // was made with Get_Count. The stream argument stays empty.
    p->print1(99, unused, 3, nullptr, nullptr, 9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), own_count_row.str() + "A 'X' \n");
    EXPECT_EQ(unused.str(), "");
    EXPECT_EXIT(p->print1('7', out, 1, nullptr, nullptr, 1), ::testing::ExitedWithCode(2),
                "word : 3277  Pgm_Node print1 no error  ; no  : 7");
}

TEST(PgmNode2, RelationsOfTheRun) {
    Items it;
    const std::string pgma = "PGMA", pgmb = "PGMB";
    Pgm_Node* to_a = it.call(it.literal("'PGMA'"), {});
    Pgm_Node* to_ws = it.call(it.var("WS-PGM"), {});
    Pgm_Node* xctl_a = it.call(it.literal("'PGMA'"), {}, "XCTL");
    Pgm_Node* unnamed = it.call(it.var(""), {});
    Pgm_Node* unnamed_xctl = it.call(it.var(""), {}, "XCTL");
    Pgm_Node2 self, b_calls_a, b_calls_ws, b_xctl_a, none_a, none_b, none_xctl;
    // The literal loses its quotes on the way into the relation. When it then equals the calling
    // program, 0xFF is appended, so a self call sorts after calls of PGMA from elsewhere.
    self.Set_Data(*to_a, &pgma);
    b_calls_a.Set_Data(*to_a, &pgmb);
    b_calls_ws.Set_Data(*to_ws, &pgmb);
    b_xctl_a.Set_Data(*xctl_a, &pgmb);
    none_a.Set_Data(*unnamed, &pgma);
    none_b.Set_Data(*unnamed, &pgmb);
    none_xctl.Set_Data(*unnamed_xctl, &pgmb);
    EXPECT_EQ(self.Get_Literal(), "PGMA\xFF");  // a program calling itself
    EXPECT_EQ(b_calls_a.Get_Literal(), "PGMA");
    // Nothing was moved to WS-PGM, so the relation knows the variable but no literal.
    EXPECT_EQ(b_calls_ws.Get_Literal(), "");
    EXPECT_EQ(b_calls_ws.Get_Var(), "WS-PGM");
    // Key 1 compares the callee and, where there is none, the calling program. Key 2 settles what
    // key 1 leaves equal by the call word.
    struct Case {
        Pgm_Node2 *x, *y;
        int key, expected;
    } cases[] = {
        {&none_a, &none_b, 1, 0},        // no callee: told apart by the calling programs
        {&none_b, &none_a, 1, 2},
        {&none_a, &b_calls_ws, 1, 0},    // and before every relation with one
        {&b_calls_ws, &b_calls_a, 1, 0}, // an empty literal first
        {&b_calls_a, &b_xctl_a, 1, 1},
        {&b_calls_a, &b_xctl_a, 2, 0},   // CALL before XCTL
        {&b_calls_a, &self, 1, 0},       // PGMA before PGMA and 0xFF
        {&none_b, &none_xctl, 1, 1},     // one caller: equal under key 1
        {&none_b, &none_xctl, 2, 0},     // without a callee the call word still counts
        {&none_xctl, &none_b, 2, 2},
        {&none_a, &none_b, 2, 0},
        {&none_a, &none_xctl, 2, 0},     // the caller decides before the call word
    };
    for (const auto& c : cases) EXPECT_EQ(c.x->Compare1(*c.y, c.key), c.expected) << c.key;
    std::ostringstream out;
    b_xctl_a.print_header(2, out, nullptr);
    b_xctl_a.print1(2, out, 1, nullptr, nullptr, 1);
    self.print1(2, out, 2, nullptr, nullptr, 1);
    EXPECT_EQ(out.str(),
              "no\t変数\tリテラル\tCONTROL\t名称\tprogram\tcnt\n"
              "1\t'PGMA'\tPGMA\tXCTL\t\tPGMB\t1\n"
              "2\t'PGMA'\tPGMA\xFF\tCALL\t\tPGMA\t1\n");
    EXPECT_EXIT(self.Compare1(self, 3), ::testing::ExitedWithCode(2),
                "word : 3352  Pgm_Node2 compare1 no error  ; no  : 3");
    EXPECT_EXIT(self.print1('3', out, 3, nullptr, nullptr, 1), ::testing::ExitedWithCode(2),
                "word : 3443  Pgm_Node2 print1 no error  ; no  : 3");
}

TEST(PgmNode2, FixedColumnListing) {
    Items it;
    const std::string pgmb = "PGMB";
    Pgm_Node2 r;
    r.Set_Data(*it.call(it.literal("'PGMA'"), {}, "LINK"), &pgmb);
    std::ostringstream out;
    r.print_header(1, out, nullptr);
    r.print1(1, out, 3, nullptr, nullptr, 9);  // the relation's own count, not the node count
    const std::string title = "    ＜＜ program　一覧 ＞＞  ";
    EXPECT_EQ(out.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " + Pad("変数", 10) + " " +
                             Pad("リテラル", 10) + " " + Pad("CONTROL", 10) + " " + Pad("名称", 30) + " " +
                             Pad("program", 10) + "        cnt\n" + "    3 " + Pad("'PGMA'", 10) + " " +
                             Pad("PGMA", 10) + " " + Pad("LINK", 10) + " " + Pad("", 30) + " " + Pad("PGMB", 10) +
                             "          1\n");
}

TEST(PgmNode, EntryWithoutOperandPrintsEmptyNames) {
    Items it;
    // A null callee has to pass through the listing, the description, the rebuild and the
    // relation; each shows an empty name, and the rebuild still keeps the entry as one row.
    Pgm_Node* p = it.call(nullptr, {});
    std::ostringstream out;
    p->print1(2, out, 1, nullptr, nullptr, 1);
    p->print1(101, out, 1, nullptr, &it.vars, 1);
    EXPECT_EQ(out.str().rfind("1\t\t\tCALL\t\t1\n  sub program linkage set description  \n", 0), 0u) << out.str();
    T_List_Save<Pgm_Node> rebuilt;
    T_List<Pgm_Node> visited;
    it.calls.Append_Absent(1, visited, &rebuilt, nullptr);
    EXPECT_EQ(rebuilt.Get_Count(), 1);
    const std::string pgma = "PGMA";
    Pgm_Node2 r;
    r.Set_Data(*p, &pgma);
    EXPECT_EQ(r.Get_Var(), "");
}

}  // namespace
