// The result lists of one analysed program. Every data item, literal, file,
// label, PERFORM statement, called program, COPY member, ACCEPT and DISPLAY
// operand, CICS map, report, screen and flow-chart node that the analysis of a
// program finds goes into one of these lists, and the program's result files
// are printed from them.
//
// The per-program driver keeps two sets per program for as long as it runs: the
// word object and the statement analysers fill the first; the driver condenses
// lists into the second before it merges them into the run's lists. Entries of
// the lists of one set point at each other (operand entries at data items,
// PERFORM entries at labels), so the lists of a set live and go together.
//
// Every list owns its entries: the T_List_Save lists delete them when the set
// goes, and the flow list has its owns-elements flag set.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/text_index.h"
#include "foundation/templateV02.h"
#include "model/accept_node.h"
#include "model/copy_node.h"
#include "model/dcb_node.h"
#include "model/display_node.h"
#include "model/entry_node.h"
#include "model/label_node.h"
#include "model/map_node.h"
#include "model/node_flow.h"
#include "model/perform_node.h"
#include "model/pgm_node.h"
#include "model/report_node.h"
#include "model/var_node.h"

class Common_Link1;

class Word_Linkage2 {
public:
    // Every list empty and named; the flow list owns its nodes; counter 0.
    Word_Linkage2();
    // The lists go in the reverse of their declaration order, each with its entries.
    ~Word_Linkage2() = default;
    Word_Linkage2(const Word_Linkage2&) = delete;
    Word_Linkage2& operator=(const Word_Linkage2&) = delete;

    // ---- the lists
    T_List_Save<Accept_Node>* Get_Accept_List() { return &accept_list; }
    T_List_Save<Copy_Node>* Get_Copy_List() { return &copy_list; }
    T_List_Save<Dcb_Node>* Get_Dcb_List() { return &dcb_list; }
    T_List_Save<Display_Node>* Get_Display_List() { return &display_list; }
    T_List_Save<Entry_Node>* Get_Entry_List() { return &entry_list; }
    T_List_Save<Label_Node>* Get_Label_List() { return &label_list; }
    T_List_Save<Var_Node>* Get_Literal_List() { return &literal_list; }
    T_List_Save<Map_Node>* Get_Map_List() { return &map_list; }
    T_List_Save<Map_Node>* Get_Map_List2() { return &map_list2; }
    T_List_Save<Perform_Node>* Get_Perform_List() { return &perform_list; }
    T_Tree_List_Save<Perform_Node2>* Get_Perform_Tree() { return &perform_tree; }
    T_List<Node_Flow>* Get_Flow_List() { return &flow_list; }
    T_List_Save<Pgm_Node>* Get_Sub_Prog_List() { return &sub_prog_list; }
    T_List_Save<Pgm_Node>* Get_Sub_Prog_List2() { return &sub_prog_list2; }
    T_List_Save<Report_Node>* Get_Report_List() { return &report_list; }
    T_List_Save<Screen_Node>* Get_Screen_List() { return &screen_list; }
    T_List_Save<Var_Node>* Get_Var_List() { return &var_list; }
    T_List_Save<Pos_From_To_Node>* Get_Io_Area_List() { return &io_area_list; }
    T_List_Save<Pos_From_To_Node>* Get_Linkage_Area_List() { return &linkage_area_list; }

    // Gives back the indexes that the analysis's searches made over the
    // labels and over the relation lists of the data items and literals;
    // a later search makes its index again.
    void Release_Indexes();

    // ---- literal nodes
    // Add-or-count by name into the LITERAL LIST (Var_Node key 1): the first node
    // from the head whose name equals the key's has its node count raised and is
    // the result; otherwise a copy of the key is appended with count 1. An index
    // by name, brought up to date with whatever was appended to the list since,
    // keeps it from reading the whole list; the list's cursor is not used.
    Var_Node* Find_Add_Literal(Var_Node* key);
    // The find half of Find_Add_Literal: the node of that name with its node
    // count raised, or null (nothing added), so that a caller builds the key
    // of a new literal only when none has the name yet.
    Var_Node* Count_Literal(const std::string& name);
    // The add half: appends a copy of the key, which no node's name equals.
    Var_Node* Add_New_Literal(Var_Node* key);

    // ---- the statement counter: every statement analyser counts itself; 8 bits,
    // so 255 + 1 gives 0. Nothing reads the value.
    std::uint8_t Count_Up() { return ++count; }
    std::uint8_t* Get_Count() { return &count; }

    // ---- called programs
    // A copy of the statement's entry (USING list included) at the tail of the
    // SUB-PROG LIST, occurrence count 1, without a search.
    void Add_Sub_Prog(Pgm_Node* entry);
    // Add-or-count into the SUB-PROG LIST2 with the given key of Pgm_Node: an
    // equal entry's node count rises by 1, otherwise a copy goes in with count 1.
    // The given entry itself is never stored.
    void Add_Sub_Prog2(Pgm_Node* entry, int key);

    // ---- rebuilding the condensed lists (post-processing)
    // Empty the list. The list owns its entries, so they are deleted with their
    // nodes: a pointer to an entry of the list is invalid afterwards.
    void Clear_Display_List();
    void Clear_Map_List();
    void Clear_Sub_Prog_List();
    // Append a copy of every entry of the given list, in its order and with its
    // node count. The configuration is not used.
    void Merge_Display_List(Common_Link1* cfg, T_List<Display_Node>* list);
    void Merge_Map_List(Common_Link1* cfg, T_List<Map_Node>* list);
    void Merge_Sub_Prog_List(Common_Link1* cfg, T_List<Pgm_Node>* list);
    // Add-or-count every entry of the given list into the MAP LIST2 with Map_Node
    // key 2, or into the SUB-PROG LIST2 with Pgm_Node key 2: each source entry
    // counts once, whatever its own node count.
    void Merge_Map_List2(Common_Link1* cfg, T_List<Map_Node>* list);
    void Merge_Sub_Prog_List2(Common_Link1* cfg, T_List<Pgm_Node>* list);

    // ---- whole-set sorts and dumps
    // Sorts the ACCEPT, COPY, DCB, DISPLAY, MAP and SUB-PROG lists, in this
    // order, with the given key.
    void Sort_All(int key);
    // Prints the ACCEPT, COPY, DCB, DISPLAY, ENTRY, MAP and SUB-PROG lists and
    // the PERFORM TREE, in this order, in the given mode; the extra value is the
    // auxiliary argument of every row (the VAR LIST for the description modes).
    void Print_All(int mode, std::ostream& out, T_List<Var_Node>* extra = nullptr);

private:
    T_List_Save<Accept_Node> accept_list;
    T_List_Save<Copy_Node> copy_list;
    T_List_Save<Dcb_Node> dcb_list;
    T_List_Save<Display_Node> display_list;
    T_List_Save<Entry_Node> entry_list;
    T_List_Save<Label_Node> label_list;
    T_List_Save<Var_Node> literal_list;
    T_List_Save<Map_Node> map_list;
    T_List_Save<Map_Node> map_list2;
    std::uint8_t count = 0;
    T_List_Save<Perform_Node> perform_list;
    T_Tree_List_Save<Perform_Node2> perform_tree;
    T_List<Node_Flow> flow_list;
    T_List_Save<Pgm_Node> sub_prog_list;
    T_List_Save<Pgm_Node> sub_prog_list2;
    T_List_Save<Report_Node> report_list;
    T_List_Save<Screen_Node> screen_list;
    T_List_Save<Var_Node> var_list;
    T_List_Save<Pos_From_To_Node> io_area_list;
    T_List_Save<Pos_From_To_Node> linkage_area_list;

    // The LITERAL LIST by name: the first node of each name, and how many of the
    // list's elements the index has taken in. The index keeps no copy of the
    // names (a node is filed under its element's name) and starts again when
    // the list was sorted or emptied since.
    struct Literal_Name {
        const std::string& operator()(const T_List<Var_Node>::Node& n) const { return n.element->Name(); }
    };
    void Index_Literals();
    Text_Index<T_List<Var_Node>::Node, Literal_Name> literal_index;
    std::int32_t literal_indexed = 0;
    std::uint64_t literal_shape = 0;  // the list's Get_Reshaped when indexed
};
