// The ACCEPT entries Accept_Node and Accept_Node2: their data, copies,
// comparison keys and print modes.
#include "model/accept_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/print_util.h"
#include "foundation/text_order.h"
#include "model/var_node.h"

namespace {

const char* const kAcceptTitle = "    ＜＜ accept　一覧 ＞＞  ";

}  // namespace

// ---------------------------------------------------------------- Accept_Node

Accept_Node::Accept_Node() : from(Null_String()) {}

// The member is never left null: the constructor starts it at the shared empty text and a null
// argument is turned into an empty one here. print1 and Accept_Node2::Set_Data dereference it
// without a test and rely on this.
void Accept_Node::Set_From(const std::string* text) { from = Text_Or_Empty(text); }

const std::string& Accept_Node::Variable_Name() const {
    return Name_Of_Item(variable);
}

// Both pointers are copied as they are, so the copy refers to the same data item and the same FROM
// text as the source.
Accept_Node& Accept_Node::Data_Copy(const Accept_Node& other) {
    count = other.count;
    variable = other.variable;
    from = other.from;
    return *this;
}

// The result is a three-way code: 0 when this entry comes first, 1 when the two are equal, 2 when
// the other comes first. With no item here and an item named A in the other, the result is 0; the
// other way round it is 2.
int Accept_Node::Compare1(const Accept_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 256, "  Accept_Node compare no error  ; no  : ", key);
    if (variable == nullptr) return other.variable == nullptr ? 1 : 0;
    if (other.variable == nullptr) return 2;
    return Text_Order(variable->Name(), other.variable->Name());
}

void Accept_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kAcceptTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("変数", 20) << " " << Left_Field("from", 20) << "\n";
        return;
    case 2:
        put << "no\t変数\tfrom\n";
        return;
    default:
        return;
    }
}

// The widths 5, 20 and 20 in mode 1 repeat those of print_header, so a change to one needs the
// same change in the other. An unknown mode is fatal here, while print_header writes nothing for
// it.
void Accept_Node::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(Variable_Name(), 20) << " " << Left_Field(*from, 20) << "\n";
        return;
    case 2:
        put << n << "\t" << Variable_Name() << "\t" << *from << "\n";
        return;
    default:
        Fatal_Char("word", 309, " Accept_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

// ---------------------------------------------------------------- Accept_Node2

void Accept_Node2::Set_Data(const Accept_Node& entry, const std::string* program_name) {
    // The texts are copied, so the entry no longer depends on the program's data items. The count
    // is not taken over from the source entry.
    variable = entry.Variable_Name();
    from = *entry.Get_From();
    program = program_name != nullptr ? *program_name : std::string();
}

Accept_Node2& Accept_Node2::Data_Copy(const Accept_Node2& other) {
    count = other.count;
    variable = other.variable;
    from = other.from;
    program = other.program;
    return *this;
}

int Accept_Node2::Compare1(const Accept_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 349, " Accept_Node2 compare1 no error  ; no  : ", key);
    if (variable.empty()) return other.variable.empty() ? 1 : 0;
    if (other.variable.empty()) return 2;
    // Both names are filled here. For equal names the program decides before the FROM text: A, P1,
    // Z sorts before A, P2, X.
    return Text_Order({{variable, other.variable}, {program, other.program}, {from, other.from}});
}

void Accept_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kAcceptTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("変数", 20) << " " << Left_Field("from", 20) << " "
            << Left_Field("program", 10) << "\n";
        return;
    case 2:
        // The headings are padded between the tabs, while print1 writes its mode 2 rows unpadded.
        put << Right_Field("no", 5) << "\t" << Right_Field("変数", 20) << "\t" << Right_Field("from", 20) << "\t"
            << Right_Field("program", 10) << "\n";
        return;
    default:
        return;
    }
}

void Accept_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(variable, 20) << " " << Left_Field(from, 20) << " "
            << Left_Field(program, 10) << "\n";
        return;
    case 2:
        put << n << "\t" << variable << "\t" << from << "\t" << program << "\n";
        return;
    default:
        Fatal_Char("word", 426, " Accept_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
