// What the programs of one run have in common: the relations every analysed
// program contributes (which program ACCEPTs which item, copies which member,
// uses which file, DISPLAYs which operand, sends or receives which map, calls
// which program), the COPY cross reference of the COPY cross-reference mode,
// the list of programs analysed so far, and the CALL level that decides how
// deep the run follows static calls.
//
// A relation is held once per contributing program (the program name is part of
// each comparison key); the node count of the list node that holds it counts the
// per-program entries merged into it.
//
// The entry point keeps one set for the whole run; every per-program driver
// shares it. With work files on, the relations of the programs done wait in
// work files rather than in memory: a list comes back whole whenever it is got,
// sorted or printed, and after a sort or print it goes back to its file; a
// list is sorted and printed from its work file without coming back whole.
#pragma once
#include <cstdint>
#include <ostream>

#include "foundation/list_store.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/text_set.h"
#include "model/accept_node.h"
#include "model/copy_node.h"
#include "model/dcb_node.h"
#include "model/display_node.h"
#include "model/copy_cross_reference.h"
#include "model/map_node.h"
#include "model/pgm_node.h"

class Common_Link1;

class Word_Linkage1 {
public:
    // Seven empty lists, six of them named; CALL level, limit and maximum 0.
    Word_Linkage1();
    // The lists go in the reverse of their declaration order, each with its entries.
    ~Word_Linkage1() = default;
    Word_Linkage1(const Word_Linkage1&) = delete;
    Word_Linkage1& operator=(const Word_Linkage1&) = delete;

    // ---- CALL level
    // The deepest level that is analysed: the low 8 bits of the configured
    // value taken as unsigned, so 256 acts as 0 and -1 as 255.
    void Set_Level_Limit(long long configured);
    std::uint8_t Get_Level_Limit() const { return call_level_limit; }
    // One level deeper, on entry to every program the run is asked to analyse;
    // the deepest level reached is kept.
    void Level_Up();
    // One level back when the program's driver goes; never below 0.
    void Level_Down();
    // 1 when the current level lies beyond the limit, else 0.
    int Level_Over() const { return call_level > call_level_limit ? 1 : 0; }
    // The current level (1 for the program the analyst named) and the deepest.
    unsigned Get_Level() const { return call_level; }
    unsigned Get_Max_Level() const { return call_level_max; }

    // ---- analysed programs, in the order their analyses began
    // Appends a copy of the entry (its text and numbers) with count 1, without a
    // search: the caller looks first. With the work files on, the entry goes to
    // its work file at once and only its text stays, for the search.
    void Add_Name(String_Node* entry);
    // The first entry from the head equal to the key under String_Node's key,
    // or null; only while the programs are analysed (see Put_Away_Names). With
    // the work files on, an entry of the key's text found under key 1 is given
    // as a copy that lasts until the next search.
    String_Node* Search_Name(String_Node* key, int keyno);
    // Mode 2: number, TAB, name, one line per program, no heading.
    void Print_Name_List(int mode, std::ostream& out, const void* extra = nullptr);
    // Once no program is analysed any more, with the work files on: the
    // analysed programs wait in their work file until they are printed, and go
    // back to it after each print, and the texts kept for Search_Name are
    // freed (no search follows). Off: nothing happens.
    void Put_Away_Names();

    // ---- relation lists
    // Each list whole, in the order its relations were merged or sorted.
    T_List_Save<Accept_Node2>* Get_Accept_List2();
    T_List_Save<Copy_Node2>* Get_Copy_List2();
    T_List_Save<Dcb_Node2>* Get_Dcb_List2();
    T_List_Save<Display_Node2>* Get_Display_List2();
    T_List_Save<Map_Node2>* Get_Map_List2();
    T_List_Save<Pgm_Node2>* Get_Pgm_List2();
    // Hands step(relation, node count) each CALL relation in list order, one
    // element read in turn from the work file; the list and its work file stay
    // as they are.
    template <class Step>
    void For_Each_Pgm_Relation(Step step) {
        pgm_store.For_Each(pgm_list2, step);
    }

    // ---- work files (off at construction)
    // On: Put_Away moves the relations of the six lists to the work files, and a
    // list sorted or printed goes back to its file afterwards. Off: everything
    // stays in memory and Put_Away does nothing.
    void Use_Work_Files(bool on) { use_work_files = on; }
    // Once a program's relations are all merged: a later merge never finds them
    // again, which is right as long as every key holds the program's name and
    // each program is merged once.
    void Put_Away();

    // Merge one program's list into the run's list: every source entry, in list
    // order, becomes a relation naming the configuration's current program; a
    // relation already held (the element class's key 1, key 2 for the calls)
    // has its node count raised by 1 for each source entry, whatever that
    // entry's own count; any other is appended as a copy with count 1.
    void Merge_Accept_List2(Common_Link1* cfg, T_List<Accept_Node>* list);
    void Merge_Copy_List2(Common_Link1* cfg, T_List<Copy_Node>* list);
    void Merge_Dcb_List2(Common_Link1* cfg, T_List<Dcb_Node>* list);
    void Merge_Display_List2(Common_Link1* cfg, T_List<Display_Node>* list);
    void Merge_Map_List2(Common_Link1* cfg, T_List<Map_Node>* list);
    void Merge_Pgm_List2(Common_Link1* cfg, T_List<Pgm_Node>* list);

    // ---- the COPY cross reference that every program of mode '0' merges into
    Copy_Cross_Reference& Get_Copy_Cross_Reference() { return copy_cross; }

    // Sorts the six relation lists, ACCEPT, COPY, DCB, DISPLAY, MAP and CALL, in
    // this order, with the given key.
    void Sort_All(int key);

    // Print one relation list with the list's print (heading, then one row per
    // relation); the run's writers use mode 2.
    void Print_Accept_List2(int mode, std::ostream& out, const void* extra = nullptr);
    void Print_Copy_List2(int mode, std::ostream& out, const void* extra = nullptr);
    void Print_Dcb_List2(int mode, std::ostream& out, const void* extra = nullptr);
    void Print_Display_List2(int mode, std::ostream& out, const void* extra = nullptr);
    void Print_Map_List2(int mode, std::ostream& out, const void* extra = nullptr);
    void Print_Pgm_List2(int mode, std::ostream& out, const void* extra = nullptr);
    // The six relation lists in the order of Sort_All.
    void Print_All(int mode, std::ostream& out, const void* extra = nullptr);

private:
    T_List_Save<Accept_Node2> accept_list2;
    T_List_Save<Copy_Node2> copy_list2;
    T_List_Save<Dcb_Node2> dcb_list2;
    T_List_Save<Display_Node2> display_list2;
    // The level counts without wrapping: with a limit of 255 the driver of a
    // program at level 256 must still find itself over the limit, and lowering
    // the level must bring every caller back to its own level.
    unsigned call_level = 0;
    std::uint8_t call_level_limit = 0;
    unsigned call_level_max = 0;
    T_List_Save<Map_Node2> map_list2;
    T_List_Save<Pgm_Node2> pgm_list2;
    T_List_Save<String_Node> name_list;
    Copy_Cross_Reference copy_cross;

    bool use_work_files = false;
    T_List_Store<Accept_Node2> accept_store;
    T_List_Store<Copy_Node2> copy_store;
    T_List_Store<Dcb_Node2> dcb_store;
    T_List_Store<Display_Node2> display_store;
    T_List_Store<Map_Node2> map_store;
    T_List_Store<Pgm_Node2> pgm_store;
    T_List_Store<String_Node> name_store;
    // With the work files on: the texts of the analysed programs, and the
    // entry a search gives.
    Text_Set names_analysed;
    String_Node name_found;
};
