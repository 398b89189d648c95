// The container templates driven with small hand-made element classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/templateV02.h"
#include "platform/files.h"
#include "tests/foundation/expect_fatal.h"
#include "tests/support/run_tool.h"

namespace {

// A list element: a key for key 1, a tag that tells equal elements apart (key 2
// compares tags), and member lists that its list_process1 appends to a target.
struct Item : Node_Basis {
    static int alive;
    static std::string log;

    int key = 0;
    std::string tag;
    T_List<Item> members;

    Item() { ++alive; }
    Item(int k, std::string t) : key(k), tag(std::move(t)) { ++alive; }
    Item(const Item& o) : Node_Basis(o), key(o.key), tag(o.tag) { ++alive; }
    Item& operator=(const Item& o) {
        key = o.key;
        tag = o.tag;
        return *this;
    }
    ~Item() override { --alive; }

    int Compare1(const Item& o, int k) const {
        if (k == 1) return key < o.key ? 0 : (key == o.key ? 1 : 2);
        return tag < o.tag ? 0 : (tag == o.tag ? 1 : 2);
    }
    template <class A>
    void print_header(int mode, std::ostream& out, A) {
        out << "H" << mode << "\n";
    }
    template <class C, class A>
    void print1(int mode, std::ostream& out, int n, C*, A, int count) {
        out << mode << ":" << n << ":" << tag << ":" << count << "\n";
    }
    template <class A, class B, class C>
    void list_process1(int mode, T_List<Item>& target, A a, B b, C c) {
        log += tag;
        members.Append_Absent(mode, target, a, b, c);
    }
    std::string Make_Line() const { return tag; }
};
int Item::alive = 0;
std::string Item::log;

void Add_All(T_List<Item>& list, std::initializer_list<Item*> items) {
    for (Item* e : items) list.Add(e);
}

std::string Tags(T_List<Item>& list) {
    std::string s;
    list.Top();
    while (Item* e = list.Next()) s += e->tag + std::to_string(list.Get_Node_Count()) + " ";
    return s;
}

// A table element that records every line it is handed; complete on every
// line except the closing call.
struct Line_Item : Node_Basis {
    static std::vector<std::string> seen;
    std::string text;
    int Compare1(const Line_Item& o, int) const { return text < o.text ? 0 : (text == o.text ? 1 : 2); }
    int Data_Change(int code, const std::string& line) {
        seen.push_back(std::to_string(code) + ":" + line);
        text = line;
        return code == 9999 ? 0 : 1;
    }
};
std::vector<std::string> Line_Item::seen;

// A table element that gathers every line and completes only at the closing call.
struct Gather_Item : Node_Basis {
    std::string text;
    int Compare1(const Gather_Item& o, int) const { return text < o.text ? 0 : (text == o.text ? 1 : 2); }
    int Data_Change(int code, const std::string& line) {
        if (code == 9999) return 1;
        text += line;
        return 0;
    }
};

class ContainersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Item::log.clear();
        Line_Item::seen.clear();
    }
    std::string file(const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return dir.path() + "/" + name;
    }
    tvtest::WorkDir dir;
};

// ---------------------------------------------------------------- T_List

TEST_F(ContainersTest, SearchFindsTheFirstEqualFromTheHeadAndLeavesTheCursorOnTheTailWhenNone) {
    T_List<Item> list;
    Item key(1, "k");
    EXPECT_EQ(list.Search(&key, 1), nullptr);
    EXPECT_EQ(list.Get_Cursor(), list.Get_Tail());

    Item a(2, "a"), b1(1, "b1"), b2(1, "b2");
    Add_All(list, {&a, &b1, &b2});
    EXPECT_EQ(list.Search(&key, 1), &b1);
    EXPECT_EQ(list.Get_Cursor()->element, &b1);
    EXPECT_EQ(list.Search_Position(&key, 1), 2);
    Item absent(9, "x");
    EXPECT_EQ(list.Search_Position(&absent, 1), 0);

    // Search_Next from Top yields every equal element in list order.
    list.Top();
    EXPECT_EQ(list.Search_Next(1, &key), &b1);
    EXPECT_EQ(list.Search_Next(1, &key), &b2);
    EXPECT_EQ(list.Search_Next(1, &key), nullptr);
}

// Locate is the walk from the top that stops at the pointer, at the end or at a
// node without an element. Each case is checked against that walk done by hand
// on a twin list, through appends after the first Locate, a sort, a null node
// and the hold flag; for a short list and for one that starts with many
// other elements.
class LocateTest : public ContainersTest, public testing::WithParamInterface<int> {};

TEST_P(LocateTest, FindsThePointerAsTheWalkFromTheTopWould) {
    Item a(3, "a"), b(1, "b"), c(2, "c"), d(4, "d");
    T_List<Item> list, twin;
    std::vector<Item> others;
    others.reserve(GetParam());
    for (int i = 0; i < GetParam(); ++i) others.emplace_back(10 + i, "o");
    for (Item& o : others) {
        list.Add(&o);
        twin.Add(&o);
    }
    auto walk_locate = [](T_List<Item>& l, Item* e) -> Item* {
        l.Top();
        while (Item* x = l.Next()) {
            if (x == e) return x;
        }
        return nullptr;
    };
    auto same = [&](Item* e) {
        // Find_Node: the first node of the pointer, past nodes without one.
        List_Node<Item>* first = nullptr;
        for (List_Node<Item>* n : list.Nodes()) {
            if (e != nullptr && n->element == e) {
                first = n;
                break;
            }
        }
        EXPECT_EQ(list.Find_Node(e), first);
        Item* got = list.Locate(e);
        Item* want = walk_locate(twin, e);
        EXPECT_EQ(got, want);
        EXPECT_EQ(list.Get_Current(), twin.Get_Current());
        // The cursors stand on nodes at the same place of the two lists.
        EXPECT_EQ(list.Get_Node_Count(), twin.Get_Node_Count());
        EXPECT_EQ(list.Next(), twin.Next());
    };
    auto add = [&](Item* e) {
        list.Add(e);
        twin.Add(e);
    };
    add(&a);
    add(&b);
    add(&a);
    same(&a);
    same(&c);
    add(&c);  // appended after the index was built
    same(&c);
    same(&b);
    list.Sort(1);
    twin.Sort(1);
    same(&a);
    same(&b);
    add(nullptr);  // a walk from the top stops here
    add(&d);
    same(&d);
    same(&c);
    same(nullptr);
    // The hold flag makes the first step give the current element again.
    list.Locate(&b);
    twin.Locate(&b);
    list.Set_Hold();
    twin.Set_Hold();
    same(&b);
    list.Set_Hold();
    twin.Set_Hold();
    same(&a);
    list.Clear();
    twin.Clear();
    same(&a);
    add(&d);
    same(&d);
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, LocateTest, testing::Values(0, 20),
                         [](const testing::TestParamInfo<int>& i) {
                             return i.param == 0 ? std::string("Short") : "After" + std::to_string(i.param) + "Others";
                         });

// Indexes given back are made again by the next search that needs one, which
// finds what the walk finds; the list keeps its shape and the count of its
// reshapes.
TEST_F(ContainersTest, IndexesGivenBackAreMadeAgainAlike) {
    std::vector<Item> items;
    items.reserve(20);
    for (int i = 0; i < 20; ++i) items.emplace_back(i, "i");
    T_List<Item> list;
    for (Item& e : items) list.Add(&e);
    EXPECT_EQ(list.Locate(&items[5]), &items[5]);
    const std::uint64_t shape = list.Get_Reshaped();
    list.Release_Indexes();
    EXPECT_EQ(list.Get_Reshaped(), shape);
    EXPECT_EQ(list.Find_Node(&items[19]), list.Get_Tail()->previous);
    list.Release_Indexes();
    Item late(20, "late");
    list.Add(&late);
    EXPECT_EQ(list.Locate(&late), &late);
    EXPECT_EQ(list.Get_Node_Count(), 1);
    EXPECT_EQ(list.Locate(&items[0]), &items[0]);
    EXPECT_EQ(list.Get_Count(), 21);
}

TEST_F(ContainersTest, WalkEndsWithNullUntilTopAndTheHoldFlagRepeatsOneStep) {
    T_List<Item> list;
    Item a(1, "a"), b(2, "b");
    Add_All(list, {&a, &b});
    // Add leaves the cursor where it was and makes the new element current.
    EXPECT_EQ(list.Get_Cursor(), list.Get_Head());
    EXPECT_EQ(list.Get_Current(), &b);

    list.Top();
    EXPECT_EQ(list.Next(), &a);
    list.Set_Hold();
    EXPECT_EQ(list.Next(), &a);
    EXPECT_EQ(list.Next(), &b);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    list.Top();
    EXPECT_EQ(list.Next(), &a);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Last(), &b);
}

TEST_F(ContainersTest, ABackwardWalkFromTheBottomEndsWithNullAtTheHeadAndStepsOverTheHoldFlag) {
    T_List<Item> list;
    list.Bottom();
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Get_Cursor(), list.Get_Head());

    Item a(1, "a"), b(2, "b"), c(3, "c");
    Add_All(list, {&a, &b, &c});
    // A forward walk that ran off the end goes back from the last element.
    list.Top();
    while (list.Next() != nullptr) {
    }
    EXPECT_EQ(list.Prev(), &c);
    list.Set_Hold();
    EXPECT_EQ(list.Prev(), &b);
    EXPECT_TRUE(list.Get_Hold());
    list.Set_Hold(false);
    EXPECT_EQ(list.Prev(), &a);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Get_Current(), nullptr);
    EXPECT_EQ(list.Prev(), nullptr);
    // From the head a forward step starts again at the first element.
    EXPECT_EQ(list.Next(), &a);
    list.Bottom();
    EXPECT_EQ(list.Get_Current(), &a);  // only the cursor moves
    EXPECT_EQ(list.Prev(), &c);
}

TEST_F(ContainersTest, AWalkPositionSavedAroundAnInnerWalkIsTakenUpAgain) {
    T_List<Item> list;
    Item a(1, "a"), b(2, "b"), c(3, "c");
    Add_All(list, {&a, &b, &c});
    list.Top();
    list.Next();
    list.Next();
    auto saved = list.Get_Position();
    list.Top();
    while (list.Next() != nullptr) {
    }
    list.Set_Position(saved);
    EXPECT_EQ(list.Get_Current(), &b);
    EXPECT_EQ(list.Next(), &c);
}

// The cursor, current element and hold flag of a list, to show that a walk
// left them alone.
struct Walk_State {
    List_Node<Item>* cursor;
    Item* current;
    bool hold;
    bool operator==(const Walk_State&) const = default;
};
Walk_State Walk_State_Of(const T_List<Item>& list) {
    return Walk_State{list.Get_Cursor(), list.Get_Current(), list.Get_Hold()};
}

TEST_F(ContainersTest, ElementAndNodeRangesWalkEveryNodeAndLeaveTheWalkStateAlone) {
    T_List<Item> list;
    Item a(1, "a"), b(2, "b");
    // An empty list yields nothing.
    for (Item* e : list.Elements()) ADD_FAILURE() << e;
    for (auto* n : list.Nodes()) ADD_FAILURE() << n;
    Add_All(list, {&a, nullptr, &b, &a});
    list.Get_New_Node()->count = 4;
    list.Top();
    EXPECT_EQ(list.Next(), &a);
    list.Set_Hold();
    const Walk_State before = Walk_State_Of(list);

    // A nested pair of walks inside the list's own cursor walk; a node without
    // an element is yielded as null and does not end the walk.
    std::string seen;
    for (Item* outer : list.Elements()) {
        seen += outer == nullptr ? "-" : outer->tag;
        for (auto* n : list.Nodes()) seen += std::to_string(n->count);
        seen += " ";
    }
    EXPECT_EQ(seen, "a1114 -1114 b1114 a1114 ");
    EXPECT_EQ(Walk_State_Of(list), before);
    // The cursor walk goes on where it stood, hold flag included.
    EXPECT_EQ(list.Next(), &a);
    EXPECT_EQ(list.Next(), nullptr);

    // Nodes appended at the tail during a walk are walked too.
    T_List<Item> growing;
    growing.Add(&a);
    std::string grown;
    for (Item* e : growing.Elements()) {
        grown += e->tag;
        if (growing.Get_Count() < 3) growing.Add(&b);
    }
    EXPECT_EQ(grown, "abb");
}

TEST_F(ContainersTest, FindNodeGivesTheFirstNodeOfAPointerWithoutMovingTheWalk) {
    T_List<Item> list;
    Item a(2, "a"), b(1, "b"), c(3, "c"), absent(9, "x");
    EXPECT_EQ(list.Find_Node(&a), nullptr);
    Add_All(list, {&a, nullptr, &b, &a});
    list.Top();
    list.Next();
    list.Set_Hold();
    const Walk_State before = Walk_State_Of(list);

    List_Node<Item>* first_a = list.Get_Head()->next;
    EXPECT_EQ(list.Find_Node(&a), first_a);
    // Unlike Locate, a node without an element does not end the search.
    EXPECT_EQ(list.Find_Node(&b), first_a->next->next);
    EXPECT_EQ(list.Find_Node(&absent), nullptr);
    EXPECT_EQ(list.Find_Node(nullptr), nullptr);
    EXPECT_EQ(Walk_State_Of(list), before);

    // Appended after the index was built, and found after a sort reorders it.
    list.Add(&c);
    EXPECT_EQ(list.Find_Node(&c), list.Get_New_Node());
    T_List<Item> sorted;
    Add_All(sorted, {&a, &b, &c});
    EXPECT_EQ(sorted.Find_Node(&b)->element, &b);
    sorted.Sort(1);
    EXPECT_EQ(sorted.Find_Node(&b), sorted.Get_Head()->next);
    EXPECT_EQ(sorted.Find_Node(&c), sorted.Get_Tail()->previous);
    sorted.Clear();
    EXPECT_EQ(sorted.Find_Node(&b), nullptr);
}

TEST_F(ContainersTest, ClearAndDeleteDeletesTheElementsAndLeavesTheListUsable) {
    T_List_Save<Item> saved;
    Item a(1, "a"), b(2, "b");
    const int before = Item::alive;
    saved.Add_Copy(&a);
    saved.Add_Copy(&b);
    EXPECT_EQ(Item::alive, before + 2);
    saved.Clear_And_Delete();
    EXPECT_EQ(Item::alive, before);
    EXPECT_TRUE(saved.Is_Empty());
    EXPECT_EQ(saved.Get_Count(), 0);
    EXPECT_EQ(saved.Get_Work(), nullptr);
    saved.Add_Copy(&b);
    EXPECT_EQ(Tags(saved), "b1 ");

    T_List<Item> owning;
    owning.Set_Owns_Elements(true);
    owning.Add(new Item(3, "c"));
    owning.Clear_And_Delete();
    EXPECT_EQ(Item::alive, before + 1);  // the copy of b in saved
    owning.Add(new Item(4, "d"));
    EXPECT_EQ(Tags(owning), "d1 ");
}

TEST_F(ContainersTest, SortIsTheExchangeSortWithCountsTravellingAlong) {
    T_List<Item> list;
    Item a1(2, "a1"), a2(2, "a2"), b(1, "b");
    Add_All(list, {&a1, &a2, &b});
    list.Get_New_Node()->count = 7;  // b's count
    list.Sort(1);
    EXPECT_EQ(Tags(list), "b7 a21 a11 ");
}

TEST_F(ContainersTest, PrintNumbersFromOneAndHeadsOnlyBelowMode100) {
    T_List<Item> list;
    std::ostringstream empty;
    list.Print(1, empty);
    EXPECT_EQ(empty.str(), "");

    Item a(1, "a"), b(2, "b");
    Add_All(list, {&a, &b});
    list.Add_Or_Count(&b, 1);
    std::ostringstream low, high;
    list.Print(2, low);
    list.Print(101, high);
    EXPECT_EQ(low.str(), "H2\n2:1:a:1\n2:2:b:2\n");
    EXPECT_EQ(high.str(), "101:1:a:1\n101:2:b:2\n");
}

TEST_F(ContainersTest, MergeCountsEachSourceElementOnceAndAppendCopyKeepsTheSourceCounts) {
    T_List<Item> source;
    Item x1(1, "x"), x2(1, "x"), x3(1, "x");
    Add_All(source, {&x1, &x2, &x3});
    source.Get_New_Node()->count = 5;

    T_List_Save<Item> merged;
    merged.Merge(source, 1);
    EXPECT_EQ(Tags(merged), "x3 ");
    EXPECT_NE(merged.First(), &x1);  // a copy

    T_List_Save<Item> copied;
    copied.Append_Copy(source);
    EXPECT_EQ(Tags(copied), "x1 x1 x5 ");
    EXPECT_EQ(copied.Get_Work(), copied.Last());
}

TEST_F(ContainersTest, AddListRaisesTheCountOfAnEqualElementByTheSourceCount) {
    Item held(1, "held"), e(1, "e"), f(2, "f");
    T_List<Item> list;
    list.Add(&held);
    T_List<Item> source;
    source.Add(&e);
    source.Get_New_Node()->count = 4;
    source.Add(&f);
    source.Get_New_Node()->count = 2;
    list.Add_List(source, 1);
    EXPECT_EQ(Tags(list), "held5 f2 ");
}

TEST_F(ContainersTest, AppendAbsentProcessesAnElementReachedTwiceOnce) {
    Item a(1, "a"), b(2, "b"), shared(3, "s");
    a.members.Add(&shared);
    b.members.Add(&shared);
    T_List<Item> source;
    Add_All(source, {&a, &b});
    source.Add(&a);  // the same pointer again
    T_List<Item> target;
    source.Append_Absent(1, target);
    EXPECT_EQ(Tags(target), "a1 s1 b1 ");
    EXPECT_EQ(Item::log, "asb");
}

TEST_F(ContainersTest, ListComparisonWalksBothListsInStep) {
    Item x(1, "x"), y(2, "y"), z(3, "z");
    T_List<Item> xy, xy2, xyz, only_x;
    Add_All(xy, {&x, &y});
    Add_All(xy2, {&x, &y});
    Add_All(xyz, {&x, &y, &z});
    only_x.Add(&x);
    EXPECT_EQ(xy.Compare1(1, xy2), 1);
    EXPECT_EQ(xy.Compare1(1, xyz), 0);
    EXPECT_EQ(xy.Compare1(1, only_x), 2);
    EXPECT_EQ(xy.Compare1(1, xy), 1);
}

TEST_F(ContainersTest, ClearKeepsTheElementsAliveAndTheListUsable) {
    T_List<Item> list;
    Item a(1, "a"), b(2, "b");
    list.Add(&a);
    list.Clear();
    EXPECT_TRUE(list.Is_Empty());
    EXPECT_EQ(list.Get_Count(), 0);
    list.Add(&b);
    EXPECT_EQ(Tags(list), "b1 ");
    EXPECT_EQ(a.tag, "a");
}

TEST_F(ContainersTest, OwnershipDeletesElementsOnlyWhereTheListOwnsThem) {
    int before = Item::alive;
    {
        T_List<Item> borrowing;
        borrowing.Add(new Item(1, "a"));
        Item* keep = borrowing.First();
        {
            T_List<Item> owning;
            owning.Set_Owns_Elements(true);
            owning.Add(new Item(2, "b"));
        }
        EXPECT_EQ(Item::alive, before + 1);
        delete keep;
        T_List_Save<Item> saved;
        Item c(3, "c");
        saved.Add_Copy(&c);
        Item d(4, "d");
        // The result is the element counted or the copy appended.
        EXPECT_EQ(saved.Add_Copy_Or_Count(&c, 1), saved.First());
        Item* copy = saved.Add_Copy_Or_Count(&d, 1);
        EXPECT_NE(copy, &d);
        EXPECT_EQ(copy, saved.Last());
        EXPECT_EQ(saved.Get_Current(), copy);
        EXPECT_EQ(Tags(saved), "c2 d1 ");
        // A new element built in the list, also of a derived class, is owned
        // by it and deleted with it.
        struct Derived : Item {
            explicit Derived(int k) : Item(k, "e") {}
        };
        Derived* e = saved.Add_New<Derived>(5);
        EXPECT_EQ(saved.Last(), e);
        EXPECT_EQ(saved.Add_New(6, "f")->key, 6);
        EXPECT_EQ(Tags(saved), "c2 d1 e1 f1 ");
    }
    EXPECT_EQ(Item::alive, before);
}

TEST_F(ContainersTest, AssignmentSharesThePointersWithTheirCounts) {
    Item a(1, "a");
    T_List<Item> source;
    source.Set_Name("LIST");
    source.Add(&a);
    source.Get_New_Node()->count = 3;
    T_List<Item> copy;
    copy = source;
    EXPECT_EQ(copy.Get_Name(), "LIST");
    EXPECT_EQ(copy.First(), &a);
    EXPECT_EQ(Tags(copy), "a3 ");
}

// The pieces of single-byte lines: 199 bytes each, the rest last.
std::vector<std::string> Pieces_Of(const std::vector<std::string>& lines) {
    std::vector<std::string> pieces;
    for (const std::string& line : lines) {
        for (std::size_t at = 0; at < line.size(); at += 199) pieces.push_back(line.substr(at, 199));
    }
    return pieces;
}

TEST_F(ContainersTest, LoadHandsOverPiecesOfAtMost199BytesAndTheClosingCall) {
    platform::File_System files;
    struct Case {
        std::string bytes;
        std::vector<std::string> pieces;  // lengths (or text) handed over, then the closing call
    };
    const std::string l199(199, 'a');
    const std::string l450(450, 'b');
    // A double-byte character that would straddle byte 199 goes to the next piece.
    const std::string dbcs = std::string(198, 'c') + "\x82\xa0" + "d";
    const std::vector<Case> cases = {
        {"", {}},
        {"A\nB", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {l199 + "\r\n", {l199}},
        {l450 + "\n", {std::string(199, 'b'), std::string(199, 'b'), std::string(52, 'b')}},
        {dbcs + "\n", {std::string(198, 'c'), "\x82\xa0" "d"}},
        // A lead byte that ends a line of 199 bytes has no trail: the line stays whole.
        {std::string(198, 'e') + "\x82\r\n", {std::string(198, 'e') + "\x82"}},
        // Lines and line ends across the 8 KB blocks of the read: a CR that
        // ends one block and its LF that starts the next, a line longer than
        // a block, and a last line without a line end.
        {l199 + "\n" + std::string(8192 - 200 - 1, 'g') + "\r\n" + std::string(9000, 'h') + "\nZ\r",
         Pieces_Of({l199, std::string(8192 - 200 - 1, 'g'), std::string(9000, 'h'), "Z"})},
    };
    for (const Case& c : cases) {
        Line_Item::seen.clear();
        T_List_Save<Line_Item> list;
        list.Load(files, 2, file("t.dat", c.bytes));
        std::vector<std::string> expected;
        for (const auto& p : c.pieces) expected.push_back("2:" + p);
        expected.push_back("9999:");
        EXPECT_EQ(Line_Item::seen, expected) << c.bytes.substr(0, 20);
        EXPECT_EQ(list.Get_Count(), static_cast<int>(c.pieces.size()));
    }
}

TEST_F(ContainersTest, LoadAppendsInFileOrderAndTakesAnElementCompletedByTheClosingCall) {
    platform::File_System files;
    T_List_Save<Line_Item> list;
    list.Load(files, 1, file("t.dat", "b\na\nb\n"));
    std::string order;
    list.Top();
    while (Line_Item* e = list.Next()) order += e->text;
    EXPECT_EQ(order, "bab");

    T_List_Save<Gather_Item> gathered;
    gathered.Load(files, 1, file("g.dat", "x\ny\n"));
    ASSERT_EQ(gathered.Get_Count(), 1);
    EXPECT_EQ(gathered.First()->text, "xy");
}

TEST_F(ContainersTest, FailuresEndTheRunWithTheModuleMessage) {
    platform::File_System files;
    const std::string missing = dir.path() + "/missing.dat";
    EXPECT_EXIT(
        {
            T_List_Save<Line_Item> list;
            list.Load(files, 2, missing);
        },
        ::testing::ExitedWithCode(2), "^templateV02 : 1027 :  dat file  cannot open \n FILE NAME : .*missing.dat$");
    T_List<Item> list;
    EXPECT_FATAL(list.Add_Or_Count(nullptr, 1), "^templateV02 : 481  T NODE POINTER null 0\n");}

// ---------------------------------------------------------------- T_Stack_Save

TEST_F(ContainersTest, StackPopsCopiesInReverseOrderAndNullWhenEmpty) {
    T_Stack_Save<Item> stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    Item a(1, "a");
    stack.Push(a);
    a.tag = "a2";
    stack.Push(a);
    EXPECT_EQ(stack.First()->tag, "a2");  // the top is the first element
    Item* top = stack.Pop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->tag, "a2");
    EXPECT_EQ(top, &stack.Get_Work_Element());
    EXPECT_EQ(stack.Pop()->tag, "a");
    EXPECT_EQ(stack.Pop(), nullptr);
}

// ---------------------------------------------------------------- T_Tree

TEST_F(ContainersTest, TreeLoadKeepsTheFirstOfEqualLinesAndWalksAscending) {
    platform::File_System files;
    T_Tree_Save<Line_Item> tree;
    tree.Load(files, 1, file("t.dat", "d\nc\nb\na\nc\n\xe0\x40\n\x7f\n"));
    std::string walk;
    tree.Top();
    while (Line_Item* e = tree.Next()) walk += e->text + "|";
    // Bytes compare unsigned: 0x7F before 0xE0.
    EXPECT_EQ(walk, "a|b|c|d|\x7f|\xe0\x40|");
    EXPECT_EQ(tree.Next(), nullptr);
    EXPECT_EQ(tree.Next(), nullptr);
    tree.Top();
    EXPECT_EQ(tree.Next()->text, "a");

    // A file in ascending order, as the reserved-word table is, with a line
    // repeated at once and one repeated later.
    T_Tree_Save<Line_Item> ascending;
    ascending.Load(files, 1, file("a.dat", "a\nb\nb\nc\na\nd\n"));
    walk.clear();
    for (Line_Item* e : ascending.Elements()) walk += e->text + "|";
    EXPECT_EQ(walk, "a|b|c|d|");

    // Nothing goes in after the last line, whatever the closing call says.
    T_Tree_Save<Gather_Item> gathered;
    gathered.Load(files, 1, file("g.dat", "x\n"));
    EXPECT_TRUE(gathered.Is_Empty());
}

// A table element keyed by its text alone, which the tree also finds by a
// hash of the text.
struct Keyed_Line : Node_Basis {
    std::string text;
    int Compare1(const Keyed_Line& o, int) const { return text < o.text ? 0 : (text == o.text ? 1 : 2); }
    int Data_Change(int code, const std::string& line) {
        text = line;
        return code == 9999 ? 0 : 1;
    }
    const std::string& Tree_Key() const { return text; }
};

TEST_F(ContainersTest, ATextKeyedTreeFindsEveryLoadedAndInsertedElementByItsText) {
    platform::File_System files;
    // Lines out of order and repeated, then enough of them that the index of
    // the texts needs several times its first room; a second file loaded into
    // the same tree, and an element inserted after: each is found by its text
    // and by the key, as the stored element, and no other text is found.
    std::string lines = "M\nB\nM\nA\n";
    for (int i = 0; i < 900; ++i) lines += "W" + std::to_string(i * 7 % 900) + "\n";
    T_Tree_Save<Keyed_Line> tree;
    tree.Load(files, 1, file("k.dat", lines));
    tree.Load(files, 1, file("k2.dat", "B\nZ\n"));
    Keyed_Line extra;
    extra.text = "INSERTED";
    Keyed_Line* inserted = tree.Insert(&extra);
    ASSERT_NE(inserted, nullptr);
    std::vector<std::string> texts = {"A", "B", "M", "Z", "INSERTED"};
    for (int i = 0; i < 900; ++i) texts.push_back("W" + std::to_string(i));
    EXPECT_EQ(tree.Get_Size(), texts.size());
    for (const std::string& t : texts) {
        Keyed_Line key;
        key.text = t;
        Keyed_Line* by_key = tree.Search(&key);
        ASSERT_NE(by_key, nullptr) << t;
        EXPECT_EQ(by_key->text, t);
        EXPECT_EQ(tree.Find_Text(Hashed_Text(t)), by_key) << t;
        EXPECT_EQ(tree.Search_Text(Hashed_Text(t)), by_key) << t;
        EXPECT_EQ(tree.Get_Current(), by_key);
    }
    EXPECT_EQ(tree.Find_Text(Hashed_Text("INSERTED")), inserted);
    for (const std::string t : {"", "W900", "w1", "AB", "INSERTE"}) {
        EXPECT_EQ(tree.Find_Text(Hashed_Text(t)), nullptr) << t;
        Keyed_Line key;
        key.text = t;
        EXPECT_EQ(tree.Search(&key), nullptr) << t;
    }
    // An empty file leaves an empty tree that finds nothing and takes an element.
    T_Tree_Save<Keyed_Line> empty;
    empty.Load(files, 1, file("e.dat", ""));
    EXPECT_EQ(empty.Find_Text(Hashed_Text("A")), nullptr);
    Keyed_Line a;
    a.text = "A";
    Keyed_Line* stored = empty.Insert(&a);
    EXPECT_EQ(empty.Find_Text(Hashed_Text("A")), stored);
}

TEST_F(ContainersTest, TreeInsertKeepsTheStoredElementAndAddressesNeverMove) {
    T_Tree_Save<Item> tree;
    Item key(5, "k");
    EXPECT_EQ(tree.Search(&key), nullptr);
    EXPECT_EQ(tree.Next(), nullptr);

    // A descending run, which would make an unbalanced tree a chain.
    std::vector<Item*> stored;
    for (int k = 1000; k >= 1; --k) {
        Item e(k, "t" + std::to_string(k));
        stored.push_back(tree.Insert(&e));
        EXPECT_NE(stored.back(), &e);
    }
    Item again(5, "other");
    EXPECT_EQ(tree.Insert(&again), stored[995]);
    EXPECT_EQ(stored[995]->tag, "t5");
    EXPECT_EQ(tree.Get_Size(), 1000u);
    EXPECT_EQ(tree.Search(&key), stored[995]);

    // Insert restarts the walk.
    tree.Top();
    tree.Next();
    tree.Next();
    Item extra(0, "zero");
    tree.Insert(&extra);
    EXPECT_EQ(tree.Next()->key, 0);
    // The element range walks ascending and leaves the tree's walk alone.
    int ranged = 0;
    for (Item* e : tree.Elements()) EXPECT_EQ(e->key, ranged++);
    EXPECT_EQ(ranged, 1001);
    EXPECT_EQ(tree.Get_Current()->key, 0);
    int expected = 1;
    while (Item* e = tree.Next()) EXPECT_EQ(e->key, expected++);
    EXPECT_EQ(expected, 1001);
}

TEST_F(ContainersTest, TreeArrayInOrderFollowsEveryInsertAndLeavesTheWalkAlone) {
    T_Tree_Save<Item> tree;
    EXPECT_TRUE(tree.In_Order().empty());
    auto keys = [&tree] {
        std::string text;
        for (Item* e : tree.In_Order()) text += std::to_string(e->key) + "|";
        return text;
    };
    for (int k : {3, 1, 2}) {
        Item e(k, "t" + std::to_string(k));
        tree.Insert(&e);
    }
    tree.Top();
    EXPECT_EQ(tree.Next()->key, 1);
    EXPECT_EQ(keys(), "1|2|3|");
    // The walk goes on where it was.
    EXPECT_EQ(tree.Next()->key, 2);
    // An equal element adds nothing; a new one, first or in between, is in the next array.
    Item same(2, "other");
    tree.Insert(&same);
    EXPECT_EQ(keys(), "1|2|3|");
    EXPECT_EQ(tree.In_Order()[1]->tag, "t2");
    for (int k : {0, 5, 4}) {
        Item e(k, "t" + std::to_string(k));
        tree.Insert(&e);
        std::string walked;
        for (Item* x : tree.Elements()) walked += std::to_string(x->key) + "|";
        EXPECT_EQ(keys(), walked);
    }
    EXPECT_EQ(keys(), "0|1|2|3|4|5|");
}

TEST_F(ContainersTest, TreePrintHeadsOnceWhateverTheModeAndClearCountResetsCounts) {
    T_Tree_Save<Item> tree;
    std::ostringstream empty;
    tree.Print(1, empty);
    EXPECT_EQ(empty.str(), "");
    for (int k : {2, 1}) {
        Item e(k, "t" + std::to_string(k));
        tree.Insert(&e)->count = 4;
    }
    std::ostringstream out;
    tree.Print(101, out);
    EXPECT_EQ(out.str(), "H101\n101:1:t1:0\n101:2:t2:0\n");
    tree.Clear_Count();
    tree.Top();
    while (Item* e = tree.Next()) EXPECT_EQ(e->count, 0);
}

TEST_F(ContainersTest, TreeSaveAppendsOnlyNonEmptyLinesAndOpensOnlyWhenThereIsOne) {
    platform::File_System files;
    struct Case {
        std::string before;
        std::vector<std::string> lines;  // Make_Line of the elements, in key order
        std::string after;
    };
    const std::vector<Case> cases = {
        {"OLD\r\n", {"", "B", "", "D"}, "OLD\r\nB\r\nD\r\n"},
        {"OLD", {"B"}, "OLD\r\nB\r\n"},  // a last line without its line end stays a line
        {"", {"B"}, "B\r\n"},
        {"OLD", {"", ""}, "OLD"},
    };
    for (const Case& c : cases) {
        const std::string name = file("save.dat", c.before);
        T_Tree_Save<Item> tree;
        int k = 0;
        for (const auto& l : c.lines) {
            Item e(++k, l);
            tree.Insert(&e);
        }
        tree.Save(files, name);
        EXPECT_EQ(dir.read("save.dat"), c.after);
    }
    // Nothing to append: a file that cannot be written is not even opened.
    T_Tree_Save<Item> nothing;
    Item silent(1, "");
    nothing.Insert(&silent);
    nothing.Save(files, dir.path() + "/no/such/folder/x.dat");
}

TEST_F(ContainersTest, TreeFailuresEndTheRunWithTheModuleMessage) {
    platform::File_System files;
    const std::string missing = dir.path() + "/missing.dat";
    EXPECT_EXIT(
        {
            T_Tree_Save<Line_Item> tree;
            tree.Load(files, 1, missing);
        },
        ::testing::ExitedWithCode(2), "^templateV02 : 1614 :  dat file  cannot open \n FILE NAME : .*missing.dat$");
    const std::string unwritable = dir.path() + "/no/such/folder/x.dat";
    EXPECT_EXIT(
        {
            T_Tree_Save<Item> tree;
            Item e(1, "line");
            tree.Insert(&e);
            tree.Save(files, unwritable);
        },
        ::testing::ExitedWithCode(2), "^templateV02 : 1662 :  dat file  cannot open \n FILE NAME : .*x.dat$");
    EXPECT_EXIT(
        {
            T_Tree_Save<Item> tree;
            Item e(1, "line");
            tree.Insert(&e);
            tree.Save(files, "/dev/full");
        },
        ::testing::ExitedWithCode(2), "^templateV02 : 1662 : Define_Write  \n/dev/full cannot write \n$");
}

// An element of the find-or-add: Get_info fills the source and copies it.
struct Registered : Node_Basis {
    static int asked;
    std::string name, how;
    int Compare1(const Registered& o, int) const { return name < o.name ? 0 : (name == o.name ? 1 : 2); }
    void Get_info(Registered& source, char mode, const std::string& path) {
        ++asked;
        source.how = std::string(1, mode) + path;
        *this = source;
    }
};
int Registered::asked = 0;

TEST_F(ContainersTest, SearchAddAsksOnlyForAMissingName) {
    T_Tree_Save<Registered> table;
    Registered key;
    key.name = "PGM1";
    Registered* added = table.Search_add('1', &key, "src");
    EXPECT_EQ(added->how, "1src");
    EXPECT_EQ(Registered::asked, 1);
    Registered again;
    again.name = "PGM1";
    EXPECT_EQ(table.Search_add('0', &again, "other"), added);
    EXPECT_EQ(Registered::asked, 1);
    EXPECT_EXIT(table.Search_add('3', &again, ""), ::testing::ExitedWithCode(2),
                "^templateV02 : 1699 Search_add linkage parea 1 error  ; no  : 3\n$");
}

// ---------------------------------------------------------------- T_Tree_List_Save

// A tree element that records what the tree hands to it.
struct Flow : Node_Basis {
    static std::string log;
    std::string tag;
    template <class A>
    void print_header(int mode, std::ostream& out, A) {
        out << "head" << mode << "\n";
    }
    template <class C, class A>
    void print1(int, std::ostream& out, int n, C*, A, int) {
        out << tag << n << "\n";
    }
    void Print_Flow(int mode, void* a, int n, void* b, int level, int position, int width, int children,
                    int first_position, int first_width, int last_position, int last_width,
                    int total_width) override {
        std::ostringstream s;
        s << tag << ":" << mode << "," << (a != nullptr) << "," << n << "," << (b != nullptr) << "," << level << ","
          << position << "," << width << "," << children << "," << first_position << "," << first_width << ","
          << last_position << "," << last_width << "," << total_width << " ";
        log += s.str();
    }
    void Print_Flow_Header(int mode, void*, void*, int total_width) override {
        log += "header" + std::to_string(mode) + "," + std::to_string(total_width) + " ";
    }
};
std::string Flow::log;

Flow Make_Flow(const std::string& tag) {
    Flow f;
    f.tag = tag;
    return f;
}

TEST_F(ContainersTest, EmptyTreeListDrawsAndPrintsNothing) {
    Flow::log.clear();
    T_Tree_List_Save<Flow> tree;
    std::ostringstream out;
    tree.Print(1, out);
    tree.Print_Flow(2, &out);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Flow::log, "");
}

TEST_F(ContainersTest, TreeListWalksInPreorderAndLaysOutLeafPlaces) {
    Flow::log.clear();
    T_Tree_List_Save<Flow> tree;
    Flow a = Make_Flow("A"), b = Make_Flow("B"), c = Make_Flow("C"), d = Make_Flow("D");
    Tree_List_Node<Flow>* na = tree.Add(nullptr, &a);
    EXPECT_EQ(na->Get_Parent(), tree.Get_Root());
    Tree_List_Node<Flow>* nb = tree.Add(na, &b);
    Tree_List_Node<Flow>* nc = tree.Add(na, &c);
    Tree_List_Node<Flow>* nd = tree.Add(nb, &d);
    EXPECT_EQ(tree.Get_Max_Level(), 3);
    EXPECT_EQ(tree.Get_Node_Count(), 4);

    EXPECT_EQ(na->Calc_Width(0), 2);
    EXPECT_EQ(std::vector<int>({na->Get_Position(), nb->Get_Width(), nb->Get_Position(), nd->Get_Width(),
                                nd->Get_Position(), nc->Get_Width(), nc->Get_Position()}),
              std::vector<int>({0, 1, 0, 1, 0, 1, 1}));

    std::ostringstream out;
    tree.Print(1, out);
    EXPECT_EQ(out.str(), "head1\n<  > A1\n        <  > B2\n                <  > D3\n        <  > C4\n");

    int writer = 0;
    tree.Print_Flow(2, &writer);
    EXPECT_EQ(Flow::log,
              "A:2,1,1,0,1,0,2,2,0,1,1,1,2 "   // two children: first and last child's place
              "B:2,1,2,0,2,0,1,1,0,0,0,0,2 "   // one child: zeros
              "D:2,1,3,0,3,0,1,0,0,0,0,0,2 "
              "C:2,1,4,0,2,1,1,0,0,0,0,0,2 ");  // mode 2 passes no header on
    Flow::log.clear();
    tree.Print_Flow(1, &writer);
    EXPECT_EQ(Flow::log.substr(0, 11), "header1,2 A");

    // A finished child walk yields nothing until it is rewound.
    EXPECT_EQ(na->Next(nullptr), nullptr);
    tree.Get_Root()->Reset();
    EXPECT_EQ(tree.Get_Root()->Next(nullptr), na);
}

TEST_F(ContainersTest, TreeListFirstNodeGoesUnderTheRootAndOthersNeedItAsParent) {
    T_Tree_List_Save<Flow> tree;
    Flow a = Make_Flow("A"), b = Make_Flow("B"), c = Make_Flow("C");
    Tree_List_Node<Flow>* na = tree.Add(nullptr, &a);
    Tree_List_Node<Flow>* nb = tree.Add(tree.Get_Root(), &b);
    Tree_List_Node<Flow>* nc = tree.Add(nb, &c);
    EXPECT_EQ(tree.Get_First_Node(), na);
    EXPECT_EQ(nb->Get_Level(), 1);
    EXPECT_EQ(nc->Get_Level(), 2);
    std::ostringstream out;
    tree.Print(1, out);
    EXPECT_EQ(out.str(), "head1\n<  > A1\n<  > B2\n        <  > C3\n");
}

TEST_F(ContainersTest, TreeListNodeModesOutsideOneAndTwoEndTheRun) {
    T_Tree_List_Save<Flow> tree;
    Flow a = Make_Flow("A");
    Tree_List_Node<Flow>* na = tree.Add(nullptr, &a);
    std::ostringstream out;
    na->print1(2, out, 1, &tree, nullptr, 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FATAL(na->print1(7, out, 1, &tree, nullptr, 0), "^templateV02 : 1842  print no error  ; no  : \x07\n");
    EXPECT_FATAL(tree.Print_Flow(3, nullptr), "^templateV02 : 1901  print no error  ; no  : \x03\n");
}

}  // namespace
