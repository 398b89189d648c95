// The tokenizers (module "token"). Token sits between the character reader of the
// member being read and the word chain: downward a window of the last 1000
// character records, with push-back, stepping back, a look at the reader's next
// record and the replay of a stretch already in the window; upward a table of 200
// tokens filled a little ahead of the word chain. Both slide by half when full, so
// a program of any length is read in fixed memory. The language tokenizer
// supplies the scanning; TokenCob is the COBOL one, with COPY members and
// REPLACING.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "foundation/templateV02.h"
#include "frontend/characte.h"
#include "frontend/token_copy.h"

class Common_Link1;

// One token.
struct Token_Base {
    std::string text;                     // after a REPLACING pair, the replacing text
    uint32_t line = 0;                    // line of the first character in its member
    uint32_t column = 0;                  // column of the first character
    char kind = ' ';                      // S word, F literal, T separator, M comment, D end of REMARKS, G '=' or pseudo-text
    int32_t eof = 0;                      // 1 for the end-of-source token
    int32_t gap = 0;                      // column distance to the previous token on the same line, else 0
    const std::string* source = nullptr;  // member name of the first character
    std::string before;                   // the text as scanned when a REPLACING pair replaced it
};

// A character as the scanner sees it: the record, its window index and the
// number of records slid out of the window when it was delivered. base + index is
// the record's position in the whole stream.
struct Char_Pos {
    Char_Base rec;
    uint32_t index = 0;
    uint32_t base = 0;
    uint32_t prev_line = 0;  // line of the character delivered before it
};

class Token {
public:
    static constexpr uint32_t Size_Char_Window = 1000;
    static constexpr uint32_t Size_Token_Table = 200;  // even: the slide moves half
    static constexpr uint32_t Token_Ahead = 20;        // most tokens read ahead
    static constexpr std::size_t Token_Text_Limit = 200;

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

    // The next token for the word chain; valid until the next call. At the end
    // the end-of-source token is delivered on every call.
    Token_Base* Token_Next(Common_Link1* cfg);
    Token_Base* Token_Prev(Common_Link1* cfg);
    void Token_Back(Common_Link1* cfg);
    void Token_Shift(Common_Link1* cfg);

    // Counts the word chain takes over at the end.
    uint32_t cnt_line_member = 0;  // lines of the member that ended last; at the end, of the main source
    uint32_t cnt_line_all = 0;     // lines of every member read, each time it is read
    uint32_t cnt_comment = 0;      // 'M' tokens of the analysed program's own member
    uint32_t cnt_comment_all = 0;  // all 'M' tokens

protected:
    // ---- the character window
    Char_Pos* Char_Next(Common_Link1* cfg);
    Char_Pos* Char_Peek(Common_Link1* cfg);
    Char_Pos* Char_Prev(Common_Link1* cfg);
    void Char_Back(Common_Link1* cfg);
    void Char_Shift(Common_Link1* cfg);
    void Char_Read(Common_Link1* cfg);
    void Char_Return(Common_Link1* cfg);
    // Re-reads length records recorded at window index start while the window had
    // slid lk_2 records; they are delivered from index start + 1.
    void Replay_Start(Common_Link1* cfg, uint32_t lk_2, uint32_t start, uint32_t length);
    void Replay_End(Common_Link1* cfg);
    // dst = src, folded to upper case when SW_INFO1_SHIFT is '0'.
    void Word_Upper(Common_Link1* cfg, const std::string& src, std::string& dst);

    // Appends to buf_token; more than 200 bytes ends the run (site: line number).
    void Append_Token(int site, const std::string& text);
    void Append_Char(int site, const Char_Pos& c) { Append_Token(site, c.rec.Text()); }
    // Starts tok_cur at the token's first character (the gap to the previous token).
    void Begin_Token(const Char_Pos& c);
    // Records in the stream from the token's first character to the current one.
    uint32_t Records_Since_Token_Start() const;
    // Whether a character cannot belong to the token being built: the end of the
    // source, or a character of another member. A token left open at the end of
    // a member (a word, a literal, a pseudo-text) ends there; it never takes the
    // characters of the member read next.
    bool Outside_Token(const Char_Pos& c) const { return c.rec.eof == 1 || c.rec.name != tok_cur.source; }

    // ---- COPY members and REPLACING
    void Copy_State(Common_Link1* cfg);
    void Open_Copy_Member(Common_Link1* cfg);
    void Close_Copy_Member(Common_Link1* cfg);
    void Copy_Replacing(Common_Link1* cfg);
    void Pseudo_Text(Common_Link1* cfg);
    void Replace_One(Common_Link1* cfg, Array_Char_Repl* pair);
    void Replace_Many(Common_Link1* cfg, Array_Char_Repl* pair);
    // Whether the member may be opened: one path component, not on the nesting path.
    bool Copy_Member_Allowed(Common_Link1* cfg, const std::string& member);
    // Collects the words of one REPLACING operand in its own form.
    int Operand_Words(Common_Link1* cfg, const std::string& text, uint32_t pos, uint32_t base, uint32_t records,
                      std::string* words, int32_t* gaps);

    Char_Base tbl_char[Size_Char_Window + 1];
    Char_Pos char_cur;
    Char_Pos char_peek;
    Token_Base tbl_token[Size_Token_Table + 1];
    Token_Base tok_cur;
    Token_Base tok_prev;
    T_Stack_Save<Wk_Nest> stk_nest;
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_active;
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_pending;
    uint32_t cnt_return_token = 0;
    uint32_t cnt_read_token = 0;
    uint32_t pos_char = 0;
    uint32_t pos_replay = 0;
    uint32_t cnt_char = 0;
    uint32_t end_replay = 0;
    uint32_t cnt_shift_char = 0;
    std::unique_ptr<Characte> reader;
    Char_Base* rec_read = nullptr;
    Char_Pos* char_ptr = nullptr;
    const std::string* pgm_name = nullptr;
    char sw_pgm_jcl = ' ';
    char jcl_sub_type = ' ';
    const std::string* copy_name = nullptr;
    uint8_t sw_token_unget = 0;
    uint8_t sw_char_unget = 0;
    uint8_t sw_copy = 0;
    uint8_t sw_remarks = 0;
    uint8_t sw_replay = 0;
    std::string buf_token;
    std::string buf_upper;
    std::string buf_prev;
    std::string buf_from;
    std::string buf_to;
    uint32_t start_replay = 0;
    uint32_t pos_token = 0;
    uint32_t pos_token_prev = 0;
    uint32_t base_token = 0;
    uint32_t base_token_prev = 0;
    // Character records of the token and of the previous token (a double-byte
    // character is one record): the replay length of a pseudo-text.
    uint32_t len_token = 0;
    uint32_t len_token_prev = 0;
    Array_Char_Repl repl_work;
    // Members opened or closed so far, and the number when the token being built
    // started: a COPY word whose member ended right after it has no name to follow.
    uint32_t cnt_member_switch = 0;
    uint32_t member_switch_token = 0;
    // The pairs in force where the token being built started. A member that ends
    // inside its last token keeps its pairs in repl_closed until that token has
    // been replaced.
    T_List_Save<Array_Char_Repl>* repl_token = nullptr;
    std::unique_ptr<T_List_Save<Array_Char_Repl>> repl_closed;

private:
    // The scanning state that a replay puts aside and gives back: the texts of
    // the token and of the previous one, both tokens, the character last
    // delivered with its push-back, and the token's window position.
    auto Scan_State() {
        return std::tie(buf_token, buf_prev, tok_cur, tok_prev, char_cur, sw_char_unget, pos_token, base_token);
    }
    std::tuple<std::string, std::string, Token_Base, Token_Base, Char_Pos, uint8_t, uint32_t, uint32_t> scan_save;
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

    // 'I' identification, 'E' environment or data, 'P' procedure division:
    // whether ( ) : end a word.
    char Get_Division() const { return division; }

private:
    void Dispatch(Common_Link1* cfg);
    void Token_Sep(Common_Link1* cfg);
    void Token_Word(Common_Link1* cfg);
    void Token_Remarks(Common_Link1* cfg);
    void Token_Comment(Common_Link1* cfg);
    void Token_Literal(Common_Link1* cfg);
    void Token_Equal(Common_Link1* cfg);
    // Scans the rest of a comment or REMARKS line; remarks: test for its end.
    void Scan_Line(Common_Link1* cfg, int site, bool remarks);
    bool Remarks_End(Common_Link1* cfg);
    // Counts an 'M' token: in the analysed program's own member, and in all.
    void Count_Comment();
    // The character after a separator: a look at the reader, or during a replay
    // the next record itself.
    Char_Pos* Look_Ahead(Common_Link1* cfg);

    char division = 'I';
    std::string buf_sep;
};
