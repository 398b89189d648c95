// TokenJcl: the JCL scanners and the member search of EXEC and SYSIN DD
// statements. A line whose column 1 is not '/' is an in-stream data line.
#include "frontend/token_jcl.h"

#include <ostream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/characte_asm.h"
#include "platform/console.h"

TokenJcl::TokenJcl(Common_Link1* cfg) : Token(cfg) {
    text_limit = Short_Text_Limit;
    platform::console_out() << "***  tokenjcl start (TOKEN)  ***  \n";
    reader = std::make_unique<Characte_Jcl>(cfg, cfg->pgm_name, Sub_Type_Source);
    sw_pgm_jcl = Language_Jcl;
    for (uint32_t i = 1; i <= 10; ++i) tbl_token[i] = Token_Built(cfg);
    cnt_read_token = 10;
}

TokenJcl::~TokenJcl() { platform::console_out() << "  tokenjcl  end  \n"; }

Token_Base TokenJcl::Token_Built2(Common_Link1*) { return tok_cur; }

Token_Base TokenJcl::Token_Built(Common_Link1* cfg) {
    buf_token.clear();
    if (sw_member == Member_Pending) {
        // The pending member opens once the statement line has nothing more: at
        // the next line's column 1 or the end of the source. That character goes
        // back to the including reader and follows the member.
        Char_Pos* c = Char_Next(cfg);
        while (c->rec.ch == ' ' && c->rec.column != 1) c = Char_Next(cfg);
        if (c->rec.column == 1 || c->rec.eof == 1) {
            sw_member = Member_None;
            Char_Return(cfg);
            Open_Member(cfg, jcl_sub_type);
        } else {
            Char_Back(cfg);
        }
    }
    Char_Pos* c = Char_Next(cfg);
    while (c->rec.ch == ' ' && c->rec.column != 1) c = Char_Next(cfg);
    char_ptr = c;
    const char kind = tok_cur.kind;
    Begin_Token(*c);
    tok_cur.gap = 0;      // no gaps between JCL tokens
    tok_cur.kind = kind;  // the end-of-source token keeps the previous token's kind
    member_switch_token = cnt_member_switch;
    if (c->rec.eof == 1) return tok_cur;
    if (c->rec.column == 1 && c->rec.ch != '/') {
        Token_Data(cfg);
    } else if (Is_One_Of(c->rec.ch, "'(),/=")) {
        Token_Sep(cfg);
    } else {
        Token_Word(cfg);
    }
    tok_cur.text = buf_token;
    Member_State(cfg);
    return tok_cur;
}

// // EXEC PGM=X names no member; // EXEC NAME and // EXEC PROC=NAME name the
// procedure NAME; //SYSIN DD DSN=A.B(NAME) names the member NAME; //SYSIN DD *
// ends the search. The checks run in this order on the same token.
void TokenJcl::Member_State(Common_Link1* cfg) {
    // A statement does not run on into another member: the member that held its
    // EXEC or SYSIN ended before its name.
    if (sw_member != Member_None && sw_member != Member_Pending && member_switch_token != copy_switch) {
        sw_member = Member_None;
    }
    if (sw_member == Member_Name_Next) {
        copy_name = Search_add_String(*cfg->string_pool, std::string(buf_token));
        sw_member = Member_Pending;
    }
    if (sw_member == Member_Dd) {
        if (buf_token[0] == '*' || tok_cur.column == 1) {
            sw_member = Member_None;
        } else if (buf_token[0] == '(') {
            sw_member = Member_Name_Next;
        }
    }
    if (sw_member == Member_Statement) {
        if (jcl_sub_type == Sub_Type_Sysin) {
            sw_member = Member_Dd;
        } else if (buf_token == "PGM") {
            sw_member = Member_None;
        } else if (buf_token == "PROC") {
            // PROC=NAME: the name follows the '='
        } else if (buf_token == "=") {
            sw_member = Member_Name_Next;
        } else {
            copy_name = Search_add_String(*cfg->string_pool, std::string(buf_token));
            sw_member = Member_Pending;
        }
    }
    if (buf_token == "SYSIN" && tok_cur.column == 3) {
        sw_member = Member_Statement;
        jcl_sub_type = Sub_Type_Sysin;
        copy_switch = member_switch_token;
    }
    if (buf_token == "EXEC") {
        sw_member = Member_Statement;
        jcl_sub_type = Sub_Type_Procedure;
        copy_switch = member_switch_token;
    }
}

void TokenJcl::Token_Sep(Common_Link1*) {
    tok_cur.kind = Kind_Separator;
    buf_token.assign(1, static_cast<char>(char_ptr->rec.ch));
}

void TokenJcl::Token_Word(Common_Link1* cfg) {
    const unsigned char quote = static_cast<unsigned char>(cfg->quotation);
    tok_cur.kind = Kind_Word;
    Append_Char(1424, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        const unsigned char ch = c->rec.ch;
        if (c->rec.eof == 1) return;
        if (Outside_Token(*c) || c->rec.line != tok_cur.line || ch == ' ' || Is_One_Of(ch, "(),=") || ch == quote) {
            Char_Back(cfg);
            return;
        }
        Append_Char(1424, *c);
        if (ch != '/') continue;
        // A '/' ends the word unless '/' or '*' follows.
        Char_Pos* next = Char_Next(cfg);
        const bool goes_on = next->rec.eof != 1 && (next->rec.ch == '/' || next->rec.ch == '*');
        Char_Back(cfg);
        if (!goes_on) return;
    }
}

void TokenJcl::Token_Data(Common_Link1* cfg) {
    tok_cur.kind = Kind_Data_Line;
    Append_Char(1488, *char_ptr);
    for (;;) {
        Char_Pos* c = Char_Next(cfg);
        if (c->rec.eof == 1) break;
        if (Outside_Token(*c) || c->rec.line != tok_cur.line) {
            Char_Back(cfg);
            break;
        }
        Append_Char(1488, *c);
    }
    ++cnt_comment;
}
