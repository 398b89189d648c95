// TokenCob: the COBOL scanners. Words, literals, separators and pseudo-texts;
// the texts keep the case of the source, keywords are recognised on the text
// as Word_Upper folds it. The comment scanners are in token_cob_comment.cpp.
#include <cctype>
#include <ostream>

#include "foundation/common1.h"
#include "foundation/warning.h"
#include "frontend/token.h"
#include "platform/console.h"

namespace {

constexpr const char* kModule = "token";
// The warning for a literal left open at the end of its line.
constexpr int kLineUnclosed = 1001;
constexpr std::size_t kUnclosedWordBytes = 30;

// A blank between words: the byte 32 or a TAB.
bool Is_Blank_Char(unsigned char c) { return c == ' ' || c == '\t'; }

// What a character does to a word being scanned; Plain: it belongs to the word
// (outside column 7). Either quote mark ends the word, and so does a
// relational character: = < > never belong to a word.
enum Word_Class : uint8_t { Plain = 0, Blank, Quote_Mark, Bracket, Punct, Relation };

// The scanner a token's first character selects.
// First_Prefix: a letter that, directly before a quote, begins a literal.
enum First_Class : uint8_t { First_Word = 0, First_Quote, First_Sep, First_Equal, First_Prefix, First_Relation };

struct Class_Tables {
    uint8_t word[256] = {};
    uint8_t first[256] = {};
    // 1 for a byte that a run of single-byte word characters takes: Plain and
    // no lead byte, the record of which holds a double-byte character.
    uint8_t run[256] = {};
    // 1 for a byte that Dispatch gives Token_Word and that a run takes: a
    // word's first character that starts its first run.
    uint8_t start[256] = {};
};

constexpr Class_Tables Make_Class_Tables() {
    Class_Tables t;
    t.word[static_cast<unsigned char>(' ')] = Blank;
    t.word[static_cast<unsigned char>('\t')] = Blank;
    for (unsigned char c : {'\'', '"'}) t.word[c] = Quote_Mark;
    for (unsigned char c : {'(', ')', ':'}) t.word[c] = Bracket;
    for (unsigned char c : {',', '.', ';'}) t.word[c] = Punct;
    for (unsigned char c : {'=', '<', '>'}) t.word[c] = Relation;
    for (unsigned char c : {'\'', '"'}) t.first[c] = First_Quote;
    for (unsigned char c : {'(', ')', ',', '.', ':', ';'}) t.first[c] = First_Sep;
    t.first[static_cast<unsigned char>('=')] = First_Equal;
    for (unsigned char c : {'<', '>'}) t.first[c] = First_Relation;
    for (unsigned char c : {'X', 'G', 'N'}) t.first[c] = First_Prefix;
    for (int c = 0; c < 256; ++c) {
        t.run[c] = t.word[c] == Plain && !platform::is_sjis_lead(static_cast<unsigned char>(c)) ? 1 : 0;
        t.start[c] = t.first[c] == First_Word && t.run[c] != 0 ? 1 : 0;
    }
    return t;
}

constexpr Class_Tables kClass = Make_Class_Tables();

}  // namespace

namespace {

// Whether a run of single-byte word characters takes the record r: a plain
// byte and no lead byte, outside column 7. The run's room is its caller's.
bool Word_Run_Takes(const Char_Base& r) { return kClass.run[r.ch] != 0 && r.column != 7; }

}  // namespace

TokenCob::TokenCob(Common_Link1* cfg) : Token(cfg) {
    platform::console_out() << "***  tokencob start (TOKEN)  ***  \n";
    sw_remarks = 0;
    division = Division_Identification;
    reader = std::make_unique<Characte_Cob>(cfg, cfg->pgm_name, Sub_Type_Source);
    sw_pgm_jcl = Language_Cobol;
    repl_active = std::make_unique<T_List_Save<Array_Char_Repl>>();
    replace_by_pairs = true;
    while (cnt_read_token < 10) {
        ++cnt_read_token;
        if (!Take_Added(tbl_token[cnt_read_token])) {
            TokenCob::Token_Built_Into(cfg, tbl_token[cnt_read_token]);
            Token_Replace(cfg);
        }
        Token_Shift(cfg);
    }
}

TokenCob::~TokenCob() { platform::console_out() << "  tokencob  end  \n"; }

Token_Base TokenCob::Token_Built(Common_Link1* cfg) {
    Token_Base t;
    TokenCob::Token_Built_Into(cfg, t);
    return t;
}

inline void TokenCob::Word_End(Common_Link1* cfg) {
    if ((buf_token[0] == '-' || buf_token[0] == '+') && buf_token.size() > 1) tok_cur.kind = Kind_Literal;
    if (sw_replay == 1) return;  // words inside a pseudo-text switch nothing
    // The keywords that switch the division differ in length: the length picks
    // the one word to compare, and a word of another length compares none.
    constexpr uint32_t keyword_lengths = 1u << 4 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 9 | 1u << 11 | 1u << 12 | 1u << 13;
    if (buf_token.size() < 32 && ((keyword_lengths >> buf_token.size()) & 1u) != 0) Word_End_Keyword(cfg);
}

void TokenCob::Token_Built_Into(Common_Link1* cfg, Token_Base& entry) {
    // A comment line is no token's predecessor: a COPY statement reads its
    // name and its operands across comment lines.
    if (tok_cur.kind != Kind_Comment) {
        // The text just scanned becomes the previous one.
        buf_prev = buf_token;
        pos_token_prev = pos_token;
        base_token_prev = base_token;
        len_token_prev = len_token;
    }
    buf_token.clear();
    repl_closed.reset();
    if (sw_copy == Copy_Open_Next) Open_Copy_Member(cfg);
    // The blanks before the token are passed over in runs; the first record
    // that is no blank is delivered at the end of one, as Char_Next delivers it.
    // A word's first character that Dispatch would give Token_Word and whose
    // record Token_Word appends alone starts the word's first run in the same
    // pass: outside REMARKS and column 7, a single byte of the reader's member
    // that a run of word characters takes (a lead byte it never takes: the
    // record of one holds a double-byte character).
    const auto blank = [](const Char_Base& r) { return Is_Blank_Char(r.ch); };
    const auto word_start = [&](const Char_Base& r) {
        return sw_remarks == 0 && sw_comment_entry != Comment_Entry_Text && r.column != 7 && kClass.start[r.ch] != 0 &&
               r.name == reader->Get_Name();
    };
    // The run goes into the text's places after the first character, which
    // is put before it once the word has started.
    char* const text = buf_token.data();
    char* out = text + 1;
    const auto take = [&](const Char_Base& r) {
        if (!Word_Run_Takes(r)) return false;
        *out++ = static_cast<char>(r.ch);
        return true;
    };
    Char_Pos& first = word_first;
    bool started = false;
    Char_Pos* c = nullptr;
    do {
        c = Char_Take_Common_Two(blank, Size_Char_Window, word_start, take, buf_token.capacity() - 1, &first, started);
        if (started) {
            // As Begin_Token, Dispatch and Token_Word's first character would have it.
            char_ptr = &char_cur;
            Begin_Token(first);
            member_switch_token = cnt_member_switch;
            repl_token = repl_active.get();
            tok_cur.kind = Is_Digit(first.rec.ch) ? Kind_Literal : Kind_Word;
            text[0] = static_cast<char>(first.rec.ch);
            buf_token.Set_Size(static_cast<std::size_t>(out - text));
            // A blank after the run ends the word: Token_Word_Rest would stop
            // on it at once.
            if (c != nullptr && Is_Blank_Char(c->rec.ch)) {
                Word_End(cfg);
            } else {
                Token_Word_Rest(cfg, c, true);
            }
            Put_Token(entry);
            len_token = Records_Since_Token_Start();
            Comment_Entry_State();
            Copy_State(cfg);
            return;
        }
        if (c == nullptr) c = Char_Next(cfg);
    } while (Is_Blank_Char(c->rec.ch));
    char_ptr = c;
    Begin_Token(*c);
    member_switch_token = cnt_member_switch;
    repl_token = repl_active.get();
    if (c->rec.eof == 1) {
        len_token = 0;
        Put_Token(entry);
        return;
    }
    if (sw_remarks == 1) {
        Token_Remarks(cfg);
    } else if ((c->rec.column == 7 && Is_One_Of(c->rec.ch, "*D/")) ||
               (sw_comment_entry == Comment_Entry_Text && In_Comment_Entry(*c))) {
        // A comment or debugging line, or a line (or the rest of one) of a
        // comment-entry: one Kind_Comment token, counted as a comment line.
        Token_Comment(cfg);
    } else {
        if (sw_comment_entry == Comment_Entry_Text) sw_comment_entry = Comment_Entry_None;
        Dispatch(cfg);
    }
    Put_Token(entry);
    len_token = Records_Since_Token_Start();
    Comment_Entry_State();
    Copy_State(cfg);
}

// The period after AUTHOR, INSTALLATION, DATE-WRITTEN, DATE-COMPILED or
// SECURITY starts the paragraph's comment-entry; any other token after the
// word starts none.
void TokenCob::Comment_Entry_Step() {
    if (tok_cur.kind == Kind_Comment) return;
    if (buf_token.size() == 1 && buf_token[0] == '.') {
        sw_comment_entry = Comment_Entry_Text;
        comment_entry_line = tok_cur.line;
        comment_entry_member = tok_cur.source;
    } else if (!Is_Comment_Entry_Word()) {
        sw_comment_entry = Comment_Entry_None;
    }
}

bool TokenCob::Is_Comment_Entry_Word() const {
    return tok_cur.kind == Kind_Word && !buf_token.empty() && comment_entry_word_line == tok_cur.line &&
           comment_entry_word_column == tok_cur.column;
}

// A comment-entry runs on over the rest of its paragraph's line and every
// later line with nothing in Area A; comment and blank lines do not end it.
bool TokenCob::In_Comment_Entry(const Char_Pos& c) const {
    if (c.rec.line == comment_entry_line && c.rec.name == comment_entry_member) return true;
    return !Is_Area_A(c.rec.column);
}

Token_Base TokenCob::Token_Built2(Common_Link1* cfg) {
    buf_prev = buf_token;
    buf_token.clear();
    Char_Pos* c = Char_Next(cfg);
    while (Is_Blank_Char(c->rec.ch)) c = Char_Next(cfg);
    char_ptr = c;
    Begin_Token(*c);
    if (c->rec.eof == 1) return tok_cur;
    Dispatch(cfg);
    tok_cur.text = buf_token;
    return tok_cur;
}

// The scanners for the first character at char_ptr, comments and REMARKS apart.
void TokenCob::Dispatch(Common_Link1* cfg) {
    const unsigned char first = char_ptr->rec.ch;
    const uint8_t first_class = kClass.first[first];
    if (first_class == First_Word) [[likely]] {
        Token_Word(cfg);
    } else if (first_class == First_Quote) {
        Token_Literal(cfg);
    } else if (first_class == First_Sep) {
        Token_Sep(cfg);
    } else if (first_class == First_Equal) {
        Token_Equal(cfg);
    } else if (first_class == First_Relation) {
        Token_Relation(cfg);
    } else {
        // X'...' (hexadecimal), G'...' and N'...' (national), in either quote,
        // are literals with their prefix. The next character is only looked at:
        // taking it could end the member before the letter is in the token, and
        // a COPY statement would then lose the name X, G or N.
        bool prefixed = false;
        if (sw_replay == 1) {
            Char_Pos* next = Char_Next(cfg);
            prefixed = !Outside_Token(*next) && Is_Quote_Char(next->rec.ch);
            char_ptr = Char_Prev(cfg);
        } else {
            Char_Pos* next = Char_Peek(cfg);
            prefixed = !Outside_Token(*next) && Is_Quote_Char(next->rec.ch);
        }
        if (prefixed) {
            Token_Literal(cfg);
        } else {
            Token_Word(cfg);
        }
    }
}

Char_Pos* TokenCob::Look_Ahead(Common_Link1* cfg) { return sw_replay == 1 ? Char_Next(cfg) : Char_Peek(cfg); }

void TokenCob::Token_Sep(Common_Link1* cfg) {
    tok_cur.kind = Kind_Separator;
    buf_token.assign(1, static_cast<char>(char_ptr->rec.ch));
    if (char_ptr->rec.ch != '.') return;
    // A point followed by a digit starts a decimal number.
    Char_Pos* p = Look_Ahead(cfg);
    if (!Outside_Token(*p) && p->rec.column != 7 && Is_Digit(p->rec.ch)) {
        char_ptr = sw_replay == 1 ? p : Char_Next(cfg);
        Token_Word(cfg);
    } else if (sw_replay == 1) {
        Char_Prev(cfg);
    }
}

void TokenCob::Token_Word(Common_Link1* cfg) {
    tok_cur.kind = Kind_Word;
    if (Is_Digit(char_ptr->rec.ch) && buf_token.empty()) tok_cur.kind = Kind_Literal;
    Append_Char(757, *char_ptr);
    if (buf_token[0] == '.') tok_cur.kind = Kind_Literal;
    Token_Word_Rest(cfg, nullptr, false);
}

void TokenCob::Token_Word_Rest(Common_Link1* cfg, Char_Pos* c_taken, bool taken) {
    // A run of single-byte characters that belong to the word, as the common
    // step delivers them, is written after the text and taken into it at once,
    // before anything else is done: a member opened at the end of the one
    // being read takes a COPY statement's name from buf_token.
    // Every record of the reader carries its member's name: of a reader other
    // than that of the token's member the run takes nothing. A lead byte is
    // left to the steps below, also when no second byte followed it.
    const auto fits = [&](const Char_Base& r) { return Word_Run_Takes(r); };
    for (;;) {
        Char_Pos* c = c_taken;
        if (!taken) {
            c = Char_Append_Common(fits, reader->Get_Name() == tok_cur.source ? buf_token.capacity() - buf_token.size() : 0);
        }
        taken = false;
        if (c == nullptr) c = Char_Next(cfg);
        const unsigned char ch = c->rec.ch;
        if (c->rec.eof == 1) break;
        if (Outside_Token(*c)) {
            Char_Back(cfg);
            break;
        }
        const uint8_t word_class = kClass.word[ch];
        if (word_class == Plain) [[likely]] {
            if (c->rec.column == 7) {
                Char_Back(cfg);
                break;
            }
            Append_Char(849, *c);
            continue;
        }
        if (word_class == Blank) break;
        if (word_class == Quote_Mark || word_class == Relation) {
            Char_Back(cfg);
            break;
        }
        if (word_class == Bracket) {
            // X(10) stays one word in the environment and data divisions.
            if (division == Division_Procedure || division == Division_Identification) {
                Char_Back(cfg);
                break;
            }
            Append_Char(780, *c);
            continue;
        }
        if (word_class == Punct) {
            // 1,000 and 9.99 and A.B stay one word; a separator before a blank,
            // the end or the next line ends it.
            buf_sep = c->rec.Text();
            Char_Pos* p = Look_Ahead(cfg);
            if (Outside_Token(*p) || Is_Blank_Char(p->rec.ch) || p->rec.column == 7) {
                if (sw_replay == 1) Char_Prev(cfg);
                Char_Back(cfg);
                break;
            }
            if (sw_replay == 0) Char_Next(cfg);
            Append_Token(sw_replay == 1 ? 832 : 807, buf_sep);
            Char_Back(cfg);
            continue;
        }
        if (c->rec.column == 7) {
            Char_Back(cfg);
            break;
        }
        Append_Char(849, *c);
    }
    Word_End(cfg);
}

void TokenCob::Word_End_Keyword(Common_Link1* cfg) {
    // The first letter is tested first: clearing bit 0x20 turns a small letter
    // into its capital, and no other byte into one.
    const unsigned char first = static_cast<unsigned char>(buf_token[0]) & 0xDF;
    if (division == Division_Identification && sw_replay == 0 && Is_Comment_Entry_Header(cfg, first)) {
        sw_comment_entry = Comment_Entry_Word;
        comment_entry_word_line = tok_cur.line;
        comment_entry_word_column = tok_cur.column;
    }
    switch (buf_token.size()) {
    case 7:
        if (first == 'R' && Upper_Is_Sized(cfg, buf_token, "REMARKS") && division == Division_Identification &&
            Is_Area_A(tok_cur.column)) {
            sw_remarks = 1;
        }
        break;
    case 9:
        if (first == 'P' && Upper_Is_Sized(cfg, buf_token, "PROCEDURE")) division = Division_Procedure;
        break;
    case 11:
        if (first == 'E' && Upper_Is_Sized(cfg, buf_token, "ENVIRONMENT")) division = Division_Environment;
        break;
    case 4:
        // A program without an ENVIRONMENT DIVISION.
        if (first == 'D' && Upper_Is_Sized(cfg, buf_token, "DATA") && division == Division_Identification &&
            Is_Area_A(tok_cur.column)) {
            division = Division_Environment;
        }
        break;
    case 8:
        if (first == 'D' && Upper_Is_Sized(cfg, buf_token, "DIVISION")) {
            // IDENTIFICATION DIVISION or ID DIVISION in Area A starts a program:
            // the next program of the source, or a contained one, begins again
            // in the identification division.
            const bool id = Upper_Is(cfg, buf_prev, "IDENTIFICATION") || Upper_Is(cfg, buf_prev, "ID");
            if (id && Is_Area_A(tok_prev.column)) division = Division_Identification;
        }
        break;
    default:
        break;
    }
}

void TokenCob::Token_Literal(Common_Link1* cfg) {
    tok_cur.kind = Kind_Literal;
    const unsigned char first = char_ptr->rec.ch;
    Append_Char(978, *char_ptr);
    // The quote that opens the literal closes it; the other one is a character of it.
    unsigned char quote = first;
    if (first == 'X' || first == 'G' || first == 'N') {
        Char_Pos* q = Char_Next(cfg);
        quote = q->rec.ch;
        Append_Char(984, *q);
    }
    // The literal's characters up to the next quote, single bytes of the
    // token's member on its line as the common step delivers them, are taken
    // in runs and written after the text, as Append_Char would append them
    // one by one.
    // Every record of the reader carries its member's name: of a reader
    // other than that of the token's member the run takes nothing.
    const auto fits = [&](const Char_Base& r) { return r.ch != quote && r.ch2 == 0 && r.column != 7; };
    for (;;) {
        Char_Pos* c = Char_Append_Common(fits, reader->Get_Name() == tok_cur.source ? buf_token.capacity() - buf_token.size() : 0);
        if (c == nullptr) c = Char_Next(cfg);
        if (Outside_Token(*c)) {
            Char_Back(cfg);  // left open at the end of the source or of its member
            return;
        }
        if (c->rec.column == 7) {
            // Column 7 starts the next line, which continues nothing: the
            // literal ended open at column 72 of its own line.
            Char_Back(cfg);
            Literal_Not_Closed(cfg);
            return;
        }
        Append_Char(989, *c);
        if (c->rec.ch != quote) continue;
        Char_Pos* c2 = Char_Next(cfg);
        if (!Outside_Token(*c2) && c2->rec.ch == quote && c2->rec.column != 7) {
            Append_Char(995, *c2);  // a doubled quote
            continue;
        }
        // The literal has ended; a character that does not end a word runs on.
        if (Outside_Token(*c2) || Is_One_Of(c2->rec.ch, " \t.,);=<>") || c2->rec.column == 7) {
            Char_Back(cfg);
        } else {
            char_ptr = c2;
            Token_Word(cfg);
            Char_Back(cfg);
        }
        return;
    }
}

void TokenCob::Literal_Not_Closed(Common_Link1* cfg) {
    const std::string_view text(buf_token);
    std::size_t cut = 0;
    // Its first 30 bytes, a double-byte character kept whole or left out.
    while (cut < text.size()) {
        const std::size_t n = platform::is_sjis_lead(static_cast<unsigned char>(text[cut])) && cut + 1 < text.size() ? 2 : 1;
        if (cut + n > kUnclosedWordBytes) break;
        cut += n;
    }
    const std::string member = tok_cur.source != nullptr ? *tok_cur.source : std::string();
    cfg->warning->Write(cfg, kModule, kLineUnclosed, std::string(text.substr(0, cut)),
                        "リテラルが閉じていない 行 " + std::to_string(tok_cur.line) + " メンバ " + member);
}

// < or >, and <= or >= written as one: a word of its own, whatever stands
// right before or after it (WS-A>=1).
void TokenCob::Token_Relation(Common_Link1* cfg) {
    tok_cur.kind = Kind_Word;
    Append_Char(757, *char_ptr);
    Char_Pos* c = Char_Next(cfg);
    if (!Outside_Token(*c) && c->rec.ch == '=' && c->rec.column != 7) {
        Append_Char(849, *c);
    } else {
        Char_Back(cfg);
    }
}

void TokenCob::Token_Equal(Common_Link1* cfg) {
    tok_cur.kind = Kind_Pseudo_Text;
    buf_token.assign(1, '=');
    const Char_Base first = char_ptr->rec;
    Char_Pos* c = Char_Next(cfg);
    if (Outside_Token(*c) || c->rec.ch != '=') {
        Char_Back(cfg);
        return;
    }
    Append_Char(1032, *c);
    // An operand of a COPY statement keeps its records for the scan of its words.
    std::vector<Char_Base>* kept = Keep_Pseudo_Text(first);
    if (kept != nullptr) kept->push_back(c->rec);
    // Everything, blanks included, up to two '=' side by side outside a
    // literal: a single '=' is text, and so is all between the quotes of a
    // literal (either quote; a doubled one closes and opens again). A literal
    // left open at the end of its line ends there.
    unsigned char quote = 0;
    bool after_equal = false;
    for (;;) {
        c = Char_Next(cfg);
        if (Outside_Token(*c)) {
            Char_Back(cfg);  // left open at the end of the source or of its member
            return;
        }
        Append_Char(1038, *c);
        if (kept != nullptr) kept->push_back(c->rec);
        const unsigned char ch = c->rec.ch;
        if (c->rec.ch2 != 0) {
            after_equal = false;
        } else if (quote != 0) {
            if (ch == quote || c->rec.column == 7) quote = 0;
        } else if (Is_Quote_Char(ch) && c->rec.column != 7) {
            quote = ch;
            after_equal = false;
        } else if (ch == '=') {
            if (after_equal) return;
            after_equal = true;
        } else {
            after_equal = false;
        }
    }
}
