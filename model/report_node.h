// Report and screen descriptions. A Report_Node is an RD entry of the REPORT
// SECTION with its PAGE clause numbers and the level-01 entries of its report
// groups; a Screen_Node is one screen of the SCREEN SECTION with its level-01
// entries. Both print only in their description modes: the line-by-line record
// layout (102), and for screens the data-flow descriptions (101 updates and
// writes, 103 reads). The items are borrowed from the program's VAR LIST.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/templateV02.h"
#include "model/var_node.h"
#include "model/var_rep_node.h"

class Report_Node : public Node_Basis {
public:
    Report_Node();
    Report_Node(const Report_Node&) = delete;
    Report_Node& operator=(const Report_Node&) = delete;

    // The RD name (a pooled text; null stands for none).
    void Set_Name(const std::string* word);
    // Each the number the word starts with (0 without digits).
    void Set_PAGE_LIMIT(const std::string* word);
    void Set_HEADING(const std::string* word);
    void Set_FIRST_DETAIL(const std::string* word);
    void Set_LAST_DETAIL(const std::string* word);
    void Set_FOOTING(const std::string* word);
    // Appends a level-01 entry of a report group.
    void Add_Rep_Var(Var_Rep_Node* item) { report_items.Add(item); }
    // Appends to the second item list, which nothing prints.
    void Add_Var(Var_Node* item) { data_items.Add(item); }

    const std::string* Get_Name() const { return name; }
    std::int32_t Get_PAGE_LIMIT() const { return page_limit; }
    std::int32_t Get_HEADING() const { return heading; }
    std::int32_t Get_FIRST_DETAIL() const { return first_detail; }
    std::int32_t Get_LAST_DETAIL() const { return last_detail; }
    std::int32_t Get_FOOTING() const { return footing; }
    T_List<Var_Rep_Node>& Get_Rep_Var_List() { return report_items; }

    // Name, numbers and both item lists (the items by pointer).
    Report_Node& Data_Copy(const Report_Node& other);
    // Key 1: the names (an empty name first). Any other key ends the run.
    int compare1(const Report_Node& other, int key) const;
    int Compare1(const Report_Node& other, int key) const { return compare1(other, key); }
    // Key 1 is the byte order of the names.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Modes 1 and 2 (the list of reports) and 102 (the record layout; the
    // auxiliary argument is the program's VAR LIST).
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* var_list, int count);

private:
    void Print_Layout(std::ostream& out, T_List<Var_Node>* var_list);

    T_List<Var_Rep_Node> report_items;  // borrowed
    T_List<Var_Node> data_items;        // borrowed
    const std::string* name;
    std::int32_t page_limit = 0;
    std::int32_t heading = 0;
    std::int32_t first_detail = 0;
    std::int32_t last_detail = 0;
    std::int32_t footing = 0;
};

class Screen_Node : public Node_Basis {
public:
    Screen_Node();
    Screen_Node(const Screen_Node&) = delete;
    Screen_Node& operator=(const Screen_Node&) = delete;

    void Set_Name(const std::string* word);
    // Appends a level-01 entry of the screen.
    void Add_Screen_Var(Var_Screen_Node* item) { screen_items.Add(item); }

    const std::string* Get_Name() const { return name; }
    T_List<Var_Screen_Node>& Get_Screen_Var_List() { return screen_items; }

    Screen_Node& Data_Copy(const Screen_Node& other);
    int compare1(const Screen_Node& other, int key) const;
    int Compare1(const Screen_Node& other, int key) const { return compare1(other, key); }
    // Key 1 is the byte order of the names.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Modes 1 and 2 (the list of screens), 101 (update or write description),
    // 102 (record layout) and 103 (read description); the auxiliary argument is
    // the program's VAR LIST.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* var_list, int count);

private:
    void Print_Layout(std::ostream& out, T_List<Var_Node>* var_list);
    void Print_Flow_Block(std::ostream& out, T_List<Var_Node>* var_list, const char* title, std::uint8_t walk,
                         std::uint8_t kind);

    T_List<Var_Screen_Node> screen_items;  // borrowed
    T_List<Var_Node> data_items;           // borrowed, never filled
    const std::string* name;
};

// A name with a range of positions; nothing in the system makes one.
class Node_Var_From_To : public Node_Basis {
public:
    const std::string& Get_Name() const { return name; }
    void Set_Name(const std::string& text) { name = text; }
    std::int32_t Get_From() const { return from; }
    void Set_From(std::int32_t n) { from = n; }
    std::int32_t Get_To() const { return to; }
    void Set_To(std::int32_t n) { to = n; }

private:
    std::string name;
    std::int32_t from = 0;
    std::int32_t to = 0;
};
