// The program information entry: its table line, the registration dialogue on the
// console, the guess of the language from the source, and the line saved for it.
#include "foundation/name_pgm_node.h"

#include <fstream>

#include "foundation/fatal.h"
#include "foundation/refused_answers.h"
#include "foundation/string_util.h"
#include "foundation/table_line.h"
#include "foundation/template_detail.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

const char* const kModule = "common1";

// What the registration prompts and its end-of-input message say.
const char* const kPromptLanguage = "  言語 TYPE : cobol - C , assembler - A ";
const char* const kPromptTitle = "  プログラム　名称　又は　TRANSIDに対する プログラム NO　 ";
const char* const kPromptAnalyse = "  プログラム　分析　要 - Y , 不要 - N　 ";

// The fixed part of a saved line before the description: name plus ",C,Y,,,,".
constexpr std::size_t kSavedFieldsLength = 8;

[[noreturn]] void Input_Ended(const std::string& name) {
    Fatal_Exit(kModule, 2230,
               "  Name_Pgm_Node::Key_In 入力が終了した為　プログラム登録を中断する  ; program : " + name, false);
}

// The end at a question that has refused every answer of the limit, which
// names the question: the registration of the program ends as at the end of
// the input.
[[noreturn]] void Answers_Refused(int line, const char* question, const std::string& name) {
    Fatal_Exit(kModule, line,
               "  Name_Pgm_Node::Key_In " + Refused_Answers_Reason() + "　プログラム登録を中断する  ; question : " +
                   question + " ; program : " + name,
               false);
}

// One whole answer line; the end of input ends the run.
std::string Read_Answer_Line(const std::string& name) {
    std::string line;
    if (!platform::console_read_line(line)) Input_Ended(name);
    return line;
}

std::string Read_Answer_Word(const std::string& name) {
    std::string word;
    if (!platform::console_read_word(word)) Input_Ended(name);
    return word;
}

}  // namespace

int Name_Pgm_Node::Data_Change(int code, const std::string& line) {
    if (!Is_Table_Entry_Line(code, line, 2147, " Name_Pgm_Node::Data_Change para 1 error  ; no  : ")) return 0;
    unsigned pos = 0;
    Get_Field(line, pos, ',', name);
    language = Next_First_Char(line, pos, ',');
    analyse_sw = Next_First_Char(line, pos, ',');
    for (int unused = 4; unused <= 6; ++unused) Next_First_Char(line, pos, ',');
    title = Rest_Of_Line(line, pos);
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
    Refused_Answers refused_language;
    for (;;) {
        err << kPromptLanguage << "\n";
        std::string answer = Read_Answer_Line(name);
        if (!answer.empty() && (answer[0] == 'A' || answer[0] == 'C')) {
            language = answer[0];
            break;
        }
        if (refused_language.Refuse()) Answers_Refused(2231, "言語 TYPE", name);
    }
    err << kPromptTitle << "\n";
    title = Read_Answer_Line(name);
    Trim_Right(title);
    Refused_Answers refused_analyse;
    for (;;) {
        err << kPromptAnalyse << "\n";
        std::string answer = Read_Answer_Word(name);
        if (answer[0] == 'Y' || answer[0] == 'N') {
            analyse_sw = answer[0];
            break;
        }
        if (refused_analyse.Refuse()) Answers_Refused(2232, "プログラム　分析", name);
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
    std::string description = Cut_Text(title, templatev02_detail::kTableLine - line.size());
    Trim_Right(description);
    return line + description;
}

void Name_Pgm_Node::Guess_From_Source(const std::string& path) {
    title.assign(1, ' ');  // as " ", in the form the optimizer does not misread as an overlapping copy
    language = ' ';
    std::ifstream in;
    if (files != nullptr && files->Open_Input(in, path)) {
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
