// The entry of a program's ENTRY LIST: the parameters of its PROCEDURE DIVISION
// USING, under the program's name. Its description mode writes the parameters
// and their data-flow blocks; its list step derives the program's linkage area
// positions from them.
#pragma once
#include <ostream>
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/var_node.h"

class Entry_Node : public Node_Basis {
public:
    Entry_Node();
    Entry_Node(const Entry_Node&) = delete;
    Entry_Node& operator=(const Entry_Node&) = delete;

    // The program's name (a pooled text; null stands for the empty name).
    void Set_Name(const std::string* text);
    const std::string* Get_Name() const { return name; }
    // The same item again raises its node count; a null item ends the run.
    void Add_Using_Var(Var_Node* item) { parameters.Add_Or_Count(item, 104); }
    T_List<Var_Node>& Get_Using_List() { return parameters; }

    // Key 1: the names as byte strings. Any other key ends the run.
    int Compare1(const Entry_Node& other, int key) const;
    // Key 1 is the byte order of the names.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Mode 2: the storage range of every parameter goes into the position list,
    // each distinct range once, counted. Any other mode ends the run.
    void list_process1(int mode, T_List<Entry_Node>& target, const void* a,
                       T_List_Save<Pos_From_To_Node>* positions, const void* c = nullptr);

    // Mode 1: the heading of the fixed-column listing; other modes nothing.
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    // Mode 1: the fixed-column listing; mode 2: the ENTRY description, whose
    // data-flow blocks walk the item list (the program's VAR LIST).
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* items, int count = 0);

private:
    const std::string* name;
    T_List<Var_Node> parameters;  // borrowed items
};
