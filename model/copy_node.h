// The entries of COPY members: Copy_Node in a program's COPY LIST (one entry per
// member, repeats counted on the list node, with the member's title from the
// COPY-member name table) and its cross-program form Copy_Node2 (plus the name of
// the program that copies the member) in the run's list.
#pragma once
#include <ostream>
#include <string>

#include "foundation/node_basis.h"
#include "foundation/node_pool.h"

template <class T> class T_Tree;
class Name_Node;

class Copy_Node : public Node_Basis {
public:
    Copy_Node() = default;

    void Set_Name(const std::string& text) { name = text; }
    const std::string& Get_Name() const { return name; }
    const std::string& Get_Title() const { return title; }
    // When the name is not empty and the table holds it, the entry's title is
    // copied; otherwise the title stays as it was.
    void Set_Title(T_Tree<Name_Node>* table);

    // Name and title.
    Copy_Node& Data_Copy(const Copy_Node& other);
    // Key 1: an empty name first (equal among themselves), then the names as byte
    // strings. Any other key ends the run.
    int Compare1(const Copy_Node& other, int key) const;
    // Key 1 is the byte order of the member names.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Modes 1 (fixed columns under a title) and 2 (TAB-separated); mode 15 writes
    // the mode-2 row on the standard output instead.
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    std::string name;
    std::string title;
};

class Copy_Node2 : public Node_Basis {
public:
    Copy_Node2() = default;

    // From a program's entry: name and title, and the program's name (empty when
    // none is given).
    void Set_Data(const Copy_Node& entry, const std::string* program_name);
    void Set_Name(const std::string& text) { name = text; }
    // The same lookup as Copy_Node::Set_Title.
    void Set_Title(T_Tree<Name_Node>* table);
    const std::string& Get_Name() const { return name; }
    const std::string& Get_Title() const { return title; }
    const std::string& Get_Program() const { return program; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(name);
        io(title);
        io(program);
    }

    Copy_Node2& Data_Copy(const Copy_Node2& other);
    // Key 1: an empty name first (equal among themselves), then name, program.
    // Any other key ends the run.
    int Compare1(const Copy_Node2& other, int key) const;
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    std::string name;
    std::string title;
    std::string program;
};
