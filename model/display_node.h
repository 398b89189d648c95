// The DISPLAY entries. Display_Node is one operand of a DISPLAY statement (a data
// item or a literal) in a program's DISPLAY LIST and, after the list is rebuilt,
// one entry for every literal value that reaches a displayed item through the
// program's data flow. Display_Node2 is the cross-program entry (texts instead of
// pointers, plus the program name) of the run's DISPLAY list.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/templateV02.h"
#include "model/node1_basis.h"
#include "model/var_node.h"

class Display_Node : public Node1_Basis {
public:
    Display_Node() = default;

    // Count, operand and item.
    Display_Node& Data_Copy(const Display_Node& other);
    // Key 1: the items' names, then the operands' names.
    int Compare1(const Display_Node& other, int key) const { return compare1(other, key); }
    // Key 1 orders by the item name, then the operand name.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // The rebuild of a DISPLAY LIST: this entry, and one entry for every item
    // that the operand's walk in the given mode yields (mode 1: the literals
    // that reach it), each added to the destination with add-or-count by key 1.
    void list_process1(int mode, T_List<Display_Node>& target, T_List_Save<Display_Node>* destination,
                       const void* b = nullptr, const void* c = nullptr);

    // Modes 1 (fixed columns under a title) and 2 (TAB-separated; for a group
    // item the literals that reach the items inside it, from the item list, the
    // program's VAR LIST).
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* items, int count);
};

// For every item of the item list that lies inside the group item, in list
// order, and whose walk in the walk mode yields anything: a TAB and the yielded
// items' names separated by ",". Nothing for a null group item or item list.
void Put_Group_Literals(int walk_mode, std::ostream& out, int number, T_List<Var_Node>* items, Var_Node* group);

class Display_Node2 : public Node_Basis {
public:
    Display_Node2() = default;

    // From a program's entry: its count, the operand's name, the item's literal
    // without quotes (empty for a data item) and the program's name (empty when
    // none is given).
    void Set_Data(Display_Node& entry, const std::string* program_name);
    void Inc_Count() { ++count; }
    const std::string& Get_Variable() const { return variable; }
    const std::string& Get_Literal() const { return literal; }
    const std::string& Get_Program() const { return program; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(variable);
        io(literal);
        io(program);
    }

    Display_Node2& Data_Copy(const Display_Node2& other);
    // Key 1: an empty variable first (equal among themselves whatever else
    // differs), then literal, variable, program. Any other key ends the run.
    int Compare1(const Display_Node2& other, int key) const;
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    std::string variable;
    std::string literal;
    std::string program;
};
