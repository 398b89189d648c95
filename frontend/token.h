// The tokenizers (module "token"). Token sits between the character reader of the
// member being read and the word chain: downward a window of the last 1000
// character records, with push-back, stepping back, a look at the reader's next
// record and the replay of a stretch already in the window; upward a table of 200
// tokens filled a little ahead of the word chain. Both slide by half when full, so
// a program of any length is read in fixed memory. The language tokenizer
// supplies the scanning; TokenCob is the COBOL one, with COPY members and
// REPLACING.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/templateV02.h"
#include "frontend/characte.h"
#include "frontend/division_codes.h"
#include "frontend/kind_letters.h"
#include "frontend/reader_letters.h"
#include "frontend/token_copy.h"
#include "frontend/token_stores.h"

class Common_Link1;

// Pooled: the tokenizer of a program freed is kept for the next program.
class Token : public Pooled_Allocation {
public:
    static constexpr uint32_t Size_Char_Window = 1000;
    static constexpr uint32_t Size_Token_Table = 200;  // even: the slide moves half
    static constexpr uint32_t Token_Ahead = 20;        // most tokens read ahead
    // The longest COBOL token text; one more byte ends the run with the length
    // message. The assembler and JCL tokenizers keep to Short_Text_Limit.
    static constexpr std::size_t Token_Text_Limit = Token_Text::Limit;
    static constexpr std::size_t Short_Text_Limit = 200;
    static_assert(Size_Char_Window < Char_Window::Ring);

    explicit Token(Common_Link1* cfg);
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    // Slot 3: deletes the reader and the pairs in force, prints the end line.
    virtual ~Token();

    // Slot 0: scans and returns the next token.
    virtual Token_Base Token_Built(Common_Link1* cfg);
    // Slot 1: the same scanner without COPY, comment or REMARKS handling (replays).
    virtual Token_Base Token_Built2(Common_Link1* cfg);
    // Slot 2: applies the REPLACING pairs in force to the newest token of the table.
    virtual void Token_Replace(Common_Link1* cfg);
    // Token_Built written over the fields of an entry of the token table, as
    // the table takes each token: the base takes Token_Built's value, the
    // COBOL tokenizer builds the token in the entry itself.
    virtual void Token_Built_Into(Common_Link1* cfg, Token_Base& entry);

    // The next token for the word chain; valid until the next call. At the end
    // the end-of-source token is delivered on every call.
    Token_Base* Token_Next(Common_Link1* cfg);
    Token_Base* Token_Prev(Common_Link1* cfg);
    // Reads the next token into the table: scanned, replaced, the table slid.
    void Read_Token(Common_Link1* cfg);
    void Token_Back(Common_Link1* cfg);
    void Token_Shift(Common_Link1* cfg);

    // Counts the word chain takes over at the end.
    uint32_t cnt_line_member = 0;  // lines of the member that ended last; at the end, of the main source
    uint32_t cnt_line_all = 0;     // lines of every member read, each time it is read
    uint32_t cnt_comment = 0;      // Kind_Comment tokens of the analysed program's own member
    uint32_t cnt_comment_all = 0;  // all Kind_Comment tokens

protected:
    // ---- the character window
    Char_Pos* Char_Next(Common_Link1* cfg) {
        // The common step: a record the reader has ready goes at once to the
        // end of a window with room, as Char_Read would put it there.
        if (Common_Step_Open()) {
            if (Char_Base* read = reader->Next_Ready()) {
                rec_read = read;
                tbl_char[++cnt_char] = *read;
                Deliver_Last(*read, char_cur.rec.line);
                return &char_cur;
            }
        }
        return Char_Next_Any(cfg);
    }
    // Takes the records that Char_Next's common step would deliver one after
    // another, while take(record) consumes them; a record consumed is not made
    // char_cur on its own, the last one consumed is char_cur at the end, as if
    // Char_Next had delivered each. take consumes room records at most: the
    // one after them is refused. Returns the first record take refuses,
    // delivered as Char_Next delivers it, or null when the common step ends
    // first: Char_Next then delivers the next record.
    template <class Take>
    Char_Pos* Char_Take_Common(Take&& take, std::size_t room) {
        bool started = false;
        return Char_Take_Common_Two(take, room, [](const Char_Base&) { return false; }, take, 0, nullptr, started);
    }
    // Char_Take_Common for the token's text: the single-byte records that
    // fits(record) accepts, room of them at most, are written after buf_token's
    // text and taken into it at once, as Append_Char would append them one by
    // one. Returns what Char_Take_Common returns.
    template <class Fits>
    Char_Pos* Char_Append_Common(Fits&& fits, std::size_t room) {
        char* const run = buf_token.data() + buf_token.size();
        char* out = run;
        Char_Pos* const c = Char_Take_Common(
            [&](const Char_Base& r) {
                if (!fits(r)) return false;
                *out++ = static_cast<char>(r.ch);
                return true;
            },
            room);
        if (out != run) buf_token.Set_Size(buf_token.size() + static_cast<std::size_t>(out - run));
        return c;
    }
    // Char_Take_Common with skip, and when start accepts the record skip
    // refuses, on with take from the record after it, in the same pass: the
    // same records are taken and the same one delivered last as by a call with
    // skip, a delivery of that record and a call with take. started tells
    // whether start accepted one; *first is then that record as Char_Next
    // would have delivered it. skip and take consume skip_room and take_room
    // records at most.
    template <class Skip, class Start, class Take>
    Char_Pos* Char_Take_Common_Two(Skip&& skip, std::size_t skip_room, Start&& start, Take&& take,
                                   std::size_t take_room, Char_Pos* first, bool& started) {
        if (!Common_Step_Open()) return nullptr;
        Char_Base* run = nullptr;
        uint32_t count = reader->Ready_Run(&run);
        if (count > Size_Char_Window - cnt_char) count = Size_Char_Window - cnt_char;
        // The records go to the ring's places after the last record; a run
        // stops where the ring wraps round, so those places follow one another.
        const uint32_t first_place = (tbl_char.Start() + cnt_char + 1) & (Char_Window::Ring - 1);
        if (count > Char_Window::Ring - first_place) count = Char_Window::Ring - first_place;
        uint32_t taken = 0;
        bool refused = false;
        // The reader's run holds no end-of-file record: that one is the last
        // of its table and never ready for the common step. Both loops step
        // one pointer up to their end.
        const uint32_t skip_end = count > skip_room ? static_cast<uint32_t>(skip_room) : count;
        {
            const Char_Base* r = run;
            const Char_Base* const end = run + skip_end;
            while (r != end && skip(*r)) ++r;
            taken = static_cast<uint32_t>(r - run);
        }
        if (taken < count) refused = true;
        if (refused && start(run[taken])) {
            started = true;
            refused = false;
            first->rec = run[taken];
            first->index = cnt_char + taken + 1;
            first->base = cnt_shift_char;
            first->prev_line = taken >= 1 ? run[taken - 1].line : char_cur.rec.line;
            ++taken;
            const uint32_t take_end = count - taken > take_room ? taken + static_cast<uint32_t>(take_room) : count;
            const Char_Base* r = run + taken;
            const Char_Base* const end = run + take_end;
            while (r != end && take(*r)) ++r;
            taken = static_cast<uint32_t>(r - run);
            if (taken < count) refused = true;
        }
        // The records stored: those taken and the one refused, the last delivered.
        const uint32_t stored = taken + (refused ? 1 : 0);
        if (stored == 0) return nullptr;
        Store_Run(tbl_char.Places() + first_place, run, stored);
        const uint32_t prev_line = stored >= 2 ? run[stored - 2].line : char_cur.rec.line;
        cnt_char += stored;
        reader->Take_Ready(stored);
        rec_read = &run[stored - 1];
        Deliver_Last(*rec_read, prev_line);
        return refused ? &char_cur : nullptr;
    }
    // Puts the records of a run taken by the common step in their window
    // places. A window record before the last is read again only by a replay,
    // and a replay takes a stretch of an operand of a COPY statement: outside
    // one, only the last record of the run is stored.
    void Store_Run(Char_Base* places, const Char_Base* run, uint32_t stored) {
        if (sw_copy == Copy_None) {
            places[stored - 1] = run[stored - 1];
            return;
        }
        std::memcpy(places, run, stored * sizeof(Char_Base));
    }
    // Whether Char_Next's common step may apply: no push-back, no replay, the
    // last window record delivered, room after it and no end of the source.
    bool Common_Step_Open() const {
        return sw_char_unget == 0 && sw_replay == 0 && pos_char == cnt_char && cnt_char < Size_Char_Window &&
               tbl_char[cnt_char].eof != 1;
    }
    // Makes the last window record, a copy of rec, char_cur; prev_line: the
    // line of the one delivered before it.
    void Deliver_Last(const Char_Base& rec, uint32_t prev_line) {
        pos_char = cnt_char;
        char_cur.prev_line = prev_line;
        char_cur.rec = rec;
        char_cur.index = pos_char;
        char_cur.base = cnt_shift_char;
    }
    // Char_Next's every other step: a push-back, a replay, a record of the
    // window, the window's slide, the reader's Fill and a member's end.
    Char_Pos* Char_Next_Any(Common_Link1* cfg);
    Char_Pos* Char_Peek(Common_Link1* cfg);
    Char_Pos* Char_Prev(Common_Link1* cfg);
    // The next Char_Next or Char_Prev delivers the character last delivered again.
    void Char_Back(Common_Link1*) { sw_char_unget = 1; }
    void Char_Shift(Common_Link1* cfg);
    // Writes the end-of-file sentinel at window index 0.
    void Put_Sentinel();
    // Appends the reader's next record to the window when the last one has been
    // delivered; returns the record appended, or nullptr.
    const Char_Base* Char_Read(Common_Link1* cfg) {
        if (cnt_char > 0 && tbl_char[cnt_char].eof == 1) return nullptr;
        if (cnt_char > pos_char) return nullptr;
        if (cnt_char == Size_Char_Window && pos_char == cnt_char) Char_Shift(cfg);
        rec_read = reader->Next_Char(cfg);
        if (rec_read->eof == 1) return Read_After_Member_End(cfg);
        tbl_char[++cnt_char] = *rec_read;
        return rec_read;
    }
    // Char_Read once the reader has delivered its end-of-file record.
    const Char_Base* Read_After_Member_End(Common_Link1* cfg);
    // Char_Next while a stretch of the window is replayed.
    Char_Pos* Char_Next_Replay();
    void Char_Return(Common_Link1* cfg);
    // Re-reads length records recorded at window index start while the window had
    // slid lk_2 records; they are delivered from index start + 1.
    void Replay_Start(Common_Link1* cfg, uint32_t lk_2, uint32_t start, uint32_t length);
    // The same for the records of a pseudo-text kept as it was scanned: the
    // length records after its two opening '='.
    void Replay_Kept(Common_Link1* cfg, const std::vector<Char_Base>& records, uint32_t length);
    // Replays the records from index start + 1 to index end.
    void Begin_Replay(uint32_t start, uint32_t end);
    // The record at index i of the stretch replayed: of the kept records
    // during Replay_Kept, else of the window.
    const Char_Base& Replay_Record(uint32_t i) const { return replay_kept != nullptr ? replay_kept[i] : tbl_char[i]; }
    void Replay_End(Common_Link1* cfg);
    // dst = src, folded to upper case when SW_INFO1_SHIFT is '0'.
    void Word_Upper(Common_Link1* cfg, const std::string& src, std::string& dst);
    // Whether text folded by Word_Upper is the keyword word (upper-case letters
    // and hyphens), without folding a copy.
    static bool Upper_Is(Common_Link1* cfg, std::string_view text, std::string_view word) {
        if (text.size() != word.size()) return false;
        return Upper_Is_Sized(cfg, text, word);
    }
    // Upper_Is for a text as long as the word.
    static bool Upper_Is_Sized(Common_Link1* cfg, std::string_view text, std::string_view word);
    // Character classes of the scanners.
    static bool Is_Digit(unsigned char c) { return c >= '0' && c <= '9'; }
    static bool Is_One_Of(unsigned char c, const char* set) {
        for (; *set != '\0'; ++set) {
            if (c == static_cast<unsigned char>(*set)) return true;
        }
        return false;
    }

    // Appends to buf_token; more than text_limit bytes ends the run (site: line number).
    void Append_Token(int site, const std::string& text);
    void Append_Char(int site, const Char_Pos& c) {
        // The common case, a character that fits the room the text already
        // has, is a store; the rest, growing the text or passing the limit,
        // is Append_Char_Grow's.
        const std::size_t size = buf_token.size();
        if (c.rec.ch2 == 0 && size < buf_token.capacity()) [[likely]] {
            buf_token.push_back(static_cast<char>(c.rec.ch));
            return;
        }
        Append_Char_Grow(site, c);
    }
    void Append_Char_Grow(int site, const Char_Pos& c);
    // Starts tok_cur at the token's first character (the gap to the previous token).
    void Begin_Token(const Char_Pos& c) {
        pos_token = c.index;
        base_token = c.base;
        // Only the previous token's place is looked at: its line, column and
        // member are kept, its texts and other fields are not.
        tok_prev.line = tok_cur.line;
        tok_prev.column = tok_cur.column;
        tok_prev.source = tok_cur.source;
        tok_cur.text.clear();
        tok_cur.before.clear();
        tok_cur.line = c.rec.line;
        tok_cur.column = c.rec.column;
        tok_cur.eof = c.rec.eof;
        tok_cur.source = c.rec.name;
        // Only a token on the line of the previous token, in the same member, has a gap.
        tok_cur.gap = 0;
        if (tok_cur.line == tok_prev.line && tok_cur.source == tok_prev.source && tok_cur.column >= tok_prev.column) {
            tok_cur.gap = static_cast<int32_t>(tok_cur.column - tok_prev.column);
        }
        if (tok_cur.eof == 1) tok_cur.kind = Kind_None;
    }
    // Writes the token built, tok_cur with the text buf_token, over an entry
    // of the table; the entry's texts keep their storage. tok_cur itself keeps
    // no text: it is never replaced.
    void Put_Token(Token_Base& entry) const {
        // Cleared and appended to: within the room the text has, a copy of the bytes.
        entry.text.clear();
        entry.text.append(buf_token.data(), buf_token.size());
        entry.line = tok_cur.line;
        entry.column = tok_cur.column;
        entry.kind = tok_cur.kind;
        entry.eof = tok_cur.eof;
        entry.gap = tok_cur.gap;
        entry.source = tok_cur.source;
        entry.before.clear();
        entry.glued = 0;
        entry.added = 0;
    }
    // Records in the stream from the token's first character to the current one.
    uint32_t Records_Since_Token_Start() const {
        return (char_cur.base + char_cur.index) - (base_token + pos_token) + 1;
    }
    // Whether a character cannot belong to the token being built: the end of the
    // source, or a character of another member. A token left open at the end of
    // a member (a word, a literal, a pseudo-text) ends there; it never takes the
    // characters of the member read next.
    bool Outside_Token(const Char_Pos& c) const { return c.rec.eof == 1 || c.rec.name != tok_cur.source; }

    // ---- COPY members and REPLACING
    // Follows the COPY statement with the token just scanned. Comment lines
    // take no part in it, and outside one only the word COPY, of four letters
    // from a C or c, does anything: those tokens cost no call.
    void Copy_State(Common_Link1* cfg) {
        if (tok_cur.kind == Kind_Comment) return;
        if (sw_copy == Copy_None) {
            // EXEC SQL INCLUDE, a word of four letters from an E or e first.
            if ((sql_phase != Sql_None || (buf_token.size() == 4 && (static_cast<unsigned char>(buf_token[0]) & 0xDF) == 'E')) &&
                Sql_Include_Step(cfg)) {
                return;
            }
            if (buf_token.size() != 4 || (static_cast<unsigned char>(buf_token[0]) & 0xDF) != 'C') return;
        }
        Copy_State_Step(cfg);
    }
    // Follows EXEC SQL INCLUDE; true when the token took a step of it.
    bool Sql_Include_Step(Common_Link1* cfg);
    void Copy_State_Step(Common_Link1* cfg);
    void Open_Copy_Member(Common_Link1* cfg);
    void Close_Copy_Member(Common_Link1* cfg);
    void Copy_Replacing(Common_Link1* cfg);
    void Pseudo_Text(Common_Link1* cfg);
    void Replace_One(Common_Link1* cfg, Array_Char_Repl* pair);
    void Replace_Many(Common_Link1* cfg, Array_Char_Repl* pair);
    // Puts the words of a to-operand that follow the run ending with the
    // token last in tok_added, to be taken into the table after it.
    void Add_After_Run(const Token_Base& last, const std::vector<Repl_Word>& words);
    // Partial-word replacing: a tag pair, such as ==(TAG)== BY ==ACCT==, finds
    // its tag in the newest tokens that stand together without a blank and
    // makes them one word (Replace_Tag, true when it did); the word tokens
    // right after that word join it.
    void Mark_Tag_Pair(Common_Link1* cfg);
    bool Replace_Tag(Common_Link1* cfg, const Array_Char_Repl* pair);
    bool Glue_To_Joined(Common_Link1* cfg, const T_List_Save<Array_Char_Repl>* pairs);
    // Whether the words of a pair match ignoring case: under SW_INFO1_SHIFT 0,
    // for an operand that is not in quotes.
    static bool Folds(Common_Link1* cfg, const std::string& from);
    // Whether the member may be opened: one path component, not on the nesting
    // path; the path is formed for the reader of the given sub-type.
    bool Copy_Member_Allowed(Common_Link1* cfg, const std::string& member, char sub_type);
    // Makes a reader of copy_name, of the tokenizer's language and the given
    // sub-type, the current one, the current reader kept on the nesting stack. A
    // name that may not be opened gets the warning and nothing changes.
    bool Open_Member(Common_Link1* cfg, char sub_type);
    // The warning for a member that is not opened.
    void Member_Not_Opened(Common_Link1* cfg, const std::string& member);
    // The warning for a COPY statement whose next token, the one just
    // scanned, names no member: the token, its line and its member.
    void No_Member_Name(Common_Link1* cfg);
    // Collects the words of one REPLACING operand in its own form, each with
    // the kind its scan gives it.
    std::vector<Repl_Word> Operand_Words(Common_Link1* cfg, const std::string& text, uint32_t pos, uint32_t base,
                                         uint32_t records);
    // The longest from-operand of the pairs in force for the member being
    // read, less one word: the tokens Token_Next keeps read after the one it
    // delivers, so that a run of that many is matched before its first token
    // goes out.
    static uint32_t Run_Reach(const T_List_Save<Array_Char_Repl>* pairs);

    // ---- the character window and its replay (token.cpp)
    std::unique_ptr<Characte> reader;               // reader of the member being read, owned
    Char_Base* rec_read = nullptr;                  // record last obtained from the reader
    Char_Window tbl_char;                           // the window; record 0 is an end-of-file sentinel
    uint32_t cnt_char = 0;                          // index of the last filled window record
    uint32_t pos_char = 0;                          // window index of the character last delivered
    uint32_t cnt_shift_char = 0;                    // records slid out of the window so far
    Char_Pos char_cur;                              // the character last delivered by Char_Next or Char_Prev
    Char_Pos char_peek;                             // the character last seen by Char_Peek
    Char_Pos* char_ptr = nullptr;                   // the character the scanner looks at: char_cur or char_peek
    uint8_t sw_char_unget = 0;                      // 1: the next Char_Next or Char_Prev keeps char_cur
    uint8_t sw_replay = 0;                          // 1 while a stretch of the window is replayed
    uint32_t start_replay = 0;                      // window index the replay starts after; Char_Prev's bound
    uint32_t pos_replay = 0;                        // window index of the character last replayed
    uint32_t end_replay = 0;                        // window index of the replayed stretch's last record
    const Char_Base* replay_kept = nullptr;         // the kept records Replay_Kept replays, else null

    // ---- the pseudo-texts of a COPY statement, kept (token_copy.cpp)
    // A pseudo-text operand of REPLACING is scanned again for its words once
    // its pair is complete. It may run over many lines, and the window may
    // then have slid past its start: its records are kept as it is scanned.
    // The last two of the statement are kept, a pair's from- and to-operand,
    // each with the window place of its first record.
    struct Kept_Pseudo_Text {
        uint32_t pos = 0;
        uint32_t base = 0;
        std::vector<Char_Base> records;
    };
    Kept_Pseudo_Text pseudo_kept[2];
    uint8_t pseudo_next = 0;                        // the entry of pseudo_kept the next one goes to
    // The entry for a pseudo-text of the COPY statement starting with the
    // record first (at the window place pos_token, base_token), or null when
    // none is kept: outside a COPY statement, in EXEC SQL INCLUDE, or during
    // a replay.
    std::vector<Char_Base>* Keep_Pseudo_Text(const Char_Base& first);
    // The kept records of the pseudo-text first delivered at window index pos
    // with base records slid out, or null.
    const std::vector<Char_Base>* Kept_Records(uint32_t pos, uint32_t base) const;

    // ---- the token table (token.cpp)
    Token_Ring<Size_Token_Table + 1> tbl_token;     // the tokens; entry 0 is the end-of-source sentinel
    uint32_t cnt_return_token = 0;                  // index of the token last delivered
    uint32_t cnt_read_token = 0;                    // index of the token last read into the table
    uint32_t cnt_token_owed = 0;                    // tokens joined into others, to be read ahead again
    uint32_t run_reach = 0;                         // Run_Reach of the pairs in force for the member being read
    // The words a pseudo-text to-operand has beyond the run it replaced, each
    // a token of its own: the table takes them, in order, before it takes
    // the next token scanned.
    std::vector<Token_Base> tok_added;
    std::size_t tok_added_next = 0;                 // the first of tok_added not yet in the table
    // Takes the next of tok_added into the table entry; true when there was one.
    bool Take_Added(Token_Base& entry);
    uint8_t sw_token_unget = 0;                     // 1: the next Token_Next delivers the same token again
    const std::string* pgm_name = nullptr;          // the configuration's program name at construction
    // Writes the end-of-source sentinel at table index 0.
    void Put_Token_Sentinel();

    // ---- the token being scanned (token.cpp helpers, the language scanners)
    Token_Base tok_cur;                             // the token being built
    Token_Base tok_prev;                            // the previous token's line, column and member: its place gives the gap
    Token_Text buf_token;                           // text of the token being scanned
    Token_Text buf_prev;                            // text of the previous token
    uint32_t pos_token = 0;                         // window index of the token's first character
    uint32_t base_token = 0;                        // cnt_shift_char when that character was delivered
    uint32_t len_token = 0;                         // character records of the token: a pseudo-text's replay length
    uint32_t pos_token_prev = 0;                    // pos_token of the previous token
    uint32_t base_token_prev = 0;                   // base_token of the previous token
    uint32_t len_token_prev = 0;                    // len_token of the previous token
    uint8_t sw_remarks = 0;                         // 1 while in the REMARKS paragraph (token_cob.cpp)
    std::size_t text_limit = Token_Text_Limit;      // the longest text the language's tokens have

    // ---- COPY members and REPLACING (token_copy.cpp)
    // The phases of sw_copy through one COPY statement.
    enum Copy_Phase : uint8_t {
        Copy_None = 0,       // no COPY statement under way
        Copy_Name_Next = 1,  // the word COPY has been scanned; the next token is the member name
        Copy_Statement = 2,  // the name has been taken; the tokens up to the period are the rest
        Copy_Open_Next = 3,  // the statement has ended; the member opens at the next Token_Built
        Copy_No_Name = 4,    // no word or literal followed COPY: the tokens up to the period are passed over
    };
    Copy_Phase sw_copy = Copy_None;                 // where the tokenizer stands in a COPY statement
    // EXEC SQL INCLUDE name END-EXEC reads its member as COPY name. does.
    enum Sql_Phase : uint8_t {
        Sql_None = 0,  // no EXEC just before
        Sql_Exec = 1,  // EXEC scanned; SQL may follow
        Sql_Sql = 2,   // EXEC SQL scanned; INCLUDE may follow
    };
    Sql_Phase sql_phase = Sql_None;
    bool copy_by_include = false;                   // the statement under way is EXEC SQL INCLUDE
    char sw_pgm_jcl = ' ';                          // language letter (reader_letters.h): the reader of every member
    char jcl_sub_type = Sub_Type_Source;            // sub-type of a JCL member's reader
    const std::string* copy_name = nullptr;         // pooled name of the member to open
    T_Stack_Save<Wk_Nest> stk_nest;                 // the including members' readers and pairs
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_active;   // pairs in force for the member being read
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_pending;  // pairs of the COPY statement being scanned
    Array_Char_Repl repl_work;                      // the pair being collected
    std::string buf_from;                           // text of a from-operand
    std::string buf_to;                             // text of a to-operand
    uint32_t cnt_member_switch = 0;                 // members opened or closed so far
    uint32_t member_switch_token = 0;               // cnt_member_switch when the token being built started
    T_List_Save<Array_Char_Repl>* repl_token = nullptr;          // pairs in force where the token started
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_closed;   // a closed member's pairs, kept for its last token
    // The language's Token_Replace applies the pairs in force where the token
    // started and does nothing without them: Token_Next then spares the call.
    bool replace_by_pairs = false;

private:
    // Read_Token, written out in Token_Next where nearly every token is read:
    // that read costs no call of its own.
    [[gnu::always_inline]] void Read_Token_Inline(Common_Link1* cfg);
    // The scanning state that a replay puts aside and gives back: the texts of
    // the token and of the previous one, both tokens, the character last
    // delivered with its push-back, and the token's window position.
    auto Scan_State() {
        return std::tie(buf_token, buf_prev, tok_cur, tok_prev, char_cur, sw_char_unget, pos_token, base_token);
    }
    std::tuple<Token_Text, Token_Text, Token_Base, Token_Base, Char_Pos, uint8_t, uint32_t, uint32_t> scan_save;  // Scan_State during a replay
};

// The COBOL tokenizer.
class TokenCob : public Token {
public:
    // Opens the analysed program's source and reads the first ten tokens.
    explicit TokenCob(Common_Link1* cfg);
    ~TokenCob() override;

    Token_Base Token_Built(Common_Link1* cfg) override;
    Token_Base Token_Built2(Common_Link1* cfg) override;
    void Token_Replace(Common_Link1* cfg) override;
    void Token_Built_Into(Common_Link1* cfg, Token_Base& entry) override;

    // The division the scanner stands in (division below).
    char Get_Division() const { return division; }

private:
    void Dispatch(Common_Link1* cfg);
    void Token_Sep(Common_Link1* cfg);
    void Token_Word(Common_Link1* cfg);
    // Token_Word after its first character; taken: the first run of the word's
    // characters is in buf_token already, and c is what taking it returned.
    void Token_Word_Rest(Common_Link1* cfg, Char_Pos* c, bool taken);
    // The end of a word: the sign of a number, and the keywords that switch the division.
    void Word_End(Common_Link1* cfg);
    // Word_End for a word as long as one of those keywords.
    void Word_End_Keyword(Common_Link1* cfg);
    void Token_Remarks(Common_Link1* cfg);
    void Token_Comment(Common_Link1* cfg);
    void Token_Literal(Common_Link1* cfg);
    // The warning for a literal that its line leaves open.
    void Literal_Not_Closed(Common_Link1* cfg);
    // Comment-entries of the identification division.
    bool Is_Comment_Entry_Header(Common_Link1* cfg, unsigned char first) const;
    bool Is_Comment_Entry_Word() const;
    // Follows the comment-entry with the token just scanned: only after the
    // paragraph's word is there a step to take (Comment_Entry_Step).
    void Comment_Entry_State() {
        if (sw_comment_entry == Comment_Entry_Word) Comment_Entry_Step();
    }
    void Comment_Entry_Step();
    bool In_Comment_Entry(const Char_Pos& c) const;
    static bool Is_Quote_Char(unsigned char c) { return c == '\'' || c == '"'; }
    void Token_Relation(Common_Link1* cfg);
    void Token_Equal(Common_Link1* cfg);
    // Scans the rest of a comment or REMARKS line; remarks: test for its end.
    void Scan_Line(Common_Link1* cfg, int site, bool remarks);
    bool Remarks_End(Common_Link1* cfg);
    // Counts a Kind_Comment token: in the analysed program's own member, and in all.
    void Count_Comment();
    // The character after a separator: a look at the reader, or during a replay
    // the next record itself.
    Char_Pos* Look_Ahead(Common_Link1* cfg);

    // The division code, Division_Environment in the data division too: whether ( ) : end a word.
    char division = Division_Identification;
    // Where the scanner stands in a paragraph of the identification division
    // whose text is a comment-entry (AUTHOR and the like).
    enum Comment_Entry_Phase : uint8_t {
        Comment_Entry_None = 0,  // in none
        Comment_Entry_Word = 1,  // the paragraph's word has been scanned; its period starts the text
        Comment_Entry_Text = 2,  // in the text: up to the next line with something in Area A
    };
    Comment_Entry_Phase sw_comment_entry = Comment_Entry_None;
    uint32_t comment_entry_word_line = 0;               // place of the paragraph's word
    uint32_t comment_entry_word_column = 0;
    uint32_t comment_entry_line = 0;                    // line of the period that starts the text
    const std::string* comment_entry_member = nullptr;  // and its member
    std::string buf_sep;  // the separator held while Token_Word decides whether it belongs to the word
    Char_Pos word_first;  // the first character of a word that Token_Built_Into starts in its run of blanks
};
