// The LABEL LIST entries: the comment text before a label, comparison keys and
// the fixed-column listing.
#include "model/label_node.h"

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/print_util.h"
#include "foundation/text_order.h"
#include "platform/console.h"

namespace {

// Runs of these characters shrink to one in a label's comment text. All three are
// below 0x40, so none of them is ever the trail byte of a double-byte character.
bool Shrinks(char c) { return c == ' ' || c == '-' || c == '*'; }

}  // namespace

Label_Node::Label_Node() : name(Null_String()) {}

Label_Node::Label_Node(const std::string* text) : name(Text_Or_Empty(text)) {}

void Label_Node::Set_Name(const std::string* text) { name = Text_Or_Empty(text); }

void Label_Node::Set_Comment(T_List<Word_Node>& words) {
    // A null entry names no comment line; leaving it out keeps every walk over
    // the comment words free of null words.
    for (auto* e : words.Elements())
        if (e != nullptr) Get_Comment_List().Add(e);
}

T_List<Word_Node>& Label_Node::Get_Comment_List() {
    if (!comment_words) comment_words = std::make_unique<T_List<Word_Node>>();
    return *comment_words;
}

std::string Label_Node::Get_Comment() const {
    std::string comment;
    if (!comment_words) return comment;
    for (auto* e : comment_words->Elements()) {
        const std::string& text = e->Get_Word();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && text[i] == text[i - 1] && Shrinks(text[i])) continue;
            comment += text[i];
        }
        comment += ' ';
    }
    return comment;
}

void Label_Node::Reset_Comment() {
    if (comment_words) comment_words->Top();
    current_comment = nullptr;
}

Word_Node* Label_Node::Get_Comment_Next() {
    current_comment = comment_words ? comment_words->Next() : nullptr;
    return current_comment;
}

int Label_Node::Compare1(const Label_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 1949, "  Label_Node Compare1 no error  ; no  : ", key);
    return Text_Order(*name, *other.name);
}

int Label_Node::Data_Change(int, const std::string&) {
    platform::console_out()
        << " dummy 関数が呼ばれた。 Label_Node Data_Change 該当クラスの関数をコーディングする必要がある。\n";
    return 0;
}

void Label_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode != 1) return;
    put << Right_Field("    ＜＜ラベル　一覧 ＞＞  ", 80) << "\n";
    put << Right_Field("no", 5) << " " << Left_Field("ラベル", 10) << " " << Left_Field("参照件数", 5) << " "
        << Left_Field("定義位置行数", 7) << " " << Left_Field("定義位置行数", 7) << " "
        << Left_Field("section有無", 10) << " " << Left_Field("used", 5) << " " << Left_Field("コメント", 80)
        << "\n";
}

void Label_Node::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        // The section flag is written as the byte it holds (0 or 1), not as a digit.
        put << Right_Field(n, 5) << " " << Left_Field(*name, 10) << " " << Left_Field(std::to_string(refer_count), 5)
            << " " << Left_Field(std::to_string(line), 7) << " " << Left_Field(std::to_string(line_abs), 7) << " "
            << Left_Field(std::string(1, static_cast<char>(section)), 10) << " " << Left_Field(std::string(1, used), 5)
            << "\n";
        if (comment_words) {
            for (auto* e : comment_words->Elements()) put << e->Get_Word() << "\n";
        }
        return;
    case 2:
        return;
    default:
        Fatal_Char("word", 2055, "  Label_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
