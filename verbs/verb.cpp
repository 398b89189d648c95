// The statement engine: the analyser base, the statement loop, the scope rules
// of the top level and of the two statement families, and the recording
// operations.
#include "verbs/verb.h"

#include <cstdint>
#include <typeinfo>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "frontend/word.h"
#include "model/entry_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "verbs/verb_cond.h"

// ---------------------------------------------------------------- word tests

bool Verb_Starts_Statement(const WordCob* word, const Word_Node* w) {
    if (w == nullptr) return false;
    if (Verb_Is(w, "PROCEDURE") && Verb_Is_Area_A(w)) return true;
    if (w->attribute != Kind_Statement) return false;
    // The division code follows the Area-A division headers the statement
    // cursor has passed, the PROCEDURE header included.
    if (word != nullptr && word->Get_Division() == Division_Procedure) return true;
    return Verb_Is(w, "COPY") || Verb_Is(w, "EXEC");
}

// ---------------------------------------------------------------- Verb

Verb::Verb(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor)
    : p_word_verb(Null_String()), lk_p1(cfg), lk_p2(lists), lk_p3(word), wk_p_word_base(cursor) {
    Trace(cfg, " Verb::Verb  : ");
}

// The operand lists only borrow their items: their own destructors free the
// nodes and leave the items alone.
Verb::~Verb() = default;

std::unique_ptr<Verb> Verb::Inst_Make(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base*) { return nullptr; }

int Verb::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base*) { return 0; }

int Verb::Inst_Term(Common_Link1* cfg, Word_Base*) {
    Trace(cfg, " Verb::Inst_Term  : ");
    return Scope_Go_On;
}

void Verb::Set_Verb_Word(const std::string* text) { p_word_verb = Text_Or_Empty(text); }

void Verb::Set_Cond_Phrase(Word_Base* cursor, std::string_view keyword) {
    if (cursor != nullptr && Verb_Is(cursor->Current(), keyword)) wk_sw_cond = 1;
}

void Verb::Set_Cond_Phrase2(Word_Base* cursor, std::string_view first, std::string_view second) {
    if (cursor == nullptr || cursor->Previous() == nullptr) return;
    if (Verb_Is(cursor->Current(), second) && Verb_Is(cursor->Previous(), first)) wk_sw_cond = 1;
}

namespace {

// The open analysers of the statement loop, the innermost last. The first is
// the loop's own analyser; every later one is a nested analyser the stack owns
// and deletes when it closes (its destructor records the statement's results).
// Statements seldom nest deeply, so the entries sit in the stack itself, with
// room elsewhere only for a deeper nesting.
class Open_Verbs {
public:
    explicit Open_Verbs(Verb* outermost) { items_.Add(outermost); }
    Open_Verbs(const Open_Verbs&) = delete;
    Open_Verbs& operator=(const Open_Verbs&) = delete;
    ~Open_Verbs() {
        for (; items_.Get_Count() > 1; items_.Drop_Last()) delete items_.Last();
    }

    bool Is_Empty() const { return items_.Is_Empty(); }
    Verb* Innermost() const { return items_.Last(); }
    void Push(std::unique_ptr<Verb> nested) { items_.Add(nested.release()); }
    // The innermost goes: deleted when nested, only left when the outermost.
    void Pop() {
        Verb* innermost = items_.Last();
        items_.Drop_Last();
        if (!items_.Is_Empty()) delete innermost;
    }

private:
    Inline_List<Verb, 32> items_;
};

// Verb_Starts_Statement for the loop, which asks it of every word: most words
// are neither statement words nor nine letters long (PROCEDURE), and are
// answered here.
inline bool Starts_Statement(const WordCob* word, const Word_Node* w) {
    if (w == nullptr || (w->attribute != Kind_Statement && w->word->size() != 9)) return false;
    return Verb_Starts_Statement(word, w);
}

}  // namespace

// The statement loop. Each open analyser is one entry of the stack, the
// innermost last; an entry's loop is always at the step where its cursor's
// current word waits to be dispatched. A nested analyser is deleted (and so
// records its results) as soon as its scope rule ends it, before the statement
// around it goes on.
void Verb::Inst_Exec(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Inst_Word(cfg, lists, word, cursor);
    wk_p_word_base = word->GetNext3(cfg);
    if (wk_p_word_base->End() != 0) return;

    Open_Verbs open(this);

    // The innermost analyser ends: the nested one is deleted, this one returns.
    auto close_innermost = [&] {
        open.Pop();
        if (!open.Is_Empty()) open.Innermost()->wk_p_verb = nullptr;
    };
    // Fetches the next word for the innermost analyser and asks its scope rule;
    // every analyser that ends hands on to the one around it. False when the
    // outermost has ended.
    auto advance = [&]() -> bool {
        for (;;) {
            Verb* a = open.Innermost();
            a->wk_p_word_base = word->GetNext3(cfg);
            const int r = a->Inst_Term(cfg, a->wk_p_word_base);
            if (r == Scope_Go_On) return true;
            if (r == Scope_Ended) word->GetSame1(cfg);
            close_innermost();
            if (open.Is_Empty()) return false;
        }
    };

    // Most words of a program stand outside every statement (the data
    // division's above all) and reach the top level alone, whose analysis of a
    // word does nothing and whose scope rule only waits for the end of the
    // chain. Without the trace, the loop passes over them without asking.
    const bool plain_top = typeid(*this) == typeid(Verb_Top_Cob) && !Tracing(cfg);

    for (;;) {
        Verb* a = open.Innermost();
        if (a == this && plain_top && !Starts_Statement(word, wk_p_word_base->Current())) {
            wk_p_word_base = word->GetNext3_Until(cfg, &Starts_Statement);
            if (wk_p_word_base->End() != 0) return;
        }
        Word_Base* c = a->wk_p_word_base;
        if (Starts_Statement(word, c->Current())) {
            std::unique_ptr<Verb> nested = a->Inst_Make(cfg, lists, word, c);
            if (nested) {
                a->wk_p_verb = nested.get();
                nested->Inst_Word(cfg, lists, word, c);
                nested->wk_p_word_base = word->GetNext3(cfg);
                if (nested->wk_p_word_base->End() == 0) {
                    int r = Scope_Go_On;
                    if (nested->Term_First_Word()) r = nested->Inst_Term(cfg, nested->wk_p_word_base);
                    if (r == Scope_Go_On) {
                        open.Push(std::move(nested));
                        continue;
                    }
                    if (r == Scope_Ended) word->GetSame1(cfg);
                } else {
                    // The chain ended right after the statement word: the
                    // enclosing statements see the end again, with the last
                    // word of the chain before it.
                    word->GetSame1(cfg);
                }
                // The statement ended with its first fetch.
                nested.reset();
                a->wk_p_verb = nullptr;
            }
        } else {
            a->Inst_Word(cfg, lists, word, c);
        }
        if (!advance()) return;
    }
}

// ---------------------------------------------------------------- recording

void Verb::Link_From_To(Verb_Operands& from, Verb_Operands& to) {
    const std::string* text = nullptr;
    if (!wk_text.empty() && lk_p1 != nullptr && lk_p1->string_pool) text = Search_add_String(*lk_p1->string_pool, wk_text);
    // The target that received the text last, over the whole call.
    const Var_Node* last_receiver = nullptr;
    for (Var_Node* source : from.Elements()) {
        for (Var_Node* target : to.Elements()) {
            if (text != nullptr && target != last_receiver) {
                target->Add_Literal(text);
                last_receiver = target;
            }
            target->Set_used(Used_Modified);
            target->Add_From_Var(source);
            source->Set_used2(Used_Referenced);
            source->Add_Refer_Var(target);
        }
    }
    from.Clear();
    to.Clear();
}

namespace {

template <class Left>
void Relate_Each(const Left& left, const Verb_Operands& right, const std::string* text, std::int32_t line) {
    for (Var_Node* l : left.Elements()) {
        l->Set_used2(Used_Referenced);
        if (right.Is_Empty() && l->Get_level() == 88) l->Add_If_Refer(nullptr, text, If_Side_Left, line);
        for (Var_Node* r : right.Elements()) {
            r->Add_If_Refer(l, text, If_Side_Right, line);
            r->Set_used2(Used_Referenced);
            l->Add_If_Refer(r, text, If_Side_Left, line);
        }
    }
}

}  // namespace

const std::string* Verb::Relation_Text(const std::string& relation) const {
    return lk_p1 != nullptr && lk_p1->string_pool ? Search_add_String(*lk_p1->string_pool, relation) : Null_String();
}

void Verb::Cond_Relate(const Verb_Operands& left, const Verb_Operands& right, const std::string& relation,
                       std::int32_t line) {
    Relate_Each(left, right, Relation_Text(relation), line);
}

void Verb::Cond_Relate(const T_List<Var_Node>& left, const Verb_Operands& right, const std::string& relation,
                       std::int32_t line) {
    Relate_Each(left, right, Relation_Text(relation), line);
}

void Verb::Relate_Mutual(const Verb_Operands& list, Var_Node* item) {
    if (item == nullptr) return;
    for (Var_Node* e : list.Elements()) {
        item->Add_Refer_Var(e);
        item->Set_used2(Used_Referenced);
        e->Add_Refer_Var(item);
        e->Set_used2(Used_Referenced);
    }
}

void Verb::Logic_Error(int line) const {
    platform::console_err() << "verb" << " : " << line << " VERB * 001-E * PROGRAM LOGIC ERORR"
                            << " wk_sw_stage : " << wk_sw_stage << "\n";
}

// ---------------------------------------------------------------- COBOL base and scope rules

Verb_Cob::Verb_Cob(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor)
    : Verb(cfg, lists, word, cursor) {
    wk_no_line = 0;
}

Verb_Cob::~Verb_Cob() = default;

int Verb_Top_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    Trace(cfg, " Verb_Top_Cob::Inst_Term  : ");
    return cursor->End() != 0 ? Scope_Consumed : Scope_Go_On;
}

int Verb_Gen_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    Trace(cfg, "  Verb_Gen_Cob::Inst_Term : ");
    if (cursor->End() != 0) return Scope_Ended;
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "ELSE") || Verb_Is(w, "WHEN") || Verb_Is(w, ".")) return Scope_Ended;
    if (wk_sw_cond == 0 && w->attribute == Kind_Statement) return Scope_Ended;
    if (Verb_Is(w, "END-OF-PAGE")) return Scope_Go_On;
    if (Verb_Is_End_Word(w)) return std::string_view(*w->word) == wk_end_word ? Scope_Consumed : Scope_Ended;
    return Scope_Go_On;
}

int Verb_Ngen_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    Trace(cfg, "  Verb_Ngen_Cob::Inst_Term : ");
    if (cursor->End() != 0) return Scope_Ended;
    const Word_Node* w = cursor->Current();
    if (w->attribute == Kind_Statement) return Scope_Ended;
    if (Verb_Is_End_Word(w)) return Scope_Ended;
    if (Verb_Is(w, "WHEN") || Verb_Is(w, "ELSE")) return Scope_Ended;
    if (Verb_Is(cursor->Previous(), "CONTINUE")) return Scope_Ended;
    if (Verb_Is(w, ".")) return Scope_Ended;
    return Scope_Go_On;
}

// ---------------------------------------------------------------- the engine of the third pass

void Verb_Run_Program(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Verb_Top_Cob top(cfg, lists, word, cursor);
    top.Inst_Exec(cfg, lists, word, cursor);
}
