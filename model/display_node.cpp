// The DISPLAY entries Display_Node and Display_Node2: the rebuild with the
// literals that reach each operand, comparison keys and print modes.
#include "model/display_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/operand_entry.h"
#include "model/print_util.h"
#include "foundation/text_order.h"

namespace {

// Turns the operands of DISPLAY statements into listing rows, first for one program and then
// across programs. The rebuild step sends an entry and the literals reaching its operand to a
// destination list, where equal pairs are counted instead of repeated. Display_Node points at the
// program's items, so its listing can look inside a group item. Set_Data turns such an entry into
// a Display_Node2, which holds its own texts and needs no items to be sorted or printed. In both
// classes an unknown print mode ends the run, while an unknown heading mode writes nothing.
const char* const kDisplayTitle = "    ＜＜ display　一覧 ＞＞  ";

}  // namespace

// ---------------------------------------------------------------- Display_Node

Display_Node& Display_Node::Data_Copy(const Display_Node& other) {
    Node1_Basis::Data_Copy(other);
    return *this;
}

void Display_Node::list_process1(int mode, T_List<Display_Node>&, T_List_Save<Display_Node>* destination,
                                 const void*, const void*) {
    // The target list is not read; results go to the destination, and without one nothing is
    // collected.
    if (destination == nullptr) return;
    Add_Entry_And_Literals(*this, *destination, mode);
}

void Display_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kDisplayTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("変数", 20) << " " << Left_Field("リテラル", 20) << " "
            << Left_Field("cnt", 5) << "\n";
        return;
    case 2:
        put << "no\t変数\tリテラル\tcnt\tグループ項目下のリテラル\n";
        return;
    default:
        return;
    }
}

void Display_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* items, int count) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        // The last column is the count argument, not the count held in this node, so the caller
        // has to pass the right number. Display_Node2 prints its own count instead.
        put << Right_Field(n, 5) << " " << Left_Field(Name_Of_Item(operand), 20) << " " << Left_Field(Name_Of_Item(item), 20)
            << " " << Left_Field(std::to_string(count), 5) << "\n";
        return;
    case 2:
        put << n << "\t" << Name_Of_Item(operand) << "\t" << Name_Of_Item(item) << "\t" << count;
        // A non-literal item with an empty picture is treated as a group item. The null test must
        // come first, and the literals join the same row, so the line end follows them.
        if (item != nullptr && !item->Is_Literal() && item->Get_pic()->empty())
            Put_Group_Literals(1, out, n, items, item);
        put << "\n";
        return;
    default:
        Fatal_Char("word", 1439, "  Display_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Put_Group_Literals(int walk_mode, std::ostream& out, int, T_List<Var_Node>* items, Var_Node* group) {
    Row_Out put(out);
    if (group == nullptr || items == nullptr) return;
    for (Var_Node* inside : items->Elements()) {
        // Key 102 serves as a containment test: 1 means that the item lies inside the group.
        if (inside->Compare1(*group, 102) != 1) continue;
        // The separator starts afresh for each inner item. If one item yields A and B and the next
        // yields C, the row gets TAB, "A,B", TAB, "C"; an item that yields nothing adds no TAB.
        const char* separator = "\t";
        while (Var_Node* reached = inside->Get_Literal_List_Next(walk_mode)) {
            put << separator;
            reached->Print_Mode(11, out, 0, Var_Print_Aux(), 0);
            separator = ",";
        }
    }
}

// ---------------------------------------------------------------- Display_Node2

void Display_Node2::Set_Data(Display_Node& entry, const std::string* program_name) {
    count = entry.Get_Count();
    // The name is copied as text, so the entry no longer depends on the program's item.
    variable = Name_Of_Item(entry.Get_Var());
    literal = entry.Get_Literal();
    program = program_name != nullptr ? *program_name : std::string();
}

Display_Node2& Display_Node2::Data_Copy(const Display_Node2& other) {
    count = other.count;
    variable = other.variable;
    literal = other.literal;
    program = other.program;
    return *this;
}

int Display_Node2::Compare1(const Display_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 1482, "  Display_Node2 compare1 no error  ; no  : ", key);
    // The results are 0 for before, 1 for equal and 2 for after. Two empty variables return 1
    // here, before their literals or programs are looked at.
    if (variable.empty()) return other.variable.empty() ? 1 : 0;
    if (other.variable.empty()) return 2;
    // The literal decides before the variable: literal "A" with variable "Y" sorts before literal
    // "B" with variable "X".
    return Text_Order({{literal, other.literal}, {variable, other.variable}, {program, other.program}});
}

void Display_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kDisplayTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("変数", 20) << " " << Left_Field("リテラル", 20) << " "
            << Left_Field("program", 10) << " " << Left_Field("cnt", 5) << "\n";
        return;
    case 2:
        put << "no\t変数\tリテラル\tprogram\tcnt\n";
        return;
    default:
        return;
    }
}

void Display_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(variable, 20) << " " << Left_Field(literal, 20) << " "
            << Left_Field(program, 10) << " " << Left_Field(std::to_string(count), 5) << "\n";
        return;
    case 2:
        put << n << "\t" << variable << "\t" << literal << "\t" << program << "\t" << count << "\n";
        return;
    default:
        Fatal_Char("word", 1551, "  Display_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
