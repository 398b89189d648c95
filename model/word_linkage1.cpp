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

}  // namespace

Word_Linkage1::Word_Linkage1() {
    accept_list2.Set_Name("accept_list2");
    copy_list2.Set_Name("copy_list2");
    dcb_list2.Set_Name("dcb_list2");
    display_list2.Set_Name("display_list2");
    map_list2.Set_Name("map_list2");
    pgm_list2.Set_Name("pgm_list2");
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

void Word_Linkage1::Add_Name(String_Node* entry) { name_list.Add_Copy(entry); }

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
    accept_list2.Sort(key);
    copy_list2.Sort(key);
    dcb_list2.Sort(key);
    display_list2.Sort(key);
    map_list2.Sort(key);
    pgm_list2.Sort(key);
}

void Word_Linkage1::Print_Name_List(int mode, std::ostream& out, const void* extra) {
    name_list.Print(mode, out, extra);
}
void Word_Linkage1::Print_Accept_List2(int mode, std::ostream& out, const void* extra) {
    accept_list2.Print(mode, out, extra);
}
void Word_Linkage1::Print_Copy_List2(int mode, std::ostream& out, const void* extra) {
    copy_list2.Print(mode, out, extra);
}
void Word_Linkage1::Print_Dcb_List2(int mode, std::ostream& out, const void* extra) {
    dcb_list2.Print(mode, out, extra);
}
void Word_Linkage1::Print_Display_List2(int mode, std::ostream& out, const void* extra) {
    display_list2.Print(mode, out, extra);
}
void Word_Linkage1::Print_Map_List2(int mode, std::ostream& out, const void* extra) {
    map_list2.Print(mode, out, extra);
}
void Word_Linkage1::Print_Pgm_List2(int mode, std::ostream& out, const void* extra) {
    pgm_list2.Print(mode, out, extra);
}

void Word_Linkage1::Print_All(int mode, std::ostream& out, const void* extra) {
    Print_Accept_List2(mode, out, extra);
    Print_Copy_List2(mode, out, extra);
    Print_Dcb_List2(mode, out, extra);
    Print_Display_List2(mode, out, extra);
    Print_Map_List2(mode, out, extra);
    Print_Pgm_List2(mode, out, extra);
}
