#include "frontend/characte.h"

#include <cstring>
#include <ostream>

#include "foundation/common1.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

constexpr int kCr = 13;
constexpr int kLf = 10;

// The analyst's answer in the reader's dialogues: words are read until one
// begins with 'Y' (go on) or 'Z' (end the run); any other word is read over
// without a new prompt. The end of the input answers like 'Z'.
void Wait_Answer_Y() {
    std::string word;
    for (;;) {
        if (!platform::console_read_word(word)) platform::exit_process(2);
        if (word[0] == 'Y') return;
        if (word[0] == 'Z') platform::exit_process(2);
    }
}

// Path and suffix slots of the file-name table by language and sub-type.
void Path_Slots(char lang, char sub_type, int& path, int& suffix) {
    switch (lang) {
    case 'C':
        path = sub_type == 'C' ? 12 : 10;
        break;
    case 'A':
        path = sub_type == 'C' ? 32 : 30;
        break;
    default:  // 'J'
        path = sub_type == 'P' ? 54 : sub_type == 'S' ? 52 : 50;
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
    tbl_char[0].name = name;
    tbl_char[0].eof = 1;
}

Characte::~Characte() {
    file.close();
    platform::console_out() << " *** program  character  end ****  " << *name << " characte " << __DATE__ << "\n";
}

void Characte::Open_With_Retry() {
    while (!platform::open_input(file, file_path)) {
        auto& out = platform::console_out();
        out << "characte : 003 : file " << file_path << "\n";
        out << "  cannot open \n";
        out << " host より 上記ファィルをダウンロ－ドして下さい。okなら \n";
        out << " Y をｋｅｙ－ｉｎ \n";
        out << " 処理をやめるなら ば \n";
        out << " Z をｋｅｙ－ｉｎ  \n";
        Wait_Answer_Y();
        file.clear();
    }
}

void Characte::Fill(Common_Link1*) {}

Char_Base* Characte::Next_Char(Common_Link1* cfg_in) {
    if (sw_unget == 1) {
        sw_unget = 0;
        return &tbl_char[pos_char];
    }
    Fill(cfg_in);
    if (pos_char < cnt_char) ++pos_char;
    return &tbl_char[pos_char];
}

void Characte::Unget_Char(Common_Link1*) { sw_unget = 1; }

Char_Base* Characte::Back_Char(Common_Link1*) {
    if (sw_unget == 1) {
        sw_unget = 0;
    } else if (pos_char > 0) {
        --pos_char;
    }
    return &tbl_char[pos_char];
}

void Characte::Count_Quote(int byte) {
    if (byte == '\'') {
        ++cnt_single_quote;
    } else if (byte == '"') {
        ++cnt_double_quote;
    }
    if (byte == static_cast<unsigned char>(cfg->quotation)) ++cnt_quote;
}

void Characte::Get_Char(Common_Link1*) {
    if (char_cur.eof == 1) return;
    char_cur.name = name;
    char_cur.ch = 0;
    char_cur.ch2 = 0;
    char_cur.nul = 0;
    char_cur.line = 0;
    char_cur.column = 0;
    std::streambuf* buf = file.rdbuf();
    for (;;) {
        int byte = file.is_open() ? buf->sbumpc() : EOF;
        if (byte == EOF) break;
        Count_Quote(byte);
        if (byte != kCr && byte != kLf) {
            ++cnt_column;
            char_cur.ch = byte == 0 ? ' ' : static_cast<unsigned char>(byte);
            char_cur.line = cnt_line;
            char_cur.column = cnt_column;
            char_prev = static_cast<unsigned char>(byte);
            if (Is_Sjis_Lead(static_cast<unsigned char>(byte))) {
                // The trail byte belongs to the character; a line end after a lead
                // byte still ends the line. A NUL trail byte is a blank, as any NUL
                // of the file: kept as 0 it would read as no second byte, and the
                // lead byte would pair with the next character's byte in a text.
                int trail = buf->sgetc();
                if (trail != EOF && trail != kCr && trail != kLf) {
                    buf->sbumpc();
                    char_cur.ch2 = trail == 0 ? ' ' : static_cast<unsigned char>(trail);
                    ++cnt_column;
                    char_prev = static_cast<unsigned char>(trail);
                }
            }
            return;
        }
        if (byte == kCr || char_prev != kCr) {
            ++cnt_line;
            cnt_column = 0;
        }
        char_prev = static_cast<unsigned char>(byte);
    }
    // A read error ends the member like its end.
    char_cur.eof = 1;
    if (cfg->sw_cross == '1') {
        if (cnt_column == 0) --cnt_line;
        Check_Quotes();
    }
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
    Wait_Answer_Y();
}

void Characte::Shift_Table(Common_Link1*) {
    if (tbl_char[cnt_char].eof == 1 || cnt_char < 660 || cnt_char - pos_char > 72) return;
    constexpr uint32_t half = Size_Tbl_Char_Base / 2;
    std::memmove(&tbl_char[1], &tbl_char[half + 1], half * sizeof(Char_Base));
    for (uint32_t i = half + 1; i <= Size_Tbl_Char_Base; ++i) tbl_char[i] = Char_Base{};
    cnt_char -= half;
    pos_char -= half;
}

// ------------------------------------------------------------------ Characte_Cob

Characte_Cob::Characte_Cob(Common_Link1* cfg_in, const std::string* member, char sub_type_in)
    : Characte(cfg_in, member, 'C', sub_type_in) {}

void Characte_Cob::Fill(Common_Link1* cfg_in) {
    if (cnt_char > 0 && (tbl_char[cnt_char].eof == 1 || cnt_char - pos_char > 72)) return;
    Shift_Table(cfg_in);
    if (cnt_char > Size_Tbl_Char_Base / 2) return;
    // A join can remove many records; reading goes on until the table holds more
    // than 728 again, so that the next slide and read find it above their
    // thresholds.
    do {
        uint32_t start = cnt_char;
        Read_Records(cfg_in);
        Join_Continuations(start);
    } while (tbl_char[cnt_char].eof != 1 && cnt_char <= 728);
}

void Characte_Cob::Read_Records(Common_Link1* cfg_in) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    for (;;) {
        Get_Char(cfg_in);
        if (char_cur.eof == 1) {
            Append_Record();
            return;
        }
        if (char_cur.column < 7 || char_cur.column > 72) continue;
        Inq_sw_literal(cfg_in, 0, char_cur.ch);
        Append_Record();
        if (char_cur.column == 7 && char_cur.ch == '-') {
            // A continuation line: its text starts at the first non-blank character.
            do {
                Get_Char(cfg_in);
            } while (char_cur.eof != 1 && char_cur.ch == ' ');
            if (char_cur.eof == 1) {
                Append_Record();
                return;
            }
            // Outside a literal a quote here opens a new literal: it is kept twice,
            // so that the join leaves one copy.
            if (Inq_sw_literal(cfg_in, 1, char_cur.ch) == 0 && char_cur.ch == quote) Append_Record();
            Append_Record();
            Get_Char(cfg_in);
            if (char_cur.eof == 1) {
                Append_Record();
                return;
            }
            Inq_sw_literal(cfg_in, 0, char_cur.ch);
            Append_Record();
        }
        if (cnt_char > 728) return;
    }
}

void Characte_Cob::Remove_Records(uint32_t from, uint32_t to) {
    uint32_t n = to - from + 1;
    std::memmove(&tbl_char[from], &tbl_char[to + 1], (cnt_char - to) * sizeof(Char_Base));
    for (uint32_t i = cnt_char - n + 1; i <= cnt_char; ++i) tbl_char[i] = Char_Base{};
    cnt_char -= n;
}

void Characte_Cob::Join_Continuations(uint32_t start) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    for (uint32_t i = cnt_char; i > start; --i) {
        const Char_Base& rec = tbl_char[i];
        if (rec.eof == 1 || rec.column != 7 || rec.ch != '-') continue;
        if (i < cnt_char && tbl_char[i + 1].eof != 1 && tbl_char[i + 1].ch == quote) {
            // The quote that resumes a continued literal, or the one remaining
            // copy of an opening quote.
            Remove_Records(i, i + 1);
            continue;
        }
        // The blanks that ended the continued line and the '-' go, so that the
        // continuing characters follow the continued word. Records already
        // delivered stay.
        uint32_t j = i - 1;
        while (j > pos_char && tbl_char[j].ch == ' ') --j;
        Remove_Records(j + 1, i);
        i = j + 1;
    }
}

char Characte_Cob::Inq_sw_literal(Common_Link1*, int mode, unsigned char c) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    char old = static_cast<char>(sw_literal);
    lit_char3 = lit_char2;
    lit_char2 = lit_char1;
    lit_char1 = c;
    if (sw_literal == 0) {
        if (c == quote) {
            sw_literal = 1;
            lit_char1 = ' ';  // an opening quote is not kept in the history
        }
    } else if (mode == 0) {
        if (lit_char2 == quote && lit_char1 != quote) {
            sw_literal = 0;  // the literal closed at the previous character
        } else if (lit_char2 == quote && lit_char1 == quote) {
            lit_char2 = ' ';  // a doubled quote
            lit_char1 = ' ';
        }
    } else if (c == quote) {
        // The continuation quote is not part of the literal.
        lit_char1 = lit_char2;
        lit_char2 = lit_char3;
    }
    return old;
}
