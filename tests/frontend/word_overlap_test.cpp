// The storage-overlap links of the VAR LIST walk, held against the
// straightforward walk: for each item at a position other than 0, every item
// after it up to the first level-01 item that starts beyond its position, each
// pair sharing a byte linked both ways. Each item's overlap list, in order and
// with its counts, on real layouts (REDEFINES, OCCURS, levels 66 and 88,
// several records and sections, a record that starts before an item's
// position) and on generated ones.
#include <random>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

using tvtest::Add_Item;

std::vector<Var_Node*> Items(Word_Linkage2& lists) {
    std::vector<Var_Node*> items;
    for (Var_Node* v : lists.Get_Var_List()->Elements()) items.push_back(v);
    return items;
}

// An item by its place in the list (names repeat in generated layouts).
std::string Ref(const std::vector<Var_Node*>& items, std::size_t place) {
    return "#" + std::to_string(place + 1) + " " + items[place]->Name();
}

std::size_t Place(const std::vector<Var_Node*>& items, const Var_Node* item) {
    std::size_t place = 0;
    while (place < items.size() && items[place] != item) ++place;
    return place;
}

// One line per item: the item, then each item of its overlap list with its count.
using Overlap_Lists = std::vector<std::vector<std::pair<std::size_t, int>>>;

std::vector<std::string> Show(const std::vector<Var_Node*>& items, const Overlap_Lists& lists) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < items.size(); ++p) {
        std::string line = Ref(items, p) + ":";
        for (const auto& [other, count] : lists[p]) line += " " + Ref(items, other) + "{" + std::to_string(count) + "}";
        lines.push_back(line);
    }
    return lines;
}

// The overlap lists the analysis left on the items.
std::vector<std::string> Linked(const std::vector<Var_Node*>& items) {
    Overlap_Lists lists(items.size());
    for (std::size_t p = 0; p < items.size(); ++p) {
        if (T_List<Var_Node>* overlaps = items[p]->Get_Overlap_Var_List()) {
            for (auto* n : overlaps->Nodes()) lists[p].emplace_back(Place(items, n->element), n->count);
        }
    }
    return Show(items, lists);
}

// The overlap lists of the straightforward walk: every item looks at each item
// after it.
std::vector<std::string> Walked(const std::vector<Var_Node*>& items) {
    Overlap_Lists lists(items.size());
    auto add = [&lists](std::size_t to, std::size_t other) {
        for (auto& [each, count] : lists[to]) {
            if (each == other) {
                ++count;
                return;
            }
        }
        lists[to].emplace_back(other, 1);
    };
    auto shared = [](const Var_Node& a, const Var_Node& b) {
        if (a.Get_length() <= 0 || b.Get_length() <= 0) return false;
        const long long a_to = 0LL + a.Get_pos_abs() + a.Get_length() - 1;
        const long long b_to = 0LL + b.Get_pos_abs() + b.Get_length() - 1;
        return a.Get_pos_abs() <= b_to && b.Get_pos_abs() <= a_to;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Var_Node& v = *items[i];
        if (v.Get_pos_abs() == 0) continue;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Var_Node& q = *items[j];
            if (q.Get_level() == 1 && q.Get_pos_abs() > v.Get_pos_abs()) break;
            if (shared(v, q)) {
                add(i, j);
                add(j, i);
            }
        }
    }
    return Show(items, lists);
}

// In the child: the linked lists, a line "--", the walked lists.
void Put_Both(Word_Linkage2& lists) {
    const std::vector<Var_Node*> items = Items(lists);
    for (const std::string& line : Linked(items)) Put_Result(line);
    Put_Result("--");
    for (const std::string& line : Walked(items)) Put_Result(line);
}

// The pairs the lines of one side name.
int Pairs(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines) {
        for (char c : line) n += c == '{' ? 1 : 0;
    }
    return n / 2;
}

void Expect_Same_Lists(const Child_Result& r, int pairs) {
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = Result_Lines(r);
    const auto mid = std::find(lines.begin(), lines.end(), "--");
    ASSERT_NE(mid, lines.end());
    const std::vector<std::string> linked(lines.begin(), mid);
    const std::vector<std::string> walked(mid + 1, lines.end());
    std::string shown;
    for (const std::string& line : walked) shown += line + "\n";
    EXPECT_EQ(linked, walked);
    EXPECT_EQ(Pairs(walked), pairs) << shown;
}

struct Layout_Case {
    const char* name;
    std::vector<std::string> data;  // the data division's entries, from column 8
    int pairs;                      // the overlapping pairs the walk finds
};

std::vector<Layout_Case> Layouts() {
    return {
        {"RedefinesAndOccurs",
         {"WORKING-STORAGE SECTION.", "01 REC.", "   05 A PIC X(3).", "   05 B OCCURS 2.", "      10 B1 PIC 9(2).",
          "      10 B2 PIC S9(3) COMP-3.", "   05 C REDEFINES B PIC X(6).", "   05 D PIC X.", "01 REC2.",
          "   05 EE PIC X(4)."},
         12},
        {"NestedGroupsRedefined",
         {"WORKING-STORAGE SECTION.", "01 G.", "   05 G1.", "      10 G11.", "         15 X PIC X.",
          "         15 Y PIC X.", "      10 G12 PIC X(3).", "   05 G2 REDEFINES G1.", "      10 Z PIC X(5).",
          "      10 Z2 REDEFINES Z PIC X(2).", "   05 G3 PIC X."},
         32},
        {"Levels66And88",
         {"WORKING-STORAGE SECTION.", "01 R.", "   05 F1 PIC X(3).", "      88 F1-YES VALUE 'YES'.",
          "   05 F2 PIC 9(2).", "      88 F2-LOW VALUE 1 THRU 5.", "   66 RN RENAMES F1 THRU F2.", "77 W77 PIC X(4).",
          "01 R2 PIC X(2)."},
         6},
        {"RecordsOfSeveralSections",
         {"FILE SECTION.", "FD IN-FILE.", "01 IN-A PIC X(8).", "01 IN-B.", "   05 IN-B1 PIC X(4).",
          "   05 IN-B2 PIC X(4).", "WORKING-STORAGE SECTION.", "01 WS-A.", "   05 WS-A1 PIC X(2) OCCURS 3.",
          "01 WS-B REDEFINES WS-A PIC X(6).", "LINKAGE SECTION.", "01 LK-A.", "   05 LK-A1 PIC X(10)."},
         6},
        // C starts where B starts, before B2's position: B2's walk goes on past
        // C, and the two share bytes.
        {"RecordStartingBeforeTheItem",
         {"WORKING-STORAGE SECTION.", "01 A PIC X(10).", "01 B.", "   05 B1 PIC X(5).", "   05 B2 PIC X(5).",
          "01 C REDEFINES B PIC X(30).", "01 D PIC X."},
         5},
    };
}

std::string Program(const std::vector<std::string>& data) {
    std::vector<std::string> cards = {Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                                      Card(" DATA DIVISION.")};
    for (const std::string& line : data) cards.push_back(Card(" " + line));
    cards.push_back(Card(" PROCEDURE DIVISION."));
    cards.push_back(Card("     STOP RUN."));
    return Lines(cards);
}

class StorageOverlapLayout : public ::testing::TestWithParam<Layout_Case> {};

TEST_P(StorageOverlapLayout, ListsAreThoseOfTheWalkOverEveryFollowingItem) {
    Word_Dir dir(tvtest::Sample_Word_Table());
    dir.source("PGMA", Program(GetParam().data));
    auto r = Run_Child(dir, "", [] { tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
                                         Put_Both(lists);
                                     }); });
    Expect_Same_Lists(r, GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StorageOverlapLayout, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<Layout_Case>& i) { return std::string(i.param.name); });

// Layouts of random levels, positions and lengths: items that start anywhere,
// records in any order, lengths of 0 and below, items at position 0.
TEST(StorageOverlap, GeneratedLayoutsGiveTheListsOfTheWalk) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                              Card(" PROCEDURE DIVISION."), Card("     STOP RUN.")}));
    auto r = Run_Child(dir, "", [] {
        std::mt19937 random(20240501);
        auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        constexpr int levels[] = {1, 1, 5, 5, 5, 10, 77, 88};
        int pairs = 0;
        for (int layout = 0; layout < 300; ++layout) {
            auto fill = [&](Common_Link1& cfg, Word_Linkage2& lists) {
                const int count = pick(1, 30);
                for (int i = 0; i < count; ++i) {
                    Add_Item(cfg, lists, "V" + std::to_string(i), levels[pick(0, 7)], pick(0, 24), pick(-1, 10));
                }
            };
            tvtest::With_Word_Lists("PGMA", fill, [&](Common_Link1&, WordCob&, Word_Linkage2& lists) {
                const std::vector<Var_Node*> items = Items(lists);
                const std::vector<std::string> walked = Walked(items);
                pairs += Pairs(walked);
                if (Linked(items) == walked) return;
                Put_Result("layout " + std::to_string(layout) + ", the walk's lists:");
                for (const std::string& line : walked) Put_Result(line);
            });
        }
        Put_Result("pairs " + std::to_string(pairs));
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = Result_Lines(r);
    std::string shown;
    for (const std::string& line : lines) shown += line + "\n";
    ASSERT_EQ(lines.size(), 1u) << shown;
    EXPECT_GT(std::stoi(lines.front().substr(6)), 1000) << lines.front();
}

}  // namespace
