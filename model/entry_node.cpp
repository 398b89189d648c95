// The ENTRY LIST entry: its comparison key, the list step that derives the
// linkage area positions, and the ENTRY description.
#include "model/entry_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/node1_basis.h"
#include "model/print_util.h"
#include "foundation/text_order.h"

// Keeps a program's name together with its USING parameters, and derives both storage positions
// and printed descriptions from that one parameter list. The name starts as the pooled empty text
// and a null name is replaced by it, so comparing and printing can dereference it without a test.
// The parameters are borrowed items and have to be added before the position step or the printing
// runs.
Entry_Node::Entry_Node() : name(Null_String()) {}

void Entry_Node::Set_Name(const std::string* text) { name = Text_Or_Empty(text); }

int Entry_Node::Compare1(const Entry_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 1592, "  Entry_Node Compare1 no error  ; no  : ", key);
    return Text_Order(*name, *other.name);
}

void Entry_Node::list_process1(int mode, T_List<Entry_Node>&, const void*, T_List_Save<Pos_From_To_Node>* positions,
                               const void*) {
    if (mode != 2) Fatal_Number("word", 1614, "  entry_node list_process1 no error  ; no  : ", mode);
    // The visited list lives for this call only, so each entry starts with a fresh one, while the
    // ranges gather in the caller's position list.
    T_List<Var_Node> visited;
    parameters.Append_Absent(20, visited, nullptr, positions);
}

void Entry_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode != 1) return;
    put << Right_Field("    ＜＜entry　一覧 ＞＞  ", 80) << "\n";
    put << Right_Field("no", 5) << " " << Left_Field("ENTRY", 10) << " " << Left_Field("LINKAGE", 5) << "\n";
}

void Entry_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* items, int) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        // The heading leaves left justification in force, so the number is
        // left-justified too.
        put << Left_Field(std::to_string(n), 5) << " " << Left_Field(*name, 10) << " \n";
        parameters.Print(10, out, items);
        put << "\n";
        return;
    case 2: {
        put << *name << "  PROCEDURE or ENTRY set description   ";
        // Each parameter is followed by a blank, the last one too: for SUB with A and B the line
        // ends in "A B ". The data-flow blocks follow on the next lines.
        for (auto* e : parameters.Elements()) {
            e->Print_Mode(11, out, 0, Var_Print_Aux(), 0);
            put << " ";
        }
        put << "\n";
        Put_Sub1(15, out, n, items, &parameters, 1);
        return;
    }
    default:
        Fatal_Char("word", 1670, "  Entry_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
