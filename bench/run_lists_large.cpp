// Merges the COPY and CALL relations of P generated programs into run-wide
// lists, as every program of a mode-'1' run does, then sorts them twice, as the
// run's result files do; once with the lists' search index and once walking the
// lists from the head, reporting the times and that both give the same rows.
// Each program copies M members of a shared set and calls C programs, each call
// once with CALL and, for every third, once more with LINK (ties under the
// sort's key).
//
//   bench_run_lists_large [P] [M] [C]
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "model/copy_node.h"
#include "model/pgm_node.h"
#include "model/var_node.h"

namespace {

struct Figures {
    double merge = 0;
    double sort = 0;
    std::vector<std::string> rows;
};

template <class T>
void Add_Rows(T_List<T>& list, std::vector<std::string>& rows) {
    for (auto* n : list.Nodes()) rows.push_back(n->element->Get_Program() + "|" + std::to_string(n->count));
}

Figures Run(int programs, int members, int calls, bool indexed) {
    std::deque<std::string> texts;
    std::deque<Var_Node> literals;
    const std::string call = "CALL";
    const std::string link = "LINK";
    T_List_Save<Copy_Node2> copy_list;
    T_List_Save<Pgm_Node2> pgm_list;
    copy_list.Set_Search_Index(indexed);
    pgm_list.Set_Search_Index(indexed);
    std::mt19937 rng(17);
    Figures f;
    const double start = bench::Now_Seconds();
    for (int p = 0; p < programs; ++p) {
        const std::string* program = &texts.emplace_back("P" + std::to_string(100000 + p));
        Copy_Node2 copy;
        for (int m = 0; m < members; ++m) {
            Copy_Node entry;
            entry.Set_Name("CPY" + std::to_string(rng() % (members * 20)));
            copy.Set_Data(entry, program);
            copy_list.Add_Copy_Or_Count(&copy, 1);
        }
        Pgm_Node2 relation;
        for (int c = 0; c < calls; ++c) {
            Var_Node& literal = literals.emplace_back();
            literal.Set_name(&texts.emplace_back("'P" + std::to_string(100000 + rng() % programs) + "'"));
            for (int word = 0; word < (c % 3 == 0 ? 2 : 1); ++word) {
                Pgm_Node entry;
                entry.Set_Var(&literal);
                entry.Set_Control(word == 0 ? &call : &link);
                relation.Set_Data(entry, program);
                pgm_list.Add_Copy_Or_Count(&relation, 2);
            }
        }
    }
    const double merged = bench::Now_Seconds();
    for (int round = 0; round < 2; ++round) {
        copy_list.Sort(1);
        pgm_list.Sort(1);
    }
    f.merge = merged - start;
    f.sort = bench::Now_Seconds() - merged;
    Add_Rows(copy_list, f.rows);
    Add_Rows(pgm_list, f.rows);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int programs = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int members = argc > 2 ? std::atoi(argv[2]) : 3;
    const int calls = argc > 3 ? std::atoi(argv[3]) : 2;
    const Figures fast = Run(programs, members, calls, true);
    const Figures walked = Run(programs, members, calls, false);
    std::printf("%d programs, %zu rows: merge %.3f s (walking %.3f s), two sorts %.3f s, same rows: %s\n", programs,
                fast.rows.size(), fast.merge, walked.merge, fast.sort, fast.rows == walked.rows ? "yes" : "NO");
    std::printf("peak %ld KB\n", bench::Peak_Kilobytes());
    return fast.rows == walked.rows ? 0 : 1;
}
