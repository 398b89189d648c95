// The word base: construction, the word chain's navigation and the three linking
// passes.
#include "frontend/word.h"

#include <string_view>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "foundation/text_hash.h"
#include "frontend/token.h"
#include "frontend/word_link1.h"
#include "foundation/text_order.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"

Word::Word(Common_Link1* cfg_in, Word_Linkage2* lists_in)
    : cfg(cfg_in),
      lists(lists_in),
      pgm_name(cfg_in != nullptr && cfg_in->pgm_name != nullptr ? cfg_in->pgm_name : Null_String()),
      description(Null_String()) {
    head_word.word = Null_String();
    comment_list.Set_Name(" ");
    occurs_stack.Set_Name(" ");
    level_pos[1] = 1;
    level_pos_abs[1] = 1;
    for (Word_Base* c : {&cursor1, &cursor3}) {
        c->p_word_node_cur = &head_word;
        c->place = Word_Chain::kHead;
    }
}

Word::~Word() {
    // The next program starts its reserved-word counts from zero: the count with
    // the COPY members and the count of the program's own source alike, so that
    // a per-program listing never carries an earlier program's words. Only the
    // words this program counted hold a count, so only they are visited, not
    // the whole table.
    for (Word_Reserve* e : counted_words) {
        e->Set_Count(0);
        e->Set_Own_Count(0);
    }
    comment_list.Clear();
}

// ---------------------------------------------------------------- navigation

// A cursor not yet put anywhere steps forward from the head and backward from
// the tail; a step past either end leaves the cursor on that end.
Word_Node* Word::Step_Forward(Word_Base& c) {
    const Word_Chain::Place p = c.place == Word_Chain::kUnset ? Word_Chain::kHead : c.place;
    // The tail, and the unset place, lie beyond every word.
    if (p >= word_list.Size()) {
        c.place = Word_Chain::kTail;
        return nullptr;
    }
    c.place = p + 1;
    return word_list.At(p + 1);
}

Word_Node* Word::Step_Backward(Word_Base& c) {
    const Word_Chain::Place p = c.place >= Word_Chain::kUnset ? word_list.Size() + 1 : c.place;
    if (p <= 1) {
        c.place = Word_Chain::kHead;
        return nullptr;
    }
    c.place = p - 1;
    return word_list.At(p - 1);
}

bool Word::Take_Same() {
    if (sw_same == 0) return false;
    sw_same = 0;
    return true;
}

// Kept out of the cursor's step: comment words are few, and the step stays small.
[[gnu::noinline]] void Word::Collect_Comment(Word_Node* w) { comment_list.Add(w); }

namespace {

// WordCob's skip test: the comments and the listing words EJECT, SKIP and
// SKIP1 to SKIP9 are stepped over. In line in WordCob's moves, which run it
// on every word they reach.
[[gnu::always_inline]] inline int Cob_Skipped(bool traced, const Word_Node* w) {
    if (traced) Trace_Line("  WordCob::Get_Sub : ");
    if (w == nullptr) return 0;
    const std::string& t = *w->word;
    if (t.empty()) return 0;
    if (w->attribute == Kind_Comment) return 1;
    // Only texts of four or five bytes.
    switch (t.size()) {
    case 4:
        return std::string_view(t) == "SKIP" ? 1 : 0;
    case 5:
        if (std::string_view(t) == "EJECT") return 1;
        return t.compare(0, 4, "SKIP") == 0 && t[4] >= '1' && t[4] <= '9' ? 1 : 0;
    default:
        return 0;
    }
}

// The skip test of a move and the division switch of GetNext1: the class's
// own. WordCob's switch reacts to words in Area A alone, so the others are
// not handed to it, unless the trace shows every call.
[[gnu::always_inline]] inline int Skip_Test(Word& self, bool, Common_Link1* lk, Word_Base& c) {
    return self.Get_Sub(lk, &c);
}
[[gnu::always_inline]] inline int Skip_Test(WordCob&, bool traced, Common_Link1*, Word_Base& c) {
    return Cob_Skipped(traced, c.Current());
}
[[gnu::always_inline]] inline void Division_Switch(Word& self, bool, Common_Link1* lk, const Word_Node& w) {
    self.Sw_Set(lk, *w.word, w.column);
}
[[gnu::always_inline]] inline void Division_Switch(WordCob& self, bool traced, Common_Link1* lk, const Word_Node& w) {
    if (traced || Is_Area_A(w.column)) self.Sw_Set(lk, *w.word, w.column);
}

}  // namespace


int WordCob::Get_Sub(Common_Link1* lk, Word_Base* cursor) {
    return Cob_Skipped(Tracing(lk), cursor != nullptr ? cursor->Current() : nullptr);
}

// Emptied only when it holds words: a move costs no allocation otherwise. Out
// of the move's line, as the comment words are few.
[[gnu::noinline]] void Word::Drop_Comments() { comment_list.Clear(); }

template <class W>
[[gnu::always_inline]] inline Word_Base* Word::Move_As(W& self, Common_Link1* lk, bool forward, bool skip, int mode) {
    const bool traced = Tracing(lk);
    Word_Base& c = self.cursor1;
    c.p_word_node_origin = c.p_word_node_cur;
    const bool collect = mode == 1;
    do {
        Word_Node* w = c.p_word_node_cur;
        if (collect && w != nullptr && w->attribute == Kind_Comment) self.Collect_Comment(w);
        c.p_word_node_prev = w;
        c.p_word_node_cur = forward ? self.Step_Forward(c) : self.Step_Backward(c);
    } while (skip && c.p_word_node_cur != nullptr && Skip_Test(self, traced, lk, c) == 1);
    c.sw_end = c.p_word_node_cur == nullptr ? 1 : 0;
    return &c;
}

template <class W>
[[gnu::always_inline]] inline Word_Base* Word::Next1_As(W& self, Common_Link1* lk, int mode) {
    const bool traced = Tracing(lk);
    if (traced) Trace_Line("  Word::GetNext1 : ");
    if (self.Take_Same()) return &self.cursor1;
    if (!self.comment_list.Is_Empty()) self.Drop_Comments();
    Word_Base* c = Move_As(self, lk, true, true, mode);
    if (const Word_Node* w = c->Current()) Division_Switch(self, traced, lk, *w);
    return c;
}

template <class W>
[[gnu::always_inline]] inline Word_Base* Word::Prev1_As(W& self, Common_Link1* lk) {
    Trace(lk, "  Word::GetPrev1 : ");
    if (self.Take_Same()) return &self.cursor1;
    return Move_As(self, lk, false, true, 0);
}

Word_Base* Word::Move_Word_Cursor(Common_Link1* lk, bool forward, bool skip, int mode) {
    return Move_As(*this, lk, forward, skip, mode);
}

Word_Base* Word::GetNext1(Common_Link1* lk, int mode) { return Next1_As(*this, lk, mode); }
Word_Base* Word::GetPrev1(Common_Link1* lk) { return Prev1_As(*this, lk); }

// WordCob's steps: a single step onto a word that is kept and leaves no comment
// to drop or collect (nearly every step) is made here, with the division switch
// for a word in Area A; any other move, and every traced one, is left to the
// general move out of line, which starts afresh from the untouched cursor. The
// cursor's fields are stored one by one: packed into vector registers first,
// as the compiler would, the stores take more instructions than they save.
[[gnu::optimize("no-tree-slp-vectorize")]] Word_Base* WordCob::GetNext1(Common_Link1* lk, int mode) {
    static constexpr auto general = [](WordCob& self, Common_Link1* l, int m)
        __attribute__((noinline)) { return Next1_As(self, l, m); };
    Word_Base& c = cursor1;
    const Word_Chain::Place p = c.place;
    Word_Node* const from = c.p_word_node_cur;
    if (Tracing(lk) || sw_same != 0 || !comment_list.Is_Empty() ||
        (mode == 1 && from != nullptr && from->attribute == Kind_Comment)) {
        return general(*this, lk, mode);
    }
    // The last word, the tail and the unset place are left to the general move.
    if (p >= word_list.Size()) return general(*this, lk, mode);
    const Word_Chain::Place n = p + 1;
    Word_Node* const w = word_list.At(n);
    if (Cob_Skipped(false, w) != 0) return general(*this, lk, mode);
    c.p_word_node_origin = from;
    c.p_word_node_prev = from;
    c.p_word_node_cur = w;
    c.place = n;
    c.sw_end = 0;
    if (Is_Area_A(w->column)) Sw_Set(lk, *w->word, w->column);
    return &c;
}

[[gnu::optimize("no-tree-slp-vectorize")]] Word_Base* WordCob::GetPrev1(Common_Link1* lk) {
    static constexpr auto general = [](WordCob& self, Common_Link1* l)
        __attribute__((noinline)) { return Prev1_As(self, l); };
    Word_Base& c = cursor1;
    const Word_Chain::Place p = c.place;
    if (Tracing(lk) || sw_same != 0 || p == Word_Chain::kUnset) return general(*this, lk);
    // From the tail the step reaches the last word; the first word and the
    // head are left to the general move.
    const Word_Chain::Place from_place = p == Word_Chain::kTail ? word_list.Size() + 1 : p;
    if (from_place <= 1) return general(*this, lk);
    const Word_Chain::Place n = from_place - 1;
    Word_Node* const w = word_list.At(n);
    if (Cob_Skipped(false, w) != 0) return general(*this, lk);
    Word_Node* const from = c.p_word_node_cur;
    c.p_word_node_origin = from;
    c.p_word_node_prev = from;
    c.p_word_node_cur = w;
    c.place = n;
    c.sw_end = 0;
    return &c;
}

// The statement cursor's step: the word cursor's moves until a word the
// statement analysers read. The words passed over are the qualifier IN or OF
// of an ordinary word with the name after it, an ordinary word that names
// nothing, and the subscript or reference modification of an ordinary word or
// of a closing parenthesis. The statement loop asks for every word of the
// program and the word cursor's step is most of what a word costs it, so a
// single step onto a word that is kept (as GetNext1's own) is made here on the
// cursor's fields, and any other move is left to GetNext1. With the trace,
// every step is GetNext1's and shows its lines.
template <class Stop>
[[gnu::always_inline]] inline Word_Base* WordCob::Next3_Until(Common_Link1* lk, bool traced, Stop stop) {
    // GetSame1's re-delivery comes first.
    if (sw_same != 0) {
        sw_same = 0;
        if (cursor1.sw_end != 0 || stop(cursor1.p_word_node_cur)) return &cursor1;
    }
    Word_Base& c = cursor1;
    // Whether the plain step may be tried: no trace, no comment words to drop
    // (GetNext1 drops them, and its mode 0 collects none) and no re-delivery
    // waiting (only GetSame1 asks for one).
    bool plain = !traced && comment_list.Is_Empty();
    // One step of the word cursor: the word it reaches, null at the end.
    const auto step = [&]() __attribute__((always_inline)) -> Word_Node* {
        const Word_Chain::Place p = c.place;
        // Not from the last word, the tail or the unset place.
        if (plain && p < word_list.Size()) {
            const Word_Chain::Place n = p + 1;
            Word_Node* const w = word_list.At(n);
            if (Cob_Skipped(false, w) == 0) {
                Word_Node* const from = c.p_word_node_cur;
                c.p_word_node_origin = from;
                c.p_word_node_prev = from;
                c.p_word_node_cur = w;
                c.place = n;
                c.sw_end = 0;
                if (Is_Area_A(w->column)) Sw_Set(lk, *w->word, w->column);
                return w;
            }
        }
        plain = !traced;
        return GetNext1(lk, 0)->Current();
    };
    // The word the statement cursor delivered before each of its moves.
    Word_Node* delivered = cursor3.p_word_node_cur;
    for (;;) {
        Word_Node* const w = step();
        if (w == nullptr) {
            cursor3.p_word_node_prev = delivered;
            cursor3.p_word_node_origin = delivered;
            cursor3.p_word_node_cur = nullptr;
            cursor3.place = c.place;
            cursor3.sw_end = 1;
            return &cursor3;
        }
        const std::string_view text(*w->word);
        // The qualifier of an ordinary word, with the name after it.
        if (text.size() == 2 && (text == "IN" || text == "OF")) {
            const Word_Node* before = c.p_word_node_prev;
            if (before != nullptr && before->attribute == Kind_Ordinary) {
                step();
                continue;
            }
        }
        // An ordinary word that names nothing.
        if (w->attribute == Kind_Ordinary && !w->Has_Link()) continue;
        // The subscript or reference modification of an ordinary word.
        if (text == "(") {
            const Word_Node* origin = c.p_word_node_origin;
            if (origin != nullptr && (origin->attribute == Kind_Ordinary || std::string_view(*origin->word) == ")")) {
                for (;;) {
                    const Word_Node* s = step();
                    if (s == nullptr || std::string_view(*s->word) == ")") break;
                }
                continue;
            }
        }
        if (stop(w)) {
            cursor3.p_word_node_prev = delivered;
            cursor3.p_word_node_origin = delivered;
            cursor3.p_word_node_cur = w;
            cursor3.place = c.place;
            cursor3.sw_end = 0;
            return &cursor3;
        }
        delivered = w;
    }
}

Word_Base* WordCob::GetNext3(Common_Link1* lk) {
    if (Tracing(lk)) {
        Trace_Line("  Word::GetNext3 : ");
        return Next3_Until(lk, true, [](const Word_Node*) { return true; });
    }
    return Next3_Until(lk, false, [](const Word_Node*) { return true; });
}

Word_Base* WordCob::GetNext3_Until(Common_Link1* lk, Word_Test stop) {
    if (Tracing(lk)) {
        for (;;) {
            Word_Base* c = GetNext3(lk);
            if (c->End() != 0 || stop(this, c->Current())) return c;
        }
    }
    return Next3_Until(lk, false, [this, stop](const Word_Node* w) { return stop(this, w); });
}

Word_Base* Word::GetNext2(Common_Link1* lk) {
    if (Take_Same()) return &cursor1;
    return Move_Word_Cursor(lk, true, false, 0);
}

Word_Base* Word::GetPrev2(Common_Link1* lk) {
    if (Take_Same()) return &cursor1;
    return Move_Word_Cursor(lk, false, false, 0);
}

void Word::GetSame1(Common_Link1* lk) {
    Trace(lk, "  Word::GetSame1 : ");
    sw_same = 1;
}

void Word::GetResetHead(Common_Link1* lk) {
    Trace(lk, "  Word::GetResetHead : ");
    cursor1.place = Word_Chain::kHead;
    cursor1.p_word_node_cur = &head_word;
}

void Word::GetResetTail(Common_Link1* lk) {
    Trace(lk, "  Word::GetResetTail : ");
    cursor1.place = Word_Chain::kTail;
}

// ---------------------------------------------------------------- linking passes

void Word::Word_Link1(Common_Link1* lk) { Link1_As(*this, lk); }

template <class W>
void Word::Link2_As(W& self, Common_Link1* lk) {
    Trace(lk, "  Word::Word_Link2 : ");
    // The forward walk starts from the identification division whatever codes
    // the first pass ended with.
    self.division = Division_Identification;
    self.section = Section_None;
    self.GetResetHead(lk);
    self.cur_cursor = self.GetNext1(lk, 1);
    while (self.cur_cursor->End() == 0) {
        self.Word_Link2_Sub1(lk);
        self.cur_cursor = self.GetNext1(lk, 1);
    }
    self.Word_Link2_Sub2(lk);

    self.GetResetTail(lk);
    self.cur_cursor = self.GetPrev1(lk);
    int answer = 0;
    while (self.cur_cursor->End() == 0 && answer == 0) {
        answer = self.Word_Link2_Sub3(lk);
        self.cur_cursor = self.GetPrev1(lk);
    }
    self.GetResetHead(lk);

    if (self.lists == nullptr) return;
    T_List_Save<Var_Node>& vars = *self.lists->Get_Var_List();
    vars.Top();
    Var_Node* item = vars.Next();
    while (item != nullptr) {
        const auto position = vars.Get_Position();
        const int stop = self.Word_Link2_Sub4(lk, item);
        vars.Set_Position(position);
        if (stop != 0) break;
        item = vars.Next();
    }
}

void Word::Word_Link2(Common_Link1* lk) { Link2_As(*this, lk); }
// WordCob's pass has the word cursor's steps compiled into its two walks: they
// step over every word of the program, and a step is little more than its call.
[[gnu::flatten, gnu::optimize("no-tree-slp-vectorize")]] void WordCob::Word_Link2(Common_Link1* lk) {
    Link2_As(*this, lk);
}

void Word::Word_Link3(Common_Link1* lk) {
    Trace(lk, "  Word::Word_Link3 : ");
    // The statement walk reads the division codes afresh from the start.
    division = Division_Identification;
    section = Section_None;
    GetResetHead(lk);
    cur_cursor = GetNext3(lk);
    while (cur_cursor->End() == 0) {
        Word_Link3_Sub1(lk);
        cur_cursor = GetNext3(lk);
    }
}

Var_Node* Word::Var_Find_Add(Common_Link1*, Word_Base* cursor) {
    Word_Node* w = cursor != nullptr ? cursor->Current() : nullptr;
    if (w == nullptr || lists == nullptr) return nullptr;
    // A literal met before is only counted; a new one is copied from a key
    // made once: the fields set here are set for each literal, and every other
    // one keeps the value of a fresh item, as the copy reads them all.
    Var_Node* entry = lists->Count_Literal(*w->word);
    if (entry == nullptr) {
        static Var_Node key;
        key.Set_name(w->word);
        key.Set_source(File_Of(w));
        key.Set_used(Used_Referenced);
        key.Set_used2(Used_Referenced);
        entry = lists->Add_New_Literal(&key);
    }
    if (w->attribute != Kind_Operand_I) entry->Set_occurs(0);
    w->Set_Link(entry);
    return entry;
}

// ---------------------------------------------------------------- line and element helpers

void Word::Delete_Tab_Field(Common_Link1*, std::string& line, int n) {
    if (n < 8) return;
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) return;
        start = tab + 1;
    }
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) {
        line.erase(start);
    } else {
        line.erase(start, tab - start + 1);
    }
}

int Word::Compare1(const Word&, int) const {
    platform::console_out() << " Word Compare1 該当クラスの関数をコーディングする必要がある。";
    return 0;
}

// ---------------------------------------------------------------- Word's own steps

int Word::Kind_Column(Common_Link1*) const { return dialect; }
void Word::GetNext1_Sub(Common_Link1*) {}
int Word::Get_Sub(Common_Link1*, Word_Base*) { return 0; }
void Word::Sw_Set(Common_Link1*, const std::string&, std::int32_t) {}
char Word::Word_Link1_Sub(Common_Link1*, Token_Base*, Word_Reserve*) { return Kind_Ordinary; }
Word_Reserve* Word::Word_Reserve_Sub(Common_Link1*, const Hashed_Text&) { return nullptr; }
void Word::Word_Link2_Sub1(Common_Link1*) {}
void Word::Word_Link2_Sub2(Common_Link1*) {}
int Word::Word_Link2_Sub3(Common_Link1*) { return 0; }
int Word::Word_Link2_Sub4(Common_Link1*, Var_Node*) { return 1; }
int Word::Word_Link3_Sub1(Common_Link1*) { return 1; }

Word_Base* Word::GetNext3(Common_Link1*) {
    Fatal_End("  word :  GETNEXT3 CODING NESESSARY ", Fatal_Form{.to_output = true, .code = 99});
}
