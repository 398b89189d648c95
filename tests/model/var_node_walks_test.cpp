// The data-flow walks: every element once, post-order selection, the modes'
// selections, the area and loop marks.
#include <gtest/gtest.h>


#include "model/if_node.h"
#include "model/var_node.h"
#include "tests/model/var_node_test_items.h"

using vntest::Items;
using vntest::Names;

namespace {

// A chain of moves: 'L' into A, A into B, D into B, B into C.
struct Chain {
    // The items below are made through this member, and members are initialised in the order they
    // are declared, so it has to stay first.
    Items it;
    Var_Node* rec = it.Record("R", 1, 40);
    Var_Node* lit = it.Literal("'L'");
    Var_Node* a = it.Field("A", 5, rec, 1, 10);
    Var_Node* b = it.Field("B", 5, rec, 11, 10);
    Var_Node* c = it.Field("C", 5, rec, 21, 10);
    Var_Node* d = it.Field("D", 5, rec, 31, 10);
    Chain() {
        it.Move(lit, a);
        it.Move(a, b);
        // B now has A and D as sources in this order, and the unsorted results of the post-order
        // test depend on it.
        it.Move(d, b);
        it.Move(b, c);
    }
};

// The list that comes back is in name order and without the start item. For C in mode 12 that is
// 'L' A B D, where the bare step tested below gives 'L' A D B C.
std::string Walked(Var_Node* start, int mode) {
    T_List<Var_Node> out;
    start->Get_Literal_List_Move(mode, out);
    return Names(out);
}

}  // namespace

TEST(VarNodeWalks, ModesSelectTheirItems) {
    Chain ch;
    // The mark has to be set before the table is run. It makes the difference between modes 6 and
    // 8: from 'L' the first finds C alone, the second B as well.
    ch.b->Set_sw_io_area(1);
    struct Case {
        Var_Node* start;
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {ch.c, 1, "'L'"},           // literals reaching C
        {ch.c, 2, "'L' A D"},       // ultimate sources
        {ch.c, 3, "'L'"},
        {ch.c, 4, "'L' A D"},
        {ch.c, 12, "'L' A B D"},    // everything behind C
        {ch.c, 14, "'L' A B D"},
        {ch.c, 15, "'L' A B D"},    // B stops there: it lies in a file area
        {ch.lit, 5, ""},            // no literal downstream
        {ch.lit, 6, "C"},           // final targets
        {ch.lit, 8, "B C"},         // B's area mark makes it interesting
        {ch.lit, 16, "A B C"},
        {ch.lit, 17, "A B C"},
        {ch.a, 7, ""},
        {ch.d, 1, ""},              // no from list: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(Walked(c.start, c.mode), c.expected) << c.start->Name() << " mode " << c.mode;
}

TEST(VarNodeWalks, CycleEndsAndStartIsNeverSelected) {
    Items it;
    Var_Node* rec = it.Record("R", 1, 30);
    Var_Node* a = it.Field("A", 5, rec, 1, 10);
    Var_Node* b = it.Field("B", 5, rec, 11, 10);
    Var_Node* c = it.Field("C", 5, rec, 21, 10);
    it.Move(a, b);
    it.Move(b, c);
    // This move closes the ring, so A is among its own sources. The walk from A goes back over C
    // and B, meets A again and stops there, and A is missing from the results below although B and
    // C are in them.
    it.Move(c, a);
    it.Move(it.Literal("'1'"), a);
    it.Move(it.Literal("'2'"), c);
    EXPECT_EQ(Walked(a, 1), "'1' '2'");
    EXPECT_EQ(Walked(b, 1), "'1' '2'");
    EXPECT_EQ(Walked(a, 12), "'1' '2' B C");
    EXPECT_EQ(Walked(a, 16), "B C");
}

TEST(VarNodeWalks, SelectionIsPostOrder) {
    Chain ch;
    // The step itself, unsorted: what lies behind an item comes before the item.
    T_List<Var_Node> visited;
    T_List<Var_Node> out;
    // The step goes from C to B, then to A and 'L', and back to B for D. An item enters visited on
    // the way in, giving B A 'L' D, but enters out only when its sources are done, giving 'L' A D
    // B C. The start is selected here but not recorded as visited; leaving it out of the result is
    // up to the caller.
    ch.c->List_Process1(12, visited, &out, nullptr);
    EXPECT_EQ(Names(out), "'L' A D B C");
    EXPECT_EQ(Names(visited), "B A 'L' D");
    // An element already in the visited list is not taken up again.
    T_List<Var_Node> visited2;
    T_List<Var_Node> out2;
    // With A already visited its whole branch is skipped, so 'L' is missing from the result as
    // well as A.
    visited2.Add(ch.a);
    ch.b->List_Process1(12, visited2, &out2, nullptr);
    EXPECT_EQ(Names(out2), "D B");
}

TEST(VarNodeWalks, TwoPathsToOneLiteralCountOnce) {
    Items it;
    Var_Node* rec = it.Record("R", 1, 30);
    Var_Node* s = it.Field("S", 5, rec, 1, 10);
    Var_Node* a = it.Field("A", 5, rec, 11, 10);
    Var_Node* b = it.Field("B", 5, rec, 21, 10);
    Var_Node* lit = it.Literal("'L'");
    it.Move(lit, a);
    it.Move(lit, b);
    it.Move(a, s);
    it.Move(b, s);
    // The literal is reached through A and again through B. The second time it has been visited
    // already, so its count stays 1 and no {2} appears.
    EXPECT_EQ(Walked(s, 3), "'L'");
}

TEST(VarNodeWalks, NextIteratesAndStartsAgain) {
    Chain ch;
    std::string seen;
    // The null that ends the first round also resets the walk, so the second round gives the same
    // items from the start. A caller who stops before the null would leave the walk in the middle.
    for (int round = 0; round < 2; ++round) {
        while (Var_Node* v = ch.c->Get_Literal_List_Next(2)) seen += v->Name() + " ";
        seen += "| ";
    }
    EXPECT_EQ(seen, "'L' A D | 'L' A D | ");
    EXPECT_EQ(ch.d->Get_Literal_List_Next(1), nullptr);
    // An empty walk gives null at once, and asking again does not change that.
    EXPECT_EQ(ch.d->Get_Literal_List_Next(1), nullptr);
}

TEST(VarNodeWalks, LoopMarks) {
    Items it;
    Var_Node* rec = it.Record("R", 1, 50);
    Var_Node* a = it.Field("A", 5, rec, 1, 10);
    Var_Node* b = it.Field("B", 5, rec, 11, 10);
    Var_Node* c = it.Field("C", 5, rec, 21, 10);
    Var_Node* s = it.Field("S", 5, rec, 31, 10);  // moved into itself only
    Var_Node* x = it.Field("X", 5, rec, 41, 10);
    it.Move(a, b);
    it.Move(b, a);
    // S reaches itself without passing through another item, and that does not count as a loop. A
    // and B do count, since each comes back to itself by way of the other.
    it.Move(s, s);
    it.Move(x, c);  // X into C and C into ... nothing back
    it.Move(c, it.Record("Y", 51, 1));
    T_List<Var_Node> all;
    for (Var_Node* v : {a, b, c, s, x}) all.Add(v);
    T_List<Var_Node> visited;
    // Mode 23 selects nothing that is read here; its result is the mark left on the items
    // themselves.
    all.Append_Absent(23, visited);
    EXPECT_EQ(a->Get_sw_loop_move(), 1);
    EXPECT_EQ(b->Get_sw_loop_move(), 1);
    EXPECT_EQ(c->Get_sw_loop_move(), 0);
    EXPECT_EQ(s->Get_sw_loop_move(), 0);
    EXPECT_EQ(x->Get_sw_loop_move(), 0);
}

TEST(VarNodeWalks, AreaRangesAndMarks) {
    Items it;
    Var_Node* f1 = it.Record("F1", 1, 80);
    Var_Node* f2 = it.Record("F2", 1, 80);  // a second record over the same storage
    T_List_Save<Pos_From_To_Node> ranges;
    T_List<Var_Node> records;
    records.Add(f1);
    records.Add(f2);
    T_List<Var_Node> visited;
    // Mode 20 turns the records into ranges of absolute positions, from 1 to 1 + 80 - 1 = 80. Both
    // records give the same range, so it is stored once with a count of 2.
    records.Append_Absent(20, visited, nullptr, &ranges);
    ASSERT_EQ(ranges.Get_Count(), 1);
    ranges.Top();
    Pos_From_To_Node* r = ranges.Next();
    EXPECT_EQ(r->Get_From(), 1);
    EXPECT_EQ(r->Get_To(), 80);
    EXPECT_EQ(ranges.Get_Node_Count(), 2);

    Var_Node* in = it.Record("IN", 11, 10);
    // OVER covers 75 to 84 and so starts inside the range but ends behind 80. An item is marked
    // only if it lies wholly inside, as IN does with 11 to 20.
    Var_Node* over = it.Record("OVER", 75, 10);
    T_List<Var_Node> items;
    items.Add(in);
    items.Add(over);
    T_List<Var_Node> visited2;
    items.Append_Absent(21, visited2, nullptr, &ranges);
    EXPECT_EQ(in->Get_sw_io_area(), 1);
    EXPECT_EQ(over->Get_sw_io_area(), 0);
    T_List<Var_Node> visited3;
    // Mode 22 makes the same test of the same ranges but sets the linkage mark. Which area the
    // ranges stand for is therefore decided by the mode, not by the ranges. A new visited list
    // keeps this pass apart from the one before.
    items.Append_Absent(22, visited3, nullptr, &ranges);
    EXPECT_EQ(in->Get_sw_linkage_area(), 1);
    EXPECT_EQ(over->Get_sw_linkage_area(), 0);
}

TEST(VarNodeWalks, IfWalkStepsEachReferenceOnce) {
    Items it;
    Var_Node* rec = it.Record("R", 1, 30);
    Var_Node* a = it.Field("A", 5, rec, 1, 10);
    Var_Node* b = it.Field("B", 5, rec, 11, 10);
    Var_Node* c = it.Field("C", 5, rec, 21, 10);
    Var_Node* five = it.Literal("5");
    Var_Node* lit_b = it.Literal("'B'");
    it.Compare(a, "=", five, 10);
    it.Compare(a, "=", five, 12);
    it.Compare(a, ">", b, 14);
    it.Compare(a, "<", c, 15);
    it.Move(lit_b, b);
    it.Move(lit_b, c);  // behind a second partner: already taken up
    a->Add_If_Refer(nullptr, nullptr, 'L', 16);  // no partner: passed over
    T_List<Var_Node> out;
    a->Get_If_List_Move(3, out);
    // The literal 5 counts 2, once for each comparison with it, whereas 'B' was found by a walk
    // behind B and counts once. The order is that of finding: sorted by name, 'B' would come
    // first, since a quote sorts before a digit.
    EXPECT_EQ(Names(out), "5{2} 'B'");

    // A condition name gives the literals among its own values.
    Var_Node* flag = it.Field("FLAG-ON", 88, rec, 1, 10);
    // The value of the condition name is recorded as a move into it. Its one reference has no
    // partner, so 'Y' can come only from the item's own sources.
    it.Move(it.Literal("'Y'"), flag);
    flag->Add_If_Refer(nullptr, it.Text(""), 'L', 20);
    T_List<Var_Node> values;
    flag->Get_If_List_Move(3, values);
    EXPECT_EQ(Names(values), "'Y'");
}

TEST(VarNodeWalks, UnsupportedModesEndTheRun) {
    Chain ch;
    EXPECT_EXIT(vntest::Without_Input([&] { T_List<Var_Node> out; ch.c->Get_Literal_List_Move(9, out); }),
                ::testing::ExitedWithCode(2), "word : 4045  Get_Literal_List_Move lk_1 no error  ; no  : 9");
    EXPECT_EXIT(vntest::Without_Input([&] { T_List<Var_Node> visited; ch.c->List_Process1('0', visited, nullptr, nullptr); }),
                ::testing::ExitedWithCode(2), "word : 4385  Var_Node List_Process1 no error  ; no  : 0");
}

TEST(VarNodeWalks, LongChainNeedsNoDeepStack) {
    Items it;
    Var_Node* rec = it.Record("R", 1, 60000);
    Var_Node* prev = it.Literal("'S'");
    Var_Node* first = prev;
    // A walk that called itself for each source would need 60000 nested calls to get from the last
    // item back to 'S', enough to endanger the stack. The items are one byte each and fill the
    // record exactly.
    for (int i = 0; i < 60000; ++i) {
        Var_Node* v = it.Field("V", 5, rec, i + 1, 1);
        it.Move(prev, v);
        prev = v;
    }
    // The literal now has the last item as its source, so the walk must also notice that it has
    // come back to its start after the whole length of the chain.
    it.Move(prev, first);  // and back round to the start
    T_List<Var_Node> out;
    prev->Get_Literal_List_Move(1, out);
    EXPECT_EQ(Names(out), "'S'");
}
