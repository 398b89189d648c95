// TokenAsm: the assembler scanners. A '*' in column 1 starts a comment line; a
// statement's fields are told apart by the blanks between them; the member of a
// COPY statement is opened at the token after its name.
#include "frontend/token_asm.h"

#include <ostream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/characte_asm.h"
#include "platform/console.h"

namespace {

// One-character separators; a number ends at them too.
constexpr const char* kSeparators = "&()*+,-./=";
// The characters that end a word.
constexpr const char* kWordEnds = "()+,-=";

}  // namespace

TokenAsm::TokenAsm(Common_Link1* cfg) : Token(cfg) {
    text_limit = Short_Text_Limit;
    platform::console_out() << "***  tokenasm start (TOKEN)  ***  \n";
    reader = std::make_unique<Characte_Asm>(cfg, cfg->pgm_name, Sub_Type_Source);
    sw_pgm_jcl = Language_Assembler;
    for (uint32_t i = 1; i <= 10; ++i) tbl_token[i] = Token_Built(cfg);
    cnt_read_token = 10;
}

TokenAsm::~TokenAsm() { platform::console_out() << "  tokenasm  end  \n"; }

void TokenAsm::Token_Replace(Common_Link1*) {}

Token_Base TokenAsm::Token_Built(Common_Link1* cfg) {
    buf_prev = buf_token;  // the sign rule looks at the previous token
    buf_token.clear();
    if (sw_copy == Copy_Open_Next) Open_Asm_Member(cfg);
    // The line of the last character of the previous token: a token on it is on
    // the same line, whatever character was read ahead after it.
    const uint32_t noted_line = char_cur.prev_line;
    Char_Pos* c = Char_Next(cfg);
    const bool after_blank = c->rec.eof != 1 && c->rec.ch == ' ';
    while (c->rec.eof != 1 && c->rec.ch == ' ') c = Char_Next(cfg);
    char_ptr = c;
    const char kind = tok_cur.kind;
    Begin_Token(*c);
    tok_cur.gap = 0;      // no gaps between assembler tokens
    tok_cur.kind = kind;  // the end-of-source token keeps the previous token's kind
    member_switch_token = cnt_member_switch;
    if (c->rec.eof == 1) return tok_cur;
    const bool comment = c->rec.column == 1 && c->rec.ch == '*';
    if (comment) {
        Token_Comment(cfg);
    } else {
        const unsigned char first = c->rec.ch;
        if (Is_One_Of(first, kSeparators)) {
            Token_Sep(cfg);
        } else if (first == '\'') {
            Token_Literal(cfg);
        } else if (Is_Digit(first)) {
            Token_Number(cfg);
        } else {
            Token_Word(cfg);
        }
        Advance_Field(noted_line, after_blank);
    }
    tok_cur.text = buf_token;
    // A comment line is never the member name of a COPY statement.
    if (!comment) Copy_Asm(cfg);
    return tok_cur;
}

void TokenAsm::Advance_Field(uint32_t noted_line, bool after_blank) {
    const bool same_line = tok_cur.line == noted_line && tok_cur.source == tok_prev.source;
    if (!same_line) {
        no_field = tok_cur.column == 1 ? 1 : 2;
        return;
    }
    switch (no_field) {
        case 1:
            no_field = 2;
            break;
        case 2:
            no_field = 3;
            break;
        case 3:
            if (after_blank) {
                no_field = 4;
                tok_cur.kind = Kind_Comment;
            }
            break;
        case 4:
            tok_cur.kind = Kind_Comment;
            break;
        default:
            break;
    }
}

// COPY NAME: the token after the word COPY names the member, which the next
// token step opens. A name that would come from another member than the word
// COPY (the member ended right after the word) opens nothing.
void TokenAsm::Copy_Asm(Common_Link1* cfg) {
    if (sw_copy == Copy_Name_Next) {
        if (member_switch_token != copy_switch) {
            Member_Not_Opened(cfg, "");
            sw_copy = Copy_None;
        } else {
            copy_name = Search_add_String(*cfg->string_pool, std::string(buf_token));
            sw_copy = Copy_Open_Next;
        }
    }
    if (buf_token == "COPY") {
        sw_copy = Copy_Name_Next;
        copy_switch = member_switch_token;
    }
}

// The character read ahead after the member name (pushed back, or the end of the
// including source) goes back to the including reader, so that it follows the
// member.
void TokenAsm::Open_Asm_Member(Common_Link1* cfg) {
    sw_copy = Copy_None;
    if (sw_char_unget == 1 || (cnt_char > 0 && tbl_char[cnt_char].eof == 1)) {
        sw_char_unget = 0;
        Char_Return(cfg);
    }
    Open_Member(cfg, Sub_Type_Copy);
}

void TokenAsm::Token_Comment(Common_Link1* cfg) {
    tok_cur.kind = Kind_Comment;
    Append_Char(1661, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        if (c->rec.eof == 1) break;
        if (Outside_Token(*c) || c->rec.column == 1) {
            Char_Back(cfg);
            break;
        }
        Append_Char(1672, *c);
    }
    ++cnt_comment;
}

void TokenAsm::Token_Sep(Common_Link1* cfg) {
    tok_cur.kind = Kind_Separator;
    const unsigned char first = char_ptr->rec.ch;
    buf_token.assign(1, static_cast<char>(first));
    // A sign after "+", "-" or "(" and before a digit starts a signed number.
    if ((first != '+' && first != '-') || (buf_prev != "+" && buf_prev != "-" && buf_prev != "(")) return;
    Char_Pos* c = Char_Next(cfg);
    if (!Outside_Token(*c) && Is_Digit(c->rec.ch)) {
        char_ptr = c;
        Token_Word(cfg);
    } else {
        Char_Back(cfg);
    }
}

void TokenAsm::Token_Number(Common_Link1* cfg) {
    tok_cur.kind = Kind_Literal;
    Append_Char(1713, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        const unsigned char ch = c->rec.ch;
        if (c->rec.eof == 1) return;
        if (Outside_Token(*c) || c->rec.column == 1 || ch == ' ' || Is_One_Of(ch, kSeparators)) {
            Char_Back(cfg);
            return;
        }
        if (Is_Digit(ch)) {
            Append_Char(1738, *c);
            continue;
        }
        // 3F'1' is one constant, 0H one word.
        char_ptr = c;
        if (ch == '\'') {
            Token_Literal(cfg);
        } else {
            Token_Word(cfg);
        }
        return;
    }
}

void TokenAsm::Token_Word(Common_Link1* cfg) {
    tok_cur.kind = Kind_Word;
    Append_Char(1784, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        const unsigned char ch = c->rec.ch;
        if (c->rec.eof == 1) return;
        if (Outside_Token(*c) || c->rec.column == 1 || ch == ' ' || Is_One_Of(ch, kWordEnds)) {
            Char_Back(cfg);
            return;
        }
        if (ch == '\'') {
            if (buf_token[0] == 'L') {
                // L'FLD: the length attribute L' and the symbol FLD.
                Append_Char(1814, *c);
                tok_cur.kind = Kind_Length_Attribute;
            } else {
                // C'AB', X'FF': one constant.
                char_ptr = c;
                Token_Literal(cfg);
            }
            return;
        }
        Append_Char(1845, *c);
    }
}

void TokenAsm::Token_Literal(Common_Link1* cfg) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    tok_cur.kind = Kind_Literal;
    Append_Char(1862, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        if (c->rec.eof == 1) return;  // left open at the end of the source
        if (Outside_Token(*c)) {
            Char_Back(cfg);  // left open at the end of its member
            return;
        }
        Append_Char(1866, *c);
        if (c->rec.ch != quote) continue;
        Char_Pos* c2 = Char_Next(cfg);
        if (c2->rec.eof == 1) return;
        if (!Outside_Token(*c2) && c2->rec.ch == quote) {
            Append_Char(1873, *c2);  // a doubled quote stays two quotes
            continue;
        }
        Char_Back(cfg);
        return;
    }
}
