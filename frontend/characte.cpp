// The character reader: finding and opening a member (with the analyst's retry),
// reading its bytes a block at a time into character records, the record
// table and its slide, and the quote counts and their dialogue.
#include "frontend/characte.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/refused_answers.h"
#include "frontend/reader_letters.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

// The reader's two dialogues, as the messages that end the run at them name them.
struct Reader_Question {
    int line;             // of the message at the limit of refused answers
    const char* name;     // the question in that message
    bool input_end_said;  // the end of the input has a message of its own
};
constexpr Reader_Question kMissingMember{6, "file cannot open", true};
constexpr Reader_Question kQuoteCheck{7, "引用符指定誤り", false};

[[noreturn]] void End_At_Question(int line, const std::string& reason, const std::string& detail) {
    Fatal_Exit("characte", line, "  " + reason + "　処理を中断する  ; " + detail, false);
}

// One more answer that leaves the question open; the last one allowed ends the run.
void Count_Refused(const Reader_Question& question, Refused_Answers& refused, const std::string& file_path) {
    if (refused.Refuse())
        End_At_Question(question.line, Refused_Answers_Reason(),
                        std::string("question : ") + question.name + " ; file : " + file_path);
}

// The analyst's answer in the reader's dialogues: words are read until one
// begins with Answer_Go_On or Answer_End_Run; any other word is read over
// without a new prompt and counts as refused. Answer_End_Run ends the run
// without a message; the end of the input ends it too, with its message at
// the missing member.
void Wait_Answer_Y(const Reader_Question& question, Refused_Answers& refused, const std::string& file_path) {
    std::string word;
    for (;;) {
        if (!platform::console_read_word(word)) {
            if (question.input_end_said) End_At_Question(5, "入力が終了した為", "file : " + file_path);
            Fatal_Quiet(2);
        }
        if (word[0] == Answer_Go_On) return;
        if (word[0] == Answer_End_Run) Fatal_Quiet(2);
        Count_Refused(question, refused, file_path);
    }
}

// Path and suffix slots of the file-name table by language and sub-type.
void Path_Slots(char lang, char sub_type, int& path, int& suffix) {
    switch (lang) {
    case Language_Cobol:
        path = sub_type == Sub_Type_Copy ? 12 : 10;
        break;
    case Language_Assembler:
        path = sub_type == Sub_Type_Copy ? 32 : 30;
        break;
    default:  // Language_Jcl
        path = sub_type == Sub_Type_Procedure ? 54 : sub_type == Sub_Type_Sysin ? 52 : 50;
        break;
    }
    suffix = path + 1;
}

}  // namespace

// ------------------------------------------------------------------ Characte

std::string Characte::Make_File_Path(Common_Link1* cfg, char lang, char sub_type, const std::string& member) {
    int path_slot = 0;
    int suffix_slot = 0;
    Path_Slots(lang, sub_type, path_slot, suffix_slot);
    const std::string& path = cfg->file_name[path_slot];
    const std::string& suffix = cfg->file_name[suffix_slot];
    std::string result;
    if (!path.empty()) result = path + "\\";
    result += member;
    if (!suffix.empty()) result += "." + suffix;
    return result;
}

Characte::Characte(Common_Link1* cfg_in, const std::string* member, char lang_in, char sub_type_in)
    : name(member), cfg(cfg_in), lang(lang_in), sub_type(sub_type_in) {
    file_path = Make_File_Path(cfg, lang, sub_type, *name);
    Open_With_Retry();
    platform::console_out() << " *** program  characte start **** " << *name << "\n";
    // Record 0 is the end-of-file record that a step back before the first
    // record delivers; the other records are written before they are read.
    tbl_char[0] = Char_Base{};
    tbl_char[0].name = name;
    tbl_char[0].eof = 1;
}

Characte::~Characte() {
    file.close();
    platform::console_out() << " *** program  character  end ****  " << *name << " characte " << __DATE__ << "\n";
}

void Characte::Open_With_Retry() {
    // A Y after which the member still cannot be opened leaves the question
    // open as any other refused answer does.
    Refused_Answers refused;
    bool retried = false;
    while (!file.open(*cfg->files, file_path)) {
        if (retried) Count_Refused(kMissingMember, refused, file_path);
        retried = true;
        auto& out = platform::console_out();
        out << "characte : 003 : file " << file_path << "\n";
        out << "  cannot open \n";
        out << " host より 上記ファィルをダウンロ－ドして下さい。okなら \n";
        out << " Y をｋｅｙ－ｉｎ \n";
        out << " 処理をやめるなら ば \n";
        out << " Z をｋｅｙ－ｉｎ  \n";
        Wait_Answer_Y(kMissingMember, refused, file_path);
    }
}

const std::string& Characte::Get_Resolved_Path() {
    if (resolved_path.empty()) resolved_path = cfg->files->Resolve(file_path);
    return resolved_path;
}

void Characte::Fill(Common_Link1*) {}

void Characte::Unget_Char(Common_Link1*) { sw_unget = 1; }

Char_Base* Characte::Back_Char(Common_Link1*) {
    if (sw_unget == 1) {
        sw_unget = 0;
    } else if (pos_char > 0) {
        --pos_char;
    }
    return &tbl_char[pos_char];
}

bool Characte::Read_Block() {
    pos_block = 0;
    end_block = 0;
    if (!file.is_open()) return false;
    if (!block) {
        // A member shorter than a block is read whole into a block of its
        // length and one byte more, which the read finds the end in: the
        // pages of a whole block are never touched for it. A member that
        // grew since its open is read on in blocks of that size.
        const std::uint64_t room = file.length() + 1;
        size_block = room < Size_Block ? static_cast<uint32_t>(room) : Size_Block;
        block = std::make_unique_for_overwrite<unsigned char[]>(size_block);
    }
    const std::size_t n = file.read(block.get(), size_block);
    // A member that cannot be read to its end would leave every listing short
    // without a word: the run stops on it instead.
    if (file.failed()) Fatal_Read("characte", 4, file_path);
    if (n == 0) return false;
    end_block = static_cast<uint32_t>(n);
    if (sw_count_by_line == 0) Count_Quotes(block.get(), end_block);
    return true;
}

namespace {

// The bytes equal to c among count bytes.
int32_t Count_Byte(const unsigned char* bytes, uint32_t count, unsigned char c) {
    int32_t n = 0;
    const unsigned char* end = bytes + count;
    for (const unsigned char* p = bytes; p < end; ++p, ++n) {
        p = static_cast<const unsigned char*>(std::memchr(p, c, static_cast<std::size_t>(end - p)));
        if (p == nullptr) break;
    }
    return n;
}

}  // namespace

void Characte::Count_Quotes(const unsigned char* bytes, uint32_t count) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    const int32_t s = Count_Byte(bytes, count, '\'');
    const int32_t d = Count_Byte(bytes, count, '"');
    cnt_single_quote += s;
    cnt_double_quote += d;
    cnt_quote += quote == '\'' ? s : quote == '"' ? d : Count_Byte(bytes, count, quote);
}

// A trail byte is part of its character and no quote: it leaves the counts.
void Characte::Uncount_Quote(unsigned char trail) {
    if (sw_count_by_line != 0) return;
    cnt_single_quote -= trail == '\'';
    cnt_double_quote -= trail == '"';
    cnt_quote -= trail == static_cast<unsigned char>(cfg->quotation);
}

void Characte::Take_Trail(Char_Base& rec) {
    // The trail byte belongs to the character; a line end after a lead byte
    // still ends the line. A NUL trail byte is a blank, as any NUL of the file:
    // kept as 0 it would read as no second byte, and the lead byte would pair
    // with the next character's byte in a text.
    if (pos_block == end_block && !Read_Block()) return;
    const unsigned char trail = block[pos_block];
    if (trail == Byte_Cr || trail == Byte_Lf) return;
    ++pos_block;
    Uncount_Quote(trail);
    rec.ch2 = trail == 0 ? ' ' : trail;
    ++cnt_column;
    char_prev = trail;
}

void Characte::End_Record(Char_Base& rec) {
    // A read error ends the member like its end.
    rec.ch = 0;
    rec.line = 0;
    rec.column = 0;
    rec.eof = 1;
    if (cfg->sw_cross == '1') {
        if (cnt_column == 0) --cnt_line;
        // A reader that counts by line checks once its last line is counted.
        if (sw_count_by_line == 0) Check_Quotes();
    }
}

void Characte::Get_Char(Common_Link1*) {
    if (char_cur.eof == 1) return;
    Read_Record(char_cur);
}

// Counts that contradict the configured quote character: none of them while
// quotes are used, or both kinds used.
void Characte::Check_Quotes() {
    int32_t s = cnt_single_quote;
    int32_t d = cnt_double_quote;
    int32_t q = cnt_quote;
    if (!((q == 0 && s + d > 0) || (q > 0 && s > 0 && d > 0))) return;
    auto& err = platform::console_err();
    err << "characte : 004 : 引用符指定誤り " << file_path << "\n";
    err << "  指定された引用符は 　　　　 : " << cfg->quotation << "\n";
    err << "  シングル引用符使用カウント　: " << s << "\n";
    err << "  ダブル引用符使用カウント　　: " << d << "\n";
    err << "  指定引用符使用カウント　　　: " << q << "\n";
    err << " 引用符指定に誤りがなければ \n";
    err << " Y をｋｅｙ－ｉｎ \n";
    err << " 処理をやめるなら ば \n";
    err << " Z をｋｅｙ－ｉｎ  \n";
    Refused_Answers refused;
    Wait_Answer_Y(kQuoteCheck, refused, file_path);
}

void Characte::Shift_Table(Common_Link1*) {
    constexpr uint32_t half = Size_Tbl_Char_Base / 2;
    // Only delivered records slide out.
    if (tbl_char[cnt_char].eof == 1 || cnt_char < 660 || Ready() - pos_char > 72 || pos_char < half) return;
    // The records after cnt_char are never looked at, nor those before the
    // one a step back delivers: only those from it up to cnt_char are kept.
    // Index 0 stays the sentinel.
    const Char_Base sentinel = tbl_char[0];
    tbl_char.Slide(half, std::max(half, pos_char - 1), cnt_char);
    tbl_char[0] = sentinel;
    cnt_char -= half;
    pos_char -= half;
}
