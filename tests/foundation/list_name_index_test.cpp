// The index by name answers Search and Search_Next as the list's own walks do:
// the same element, and the cursor, current element and hold flag left the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/list_name_index.h"
#include "foundation/templateV02.h"
#include "foundation/text_order.h"

namespace {

struct Named : Node_Basis {
    std::string name;
    explicit Named(std::string n = std::string()) : name(std::move(n)) {}
    int Compare1(const Named& o, int) const { return Text_Order(name, o.name); }
};

const std::string& Name_Of(const Named& e) { return e.name; }

struct Outcome {
    Named* found;
    List_Position<Named> after;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.found == b.found && a.after.cursor == b.after.cursor && a.after.current == b.after.current &&
           a.after.hold == b.after.hold;
}

// Runs the list's own walk and the index's from the same position and
// compares what they give and where they leave the list.
void Expect_Same(T_List<Named>& list, List_Name_Index<Named>& index, const List_Position<Named>& from,
                 const std::string& name, bool next, const std::string& what) {
    Named key(name);
    list.Set_Position(from);
    Named* own = next ? list.Search_Next(1, &key) : list.Search(&key, 1);
    const Outcome expected{own, list.Get_Position()};
    list.Set_Position(from);
    Named* got = next ? index.Search_Next(list, name) : index.Search(list, name);
    const Outcome actual{got, list.Get_Position()};
    EXPECT_TRUE(expected == actual) << what << (next ? " Search_Next " : " Search ") << name;
}

// How many elements a list may hold and still be walked instead of indexed:
// always indexed, walked while short (the rounds' lists hold up to 11 nodes),
// and always walked.
const std::int32_t kWalkedUpTo[] = {0, 5, 100};

TEST(ListNameIndex, AnswersAsTheWalksOfTheListFromEveryPosition) {
    std::mt19937 rng(7);
    const std::vector<std::string> names = {"A", "B", "C", "D", ""};
    for (int round = 0; round < 60 * 3; ++round) {
        T_List_Save<Named> list;
        List_Name_Index<Named> index(Name_Of, kWalkedUpTo[round % 3]);
        const int size = static_cast<int>(rng() % 12);
        // Sorted lists hold no node without an element: the sort compares every one.
        const bool sorted = round % 5 == 4;
        for (int i = 0; i < size; ++i) {
            if (!sorted && rng() % 9 == 0) {
                list.Add(nullptr);  // a node without an element ends a walk
            } else {
                Named e(names[rng() % names.size()]);
                list.Add_Copy(&e);
            }
        }
        if (sorted) list.Sort(1);
        // Every node as the cursor, with and without the hold flag.
        std::vector<List_Node<Named>*> cursors = {list.Get_Head(), list.Get_Tail()};
        for (auto* n : list.Nodes()) cursors.push_back(n);
        for (auto* c : cursors) {
            for (uint8_t hold : {uint8_t{0}, uint8_t{1}}) {
                const List_Position<Named> from{c, c->element, hold};
                for (const std::string& name : {std::string("A"), std::string("C"), std::string(""), std::string("Z")}) {
                    const std::string what = "round " + std::to_string(round) + " walked up to " +
                                             std::to_string(kWalkedUpTo[round % 3]);
                    Expect_Same(list, index, from, name, true, what);
                    Expect_Same(list, index, from, name, false, what);
                }
            }
        }
    }
}

TEST(ListNameIndex, FollowsAppendsSortsAndRenames) {
    T_List_Save<Named> list;
    List_Name_Index<Named> index(Name_Of);
    for (const char* n : {"B", "A", "B"}) {
        Named e(n);
        list.Add_Copy(&e);
    }
    const List_Position<Named> top{list.Get_Head(), nullptr, 0};
    Expect_Same(list, index, top, "B", true, "first");
    // Appended after the index was made.
    Named c("C");
    list.Add_Copy(&c);
    Expect_Same(list, index, top, "C", true, "appended");
    // Sorted: the same nodes hold other elements now.
    list.Sort(1);
    Expect_Same(list, index, top, "A", true, "sorted");
    Expect_Same(list, index, top, "C", false, "sorted");
    // A found element renamed since: the index reads the list again.
    list.Get_Head()->next->element->name = "X";
    Expect_Same(list, index, top, "A", true, "renamed");
    Expect_Same(list, index, top, "X", true, "renamed");
    // Cleared and filled again.
    list.Clear_And_Delete();
    Named d("A");
    list.Add_Copy(&d);
    const List_Position<Named> again{list.Get_Head(), nullptr, 0};
    Expect_Same(list, index, again, "A", true, "refilled");
}

// An index whose memory is given back files the list again at its next
// search, also one appended to since.
TEST(ListNameIndex, AnswersAlikeAfterItsMemoryIsGivenBack) {
    T_List_Save<Named> list;
    List_Name_Index<Named> index(Name_Of);
    for (const char* n : {"B", "A", "B", "C"}) {
        Named e(n);
        list.Add_Copy(&e);
    }
    const List_Position<Named> top{list.Get_Head(), nullptr, 0};
    auto* second = list.Get_Head()->next->next;
    const List_Position<Named> middle{second, second->element, 0};
    Expect_Same(list, index, top, "B", true, "filed");
    Expect_Same(list, index, middle, "B", true, "filed");
    index.Release();
    Expect_Same(list, index, middle, "B", true, "given back");
    index.Release();
    Named a("A");
    list.Add_Copy(&a);
    Expect_Same(list, index, middle, "A", true, "given back, appended");
    Expect_Same(list, index, top, "C", false, "given back, appended");
}

// Also for an index that is made only when the list has grown past two
// elements, while the searches go on.
class ListNameIndexFilled : public testing::TestWithParam<std::int32_t> {};

TEST_P(ListNameIndexFilled, FollowsAListFilledAfterItsFirstSearchWhileEmpty) {
    T_List_Save<Named> list;
    List_Name_Index<Named> index(Name_Of, GetParam());
    const List_Position<Named> top{list.Get_Head(), nullptr, 0};
    Expect_Same(list, index, top, "A", false, "empty");
    for (const char* n : {"B", "A", "A"}) {
        Named e(n);
        list.Add_Copy(&e);
        Expect_Same(list, index, top, "A", false, "filled");
        const List_Position<Named> last{list.Get_Tail()->previous, list.Get_Tail()->previous->element, 0};
        Expect_Same(list, index, last, "A", true, "filled");
    }
    // Appended after that: a node without an element, then a name met before;
    // the walks from the new nodes as well as from the top.
    list.Add(nullptr);
    Named a("A");
    list.Add_Copy(&a);
    for (auto* n : {list.Get_Head(), list.Get_Tail()->previous->previous->previous,
                    list.Get_Tail()->previous->previous, list.Get_Tail()->previous}) {
        const List_Position<Named> from{n, n->element, 0};
        Expect_Same(list, index, from, "A", true, "appended twice");
        Expect_Same(list, index, from, "B", true, "appended twice");
        Expect_Same(list, index, from, "A", false, "appended twice");
    }
}

INSTANTIATE_TEST_SUITE_P(WalkedUpTo, ListNameIndexFilled, testing::Values(0, 2),
                         [](const testing::TestParamInfo<std::int32_t>& i) {
                             return i.param == 0 ? std::string("FromTheStart")
                                                 : "Past" + std::to_string(i.param) + "Elements";
                         });

// With folding, a name matches in whatever case its letters a to z are
// written, in the index and in the walk of a short list alike; the second byte
// of a double-byte character (ア is 83 41, ヂ is 83 61) is never a letter.
TEST(ListNameIndex, FoldingMatchesNamesIgnoringTheCaseOfTheirLetters) {
    for (const std::int32_t walked_up_to : kWalkedUpTo) {
        SCOPED_TRACE(walked_up_to);
        T_List_Save<Named> list;
        for (const char* name : {"Ws-A", "WS-ア", "WS-ヂ", "ws-b", "WS-A"}) {
            Named e(name);
            list.Add_Copy(&e);
        }
        List_Name_Index<Named> index(Name_Of, walked_up_to);
        EXPECT_EQ(index.Search(list, "ws-a"), nullptr);
        index.Set_Fold(true);
        Named* first = index.Search(list, "ws-a");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->name, "Ws-A");
        Named* second = index.Search_Next(list, "WS-a");
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(second->name, "WS-A");
        Named* dbcs = index.Search(list, "ws-ヂ");
        ASSERT_NE(dbcs, nullptr);
        EXPECT_EQ(dbcs->name, "WS-ヂ");
        ASSERT_NE(index.Search(list, "WS-B"), nullptr);
        EXPECT_EQ(index.Search(list, "WS-C"), nullptr);
        index.Set_Fold(false);
        EXPECT_EQ(index.Search(list, "WS-B"), nullptr);
    }
}

}  // namespace
