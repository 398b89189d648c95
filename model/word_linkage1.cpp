// The run's shared lists: merging each program's relations into them, the CALL
// level, sorting and printing.
#include "model/word_linkage1.h"

#include "foundation/common1.h"

namespace {

// The one merge of all six relation lists: a key entry of the target's class is
// filled from each source entry and the current program's name, then counted
// into the target or appended as a copy.
template <class Target, class Source>
void Merge_Relations(const Common_Link1* cfg, T_List<Source>& source, T_List_Save<Target>& target, int key) {
    const std::string* program = cfg != nullptr ? cfg->pgm_name : nullptr;
    Target relation;
    for (auto* e : source.Elements()) {
        relation.Set_Data(*e, program);
        target.Add_Copy_Or_Count(&relation, key);
    }
}

// The list whole for one step; after it the list goes back to its work file
// when the work files are on.
template <class T, class Step>
void With_Whole_List(T_List_Save<T>& list, T_List_Store<T>& store, bool use_work_files, Step step) {
    store.Take_Back(list);
    step(list);
    if (use_work_files) store.Put_Away(list);
}

// A list sorted or printed as With_Whole_List would do it; with the work files
// on, from its work file, without taking its elements back.
template <class T>
void Sort_List(T_List_Save<T>& list, T_List_Store<T>& store, bool use_work_files, int key) {
    if (use_work_files) {
        store.Sort(list, key);
    } else {
        With_Whole_List(list, store, use_work_files, [key](auto& whole) { whole.Sort(key); });
    }
}

template <class T>
void Print_List(T_List_Save<T>& list, T_List_Store<T>& store, bool use_work_files, int mode, std::ostream& out,
                const void* extra) {
    if (use_work_files) {
        store.Put_Away(list);
        store.Print(list, mode, out, extra);
    } else {
        With_Whole_List(list, store, use_work_files, [&](auto& whole) { whole.Print(mode, out, extra); });
    }
}

}  // namespace

Word_Linkage1::Word_Linkage1() {
    accept_list2.Set_Name("accept_list2");
    copy_list2.Set_Name("copy_list2");
    dcb_list2.Set_Name("dcb_list2");
    display_list2.Set_Name("display_list2");
    map_list2.Set_Name("map_list2");
    pgm_list2.Set_Name("pgm_list2");
    // Every program's entries are looked up in these lists, which grow with the
    // run; their elements stay as they were copied in.
    accept_list2.Set_Search_Index(true);
    copy_list2.Set_Search_Index(true);
    dcb_list2.Set_Search_Index(true);
    display_list2.Set_Search_Index(true);
    map_list2.Set_Search_Index(true);
    pgm_list2.Set_Search_Index(true);
    name_list.Set_Search_Index(true);
}

void Word_Linkage1::Set_Level_Limit(long long configured) {
    call_level_limit = static_cast<std::uint8_t>(configured);
}

void Word_Linkage1::Level_Up() {
    ++call_level;
    if (call_level_max < call_level) call_level_max = call_level;
}

void Word_Linkage1::Level_Down() {
    if (call_level != 0) --call_level;
}

void Word_Linkage1::Add_Name(String_Node* entry) {
    name_list.Add_Copy(entry);
    if (!use_work_files) return;
    // A run analyses a thousand programs: their entries wait in the work file.
    for (const String_Node* e : name_list.Elements()) names_analysed.Add(e->text);
    name_store.Put_Away(name_list);
}

String_Node* Word_Linkage1::Search_Name(String_Node* key, int keyno) {
    if (!use_work_files || keyno != 1 || key == nullptr) return name_list.Search(key, keyno);
    // Every entry went to the work file as it was added; the list holds only
    // those added before the work files were on.
    if (!names_analysed.Contains(key->text)) return name_list.Search(key, keyno);
    name_found = String_Node(key->text);
    return &name_found;
}

T_List_Save<Accept_Node2>* Word_Linkage1::Get_Accept_List2() {
    accept_store.Take_Back(accept_list2);
    return &accept_list2;
}
T_List_Save<Copy_Node2>* Word_Linkage1::Get_Copy_List2() {
    copy_store.Take_Back(copy_list2);
    return &copy_list2;
}
T_List_Save<Dcb_Node2>* Word_Linkage1::Get_Dcb_List2() {
    dcb_store.Take_Back(dcb_list2);
    return &dcb_list2;
}
T_List_Save<Display_Node2>* Word_Linkage1::Get_Display_List2() {
    display_store.Take_Back(display_list2);
    return &display_list2;
}
T_List_Save<Map_Node2>* Word_Linkage1::Get_Map_List2() {
    map_store.Take_Back(map_list2);
    return &map_list2;
}
T_List_Save<Pgm_Node2>* Word_Linkage1::Get_Pgm_List2() {
    pgm_store.Take_Back(pgm_list2);
    return &pgm_list2;
}

void Word_Linkage1::Put_Away() {
    if (!use_work_files) return;
    accept_store.Put_Away(accept_list2);
    copy_store.Put_Away(copy_list2);
    dcb_store.Put_Away(dcb_list2);
    display_store.Put_Away(display_list2);
    map_store.Put_Away(map_list2);
    pgm_store.Put_Away(pgm_list2);
}

void Word_Linkage1::Merge_Accept_List2(Common_Link1* cfg, T_List<Accept_Node>* list) {
    Merge_Relations(cfg, *list, accept_list2, 1);
}
void Word_Linkage1::Merge_Copy_List2(Common_Link1* cfg, T_List<Copy_Node>* list) {
    Merge_Relations(cfg, *list, copy_list2, 1);
}
void Word_Linkage1::Merge_Dcb_List2(Common_Link1* cfg, T_List<Dcb_Node>* list) {
    Merge_Relations(cfg, *list, dcb_list2, 1);
}
void Word_Linkage1::Merge_Display_List2(Common_Link1* cfg, T_List<Display_Node>* list) {
    Merge_Relations(cfg, *list, display_list2, 1);
}
void Word_Linkage1::Merge_Map_List2(Common_Link1* cfg, T_List<Map_Node>* list) {
    Merge_Relations(cfg, *list, map_list2, 1);
}
void Word_Linkage1::Merge_Pgm_List2(Common_Link1* cfg, T_List<Pgm_Node>* list) {
    Merge_Relations(cfg, *list, pgm_list2, 2);
}

void Word_Linkage1::Sort_All(int key) {
    // One list at a time, so that with the work files on only one list's
    // records are in memory.
    Sort_List(accept_list2, accept_store, use_work_files, key);
    Sort_List(copy_list2, copy_store, use_work_files, key);
    Sort_List(dcb_list2, dcb_store, use_work_files, key);
    Sort_List(display_list2, display_store, use_work_files, key);
    Sort_List(map_list2, map_store, use_work_files, key);
    Sort_List(pgm_list2, pgm_store, use_work_files, key);
}

void Word_Linkage1::Print_Name_List(int mode, std::ostream& out, const void* extra) {
    Print_List(name_list, name_store, use_work_files, mode, out, extra);
}

void Word_Linkage1::Put_Away_Names() {
    if (!use_work_files) return;
    name_store.Put_Away(name_list);
    names_analysed = Text_Set();
}
void Word_Linkage1::Print_Accept_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(accept_list2, accept_store, use_work_files, mode, out, extra);
}
void Word_Linkage1::Print_Copy_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(copy_list2, copy_store, use_work_files, mode, out, extra);
}
void Word_Linkage1::Print_Dcb_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(dcb_list2, dcb_store, use_work_files, mode, out, extra);
}
void Word_Linkage1::Print_Display_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(display_list2, display_store, use_work_files, mode, out, extra);
}
void Word_Linkage1::Print_Map_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(map_list2, map_store, use_work_files, mode, out, extra);
}
void Word_Linkage1::Print_Pgm_List2(int mode, std::ostream& out, const void* extra) {
    Print_List(pgm_list2, pgm_store, use_work_files, mode, out, extra);
}

void Word_Linkage1::Print_All(int mode, std::ostream& out, const void* extra) {
    Print_Accept_List2(mode, out, extra);
    Print_Copy_List2(mode, out, extra);
    Print_Dcb_List2(mode, out, extra);
    Print_Display_List2(mode, out, extra);
    Print_Map_List2(mode, out, extra);
    Print_Pgm_List2(mode, out, extra);
}
