// Walks the data-flow graph of a generated large VAR LIST and reports the time:
// the visited test of the walks must not grow with the number of items taken.
// Every item is moved from the item before it (one long chain with a literal at
// its start) and a cycle closes the chain, so a from-walk over the whole list,
// run through the list's Append_Absent as the post-processing runs it, reaches
// every item from the first one.
//
//   bench_var_walk_large [items]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/templateV02.h"
#include "model/var_node.h"

namespace {

double Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::deque<std::string> names;
    std::vector<std::unique_ptr<Var_Node>> owned;
    T_List<Var_Node> var_list;
    auto make = [&](const std::string& name, int level) {
        names.push_back(name);
        auto v = std::make_unique<Var_Node>();
        v->Set_name(&names.back());
        v->Set_level(level);
        var_list.Add(v.get());
        owned.push_back(std::move(v));
        return owned.back().get();
    };
    Var_Node* literal = make("'START'", 0);
    Var_Node* previous = literal;
    for (int i = 0; i < items; ++i) {
        Var_Node* v = make("ITEM-" + std::to_string(i), 77);
        v->Add_From_Var(previous);
        previous->Add_Refer_Var(v);
        previous = v;
    }
    owned[1]->Add_From_Var(previous);  // closes a cycle
    previous->Add_Refer_Var(owned[1].get());

    const double start = Seconds();
    T_List<Var_Node> visited;
    T_List<Var_Node> out;
    var_list.Append_Absent(1, visited, &out, nullptr, nullptr);
    const double walked = Seconds() - start;

    std::printf("items %d  visited %d  literals found %d  walk %.3f s\n", items, visited.Get_Count(),
                out.Get_Count(), walked);
    return 0;
}
