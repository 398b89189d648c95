// Helpers shared by the operand entries of the CICS maps and the called
// programs.
#pragma once
#include <string>

#include "foundation/string_util.h"
#include "foundation/templateV02.h"
#include "model/var_node.h"

// The name of an operand or item; the empty text when there is none.
inline const std::string& Name_Of_Item(const Var_Node* item) {
    return item != nullptr ? item->Name() : *Null_String();
}

// The element step that rebuilds a list of operand entries: the entry is added
// to the rebuilt list, where an entry equal under key 1 only has its node count
// raised and any other is appended as a copy with count 1; then, for every
// literal that reaches the entry's operand through the recorded moves in the
// given walk mode, one more entry with that literal as its item is added in the
// same way. So an operand given as a data item also stands for each literal
// value moved into it.
template <class Entry>
void Add_Entry_And_Literals(const Entry& entry, T_List_Save<Entry>& rebuilt, int walk_mode) {
    Entry work;
    work.Data_Copy(entry);
    rebuilt.Add_Copy_Or_Count(&work, 1);
    Var_Node* operand = work.Get_Var();
    if (operand == nullptr) return;
    while (Var_Node* literal = operand->Get_Literal_List_Next(walk_mode)) {
        work.Set_Item(literal);
        rebuilt.Add_Copy_Or_Count(&work, 1);
    }
}
