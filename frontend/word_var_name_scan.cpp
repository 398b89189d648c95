// The variable-name scan: which COPY members of the cross reference exchange
// data through MOVE chains in the analysed program, and which COPY members the
// program uses outside the cross reference.
//
// Relations go into the configuration's relation tree: the record "T member"
// names, as "PROGRAM PARTNER", the members whose data flows into items of the
// member; "F member" the members that its data flows into. A member whose items
// exchange data only with items outside the selected members gets the entry
// "PROGRAM" and two blanks. The out-of-scope list counts, per member name, the
// items of members that the cross reference does not select.
//
// A run of consecutive VAR LIST items of one member is scanned under one set of
// flags and closed when the member changes or the scan ends.
#include <string>

#include "foundation/common1.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"

namespace {

// The item scanned before, for the member switch. One value for the whole
// process; cleared when a scan closes.
Var_Node* g_previous_item = nullptr;

// Adds the entry to the record with that id, made when the tree has none.
void Add_Relation(Common_Link1* lk, const std::string& id, const std::string& entry) {
    Node_C1 key;
    key.Set_Id(1, id);
    Node_C1* record = lk->resume_table->Search(&key);
    if (record == nullptr) record = lk->resume_table->Insert(&key);
    record->Add_String(1, entry);
}

}  // namespace

void Word::Var_Name_Scan(Common_Link1* lk) {
    Var_Name_Scan_Flags flags;
    for (Var_Node* item : lists->Get_Var_List()->Elements()) {
        if (item == nullptr) continue;
        const std::string& member = *item->Get_source();
        if (member == *pgm_name) continue;
        if (Copy_Cross_Selected(lk, member)) {
            Var_Name_Scan_Item(lk, item, flags);
        } else {
            String_Node name(member);
            if (lk->copy_out_list->Search(&name, 1) != nullptr) {
                lk->copy_out_list->Add_Node_Count(1);
            } else {
                lk->copy_out_list->Add_Copy(&name);
            }
        }
    }
    Var_Name_Scan_Item(lk, nullptr, flags);
}

void Word::Var_Name_Scan_Item(Common_Link1* lk, Var_Node* item, Var_Name_Scan_Flags& flags) {
    Var_Name_Scan_Switch(lk, item, flags, g_previous_item);
    g_previous_item = item;
    if (item == nullptr) return;
    const std::string& member = *item->Get_source();
    // Everything from which data reaches the item.
    while (Var_Node* from = item->Get_Literal_List_Next(14)) {
        flags.upstream = true;
        if (Copy_Cross_Selected(lk, *from->Get_source())) {
            flags.selected_upstream = true;
            Add_Relation(lk, "T " + member, *pgm_name + " " + *from->Get_source());
        }
    }
    // Everything that the item's data reaches.
    while (Var_Node* to = item->Get_Literal_List_Next(17)) {
        flags.downstream = true;
        if (Copy_Cross_Selected(lk, *to->Get_source())) {
            flags.selected_downstream = true;
            Add_Relation(lk, "F " + member, *pgm_name + " " + *to->Get_source());
        }
    }
}

void Word::Var_Name_Scan_Switch(Common_Link1* lk, Var_Node* item, Var_Name_Scan_Flags& flags, Var_Node* previous) {
    // Members are the shared member texts of the items.
    const bool closing = item == nullptr;
    if (closing || (previous != nullptr && item->Get_source() != previous->Get_source())) {
        Var_Name_Scan_Member_End(lk, previous, flags);
        flags = Var_Name_Scan_Flags();
    }
}

void Word::Var_Name_Scan_Member_End(Common_Link1* lk, Var_Node* previous, Var_Name_Scan_Flags& flags) {
    if (previous == nullptr) return;
    const std::string& member = *previous->Get_source();
    if (flags.upstream && !flags.selected_upstream) Add_Relation(lk, "T " + member, *pgm_name + "  ");
    if (flags.downstream && !flags.selected_downstream) Add_Relation(lk, "F " + member, *pgm_name + "  ");
}
