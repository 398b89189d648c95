// The character reader (module "characte"): reads one source member byte by byte
// and hands the tokenizer one character record at a time. A record is one byte,
// or both bytes of a Shift-JIS double-byte character, with its line, column and
// member name. The records wait in a table of 800 that the language's Fill keeps
// topped up and slides by half, so a member of any length is read in fixed
// memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/node_pool.h"
#include "platform/files.h"
#include "platform/sjis.h"

class Common_Link1;

// One character record.
struct Char_Base {
    const std::string* name = nullptr;  // member name, borrowed; the same pointer in every record
    uint32_t line = 0;                  // line in the member, from 1
    uint32_t column = 0;                // column, from 1; a double-byte character's first byte
    unsigned char ch = 0;               // the byte; a NUL byte of the file is a blank
    unsigned char ch2 = 0;              // second byte of a double-byte character, else 0
    unsigned char nul = 0;              // ends ch, ch2 as a text of one or two bytes
    int32_t eof = 0;                    // 1 in the end-of-file record

    // The character as a text of one or two bytes.
    std::string Text() const {
        std::string s(1, static_cast<char>(ch));
        if (ch2 != 0) s.push_back(static_cast<char>(ch2));
        return s;
    }
};

// A table of n records of which only those written are ever read: it is not
// cleared when it is made. The readers and the tokenizer make one for every
// source and COPY member (19 to 24 KB each); their indices never pass the last
// record written, and a slide copies the records above it only to places that
// are not read until written again.
template <class T, std::size_t N>
class Unset_Table {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    Unset_Table() {}
    T& operator[](std::size_t i) { return rec[i]; }
    const T& operator[](std::size_t i) const { return rec[i]; }
    T* data() { return rec; }

private:
    union {
        T rec[N];
    };
};

// The reader's record table: n places seen at an offset into an array with
// spare places after them, so that a slide moves where index 0 is instead of
// copying the records that stay; only a slide that would pass the array's end
// copies the records it keeps back to the array's start.
template <std::size_t N, std::size_t Spare>
class Slide_Table {
public:
    Slide_Table() = default;
    Slide_Table(const Slide_Table&) = delete;
    Slide_Table& operator=(const Slide_Table&) = delete;
    Char_Base& operator[](std::size_t i) { return at[i]; }
    const Char_Base& operator[](std::size_t i) const { return at[i]; }
    // Index n becomes index 0; the records of indices keep to last, keep at
    // least n, are kept, and those before keep may be lost: a slide that
    // passes the array's end copies only the records that are read again.
    void Slide(std::size_t n, std::size_t keep, std::size_t last) {
        if (at + n + N <= places.data() + N + Spare) {
            at += n;
            return;
        }
        std::memmove(places.data() + (keep - n), at + keep, (last - keep + 1) * sizeof(Char_Base));
        at = places.data();
    }

private:
    Unset_Table<Char_Base, N + Spare> places;
    Char_Base* at = places.data();
};

// Pooled: a reader freed is kept for the next member read (see Take_Large).
class Characte : public Pooled_Allocation {
public:
    static constexpr uint32_t Size_Tbl_Char_Base = 800;  // even: the slide moves half
    static constexpr uint32_t Size_Block = 16384;        // bytes of the file read at a time
    static constexpr uint32_t Max_Line_Records = 66;     // columns 7 to 72 of a line
    static constexpr unsigned char Byte_Cr = 13;         // the bytes that end a line: CR, LF, or both
    static constexpr unsigned char Byte_Lf = 10;

    // Forms the file name from the language and sub-type, opens the member (the
    // analyst may retry or stop while it cannot be opened) and prints the start line.
    Characte(Common_Link1* cfg, const std::string* member, char lang, char sub_type);
    Characte(const Characte&) = delete;
    Characte& operator=(const Characte&) = delete;
    // Closes the file and prints the end line. Owners delete readers through the base.
    virtual ~Characte();

    // Slot 0: tops up the table; the base reader buffers nothing.
    virtual void Fill(Common_Link1* cfg);

    // The next record; valid until the next call. At the end the end-of-file
    // record is delivered again on every call.
    Char_Base* Next_Char(Common_Link1* cfg) {
        if (sw_unget == 1) {
            sw_unget = 0;
            return &tbl_char[pos_char];
        }
        if (!Topped_Up()) Fill(cfg);
        if (pos_char < Ready()) ++pos_char;
        return &tbl_char[pos_char];
    }
    // Next_Char's common step: the next record when more than a line's width
    // of records may be delivered after it, or the end-of-file record is in the
    // table, so that nothing is read; null, and nothing taken, otherwise. That
    // record is never the end-of-file record: it is the last of the table.
    Char_Base* Next_Ready() {
        if (sw_unget != 0 || pos_char >= Common_Limit()) return nullptr;
        return &tbl_char[++pos_char];
    }
    // The record Next_Ready would deliver, without taking it; null when it
    // would deliver none.
    const Char_Base* Peek_Ready() const {
        if (sw_unget != 0 || pos_char >= Common_Limit()) return nullptr;
        return &tbl_char[pos_char + 1];
    }
    // The records Next_Ready would deliver one after another, the first at
    // *first, without taking them: their number. None of them is the
    // end-of-file record. Take_Ready(n) takes the first n.
    uint32_t Ready_Run(Char_Base** first) {
        const uint32_t limit = Common_Limit();
        if (sw_unget != 0 || pos_char >= limit) return 0;
        *first = &tbl_char[pos_char + 1];
        return limit - pos_char;
    }
    void Take_Ready(uint32_t n) { pos_char += n; }
    // The next Next_Char delivers the same record again (one level).
    void Unget_Char(Common_Link1* cfg);
    // Steps back one record.
    Char_Base* Back_Char(Common_Link1* cfg);

    // The file name of a member: path, "\", name and "." suffix, the path and
    // suffix taken from the configuration's file-name slots by language and sub-type.
    static std::string Make_File_Path(Common_Link1* cfg, char lang, char sub_type, const std::string& member);

    const std::string* Get_Name() const { return name; }
    const std::string& Get_File_Path() const { return file_path; }
    // The file the member was opened from, as the folder names it: found once,
    // on the first call, since an open member stays the same file.
    const std::string& Get_Resolved_Path();

    // Line counter; at the end of the member its number of lines (run mode '1').
    uint32_t cnt_line = 1;
    // Set by the tokenizer once it has added this member's lines to its total.
    uint8_t sw_line_counted = 0;

protected:
    // Reads the next character of the file into char_cur.
    void Get_Char(Common_Link1* cfg);
    // Reads the next character of the file into rec, every field of it; at the
    // end of the file the end-of-file record. char_cur is not looked at.
    void Read_Record(Char_Base& rec);
    // Read_Record's rare steps: the trail byte after a lead byte, and the
    // end-of-file record.
    void Take_Trail(Char_Base& rec);
    void End_Record(Char_Base& rec);
    // The slide: when the consumer is near the last of 660 or more records, the
    // upper half moves down. The records before the one before the current
    // one are not read again: a slide may lose them.
    void Shift_Table(Common_Link1* cfg);
    // Appends char_cur as the next record.
    void Append_Record() { tbl_char[++cnt_char] = char_cur; }
    // Index of the last record that may be delivered: the records after it are
    // held back until the reader knows what follows them.
    uint32_t Ready() const { return cnt_char - cnt_held; }
    // Whether the end-of-file record is in the table.
    bool End_In_Table() const { return cnt_char > 0 && tbl_char[cnt_char].eof == 1; }
    // The last record Next_Ready may deliver: a line's width before the last
    // ready one, where Next_Char would not fill yet; once the end of the file
    // is in the table, where Next_Char never fills, the last ready one before
    // the end-of-file record. 0 when there is none.
    uint32_t Common_Limit() const {
        const uint32_t ready = Ready();
        if (ready > pos_char + 72) return ready - 72;
        if (!End_In_Table()) return 0;
        return ready < cnt_char ? ready : cnt_char - 1;
    }
    // Whether Fill has nothing to do: the end of the file is in the table, or
    // more than a line's width of records may be delivered yet.
    bool Topped_Up() const { return End_In_Table() || (cnt_char > 0 && Ready() - pos_char > 72); }

    const std::string* name;
    Common_Link1* cfg;
    char lang;
    char sub_type;
    int32_t cnt_single_quote = 0;
    int32_t cnt_double_quote = 0;
    int32_t cnt_quote = 0;
    unsigned char char_prev = ' ';
    // 1: the language reader counts the quotes of its lines itself instead
    // of every byte of the file.
    uint8_t sw_count_by_line = 0;
    platform::Input_File file;
    // The file is read a block of size_block bytes at a time; Read_Record takes
    // its bytes from here.
    std::unique_ptr<unsigned char[]> block;
    uint32_t size_block = Size_Block;  // bytes the block holds: fewer for a short member
    uint32_t pos_block = 0;  // index of the next byte to take
    uint32_t end_block = 0;  // bytes in the block
    std::string file_path;
    std::string resolved_path;  // empty until Get_Resolved_Path finds it
    uint32_t cnt_column = 0;
    uint8_t sw_unget = 0;
    uint32_t cnt_char = 0;
    uint32_t pos_char = 0;
    uint32_t cnt_held = 0;  // records at the end of the table that are not delivered yet
    // One record more than the table holds: the COBOL reader reads a line into
    // the table after its last record, and the character after a line of full
    // width may be read into the place after the last. A line's worth more:
    // a continuation line joined to a short line with a literal open brings
    // the blanks that carry the literal to column 72 as well as its own text.
    // The spare places let every other slide move index 0 alone: a long
    // member copies its kept records back once in two slides, and a short one
    // touches no more pages of the table than two tables' worth: every page a
    // process touches first costs a page fault, which a run over many short
    // programs pays for each reader that is open at once.
    Slide_Table<Size_Tbl_Char_Base + 2 + Max_Line_Records, Size_Tbl_Char_Base> tbl_char;
    Char_Base char_cur;

    // The quote check at the end of the member: the dialogue when the counts
    // contradict the configured quote character.
    void Check_Quotes();

private:
    void Open_With_Retry();
    // Reads the next block of the file; false at its end or on a read error.
    bool Read_Block();
    // Counts the quotes of the bytes just read: every byte of the file is taken
    // once, so the counts at the end are those of the whole member.
    void Count_Quotes(const unsigned char* bytes, uint32_t count);
    void Uncount_Quote(unsigned char trail);
};

// Inline: the COBOL reader reads every character that its runs leave with it.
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
        if (byte != Byte_Cr && byte != Byte_Lf) {
            ++cnt_column;
            rec.ch = byte == 0 ? ' ' : byte;
            rec.line = cnt_line;
            rec.column = cnt_column;
            char_prev = byte;
            if (platform::is_sjis_lead(byte)) Take_Trail(rec);
            return;
        }
        if (byte == Byte_Cr || char_prev != Byte_Cr) {
            ++cnt_line;
            cnt_column = 0;
        }
        char_prev = byte;
    }
}

// The COBOL reader: keeps columns 7 to 72 and joins continuation lines. A
// continuation line continues the last line before it that is neither blank
// nor a comment or debugging line, as compilers read it. So the end of each
// line, its trailing blanks and the blank and comment lines after it, is held
// back until the next line that decides it has been read: a continuation drops
// them (a continued literal keeps its own trailing blanks) and the comment lines
// come after the continuation line; any other line lets them through as they
// are. A held end that fills the table (more than 733 records: some ten lines
// of full width) ends the line.
class Characte_Cob : public Characte {
public:
    Characte_Cob(Common_Link1* cfg, const std::string* member, char sub_type);

    void Fill(Common_Link1* cfg) override;

    // Feeds one character to the literal tracker; returns the quote of the
    // literal open before the call, 0 when none was. Mode 1 marks the first
    // character of a continuation line.
    char Inq_sw_literal(Common_Link1* cfg, int mode, unsigned char c);

private:
    // The quotes of each kind among the characters of a line kept so far,
    // column 7 included: the line's quotes from column 8 on are the program
    // text's, counted for the quote check.
    struct Line_Quotes {
        uint32_t single = 0;
        uint32_t dbl = 0;
        void Count(unsigned char c) {
            single += c == '\'';
            dbl += c == '"';
        }
        bool Any() const { return single + dbl != 0; }
    };
    // Reads the next line of the file, columns 7 to 72, into the table after
    // its last record, and takes it in.
    void Read_Line(Common_Link1* cfg);
    // Read_Line's common step: the single-byte characters of the line that
    // follow in the block, up to a line end, a lead byte or the block's end
    // (in columns 7 to 72 also a NUL byte), as Read_Record would read them one
    // by one; those of columns 7 to 72 are put at line[count] on, and their
    // quotes counted in quotes. Returns the new count.
    uint32_t Take_Single_Bytes(Char_Base* line, uint32_t count, Line_Quotes& quotes);
    // Writes the records of length single-byte characters of the current line,
    // the first in the given column.
    void Write_Run(Char_Base* out, const unsigned char* run, uint32_t length, uint32_t column) const;
    // Takes in the line of count records read after the table's last record;
    // quotes: the quotes among its characters.
    void Take_Line(Common_Link1* cfg, uint32_t count, Line_Quotes quotes);
    // The quote check, once, when the last line has been taken in (run mode '1').
    void Check_Quotes_At_End();
    // Feeds the characters of count records to the literal tracker, as
    // Inq_sw_literal in mode 0 one by one; quoted: whether one of them may be
    // a quote.
    void Track_Literals(const Char_Base* records, uint32_t count, bool quoted);
    // Runs steps(tracker, quote) on the literal tracker's state, taken out of
    // the reader and put back after; returns what the steps return.
    template <class Steps>
    uint8_t With_Literal_Track(Steps steps);
    // Puts the text of a continuation line after the held end of the continued
    // line: after its trailing blanks when keep_tail, in their place otherwise.
    // A continued literal (literal) runs to column 72 of the continued line:
    // the columns that a line shorter than that lacks are blanks of it.
    void Join_Line(const Char_Base* text, uint32_t count, bool keep_tail, bool literal);
    // Puts blank records after the record at index last for the columns of
    // its line after it up to 72; returns their number.
    uint32_t Pad_To_Column_72(uint32_t last);
    // The held lines keep their comment lines only.
    void Drop_Blank_Lines();
    // Moves the records from the current one on to the start of the table.
    void Drop_Delivered();
    void Insert_Records(uint32_t at, const Char_Base* records, uint32_t count);
    void Remove_Records(uint32_t from, uint32_t to);

    Unset_Table<Char_Base, Max_Line_Records> line_buf;  // a continuation line, out of the table while it is joined
    uint8_t sw_char_read = 0;              // 1: char_cur is the next line's first character, not taken yet
    uint8_t sw_text_seen = 0;              // 1 once a line that is neither blank nor a comment is in
    uint8_t sw_quotes_checked = 0;         // 1 once the quote check has run
    uint32_t cnt_gap = 0;                  // held records of blank and comment lines, the last of the table
    unsigned char lit_char1 = ' ';
    unsigned char lit_char2 = ' ';
    unsigned char lit_char3 = ' ';
    uint8_t sw_literal = 0;                // the quote of the literal open, 0 when none is
};
