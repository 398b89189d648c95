// The CICS map entries Map_Node and Map_Node2: copies, comparison keys, the
// MAP LIST rebuild and the print modes with the SEND and RECEIVE descriptions.
#include "model/map_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "model/column_row.h"
#include "model/operand_entry.h"
#include "model/print_util.h"
#include "foundation/text_order.h"

// ---------------------------------------------------------------- Map_Node

Map_Node::Map_Node() : mapset(&own_item) {}

// The deleted copy constructor leaves this as the way to duplicate an entry. The base call comes
// first and carries over count, title, operand and item.
Map_Node& Map_Node::Data_Copy(const Map_Node& other) {
    Node1_Basis::Data_Copy(other);
    control = other.control;
    // A MAPSET pointer to the source's own item is turned to this entry's own item; copied as it
    // stands, it would tie this entry to the lifetime of the source.
    mapset = other.mapset == &other.own_item ? &own_item : other.mapset;
    // The list is not emptied first, so variables already held here stay in front of the copied
    // ones.
    for (auto* e : other.variables.Elements()) variables.Add(e);
    return *this;
}

// The result is 0 for before, 1 for equal and 2 for after, so each step goes on only while r is 1.
// MAPSET takes no part: entries that differ only there compare equal.
int Map_Node::compare1(const Map_Node& other, int key) const {
    if (key != 1 && key != 2) Fatal_Number("word", 2169, "  Map_Node compare1 no error  ; no  : ", key);
    // The base accepts key 1 alone, so that is passed even when this key is 2.
    int r = Node1_Basis::compare1(other, 1);
    if (r != 1) return r;
    r = Text_Order(Text_Of(control), Text_Of(other.control));
    if (r != 1 || key == 1) return r;
    // The emptiness test must precede the access, because the first element is reached through the
    // list head.
    const Var_Node* mine = variables.Is_Empty() ? nullptr : variables.Get_Head()->next->element;
    const Var_Node* theirs = other.variables.Is_Empty() ? nullptr : other.variables.Get_Head()->next->element;
    if (mine == nullptr && theirs == nullptr) return 1;
    if (mine == nullptr) return 0;
    if (theirs == nullptr) return 2;
    return Text_Order(mine->Name(), theirs->Name());
}

void Map_Node::list_process1(int mode, T_List<Map_Node>&, T_List_Save<Map_Node>* rebuilt, const void*,
                             const void*) {
    // The mode goes on as the walk mode; without a rebuilt list the step does nothing.
    if (rebuilt != nullptr) Add_Entry_And_Literals(*this, *rebuilt, mode);
}

void Map_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ map　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"MAP", 10}, {"リテラル", 10}, {"MAPSET", 10}, {"CONTROL", 8},
                          {"名称", 30}, {"cnt", 5, false}});
    } else if (mode == 2) {
        put << "no\tMAP\tリテラル\tMAPSET\tCONTROL\t名称\tcnt\n";
    }
}

// The count written is the argument, which hides the entry's own count field.
void Map_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* var_list, int count) {
    Row_Out put(out);
    const std::string* mapset_name = Get_Mapset_Name();
    const std::string& mapset_text = Text_Of(mapset_name);
    switch (mode) {
    case 1:
        Put_Columns(out, {{n, 5}, {Name_Of_Item(operand), 10}, {Name_Of_Item(item), 10}, {mapset_text, 10},
                          {Text_Of(control), 8}, {*title, 30}, {count, 5}});
        return;
    case 2:
        put << n << '\t' << Name_Of_Item(operand) << '\t' << Name_Of_Item(item) << '\t' << mapset_text << '\t'
            << Text_Of(control) << '\t' << *title << '\t' << count << "\n";
        return;
    case 101:
        // Entries with another command word are passed over silently, so one list can be printed
        // in mode 101 and again in 102. Kind 2 selects the target view of Put_Sub1, which has no
        // literal column.
        if (Text_Of(control) == "RECEIVE") {
            Print_Description(out, n, var_list, "  map receive  description  ", 17, 2);
        }
        return;
    case 102:
        if (Text_Of(control) == "SEND") Print_Description(out, n, var_list, "  map SEND description ", 12, 0);
        return;
    default:
        Fatal_Char("word", 2306, "  Map_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Map_Node::Print_Description(std::ostream& out, int n, T_List<Var_Node>* var_list, const char* title_text,
                                 std::uint8_t walk, std::uint8_t kind) {
    // Without variables not even the title line appears, and the first-element access below relies
    // on this test.
    if (variables.Is_Empty()) return;
    Row_Out(out) << Name_Of_Item(operand) << title_text << variables.Get_Head()->next->element->Name() << "\n";
    // The title names only the first variable, but Put_Sub1 writes a block for each one, with rows
    // from the matching items of var_list.
    Put_Sub1(walk, out, n, var_list, &variables, kind);
}

// ---------------------------------------------------------------- Map_Node2

void Map_Node2::Set_Data(Map_Node& entry, const std::string* program_name) {
    Set_Relation(entry, program_name);
    // The name is copied as text, so the entry keeps no pointer to the program's MAPSET item.
    mapset = Text_Of(entry.Get_Mapset_Name());
}

int Map_Node2::compare1(const Map_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 2379, "  Map_Node2 compare1 no error  ; no  : ", key);
    // Two entries without a map operand (SEND TEXT, RECEIVE INTO) are told
    // apart by their programs only, so that each program keeps its own entry.
    if (var.empty() && other.var.empty()) return Text_Order(program, other.program);
    // An empty operand decides before any literal is looked at: an entry with literal Z and no
    // operand still precedes one with literal A and an operand.
    if (var.empty()) return 0;
    if (other.var.empty()) return 2;
    // The first differing pair decides; with equal literals, operands and commands, programs P1
    // and P2 give 0. MAPSET is not compared.
    return Text_Order({{literal, other.literal}, {var, other.var}, {control, other.control}, {program, other.program}});
}

void Map_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ map　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"MAP", 10}, {"リテラル", 10}, {"MAPSET", 10}, {"CONTROL", 8},
                          {"名称", 30}, {"program", 10}, {"cnt", 5, false}});
    } else if (mode == 2) {
        put << "no\tMAP\tリテラル\tMAPSET\tCONTROL\t名称\tprogram\tcnt\n";
    }
}

// The count argument is unnamed here, so the count written is the entry's own.
void Map_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        Put_Columns(out, {{n, 5}, {var, 10}, {literal, 10}, {mapset, 10}, {control, 8}, {title, 30}, {program, 10},
                          {count, 5}});
        return;
    case 2:
        put << n << '\t' << var << '\t' << literal << '\t' << mapset << '\t' << control << '\t' << title << '\t'
            << program << '\t' << count << "\n";
        return;
    default:
        // Modes 101 and 102 also end the run here, since this form holds texts and no variables to
        // describe.
        Fatal_Char("word", 2471, "  Map_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
