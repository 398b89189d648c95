// The recording operations of the statement engine, and statement nesting far
// deeper than the C++ stack would allow with one call level per statement.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "model/if_node.h"
#include "model/node_flow.h"
#include "model/word_linkage2.h"
#include "tests/verbs/verb_test_support.h"
#include "verbs/verb.h"

namespace {

using tvtest::Put_Result;
using tvtest::Result_Lines;
using tvtest::Run_Child;

// An analyser whose operand lists and statement text the test fills.
class Probe : public Verb_Ngen_Cob {
public:
    Probe(Common_Link1* cfg, Word_Linkage2* lists) : Verb_Ngen_Cob(cfg, lists, nullptr, nullptr) {}
    Verb_Operands& From() { return wk_list_from; }
    Verb_Operands& To() { return wk_list_to; }
    Verb_Operands& Right() { return wk_list_right; }
    void Text(const std::string& text) { wk_text = text; }
};

struct Record_Case {
    const char* name;
    std::string text;                    // the statement text
    std::vector<std::string> from, to;   // item names
    std::vector<std::string> expected;   // Flows lines of S1, S2, T, U, X
};

// A fresh set of items S1, S2, T, U, X in the VAR LIST.
void Make_Items(Common_Link1& cfg, Word_Linkage2& lists) {
    for (const char* n : {"S1", "S2", "T", "U", "X"}) {
        lists.Get_Var_List()->Add_New()->Set_name(Search_add_String(*cfg.string_pool, n));
    }
}
Var_Node* Item(Word_Linkage2& lists, const std::string& name) {
    for (Var_Node* v : lists.Get_Var_List()->Elements()) {
        if (v->Name() == name) return v;
    }
    return nullptr;
}

// One line per item: name, used, used2, then each source and receiver with
// its count, and each literal value with its count.
std::vector<std::string> Show(Word_Linkage2& lists) {
    std::vector<std::string> out;
    for (Var_Node* v : lists.Get_Var_List()->Elements()) {
        std::string s = v->Name() + " [" + v->Get_used() + v->Get_used2() + "]";
        if (auto* f = v->Get_From_Var_List()) {
            for (auto* n : f->Nodes()) s += " <" + n->element->Name() + "*" + std::to_string(n->count);
        }
        if (auto* r = v->Get_Refer_Var_List()) {
            for (auto* n : r->Nodes()) s += " >" + n->element->Name() + "*" + std::to_string(n->count);
        }
        for (auto* n : v->Get_Literal_List().Nodes()) s += " '" + *n->element->Get_String_P() + "'*" + std::to_string(n->count);
        out.push_back(s);
    }
    return out;
}

TEST(Record, LinkFromToGivesTheStatementTextOncePerRunOfTheSameTarget) {
    const std::vector<Record_Case> cases = {
        {"OneSourceTargetTwice", "A+1", {"S1"}, {"X", "X"},
         {"S1 [ I] >X*2", "S2 [  ]", "T [  ]", "U [  ]", "X [M ] <S1*2 'A+1'*1"}},
        {"OneSourceThreeTargets", "A+1", {"S1"}, {"T", "T", "U"},
         {"S1 [ I] >T*2 >U*1", "S2 [  ]", "T [M ] <S1*2 'A+1'*1", "U [M ] <S1*1 'A+1'*1", "X [  ]"}},
        {"TwoSourcesTwoTargets", "A+1", {"S1", "S2"}, {"T", "U"},
         {"S1 [ I] >T*1 >U*1", "S2 [ I] >T*1 >U*1", "T [M ] <S1*1 <S2*1 'A+1'*2", "U [M ] <S1*1 <S2*1 'A+1'*2",
          "X [  ]"}},
        {"TwoSourcesOneTarget", "A+1", {"S1", "S2"}, {"T"},
         {"S1 [ I] >T*1", "S2 [ I] >T*1", "T [M ] <S1*1 <S2*1 'A+1'*1", "U [  ]", "X [  ]"}},
        {"NoText", "", {"S1"}, {"T"}, {"S1 [ I] >T*1", "S2 [  ]", "T [M ] <S1*1", "U [  ]", "X [  ]"}},
        {"EmptyFrom", "A+1", {}, {"T"}, {"S1 [  ]", "S2 [  ]", "T [  ]", "U [  ]", "X [  ]"}},
        {"EmptyTo", "A+1", {"S1"}, {}, {"S1 [  ]", "S2 [  ]", "T [  ]", "U [  ]", "X [  ]"}},
    };
    for (const Record_Case& c : cases) {
        tvtest::Verb_Dir dir(tvtest::Program({}, {}));
        auto r = Run_Child(dir, "", [&c] {
            Common_Link1& cfg = tvtest::Child_Config("PGMA");
            Word_Linkage2 lists;
            Make_Items(cfg, lists);
            Probe p(&cfg, &lists);
            p.Text(c.text);
            for (const auto& n : c.from) p.From().Add(Item(lists, n));
            for (const auto& n : c.to) p.To().Add(Item(lists, n));
            p.Link_From_To(p.From(), p.To());
            if (!p.From().Is_Empty() || !p.To().Is_Empty()) Put_Result("lists not cleared");
            for (const auto& l : Show(lists)) Put_Result(l);
        });
        ASSERT_EQ(r.exit_code, 0) << c.name << r.err;
        EXPECT_EQ(Result_Lines(r), c.expected) << c.name;
    }
}

TEST(Record, CondRelateAndRelateMutual) {
    tvtest::Verb_Dir dir(tvtest::Program({}, {}));
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = tvtest::Child_Config("PGMA");
        Word_Linkage2 lists;
        Make_Items(cfg, lists);
        Item(lists, "S1")->Set_level(88);
        Probe p(&cfg, &lists);
        // A condition name alone gets one reference without a partner; an
        // ordinary item alone none, but its mark.
        p.From().Add(Item(lists, "S1"));
        p.From().Add(Item(lists, "S2"));
        p.Cond_Relate(p.From(), p.Right(), " =", 7);
        Put_Result("lists kept: " + std::to_string(p.From().Get_Count()));
        p.From().Clear();
        p.To().Add(Item(lists, "T"));
        p.To().Add(Item(lists, "U"));
        p.Relate_Mutual(p.To(), Item(lists, "X"));
        for (const auto& l : tvtest::If_Refers(lists)) Put_Result(l);
        for (const auto& l : Show(lists)) Put_Result(l);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"lists kept: 2", "S1 L -| =|7", "S1 [ I]", "S2 [ I]",
                                                         "T [ I] >X*1", "U [ I] >X*1", "X [ I] >T*1 >U*1"}));
}

// Thousands of IF statements without a terminator, and of READ statements
// with AT END, each nested in the one before, all ended by one period, on a
// stack of 1 MB: one call level per open statement would need more.
TEST(Engine, DeepNestingNeedsNoDeepStack) {
    const int depth = 5000;
    std::vector<std::string> procedure;
    for (int i = 0; i < depth; ++i) procedure.push_back("IF A = 1");
    procedure.push_back("MOVE A TO B.");
    for (int i = 0; i < depth; ++i) procedure.push_back("READ F AT END");
    procedure.push_back("MOVE A TO B.");
    tvtest::Verb_Dir dir(tvtest::Program({"01  A PIC X.", "01  B PIC X.", "01  F PIC X."}, procedure));
    auto r = Run_Child(
        dir, "",
        [] {
            const rlimit stack = {1 << 20, 1 << 20};
            setrlimit(RLIMIT_STACK, &stack);
            tvtest::With_Statements({{"A"}, {"B"}, {"F"}}, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
                Var_Node* a = lists.Get_Var_List()->Get_Head()->next->element;
                Put_Result(a->Name() + " " + std::to_string(a->Get_If_Refer_List()->Get_Count()));
                int ranges_to_the_move = 0;
                for (Node_Flow* n : lists.Get_Flow_List()->Elements()) {
                    if (n->Get_Range_End_Line() == 9 + depth) ++ranges_to_the_move;
                }
                Put_Result(std::to_string(ranges_to_the_move));
            });
        },
        120);
    ASSERT_EQ(r.exit_code, 0) << r.err.substr(0, 500);
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"A " + std::to_string(depth), std::to_string(depth)}));
}

}  // namespace
