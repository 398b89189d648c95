// The called-program entries Pgm_Node and Pgm_Node2: copies, comparison keys,
// the SUB-PROG LIST rebuild and the print modes.
#include "model/pgm_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "model/column_row.h"
#include "model/operand_entry.h"
#include "model/print_util.h"
#include "foundation/text_order.h"
#include "platform/console.h"

// ---------------------------------------------------------------- Pgm_Node

Pgm_Node& Pgm_Node::Data_Copy(const Pgm_Node& other) {
    Node1_Basis::Data_Copy(other);
    control = other.control;
    // The parameters are added behind whatever using_list already holds, because nothing empties
    // it first: a target with two parameters that copies an entry with three ends with five. Only
    // pointers are added, so both entries refer to the same items.
    for (auto* e : other.using_list.Elements()) using_list.Add(e);
    return *this;
}

int Pgm_Node::Compare1(const Pgm_Node& other, int key) const {
    if (key != 1 && key != 2) Fatal_Number("word", 3125, "  Pgm_Node Compare1 no error  ; no  : ", key);
    // The base class compares by its key 1 for both keys here, and the result 1 means equal. Key 2
    // therefore reaches the USING lists only when item and operand names already agree; any other
    // result is final.
    const int r = Node1_Basis::compare1(other, 1);
    if (r != 1 || key == 1) return r;
    // The list comparison walks both lists without changing them.
    return const_cast<T_List<Var_Node>&>(using_list).Compare1(1, const_cast<T_List<Var_Node>&>(other.using_list));
}

void Pgm_Node::list_process1(int mode, T_List<Pgm_Node>&, T_List_Save<Pgm_Node>* rebuilt,
                             T_List_Save<Pos_From_To_Node>* linkage_areas, const void*) {
    if (mode == 1) {
        // Key 1 looks at names only, so two calls of the same program with different USING lists
        // or different call words fall into one entry of rebuilt. Without a rebuilt list this mode
        // does nothing.
        if (rebuilt != nullptr) Add_Entry_And_Literals(*this, *rebuilt, 1);
        return;
    }
    if (mode == 2) {
        // The visited list lives for this one call and is dropped on return; the lasting result is
        // what goes into linkage_areas.
        T_List<Var_Node> visited;
        using_list.Append_Absent(20, visited, nullptr, linkage_areas, nullptr);
        return;
    }
    Fatal_Char("word", 3168, "  pgm_node list_process1 no error  ; no  : ", static_cast<char>(mode));
}

// Only the two listing modes have a heading. Modes 99 and 101 of print1 pass through here without
// output, and an unknown mode does not end the run as it does in print1.
void Pgm_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ program　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"変数", 10}, {"リテラル", 10}, {"control", 10}, {"名称", 30},
                          {"cnt", 10, false}});
    } else if (mode == 2) {
        put << "no\t変数\tリテラル\tcontrol\t名称\tcnt\n";
    }
}

// The widths 5, 10, 10, 10, 30 and 10 repeat those of the mode 1 heading, so a column must be
// changed in both places. The count is a parameter because the list print hands it in, while the
// trace passes the entry's own.
void Pgm_Node::Print_Fixed_Row(std::ostream& out, int n, int count) const {
    Put_Columns(out, {{n, 5}, {Name_Of_Item(operand), 10}, {Name_Of_Item(item), 10}, {Text_Of(control), 10},
                      {*title, 30}, {count, 10}});
}

void Pgm_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* var_list, int count) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        Print_Fixed_Row(out, n, count);
        return;
    case 2:
        put << n << '\t' << Name_Of_Item(operand) << '\t' << Name_Of_Item(item) << '\t' << Text_Of(control) << '\t'
            << *title << '\t' << count << "\n";
        return;
    case 99:
        Print_Fixed_Row(platform::console_out(), n, Get_Count());
        using_list.Print(99, out);
        platform::console_out() << "\n";
        return;
    case 101:
        put << Name_Of_Item(operand);
        // The item is named only when it is another node than the operand. An operand WS-PGM with
        // SUB1 as its item prints "WS-PGM : SUB1"; an operand that is its own item prints once.
        if (item != nullptr && item != operand) put << " : " << Name_Of_Item(item);
        put << "  sub program linkage set description  ";
        for (auto* e : using_list.Elements()) put << Name_Of_Item(e) << ' ';
        put << "\n";
        Put_Sub1(15, out, n, var_list, &using_list, 3);
        return;
    default:
        Fatal_Char("word", 3277, "  Pgm_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

// ---------------------------------------------------------------- Pgm_Node2

void Pgm_Node2::Set_Data(Pgm_Node& entry, const std::string* program_name) {
    // This has to come first, because the self-call test reads literal and program as it leaves
    // them. A program ABC that calls ABC ends with the literal ABC plus the byte 0xFF, which no
    // longer equals its name.
    Set_Relation(entry, program_name);
    // A program that calls itself: the mark keeps the call tree from expanding
    // it. A data-item callee has no literal and never gets the mark.
    if (!literal.empty() && program == literal) literal += '\xFF';
}

int Pgm_Node2::compare1(const Pgm_Node2& other, int key) const {
    if (key != 1 && key != 2) Fatal_Number("word", 3352, "  Pgm_Node2 compare1 no error  ; no  : ", key);
    // A relation without a called operand sorts first. Two such are told apart
    // by their calling programs, so that each caller keeps its own relation
    // (and its child in the call tree); key 2 then compares their call words.
    int r;
    if (var.empty() && other.var.empty()) {
        r = Text_Order(program, other.program);
    } else if (var.empty() || other.var.empty()) {
        r = Text_Order(var, other.var);
    } else {
        // Reached only when both operands are present. The literal decides first and the caller
        // last, so the callers of one literal and operand stand next to each other. A data-item
        // callee, having an empty literal, sorts before the literal ones.
        r = Text_Order({{literal, other.literal}, {var, other.var}, {program, other.program}});
    }
    if (r != 1 || key == 1) return r;
    return Text_Order(control, other.control);
}

void Pgm_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ program　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"変数", 10}, {"リテラル", 10}, {"CONTROL", 10}, {"名称", 30},
                          {"program", 10}, {"cnt", 10, false}});
    } else if (mode == 2) {
        put << "no\t変数\tリテラル\tCONTROL\t名称\tprogram\tcnt\n";
    }
}

void Pgm_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        // The count column shows the relation's own count field; the count argument of print1 is
        // not used in either mode.
        Put_Columns(out, {{n, 5}, {var, 10}, {literal, 10}, {control, 10}, {title, 30}, {program, 10}, {count, 10}});
        return;
    case 2:
        put << n << '\t' << var << '\t' << literal << '\t' << control << '\t' << title << '\t' << program << '\t'
            << count << "\n";
        return;
    default:
        Fatal_Char("word", 3443, "  Pgm_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
