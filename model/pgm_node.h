// Called programs. A Pgm_Node is one CALL statement or EXEC CICS LINK, XCTL or
// RETURN command: the called program as its operand (a quoted literal or a
// data item), the word that calls and its parameters (CALL USING, COMMAREA).
// A Pgm_Node2 is the cross-program CALL relation: calling program, called
// program and call word as texts; a program that calls itself gets its own
// name followed by the byte 0xFF as the called literal, so that the call tree
// shows the relation once without expanding it.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/node1_basis.h"
#include "model/operand_entry.h"

class Pgm_Node : public Node1_Basis {
public:
    Pgm_Node() = default;
    Pgm_Node(const Pgm_Node&) = delete;
    Pgm_Node& operator=(const Pgm_Node&) = delete;

    // ---- filled by the CALL and EXEC CICS analysers
    // The call word: "CALL", "LINK", "XCTL" or "RETURN" (pooled).
    void Set_Control(const std::string* word) { control = word; }
    // Appends one parameter (a data item or literal node), in statement order.
    void Add_Using_Var(Var_Node* item) { using_list.Add(item); }

    const std::string* Get_Control() const { return control; }
    T_List<Var_Node>& Get_Using_List() { return using_list; }

    // Operand and item unless they are the other's own item, title, count and
    // control; every USING parameter of the other entry appended.
    Pgm_Node& Data_Copy(const Pgm_Node& other);

    // Key 1: item name, then operand name. Key 2: key 1, then the USING lists
    // name by name (a list that is a prefix of the other first).
    int Compare1(const Pgm_Node& other, int key) const;
    // Both keys order: item and operand names, key 2 then the USING lists
    // item by item (the shorter list first).
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }

    // Mode 1: the entry is added to rebuilt (add-or-count, key 1), and once more
    // for every literal that reaches its operand, with that literal as item.
    // Mode 2: the storage range of every USING parameter goes into the linkage
    // area list (equal ranges counted). Any other mode ends the run.
    void list_process1(int mode, T_List<Pgm_Node>& target, T_List_Save<Pgm_Node>* rebuilt,
                       T_List_Save<Pos_From_To_Node>* linkage_areas, const void* c = nullptr);

    // Modes 1 and 2 (sub-program listing), 99 (trace on the console) and 101
    // (linkage description; the auxiliary argument is the VAR LIST).
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* var_list, int count);

private:
    void Print_Fixed_Row(std::ostream& out, int n, int count) const;

    const std::string* control = nullptr;
    T_List<Var_Node> using_list;  // borrowed items
};

class Pgm_Node2 : public Operand_Relation2 {
public:
    Pgm_Node2() = default;

    // From a program's entry and the name of the calling program.
    void Set_Data(Pgm_Node& entry, const std::string* program_name);

    // Key 1: a relation without a called operand first (two such by their
    // calling programs), then literal, operand and calling program. Key 2: key 1, then the call
    // word. Any other key ends the run.
    int compare1(const Pgm_Node2& other, int key) const;
    int Compare1(const Pgm_Node2& other, int key) const { return compare1(other, key); }
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }

    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, const void* aux, int count) const;
};
