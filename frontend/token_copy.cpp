// COPY members and REPLACING: the COPY state machine that follows the tokens of
// a COPY statement, the nesting of members, the collection of REPLACING pairs and
// their application to the tokens of the member.
#include <iterator>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/name_fold.h"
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
// The warning for a COPY statement whose next token is no word or literal,
// with at most this many bytes of that token.
constexpr int kLineNoName = 545;
constexpr std::size_t kNoNameWordBytes = 30;
// The warning for a member of EXEC SQL INCLUDE that the COPY folder does not have.
constexpr int kLineIncludeMissing = 560;
constexpr const char* kIncludeMissing = "SQL INCLUDEメンバがない";
// The warning for a pseudo-text from-operand of more words than a run the
// token table holds: its pair replaces nothing.
constexpr int kLineLongOperand = 580;
constexpr const char* kLongOperand = "REPLACING疑似テキスト語数超過";
// A partial-word pair joins a run of at most this many tokens after the first.
constexpr uint32_t kTagRunSpan = 10;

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

bool Token::Sql_Include_Step(Common_Link1* cfg) {
    if (Upper_Is(cfg, buf_token, "EXEC")) {
        sql_phase = Sql_Exec;
        return true;
    }
    if (sql_phase == Sql_Exec && Upper_Is(cfg, buf_token, "SQL")) {
        sql_phase = Sql_Sql;
        return true;
    }
    const bool include = sql_phase == Sql_Sql && Upper_Is(cfg, buf_token, "INCLUDE");
    sql_phase = Sql_None;
    if (!include) return false;
    // The name comes next; END-EXEC ends the statement, and no REPLACING.
    sw_copy = Copy_Name_Next;
    copy_by_include = true;
    repl_pending = std::make_unique<T_List_Save<Array_Char_Repl>>();
    return true;
}

void Token::Copy_State_Step(Common_Link1* cfg) {
    if (copy_by_include) {
        if (sw_copy == Copy_Statement && (Upper_Is(cfg, buf_token, "END-EXEC") || buf_token == "." || char_cur.rec.eof == 1)) {
            sw_copy = Copy_Open_Next;
        }
        if (sw_copy == Copy_Name_Next) {
            copy_name = Search_add_String(*cfg->string_pool, Strip_Quotes(buf_token));
            sw_copy = Copy_Statement;
        }
        return;
    }
    const bool period = buf_token == "." || char_cur.rec.eof == 1;
    if (sw_copy == Copy_No_Name) {
        if (period) sw_copy = Copy_None;
        return;
    }
    if (sw_copy == Copy_Statement && period) sw_copy = Copy_Open_Next;
    if (sw_copy == Copy_Statement) Copy_Replacing(cfg);
    if (sw_copy == Copy_Name_Next) {
        if (tok_cur.kind == Kind_Separator || tok_cur.kind == Kind_Pseudo_Text) {
            // A separator or a pseudo-text names no member: the statement is
            // passed over up to its period, which may be this token.
            No_Member_Name(cfg);
            sw_copy = buf_token == "." ? Copy_None : Copy_No_Name;
            repl_pending.reset();
            return;
        }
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
    Mark_Tag_Pair(cfg);
    repl_pending->Add_Copy(&repl_work);
}

namespace {

// The text between the two opening and the two closing '=' of a pseudo-text,
// without the blanks around it; a word or literal as it stands.
std::string Operand_Text(const std::string& text) {
    if (!Is_Pseudo_Text(text)) return text;
    std::size_t end = text.size();
    if (end >= 4 && text.compare(end - 2, 2, "==") == 0) end -= 2;
    std::string inner = text.substr(2, end - 2);
    const std::size_t first = inner.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = inner.find_last_not_of(" \t");
    return inner.substr(first, last - first + 1);
}

// A tag: one piece without blanks that begins with ( or : and ends with ) or :.
bool Is_Tag(const std::string& text) {
    if (text.size() < 2 || text.find_first_of(" \t") != std::string::npos) return false;
    return (text.front() == '(' || text.front() == ':') && (text.back() == ')' || text.back() == ':');
}

bool Is_Word_Separator(const std::string& text) { return text == "." || text == "," || text == ";"; }

// A token that ends a word standing next to it: a parenthesis, a colon or a
// relational character.
bool Ends_Word(const Token_Base& t) {
    const std::string& x = t.text;
    if (x.size() == 1) return x[0] == '(' || x[0] == ')' || x[0] == ':' || x[0] == '=' || x[0] == '<' || x[0] == '>';
    return x == "<=" || x == ">=";
}

// The bytes of the source line a token took: its text as scanned.
const std::string& Scanned(const Token_Base& t) { return t.before.empty() ? t.text : t.before; }

// Whether token b stands right after token a on a's line, without a blank.
bool Adjacent(const Token_Base& a, const Token_Base& b) {
    return a.eof == 0 && b.eof == 0 && a.kind != Kind_Comment && b.kind != Kind_Comment && a.source == b.source &&
           a.line == b.line && b.column == a.column + Scanned(a).size();
}

// The kind of a word made of pieces, as the scanner gives it to a word.
char Joined_Kind(const std::string& text) {
    if (text.empty()) return Kind_Word;
    if (text[0] >= '0' && text[0] <= '9') return Kind_Literal;
    if ((text[0] == '-' || text[0] == '+') && text.size() > 1) return Kind_Literal;
    return Kind_Word;
}

}  // namespace

void Token::Mark_Tag_Pair(Common_Link1*) {
    repl_work.sw_tag = 0;
    if (!Is_Pseudo_Text(buf_from)) return;
    const std::string tag = Operand_Text(buf_from);
    if (!Is_Tag(tag)) return;
    repl_work.sw_tag = 1;
    repl_work.cnt_word = 1;
    repl_work.pair.assign(1, Char_Replace(tag, Operand_Text(buf_to)));
    repl_work.kinds.assign(1, Kind_None);
    repl_work.more.clear();
}

bool Token::Folds(Common_Link1* cfg, const std::string& from) {
    return Names_Fold(cfg) && !(!from.empty() && (from[0] == '\'' || from[0] == '"'));
}

std::vector<Repl_Word> Token::Operand_Words(Common_Link1* cfg, const std::string& text, uint32_t pos, uint32_t base,
                                            uint32_t records) {
    std::vector<Repl_Word> words;
    if (!Is_Pseudo_Text(text)) {
        words.push_back({text, Kind_None});  // a word or literal stands for itself
        return words;
    }
    // The characters between the two opening and the two closing '=', scanned again.
    if (records <= 4) return words;
    if (const std::vector<Char_Base>* kept = Kept_Records(pos, base)) {
        Replay_Kept(cfg, *kept, records - 4);
    } else {
        Replay_Start(cfg, base, pos + 1, records - 4);
    }
    for (;;) {
        Token_Base t = Token_Built2(cfg);
        if (t.eof == 1) break;
        words.push_back({std::move(t.text), t.kind});
    }
    Replay_End(cfg);
    return words;
}

std::vector<Char_Base>* Token::Keep_Pseudo_Text(const Char_Base& first) {
    if (sw_copy != Copy_Statement || copy_by_include || sw_replay != 0) return nullptr;
    Kept_Pseudo_Text& k = pseudo_kept[pseudo_next];
    pseudo_next ^= 1;
    k.pos = pos_token;
    k.base = base_token;
    k.records.clear();
    k.records.push_back(first);
    return &k.records;
}

const std::vector<Char_Base>* Token::Kept_Records(uint32_t pos, uint32_t base) const {
    for (const Kept_Pseudo_Text& k : pseudo_kept) {
        if (!k.records.empty() && k.pos == pos && k.base == base) return &k.records;
    }
    return nullptr;
}

void Token::Pseudo_Text(Common_Link1* cfg) {
    std::vector<Repl_Word> from =
        Operand_Words(cfg, buf_from, repl_work.from_pos, repl_work.from_base, repl_work.from_records);
    std::vector<Repl_Word> to = Operand_Words(cfg, buf_to, repl_work.to_pos, repl_work.to_base, repl_work.to_records);
    repl_work.pair.clear();
    repl_work.kinds.clear();
    repl_work.more.clear();
    if (from.size() > static_cast<std::size_t>(Array_Char_Repl::Max_Words)) {
        // Its run could not be held in the token table: the pair stays out.
        cfg->warning->Write(cfg, kModule, kLineLongOperand, from[0].text, kLongOperand);
        repl_work.cnt_word = 0;
        return;
    }
    repl_work.cnt_word = static_cast<int32_t>(from.size());
    for (std::size_t k = 0; k < from.size(); ++k) {
        // From-words without a counterpart are replaced by an empty text.
        repl_work.pair.emplace_back(std::move(from[k].text), k < to.size() ? std::move(to[k].text) : std::string());
        repl_work.kinds.push_back(k < to.size() ? to[k].kind : Kind_None);
    }
    // The to-operand's words after them follow the run.
    if (!from.empty() && to.size() > from.size()) {
        repl_work.more.assign(std::make_move_iterator(to.begin() + static_cast<std::ptrdiff_t>(from.size())),
                              std::make_move_iterator(to.end()));
    }
}

uint32_t Token::Run_Reach(const T_List_Save<Array_Char_Repl>* pairs) {
    if (pairs == nullptr) return 0;
    int32_t most = 0;
    for (const Array_Char_Repl* pair : pairs->Elements()) {
        if (pair->sw_tag == 0 && pair->cnt_word > most) most = pair->cnt_word;
    }
    return most > 1 ? static_cast<uint32_t>(most - 1) : 0;
}

// ------------------------------------------------------------------ members

bool Token::Copy_Member_Allowed(Common_Link1* cfg, const std::string& member, char sub_type) {
    if (!Is_Single_Component(member)) return false;
    // A member that includes itself, directly or through others, is not opened again.
    const std::string path = cfg->files->Resolve(Characte::Make_File_Path(cfg, sw_pgm_jcl, sub_type, member));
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
    if (sw_pgm_jcl != Language_Cobol && sw_pgm_jcl != Language_Assembler && sw_pgm_jcl != Language_Jcl) {
        Fatal_Exit(kModule, 302, " TOKEN01 * 002-E * PROGRAM LOGIC ERORR\n sw_pgm_jcl    : " + std::string(1, sw_pgm_jcl),
                   true);
    }
    Wk_Nest entry;
    entry.reader = reader.release();
    entry.repl = repl_active.release();
    stk_nest.Push(entry);
    if (sw_pgm_jcl == Language_Cobol) {
        reader = std::make_unique<Characte_Cob>(cfg, copy_name, sub_type);
    } else if (sw_pgm_jcl == Language_Assembler) {
        reader = std::make_unique<Characte_Asm>(cfg, copy_name, sub_type);
    } else {
        reader = std::make_unique<Characte_Jcl>(cfg, copy_name, sub_type);
    }
    ++cnt_member_switch;
    return true;
}

void Token::No_Member_Name(Common_Link1* cfg) {
    const std::string member = tok_cur.source != nullptr ? *tok_cur.source : std::string();
    cfg->warning->Write(cfg, kModule, kLineNoName, Cut_Text(std::string(buf_token), kNoNameWordBytes),
                        "COPYメンバ名がない 行 " + std::to_string(tok_cur.line) + " メンバ " + member);
}

void Token::Open_Copy_Member(Common_Link1* cfg) {
    if (sw_copy == Copy_No_Name) {
        // The member ended inside a statement without a name: it ends there.
        sw_copy = Copy_None;
        return;
    }
    if (sw_copy == Copy_Name_Next) {
        // The including member ended while the name itself was scanned. A
        // comment line is never the name: the statement then has none.
        const std::string name = tok_cur.kind == Kind_Comment ? std::string() : Strip_Quotes(buf_token);
        copy_name = Search_add_String(*cfg->string_pool, name);
    }
    sw_copy = Copy_None;
    // The scan of the statement's last word may have looked at the first
    // character of the next line and pushed it back: END-EXEC at the end of
    // its line before a comment line, say. That line is the including
    // member's, as the line after a COPY statement is: the character goes
    // back to the including reader and follows the member.
    if (sw_char_unget == 1 && char_cur.rec.name == tok_cur.source && char_cur.rec.line != tok_cur.line) {
        sw_char_unget = 0;
        Char_Return(cfg);
    }
    const bool by_include = copy_by_include;
    copy_by_include = false;
    // A member of EXEC SQL INCLUDE that the COPY folder does not have (the
    // database's own SQLDA, say) is told in the warning file, not asked for.
    if (by_include && Is_Single_Component(*copy_name) &&
        !cfg->files->Exists(Characte::Make_File_Path(cfg, sw_pgm_jcl, Sub_Type_Copy, *copy_name))) {
        cfg->warning->Write(cfg, kModule, kLineIncludeMissing, *copy_name, kIncludeMissing);
        repl_pending.reset();
        return;
    }
    if (!Open_Member(cfg, Sub_Type_Copy)) {
        repl_pending.reset();
        return;
    }
    repl_active = std::move(repl_pending);
    if (!repl_active) repl_active = std::make_unique<T_List_Save<Array_Char_Repl>>();
    run_reach = Run_Reach(repl_active.get());
}

void Token::Close_Copy_Member(Common_Link1*) {
    Wk_Nest* e = stk_nest.Pop();
    if (repl_active.get() == repl_token) repl_closed = std::move(repl_active);
    repl_active.reset(e->repl);
    run_reach = Run_Reach(repl_active.get());
    reader.reset(e->reader);
    ++cnt_member_switch;
}

// ------------------------------------------------------------------ replacing

// The pairs are those of the member in which the token started, also when the
// member ended right after it.
void TokenCob::Token_Replace(Common_Link1* cfg) {
    T_List_Save<Array_Char_Repl>* pairs = repl_token != nullptr ? repl_token : repl_active.get();
    if (pairs->Is_Empty()) return;  // no REPLACING in force: most members
    if (Glue_To_Joined(cfg, pairs)) return;
    pairs->Top();
    while (Array_Char_Repl* pair = pairs->Next()) {
        if (pair->cnt_word == 1) {
            // A tag in a run of tokens first, so that every occurrence of it
            // in the word is replaced at once.
            if (pair->sw_tag == 0 || !Replace_Tag(cfg, pair)) Replace_One(cfg, pair);
        } else if (pair->cnt_word > 1) {
            Replace_Many(cfg, pair);
        }
    }
}

// A word token right after a joined word, without a blank, is the rest of that
// word: FLG-(TAG)-NOT-OK is scanned as FLG-, (, TAG, ) and -NOT-OK where ( and )
// end words. The tags of the pairs are replaced in what it brings.
bool Token::Glue_To_Joined(Common_Link1* cfg, const T_List_Save<Array_Char_Repl>* pairs) {
    if (cnt_read_token < 2 || cnt_read_token - 1 <= cnt_return_token) return false;
    Token_Base& joined = tbl_token[cnt_read_token - 1];
    Token_Base& t = tbl_token[cnt_read_token];
    if (joined.glued == 0 || !t.before.empty() || t.kind == Kind_Separator || t.kind == Kind_Pseudo_Text ||
        !Adjacent(joined, t) || (!t.text.empty() && (t.text[0] == '\'' || t.text[0] == '"'))) {
        return false;
    }
    joined.before += t.text;
    joined.text += t.text;
    for (const Array_Char_Repl* pair : pairs->Elements()) {
        if (pair->sw_tag == 0) continue;
        std::string result;
        if (Replace_All(cfg, joined.text, pair->pair[0], result, Folds(cfg, pair->pair[0].from))) joined.text = result;
    }
    --cnt_read_token;
    ++cnt_token_owed;
    return true;
}

// The newest token ends a run of tokens without blanks between them whose
// texts hold the tag: the run becomes one word with every occurrence of the
// tag replaced. The tag's own parentheses or colons belong to the word; any
// other parenthesis or colon, and a relational character, ends it, as it ends
// the same word written out, in a condition, a subscript or a reference
// modification. False when no run was made one word.
bool Token::Replace_Tag(Common_Link1* cfg, const Array_Char_Repl* pair) {
    const uint32_t last = cnt_read_token;
    if (last <= cnt_return_token + 1) return false;
    const Char_Replace& tag = pair->pair[0];
    // The run goes back while the tokens stand together, none delivered yet,
    // none replaced by another pair and no period, comma or semicolon among them.
    uint32_t first = last;
    const auto plain = [](const Token_Base& t) { return (t.before.empty() || t.glued != 0) && !Is_Word_Separator(t.text); };
    if (!plain(tbl_token[last])) return false;
    while (first - 1 > cnt_return_token && first - 1 >= 1 && last - first < kTagRunSpan &&
           plain(tbl_token[first - 1]) && Adjacent(tbl_token[first - 1], tbl_token[first])) {
        --first;
    }
    if (first == last) return false;  // one token: Replace_One's
    std::string text;
    std::vector<std::size_t> starts;
    for (uint32_t i = first; i <= last; ++i) {
        starts.push_back(text.size());
        text += tbl_token[i].text;
    }
    // The word starts after the last token that ends a word, outside the tag's occurrences.
    const bool fold = Folds(cfg, tag.from);
    const std::vector<std::size_t> found = Find_All(text, tag.from, fold);
    const auto in_tag = [&](std::size_t at) {
        for (const std::size_t f : found) {
            if (at >= f && at < f + tag.from.size()) return true;
        }
        return false;
    };
    uint32_t word_first = last + 1;
    while (word_first > first && !(Ends_Word(tbl_token[word_first - 1]) && !in_tag(starts[word_first - 1 - first]))) {
        --word_first;
    }
    if (word_first >= last) return false;  // at most one token: Replace_One's
    std::string joined = text.substr(starts[word_first - first]);
    std::string result;
    if (!Replace_All(cfg, joined, tag, result, fold)) return false;
    std::string scanned;
    for (uint32_t i = word_first; i <= last; ++i) scanned += Scanned(tbl_token[i]);
    Token_Base& word = tbl_token[word_first];
    word.before = scanned;
    word.text = result;
    word.kind = Joined_Kind(result);
    word.glued = 1;
    cnt_token_owed += last - word_first;
    cnt_read_token = word_first;
    return true;
}

// A one-word pair replaces its text wherever it occurs inside the newest token.
// A token that is the word itself takes the first word of a pseudo-text
// to-operand with the kind its scan gives it, and the others follow it;
// inside a longer word the first word alone takes the place of the from-word.
void Token::Replace_One(Common_Link1* cfg, Array_Char_Repl* pair) {
    Token_Base& t = tbl_token[cnt_read_token];
    if (!t.before.empty()) return;  // replaced already
    // A text that does not contain the from-word at all is not changed: most
    // tokens of a member, spared the replacing copy.
    const std::string& from = pair->pair[0].from;
    const bool fold = Folds(cfg, from);
    if (!from.empty() && !fold && t.text.find(from) == std::string::npos) return;
    std::string result;
    if (!Replace_All(cfg, t.text, pair->pair[0], result, fold)) return;
    t.before = t.text;
    t.text = result;
    if (Same_Name(t.before, from, fold)) {
        if (pair->kinds[0] != Kind_None) t.kind = pair->kinds[0];
        if (!pair->more.empty()) Add_After_Run(t, pair->more);
    }
}

// A pseudo-text pair of n words replaces the newest n tokens when their texts
// match, all in the member being read and none delivered yet. The words are
// compared, not what separates them: any number of blanks or a line end
// between two words. Word k of the run takes word k of the to-operand, with
// the kind its scan gives it; the to-operand's words after the n-th follow
// the run.
void Token::Replace_Many(Common_Link1* cfg, Array_Char_Repl* pair) {
    const uint32_t n = static_cast<uint32_t>(pair->cnt_word);
    if (cnt_read_token < n) return;
    const uint32_t first = cnt_read_token - n + 1;
    if (first < cnt_return_token) return;
    const std::string* source = tbl_token[cnt_read_token].source;
    for (uint32_t k = 0; k < n; ++k) {
        const Token_Base& t = tbl_token[first + k];
        const std::string& from = pair->pair[k].from;
        if (!t.before.empty() || t.eof == 1 || t.source != source) return;
        if (!Same_Name(t.text, from, Folds(cfg, from))) return;
    }
    for (uint32_t k = 0; k < n; ++k) {
        Token_Base& t = tbl_token[first + k];
        t.before = t.text;
        t.text = pair->pair[k].to;
        if (pair->kinds[k] != Kind_None) t.kind = pair->kinds[k];
    }
    if (!pair->more.empty()) Add_After_Run(tbl_token[cnt_read_token], pair->more);
}

// The added words take the place of the run's last token, which the word
// chain keeps them on; their before is their own text, which marks them
// replaced: no pair looks at them again.
void Token::Add_After_Run(const Token_Base& last, const std::vector<Repl_Word>& words) {
    for (const Repl_Word& w : words) {
        Token_Base& t = tok_added.emplace_back();
        t.text = w.text;
        t.before = w.text;
        t.line = last.line;
        t.column = last.column;
        t.kind = w.kind;
        t.eof = 0;
        t.gap = 0;
        t.source = last.source;
        t.glued = 0;
        t.added = 1;
    }
}

bool Token::Take_Added(Token_Base& entry) {
    if (tok_added_next >= tok_added.size()) return false;
    entry = std::move(tok_added[tok_added_next++]);
    if (tok_added_next == tok_added.size()) {
        tok_added.clear();
        tok_added_next = 0;
    }
    return true;
}
