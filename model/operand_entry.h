// Helpers shared by the operand entries (DISPLAY operands, CICS maps and
// called programs).
#pragma once
#include <cstdint>
#include <string>

#include "foundation/node_basis.h"
#include "foundation/string_util.h"
#include "foundation/templateV02.h"
#include "foundation/text_order.h"
#include "model/var_node.h"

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

// A relation of the run gathered from one program's operand entry (a CICS map
// or a called program): the entry's count, command or call word, operand name,
// literal and title, and the name of the program that holds the entry.
class Operand_Relation2 : public Node_Basis {
public:
    void Inc_Count() { ++count; }

    std::int32_t Get_Count() const { return count; }
    const std::string& Get_Control() const { return control; }
    const std::string& Get_Var() const { return var; }
    const std::string& Get_Literal() const { return literal; }
    const std::string& Get_Title() const { return title; }
    const std::string& Get_Program() const { return program; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(control);
        io(var);
        io(literal);
        io(title);
        io(program);
    }

protected:
    // Takes the fields every relation shares from the entry.
    template <class Entry>
    void Set_Relation(Entry& entry, const std::string* program_name) {
        count = entry.Get_Count();
        control = Text_Of(entry.Get_Control());
        var = Name_Of_Item(entry.Get_Var());
        literal = entry.Get_Literal();
        title = Text_Of(entry.Get_Title());
        program = Text_Of(program_name);
    }

    std::string control;
    std::string var;
    std::string literal;
    std::string title;
    std::string program;
};
