// CICS map entries: keys, the MAP LIST rebuild, the listings and the SEND and
// RECEIVE descriptions; the cross-program map entries.
#include "model/map_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"

namespace {

// The data items of a small program and its SEND and RECEIVE MAP commands.
class Items : public Element_Items {
public:
    // The third argument is derived from the number of entries in vars: 1 for none, 11 for one, 21
    // for two. Items therefore get different values as the list grows.
    Var_Node* var(const std::string& name) { return item(name, 1, 10 * vars.Get_Count() + 1, 4); }

    // One SEND or RECEIVE MAP command.
    Map_Node* command(Var_Node* map, const char* control, Var_Node* mapset, std::initializer_list<Var_Node*> fields) {
        // The node stays in map_list after the return, so a test only borrows the pointer and must
        // not delete it.
        auto* m = new Map_Node;
        m->Set_Var(map);
        m->Set_Control(text(control));
        // Without a mapset the setter is skipped, and the entry then lists an empty MAPSET column,
        // as the WS-MAP rows of the rebuild test show.
        if (mapset != nullptr) m->Set_Mapset(mapset);
        for (Var_Node* v : fields) m->Add_Var(v);
        // One command counts as one use. The rebuild adds these counts up, and the Map_Node2
        // listing prints them.
        m->Inc_Count();
        map_list.Add(m);
        return m;
    }

    // Being a member of the derived class, the list is destroyed before the base class part that
    // holds vars.
    T_List_Save<Map_Node> map_list;
};

// The width is measured in bytes, and a text that already fills it comes back whole, never cut.
std::string Pad(const std::string& t, std::size_t width) {
    return t.size() < width ? t + std::string(width - t.size(), ' ') : t;
}

// Compare1 answers 0 for before, 1 for equal and 2 for after. Key 1 stops at the control word,
// while key 2 goes on to the first variable, so REC-A and REC-B separate two entries that key 1
// holds equal.
TEST(MapNode, KeysCompareItemOperandControlThenFirstVariable) {
    Items it;
    Var_Node* mapa = it.literal("'MAPA'");
    Var_Node* mapb = it.literal("'MAPB'");
    Var_Node* rec_a = it.var("REC-A");
    Var_Node* rec_b = it.var("REC-B");
    Map_Node* send_a = it.command(mapa, "SEND", nullptr, {rec_a});
    Map_Node* send_a_b = it.command(mapa, "SEND", nullptr, {rec_b});
    Map_Node* receive_a = it.command(mapa, "RECEIVE", nullptr, {rec_a});
    Map_Node* send_b = it.command(mapb, "SEND", nullptr, {rec_a});
    Map_Node* bare = it.command(mapa, "SEND", nullptr, {});
    struct Case {
        Map_Node *a, *b;
        int key, expected;
    } cases[] = {
        {send_a, send_a_b, 1, 1},   // another record: equal under key 1
        {send_a, send_a_b, 2, 0},   // but not under key 2
        {send_a, receive_a, 1, 2},  // "RECEIVE" sorts before "SEND"
        {send_a, send_b, 1, 0},
        {bare, send_a, 2, 0},       // an entry without variables first
        {send_a, bare, 2, 2},
        {bare, bare, 2, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a->Compare1(*c.b, c.key), c.expected) << c.key;
    // An unknown key ends the process with exit code 2, so the call runs in a death test's child
    // process and the test itself survives.
    EXPECT_EXIT(send_a->Compare1(*send_b, 3), ::testing::ExitedWithCode(2),
                "word : 2169  Map_Node compare1 no error  ; no  : 3");
}

// Adding an item again raises the count on its existing entry: the list length stays 1 while the
// node count becomes 2.
TEST(MapNode, SameItemTwiceIsCountedOnce) {
    Items it;
    Var_Node* rec = it.var("REC-A");
    Map_Node* m = it.command(it.literal("'MAPA'"), "SEND", nullptr, {rec, rec});
    EXPECT_EQ(m->Get_Variables().Get_Count(), 1);
    // Get_Node_Count depends on the list's cursor, so Top and Next must place it before the count
    // is read.
    m->Get_Variables().Top();
    m->Get_Variables().Next();
    EXPECT_EQ(m->Get_Variables().Get_Node_Count(), 2);
    EXPECT_EXIT(m->Add_Var(nullptr), ::testing::ExitedWithCode(2), "templateV02 : 481  T NODE POINTER null 0");
}

// The two equal SEND commands for 'MAPA' merge into one row with cnt 2. The single command with
// WS-MAP gives two rows, one for the item itself and one for the literal moved to it.
TEST(MapNode, RebuildCountsEqualCommandsAndOpensLiteralOperands) {
    Items it;
    Var_Node* mapa = it.literal("'MAPA'");
    Var_Node* seta = it.literal("'SETA'");
    Var_Node* rec = it.var("REC-A");
    it.command(mapa, "SEND", seta, {rec});
    it.command(mapa, "SEND", seta, {rec});
    // MOVE 'MAPB' TO WS-MAP, then SEND MAP(WS-MAP).
    Var_Node* ws_map = it.var("WS-MAP");
    // This records the literal as a source of WS-MAP. Without it there would be nothing to open,
    // and the third row would be absent.
    ws_map->Add_From_Var(it.literal("'MAPB'"));
    it.command(ws_map, "SEND", nullptr, {rec});

    T_List_Save<Map_Node> rebuilt;
    T_List<Map_Node> visited;
    it.map_list.Append_Absent(1, visited, &rebuilt);
    std::ostringstream out;
    rebuilt.Print(2, out);
    EXPECT_EQ(out.str(),
              "no\tMAP\tリテラル\tMAPSET\tCONTROL\t名称\tcnt\n"
              "1\t'MAPA'\t'MAPA'\t'SETA'\tSEND\t\t2\n"
              "2\tWS-MAP\tWS-MAP\t\tSEND\t\t1\n"
              "3\tWS-MAP\t'MAPB'\t\tSEND\t\t1\n");
}

TEST(MapNode, FixedColumnListing) {
    Items it;
    Map_Node* m = it.command(it.literal("'MAPA'"), "SEND", it.literal("'SETA'"), {});
    std::ostringstream out;
    m->print_header(1, out, nullptr);
    // The 7 is the row number and the 3 is the printed count. Map_Node shows the count it is
    // handed, although this entry was counted once by command.
    m->print1(1, out, 7, nullptr, nullptr, 3);
    const std::string title = "    ＜＜ map　一覧 ＞＞  ";
    // The title is right-aligned to 80 bytes, and the row must use the same column widths as the
    // heading.
    EXPECT_EQ(out.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " + Pad("MAP", 10) + " " + Pad("リテラル", 10) +
                             " " + Pad("MAPSET", 10) + " " + Pad("CONTROL", 8) + " " + Pad("名称", 30) + "   cnt\n" +
                             "    7 " + Pad("'MAPA'", 10) + " " + Pad("'MAPA'", 10) + " " + Pad("'SETA'", 10) + " " +
                             Pad("SEND", 8) + " " + Pad("", 30) + "     3\n");
}

// Mode 102 describes SEND entries and mode 101 RECEIVE entries. The other command word writes
// nothing, and neither does a SEND without variables.
TEST(MapNode, DescriptionsFollowTheCommandWord) {
    Items it;
    Var_Node* rec = it.var("REC-A");
    Map_Node* send = it.command(it.literal("'MAPA'"), "SEND", nullptr, {rec});
    Map_Node* receive = it.command(it.literal("'MAPB'"), "RECEIVE", nullptr, {rec});
    Map_Node* empty = it.command(it.literal("'MAPC'"), "SEND", nullptr, {});
    // A fresh stream for every call keeps the output of one mode from leaking into the next check.
    auto print = [&](Map_Node* m, int mode) {
        std::ostringstream out;
        m->print1(mode, out, 1, nullptr, &it.vars, 1);
        return out.str();
    };
    EXPECT_EQ(print(send, 101), "");
    EXPECT_EQ(print(receive, 102), "");
    EXPECT_EQ(print(empty, 102), "");
    // A result of 0 from rfind with start 0 means that the text begins with this string. The rest
    // of the block is left unchecked here, apart from the heading looked for below.
    EXPECT_EQ(print(send, 102).rfind("'MAPA'  map SEND description REC-A\nno\t", 0), 0u);
    EXPECT_NE(print(send, 102).find("参照変数"), std::string::npos);  // where the values come from
    EXPECT_EQ(print(receive, 101).rfind("'MAPB'  map receive  description  REC-A\nno\t", 0), 0u);
    EXPECT_NE(print(receive, 101).find("set 変数/定数"), std::string::npos);  // where they go to
    EXPECT_EXIT(print(send, '5'), ::testing::ExitedWithCode(2), "word : 2306  Map_Node print1 no error  ; no  : 5");
}

TEST(MapNode2, CrossProgramEntry) {
    Items it;
    // The blanks inside the quotes are deliberate: the MAP column keeps them, while the literal
    // column shows MAPA without quotes and trailing blanks.
    Map_Node* m = it.command(it.literal("'MAPA  '"), "SEND", it.literal("'SETA'"), {});
    const std::string pgm = "PGMA";
    Map_Node2 a;
    a.Set_Data(*m, &pgm);
    std::ostringstream out;
    a.print1(2, out, 1, nullptr, nullptr, 1);
    EXPECT_EQ(out.str(), "1\t'MAPA  '\tMAPA\t'SETA'\tSEND\t\tPGMA\t1\n");

    Map_Node* by_item = it.command(it.var("WS-MAP"), "SEND", nullptr, {});
    // An item with an empty name stands for a command without a map operand.
    Map_Node* none = it.command(it.var(""), "SEND", nullptr, {});
    const std::string other = "PGMB";
    Map_Node* receive_none = it.command(it.var(""), "RECEIVE", nullptr, {});
    Map_Node2 b, c, d, e, f;
    b.Set_Data(*m, &other);
    c.Set_Data(*by_item, &pgm);
    d.Set_Data(*none, &other);
    e.Set_Data(*none, &pgm);
    f.Set_Data(*receive_none, &other);
    // WS-MAP is a data item and not a quoted literal, so its literal is empty. That is why c sorts
    // before a in the cases below.
    EXPECT_EQ(c.Get_Literal(), "");
    struct Case {
        Map_Node2 *x, *y;
        int expected;
    } cases[] = {{&a, &b, 0}, {&b, &a, 2}, {&a, &a, 1}, {&d, &a, 0}, {&a, &d, 2}, {&c, &a, 0},
                 // without a map operand: told apart by the programs alone
                 {&e, &d, 0}, {&d, &e, 2}, {&d, &f, 1}};
    // Entries for the same map are ordered by program, PGMA before PGMB. Entries without an
    // operand come before those with one, and among them the control word does not matter: d
    // (SEND) equals f (RECEIVE) in PGMB.
    for (const auto& k : cases) EXPECT_EQ(k.x->Compare1(*k.y, 1), k.expected);
    EXPECT_EXIT(a.Compare1(b, 2), ::testing::ExitedWithCode(2), "word : 2379  Map_Node2 compare1 no error  ; no  : 2");
    // The mode is passed as a character, and the message shows it as one: '3' appears as 3 and not
    // as its character code.
    EXPECT_EXIT(a.print1('3', out, 1, nullptr, nullptr, 1), ::testing::ExitedWithCode(2),
                "word : 2471  Map_Node2 print1 no error  ; no  : 3");
}

TEST(MapNode2, FixedColumnListing) {
    Items it;
    Map_Node* m = it.command(it.literal("'MAPA'"), "RECEIVE", it.literal("'SETA'"), {});
    m->Set_Title_Text(it.text("受注画面"));
    // Together with the count made by command this gives 2, which is the number expected at the
    // end of the row.
    m->Inc_Count();
    const std::string pgm = "PGMA";
    Map_Node2 a;
    a.Set_Data(*m, &pgm);
    std::ostringstream out;
    a.print_header(1, out, nullptr);
    a.print1(1, out, 4, nullptr, nullptr, 7);  // the entry's own count, not the node count
    const std::string title = "    ＜＜ map　一覧 ＞＞  ";
    // The name column is 30 bytes wide. The four double-byte characters take 8 of them, which
    // leaves the 22 blanks written out here.
    EXPECT_EQ(out.str(), std::string(80 - title.size(), ' ') + title + "\n" + "   no " + Pad("MAP", 10) + " " +
                             Pad("リテラル", 10) + " " + Pad("MAPSET", 10) + " " + Pad("CONTROL", 8) + " " +
                             Pad("名称", 30) + " " + Pad("program", 10) + "   cnt\n" + "    4 " + Pad("'MAPA'", 10) +
                             " " + Pad("MAPA", 10) + " " + Pad("'SETA'", 10) + " " + "RECEIVE " + " " +
                             "受注画面" + std::string(22, ' ') + " " + Pad("PGMA", 10) + "     2\n");
}

}  // namespace
