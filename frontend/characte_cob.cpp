// The COBOL card reader: columns 7 to 72 of each line, continuation lines
// joined to the line they continue, the held end of a line, and the literal
// tracker that decides what a continuation line resumes.
#include "frontend/characte.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "foundation/common1.h"
#include "frontend/reader_letters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

// The bytes that end a run of single-byte characters: a line end or the lead
// byte of a double-byte character; in columns 7 to 72 also a NUL byte, which
// Read_Record reads as a blank.
struct Run_Stops {
    bool stop[256] = {};
    constexpr explicit Run_Stops(bool nul) {
        for (int c = 0; c < 256; ++c) {
            stop[c] = c == Characte::Byte_Cr || c == Characte::Byte_Lf || (nul && c == 0) || platform::is_sjis_lead(static_cast<unsigned char>(c));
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

// The high bits of the bytes of x that are c, the lowest bit set that of the
// first one; a bit above it may be set for a byte that is not c.
uint64_t Match_Bits(uint64_t x, unsigned char c) {
    const uint64_t y = x ^ (c * kEachByte);
    return (y - kEachByte) & ~y & kHighBits;
}

// The high bits of the bytes of x that are c, exactly: no bit of another byte.
uint64_t Exact_Match_Bits(uint64_t x, unsigned char c) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t y = x ^ (c * kEachByte);
    return ~(((y & low7) + low7) | y | low7);
}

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
    Line_Quotes quotes;
    const uint32_t line_no = char_cur.line;
    if (char_cur.column >= 7 && char_cur.column <= 72) {
        if (char_cur.ch2 == 0) quotes.Count(char_cur.ch);
        line[count++] = char_cur;
    }
    // Each character is read into the next place of the line and kept there when
    // it is one of columns 7 to 72; the first one of another line is the next
    // char_cur.
    for (;;) {
        count = Take_Single_Bytes(line, count, quotes);
        Char_Base& rec = line[count];
        Read_Record(rec);
        if (rec.eof == 1 || rec.line != line_no) {
            char_cur = rec;
            break;
        }
        if (rec.column >= 7 && rec.column <= 72 && count < Max_Line_Records) {
            if (rec.ch2 == 0) quotes.Count(rec.ch);
            ++count;
        }
    }
    Take_Line(cfg_in, count, quotes);
    if (char_cur.eof == 1) Check_Quotes_At_End();
}

void Characte_Cob::Check_Quotes_At_End() {
    if (sw_quotes_checked != 0 || cfg->sw_cross != '1') return;
    sw_quotes_checked = 1;
    Check_Quotes();
}

uint32_t Characte_Cob::Take_Single_Bytes(Char_Base* line, uint32_t count, Line_Quotes& quotes) {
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
        // The run is measured first, sixteen or eight bytes at a time while
        // none of them may stop it, and its records written after.
        uint32_t run = 0;
        bool stopped = false;
#if defined(__SSE2__)
        // A signed comparison finds the bytes below 0x20 and those from 0x80
        // on in one step, as May_Stop tests them.
        const __m128i below = _mm_set1_epi8(0x20);
        const __m128i single_quotes = _mm_set1_epi8('\'');
        const __m128i double_quotes = _mm_set1_epi8('"');
        for (; run + 16 <= room; run += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos + run));
            const auto stops = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, below)));
            // The bytes before the first that may stop it are in the run.
            const uint32_t in_run = stops != 0 ? (1u << std::countr_zero(stops)) - 1 : 0xFFFFu;
            const auto s = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, single_quotes))) & in_run;
            const auto d = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, double_quotes))) & in_run;
            if ((s | d) != 0) {
                quotes.single += static_cast<uint32_t>(std::popcount(s));
                quotes.dbl += static_cast<uint32_t>(std::popcount(d));
            }
            if (stops != 0) {
                run += static_cast<uint32_t>(std::countr_zero(stops));
                stopped = true;
                break;
            }
        }
#endif
        // The quotes of eight bytes, those at the bits of mask alone.
        const auto count_quotes = [&](uint64_t x, uint64_t mask) {
            if (((Match_Bits(x, '\'') | Match_Bits(x, '"')) & mask) == 0) [[likely]] return;
            const uint64_t s = Exact_Match_Bits(x, '\'') & mask;
            const uint64_t d = Exact_Match_Bits(x, '"') & mask;
            quotes.single += static_cast<uint32_t>(std::popcount(s));
            quotes.dbl += static_cast<uint32_t>(std::popcount(d));
        };
        for (; !stopped && run + 8 <= room; run += 8) {
            uint64_t x;
            std::memcpy(&x, bytes + pos + run, 8);
            const uint64_t stops = Stop_Bits(x);
            if (stops != 0) {
                // The bytes before the first that may stop it are in the run.
                const int plain = std::countr_zero(stops) / 8;
                count_quotes(x, (uint64_t{1} << (8 * plain)) - 1);
                run += static_cast<uint32_t>(plain);
                break;
            }
            count_quotes(x, ~uint64_t{0});
        }
        for (; run < room && !kKeptStops.stop[bytes[pos + run]]; ++run) quotes.Count(bytes[pos + run]);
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

void Characte_Cob::Take_Line(Common_Link1* cfg_in, uint32_t count, Line_Quotes quotes) {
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
    const bool quoted = quotes.Any();
    if (quoted) {
        // The program text's quotes: those from column 8 on.
        if (count > 0 && line[0].column == 7 && line[0].ch2 == 0) {
            quotes.single -= line[0].ch == '\'';
            quotes.dbl -= line[0].ch == '"';
        }
        cnt_single_quote += static_cast<int32_t>(quotes.single);
        cnt_double_quote += static_cast<int32_t>(quotes.dbl);
        const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
        cnt_quote += static_cast<int32_t>(quote == '\'' ? quotes.single : quote == '"' ? quotes.dbl : 0);
    }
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
