#include "model/word_node.h"

#include "foundation/fatal.h"
#include "foundation/string_util.h"
#include "platform/console.h"

namespace {

void put_left(std::ostream& out, const std::string& text, std::size_t width) {
    out << text;
    for (std::size_t i = text.size(); i < width; ++i) out << ' ';
}

}  // namespace

Word_Node::Word_Node() : word(Null_String()), word_bef(Null_String()), file(Null_String()) {}

void Word_Node::Set_Link(Var_Node* item) {
    link_var = item;
    link_label = nullptr;
}

void Word_Node::Set_Link(Label_Node* label) {
    link_label = label;
    link_var = nullptr;
}

void Word_Node::Clear_Link() {
    link_var = nullptr;
    link_label = nullptr;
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
    if (mode != 1) return;
    const std::string title = "    ＜＜ Word_Node　一覧 ＞＞  ";
    put_left(out, std::string(title.size() < 80 ? 80 - title.size() : 0, ' '), 0);
    out << title << "\n";
    put_left(out, "word", 20);
    out << ' ';
    put_left(out, "word_bef", 20);
    out << ' ';
    put_left(out, "no_line", 6);
    out << ' ';
    put_left(out, "no_line_abs", 6);
    out << ' ';
    put_left(out, "attribute", 5);
    out << ' ';
    put_left(out, "file ", 10);
    out << "\n";
}

void Word_Node::Print_Row(int mode, std::ostream& out) const {
    switch (mode) {
    case 1:
        put_left(out, *word, 20);
        out << ' ';
        put_left(out, *word_bef, 20);
        out << ' ';
        put_left(out, std::to_string(no_line), 6);
        out << ' ';
        put_left(out, std::to_string(no_line_abs), 6);
        out << ' ';
        put_left(out, std::to_string(column), 5);
        out << ' ';
        put_left(out, std::string(1, attribute), 5);
        out << ' ';
        put_left(out, *file, 10);
        out << "\n";
        return;
    case 2:
        out << *word << ' ';
        return;
    default:
        Fatal_Char("word", 5418, " Word_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
