// One program's result lists: appending and merging entries, sorting, printing,
// and the index of literal nodes by text.
#include "model/word_linkage2.h"

#include <memory>
#include <vector>

namespace {

// Appends a copy of every entry of the source with its node count. A list given
// its own entries appends each of them once, as they stood before the call.
template <class T>
void Append_Copies(T_List_Save<T>& target, T_List<T>& source) {
    if (&source == &target) {
        T_List<T> before(source);
        target.Append_Copy(before);
    } else {
        target.Append_Copy(source);
    }
}

}  // namespace

Word_Linkage2::Word_Linkage2() {
    accept_list.Set_Name("ACCEPT  LIST");
    copy_list.Set_Name("COPY LIST");
    dcb_list.Set_Name("DCB  LIST");
    display_list.Set_Name("DISPLAY LIST");
    entry_list.Set_Name("ENTRY LIST");
    label_list.Set_Name("LABEL LIST");
    // Every PERFORM looks its labels up by name; a label is named before it
    // enters the list and keeps its name.
    label_list.Set_Search_Index(true);
    literal_list.Set_Name("LITERAL LIST");
    map_list.Set_Name("MAP LIST");
    map_list2.Set_Name("MAP LIST2");
    perform_list.Set_Name("PERFORM LIST");
    perform_tree.Set_Name("PERFORM TREE");
    perform_tree.Get_Root()->Reset();
    flow_list.Set_Owns_Elements(true);
    sub_prog_list.Set_Name("SUB-PROG LIST");
    sub_prog_list2.Set_Name("SUB-PROG LIST2");
    var_list.Set_Name("VAR LIST");
    io_area_list.Set_Name("IO AREA POS FROM TO");
    linkage_area_list.Set_Name("linkage AREA POS FROM TO");
}

void Word_Linkage2::Add_Sub_Prog(Pgm_Node* entry) { sub_prog_list.Add_Copy(entry); }

void Word_Linkage2::Add_Sub_Prog2(Pgm_Node* entry, int key) { sub_prog_list2.Add_Copy_Or_Count(entry, key); }

void Word_Linkage2::Clear_Display_List() { display_list.Clear_And_Delete(); }
void Word_Linkage2::Clear_Map_List() { map_list.Clear_And_Delete(); }
void Word_Linkage2::Clear_Sub_Prog_List() { sub_prog_list.Clear_And_Delete(); }

void Word_Linkage2::Merge_Display_List(Common_Link1*, T_List<Display_Node>* list) {
    Append_Copies(display_list, *list);
}
void Word_Linkage2::Merge_Map_List(Common_Link1*, T_List<Map_Node>* list) { Append_Copies(map_list, *list); }
void Word_Linkage2::Merge_Sub_Prog_List(Common_Link1*, T_List<Pgm_Node>* list) {
    Append_Copies(sub_prog_list, *list);
}

void Word_Linkage2::Merge_Map_List2(Common_Link1*, T_List<Map_Node>* list) { map_list2.Merge(*list, 2); }
void Word_Linkage2::Merge_Sub_Prog_List2(Common_Link1*, T_List<Pgm_Node>* list) {
    sub_prog_list2.Merge(*list, 2);
}

void Word_Linkage2::Sort_All(int key) {
    accept_list.Sort(key);
    copy_list.Sort(key);
    dcb_list.Sort(key);
    display_list.Sort(key);
    map_list.Sort(key);
    sub_prog_list.Sort(key);
}

void Word_Linkage2::Print_All(int mode, std::ostream& out, T_List<Var_Node>* extra) {
    accept_list.Print(mode, out, extra);
    copy_list.Print(mode, out, extra);
    dcb_list.Print(mode, out, extra);
    display_list.Print(mode, out, extra);
    entry_list.Print(mode, out, extra);
    map_list.Print(mode, out, extra);
    sub_prog_list.Print(mode, out, extra);
    perform_tree.Print(mode, out, extra);
}

void Word_Linkage2::Release_Indexes() {
    label_list.Release_Indexes();
    for (Var_Node* item : var_list.Elements()) item->Release_Indexes();
    for (Var_Node* literal : literal_list.Elements()) literal->Release_Indexes();
}

// ---------------------------------------------------------------- literal nodes

void Word_Linkage2::Index_Literals() {
    using Node = T_List<Var_Node>::Node;
    const std::int32_t count = literal_list.Get_Count();
    if (count < literal_indexed || literal_list.Get_Reshaped() != literal_shape) {
        // The list was sorted or emptied since: start again.
        literal_index = {};
        literal_indexed = 0;
        literal_shape = literal_list.Get_Reshaped();
    }
    if (count == literal_indexed) return;
    // The elements not taken in yet are the last ones appended.
    Node* n = literal_list.Get_Tail();
    for (std::int32_t i = literal_indexed; i < count && n->previous != literal_list.Get_Head(); ++i) n = n->previous;
    for (; n != literal_list.Get_Tail(); n = n->next) {
        // The first node of a name from the head is the one filed.
        if (n->element != nullptr && literal_index.Find(n->element->Name()) == nullptr) literal_index.Add(n);
    }
    literal_indexed = count;
}

Var_Node* Word_Linkage2::Find_Add_Literal(Var_Node* key) {
    if (Var_Node* found = Count_Literal(key->Name())) return found;
    return Add_New_Literal(key);
}

Var_Node* Word_Linkage2::Count_Literal(const std::string& name) {
    Index_Literals();
    T_List<Var_Node>::Node* hit = literal_index.Find(name);
    if (hit == nullptr) return nullptr;
    ++hit->count;
    return hit->element;
}

Var_Node* Word_Linkage2::Add_New_Literal(Var_Node* key) {
    literal_list.Add_Copy(key);
    Var_Node* made = literal_list.Get_Work();
    // A name filed already keeps its first node.
    if (literal_index.Find(made->Name()) == nullptr) literal_index.Add(literal_list.Get_New_Node());
    literal_indexed = literal_list.Get_Count();
    return made;
}
