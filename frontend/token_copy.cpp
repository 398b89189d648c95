// COPY members and REPLACING: the COPY state machine that follows the tokens of
// a COPY statement, the nesting of members, the collection of REPLACING pairs and
// their application to the tokens of the member.
#include <string>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "foundation/warning.h"
#include "frontend/characte_asm.h"
#include "frontend/token.h"
#include "platform/files.h"

namespace {

constexpr const char* kModule = "token";
// The warning for a COPY member that is not opened.
constexpr int kLineNotOpened = 540;
constexpr const char* kNotOpened = "COPYメンバ展開対象外";

// The member name of a COPY statement: the token's text without its quotes. A
// double-byte character stays whole, also when its second byte equals a quote.
std::string Strip_Quotes(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (platform::is_sjis_lead(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            name.append(text.substr(i, 2));
            ++i;
        } else if (c != '\'' && c != '"') {
            name.push_back(c);
        }
    }
    return name;
}

// One component of a path: not empty, not "." or "..", no separator (a trail
// byte that equals a separator is part of its character).
bool Is_Single_Component(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (platform::is_sjis_lead(c)) {
            ++i;
        } else if (c == '\\' || c == '/') {
            return false;
        }
    }
    return true;
}

bool Is_Pseudo_Text(const std::string& text) { return text.size() >= 2 && text[0] == '=' && text[1] == '='; }

}  // namespace

// ------------------------------------------------------------------ the COPY statement

void Token::Copy_State_Step(Common_Link1* cfg) {
    if (sw_copy == Copy_Statement && (buf_token == "." || char_cur.rec.eof == 1)) sw_copy = Copy_Open_Next;
    if (sw_copy == Copy_Statement) Copy_Replacing(cfg);
    if (sw_copy == Copy_Name_Next) {
        copy_name = Search_add_String(*cfg->string_pool, Strip_Quotes(buf_token));
        sw_copy = Copy_Statement;
    }
    if (Upper_Is(cfg, buf_token, "COPY")) {
        if (member_switch_token != cnt_member_switch) {
            // The member ended right after the word: the statement has no name.
            cfg->warning->Write(cfg, kModule, kLineNotOpened, "", kNotOpened);
            return;
        }
        sw_copy = Copy_Name_Next;
        repl_pending = std::make_unique<T_List_Save<Array_Char_Repl>>();
    }
}

void Token::Copy_Replacing(Common_Link1* cfg) {
    if (Upper_Is(cfg, buf_token, "BY")) {
        buf_from = buf_prev;
        repl_work.from_pos = pos_token_prev;
        repl_work.from_base = base_token_prev;
        repl_work.from_records = len_token_prev;
    }
    if (!Upper_Is(cfg, buf_prev, "BY")) return;
    buf_to = buf_token;
    repl_work.to_pos = pos_token;
    repl_work.to_base = base_token;
    repl_work.to_records = len_token;
    Pseudo_Text(cfg);
    repl_pending->Add_Copy(&repl_work);
}

int Token::Operand_Words(Common_Link1* cfg, const std::string& text, uint32_t pos, uint32_t base, uint32_t records,
                         std::string* words, int32_t* gaps) {
    if (!Is_Pseudo_Text(text)) {
        words[0] = text;  // a word or literal stands for itself
        gaps[0] = 0;
        return 1;
    }
    // The characters between the two opening and the two closing '=', scanned again.
    if (records <= 4) return 0;
    Replay_Start(cfg, base, pos + 1, records - 4);
    int n = 0;
    while (n < Array_Char_Repl::Max_Words) {
        Token_Base t = Token_Built2(cfg);
        if (t.eof == 1) break;
        words[n] = t.text;
        gaps[n] = t.gap;
        ++n;
    }
    Replay_End(cfg);
    return n;
}

void Token::Pseudo_Text(Common_Link1* cfg) {
    std::string from_words[Array_Char_Repl::Max_Words];
    std::string to_words[Array_Char_Repl::Max_Words];
    int32_t from_gaps[Array_Char_Repl::Max_Words] = {};
    int32_t to_gaps[Array_Char_Repl::Max_Words] = {};
    const int n_from = Operand_Words(cfg, buf_from, repl_work.from_pos, repl_work.from_base, repl_work.from_records,
                                     from_words, from_gaps);
    const int n_to = Operand_Words(cfg, buf_to, repl_work.to_pos, repl_work.to_base, repl_work.to_records, to_words,
                                   to_gaps);
    repl_work.cnt_word = static_cast<int8_t>(n_from);
    for (int k = 0; k < Array_Char_Repl::Max_Words; ++k) {
        repl_work.pair[k].from = k < n_from ? from_words[k] : std::string();
        // From-words without a counterpart are replaced by an empty text.
        repl_work.pair[k].to = k < n_from && k < n_to ? to_words[k] : std::string();
        repl_work.gaps[k] = k < n_from ? from_gaps[k] : 0;
    }
}

// ------------------------------------------------------------------ members

bool Token::Copy_Member_Allowed(Common_Link1* cfg, const std::string& member, char sub_type) {
    if (!Is_Single_Component(member)) return false;
    // A member that includes itself, directly or through others, is not opened again.
    const std::string path = platform::resolve_path(Characte::Make_File_Path(cfg, sw_pgm_jcl, sub_type, member));
    if (reader->Get_Resolved_Path() == path) return false;
    stk_nest.Top();
    while (Wk_Nest* e = stk_nest.Next()) {
        if (e->reader->Get_Resolved_Path() == path) return false;
    }
    return true;
}

void Token::Member_Not_Opened(Common_Link1* cfg, const std::string& member) {
    cfg->warning->Write(cfg, kModule, kLineNotOpened, member, kNotOpened);
}

bool Token::Open_Member(Common_Link1* cfg, char sub_type) {
    if (!Copy_Member_Allowed(cfg, *copy_name, sub_type)) {
        Member_Not_Opened(cfg, *copy_name);
        return false;
    }
    if (sw_pgm_jcl != 'C' && sw_pgm_jcl != 'A' && sw_pgm_jcl != 'J') {
        Fatal_Exit(kModule, 302, " TOKEN01 * 002-E * PROGRAM LOGIC ERORR\n sw_pgm_jcl    : " + std::string(1, sw_pgm_jcl),
                   true);
    }
    Wk_Nest entry;
    entry.reader = reader.release();
    entry.repl = repl_active.release();
    stk_nest.Push(entry);
    if (sw_pgm_jcl == 'C') {
        reader = std::make_unique<Characte_Cob>(cfg, copy_name, sub_type);
    } else if (sw_pgm_jcl == 'A') {
        reader = std::make_unique<Characte_Asm>(cfg, copy_name, sub_type);
    } else {
        reader = std::make_unique<Characte_Jcl>(cfg, copy_name, sub_type);
    }
    ++cnt_member_switch;
    return true;
}

void Token::Open_Copy_Member(Common_Link1* cfg) {
    if (sw_copy == Copy_Name_Next) {
        // The including member ended while the name itself was scanned. A
        // comment line is never the name: the statement then has none.
        const std::string name = tok_cur.kind == Kind_Comment ? std::string() : Strip_Quotes(buf_token);
        copy_name = Search_add_String(*cfg->string_pool, name);
    }
    sw_copy = Copy_None;
    if (!Open_Member(cfg, 'C')) {
        repl_pending.reset();
        return;
    }
    repl_active = std::move(repl_pending);
    if (!repl_active) repl_active = std::make_unique<T_List_Save<Array_Char_Repl>>();
}

void Token::Close_Copy_Member(Common_Link1*) {
    Wk_Nest* e = stk_nest.Pop();
    if (repl_active.get() == repl_token) repl_closed = std::move(repl_active);
    repl_active.reset(e->repl);
    reader.reset(e->reader);
    ++cnt_member_switch;
}

// ------------------------------------------------------------------ replacing

// The pairs are those of the member in which the token started, also when the
// member ended right after it.
void TokenCob::Token_Replace(Common_Link1* cfg) {
    T_List_Save<Array_Char_Repl>* pairs = repl_token != nullptr ? repl_token : repl_active.get();
    if (pairs->Is_Empty()) return;  // no REPLACING in force: most members
    pairs->Top();
    while (Array_Char_Repl* pair = pairs->Next()) {
        if (pair->cnt_word == 1) {
            Replace_One(cfg, pair);
        } else if (pair->cnt_word > 1) {
            Replace_Many(cfg, pair);
        }
    }
}

// A one-word pair replaces its text wherever it occurs inside the newest token.
void Token::Replace_One(Common_Link1* cfg, Array_Char_Repl* pair) {
    Token_Base& t = tbl_token[cnt_read_token];
    if (!t.before.empty()) return;  // replaced already
    // A text that does not contain the from-word at all is not changed: most
    // tokens of a member, spared the replacing copy.
    const std::string& from = pair->pair[0].from;
    if (!from.empty() && t.text.find(from) == std::string::npos) return;
    std::string result;
    if (!Replace_All(cfg, t.text, pair->pair[0], result)) return;
    t.before = t.text;
    t.text = result;
}

// A pseudo-text pair of n words replaces the newest n tokens when their texts
// match, all in the member being read. The words are compared, not what
// separates them: any number of blanks or a line end between two words.
void Token::Replace_Many(Common_Link1*, Array_Char_Repl* pair) {
    const int n = pair->cnt_word;
    if (static_cast<int64_t>(cnt_read_token) - n + 1 < 1) return;
    const uint32_t first = cnt_read_token - n + 1;
    const std::string* source = tbl_token[cnt_read_token].source;
    for (int k = 0; k < n; ++k) {
        const Token_Base& t = tbl_token[first + k];
        if (!t.before.empty() || t.eof == 1 || t.source != source || t.text != pair->pair[k].from) return;
    }
    for (int k = 0; k < n; ++k) {
        Token_Base& t = tbl_token[first + k];
        t.before = t.text;
        t.text = pair->pair[k].to;
    }
}
