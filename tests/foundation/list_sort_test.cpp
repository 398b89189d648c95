// The sort and the search of a list whose elements order under the key give
// exactly what the plain exchange sort and the plain walk from the head give:
// the same permutation of elements and counts, ties included, and the same
// element found with the cursor and current element left the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/templateV02.h"
#include "foundation/text_order.h"

namespace {

// Shaped like the run's relations: key 1 puts an empty name first (equal among
// themselves whatever else differs), then name and program; key 2 compares the
// name alone. Key 3 is no order: it takes every name as equal to an empty one.
struct Relation : Node_Basis {
    std::string name;
    std::string program;
    int tag = 0;  // tells apart elements that the keys take as equal
    Relation() = default;
    Relation(std::string n, std::string p, int t) : name(std::move(n)), program(std::move(p)), tag(t) {}
    int Compare1(const Relation& o, int key) const {
        if (key == 3) return name.empty() || o.name.empty() ? 1 : Text_Order(name, o.name);
        if (key == 2) return Text_Order(name, o.name);
        if (name.empty()) return o.name.empty() ? 1 : 0;
        if (o.name.empty()) return 2;
        return Text_Order({{name, o.name}, {program, o.program}});
    }
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }
};

using Row = std::pair<const Relation*, std::int32_t>;

std::vector<Row> Rows_Of(const T_List<Relation>& list) {
    std::vector<Row> rows;
    for (auto* n : list.Nodes()) rows.emplace_back(n->element, n->count);
    return rows;
}

// The exchange sort as it is defined, on the rows.
void Reference_Sort(std::vector<Row>& rows, int key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].first->Compare1(*rows[j].first, key) == 2) std::swap(rows[i], rows[j]);
}

enum class Shape { Random, Sorted, Reversed };

// A list of `size` relations whose names come from `names` different texts
// (the empty one among them when `with_empty`), each node with a random count.
void Fill(T_List_Save<Relation>& list, std::mt19937& rng, int size, int names, int programs, bool with_empty,
          Shape shape) {
    std::vector<Relation> made;
    for (int i = 0; i < size; ++i) {
        const int n = static_cast<int>(rng() % static_cast<unsigned>(names));
        std::string name = with_empty && n == 0 ? std::string() : "N" + std::to_string(n);
        made.emplace_back(name, "P" + std::to_string(rng() % static_cast<unsigned>(programs)), i);
    }
    if (shape != Shape::Random) {
        std::stable_sort(made.begin(), made.end(),
                         [](const Relation& a, const Relation& b) { return a.Compare1(b, 1) == 0; });
        if (shape == Shape::Reversed) std::reverse(made.begin(), made.end());
    }
    for (Relation& r : made) {
        list.Add_Copy(&r);
        list.Get_New_Node()->count = static_cast<std::int32_t>(rng() % 5) + 1;
    }
}

TEST(ListSort, GivesThePermutationOfTheExchangeSortWithAndWithoutTies) {
    std::mt19937 rng(2024);
    struct Case {
        int size;
        int names;
        int programs;
        bool with_empty;
        Shape shape;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, false, Shape::Random},       {1, 1, 1, false, Shape::Random},
        {15, 3, 2, true, Shape::Random},       {40, 1, 1, false, Shape::Random},     // all equal
        {60, 2, 1, true, Shape::Random},       {120, 5, 3, true, Shape::Random},     // many ties
        {200, 40, 2, false, Shape::Random},    {300, 1000, 1000, false, Shape::Random},  // few or no ties
        {250, 8, 4, true, Shape::Sorted},      {250, 8, 4, true, Shape::Reversed},   // in order, reversed
        {600, 3, 2, true, Shape::Reversed},    {500, 600, 3, false, Shape::Reversed},
    };
    for (int key : {1, 2}) {
        for (const Case& c : cases) {
            for (int round = 0; round < 4; ++round) {
                T_List_Save<Relation> list;
                Fill(list, rng, c.size, c.names, c.programs, c.with_empty, c.shape);
                std::vector<Row> expected = Rows_Of(list);
                Reference_Sort(expected, key);
                list.Sort(key);
                EXPECT_EQ(Rows_Of(list), expected) << "key " << key << " size " << c.size << " names " << c.names
                                                   << " round " << round;
                // A second sort leaves the order it made.
                list.Sort(key);
                EXPECT_EQ(Rows_Of(list), expected) << "again, key " << key << " size " << c.size;
            }
        }
    }
}

TEST(ListSort, KeyedOrderIsThePermutationOfTheExchangeSort) {
    // Each shape: how many keys, how many different values, and how they stand.
    struct Case {
        int size;
        int values;
        Shape shape;
    };
    const std::vector<Case> cases = {
        {0, 1, Shape::Random},    {1, 1, Shape::Random},      {2, 2, Shape::Reversed}, {50, 1, Shape::Random},
        {80, 2, Shape::Random},   {150, 7, Shape::Random},    {200, 500, Shape::Random},
        {120, 6, Shape::Sorted},  {300, 4, Shape::Reversed},  {250, 250, Shape::Reversed},
    };
    std::mt19937 rng(77);
    for (const Case& c : cases) {
        for (int round = 0; round < 4; ++round) {
            std::vector<int> keys;
            for (int i = 0; i < c.size; ++i) keys.push_back(static_cast<int>(rng() % static_cast<unsigned>(c.values)));
            if (c.shape != Shape::Random) std::sort(keys.begin(), keys.end());
            if (c.shape == Shape::Reversed) std::reverse(keys.begin(), keys.end());
            std::vector<std::uint32_t> expected;
            for (int i = 0; i < c.size; ++i) expected.push_back(static_cast<std::uint32_t>(i));
            for (std::size_t i = 0; i < expected.size(); ++i)
                for (std::size_t j = i + 1; j < expected.size(); ++j)
                    if (keys[expected[i]] > keys[expected[j]]) std::swap(expected[i], expected[j]);
            std::vector<std::uint32_t> order = list_sort::Keyed_Exchange_Order(keys, std::less<>());
            if (order.empty()) {  // in order already: every place stays
                for (int i = 0; i < c.size; ++i) order.push_back(static_cast<std::uint32_t>(i));
            }
            EXPECT_EQ(order, expected) << "size " << c.size << " values " << c.values << " round " << round;
        }
    }
}

TEST(ListSort, KeepsThePlainSortForAKeyThatIsNoOrder) {
    std::mt19937 rng(5);
    T_List_Save<Relation> list;
    Fill(list, rng, 80, 6, 3, true, Shape::Random);
    std::vector<Row> expected = Rows_Of(list);
    Reference_Sort(expected, 3);
    list.Sort(3);
    EXPECT_EQ(Rows_Of(list), expected);
}

struct Found {
    const Relation* element;
    List_Position<Relation> after;
};

Found Search_In(T_List<Relation>& list, const List_Position<Relation>& from, Relation& key, int keyno) {
    list.Set_Position(from);
    const Relation* e = list.Search(&key, keyno);
    return {e, list.Get_Position()};
}

void Expect_Same_Search(T_List<Relation>& plain, T_List<Relation>& indexed, Relation& key, int keyno, bool hold,
                        const std::string& what) {
    const Found a = Search_In(plain, {plain.Get_Tail(), nullptr, static_cast<std::uint8_t>(hold)}, key, keyno);
    const Found b = Search_In(indexed, {indexed.Get_Tail(), nullptr, static_cast<std::uint8_t>(hold)}, key, keyno);
    // The two lists hold the same element pointers in nodes of their own:
    // the cursors match by their places.
    auto place = [](T_List<Relation>& l, List_Node<Relation>* n) {
        int p = 0;
        for (auto* m = l.Get_Head(); m != nullptr; m = m->next, ++p)
            if (m == n) return p;
        return -1;
    };
    EXPECT_EQ(a.element, b.element) << what;
    EXPECT_EQ(place(plain, a.after.cursor), place(indexed, b.after.cursor)) << what;
    EXPECT_EQ(a.after.current, b.after.current) << what;
    EXPECT_EQ(a.after.hold, b.after.hold) << what;
}

TEST(ListSearchIndex, FindsTheFirstEqualElementFromTheHeadAsTheWalkDoes) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        T_List_Save<Relation> owner;
        T_List<Relation> plain;
        T_List<Relation> indexed;
        indexed.Set_Search_Index(true);
        auto append = [&](Relation* e) {
            plain.Add(e);
            indexed.Add(e);
        };
        const std::string what = "round " + std::to_string(round);
        for (int step = 0; step < 60; ++step) {
            const unsigned action = rng() % 10;
            if (action < 5) {
                Relation r(rng() % 4 == 0 ? std::string() : "N" + std::to_string(rng() % 6),
                           "P" + std::to_string(rng() % 3), step);
                owner.Add_Copy(&r);
                append(owner.Get_Work());
            } else if (action == 5 && round % 3 == 0) {
                append(nullptr);  // a node without an element ends a walk
            } else if (action == 6 && round % 3 != 0) {
                plain.Sort(1);
                indexed.Sort(1);
            } else {
                Relation key(rng() % 5 == 0 ? std::string() : "N" + std::to_string(rng() % 7),
                             "P" + std::to_string(rng() % 4), -1);
                const int keyno = static_cast<int>(rng() % 3) + 1;
                Expect_Same_Search(plain, indexed, key, keyno, rng() % 6 == 0,
                                   what + " step " + std::to_string(step) + " key " + std::to_string(keyno));
            }
        }
    }
}

TEST(ListSearchIndex, CountsAndCopiesAsTheWalkDoes) {
    // Add_Copy_Or_Count searches twice for every entry: the counts and the
    // copies made come out the same with the index.
    std::mt19937 rng(3);
    T_List_Save<Relation> plain;
    T_List_Save<Relation> indexed;
    indexed.Set_Search_Index(true);
    for (int i = 0; i < 400; ++i) {
        Relation r(rng() % 7 == 0 ? std::string() : "N" + std::to_string(rng() % 30), "P" + std::to_string(rng() % 4),
                   i);
        const int keyno = i % 2 + 1;
        const Relation* a = plain.Add_Copy_Or_Count(&r, keyno);
        const Relation* b = indexed.Add_Copy_Or_Count(&r, keyno);
        ASSERT_EQ(a->tag, b->tag) << i;
    }
    std::vector<std::pair<int, std::int32_t>> a;
    std::vector<std::pair<int, std::int32_t>> b;
    for (auto* n : plain.Nodes()) a.emplace_back(n->element->tag, n->count);
    for (auto* n : indexed.Nodes()) b.emplace_back(n->element->tag, n->count);
    EXPECT_EQ(a, b);
}

}  // namespace
