// The lists of the result elements sort by the faster way under every key that
// the element class declares an order: the permutation of elements and counts
// is exactly the exchange sort's, ties included. The ties are those of the
// runs: a member copied twice gives items of the same member and line, two
// items on one line the same, a LINE of "1" sorts with one of "01".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/accept_node.h"
#include "model/copy_node.h"
#include "model/if_node.h"
#include "model/pgm_node.h"
#include "model/var_node.h"
#include "model/var_rep_node.h"

namespace {

static_assert(Var_Node::Compare1_Orders(103) && Var_Node::Compare1_Orders(1));
static_assert(!Var_Node::Compare1_Orders(0) && !Var_Node::Compare1_Orders(102));
static_assert(Var_Screen_Node::Compare1_Orders(201) && Var_Screen_Node::Compare1_Orders(103));
static_assert(!Pos_From_To_Node::Compare1_Orders(2));

template <class T>
using Row = std::pair<const T*, std::int32_t>;

template <class T>
std::vector<Row<T>> Rows_Of(const T_List<T>& list) {
    std::vector<Row<T>> rows;
    for (auto* n : list.Nodes()) rows.emplace_back(n->element, n->count);
    return rows;
}

// The exchange sort as it is defined, on the rows.
template <class T>
void Reference_Sort(std::vector<Row<T>>& rows, int key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (const_cast<T*>(rows[i].first)->Compare1(*rows[j].first, key) == 2) std::swap(rows[i], rows[j]);
}

// Lists of the elements in many orders, some element twice, every node with
// its own count: the list's Sort gives the reference's rows.
template <class T>
void Expect_Exchange_Order(const std::string& what, int key, const std::vector<T*>& elements) {
    ASSERT_TRUE(T::Compare1_Orders(key)) << what;
    std::mt19937 rng(17);
    for (int round = 0; round < 30; ++round) {
        std::vector<T*> order = elements;
        std::shuffle(order.begin(), order.end(), rng);
        if (round % 3 == 1) order.push_back(order[rng() % order.size()]);
        if (round % 5 == 4) std::sort(order.begin(), order.end(), [key](T* a, T* b) { return a->Compare1(*b, key) == 0; });
        T_List<T> list;
        for (T* e : order) {
            list.Add(e);
            list.Get_New_Node()->count = static_cast<std::int32_t>(rng() % 4) + 1;
        }
        std::vector<Row<T>> expected = Rows_Of(list);
        Reference_Sort(expected, key);
        list.Sort(key);
        ASSERT_EQ(Rows_Of(list), expected) << what << " key " << key << " round " << round;
    }
}

// Owns the elements and texts of a case.
class Made {
public:
    const std::string* Text(const std::string& s) { return &texts_.emplace_back(s); }
    template <class T, class... A>
    T* Add(A&&... args) {
        auto e = std::make_unique<T>(std::forward<A>(args)...);
        T* p = e.get();
        owned_.push_back(std::unique_ptr<Node_Basis>(e.release()));
        return p;
    }

private:
    std::deque<std::string> texts_;
    std::vector<std::unique_ptr<Node_Basis>> owned_;
};

TEST(ElementSort, SelectedItemsOfTheCopyCrossReferenceByMemberAndLine) {
    // Member CPYS copied twice (its items share the member's text and their
    // lines), with two items on line 2; CPYA once; a member text that is
    // equal to CPYS but held apart.
    Made m;
    const std::string* cpys = m.Text("CPYS");
    const std::string* cpys_again = m.Text("CPYS");
    const std::string* cpya = m.Text("CPYA");
    std::vector<Var_Node*> items;
    auto item = [&](const std::string& name, const std::string* member, int line) {
        Var_Node* v = m.Add<Var_Node>();
        v->Set_name(m.Text(name));
        v->Set_source(member);
        v->Set_line(line);
        items.push_back(v);
    };
    for (const char* prefix : {"S", "T"}) {
        const std::string p = prefix;
        item(p + "-REC", cpys, 1);
        item(p + "-1", cpys, 2);
        item(p + "-2", cpys, 2);
        item(p + "-3", cpys, 3);
    }
    item("A-REC", cpya, 1);
    item("A-1", cpya, 2);
    item("U-1", cpys_again, 2);
    Expect_Exchange_Order("selected items", 103, items);
    Expect_Exchange_Order("items by name", 1, items);
}

TEST(ElementSort, ItemsByNameAndByMemberAndLineInLongLists) {
    // Names that share their first eight bytes or end within them, bytes above
    // 0x7F, a zero byte, the empty name; members with equal texts held apart;
    // lines below zero and far apart. Each shape: how many items, names and
    // members, and whether the items come in member order.
    Made m;
    const std::vector<std::string> names = {"",          "A",          "AB",         std::string("AB\0", 3),
                                            "ABCDEFGH",  "ABCDEFGH-1", "ABCDEFGH-2", "ABCDEFGG-9",
                                            "\x81\x40X", "\xFF",       "Z-ITEM",     "WS-COUNT"};
    std::vector<const std::string*> name_texts;
    for (const std::string& n : names) name_texts.push_back(m.Text(n));
    const std::vector<const std::string*> members = {m.Text("CPYB"), m.Text("CPYA"), m.Text("CPYB"),
                                                     m.Text(""),     m.Text("CPYA1"), m.Text("\x90" "CPY")};
    const std::vector<int> lines = {-7, 0, 1, 2, 3, 40, 65536, 2147483647};
    struct Shape {
        int size;
        int names;
        int members;
        bool by_member;
    };
    std::mt19937 rng(41);
    for (const Shape& shape : std::vector<Shape>{{60, 2, 1, true}, {120, 12, 6, false}, {200, 5, 3, true},
                                                 {150, 12, 2, false}, {90, 1, 6, false}}) {
        std::vector<Var_Node*> items;
        for (int i = 0; i < shape.size; ++i) {
            Var_Node* v = m.Add<Var_Node>();
            v->Set_name(name_texts[rng() % static_cast<unsigned>(shape.names)]);
            const int member = shape.by_member ? i * shape.members / shape.size
                                               : static_cast<int>(rng() % static_cast<unsigned>(shape.members));
            v->Set_source(members[static_cast<std::size_t>(member)]);
            v->Set_line(lines[rng() % lines.size()]);
            items.push_back(v);
        }
        const std::string what = "items " + std::to_string(shape.size) + "/" + std::to_string(shape.names);
        Expect_Exchange_Order(what, 1, items);
        Expect_Exchange_Order(what, 103, items);
    }
}

TEST(ElementSort, ScreenItemsByLine) {
    Made m;
    std::vector<Var_Screen_Node*> items;
    for (const char* line : {"", "1", "01", "2", "10", "02", "", "1", "3"}) {
        auto* v = m.Add<Var_Screen_Node>();
        v->Set_name(m.Text(std::string("F") + line));
        v->Set_LINE_NUMBER(m.Text(line));
        items.push_back(v);
    }
    Expect_Exchange_Order("screen items", 201, items);
}

TEST(ElementSort, OtherElementsUnderTheirOrderingKeys) {
    Made m;
    std::vector<Var_Node*> names;
    for (const char* n : {"A", "B", "A", "C"}) {
        names.push_back(m.Add<Var_Node>());
        names.back()->Set_name(m.Text(n));
    }
    std::vector<If_Node*> ifs;
    for (int i = 0; i < 12; ++i) {
        auto* e = m.Add<If_Node>();
        e->Set_Data(names[static_cast<std::size_t>(i) % names.size()], m.Text(i % 3 == 0 ? "=" : ">"),
                    i % 2 == 0 ? 'L' : 'R', i);
        ifs.push_back(e);
    }
    Expect_Exchange_Order("IF references", 1, ifs);
    Expect_Exchange_Order("IF references", 2, ifs);

    std::vector<Accept_Node*> accepts;
    std::vector<Pgm_Node*> calls;
    for (int i = 0; i < 10; ++i) {
        auto* a = m.Add<Accept_Node>();
        a->Set_Var(i % 4 == 3 ? nullptr : names[static_cast<std::size_t>(i) % names.size()]);
        accepts.push_back(a);
        auto* p = m.Add<Pgm_Node>();
        p->Set_Item(names[static_cast<std::size_t>(i) % names.size()]);
        p->Set_Var(names[static_cast<std::size_t>(i / 3) % names.size()]);
        calls.push_back(p);
    }
    Expect_Exchange_Order("ACCEPT entries", 1, accepts);
    Expect_Exchange_Order("called programs", 1, calls);

    std::vector<Copy_Node*> copies;
    std::vector<String_Node_P*> texts;
    std::vector<Pos_From_To_Node*> ranges;
    std::vector<Int_Node*> numbers;
    for (int i = 0; i < 12; ++i) {
        copies.push_back(m.Add<Copy_Node>());
        copies.back()->Set_Name(i % 5 == 0 ? "" : "CPY" + std::to_string(i % 3));
        texts.push_back(m.Add<String_Node_P>(m.Text("T" + std::to_string(i % 4))));
        ranges.push_back(m.Add<Pos_From_To_Node>(i % 3, i % 2));
        numbers.push_back(m.Add<Int_Node>(i % 4 - 2));
    }
    Expect_Exchange_Order("COPY entries", 1, copies);
    Expect_Exchange_Order("texts", 1, texts);
    Expect_Exchange_Order("ranges", 1, ranges);
    Expect_Exchange_Order("numbers", 1, numbers);
}

}  // namespace
