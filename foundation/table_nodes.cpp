// The table elements' line parsers, comparison keys and listings: String_Node,
// String_Node_P, Pos_From_To_Node, Word_Reserve, Name_Node, Node_C1 and Int_Node.
#include "foundation/table_nodes.h"

#include <charconv>
#include <cstring>
#include <new>
#include <string_view>

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "foundation/table_line.h"
#include "foundation/text_order.h"
#include "platform/console.h"

namespace {

// Each fatal call below passes this with a number of its own, so the pair shows which check ended
// the run.
const char* const kModule = "common1";

}  // namespace

// ---------------------------------------------------------------- Node_Basis

void Node_Basis::Linkx() {
    // Fallback for a class without its own Linkx: it prints a notice that the class's function has
    // to be coded and returns, so the run goes on with nothing done.
    platform::console_out() << " dummy 関数が呼ばれた。Linkx 該当クラスの関数をコーディングする必要がある。"
                            << "  Linkx " << "\n";
}

void Node_Basis::Print_Flow(int, void*, int, void*, int, int, int, int, int, int, int, int, int) {
    platform::console_out() << " dummy 関数が呼ばれた。Print_Flow 該当クラスの関数をコーディングする必要がある。"
                            << "  Print_Flow " << "\n";
}

void Node_Basis::Print_Flow_Header(int, void*, void*, int) {
    platform::console_out()
        << " dummy 関数が呼ばれた。Print_Flow_Header 該当クラスの関数をコーディングする必要がある。"
        << "  Print_Flow_Header " << "\n";
}

// ---------------------------------------------------------------- String_Node

int String_Node::Compare1(const String_Node& other, int key) const {
    // Key 1 orders two texts. Key 2 is a match, not an order: this node holds the pattern and
    // other holds the name, so "AB*" here against "ABC" there gives 1. It gives only 1 or 0 and
    // says nothing of which side to search next.
    switch (key) {
        case 1:
            return Text_Order(text, other.text);
        case 2:
            return Wild_Compare(other.text, text) == 1 ? 1 : 0;
        default:
            Fatal_Compare(kModule, 1576, key);
    }
}

// Takes the part of the line before the first comma, blanks dropped, and returns 1 when it became
// this node's text. Codes 2 and 3 split one table between them by a leading '#': code 2 takes the
// unmarked entries and code 3 the marked ones. For 9999 or an entry of the other sort it returns 0
// and text keeps its old value.
int String_Node::Data_Change(int code, const std::string& line) {
    unsigned pos = 0;
    std::string field;
    Get_Field(line, pos, ',', field);
    switch (code) {
        case 2:
            // An empty field passes this test, so under code 2 a blank line gives an entry with an
            // empty text; code 3 refuses it.
            if (!field.empty() && field[0] == '#') return 0;
            text = field;
            return 1;
        case 3:
            if (field.empty() || field[0] != '#') return 0;
            // The mark is not part of the text: "#AB C,x" is stored as "ABC".
            text = field.substr(1);
            return 1;
        case 9999:
            return 0;
        default:
            Fatal_Number(kModule, 1617, " String_Node::Data_Change para 1 error  ; no  : ", code);
    }
}

void String_Node::Print1(int mode, std::ostream& out, int no) {
    Row_Out put(out);
    switch (mode) {
        case 1:
            platform::console_out() << text << "\n";
            break;
        case 2:
            put << no << "\t" << text << "\n";
            break;
        case 3:
            // The comma goes before each text but the first, so a row needs no special case for
            // its last one.
            if (no > 1) put << ",";
            put << text;
            break;
        default:
            Fatal_Number(kModule, 1660, " String_Node::Print1 parea 1 error  ; no  : ", mode);
    }
}

void String_Node::print1(int mode, std::ostream& out, int no, const void*, const void*, int) {
    Print1(mode, out, no);
}

void String_Node::print_header(int, std::ostream&, const void*) const {}

void String_Node::Get_info(String_Node& source, char, const std::string&) {
    platform::console_err() << " String_Node::Get_info   coding が必要　" << "\n";
    *this = source;
}

// Removes every single-byte c by building the text anew from whole characters. A double-byte
// character whose trail byte equals c is kept, where a plain byte-wise erase would break it.
void String_Node::Delete_Char(char c) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = Char_Length(text, i);
        if (!(len == 1 && text[i] == c)) kept.append(text, i, len);
        i += len;
    }
    text = kept;
}

// ---------------------------------------------------------------- String_Node_P

int String_Node_P::Compare1(const String_Node_P& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1699, key);
    // A node without a text compares as the empty text, so it equals a node that points to an
    // empty one.
    const std::string& a = Text_Of(text_p);
    const std::string& b = Text_Of(other.text_p);
    return Text_Order(a, b);
}

void String_Node_P::print_header(int, std::ostream&, const void*) const {}

// Modes 1 and 3 write one text per line, to out and to the console. Modes 2 and 4 build a
// comma-separated row, and mode 4 puts the count before a text that occurs at least twice: count 3
// gives "{3} ABC", count 1 just "ABC".
void String_Node_P::print1(int mode, std::ostream& out, int no, const void*, const void*, int count) const {
    Row_Out put(out);
    const std::string& t = Text_Of(text_p);
    switch (mode) {
        case 1:
            put << t << "\n";
            break;
        case 3:
            platform::console_out() << t << "\n";
            break;
        case 2:
        case 4:
            if (no != 1) put << ",";
            if (mode == 4 && count >= 2) put << "{" << count << "} ";
            put << t;
            break;
        default:
            Fatal_Compare(kModule, 1755, mode);
    }
}

int String_Node_P::Data_Change(int, const std::string&) {
    platform::console_out()
        << " dummy 関数が呼ばれた。 String_Node_P Data_Change 該当クラスの関数をコーディングする必要がある。" << "\n";
    // 0 means that the line gave no entry, as in the other Data_Change methods.
    return 0;
}

void String_Node_P::Count_Up_Spare() {
    ++spare_count;
    platform::console_out() << Text_Of(text_p) << " : " << spare_count << "\n";
}

void String_Node_P::Get_info(String_Node_P& source, char, const std::string&) {
    platform::console_err() << " String_Node_P::Get_info   coding が必要　" << "\n";
    *this = source;
}

// ---------------------------------------------------------------- Pos_From_To_Node

int Pos_From_To_Node::Compare1(const Pos_From_To_Node& other, int key) const {
    switch (key) {
        case 1:
            // Key 1 orders by from, then by to: 0 for below, 1 for equal, 2 for above.
            if (from != other.from) return from < other.from ? 0 : 2;
            if (to != other.to) return to < other.to ? 0 : 2;
            return 1;
        case 2:
            // Key 2 gives 1 when this range encloses the other, shared ends included: 10-20
            // against 12-15. Otherwise the sides are the reverse of key 1: 10-20 against 15-30
            // gives 2, and against 5-8 gives 0. A caller must not treat the two keys as the same
            // order.
            if (from <= other.from && to >= other.to) return 1;
            return from < other.from ? 2 : 0;
        default:
            Fatal_Compare(kModule, 1521, key);
    }
}

void Pos_From_To_Node::print_header(int, std::ostream&, const void*) const {}

void Pos_From_To_Node::print1(int mode, std::ostream& out, int, const void*, const void*, int) const {
    Row_Out put(out);
    if (mode == 1) put << from << " : " << to << "\n";
    if (mode == 2) platform::console_out() << from << " : " << to << "\n";
}

// ---------------------------------------------------------------- Word_Reserve

int Word_Reserve::Compare1(const Word_Reserve& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1788, key);
    return Text_Order(word, other.word);
}

int Word_Reserve::Data_Change(int code, const std::string& line) {
    // The counts are cleared before the line is tested, so they are zero even when a comment line
    // or the closing call returns 0.
    count = 0;
    own_count = 0;
    if (!Is_Table_Entry_Line(code, line, 1871, " Word_Reserve::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, '\t', word);
    // Each read moves pos past one tab, so the order of these reads is the column order of the
    // table. Columns missing at the end of a short line come out as blanks.
    print_sw = Next_First_Char(line, pos, '\t');
    kind_cob2 = Next_First_Char(line, pos, '\t');
    kind_jis = Next_First_Char(line, pos, '\t');
    kind_exec = Next_First_Char(line, pos, '\t');
    std::string field;
    // This column is read whole because a number may follow the class letter: "A12" gives class A
    // and number 12. At most two characters are converted, so the value stays within -9 to 99 and
    // fits the int8_t.
    Get_Field(line, pos, '\t', field);
    kind_asm = First_Or_Blank(field);
    // The two characters after the assembler class, read as atoi reads them.
    asm_no = field.size() > 1 ? static_cast<int8_t>(Atoi_Saturated(field.substr(1, 2), -9, 99)) : 0;
    kind_jcl = Next_First_Char(line, pos, '\t');
    return 1;
}

void Word_Reserve::print_header(int, std::ostream& out, const void*) const {
    Row_Out put(out);
    put << "\t\t\t\t" << "    ＜＜ reserve　一覧 ＞＞  " << "\n";
    put << " 語 " << "\t" << " cnt  " << "\t" << " cnt copyを含む  " << "\t" << " print指示  " << "\t"
        << " IBM cob2 種類 " << "\t" << " JIS cob 種類 " << "\t" << " IBM exec 種類 " << "\t"
        << " IBM assembler 種類 " << "\t" << " IBM OS jcl 種類  " << "\t" << "\n";
}

namespace {

// The number's digits at p; the end of them. Most counts of a listing are a
// single digit.
[[gnu::always_inline]] inline char* Put_Count(char* p, int32_t n) {
    // Covers 0 to 9 without a call to to_chars, with the same result.
    if (n >= 0 && n < 10) {
        *p = static_cast<char>('0' + n);
        return p + 1;
    }
    // Eleven bytes hold the longest int32_t, "-2147483648", so the conversion cannot run out of
    // room. No terminating zero is written.
    return std::to_chars(p, p + 11, n).ptr;
}

}  // namespace

// Writes one listing row at p and returns the place after its line end. It checks no bounds: the
// caller must provide room for the word plus up to 43 bytes, two counts of 11 digits and signs
// included. The columns must stay in the order of print_header.
char* Word_Reserve::Put_Row(char* p) const {
    // Every program's listing has a row for most of its words.
    if (!word.empty()) {
        std::memcpy(p, word.data(), word.size());
        p += word.size();
    }
    *p++ = '\t';
    // own_count comes first and count second, matching the headings, where the second is the count
    // that includes COPY text.
    p = Put_Count(p, own_count);
    *p++ = '\t';
    p = Put_Count(p, count);
    const char kinds[10] = {'\t', print_sw, '\t', kind_cob2, '\t', kind_jis, '\t', kind_exec, '\t', kind_asm};
    std::memcpy(p, kinds, sizeof kinds);
    p += sizeof kinds;
    // A number of 0 is left out together with its comma: class A with 12 prints "A,12", class A
    // alone prints "A".
    if (asm_no != 0) {
        *p++ = ',';
        p = std::to_chars(p, p + 4, int{asm_no}).ptr;
    }
    const char last[4] = {'\t', kind_jcl, '\t', '\n'};
    std::memcpy(p, last, sizeof last);
    return p + sizeof last;
}

// Adds the row behind what text already holds, so that several rows can be gathered in one string.
// The string is first grown by the row's largest size, written in place, then cut back to the
// bytes used. A new column in Put_Row must also be covered by Row_Room.
void Word_Reserve::Append_Row(std::string& text) const {
    const std::size_t at = text.size();
    text.resize(at + Row_Room());
    char* const end = Put_Row(text.data() + at);
    text.resize(static_cast<std::size_t>(end - text.data()));
}

void Word_Reserve::Print_Row(std::ostream& out) const {
    std::string row;
    Append_Row(row);
    Row_Out(out) << row;
}

void Word_Reserve::Get_info(Word_Reserve& source, char, const std::string&) {
    platform::console_err() << " Word_Reserve_P::Get_info   coding が必要　" << "\n";
    *this = source;
}

void Word_Reserve::Print_Word() const { platform::console_out() << word; }

// ---------------------------------------------------------------- Name_Node

int Name_Node::Compare1(const Name_Node& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1968, key);
    return Text_Order(name, other.name);
}

int Name_Node::Data_Change(int code, const std::string& line) {
    if (!Is_Table_Entry_Line(code, line, 2005, " Name_Node::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, ',', name);
    // Only the first comma separates: later commas and inner blanks stay in the title. "AB C,Pay,
    // net  " gives the name "ABC" and the title "Pay, net". Without a comma the title is empty.
    title = Rest_Of_Line(line, pos);
    Trim_Right(title);
    // Marks the entry as one read from the table, for which Make_Line gives no line.
    new_sw = 0;
    return 1;
}

// Asks at the console for the title of a name that is not defined. The answer is stored in source
// first and then copied here, so both nodes hold the title and the new mark. When the input has
// ended, the run ends too.
void Name_Node::Get_info(Name_Node& source, char, const std::string&) {
    auto& err = platform::console_err();
    err << " NAME INFORMATION FILE に　　" << source.name
        << " が定義されていません。　画面より必要な情報をKEY-Nして下さい " << "\n";
    err << "  名称　 " << "\n";
    std::string word;
    if (!platform::console_read_word(word)) {
        Fatal_Exit(kModule, 2040, "  Name_Node::Get_info 入力が終了した為　登録を中断する  ; name : " + source.name, false);
    }
    source.title = word;
    source.new_sw = 1;
    *this = source;
}

// Gives the line for an entry keyed in during this run, in the form Data_Change reads back, and an
// empty string for an entry that came from the table.
std::string Name_Node::Make_Line() const { return new_sw != 0 ? name + "," + title : std::string(); }

namespace {

// The text cut to the width on a character boundary, blanks after it up to
// the width; on the right of them when right is set.
std::string Fixed_Field(const std::string& text, std::size_t width, bool right = false) {
    std::string cut = Cut_Text(text, width);
    // The cut text is never longer than width, so the subtraction cannot wrap. A double-byte
    // character that would straddle the edge is dropped and a blank takes its place, which keeps
    // the columns aligned.
    const std::string fill(width - cut.size(), ' ');
    return right ? fill + cut : cut + fill;
}

}  // namespace

void Name_Node::print_header(int, std::ostream& out, const void*) const {
    Row_Out put(out);
    put << "    ＜＜name node　一覧 ＞＞  " << "\n";
    // These widths (5, 20, 40, 5) must match those in print1, or the headings no longer stand over
    // their columns.
    put << Fixed_Field("no", 5, true) << " " << Fixed_Field("語", 20) << " " << Fixed_Field("name", 40) << " "
        << Fixed_Field("cnt", 5, true) << "\n";
}

void Name_Node::print1(int, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    put << Fixed_Field(std::to_string(n), 5, true) << " " << Fixed_Field(name, 20) << " " << Fixed_Field(title, 40)
        << " " << Fixed_Field(std::to_string(count), 5, true) << "\n";
}

// ---------------------------------------------------------------- Node_C1

Node_C1::Node_C1() : string_list(new (std::nothrow) T_List_Save<String_Node>()) {
    // The nothrow form gives null instead of throwing, so lack of memory ends the run here with
    // the module's own message. The other methods can then use the list without testing it.
    if (!string_list) Fatal_Memory(kModule, 1330, sizeof(T_List_Save<String_Node>));
}

// The default constructor runs first because the assignment adds into a list that must already
// exist.
Node_C1::Node_C1(const Node_C1& other) : Node_C1() { *this = other; }

Node_C1& Node_C1::operator=(const Node_C1& other) {
    // Without this test, self-assignment would add to the list while walking through it.
    if (this == &other) return *this;
    id = other.id;
    T_List<String_Node>& src = *other.string_list;
    for (auto* e : src.Elements()) string_list->Add_Copy(e);
    return *this;
}

Node_C1::~Node_C1() = default;

int Node_C1::Compare1(const Node_C1& other, int key) const {
    if (key != 1) Fatal_Number(kModule, 1361, "  Node_C1 compare no error  ; no  : ", key);
    return Text_Order(id, other.id);
}

// Reads a record of an id, a tab, and strings separated by commas or tabs, which may run over
// several lines. It returns 1 once a line ends with a tab, and 0 while the record goes on.
// sw_record and item carry the state between calls, so the lines must come in order: "K1\tAB,C"
// followed by "D\t" gives id K1 with AB and CD.
int Node_C1::Data_Change(int code, const std::string& line) {
    if (code == 9999) return 0;
    if (code != 1) Fatal_Number(kModule, 1423, "  Data_Change no error  ; no  : ", code);
    std::size_t i = 0;
    if (sw_record == 0) {
        std::size_t tab = line.find('\t');
        id = line.substr(0, tab);
        sw_record = 1;
        item.clear();
        // Without a tab the whole line is the id, and the loop below has nothing left to read.
        i = tab == std::string::npos ? line.size() : tab + 1;
    }
    for (; i < line.size(); ++i) {
        // Testing single bytes is enough, since neither a comma nor a tab can be the trail byte of
        // a Shift-JIS character.
        if (line[i] == ',' || line[i] == '\t') {
            Add_String(1, item);
            item.clear();
        } else {
            item.push_back(line[i]);
        }
    }
    if (!line.empty() && line.back() == '\t') {
        // The next line then starts a new record with its own id.
        sw_record = 0;
        return 1;
    }
    return 0;
}

void Node_C1::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    // Mode 2 prints the rows without a heading; print1 treats both modes alike.
    if (mode == 2) return;
    if (mode != 1) Fatal_Char(kModule, 1443, "  print no error  ; no  : ", static_cast<char>(mode));
    put << "\t\t\t\t" << "    ＜＜ Node_C1　一覧 ＞＞  " << "\n";
    put << " id " << "\t" << " string list  " << "\t" << "\n";
}

void Node_C1::print1(int mode, std::ostream& out, int, const void*, const void*, int) {
    Row_Out put(out);
    if (mode != 1 && mode != 2) Fatal_Char(kModule, 1464, "  print no error  ; no  : ", static_cast<char>(mode));
    put << id << "\t";
    // Sorting reorders the stored list itself, which is why this method is not const.
    string_list->Sort(1);
    string_list->Print(3, out);
    put << "\t" << "\n";
}

void Node_C1::Get_info(Node_C1& source, char, const std::string&) {
    platform::console_err() << " Node_C1::Get_info   coding が必要　" << "\n";
    *this = source;
}

void Node_C1::Set_Id(int, const std::string& text) { id = text; }

// Keeps each text once: a repeated one raises a count instead of being stored again, so "AB,CD,AB"
// leaves two entries.
void Node_C1::Add_String(int, const std::string& text) {
    String_Node key(text);
    if (string_list->Search(&key, 1) != nullptr) {
        // This call is given no node, so it has to stay directly behind the search that found the
        // text.
        string_list->Add_Node_Count(1);
    } else {
        string_list->Add_Copy(&key);
    }
}

// ---------------------------------------------------------------- Int_Node

void Int_Node::print_header(int, std::ostream&, const void*) const {}

void Int_Node::print1(int, std::ostream& out, int, const void*, const void*, int) const { Row_Out(out) << value << "\n"; }

int Int_Node::Compare1(const Int_Node& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1295, key);
    // The result is 0 for below, 1 for equal and 2 for above, so equality is not zero as it is
    // with strcmp.
    if (value == other.value) return 1;
    return value < other.value ? 0 : 2;
}
