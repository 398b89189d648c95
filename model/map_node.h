// CICS map entries. A Map_Node is one EXEC CICS SEND MAP or RECEIVE MAP: the
// map as its operand (normally a quoted literal), the MAPSET operand, the
// command word and the data items the map is sent from or received into. A
// Map_Node2 is the cross-program form: texts instead of pointers, with the name
// of the program that holds the command.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/templateV02.h"
#include "model/node1_basis.h"
#include "model/operand_entry.h"

class Map_Node : public Node1_Basis {
public:
    Map_Node();
    Map_Node(const Map_Node&) = delete;
    Map_Node& operator=(const Map_Node&) = delete;

    // ---- filled by the EXEC CICS analyser
    void Set_Mapset(Var_Node* item) { mapset = item; }
    // A FROM or INTO item: one of the same name only raises its count. A null
    // item ends the run.
    void Add_Var(Var_Node* item) { variables.Add_Or_Count(item, 1); }
    // The command word: "SEND" or "RECEIVE" (pooled).
    void Set_Control(const std::string* word) { control = word; }

    const std::string* Get_Control() const { return control; }
    // The MAPSET operand's name; null without a MAPSET operand.
    const std::string* Get_Mapset_Name() const { return mapset != nullptr ? mapset->Get_name() : nullptr; }
    Var_Node* Get_Mapset() const { return mapset; }
    T_List<Var_Node>& Get_Variables() { return variables; }

    // Count, title, control; operand, item and MAPSET operand unless they are the
    // other entry's own item; every variable of the other entry appended.
    Map_Node& Data_Copy(const Map_Node& other);

    // Key 1: item name, operand name, command word. Key 2: key 1, then the
    // first variables (an entry without variables first).
    int compare1(const Map_Node& other, int key) const;
    int Compare1(const Map_Node& other, int key) const { return compare1(other, key); }
    // Both keys order: item, operand and control names, key 2 then the name
    // of the first variable (none first).
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }

    // The step of the MAP LIST rebuild (Append_Absent): the entry is added to
    // rebuilt (add-or-count, key 1), and once more for every literal that
    // reaches its operand in the given walk mode, with that literal as item.
    void list_process1(int mode, T_List<Map_Node>& target, T_List_Save<Map_Node>* rebuilt, const void* b = nullptr,
                       const void* c = nullptr);

    // Modes 1 and 2 (map listing), 101 (RECEIVE description), 102 (SEND
    // description); for 101 and 102 the auxiliary argument is the VAR LIST.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* var_list, int count);

private:
    void Print_Description(std::ostream& out, int n, T_List<Var_Node>* var_list, const char* title,
                           std::uint8_t walk, std::uint8_t kind);

    const std::string* control = nullptr;
    Var_Node* mapset;
    T_List<Var_Node> variables;  // borrowed items with their counts
};

class Map_Node2 : public Operand_Relation2 {
public:
    Map_Node2() = default;

    // From a program's entry and the name of the program that holds it.
    void Set_Data(Map_Node& entry, const std::string* program_name);

    const std::string& Get_Mapset() const { return mapset; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        Operand_Relation2::Record_Fields(io);
        io(mapset);
    }

    // Key 1: an entry without a map operand first (two such by their
    // programs), then literal, operand, command word and program. Any other key ends the run.
    int compare1(const Map_Node2& other, int key) const;
    int Compare1(const Map_Node2& other, int key) const { return compare1(other, key); }
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, const void* aux, int count) const;

private:
    std::string mapset;
};
