// TokenCob's comment scanners: comment and debugging lines, the lines of the
// REMARKS paragraph and the comment-entries of the identification division,
// each line one Kind_Comment token, and their counts.
#include "foundation/common1.h"
#include "frontend/token.h"

// The paragraphs of the identification division whose text is a comment-entry.
bool TokenCob::Is_Comment_Entry_Header(Common_Link1* cfg, unsigned char first) const {
    switch (buf_token.size()) {
    case 6:
        return first == 'A' && Upper_Is_Sized(cfg, buf_token, "AUTHOR");
    case 8:
        return first == 'S' && Upper_Is_Sized(cfg, buf_token, "SECURITY");
    case 12:
        return (first == 'I' && Upper_Is_Sized(cfg, buf_token, "INSTALLATION")) ||
               (first == 'D' && Upper_Is_Sized(cfg, buf_token, "DATE-WRITTEN"));
    case 13:
        return first == 'D' && Upper_Is_Sized(cfg, buf_token, "DATE-COMPILED");
    default:
        return false;
    }
}

void TokenCob::Count_Comment() {
    if (tok_cur.source != nullptr && pgm_name != nullptr && *tok_cur.source == *pgm_name) ++cnt_comment;
    ++cnt_comment_all;
}

// The rest of the line of the token's first character, from its column on, in
// the same member; the first character of another line is pushed back.
void TokenCob::Scan_Line(Common_Link1* cfg, int site, bool remarks) {
    const Char_Base first = char_ptr->rec;
    // Outside REMARKS, where each character appended may end the paragraph,
    // the single bytes of the line that the common step delivers are taken in
    // runs and written after the text, as Append_Char would append them one
    // by one; the rest, a double-byte character among them, goes one by one.
    // Every record of the reader carries its member's name: of a reader
    // other than that of the line's member the run takes nothing.
    const auto fits = [&](const Char_Base& r) {
        return r.line == first.line && r.column >= first.column && r.ch2 == 0;
    };
    for (;;) {
        Char_Pos* c = nullptr;
        if (!remarks) {
            c = Char_Append_Common(fits, reader->Get_Name() == first.name ? buf_token.capacity() - buf_token.size() : 0);
        }
        if (c == nullptr) c = Char_Next(cfg);
        if (c->rec.eof == 1) return;
        if (c->rec.line != first.line || c->rec.column < first.column || c->rec.name != first.name) {
            Char_Back(cfg);
            return;
        }
        Append_Char(site, *c);
        if (remarks && Remarks_End(cfg)) return;
    }
}

// ENVIRONMENT or DATA in column 8 ends the REMARKS paragraph.
bool TokenCob::Remarks_End(Common_Link1* cfg) {
    if (tok_cur.column != 8) return false;
    if (!Upper_Is(cfg, buf_token, "ENVIRONMENT") && !Upper_Is(cfg, buf_token, "DATA")) return false;
    tok_cur.kind = Kind_Remarks_End;
    sw_remarks = 0;
    division = Division_Environment;
    return true;
}

void TokenCob::Token_Remarks(Common_Link1* cfg) {
    tok_cur.kind = Kind_Comment;
    Append_Char(890, *char_ptr);
    if (!Remarks_End(cfg)) Scan_Line(cfg, 914, true);
    if (tok_cur.kind == Kind_Comment) Count_Comment();
}

void TokenCob::Token_Comment(Common_Link1* cfg) {
    tok_cur.kind = Kind_Comment;
    Count_Comment();
    Append_Char(946, *char_ptr);
    Scan_Line(cfg, 960, false);
}
