// The character reader: finding and opening a member (with the analyst's retry),
// the record table and its slide, quote counting, and the COBOL card reader.
#include "frontend/characte.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <ostream>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/refused_answers.h"
#include "frontend/reader_letters.h"
#include "platform/console.h"
#include "platform/files.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kCr = 13;
constexpr int kLf = 10;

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

// A blank record: the byte 32 or a TAB, alone (a double-byte blank is a character).
bool Is_Blank(const Char_Base& r) { return (r.ch == ' ' || r.ch == '\t') && r.ch2 == 0; }

// Either quote character delimits a nonnumeric literal.
bool Is_Quote(unsigned char c) { return c == '\'' || c == '"'; }

// Index of the last record that is not a blank, or count when all are.
uint32_t Last_Non_Blank(const Char_Base* records, uint32_t count) {
    for (uint32_t i = count; i > 0; --i) {
        if (!Is_Blank(records[i - 1])) return i - 1;
    }
    return count;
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
    if (trail == kCr || trail == kLf) return;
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

inline void Characte::Read_Record(Char_Base& rec) {
    rec.name = name;
    rec.ch2 = 0;
    rec.nul = 0;
    rec.eof = 0;
    for (;;) {
        if (pos_block == end_block && !Read_Block()) {
            End_Record(rec);
            return;
        }
        const unsigned char byte = block[pos_block++];
        if (byte != kCr && byte != kLf) {
            ++cnt_column;
            rec.ch = byte == 0 ? ' ' : byte;
            rec.line = cnt_line;
            rec.column = cnt_column;
            char_prev = byte;
            if (platform::is_sjis_lead(byte)) Take_Trail(rec);
            return;
        }
        if (byte == kCr || char_prev != kCr) {
            ++cnt_line;
            cnt_column = 0;
        }
        char_prev = byte;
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
    // The records after cnt_char are never looked at: only those up to it are
    // kept. Index 0 stays the sentinel.
    const Char_Base sentinel = tbl_char[0];
    tbl_char.Slide(half, cnt_char);
    tbl_char[0] = sentinel;
    cnt_char -= half;
    pos_char -= half;
}

// ------------------------------------------------------------------ Characte_Cob

namespace {

// The bytes that end a run of single-byte characters: a line end or the lead
// byte of a double-byte character; in columns 7 to 72 also a NUL byte, which
// Read_Record reads as a blank.
struct Run_Stops {
    bool stop[256] = {};
    constexpr explicit Run_Stops(bool nul) {
        for (int c = 0; c < 256; ++c) {
            stop[c] = c == kCr || c == kLf || (nul && c == 0) || platform::is_sjis_lead(static_cast<unsigned char>(c));
        }
    }
};
constexpr Run_Stops kRunStops(false);
constexpr Run_Stops kKeptStops(true);

constexpr uint64_t kEachByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// Whether one of the eight bytes of x may stop a kept run: a byte below 0x20
// (the line ends and NUL among them) or from 0x80 on (the lead bytes among
// them). Never false for a byte that stops one.
bool May_Stop(uint64_t x) { return ((x | ((x - 0x20 * kEachByte) & ~x)) & kHighBits) != 0; }

// The high bit of each of the eight bytes of x that may stop a kept run, as
// May_Stop tests them; the lowest bit set is that of the first such byte.
uint64_t Stop_Bits(uint64_t x) { return (x | ((x - 0x20 * kEachByte) & ~x)) & kHighBits; }

// The high bits of the bytes of x that are c; the lowest bit set is that of
// the first one, and the bits below it are those of the bytes before it.
uint64_t Match_Bits(uint64_t x, unsigned char c) {
    const uint64_t y = x ^ (c * kEachByte);
    return (y - kEachByte) & ~y & kHighBits;
}

// Whether one of the eight bytes of x is c.
bool Has_Byte(uint64_t x, unsigned char c) { return Match_Bits(x, c) != 0; }

}  // namespace


Characte_Cob::Characte_Cob(Common_Link1* cfg_in, const std::string* member, char sub_type_in)
    : Characte(cfg_in, member, Language_Cobol, sub_type_in) {
    // The quote check counts the program text alone: Take_Line counts the
    // quotes of each line that is no comment, from column 8 on.
    sw_count_by_line = 1;
}

void Characte_Cob::Fill(Common_Link1* cfg_in) {
    if (Topped_Up()) return;
    Shift_Table(cfg_in);
    // Whole lines are read until the table holds more than 728 records and
    // enough of them may be delivered; while the consumer waits at the held end
    // of a line, on as long as another line fits.
    while (!End_In_Table()) {
        if (cnt_char > 728 && Ready() - pos_char > 72) return;
        if (cnt_char + Max_Line_Records > Size_Tbl_Char_Base) {
            if (pos_char < Ready()) return;  // the consumer has records to take yet
            if (pos_char > 1) {
                // It waits at the held end of a line: the records it has taken
                // make room, the current one staying for a step back.
                Drop_Delivered();
                continue;
            }
            // Blank and comment lines that fill the table: the line before them
            // ends, and they are delivered as they stand.
            cnt_held = 0;
            cnt_gap = 0;
            return;
        }
        Read_Line(cfg_in);
    }
}

void Characte_Cob::Read_Line(Common_Link1* cfg_in) {
    if (sw_char_read == 0) Get_Char(cfg_in);
    sw_char_read = 1;
    if (char_cur.eof == 1) {
        // The end of the file lets every held record through.
        cnt_held = 0;
        cnt_gap = 0;
        Append_Record();
        Check_Quotes_At_End();
        return;
    }
    // The line is read into the table after its last record: Fill leaves room
    // there for a whole line and the place after it.
    Char_Base* const line = &tbl_char[cnt_char + 1];
    uint32_t count = 0;
    bool quoted = false;
    const uint32_t line_no = char_cur.line;
    if (char_cur.column >= 7 && char_cur.column <= 72) {
        quoted = Is_Quote(char_cur.ch);
        line[count++] = char_cur;
    }
    // Each character is read into the next place of the line and kept there when
    // it is one of columns 7 to 72; the first one of another line is the next
    // char_cur.
    for (;;) {
        count = Take_Single_Bytes(line, count, quoted);
        Char_Base& rec = line[count];
        Read_Record(rec);
        if (rec.eof == 1 || rec.line != line_no) {
            char_cur = rec;
            break;
        }
        if (rec.column >= 7 && rec.column <= 72 && count < Max_Line_Records) {
            quoted = quoted || Is_Quote(rec.ch);
            ++count;
        }
    }
    Take_Line(cfg_in, count, quoted);
    if (char_cur.eof == 1) Check_Quotes_At_End();
}

void Characte_Cob::Check_Quotes_At_End() {
    if (sw_quotes_checked != 0 || cfg->sw_cross != '1') return;
    sw_quotes_checked = 1;
    Check_Quotes();
}

uint32_t Characte_Cob::Take_Single_Bytes(Char_Base* line, uint32_t count, bool& quoted) {
    // Locals throughout: the byte stores of the records could alias the
    // reader's own fields.
    const unsigned char* const bytes = block.get();
    const uint32_t end = end_block;
    const uint32_t start = pos_block;
    uint32_t pos = start;
    uint32_t column = cnt_column;
    // Columns 1 to 6 are only counted, columns 7 to 72 kept, the rest of the
    // line counted again. The bytes up to column 6 are tested at once: none
    // of them below 0x20 or from 0x80 on, none stops.
    if (column < 6 && end - pos >= 8) {
        const uint32_t n = 6 - column;
        uint64_t x;
        std::memcpy(&x, bytes + pos, 8);
        const uint64_t first_n = ~uint64_t{0} >> (64 - 8 * n);
        if (!May_Stop((x & first_n) | (0x20 * kEachByte & ~first_n))) {
            pos += n;
            column = 6;
        }
    }
    while (pos < end && column < 6 && !kRunStops.stop[bytes[pos]]) {
        ++pos;
        ++column;
    }
    if (column >= 6) {
        const uint32_t room = std::min({end - pos, column < 72 ? 72 - column : 0, Max_Line_Records - count});
        // The run is measured first, eight bytes at a time while none of them
        // may stop it, and its records written after.
        uint32_t run = 0;
        bool quote_seen = false;
        for (; run + 8 <= room; run += 8) {
            uint64_t x;
            std::memcpy(&x, bytes + pos + run, 8);
            const uint64_t stops = Stop_Bits(x);
            if (stops != 0) {
                // The bytes before the first that may stop it are in the run.
                const int plain = std::countr_zero(stops) / 8;
                const uint64_t before = (uint64_t{1} << (8 * plain)) - 1;
                quote_seen = quote_seen || ((Match_Bits(x, '\'') | Match_Bits(x, '"')) & before) != 0;
                run += static_cast<uint32_t>(plain);
                break;
            }
            quote_seen = quote_seen || Has_Byte(x, '\'') || Has_Byte(x, '"');
        }
        for (; run < room && !kKeptStops.stop[bytes[pos + run]]; ++run) {
            quote_seen = quote_seen || Is_Quote(bytes[pos + run]);
        }
        quoted = quoted || quote_seen;
        Write_Run(line + count, bytes + pos, run, column + 1);
        pos += run;
        column += run;
        count += run;
        // Past the room the line's bytes are only counted; a byte that stopped
        // the run is Read_Record's.
        while (run == room && pos < end && !kRunStops.stop[bytes[pos]]) {
            ++pos;
            ++column;
        }
    }
    if (pos != start) {
        pos_block = pos;
        cnt_column = column;
        char_prev = bytes[pos - 1];
    }
    return count;
}

// The record of a single-byte character as three words: the member name; the
// line and the column; the byte, its second byte, the terminating NUL and the
// end-of-file flag all 0 but the byte.
static_assert(sizeof(Char_Base) == 24 && offsetof(Char_Base, line) == 8 && offsetof(Char_Base, column) == 12 &&
              offsetof(Char_Base, ch) == 16 && offsetof(Char_Base, ch2) == 17 && offsetof(Char_Base, nul) == 18 &&
              offsetof(Char_Base, eof) == 20);
static_assert(std::endian::native == std::endian::little);

void Characte_Cob::Write_Run(Char_Base* out, const unsigned char* run, uint32_t length, uint32_t column) const {
    const uint64_t name_word = reinterpret_cast<uintptr_t>(name);
    uint64_t place_word = cnt_line | (uint64_t{column} << 32);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
#if defined(__SSE2__)
    // The first two words in one store, the column counted up in the upper
    // half of the second.
    // Two records a step, then the last one when the count is odd.
    __m128i words = _mm_set_epi64x(static_cast<long long>(place_word), static_cast<long long>(name_word));
    const __m128i next_column = _mm_set_epi64x(static_cast<long long>(uint64_t{1} << 32), 0);
    const __m128i two_columns = _mm_set_epi64x(static_cast<long long>(uint64_t{2} << 32), 0);
    const unsigned char* const pairs_end = run + (length & ~1u);
    for (; run != pairs_end; run += 2, bytes += 2 * sizeof(Char_Base)) {
        const uint64_t char_word0 = run[0];
        const uint64_t char_word1 = run[1];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), words);
        std::memcpy(bytes + 16, &char_word0, 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + sizeof(Char_Base)), _mm_add_epi64(words, next_column));
        std::memcpy(bytes + sizeof(Char_Base) + 16, &char_word1, 8);
        words = _mm_add_epi64(words, two_columns);
    }
    if ((length & 1u) != 0) {
        const uint64_t char_word = run[0];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), words);
        std::memcpy(bytes + 16, &char_word, 8);
    }
#else
    for (uint32_t i = 0; i < length; ++i, bytes += sizeof(Char_Base), place_word += uint64_t{1} << 32) {
        const uint64_t char_word = run[i];
        std::memcpy(bytes, &name_word, 8);
        std::memcpy(bytes + 8, &place_word, 8);
        std::memcpy(bytes + 16, &char_word, 8);
    }
#endif
}

void Characte_Cob::Take_Line(Common_Link1* cfg_in, uint32_t count, bool quoted) {
    Char_Base* const line = &tbl_char[cnt_char + 1];
    const unsigned char indicator = count > 0 && line[0].column == 7 ? line[0].ch : ' ';
    const uint32_t last = Last_Non_Blank(line, count);
    if (last == count || indicator == '*' || indicator == 'D' || indicator == '/') {
        // A blank or comment line joins the held end of the line before it;
        // before the first line of text nothing is held.
        cnt_char += count;
        if (sw_text_seen == 1) {
            cnt_held += count;
            cnt_gap += count;
        }
        return;
    }
    sw_text_seen = 1;
    if (quoted) Count_Line_Quotes(line, count);
    if (indicator != '-') {
        // Any other line lets the held records through; its own end is held.
        // No literal runs on into it: one left open ended with its line.
        sw_literal = 0;
        lit_char1 = lit_char2 = lit_char3 = ' ';
        Track_Literals(line, count, quoted);
        cnt_char += count;
        cnt_held = count - 1 - last;
        cnt_gap = 0;
        return;
    }
    // A continuation line: its text starts at the first non-blank character
    // after the '-'. A line with no text there continues with nothing. A
    // closing quote of the continued line in column 72 closes nothing: the
    // continued literal runs to the end of its line, and the quote stands in
    // it with the character after the continuation quote.
    const bool quote_at_end = sw_literal != 0 && lit_char1 == sw_literal && Ready() > 0 &&
                              tbl_char[Ready()].column == 72 && tbl_char[Ready()].ch == sw_literal;
    if (!quote_at_end) Inq_sw_literal(cfg_in, 0, '-');
    if (last == 0) return;  // the end before it stays held
    // Joining moves the records before the line: it is taken out of the table.
    std::memcpy(line_buf.data(), line, count * sizeof(Char_Base));
    uint32_t first = 1;
    while (Is_Blank(line_buf[first])) ++first;
    const unsigned char open = static_cast<unsigned char>(Inq_sw_literal(cfg_in, 1, line_buf[first].ch));
    Track_Literals(line_buf.data() + first + 1, count - first - 1, quoted);
    // The quote that opened a continued literal resumes it and goes; outside
    // a literal either quote opens a new one and stays. Either way the
    // continued line keeps its trailing blanks.
    const unsigned char c = line_buf[first].ch;
    const bool quote_first = open != 0 ? c == open : Is_Quote(c);
    const bool resumed = quote_first && open != 0;
    const uint32_t from = resumed ? first + 1 : first;
    Join_Line(line_buf.data() + from, count - from, quote_first, resumed);
}

void Characte_Cob::Count_Line_Quotes(const Char_Base* line, uint32_t count) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    for (uint32_t i = 0; i < count; ++i) {
        const Char_Base& r = line[i];
        if (r.column < 8 || r.ch2 != 0) continue;
        cnt_single_quote += r.ch == '\'';
        cnt_double_quote += r.ch == '"';
        cnt_quote += r.ch == quote;
    }
}

void Characte_Cob::Join_Line(const Char_Base* text, uint32_t count, bool keep_tail, bool literal) {
    Drop_Blank_Lines();
    const uint32_t ready = Ready();
    uint32_t tail_end = cnt_char - cnt_gap;
    if (!keep_tail) {
        Remove_Records(ready + 1, tail_end);
        tail_end = ready;
    }
    if (literal) tail_end += Pad_To_Column_72(tail_end);
    Insert_Records(tail_end + 1, text, count);
    // Up to the text's last non-blank character all is settled; the text's
    // trailing blanks and the comment lines after it are the new held end.
    const uint32_t last = Last_Non_Blank(text, count);
    const uint32_t new_ready = last == count ? ready : tail_end + 1 + last;
    cnt_held = cnt_char - new_ready;
}

uint32_t Characte_Cob::Pad_To_Column_72(uint32_t last) {
    if (last == 0) return 0;
    const Char_Base& end = tbl_char[last];
    // A double-byte character takes two columns.
    const uint32_t end_column = end.column + (end.ch2 != 0 ? 1 : 0);
    if (end.eof == 1 || end_column >= 72) return 0;
    const uint32_t count = std::min(72 - end_column, Max_Line_Records);
    Char_Base blanks[Max_Line_Records];
    for (uint32_t i = 0; i < count; ++i) {
        blanks[i] = Char_Base{};
        blanks[i].name = end.name;
        blanks[i].line = end.line;
        blanks[i].column = end_column + 1 + i;
        blanks[i].ch = ' ';
    }
    Insert_Records(last + 1, blanks, count);
    return count;
}

void Characte_Cob::Drop_Blank_Lines() {
    const uint32_t from = cnt_char - cnt_gap + 1;
    uint32_t to = from;
    for (uint32_t i = from; i <= cnt_char;) {
        uint32_t j = i;
        bool blank = true;
        for (; j <= cnt_char && tbl_char[j].line == tbl_char[i].line; ++j) {
            if (!Is_Blank(tbl_char[j])) blank = false;
        }
        if (!blank) {
            for (uint32_t k = i; k < j; ++k) tbl_char[to++] = tbl_char[k];
        }
        i = j;
    }
    const uint32_t dropped = cnt_char + 1 - to;
    for (uint32_t i = to; i <= cnt_char; ++i) tbl_char[i] = Char_Base{};
    cnt_char -= dropped;
    cnt_held -= dropped;
    cnt_gap -= dropped;
}

void Characte_Cob::Drop_Delivered() {
    const uint32_t n = pos_char - 1;
    std::memmove(&tbl_char[1], &tbl_char[pos_char], (cnt_char - n) * sizeof(Char_Base));
    for (uint32_t i = cnt_char - n + 1; i <= cnt_char; ++i) tbl_char[i] = Char_Base{};
    cnt_char -= n;
    pos_char = 1;
}

void Characte_Cob::Insert_Records(uint32_t at, const Char_Base* records, uint32_t count) {
    std::memmove(&tbl_char[at + count], &tbl_char[at], (cnt_char + 1 - at) * sizeof(Char_Base));
    std::memcpy(&tbl_char[at], records, count * sizeof(Char_Base));
    cnt_char += count;
}

void Characte_Cob::Remove_Records(uint32_t from, uint32_t to) {
    if (from > to) return;
    const uint32_t n = to - from + 1;
    std::memmove(&tbl_char[from], &tbl_char[to + 1], (cnt_char - to) * sizeof(Char_Base));
    for (uint32_t i = cnt_char - n + 1; i <= cnt_char; ++i) tbl_char[i] = Char_Base{};
    cnt_char -= n;
}

namespace {

// The literal tracker's state: the last three characters and the quote that
// opened the literal that is open, 0 when none is.
struct Literal_Track {
    unsigned char char1;
    unsigned char char2;
    unsigned char char3;
    uint8_t open;

    // Takes one character; returns the quote of the literal open before it, 0 when none was.
    uint8_t Step(int mode, unsigned char c) {
        const uint8_t old = open;
        char3 = char2;
        char2 = char1;
        char1 = c;
        if (open == 0) {
            if (Is_Quote(c)) {
                open = c;
                char1 = ' ';  // an opening quote is not kept in the history
            }
        } else if (mode == 0) {
            if (char2 == open && char1 != open) {
                open = 0;  // the literal closed at the previous character
            } else if (char2 == open && char1 == open) {
                char2 = ' ';  // a doubled quote
                char1 = ' ';
            }
        } else if (c == open) {
            // The continuation quote is not part of the literal.
            char1 = char2;
            char2 = char3;
        }
        return old;
    }
};

}  // namespace

template <class Steps>
uint8_t Characte_Cob::With_Literal_Track(Steps steps) {
    // The state stays in registers over the steps.
    Literal_Track t{lit_char1, lit_char2, lit_char3, sw_literal};
    const uint8_t result = steps(t);
    lit_char1 = t.char1;
    lit_char2 = t.char2;
    lit_char3 = t.char3;
    sw_literal = t.open;
    return result;
}

char Characte_Cob::Inq_sw_literal(Common_Link1*, int mode, unsigned char c) {
    return static_cast<char>(
        With_Literal_Track([&](Literal_Track& t) { return t.Step(mode, c); }));
}

void Characte_Cob::Track_Literals(const Char_Base* records, uint32_t count, bool quoted) {
    // When no character is a quote, the first step may close a literal whose
    // closing quote ended the text before, whatever the character, and each
    // later one follows a character that is no quote: it only shifts the
    // history of three. Feeding the last three alone gives the same state,
    // which is set here at once for a line of three characters or more.
    if (!quoted && count >= 3) {
        if (sw_literal != 0 && lit_char1 == sw_literal) sw_literal = 0;
        lit_char3 = records[count - 3].ch;
        lit_char2 = records[count - 2].ch;
        lit_char1 = records[count - 1].ch;
        return;
    }
    With_Literal_Track([&](Literal_Track& t) {
        if (!quoted) {
            for (uint32_t i = count > 3 ? count - 3 : 0; i < count; ++i) t.Step(0, records[i].ch);
            return uint8_t{0};
        }
        // The same holds for each run of characters between two quotes: its
        // first and its last three are fed, and every quote.
        for (uint32_t i = 0; i < count;) {
            if (Is_Quote(records[i].ch)) {
                t.Step(0, records[i].ch);
                ++i;
                continue;
            }
            uint32_t end = i + 1;
            while (end < count && !Is_Quote(records[end].ch)) ++end;
            t.Step(0, records[i].ch);
            for (uint32_t k = end - i > 4 ? end - 3 : i + 1; k < end; ++k) t.Step(0, records[k].ch);
            i = end;
        }
        return uint8_t{0};
    });
}
