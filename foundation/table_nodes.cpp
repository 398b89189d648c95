#include "foundation/table_nodes.h"

#include <fstream>
#include <new>

#include "foundation/fatal.h"
#include "foundation/string_util.h"
#include "foundation/text_order.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

const char* const kModule = "common1";

char first_or_blank(const std::string& field) { return field.empty() ? ' ' : field[0]; }

// The start shared by the table-line readers: a comment line ('@' in the first
// column) and the closing call give no entry; a code other than 1 ends the run.
bool is_entry_line(int code, const std::string& line, int error_line, const char* error_text) {
    if (!line.empty() && line[0] == '@') return false;
    if (code == 9999) return false;
    if (code != 1) Fatal_Number(kModule, error_line, error_text, code);
    return true;
}

// The first character of the next field, a blank when the field is empty.
char next_first_char(const std::string& line, unsigned& pos, char delimiter) {
    std::string field;
    Get_Field(line, pos, delimiter, field);
    return first_or_blank(field);
}

// The part of the line after the field that ended at pos (pos is one past the
// delimiter, or past the end of the line when there was none).
std::string rest_of_line(const std::string& line, unsigned pos) {
    return pos <= line.size() ? line.substr(pos) : std::string();
}

}  // namespace

// ---------------------------------------------------------------- Node_Basis

void Node_Basis::Linkx() {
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
    switch (key) {
        case 1:
            return Text_Order(text, other.text);
        case 2:
            return Wild_Compare(other.text, text) == 1 ? 1 : 0;
        default:
            Fatal_Compare(kModule, 1576, key);
    }
}

int String_Node::Data_Change(int code, const std::string& line) {
    unsigned pos = 0;
    std::string field;
    Get_Field(line, pos, ',', field);
    switch (code) {
        case 2:
            if (!field.empty() && field[0] == '#') return 0;
            text = field;
            return 1;
        case 3:
            if (field.empty() || field[0] != '#') return 0;
            text = field.substr(1);
            return 1;
        case 9999:
            return 0;
        default:
            Fatal_Number(kModule, 1617, " String_Node::Data_Change para 1 error  ; no  : ", code);
    }
}

void String_Node::Print1(int mode, std::ostream& out, int no) {
    switch (mode) {
        case 1:
            platform::console_out() << text << "\n";
            break;
        case 2:
            out << no << "\t" << text << "\n";
            break;
        case 3:
            if (no > 1) out << ",";
            out << text;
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
    const std::string& a = Text_Of(text_p);
    const std::string& b = Text_Of(other.text_p);
    return Text_Order(a, b);
}

void String_Node_P::print_header(int, std::ostream&, const void*) const {}

void String_Node_P::print1(int mode, std::ostream& out, int no, const void*, const void*, int count) const {
    const std::string& t = Text_Of(text_p);
    switch (mode) {
        case 1:
            out << t << "\n";
            break;
        case 3:
            platform::console_out() << t << "\n";
            break;
        case 2:
        case 4:
            if (no != 1) out << ",";
            if (mode == 4 && count >= 2) out << "{" << count << "} ";
            out << t;
            break;
        default:
            Fatal_Compare(kModule, 1755, mode);
    }
}

int String_Node_P::Data_Change(int, const std::string&) {
    platform::console_out()
        << " dummy 関数が呼ばれた。 String_Node_P Data_Change 該当クラスの関数をコーディングする必要がある。" << "\n";
    return 0;
}

void String_Node_P::Get_info(String_Node_P& source, char, const std::string&) {
    platform::console_err() << " String_Node_P::Get_info   coding が必要　" << "\n";
    *this = source;
}

// ---------------------------------------------------------------- Pos_From_To_Node

int Pos_From_To_Node::Compare1(const Pos_From_To_Node& other, int key) const {
    switch (key) {
        case 1:
            if (from != other.from) return from < other.from ? 0 : 2;
            if (to != other.to) return to < other.to ? 0 : 2;
            return 1;
        case 2:
            if (from <= other.from && to >= other.to) return 1;
            return from < other.from ? 2 : 0;
        default:
            Fatal_Compare(kModule, 1521, key);
    }
}

void Pos_From_To_Node::print_header(int, std::ostream&, const void*) const {}

void Pos_From_To_Node::print1(int mode, std::ostream& out, int, const void*, const void*, int) const {
    if (mode == 1) out << from << " : " << to << "\n";
    if (mode == 2) platform::console_out() << from << " : " << to << "\n";
}

// ---------------------------------------------------------------- Word_Reserve

int Word_Reserve::Compare1(const Word_Reserve& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1788, key);
    return Text_Order(word, other.word);
}

int Word_Reserve::Data_Change(int code, const std::string& line) {
    count = 0;
    own_count = 0;
    if (!is_entry_line(code, line, 1871, " Word_Reserve::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, '\t', word);
    print_sw = next_first_char(line, pos, '\t');
    kind_cob2 = next_first_char(line, pos, '\t');
    kind_jis = next_first_char(line, pos, '\t');
    kind_exec = next_first_char(line, pos, '\t');
    std::string field;
    Get_Field(line, pos, '\t', field);
    kind_asm = first_or_blank(field);
    // The two characters after the assembler class, read as atoi reads them.
    asm_no = field.size() > 1 ? static_cast<int8_t>(Atoi_Saturated(field.substr(1, 2), -9, 99)) : 0;
    kind_jcl = next_first_char(line, pos, '\t');
    return 1;
}

void Word_Reserve::print_header(int, std::ostream& out, const void*) const {
    out << "\t\t\t\t" << "    ＜＜ reserve　一覧 ＞＞  " << "\n";
    out << " 語 " << "\t" << " cnt  " << "\t" << " cnt copyを含む  " << "\t" << " print指示  " << "\t"
        << " IBM cob2 種類 " << "\t" << " JIS cob 種類 " << "\t" << " IBM exec 種類 " << "\t"
        << " IBM assembler 種類 " << "\t" << " IBM OS jcl 種類  " << "\t" << "\n";
}

void Word_Reserve::print1(int mode, std::ostream& out, int, const void*, const void*, int) const {
    if (!(print_sw == 'Y' || (print_sw == ' ' && count >= mode))) return;
    out << word << "\t" << own_count << "\t" << count << "\t" << print_sw << "\t" << kind_cob2 << "\t" << kind_jis
        << "\t" << kind_exec << "\t" << kind_asm;
    if (asm_no != 0) out << "," << static_cast<int>(asm_no);
    out << "\t" << kind_jcl << "\t" << "\n";
}

char Word_Reserve::Get_Kind(int dialect) const {
    switch (dialect) {
        case 1: return kind_cob2;
        case 2: return kind_jis;
        case 3: return kind_exec;
        case 4: return kind_asm;
        case 5: return kind_jcl;
        default: return ' ';
    }
}

// ---------------------------------------------------------------- Name_Node

int Name_Node::Compare1(const Name_Node& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1968, key);
    return Text_Order(name, other.name);
}

int Name_Node::Data_Change(int code, const std::string& line) {
    if (!is_entry_line(code, line, 2005, " Name_Node::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, ',', name);
    title = rest_of_line(line, pos);
    Trim_Right(title);
    new_sw = 0;
    return 1;
}

// ---------------------------------------------------------------- Name_Pgm_Node

namespace {

// What the registration prompts and its end-of-input message say.
const char* const kPromptLanguage = "  言語 TYPE : cobol - C , assembler - A ";
const char* const kPromptTitle = "  プログラム　名称　又は　TRANSIDに対する プログラム NO　 ";
const char* const kPromptAnalyse = "  プログラム　分析　要 - Y , 不要 - N　 ";

// The fixed part of a saved line before the description: name plus ",C,Y,,,,".
constexpr std::size_t kSavedFieldsLength = 8;

[[noreturn]] void input_ended(const std::string& name) {
    Fatal_Exit(kModule, 2230,
               "  Name_Pgm_Node::Key_In 入力が終了した為　プログラム登録を中断する  ; program : " + name, false);
}

// One whole answer line; the end of input ends the run.
std::string read_answer_line(const std::string& name) {
    std::string line;
    if (!platform::console_read_line(line)) input_ended(name);
    return line;
}

std::string read_answer_word(const std::string& name) {
    std::string word;
    if (!platform::console_read_word(word)) input_ended(name);
    return word;
}

// The longest start of the text, on a character boundary, of at most limit bytes.
std::string cut_to(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t len = Char_Length(text, end);
        if (end + len > limit) break;
        end += len;
    }
    return text.substr(0, end);
}

}  // namespace

int Name_Pgm_Node::Data_Change(int code, const std::string& line) {
    if (!is_entry_line(code, line, 2147, " Name_Pgm_Node::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, ',', name);
    language = next_first_char(line, pos, ',');
    analyse_sw = next_first_char(line, pos, ',');
    for (int unused = 4; unused <= 6; ++unused) next_first_char(line, pos, ',');
    title = rest_of_line(line, pos);
    Trim_Right(title);
    new_sw = 0;
    return 1;
}

void Name_Pgm_Node::Get_info(Name_Pgm_Node& source, char mode, const std::string& path) {
    if (mode == '0' || mode == '1') {
        source.Key_In();
    } else if (mode == '2') {
        source.Guess_From_Source(path);
    } else {
        Fatal_Number(kModule, 2181, " Name_Pgm_Node::Get_info para 1 error  ; no  : ", mode);
    }
    *this = source;
}

void Name_Pgm_Node::Key_In() {
    auto& err = platform::console_err();
    err << " PROGRAM INFORMATION FILE に　プログラム　" << name
        << " が定義されていません。　画面より必要な情報をKEY-Nして下さい " << "\n";
    for (;;) {
        err << kPromptLanguage << "\n";
        std::string answer = read_answer_line(name);
        if (!answer.empty() && (answer[0] == 'A' || answer[0] == 'C')) {
            language = answer[0];
            break;
        }
    }
    err << kPromptTitle << "\n";
    title = read_answer_line(name);
    Trim_Right(title);
    for (;;) {
        err << kPromptAnalyse << "\n";
        std::string answer = read_answer_word(name);
        if (answer[0] == 'Y' || answer[0] == 'N') {
            analyse_sw = answer[0];
            break;
        }
    }
    new_sw = 1;
    if (!Name_Can_Be_Saved()) err << kUnsavedPgmNameMessage << ": " << name << "\n";
}

bool Name_Pgm_Node::Name_Can_Be_Saved() const {
    if (name.size() + kSavedFieldsLength > templatev02_detail::kTableLine) return false;
    if (!name.empty() && name[0] == '@') return false;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t len = Char_Length(name, i);
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (len == 2) {
            // The double-byte blank is dropped by the loader like a blank.
            if (c == 0x81 && static_cast<unsigned char>(name[i + 1]) == 0x40) return false;
        } else if (c == ' ' || c == ',' || c < 0x20 || c == 0x7F || platform::is_sjis_lead(c)) {
            // A lone lead byte at the end would take the line's comma as its trail.
            return false;
        }
        i += len;
    }
    return true;
}

std::string Name_Pgm_Node::Make_Line() const {
    if (new_sw != 1 || !Name_Can_Be_Saved()) return std::string();
    std::string line = name + "," + language + "," + analyse_sw + ",,,,";
    std::string description = cut_to(title, templatev02_detail::kTableLine - line.size());
    Trim_Right(description);
    return line + description;
}

void Name_Pgm_Node::Guess_From_Source(const std::string& path) {
    title = " ";
    language = ' ';
    std::ifstream in;
    if (platform::open_input(in, path)) {
        std::string line;
        for (int n = 0; n < 100 && platform::read_text_line(in, line) && !line.empty(); ++n) {
            if (line[0] == '*' || (line.size() > 6 && line[6] == '*') || line.size() <= 7) continue;
            // Blank-separated words from column 8 on.
            std::string rest = line.substr(7);
            bool id_seen = false;
            std::size_t i = 0;
            while (i < rest.size()) {
                while (i < rest.size() && rest[i] == ' ') ++i;
                std::size_t start = i;
                while (i < rest.size() && rest[i] != ' ') ++i;
                std::string w = rest.substr(start, i - start);
                if (w == "ID" || w == "IDENTIFICATION") id_seen = true;
                else if (id_seen && (w == "DIVISION" || w == "DIVISION.")) language = 'C';
            }
            if (language == 'C') break;
        }
    }
    analyse_sw = language == 'C' ? 'Y' : 'N';
    new_sw = 0;
}

// ---------------------------------------------------------------- Node_C1

Node_C1::Node_C1() : string_list(new (std::nothrow) T_List_Save<String_Node>()) {
    if (!string_list) Fatal_Memory(kModule, 1330, sizeof(T_List_Save<String_Node>));
}

Node_C1::Node_C1(const Node_C1& other) : Node_C1() { *this = other; }

Node_C1& Node_C1::operator=(const Node_C1& other) {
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

int Node_C1::Data_Change(int code, const std::string& line) {
    if (code == 9999) return 0;
    if (code != 1) Fatal_Number(kModule, 1423, "  Data_Change no error  ; no  : ", code);
    std::size_t i = 0;
    if (sw_record == 0) {
        std::size_t tab = line.find('\t');
        id = line.substr(0, tab);
        sw_record = 1;
        item.clear();
        i = tab == std::string::npos ? line.size() : tab + 1;
    }
    for (; i < line.size(); ++i) {
        if (line[i] == ',' || line[i] == '\t') {
            Add_String(1, item);
            item.clear();
        } else {
            item.push_back(line[i]);
        }
    }
    if (!line.empty() && line.back() == '\t') {
        sw_record = 0;
        return 1;
    }
    return 0;
}

void Node_C1::print_header(int mode, std::ostream& out, const void*) const {
    if (mode == 2) return;
    if (mode != 1) Fatal_Char(kModule, 1443, "  print no error  ; no  : ", static_cast<char>(mode));
    out << "\t\t\t\t" << "    ＜＜ Node_C1　一覧 ＞＞  " << "\n";
    out << " id " << "\t" << " string list  " << "\t" << "\n";
}

void Node_C1::print1(int mode, std::ostream& out, int, const void*, const void*, int) {
    if (mode != 1 && mode != 2) Fatal_Char(kModule, 1464, "  print no error  ; no  : ", static_cast<char>(mode));
    out << id << "\t";
    string_list->Sort(1);
    string_list->Print(3, out);
    out << "\t" << "\n";
}

void Node_C1::Get_info(Node_C1& source, char, const std::string&) {
    platform::console_err() << " Node_C1::Get_info   coding が必要　" << "\n";
    *this = source;
}

void Node_C1::Set_Id(int, const std::string& text) { id = text; }

void Node_C1::Add_String(int, const std::string& text) {
    String_Node key(text);
    if (string_list->Search(&key, 1) != nullptr) {
        string_list->Add_Node_Count(1);
    } else {
        string_list->Add_Copy(&key);
    }
}

// ---------------------------------------------------------------- Int_Node

void Int_Node::print_header(int, std::ostream&, const void*) const {}

void Int_Node::print1(int, std::ostream& out, int, const void*, const void*, int) const { out << value << "\n"; }

int Int_Node::Compare1(const Int_Node& other, int key) const {
    if (key != 1) Fatal_Compare(kModule, 1295, key);
    if (value == other.value) return 1;
    return value < other.value ? 0 : 2;
}
