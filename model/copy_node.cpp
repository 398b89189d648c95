// The COPY entries Copy_Node and Copy_Node2: the member's title from the name
// table, copies, comparison keys and print modes.
#include "model/copy_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/print_util.h"
#include "foundation/text_order.h"
#include "platform/console.h"

namespace {

// Holds a COPY member's name and title, and in the second type also the program using it, and
// prints them as listing rows. A title is fetched from the name table by the name already set, so
// the name has to be set before Set_Title. Copy_Node2 takes its texts from a finished Copy_Node
// through Set_Data. Both types order by the same rule for empty names, and their headers and rows
// must be printed with the same mode for the columns to agree.
const char* const kCopyTitle = "    ＜＜ copy　一覧 ＞＞  ";

// The title of the member in the COPY-member name table; the title is left as
// it is for an empty name or a member the table does not hold.
void Look_Up_Title(T_Tree<Name_Node>* table, const std::string& name, std::string& title) {
    // A missing table is treated like a missing member: an earlier title survives. The search key
    // is a temporary node that carries just the name.
    if (table == nullptr || name.empty()) return;
    Name_Node key;
    key.Set_Name(name);
    if (Name_Node* found = table->Search(&key)) title = *found->Get_Title();
}

// Key 1 of both entries begins alike: an empty name sorts first and two empty
// names are equal whatever else differs; otherwise the names' byte order.
int Order_Names(const std::string& a, const std::string& b) {
    // The result is 0 when a comes first, 1 when they are equal and 2 when b comes first: ""
    // against "X" gives 0, "X" against "" gives 2.
    if (a.empty()) return b.empty() ? 1 : 0;
    if (b.empty()) return 2;
    return Text_Order(a, b);
}

}  // namespace

// ---------------------------------------------------------------- Copy_Node

void Copy_Node::Set_Title(T_Tree<Name_Node>* table) { Look_Up_Title(table, name, title); }

// Copies field by field, so what the target inherits from Node_Basis is not touched. A field added
// to the class must be added here too.
Copy_Node& Copy_Node::Data_Copy(const Copy_Node& other) {
    name = other.name;
    title = other.title;
    return *this;
}

int Copy_Node::Compare1(const Copy_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 466, "  Copy_Node compare1 no error  ; no  : ", key);
    return Order_Names(name, other.name);
}

// An unknown mode writes nothing here, whereas print1 ends the run for it. Mode 15 has no header
// either, although print1 accepts it.
void Copy_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kCopyTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("copy", 10) << " " << Left_Field("名称", 30) << " "
            << Left_Field("cnt", 3) << "\n";
        return;
    case 2:
        put << "no\tcopy\t名称\tcnt\n";
        return;
    default:
        return;
    }
}

void Copy_Node::print1(int mode, std::ostream& out, int n, const void*, const void*, int count) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(name, 10) << " " << Left_Field(title, 30) << " "
            << Left_Field(std::to_string(count), 3) << "\n";
        return;
    case 2:
        put << n << "\t" << name << "\t" << title << "\t" << count << "\n";
        return;
    case 15:
        // The given stream is left unused for this row. The inner call takes the mode 2 branch, so
        // it goes one level deep and no further.
        print1(2, platform::console_out(), n, nullptr, nullptr, count);
        return;
    default:
        Fatal_Char("word", 536, "  Copy_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

// ---------------------------------------------------------------- Copy_Node2

void Copy_Node2::Set_Data(const Copy_Node& entry, const std::string* program_name) {
    // The texts are copied, so the program's entry may go away afterwards. The repeat count is not
    // taken over.
    name = entry.Get_Name();
    title = entry.Get_Title();
    program = program_name != nullptr ? *program_name : std::string();
}

void Copy_Node2::Set_Title(T_Tree<Name_Node>* table) { Look_Up_Title(table, name, title); }

Copy_Node2& Copy_Node2::Data_Copy(const Copy_Node2& other) {
    name = other.name;
    title = other.title;
    program = other.program;
    return *this;
}

int Copy_Node2::Compare1(const Copy_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 603, "  Copy_Node2 compare1 no error  ; no  : ", key);
    // Empty names are settled before the programs are looked at: two entries without a name are
    // equal even with programs "P1" and "P2". With "A" on both sides the program decides, so one
    // member can have an entry per program.
    if (name.empty() || other.name.empty()) return Order_Names(name, other.name);
    return Text_Order({{name, other.name}, {program, other.program}});
}

void Copy_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kCopyTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("copy", 10) << " " << Left_Field("名称", 30) << " "
            << Left_Field("program", 10) << " " << Left_Field("cnt", 3) << "\n";
        return;
    case 2:
        put << "no\tcopy\t名称\tprogram\tcnt\n";
        return;
    default:
        return;
    }
}

// The count comes from the caller, not from the entry. Fields follow the order of print_header in
// both modes, so a column added to one has to be added to the other; there is no mode 15 here.
void Copy_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int count) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(name, 10) << " " << Left_Field(title, 30) << " "
            << Left_Field(program, 10) << " " << Left_Field(std::to_string(count), 3) << "\n";
        return;
    case 2:
        put << n << "\t" << name << "\t" << title << "\t" << program << "\t" << count << "\n";
        return;
    default:
        Fatal_Char("word", 671, " Copy_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
