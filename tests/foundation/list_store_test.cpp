// The store of a list in a work file: elements put away and taken back keep
// their order, their node counts and every byte of their fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/list_store.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"

namespace {

// An element with a field of every kind a record holds.
struct Record_Item : Node_Basis {
    std::int32_t length = 0;
    std::string name;
    char modes[4] = {' ', ' ', ' ', '\0'};
    std::string title;

    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(length);
        io(name);
        io(modes);
        io(title);
    }
};

struct Row {
    int node_count;
    std::int32_t count;
    std::int32_t length;
    std::string name;
    std::string modes;
    std::string title;
};

void Add(T_List_Save<Record_Item>& list, const Row& row) {
    Record_Item* e = list.Add_New();
    e->count = row.count;
    e->length = row.length;
    e->name = row.name;
    for (int i = 0; i < 4; ++i) e->modes[i] = row.modes[i];
    e->title = row.title;
    list.Get_New_Node()->count = row.node_count;
}

std::vector<Row> Rows_Of(T_List_Save<Record_Item>& list) {
    std::vector<Row> rows;
    for (auto* n : list.Nodes()) {
        const Record_Item& e = *n->element;
        rows.push_back({n->count, e.count, e.length, e.name, std::string(e.modes, 4), e.title});
    }
    return rows;
}

bool operator==(const Row& a, const Row& b) {
    return a.node_count == b.node_count && a.count == b.count && a.length == b.length && a.name == b.name &&
           a.modes == b.modes && a.title == b.title;
}

// Empty texts, double-byte and NUL bytes, negative and large numbers.
const std::vector<Row> kRows = {
    {1, 0, 0, "", std::string("   \0", 4), ""},
    {3, 2, 80, "FILE-A", std::string("I  \0", 4), "\x8E\xF3\x92\x8D\x93\xFC\x97\xCD"},
    {7, -1, 2147483647, std::string("A\0B", 3), std::string("IOE\0", 4), std::string(300, '\xFF')},
    {2, 5, -80, "PGMA\xFF", std::string(" O \0", 4), "x"},
};

TEST(ListStore, ElementsComeBackInTheirOrderWithTheirCountsAndBytes) {
    // Put away in two turns, with elements held in the list at the take-back:
    // those come after the ones put away, as they were added after them.
    T_List_Save<Record_Item> list;
    list.Set_Name("record list");
    T_List_Store<Record_Item> store;
    Add(list, kRows[0]);
    Add(list, kRows[1]);
    store.Put_Away(list);
    EXPECT_TRUE(list.Is_Empty());
    Add(list, kRows[2]);
    store.Put_Away(list);
    EXPECT_EQ(store.Get_Count(), 3u);
    Add(list, kRows[3]);
    store.Take_Back(list);
    EXPECT_EQ(store.Get_Count(), 0u);
    EXPECT_EQ(Rows_Of(list), kRows);

    // The store is empty again: a second round holds no record of the first.
    store.Put_Away(list);
    Add(list, kRows[1]);
    store.Take_Back(list);
    std::vector<Row> twice = kRows;
    twice.push_back(kRows[1]);
    EXPECT_EQ(Rows_Of(list), twice);
}

TEST(ListStore, AnEmptyStoreOrListChangesNothing) {
    T_List_Save<Record_Item> list;
    T_List_Store<Record_Item> store;
    store.Put_Away(list);
    store.Take_Back(list);
    EXPECT_TRUE(list.Is_Empty());
    Add(list, kRows[1]);
    Record_Item* held = list.First();
    store.Take_Back(list);
    // Nothing was put away, so the list keeps its own element.
    EXPECT_EQ(list.First(), held);
    EXPECT_EQ(Rows_Of(list), std::vector<Row>{kRows[1]});
}

// Texts with ties (the exchange sort is not stable, so the order within a tie
// shows in the node counts), an empty text and one longer than a block of the
// records' bytes, in a list of which a part is put away in two turns and the
// rest held in memory.
std::vector<std::string> Sort_Texts() {
    return {"B", "A", std::string(20000, 'Z'), "C", "A", "", "B", "A", "C", "", "A"};
}

void Fill(T_List_Save<String_Node>& list, T_List_Store<String_Node>* store) {
    const std::vector<std::string> texts = Sort_Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        String_Node* e = list.Add_New(texts[i]);
        e->count = static_cast<std::int32_t>(100 + i);
        list.Get_New_Node()->count = static_cast<int>(i + 1);
        if (store != nullptr && (i == 3 || i == 6)) store->Put_Away(list);
    }
}

std::string Shown(T_List_Save<String_Node>& list) {
    std::string shown;
    for (auto* n : list.Nodes())
        shown += n->element->text.substr(0, 3) + ":" + std::to_string(n->count) + "/" +
                 std::to_string(n->element->count) + " ";
    return shown;
}

TEST(ListStore, SortsAndPrintsFromTheWorkFileAsTheWholeListIsSortedAndPrinted) {
    T_List_Save<String_Node> whole;
    Fill(whole, nullptr);
    std::ostringstream whole_print;
    whole.Print(2, whole_print);
    whole.Sort(1);
    std::ostringstream whole_sorted_print;
    whole.Print(2, whole_sorted_print);

    T_List_Save<String_Node> list;
    list.Set_Name("sorted list");
    T_List_Store<String_Node> store;
    Fill(list, &store);
    ASSERT_EQ(store.Get_Count(), 7u);
    std::ostringstream stored_print;
    store.Print(list, 2, stored_print);
    EXPECT_EQ(stored_print.str(), whole_print.str());
    store.Sort(list, 1);
    EXPECT_TRUE(list.Is_Empty());
    std::ostringstream stored_sorted_print;
    store.Print(list, 2, stored_sorted_print);
    EXPECT_EQ(stored_sorted_print.str(), whole_sorted_print.str());
    // Sorting a sorted store changes nothing; the store still takes more.
    store.Sort(list, 1);
    list.Add_New("AA");
    store.Take_Back(list);
    whole.Add_New("AA");
    EXPECT_EQ(Shown(list), Shown(whole));
}

TEST(ListStore, ALongListSortsFromTheWorkFileAsTheWholeListSorts) {
    // Lists longer than the elements the store reads at a time, with many ties
    // and long texts among short ones (the order within a tie shows in the node
    // counts); part put away in turns, the rest held in memory.
    for (const std::size_t size : {64u, 65u, 256u, 257u, 1025u, 5000u}) {
        T_List_Save<String_Node> whole;
        T_List_Save<String_Node> list;
        list.Set_Name("long list");
        T_List_Store<String_Node> store;
        std::uint32_t seed = 7;
        for (std::size_t i = 0; i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t pick = (seed >> 16) % 97;
            const std::string text =
                pick % 5 == 0 ? std::string(40 + pick, static_cast<char>('A' + pick % 7)) : "T" + std::to_string(pick);
            for (T_List_Save<String_Node>* l : {&whole, &list}) {
                l->Add_New(text)->count = static_cast<std::int32_t>(pick);
                l->Get_New_Node()->count = static_cast<int>(i + 1);
            }
            if (i % 700 == 699) store.Put_Away(list);
        }
        whole.Sort(1);
        store.Sort(list, 1);
        store.Take_Back(list);
        EXPECT_EQ(Shown(list), Shown(whole)) << size << " elements";
    }
}

TEST(ListStore, RecordsReadBackAsTheElementsWere) {
    T_List_Save<Record_Item> list;
    list.Set_Name("record list");
    T_List_Store<Record_Item> store;
    Add(list, kRows[0]);
    Add(list, kRows[1]);
    store.Put_Away(list);
    Add(list, kRows[2]);
    Add(list, kRows[3]);
    T_List_Records<Record_Item> records("record list");
    store.Read_Records(list, records);
    ASSERT_EQ(records.Size(), kRows.size());
    T_List_Save<Record_Item> read;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        Record_Item* e = read.Add_New();
        read.Get_New_Node()->count = records.Read(i, *e);
    }
    EXPECT_EQ(Rows_Of(read), kRows);
    // Nothing was taken: the store and the list give every element again.
    store.Take_Back(list);
    EXPECT_EQ(Rows_Of(list), kRows);
}

}  // namespace
