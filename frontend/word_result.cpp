// The per-program post-processing of the word object: once the analysis and the
// driver's merges into the run's lists are done, it completes the program's lists
// in place (marks, sorts, titles, the condensed DISPLAY, MAP and SUB-PROG lists,
// the IO and linkage area ranges, the PERFORM tree) and then writes the
// program's result files from them (word_write.cpp).
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "foundation/common1.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"

namespace {

// Rebuilds a list from the entries that its walk in mode 1 adds to a local list
// (each entry once with its count, and one entry more for every literal that
// reaches its operand). The local list holds copies, so the clear, which deletes
// the list's own entries, leaves nothing borrowed behind.
template <class T, class Table, class Clear, class Merge>
void Condense(T_List_Save<T>* list, Table* titles, Clear clear, Merge merge) {
    T_List_Save<T> kept;
    {
        T_List<T> walked;
        list->Append_Absent(1, walked, &kept);
    }
    if (titles != nullptr) kept.Set_Title(titles);
    clear();
    merge(&kept);
    list->Sort(1);
}

// Whether an item stands more than once in the list.
bool Has_Repeats(T_List_Save<Var_Node>* items) {
    std::vector<const Var_Node*> order;
    order.reserve(static_cast<std::size_t>(items->Get_Count()));
    for (const Var_Node* e : items->Elements()) order.push_back(e);
    std::sort(order.begin(), order.end());
    return std::adjacent_find(order.begin(), order.end()) != order.end();
}

// Runs the step of a marking walk mode (21 to 23, which look at the item
// only) on every item of the list once, in list order, as Append_Absent with a
// visited list of its own would: without that list, which would only hold the
// items once more. repeated: whether an item stands in the list more than
// once (Has_Repeats), worked out once for the marks, which leave the list as
// it is. The list's walk ends at its tail as Append_Absent leaves it.
void Mark_Items(T_List_Save<Var_Node>* items, int mode, T_List_Save<Pos_From_To_Node>* positions, bool repeated) {
    std::unordered_set<const Var_Node*> seen;
    Var_Walk walk(nullptr, nullptr, positions);
    for (Var_Node* e : items->Elements()) {
        if (repeated && !seen.insert(e).second) continue;
        e->List_Process1(mode, walk);
    }
    T_List_Save<Var_Node>::Position end = items->Get_Position();
    end.cursor = items->Get_Tail();
    end.current = nullptr;
    items->Set_Position(end);
}

}  // namespace

void Word::Make_Result(Common_Link1* cfg) {
    Word_Linkage2& l = *lists;
    T_List_Save<Var_Node>* vars = l.Get_Var_List();

    // Items moved in a loop: something moved into the item was also moved out of it.
    const bool repeated = Has_Repeats(vars);
    Mark_Items(vars, 23, nullptr, repeated);

    l.Get_Accept_List()->Sort(1);

    l.Get_Copy_List()->Set_Title(cfg->copy_name_table.get());
    l.Get_Copy_List()->Sort(1);

    // Files by internal name, each file's records by name.
    l.Get_Dcb_List()->Sort(1);
    {
        T_List<Dcb_Node> walked;
        l.Get_Dcb_List()->Append_Absent(1, walked);
    }

    // The storage of the file records, then the items that lie inside it.
    {
        T_List<Dcb_Node> walked;
        l.Get_Dcb_List()->Append_Absent(2, walked, nullptr, l.Get_Io_Area_List());
    }
    if (!l.Get_Io_Area_List()->Is_Empty()) Mark_Items(vars, 21, l.Get_Io_Area_List(), repeated);

    Condense(l.Get_Display_List(), static_cast<T_Tree_Save<Name_Node>*>(nullptr),
             [&] { l.Clear_Display_List(); },
             [&](T_List<Display_Node>* kept) { l.Merge_Display_List(cfg, kept); });

    // The maps as the statements recorded them, before the condensing.
    l.Merge_Map_List2(cfg, l.Get_Map_List());
    Condense(l.Get_Map_List(), cfg->copy_name_table.get(), [&] { l.Clear_Map_List(); },
             [&](T_List<Map_Node>* kept) { l.Merge_Map_List(cfg, kept); });

    // The PERFORM tree: the main line from the procedure division header to its
    // end, every PERFORM inside a range below the node of that range.
    Perform_Top(l.Get_Perform_List());
    Make_Perform_Tree(*l.Get_Perform_Tree(), *l.Get_Perform_List(), *l.Get_Label_List(), perform_top_line,
                      perform_top_line_abs);

    l.Get_Sub_Prog_List2()->Sort(1);
    Condense(l.Get_Sub_Prog_List(), cfg->pgm_name_table.get(), [&] { l.Clear_Sub_Prog_List(); },
             [&](T_List<Pgm_Node>* kept) { l.Merge_Sub_Prog_List(cfg, kept); });

    // The storage passed between programs: the USING items of the calls (of the
    // condensed list), then those of the procedure division header and the
    // ENTRY statements, then the items that lie inside it.
    {
        T_List<Pgm_Node> walked;
        l.Get_Sub_Prog_List()->Append_Absent(2, walked, nullptr, l.Get_Linkage_Area_List());
    }
    {
        T_List<Entry_Node> walked;
        l.Get_Entry_List()->Append_Absent(2, walked, nullptr, l.Get_Linkage_Area_List());
    }
    if (!l.Get_Linkage_Area_List()->Is_Empty()) Mark_Items(vars, 22, l.Get_Linkage_Area_List(), repeated);

    Write_Pgmana03(cfg);
    Write_Pgmana04(cfg);
    Write_Pgmana05(cfg);
    Write_Pgmana06(cfg);
    Write_Pgmana07(cfg);
    Write_Pgmana08(cfg);
    Write_Pgmana09(cfg);
    Write_Pgmana12(cfg);
    Write_Pgmana15(cfg);
    Write_Pgmana16(cfg);
    Write_Pgmana17(cfg);
    Write_Pgmana18(cfg);
    Write_Pgmana19(cfg);
    Write_Pgmana20(cfg);
    Write_Pgmana0y(cfg);
}
