// The word record: its links to a data item or a label, and its print modes.
#include "model/word_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/column_row.h"
#include "model/print_util.h"
#include "model/word_sources.h"
#include "platform/console.h"

// The text pointer starts at the shared empty text rather than null, because Get_Word and
// Print_Row dereference it without a check.
Word_Node::Word_Node() : word(Null_String()) {}

void Word_Node::Set_Link(Var_Node* item) {
    // The link field is untyped, so its kind must change together with it: the getters cast back
    // by kind alone. A null item leaves kind 0, and Has_Link is then false.
    link = item;
    link_kind = item != nullptr ? Link_To_Item : 0;
}

void Word_Node::Set_Link(Label_Node* label) {
    link = label;
    link_kind = label != nullptr ? Link_To_Label : 0;
}

void Word_Node::Clear_Link() {
    // The link mark is a separate field and survives this.
    link = nullptr;
    link_kind = 0;
}

int Word_Node::Compare1(const Word_Node&, int) const {
    platform::console_out() << " Word_Node Compare1 該当クラスの関数をコーディングする必要がある。";
    return 0;
}

Word_Node& Word_Node::Data_Copy(const Word_Node& other) {
    *this = other;
    return *this;
}

void Word_Node::Print_Header_Mode(int mode, std::ostream& out) const {
    Row_Out put(out);
    if (mode != 1) return;
    Put_Right(out, "    ＜＜ Word_Node　一覧 ＞＞  ", 80);
    put << "\n";
    Put_Columns(out, {{"word", 20}, {"word_bef", 20}, {"no_line", 6}, {"no_line_abs", 6}, {"attribute", 5},
                      {"file ", 10}});
}

void Word_Node::Print_Row(int mode, std::ostream& out, const Word_Sources* sources) const {
    Row_Out put(out);
    switch (mode) {
    case 1: {
        // The number indexes one chain's pairs; pairs of another chain would give wrong names or
        // an index out of range.
        const std::string& before = sources != nullptr ? *sources->Before_Of(source) : *Null_String();
        const std::string& file = sources != nullptr ? *sources->Member_Of(source) : *Null_String();
        Put_Columns(out, {{*word, 20}, {before, 20}, {no_line, 6, true}, {no_line_abs, 6, true},
                          {column, 5, true}, {std::string(1, attribute), 5}, {file, 10}});
        return;
    }
    case 2:
        put << *word << ' ';
        return;
    default:
        // The cast keeps the low 8 bits: mode 300 is reported as 44.
        Fatal_Char("word", 5418, " Word_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
