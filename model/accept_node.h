// The entries of ACCEPT statements: Accept_Node in a program's ACCEPT LIST (the
// receiving data item and the FROM source, one entry per statement) and its
// cross-program form Accept_Node2 (texts instead of pointers, plus the program
// name) in the run's list. Nothing prints the ACCEPT lists into a result file;
// their layouts serve the whole-list-set dumps.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/node_basis.h"

class Var_Node;

class Accept_Node : public Node_Basis {
public:
    Accept_Node();

    // The data item named after ACCEPT; null when that word names none.
    void Set_Var(Var_Node* item) { variable = item; }
    // The word after FROM (a pooled text); null stands for none.
    void Set_From(const std::string* text);
    Var_Node* Get_Var() const { return variable; }
    const std::string* Get_From() const { return from; }
    void Inc_Count() { ++count; }
    // The data item's name; empty without one.
    const std::string& Variable_Name() const;

    // The item and the FROM text (and the count).
    Accept_Node& Data_Copy(const Accept_Node& other);
    // Key 1: entries without a data item first (equal among themselves), then by
    // the items' names. Any other key ends the run.
    int Compare1(const Accept_Node& other, int key) const;
    // Key 1 orders: an entry without an item first, then the item names.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Modes 1 (fixed columns under a title) and 2 (TAB-separated).
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    Var_Node* variable = nullptr;
    const std::string* from;
};

class Accept_Node2 : public Node_Basis {
public:
    Accept_Node2() = default;

    // From a program's entry: the item's name (empty without one), the FROM text
    // and the program's name (empty when none is given).
    void Set_Data(const Accept_Node& entry, const std::string* program_name);
    void Set_Variable(const std::string& text) { variable = text; }
    void Set_From(const std::string& text) { from = text; }
    void Set_Program(const std::string& text) { program = text; }
    const std::string& Get_Variable() const { return variable; }
    const std::string& Get_From() const { return from; }
    const std::string& Get_Program() const { return program; }
    void Inc_Count() { ++count; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(variable);
        io(from);
        io(program);
    }

    Accept_Node2& Data_Copy(const Accept_Node2& other);
    // Key 1: an empty variable name first (two empty names are equal whatever
    // else differs), then variable name, program, from. Any other key ends the run.
    int Compare1(const Accept_Node2& other, int key) const;
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    std::string variable;
    std::string from;
    std::string program;
};
