// Operand entries and the data-flow description blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "foundation/table_nodes.h"
#include "model/if_node.h"
#include "model/node1_basis.h"
#include "tests/model/var_node_test_items.h"

using vntest::Items;

TEST(Node1Basis, UnsetEntryShowsEmptyNames) {
    Node1_Basis a;
    Node1_Basis b;
    EXPECT_EQ(a.Get_Var()->Name(), "");
    EXPECT_EQ(a.Get_Item(), a.Get_Var());
    EXPECT_EQ(*a.Get_Title(), "");
    EXPECT_EQ(a.Get_Count(), 0);
    EXPECT_EQ(a.compare1(b, 1), 1);
    EXPECT_EQ(a.Get_Literal(), "");
}

TEST(Node1Basis, LiteralWithoutQuotesAndTrailingBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"'ABC'", "ABC"},   {"'X Y '", "X Y"},       {"'AB C  '", "AB C"}, {"'IT''S'", "IT'S"},
        {"\"DQ\"", "DQ"},   {"'日本　'", "日本　"},  {"' A'", " A"},       {"DATA-NAME", ""},
        {"123", ""},        {"''", ""},
        // Text after the closing quote makes no literal; a literal left open
        // runs to the end; the other quote is a character of the value.
        {"'A'  ", ""},      {"'A' 'B'", ""},         {"'日本", "日本"},    {"'", ""},
        {"'  '", ""},       {"\"C'\"", "C'"},        {"N'AB'", ""},
    };
    Items it;
    for (const auto& [name, expected] : cases) {
        Node1_Basis e;
        e.Set_Var(it.Literal(name));
        EXPECT_EQ(e.Get_Literal(), expected) << name;
        EXPECT_EQ(e.Get_Literal_Field(), expected) << name;
    }
}

TEST(Node1Basis, TitleFromNameTable) {
    T_Tree_Save<Name_Node> table;
    Name_Node entry;
    entry.Set_Name("MAPA1");
    entry.Set_Title("画面Ａ");
    table.Insert(&entry);
    Items it;

    Node1_Basis quoted;
    quoted.Set_Var(it.Literal("'MAPA1 '"));
    quoted.Set_Title(&table);
    EXPECT_EQ(*quoted.Get_Title(), "画面Ａ");
    Name_Node key;
    key.Set_Name("MAPA1");
    EXPECT_EQ(quoted.Get_Title(), table.Search(&key)->Get_Title());  // shared, not copied

    Node1_Basis plain;
    plain.Set_Var(it.Literal("MAPA1"));
    plain.Set_Title(&table);
    EXPECT_EQ(*plain.Get_Title(), "");

    Node1_Basis cut;  // the text before the first blank is looked up
    cut.Set_Var(it.Literal("'MAPA1 X'"));
    cut.Set_Title(&table);
    EXPECT_EQ(*cut.Get_Title(), "画面Ａ");

    Node1_Basis missing;
    missing.Set_Var(it.Literal("'MAPB'"));
    missing.Set_Title(&table);
    EXPECT_EQ(*missing.Get_Title(), "");
}

TEST(Node1Basis, TitleKeyIsTheTextInsideTheQuotesUpToItsFirstBlank) {
    // A literal left open runs to the end of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"'MAPA1 '", "MAPA1"}, {"'MAPA1 X'", "MAPA1"}, {"'MAPA1'", "MAPA1"}, {"'MAPA1", "MAPA1"},
        {"\"PGM\"", "PGM"},    {"'日本'", "日本"},     {"'日本", "日本"},      {"' A'", ""},
        {"''", ""},            {"'", ""},
    };
    Items it;
    for (const auto& [name, expected] : cases) {
        Node1_Basis e;
        e.Set_Var(it.Literal(name));
        std::string key = "before";
        EXPECT_TRUE(e.Title_Key(key)) << name;
        EXPECT_EQ(key, expected) << name;
    }
    Node1_Basis plain;
    plain.Set_Var(it.Literal("MAPA1"));
    std::string key;
    EXPECT_FALSE(plain.Title_Key(key));
}

TEST(Node1Basis, CompareByItemThenOperand) {
    Items it;
    Var_Node* a = it.Record("A", 1, 1);
    Var_Node* b = it.Record("B", 2, 1);
    Node1_Basis ab;
    ab.Set_Var(a);
    ab.Set_Item(b);
    Node1_Basis bb;
    bb.Set_Var(b);
    Node1_Basis aa;
    aa.Set_Var(a);
    Node1_Basis unset;
    EXPECT_EQ(ab.compare1(bb, 1), 0);  // items equal (B), operands A before B
    EXPECT_EQ(bb.compare1(ab, 1), 2);
    EXPECT_EQ(aa.compare1(ab, 1), 0);  // item A before B
    EXPECT_EQ(unset.compare1(aa, 1), 0);
    EXPECT_EQ(aa.compare1(aa, 1), 1);
}

TEST(Node1Basis, CopyKeepsItsOwnEmptyItem) {
    Items it;
    Node1_Basis unset;
    unset.Inc_Count();
    Node1_Basis copy(unset);
    EXPECT_EQ(copy.Get_Count(), 1);
    EXPECT_NE(copy.Get_Var(), unset.Get_Var());
    EXPECT_EQ(copy.Get_Var(), copy.Get_Item());
    Var_Node* a = it.Record("A", 1, 1);
    Node1_Basis set;
    set.Set_Var(a);
    copy.Data_Copy(set);
    EXPECT_EQ(copy.Get_Var(), a);
    EXPECT_EQ(copy.Get_Item(), a);
}

TEST(Node1Basis, UnsupportedKeyEndsTheRun) {
    Node1_Basis a;
    EXPECT_EXIT(vntest::Without_Input([&] { a.compare1(a, 2); }),
                ::testing::ExitedWithCode(2), "word : 2523  Node1_Basis compare1 no error  ; no  : 2");
}

// ---------------------------------------------------------------- Put_Sub1

namespace {

const std::string kItemHeading = "no\t変数\tlevel\tpic\tattr\t配列\tlen\tpos \tref\t";
const std::string kSourceHeading = kItemHeading + "if 参照\t演算式\t参照変数\tリテラル\t";
const std::string kTargetHeading = kItemHeading + "if 参照\tset 変数/定数\t";

std::string Tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// A record REC with two groups, a REDEFINES of the second and a condition
// name under it, and a working record W whose field feeds REC-A and REC-B.
struct Program {
    Items it;
    T_List<Var_Node> vars;
    Var_Node* rec = Add(it.Record("REC", 1, 10));
    Var_Node* rec_a = Add(it.Field("REC-A", 5, rec, 1, 4, "X(4)"));
    Var_Node* rec_b = Add(it.Field("REC-B", 5, rec, 5, 6, "9(6)"));
    Var_Node* rec_b_ok = Add(it.Field("REC-B-OK", 88, rec, 5, 6));
    Var_Node* rec_c = Add(it.Field("REC-C", 5, rec, 5, 6, "X(6)"));
    Var_Node* w = Add(it.Record("W", 11, 4));
    Var_Node* w_x = Add(it.Field("W-X", 5, w, 1, 4, "X(4)"));

    Program() {
        rec_c->Set_R1(1);
        it.Move(w_x, rec_a);
        it.Move(w_x, rec_b);
        it.Move(it.Literal("'ABC'"), rec_c);
        it.Move(it.Literal("'1'"), rec_b_ok);
        Var_Node* five = it.Literal("'5'");
        it.Compare(rec_a, "=", five, 20);
        it.Compare(rec_a, "=", five, 22);
    }
    Var_Node* Add(Var_Node* v) {
        vars.Add(v);
        return v;
    }
};

std::string Blocks(Program& p, std::initializer_list<Var_Node*> entries, uint8_t walk, uint8_t kind) {
    T_List<Var_Node> list;
    for (Var_Node* e : entries) list.Add(e);
    std::ostringstream out;
    Put_Sub1(walk, out, 1, &p.vars, &list, kind);
    return out.str();
}

// The lines of a description, without their line ends.
std::vector<std::string> Lines_Of(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    return rows;
}

// What Put_Sub1 writes in mode 12 for the one entry over the items.
std::string Entry_Block(T_List<Var_Node>& vars, Var_Node* entry) {
    T_List<Var_Node> entries;
    entries.Add(entry);
    std::ostringstream out;
    Put_Sub1(12, out, 1, &vars, &entries, 0);
    return out.str();
}

}  // namespace

TEST(PutSub1, SourceViewBlocks) {
    Program p;
    const std::string expected =
        kSourceHeading + "W(4/1)\t\n" +
        "1\tREC\t1\t\t\t1\t10\t1\t \t" + Tabs(3) + Tabs(20) + "\n" +
        "2\tREC-A\t5\tX(4)\t\t1\t4\t1\tM\t{2} = '5'\t" + Tabs(2) + "\tW-X(4/1)\t" + Tabs(18) + "\n" +
        "3\tREC-B\t5\t9(6)\t\t1\t6\t5\tM\t" + Tabs(3) + "\tW-X(4/1)\t" + Tabs(18) + "\n" +  // W again
        "4\tREC-B-OK\t88\t\t\t1\t6\t5\tM\t\t'1'\t\t'1'\t" + Tabs(19) + "\n" +
        "5\tREC-C\t5\tX(6)\t\t1\t6\t5\tM\t\t'ABC'\t\t'ABC'\t" + Tabs(19) + "\n" +
        "\n" +
        kSourceHeading + "\n" +
        "1\tW\t1\t\t\t1\t4\t1\t \t" + Tabs(3) + Tabs(20) + "\n" +
        "2\tW-X\t5\tX(4)\t\t1\t4\t1\t \t\t\tREC-A(4/1),REC-B(6/5)\t" + Tabs(20) + "\n" +
        "\n";
    EXPECT_EQ(Blocks(p, {p.rec, p.w}, 12, 0), expected);
}

TEST(PutSub1, TargetViewShowsComparedValuesAndSkipsLiteralColumn) {
    Program p;
    const std::string expected =
        kTargetHeading + "REC(10/1)\t\n" +
        "1\tW\t1\t\t\t1\t4\t1\t \t" + Tabs(2) + Tabs(19) + "\n" +
        "2\tW-X\t5\tX(4)\t\t1\t4\t1\t \t" + Tabs(2) + "REC-A(4/1),  {2} = '5',REC-B(6/5)\t" + Tabs(18) +
        "\n" +
        "\n" +
        // Nothing is moved out of REC: its rows show the setting items and empty
        // record columns.
        kTargetHeading + "\n" +
        "1\tREC\t1\t\t\t1\t10\t1\t \t" + Tabs(2) + Tabs(19) + "\n" +
        "2\tREC-A\t5\tX(4)\t\t1\t4\t1\tM\t{2} = '5'\tW-X(4/1)\t" + Tabs(19) + "\n" +
        "3\tREC-B\t5\t9(6)\t\t1\t6\t5\tM\t\tW-X(4/1)\t" + Tabs(19) + "\n" +
        "4\tREC-B-OK\t88\t\t\t1\t6\t5\tM\t\t'1'\t" + Tabs(19) + "\n" +
        "5\tREC-C\t5\tX(6)\t\t1\t6\t5\tM\t\t'ABC'\t" + Tabs(19) + "\n" +
        "\n";
    EXPECT_EQ(Blocks(p, {p.w, p.rec}, 17, 2), expected);
}

TEST(PutSub1, EntryWithNothingInsideIsHeadingAndEmptyLine) {
    Program p;
    Var_Node* outside = p.it.Record("FAR", 500, 10);
    EXPECT_EQ(Blocks(p, {outside}, 12, 1), kSourceHeading + "\n\n");
    EXPECT_EQ(Blocks(p, {outside}, 17, 2), kTargetHeading + "\n\n");
    std::ostringstream out;
    Put_Sub1(12, out, 1, &p.vars, nullptr, 0);
    EXPECT_EQ(out.str(), "");
}

TEST(PutSub1, ColumnsGrowBeyondNineteenRecords) {
    Items it;
    T_List<Var_Node> vars;
    Var_Node* entry = it.Record("E", 1, 100);
    vars.Add(entry);
    const int kRecords = 21;
    for (int i = 1; i <= kRecords; ++i) {
        Var_Node* f = it.Field("F" + std::to_string(100 + i), 5, entry, i, 1);
        Var_Node* s = it.Record("S" + std::to_string(100 + i), 1000 + i, 1);
        vars.Add(f);
        it.Move(s, f);
    }
    const std::string block = Entry_Block(vars, entry);
    std::vector<std::string> rows = Lines_Of(block);
    ASSERT_EQ(rows.size(), 1u + 1u + kRecords + 1u);  // heading, E, the fields, empty line
    EXPECT_TRUE(rows.back().empty());
    rows.pop_back();
    // Columns 0 to 21 in every row, the heading naming every record.
    for (const std::string& r : rows) EXPECT_EQ(std::count(r.begin(), r.end(), '\t'), 9 + 3 + kRecords + 1) << r;
    EXPECT_NE(rows[0].find("S101(1/1)\tS102(1/1)"), std::string::npos);
    EXPECT_NE(rows[0].find("S121(1/1)\t"), std::string::npos);
    // The first field's source stands in the first record column, the last
    // field's in the twenty-first.
    auto column_of = [](const std::string& row, const std::string& what) {
        std::size_t at = row.find(what);
        return at == std::string::npos ? -1 : static_cast<int>(std::count(row.begin(), row.begin() + at, '\t'));
    };
    EXPECT_EQ(column_of(rows[2], "S101(1/1)"), 13);  // nine item columns, IF, texts, refer, literals
    EXPECT_EQ(column_of(rows.back(), "S121(1/1)"), 13 + 20);
}

// A block longer than the row text's first room keeps every row whole.
TEST(PutSub1, LongBlockKeepsEveryRow) {
    Items it;
    T_List<Var_Node> vars;
    Var_Node* entry = it.Record("E", 1, 1000);
    vars.Add(entry);
    const int kFields = 300;
    for (int i = 1; i <= kFields; ++i) vars.Add(it.Field("FIELD-" + std::to_string(1000 + i), 5, entry, i, 1, "X"));
    const std::string block = Entry_Block(vars, entry);
    std::vector<std::string> rows = Lines_Of(block);
    ASSERT_EQ(rows.size(), 1u + 1u + kFields + 1u);  // heading, E, the fields, empty line
    EXPECT_GT(block.size(), 2u * 4096u);
    EXPECT_EQ(rows[1].rfind("1\tE\t1\t", 0), 0u) << rows[1];
    for (int i = 1; i <= kFields; ++i) {
        const std::string start = std::to_string(i + 1) + "\tFIELD-" + std::to_string(1000 + i) + "\t5\tX\t";
        const std::string& row = rows[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(row.rfind(start, 0), 0u) << row;
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 9 + 3 + 20) << row;
    }
    EXPECT_TRUE(rows.back().empty());
}

// While a reuse scope lives, a block written again comes out as it would be
// built again, also when a block in between sorted a list that it reads.
TEST(PutSub1, BlocksWrittenAgainInAReuseScopeAreThoseBuiltAgain) {
    // R-X gets S-Y, which gets 'B' and then 'A': the block of R lists S-Y's
    // literals in S-Y's order, which the block of S sorts.
    struct Moves {
        Items it;
        T_List<Var_Node> vars;
        Var_Node* r = Add(it.Record("R", 1, 4));
        Var_Node* r_x = Add(it.Field("R-X", 5, r, 1, 4, "X(4)"));
        Var_Node* s = Add(it.Record("S", 100, 4));
        Var_Node* s_y = Add(it.Field("S-Y", 5, s, 1, 4, "X(4)"));
        Moves() {
            it.Move(it.Literal("'B'"), s_y);
            it.Move(it.Literal("'A'"), s_y);
            it.Move(s_y, r_x);
        }
        Var_Node* Add(Var_Node* v) {
            vars.Add(v);
            return v;
        }
    };
    auto written = [](bool reuse) {
        Moves m;
        std::optional<Flow_Block_Reuse> scope;
        if (reuse) scope.emplace();
        T_List<Var_Node> entries;
        for (Var_Node* e : {m.r, m.s, m.r, m.s, m.r}) entries.Add(e);
        std::ostringstream out;
        Put_Sub1(12, out, 1, &m.vars, &entries, 0);
        Put_Sub1(12, out, 1, &m.vars, &entries, 0);
        return out.str();
    };
    const std::string built = written(false);
    EXPECT_EQ(written(true), built);
    const std::size_t first_end = built.find("\n\n") + 2;
    const std::string first = built.substr(0, first_end);
    EXPECT_NE(first.find("'B','A'"), std::string::npos) << first;
    EXPECT_NE(built.find("'A','B'", first_end), std::string::npos) << built;
}

TEST(PutSub1, UnsupportedKindEndsTheRun) {
    Program p;
    EXPECT_EXIT(vntest::Without_Input([&] { Blocks(p, {p.rec}, 12, 5); }),
                ::testing::ExitedWithCode(2), "word : 86 Put_Sub1 linkage parea 6 error  ; no  : 5");
}
