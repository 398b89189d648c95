// The file entries. Dcb_Node is one file of a program's DCB LIST, as declared by
// SELECT and FD (or SD) or as named by an EXEC CICS file command: its DD name,
// record and block lengths, the open modes the statements use it in, its record
// items, the COPY members holding its record descriptions and the reports
// written on it. Every statement analyser also carries one as a search key.
// Dcb_Node2 is the cross-program entry (texts instead of pointers, plus the
// program name) of the run's file list.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/var_node.h"

class Dcb_Node : public Node_Basis {
public:
    Dcb_Node();
    Dcb_Node(const Dcb_Node&) = delete;
    Dcb_Node& operator=(const Dcb_Node&) = delete;

    // ---- setters (pooled texts; a null pointer stands for the empty text)
    void Set_Internal_Name(const std::string* text);
    void Set_Dd_Name(const std::string* text);
    Dcb_Node* Set_Source(const std::string* text);
    void Set_Macrf(const std::string* text);
    void Set_Recfm(const std::string* text);
    void Set_Record_Length1(std::int32_t n) { record_length1 = n; }
    void Set_Record_Length2(std::int32_t n) { record_length2 = n; }
    void Set_Block_Length1(std::int32_t n) { block_length1 = n; }
    void Set_Block_Length2(std::int32_t n) { block_length2 = n; }
    // Open_Mode_Input, Open_Mode_Update or Open_Mode_Output (model/mark_letters.h);
    // any other letter is ignored.
    void Set_Mode(char mode);
    void Set_Advancing() { advancing = 1; }

    // ---- record items (borrowed)
    // The same item again raises its node count; a null item ends the run.
    void Add_Record_Var(Var_Node* item) { records.Add_Or_Count(item, 104); }
    // Appends without a search; a null item names no record and is left out, so
    // the records never hold a null item.
    void Append_Record_Var(Var_Node* item) {
        if (item != nullptr) records.Add(item);
    }
    void Clear_Record_Var_List() { records.Clear(); }
    // After the reset the next call gives the first record; null at the end.
    void Reset_Record_Var_List() { records.Top(); }
    Var_Node* Get_Record_Var_Next() { return records.Next(); }
    T_List<Var_Node>& Get_Record_Var_List() { return records; }

    // ---- COPY member and report names: appended without a search
    void Add_Copy_Name(const std::string* text);
    void Add_Report_Name(const std::string* text);
    // The held text equal to the given one (the entry found is kept), or null.
    const std::string* Find_Copy_Name(const std::string* text);
    const std::string* Find_Report_Name(const std::string* text);

    // ---- readers
    std::int32_t Get_Record_Length1() const { return record_length1; }
    std::int32_t Get_Record_Length2() const { return record_length2; }
    std::int32_t Get_Block_Length1() const { return block_length1; }
    std::int32_t Get_Block_Length2() const { return block_length2; }
    // The three mode letters (blank where a mode was not met).
    const char* Get_Mode() const { return modes; }
    std::uint8_t Get_Advancing() const { return advancing; }
    const std::string* Get_Dd_Name() const { return dd_name; }
    const std::string* Get_Macrf() const { return macrf; }
    const std::string* Get_Recfm() const { return recfm; }
    const std::string* Get_Source() const { return source; }
    const std::string* Get_Internal_Name() const { return internal_name; }

    // ---- element protocol
    // Key 1: the internal names. Key 2: 1 when this entry's records hold an item
    // named like the other's first record. Key 3: 1 when this entry's report
    // names hold the other's first report name. Keys 11 and 13: keys 1 and 3 with
    // the names matched ignoring the case of a to z. Any other key ends the run.
    int Compare1(const Dcb_Node& other, int key);
    // Key 1 is the byte order of the internal names; keys 2 and 3 test a
    // relation and order nothing.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    // Mode 1: the records sorted by name. Mode 2: the storage range of every
    // record goes into the position list, each distinct range once, counted.
    void list_process1(int mode, T_List<Dcb_Node>& target, const void* a,
                       T_List_Save<Pos_From_To_Node>* positions, const void* c = nullptr);

    // Headings of modes 1 and 2 (the description modes have none).
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    // Modes 1 and 2: the file listing; 101: the data flow of the records of a
    // file opened for update or output; 102: the print-file layout of a file
    // written with advancing; 103: the data flow of a file opened for input. The
    // description modes take the program's VAR LIST as item list.
    void print1(int mode, std::ostream& out, int n, const void* list, T_List<Var_Node>* items, int count = 0);

private:
    void Print_Layout(std::ostream& out, T_List<Var_Node>* items);

    std::int32_t record_length1 = 0;
    std::int32_t record_length2 = 0;
    std::int32_t block_length1 = 0;
    std::int32_t block_length2 = 0;
    char modes[4] = {' ', ' ', ' ', '\0'};
    std::uint8_t advancing = 0;
    T_List<Var_Node> records;                // borrowed items
    T_List_Save<String_Node_P> copy_names;   // owned entries of pooled texts
    T_List_Save<String_Node_P> report_names;
    const std::string* dd_name;
    const std::string* macrf;
    const std::string* recfm;
    const std::string* source;
    const std::string* internal_name;
    String_Node_P work_name;
    String_Node_P* last_found = nullptr;
};

class Dcb_Node2 : public Node_Basis {
public:
    Dcb_Node2() = default;

    // From a program's entry: internal name, modes, the four lengths, DD name,
    // MACRF and RECFM, and the program's name (empty when none is given).
    void Set_Data(const Dcb_Node& entry, const std::string* program_name);

    const std::string& Get_Internal_Name() const { return internal_name; }
    const std::string& Get_Program() const { return program; }
    const char* Get_Mode() const { return modes; }

    // Every field, for the work file of the run's list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(record_length1);
        io(record_length2);
        io(block_length1);
        io(block_length2);
        io(dd_name);
        io(macrf);
        io(modes);
        io(program);
        io(recfm);
        io(internal_name);
    }

    Dcb_Node2& Data_Copy(const Dcb_Node2& other);
    // Key 1: an empty internal name first (equal among themselves whatever else
    // differs), then internal name, then program. Any other key ends the run.
    int Compare1(const Dcb_Node2& other, int key) const;
    // Each key compares a fixed sequence of texts in byte order (the empty
    // case first, equal among itself), so it is a consistent order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;

private:
    std::int32_t record_length1 = 0;
    std::int32_t record_length2 = 0;
    std::int32_t block_length1 = 0;
    std::int32_t block_length2 = 0;
    std::string dd_name;
    std::string macrf;
    char modes[4] = {' ', ' ', ' ', '\0'};
    std::string program;
    std::string recfm;
    std::string internal_name;
};
