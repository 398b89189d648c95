// Token: the character window, the token table and the replay of a stretch of
// the window.
#include "frontend/token.h"

#include <algorithm>

#include <ostream>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "platform/console.h"

namespace {

constexpr const char* kModule = "token";

// The token table has no place for another token: a logic error that ends the
// run. Out of line, so that Token_Next keeps no room for the message.
[[noreturn, gnu::noinline, gnu::cold]] void Table_Full(uint32_t cnt_return_token, uint32_t cnt_read_token,
                                                      uint32_t size_token_table) {
    Fatal_Exit(kModule, 438,
               " TOKEN01 * 002-E *  cnt_read_token  >  Size_Token_Table ERROR\n"
               "  cnt_return_token  : " + std::to_string(cnt_return_token) + "\n"
               "  cnt_read_token  : " + std::to_string(cnt_read_token) + "\n"
               " Size_Token_Table : " + std::to_string(size_token_table),
               true);
}

void Clear_Token(Token_Base& t) {
    t.text.clear();
    t.line = 0;
    t.column = 0;
    t.kind = Kind_None;
    t.eof = 1;
    t.gap = 0;
    t.source = nullptr;
    t.before.clear();
    t.glued = 0;
    t.added = 0;
}

}  // namespace

Token::Token(Common_Link1* cfg) : pgm_name(cfg->pgm_name) {
    // The window's records after the sentinel are written before they are read.
    Put_Sentinel();
    Put_Token_Sentinel();
    tok_cur.eof = 0;
    tok_prev.line = 9999;
    tok_prev.column = 9999;  // the first token has gap 0
    char_ptr = &char_cur;
}

Token::~Token() {
    reader.reset();
    repl_active.reset();
    // A tokenizer deleted inside a member also releases the including members.
    while (Wk_Nest* e = stk_nest.Pop()) {
        std::unique_ptr<Characte> r(e->reader);
        std::unique_ptr<T_List_Save<Array_Char_Repl>> l(e->repl);
    }
    platform::console_out() << "  token " << (pgm_name != nullptr ? *pgm_name : std::string()) << "  end \n";
}

Token_Base Token::Token_Built(Common_Link1*) {
    platform::console_out() << " token : Token_Built Dummy execute ";
    return tok_cur;
}

Token_Base Token::Token_Built2(Common_Link1*) {
    platform::console_out() << " token : Token_Built2 Dummy execute ";
    return tok_cur;
}

void Token::Token_Replace(Common_Link1*) { platform::console_out() << " token : Token_Replace Dummy execute "; }

void Token::Token_Built_Into(Common_Link1* cfg, Token_Base& entry) { entry = Token_Built(cfg); }

// ------------------------------------------------------------------ the token table

inline void Token::Read_Token_Inline(Common_Link1* cfg) {
    ++cnt_read_token;
    if (cnt_read_token > Size_Token_Table) Table_Full(cnt_return_token, cnt_read_token, Size_Token_Table);
    Token_Base& entry = tbl_token[cnt_read_token];
    // The words a to-operand adds after its run come before the next token
    // scanned; they are replaced text already.
    if (tok_added.empty()) [[likely]] {
        Token_Built_Into(cfg, entry);
        if (!replace_by_pairs || !(repl_token != nullptr ? repl_token : repl_active.get())->Is_Empty()) Token_Replace(cfg);
    } else {
        Take_Added(entry);
    }
    Token_Shift(cfg);
}

Token_Base* Token::Token_Next(Common_Link1* cfg) {
    if (sw_token_unget == 1) {
        sw_token_unget = 0;
        return &tbl_token[cnt_return_token];
    }
    ++cnt_return_token;
    // Fewer than Token_Ahead tokens read ahead (delivery may stand one past the
    // last token read).
    if (tbl_token[cnt_read_token].eof != 1 && cnt_read_token < cnt_return_token + Token_Ahead) {
        Read_Token_Inline(cfg);
        // Tokens a partial-word pair joined into the word before them are
        // read again, so that the table stays as far ahead as before.
        while (cnt_token_owed > 0 && tbl_token[cnt_read_token].eof != 1) {
            --cnt_token_owed;
            Read_Token(cfg);
        }
    }
    // A member whose pairs have from-operands of many words is read as far
    // ahead as the longest needs: its run is matched when its last token is
    // read, before its first one goes out.
    while (cnt_read_token < cnt_return_token + run_reach && tbl_token[cnt_read_token].eof != 1) {
        Read_Token(cfg);
        while (cnt_token_owed > 0 && tbl_token[cnt_read_token].eof != 1) {
            --cnt_token_owed;
            Read_Token(cfg);
        }
    }
    if (cnt_return_token > cnt_read_token) cnt_return_token = cnt_read_token;
    return &tbl_token[cnt_return_token];
}

void Token::Read_Token(Common_Link1* cfg) { Read_Token_Inline(cfg); }

void Token::Token_Shift(Common_Link1*) {
    constexpr uint32_t half = Size_Token_Table / 2;
    // The table is full only with the tokens read ahead: at most Token_Ahead,
    // or the reach of long from-operands, which keeps the token to be
    // delivered past the half that slides out.
    if (cnt_read_token != Size_Token_Table || cnt_return_token <= half) return;
    // Entries half + 1 to Size_Token_Table become 1 to half. The entry that
    // becomes index 0 is the sentinel again; the places after half are not
    // looked at before a token is written there.
    tbl_token.Slide(half);
    Put_Token_Sentinel();
    cnt_read_token -= half;
    cnt_return_token -= half;
}

Token_Base* Token::Token_Prev(Common_Link1*) {
    if (sw_token_unget == 1) {
        sw_token_unget = 0;
    } else if (cnt_return_token > 0) {
        --cnt_return_token;
    }
    return &tbl_token[cnt_return_token];
}

void Token::Token_Back(Common_Link1*) { sw_token_unget = 1; }

void Token::Put_Token_Sentinel() {
    Clear_Token(tbl_token[0]);
    tbl_token[0].source = pgm_name;
}

// ------------------------------------------------------------------ the character window

Char_Pos* Token::Char_Next_Any(Common_Link1* cfg) {
    if (sw_char_unget == 1) {
        sw_char_unget = 0;
        return &char_cur;
    }
    if (sw_replay != 0) return Char_Next_Replay();
    const Char_Base* read = Char_Read(cfg);
    if (pos_char < cnt_char) ++pos_char;
    char_cur.prev_line = char_cur.rec.line;
    // A record just read is the last of the window and the one delivered;
    // it is copied from the reader's table, where it has long been stored.
    char_cur.rec = read != nullptr ? *read : tbl_char[pos_char];
    char_cur.index = pos_char;
    char_cur.base = cnt_shift_char;
    return &char_cur;
}

Char_Pos* Token::Char_Next_Replay() {
    if (pos_replay < end_replay) {
        ++pos_replay;
        char_cur.rec = Replay_Record(pos_replay);
    } else {
        char_cur.rec = tbl_char[0];
        if (pos_replay == end_replay) ++pos_replay;
    }
    char_cur.index = pos_replay;
    char_cur.base = cnt_shift_char;
    return &char_cur;
}

Char_Pos* Token::Char_Prev(Common_Link1*) {
    if (sw_char_unget == 1) {
        sw_char_unget = 0;
        return &char_cur;
    }
    if (sw_replay == 0) {
        if (pos_char > 0) --pos_char;
        char_cur.rec = tbl_char[pos_char];
        char_cur.index = pos_char;
    } else {
        if (pos_replay > start_replay) {
            --pos_replay;
            char_cur.rec = Replay_Record(pos_replay);
        } else {
            char_cur.rec = tbl_char[0];
        }
        char_cur.index = pos_replay;
    }
    char_cur.base = cnt_shift_char;
    return &char_cur;
}

// The character after the last one delivered, without taking it: the window's
// next record while one is there, else the reader's next record.
Char_Pos* Token::Char_Peek(Common_Link1* cfg) {
    char_peek.prev_line = char_cur.rec.line;
    if (pos_char < cnt_char) {
        char_peek.rec = tbl_char[pos_char + 1];
    } else if (const Char_Base* ready = reader->Peek_Ready()) {
        // The record the reader's next Next_Char would deliver without reading.
        char_peek.rec = *ready;
    } else {
        char_peek.rec = *reader->Next_Char(cfg);
        reader->Unget_Char(cfg);
    }
    char_peek.index = 0;
    char_peek.base = 0;
    return &char_peek;
}

void Token::Put_Sentinel() {
    tbl_char[0] = Char_Base{};
    tbl_char[0].eof = 1;
}

void Token::Char_Shift(Common_Link1*) {
    if (cnt_char != Size_Char_Window || pos_char != cnt_char) return;
    constexpr uint32_t half = Size_Char_Window / 2;
    cnt_shift_char += half;
    // The records after cnt_char are never looked at before they are written;
    // the record that becomes index 0 gives its place to the sentinel.
    tbl_char.Slide(half);
    Put_Sentinel();
    cnt_char = half;
    pos_char = half;
}

const Char_Base* Token::Read_After_Member_End(Common_Link1* cfg) {
    for (;;) {
        // The member has ended. Its end is met again when it ended inside a COPY
        // statement and the member named there has been read: the line count of
        // the member that ended last is then its own again, but its lines are
        // added to the total only once.
        cnt_line_member = reader->cnt_line;
        if (reader->sw_line_counted == 0) {
            reader->sw_line_counted = 1;
            cnt_line_all += cnt_line_member;
        }
        if (sw_copy != Copy_None && sw_pgm_jcl == Language_Cobol) {
            // The member ended inside a COPY statement. The assembler and JCL
            // tokenizers open their members in their own token step.
            Open_Copy_Member(cfg);
        } else if (!stk_nest.Is_Empty()) {
            Close_Copy_Member(cfg);
        } else {
            tbl_char[++cnt_char] = *rec_read;
            return rec_read;
        }
        rec_read = reader->Next_Char(cfg);
        if (rec_read->eof != 1) {
            tbl_char[++cnt_char] = *rec_read;
            return rec_read;
        }
    }
}

void Token::Char_Return(Common_Link1* cfg) {
    if (cnt_char == 0) return;  // nothing taken from the reader yet
    if (cnt_char == pos_char) --pos_char;
    --cnt_char;
    reader->Unget_Char(cfg);
}

// ------------------------------------------------------------------ replay

void Token::Replay_Start(Common_Link1*, uint32_t lk_2, uint32_t start, uint32_t length) {
    const uint32_t diff = cnt_shift_char - lk_2;
    // The stretch must still be in the window, from its first record on.
    if (diff >= Size_Char_Window || start < diff) {
        Fatal_Exit(kModule, 353,
                   " TOKEN01 * 002-E * PROGRAM LOGIC ERORR\n  cnt_shift_char   : " + std::to_string(cnt_shift_char) +
                       "\n lk_2 : " + std::to_string(lk_2),
                   Fatal_Form{.line_end = false, .pause = true});
    }
    Begin_Replay(start - diff, std::min(start + length - diff, cnt_char));
}

void Token::Replay_Kept(Common_Link1*, const std::vector<Char_Base>& records, uint32_t length) {
    // Index 0 and 1 are the opening '=': the stretch is delivered from index 2.
    replay_kept = records.data();
    Begin_Replay(1, std::min(1 + length, static_cast<uint32_t>(records.size()) - 1));
}

void Token::Begin_Replay(uint32_t start, uint32_t end) {
    start_replay = start;
    pos_replay = start;
    end_replay = end;
    sw_replay = 1;
    scan_save = Scan_State();
    sw_char_unget = 0;
    // The first token of the replay has gap 0.
    tok_prev.line = 0;
    tok_cur.line = 0;
}

void Token::Replay_End(Common_Link1*) {
    sw_replay = 0;
    replay_kept = nullptr;
    Scan_State() = scan_save;
}

// ------------------------------------------------------------------ scanning helpers

void Token::Word_Upper(Common_Link1* cfg, const std::string& src, std::string& dst) {
    dst = src;
    if (cfg->sw_shift != '0') return;
    // Single-byte letters only: the trail byte of a double-byte character stays.
    for (std::size_t i = 0; i < dst.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(dst[i]);
        if (platform::is_sjis_lead(c)) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            dst[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
}

bool Token::Upper_Is_Sized(Common_Link1* cfg, std::string_view text, std::string_view word) {
    if (cfg->sw_shift != '0') return text == word;
    // The keyword has single-byte characters only: a lead byte differs at once,
    // so no trail byte is ever folded.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
}

void Token_Text::Overflow() {
    Fatal_Exit(kModule, 0, " TOKEN01 * 002-E * PROGRAM LOGIC ERORR\n token text over " + std::to_string(Limit), true);
}

void Token_Text::Reserve(std::size_t n) {
    if (n <= cap) return;
    if (n > Limit) Overflow();
    std::size_t room = cap;
    while (room < n) room *= 2;
    if (room > Limit) room = Limit;
    auto buffer = std::make_unique_for_overwrite<char[]>(room + 4);
    std::memcpy(buffer.get(), at, count);
    grown = std::move(buffer);
    at = grown.get();
    cap = static_cast<uint32_t>(room);
}

void Token::Append_Token(int site, const std::string& text) {
    Define_Strcat_Check(kModule, site, std::string(buf_token), text, text_limit);
    buf_token += text;
}

void Token::Append_Char_Grow(int site, const Char_Pos& c) {
    const std::size_t n = c.rec.ch2 != 0 ? 2 : 1;
    if (buf_token.size() + n > text_limit) Append_Token(site, c.rec.Text());  // ends the run
    buf_token.Reserve(buf_token.size() + n);
    buf_token.push_back(static_cast<char>(c.rec.ch));
    if (n == 2) buf_token.push_back(static_cast<char>(c.rec.ch2));
}
