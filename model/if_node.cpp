// The IF-refer entries of a data item: their data, copy, comparison keys, data-flow
// step and print modes.
#include "model/if_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/text_order.h"
#include "foundation/string_util.h"
#include "model/mark_letters.h"
#include "platform/console.h"

// Records one use of a data item in a condition: the partner item, the relation text, the side and
// the line. Set_Data fills the entry, after which it can be ordered, printed, or used as a step by
// which a data-flow walk reaches the partner. The partner is held as a pointer and may be null, so
// the walk and the print modes test it before calling it.
void If_Node::Set_Data(Var_Node* other_item, const std::string* relation, char at_side, int32_t at_line) {
    other = other_item;
    // A null relation becomes one blank, not an empty text, so mode 1 still puts it in parentheses
    // on the right side.
    text = relation != nullptr ? *relation : std::string(" ");
    side = at_side;
    line = at_line;
}

If_Node& If_Node::Data_Copy(const If_Node& source) {
    line = source.line;
    // Only the pointer is copied; both entries then refer to the same partner item.
    other = source.other;
    text = source.text;
    side = source.side;
    return *this;
}

int If_Node::Data_Change(int /*code*/, const std::string& /*line*/) {
    platform::console_out() << " dummy 関数が呼ばれた。 If_Node Data_Change 該当クラスの関数をコーディングする必要がある。"
                            << "\n";
    return 0;
}

const std::string& If_Node::Other_Name() const { return Name_Of_Item(other); }

int If_Node::Compare1(const If_Node& o, int key) const {
    switch (key) {
        case 1:
            // Key 1 looks at the partner's name alone, so entries that differ in side, relation or
            // line count as equal.
            return Text_Order(Other_Name(), o.Other_Name());
        case 2: {
            // Comparing as unsigned bytes gives the same order whether or not plain char is
            // signed. The line number takes no part in either key.
            const unsigned char a = static_cast<unsigned char>(side);
            const unsigned char b = static_cast<unsigned char>(o.side);
            if (a != b) return a < b ? 0 : 2;
            return Text_Order({{text, o.text}, {Other_Name(), o.Other_Name()}});
        }
        default:
            Fatal_Number("word", 1813, "  If_Node Compare1 no error  ; no  : ", key);
    }
}

// The mode and the caller's walk are handed on unchanged, so whatever the walk gathers stays with
// the caller.
void If_Node::List_Process1(int mode, Var_Walk& walk) {
    // A reference without partner (a condition name used alone) leads nowhere.
    if (other != nullptr) other->List_Process1(mode, walk);
}

void If_Node::Print_Mode(int mode, std::ostream& out, int n, const std::string* prefix, int count) const {
    Row_Out put(out);
    switch (mode) {
        case 1:
            if (prefix != nullptr) put << *prefix;
            put << n << '\t';
            if (side == If_Side_Right && !text.empty()) {
                put << "(" << text << ")" << '\t';
            } else {
                put << text << '\t';
            }
            put << line << '\t';
            if (other != nullptr) other->Print_Mode(6, out, 0, Var_Print_Aux{}, 0);
            put << '\n';
            break;
        case 2:
        case 3:
            // Modes 2 and 3 differ only in this separator, which the first entry (n 1) goes
            // without.
            if (n > 1) put << (mode == 2 ? "," : ",  ");
            if (count > 1) put << "{" << count << "} ";
            // The side decides the word order. With n 3, count 2, text "=" and partner B, mode 2
            // writes ",{2} B =" for the right side and ",{2} = B" otherwise.
            if (side == If_Side_Right) {
                if (other != nullptr) other->Print_Mode(11, out, 0, Var_Print_Aux{}, 0);
                put << " " << text;
            } else {
                put << text << " ";
                if (other != nullptr) other->Print_Mode(11, out, 0, Var_Print_Aux{}, 0);
            }
            break;
        default:
            Fatal_Char("word", 1896, "  If_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
