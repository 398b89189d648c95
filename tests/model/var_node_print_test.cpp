// The print modes of a data item, compared byte for byte with the layouts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/if_node.h"
#include "model/var_node.h"
#include "tests/model/var_node_test_items.h"

using vntest::Items;
using vntest::Printed;

namespace {

std::string Heading(Var_Node& v, int mode) {
    std::ostringstream out;
    v.print_header(mode, out, nullptr);
    return out.str();
}

// The default type lets a call without aux pass a plain nullptr. What comes back is the heading of
// the mode, where it has one, followed by what the items of the list write.
template <class A = std::nullptr_t>
std::string Listed(T_List<Var_Node>& list, int mode, A aux = nullptr) {
    std::ostringstream out;
    list.Print(mode, out, aux);
    return out.str();
}

}  // namespace

TEST(VarNodePrint, Headings) {
    Var_Node v;
    const std::string legend1 = " R1 は　REDEFINE指定の有無　";
    const std::string legend2 = " R2 は　上位REDEFINE有無　　";
    // The 28 bytes hold only if the literals are compiled with two bytes for a Japanese character:
    // 4 for " R1 ", 8 for REDEFINE and 8 characters of 2. In UTF-8 the same text would take 36
    // bytes, and the heading comparisons below would mean nothing, so the test stops here.
    ASSERT_EQ(legend1.size(), 28u);
    ASSERT_EQ(legend2.size(), 28u);
    EXPECT_EQ(Heading(v, 1),
              "    ＜＜ 変数　一覧 ＞＞  \n"
              "no\t変数\tレベル\tPIC\t属性\t配列\t長さ\t位置\t位置ABS\tline no\tR1\tR2\tused\tused2\tソース\t"
              "sw_io_area\tsw_linkage_area\tsw_loop_move\n" +
                  std::string(52, ' ') + legend1 + "\n" + std::string(52, ' ') + legend2 + "\n");
    EXPECT_EQ(Heading(v, 4), "no\t変数\tlevel\tpic\tattr\t配列\tlen\tpos \tref\t");
    EXPECT_EQ(Heading(v, 5), "no\t変数\tpic\tattr\tlen\tpos \tno2\t比較 \tline \t対象 \tリテラル識別\n");
    EXPECT_EQ(Heading(v, 14), "移送先変数\tカウント\t移送元変数\n");
    EXPECT_EQ(Heading(v, 2), "");
    EXPECT_EQ(Heading(v, 15), "");
}

TEST(VarNodePrint, FullListingWithRelations) {
    Items it;
    Var_Node* rec = it.Record("REC", 10, 20);
    // The absolute position is the record's plus the position inside it less one: 10 + 3 - 1 = 12,
    // the ninth column of the row expected below.
    Var_Node* a = it.Field("A", 5, rec, 3, 6, "X(2)");
    a->Set_occurs(3);
    a->Set_line(15);
    a->Set_source(it.Text("PGM1"));
    a->Set_used('M');
    EXPECT_EQ(Printed(a, 1), "1\tA\t5\tX(2)\t\t3\t6\t3\t12\t15\t0\t0\tM\t \tPGM1\t0\t0\t0\n");

    Var_Node* b = it.Field("B", 5, rec, 9, 4, "X(4)");
    Var_Node* c = it.Field("C", 5, rec, 13, 2);
    Var_Node* d = it.Field("D", 5, rec, 15, 2);
    b->Set_R1(1);
    b->Set_source(it.Text("PGM1"));
    it.Move(a, b);
    // C is moved twice to get a repeat count: mode 1 writes it as "{2} C", while mode 2 lists C
    // once without the count.
    it.Move(c, b);
    it.Move(c, b);
    it.Move(b, d);
    it.Move(d, b);  // a cycle of moves between B and D
    b->Add_If_Refer(it.Literal("'5'"), it.Text("="), 'L', 30);
    // A reference without partner or operator still takes its place in the listing, as the empty
    // entry between the last two commas of the IF line.
    b->Add_If_Refer(nullptr, nullptr, 'L', 31);
    EXPECT_EQ(Printed(b, 1, 2),
              "2\tB\t5\tX(4)\t\t1\t4\t9\t18\t0\t1\t0\tM\tI\tPGM1\t0\t0\t0\n"
              "  from variable , A , {2} C , D , \n"
              "  refer variable , D , \n"
              " IF refer variable , '5' ,  , \n");
    EXPECT_EQ(Printed(b, 2), "1\tB\t5\tX(4)\t\t1\t4\t9\t1\t0\tM\tPGM1\t#A\tC\tD\t\t#  refer variable , D , \n");
    // The fourth argument of the row is its running number, so the line starts with 4. Mode 3 ends
    // in a tab, not a line end, and leaves the relations out.
    EXPECT_EQ(Printed(b, 3, 4), "4\tB\t5\tX(4)\t\t1\t4\t9\tM\t");
}

// A field appears here as name(length/position), so C(2/5) is two bytes long at position 5 of its
// record. A literal has no place in a record and appears by its text alone.
TEST(VarNodePrint, ShortFields) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 1, 4);
    Var_Node* x = it.Literal("'X'");
    Var_Node* c = it.Field("C", 5, rec, 5, 2);
    T_List<Var_Node> list;
    list.Add(a);
    list.Add(x);
    list.Add(c);
    // The mode-4 heading has no line end: the items continue its line.
    EXPECT_EQ(Listed(list, 4), "no\t変数\tlevel\tpic\tattr\t配列\tlen\tpos \tref\tA(4/1),'X',C(2/5)");
    EXPECT_EQ(Printed(it.Literal("'ABC'"), 6), "'ABC'\tL");
    EXPECT_EQ(Printed(a, 6), "A(4/1)");
    EXPECT_EQ(Printed(a, 9), "A\t");
    EXPECT_EQ(Printed(a, 11), "A");
    EXPECT_EQ(Printed(a, 12), "A(4/1)\t");
    EXPECT_EQ(Printed(x, 12), "'X'\t");
    // Running number 2 brings the leading comma; with number 1, as in the mode 10 test further
    // down, the item starts without one.
    EXPECT_EQ(Printed(a, 10, 2), ",A(4/1)");
}

// The third column is the position less the base: 11 with base 1 gives 10, and 3 with base 0 stays
// 3. National items give their length in characters, so the 8 bytes of G(4) print as 4. The sample
// drops S and V, so S9(3)V99 becomes 99999, and it stays empty for FILLER, for the COMP and COMP-3
// rows and for an item without a picture.
TEST(VarNodePrint, RecordLayoutFields) {
    struct Case {
        const char* name;
        const char* pic;
        const char* attr;
        int pos;
        int length;
        int base;
        const char* expected;
    };
    // Runs longer than a row's buffer: a single-byte symbol and a national one.
    const std::string long_run = "L\t0\t300\t" + std::string(300, 'X') + "9\t";
    // The table keeps c_str() pointers into this string and long_run, so both must be complete
    // before it is built and stay unchanged while it is in use. The loop is needed because the
    // string constructor that repeats a char cannot repeat a two-byte character.
    std::string national_run = "K\t0\t200\t";
    for (int i = 0; i < 200; ++i) national_run += "漢";
    national_run += "\t";
    const Case cases[] = {
        {"A", "X(5)", "", 11, 5, 1, "A\t10\t5\tXXXXX\t"},
        {"N", "G(4)", "", 1, 8, 1, "N\t0\t4\t漢漢漢漢\t"},
        {"M", "N(3)", "", 3, 6, 0, "M\t3\t3\t漢漢漢\t"},
        {"S", "S9(3)V99", "", 1, 5, 0, "S\t1\t5\t99999\t"},
        {"E", "ZZ9.99", "", 1, 6, 0, "E\t1\t6\tZZ9.99\t"},
        {"X", "X(3)9", "", 1, 4, 0, "X\t1\t4\tXXX9\t"},
        {"FILLER", "X(3)", "", 4, 3, 1, "FILLER\t3\t3\t\t"},
        {"P", "S9(5)", "COMP-3", 1, 3, 1, "P\t0\t3\t\t"},
        {"B", "S9(4)", "COMP", 1, 2, 1, "B\t0\t2\t\t"},
        {"G", "", "", 1, 10, 1, "G\t0\t10\t\t"},
        {"U", "X(3", "", 1, 3, 1, "U\t0\t3\tXXX\t"},   // no closing parenthesis
        {"F", "(3)X", "", 1, 1, 1, "F\t0\t1\tX\t"},    // nothing to repeat yet
        {"L", "X(300)9", "", 1, 300, 1, long_run.c_str()},
        {"K", "N(200)", "", 1, 400, 1, national_run.c_str()},
    };
    Items it;
    for (const Case& c : cases) {
        Var_Node* v = it.Record(c.name, 1, c.length);
        v->Set_level(5);
        v->Set_pos(c.pos);
        v->Set_pic(it.Text(c.pic));
        v->Set_attr(it.Text(c.attr));
        // In mode 7 the argument that is a running number elsewhere carries the base of the
        // positions.
        EXPECT_EQ(Printed(v, 7, c.base), c.expected) << c.name << " " << c.pic;
    }
}

// The receiver's length cuts the value in bytes without splitting a character: 5 bytes hold two
// characters of '日本語', since the third would need byte 6. The words are not cut or filled up:
// SPACES gives one blank, ZERO one 0, and PAGE-COUNTER stays whole for a receiver of 5.
TEST(VarNodePrint, ValueFields) {
    struct Case {
        const char* value;
        int receiver_length;  // -1: no receiver
        const char* expected;
    };
    const Case cases[] = {
        {"'HELLO WORLD'", 5, "HELLO\t"},
        {"SPACES", 5, " \t"},
        {"SPACE", 5, " \t"},
        {"ZERO", 5, "0\t"},
        {"ZEROS", 5, "0\t"},
        {"HIGH-VALUE", 20, "HIGH-VALUE\t"},
        {"N'日本語'", 4, "日本\t"},
        {"G\"日本\"", 10, "日本\t"},
        {"'日本語'", 5, "日本\t"},  // the cut falls before the third character
        {"'AB日", 10, "AB日\t"},    // left open without its closing quote: the value runs to the end
        {"'IT''S'", 10, "IT'S\t"},  // a doubled quote is one character of the value
        {"X'C1C2'", 1, "C1\t"},     // two hexadecimal digits make one byte
        {"NULL", 10, "NULL\t"},
        {"NULLS", 10, "NULLS\t"},
        {"PAGE-COUNTER", 5, "PAGE-COUNTER\t"},
        {"'AB'", -1, "AB\t"},
        {"''", 5, "\t"},
        {"", 5, "\t"},
    };
    Items it;
    Var_Node* rec = it.Record("REC", 1, 80);
    for (const Case& c : cases) {
        Var_Node* value = it.Literal(c.value);
        // Without a receiver there is no length to cut to, so the aux argument is left at its null
        // default.
        if (c.receiver_length < 0) {
            EXPECT_EQ(Printed(value, 8), c.expected) << c.value;
        } else {
            Var_Node* receiver = it.Field("R", 5, rec, 1, c.receiver_length);
            EXPECT_EQ(Printed(value, 8, 0, receiver), c.expected) << c.value;
        }
    }
}

TEST(VarNodePrint, ComparedValuesInMode10) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 1, 2);
    Var_Node* b = it.Field("B", 5, rec, 3, 2);
    Var_Node* five = it.Literal("'5'");
    // The comparison with B is recorded first but printed last, because the quote of '5' sorts
    // before B. The two comparisons with '5' become one entry with {2} although their lines
    // differ.
    it.Compare(a, ">", b, 12);
    it.Compare(a, "=", five, 10);
    it.Compare(a, "=", five, 14);
    const unsigned char target_view = 2;
    const unsigned char source_view = 0;
    EXPECT_EQ(Printed(a, 10, 1, &target_view), "A(2/1),  {2} = '5',  > B");
    // The literal was the right operand, so the partner comes before the operator: "A =" here
    // against "= '5'" in the row of A.
    EXPECT_EQ(Printed(five, 10, 1, &target_view), "'5',  {2} A =");
    // View 0 and a missing view both leave the compared values out.
    EXPECT_EQ(Printed(a, 10, 1, &source_view), "A(2/1)");
    EXPECT_EQ(Printed(a, 10, 1), "A(2/1)");
}

TEST(VarNodePrint, IfCrossReferenceRows) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 1, 2, "X(2)");
    Var_Node* b = it.Field("B", 5, rec, 3, 2);
    // A is the right operand here, which the row shows by putting the operator in brackets, (>).
    // In the second comparison it is the left one and = stands bare.
    it.Compare(b, ">", a, 12);
    it.Compare(a, "=", it.Literal("'5'"), 10);
    const std::string prefix = "1\tA\tX(2)\t\t2\t1\t";
    EXPECT_EQ(Printed(a, 5),
              prefix + "1\t=\t10\t'5'\tL\n" +  // sorted by the partner's name
                  prefix + "2\t(>)\t12\tB(2/3)\n");
    EXPECT_EQ(Printed(rec, 5), "");

    // A condition name keeps the order in which its references were recorded.
    Var_Node* flag = it.Field("FLAG", 88, rec, 1, 2);
    flag->Add_If_Refer(b, it.Text("="), 'L', 30);
    flag->Add_If_Refer(nullptr, nullptr, 'L', 20);
    EXPECT_EQ(Printed(flag, 5, 3), "3\tFLAG\t\t\t2\t1\t1\t=\t30\tB(2/3)\n3\tFLAG\t\t\t2\t1\t2\t \t20\t\n");
}

TEST(VarNodePrint, MovePairs) {
    Items it;
    Var_Node* rec = it.Record("REC", 1, 20);
    Var_Node* t = it.Field("T", 5, rec, 1, 3);
    Var_Node* s1 = it.Field("S1", 5, rec, 4, 3);
    Var_Node* s2 = it.Field("S2", 5, rec, 7, 3);
    it.Move(s1, t);
    // Three moves give the pair S2 to T a count of 3. S1 was moved once and gets no row, and
    // neither does the record, which receives nothing. The last two checks show the same rule for
    // a single pair: count 1 writes nothing, count 3 writes the row.
    for (int i = 0; i < 3; ++i) it.Move(s2, t);
    T_List<Var_Node> vars;
    vars.Add(rec);
    vars.Add(t);
    EXPECT_EQ(Listed(vars, 14), "移送先変数\tカウント\t移送元変数\nT\t3\tS2(3/7)\t\n");
    EXPECT_EQ(Listed(vars, 15), "T\t3\tS2(3/7)\t\n");
    EXPECT_EQ(Printed(s2, 13, 1, t, 1), "");
    EXPECT_EQ(Printed(s2, 13, 1, t, 3), "T\t3\tS2(3/7)\t\n");
}

TEST(VarNodePrint, ConsoleModeIgnoresTheStream) {
    Items it;
    Var_Node* a = it.Record("A", 1, 1);
    // The capture has to start before the call, since mode 99 writes to standard output and leaves
    // the given stream empty.
    testing::internal::CaptureStdout();
    std::string file = Printed(a, 99);
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(file, "");
    EXPECT_EQ(console, "A ");
}

TEST(VarNodePrint, UnsupportedModeEndsTheRun) {
    Var_Node a;
    // EXPECT_EXIT runs the call in a child process, so closing off standard input there leaves the
    // other tests alone. The message shows the mode as a character: '0' is the number 48 but
    // appears as 0.
    EXPECT_EXIT(vntest::Without_Input([&] { Printed(&a, '0'); }),
                ::testing::ExitedWithCode(2), "word : 4887  Var_Node print1 no error  ; no  : 0");
}
