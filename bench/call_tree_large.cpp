// Builds the call tree of a generated wide and deep program tree and draws it
// as the run's drawing script, reporting the time and the peak memory. The
// start program calls W callers; each of them calls one shared program, which
// starts a chain of D programs (each calls the next). The shared program is
// reached from W places and is expanded under each of them, so the tree holds
// about W x (D + 2) nodes: the cost of a callee reached from many places. The
// run draws the same script in two walks without building the tree; both ways
// are timed, and their scripts compared.
//
//   bench_call_tree_large [W] [D]
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "control/pgm_node3.h"
#include "model/excel.h"
#include "model/pgm_node.h"
#include "model/var_node.h"

int main(int argc, char** argv) {
    const int wide = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int deep = argc > 2 ? std::atoi(argv[2]) : 1000;
    std::deque<std::string> texts;
    std::deque<Var_Node> literals;
    const std::string call = "CALL";
    T_List_Save<Pgm_Node2> relations;
    auto relate = [&](const std::string& caller, const std::string& callee) {
        Var_Node& literal = literals.emplace_back();
        literal.Set_name(&texts.emplace_back("'" + callee + "'"));
        Pgm_Node entry;
        entry.Set_Var(&literal);
        entry.Set_Control(&call);
        Pgm_Node2 relation;
        relation.Set_Data(entry, &texts.emplace_back(caller));
        relations.Add_Copy(&relation);
    };
    for (int w = 0; w < wide; ++w) relate("ROOT", "W" + std::to_string(w));
    for (int w = 0; w < wide; ++w) relate("W" + std::to_string(w), "SHARED");
    relate("SHARED", "D0");
    for (int d = 0; d + 1 < deep; ++d) relate("D" + std::to_string(d), "D" + std::to_string(d + 1));

    // First the run's way, two walks over the relations without the tree, so
    // that its peak is not the built tree's.
    const Excel::Flow_Size size = {10, 10, 20, 1, 30, 1, 5};
    const double walk_start = bench::Now_Seconds();
    std::ostringstream walked;
    {
        Excel excel(size, walked, 2, 1, 2, 1);
        Draw_Call_Tree(&excel, relations, "ROOT", "the start program", "CALL");
    }
    const double walk_end = bench::Now_Seconds();
    const long walk_peak = bench::Peak_Kilobytes();

    const double start = bench::Now_Seconds();
    Pgm_Node3::Tree tree;
    Make_Call_Tree(tree, relations, "ROOT", "the start program", "CALL");
    const double built = bench::Now_Seconds();
    std::ostringstream script;
    {
        Excel excel(size, script, 2, 1, 2, 1);
        tree.Print_Flow(2, &excel, nullptr);
    }
    const double drawn = bench::Now_Seconds();
    std::printf("relations %zu  nodes %d  levels %d  total width %d\n", literals.size(), tree.Get_Node_Count(),
                tree.Get_Max_Level(), tree.Get_First_Node()->Get_Width());
    std::printf("build %.3f s  draw %.3f s  script %zu bytes  peak %ld KB\n", built - start, drawn - built,
                script.str().size(), bench::Peak_Kilobytes());
    std::printf("drawn without the tree %.3f s  peak %ld KB  same script: %s\n", walk_end - walk_start, walk_peak,
                walked.str() == script.str() ? "yes" : "NO");
    return 0;
}
