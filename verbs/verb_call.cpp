// CALL, CANCEL, GO TO and the program-end statements EXIT, GOBACK and STOP: the analysers' word steps.
#include "verbs/verb_call.h"

#include <string>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/word.h"
#include "model/pgm_node.h"
#include "model/word_linkage2.h"

// ---------------------------------------------------------------- called-program entries

void Verb_Post_Sub_Prog(Word_Linkage2* lists, Pgm_Node*& entry) {
    if (entry == nullptr) return;
    if (lists != nullptr) {
        lists->Add_Sub_Prog2(entry, 2);
        lists->Add_Sub_Prog(entry);
    }
    delete entry;
    entry = nullptr;
}

Pgm_Node* Verb_New_Sub_Prog(int line, const Word_Node* statement_word) {
    Pgm_Node* entry = Verb_New<Pgm_Node>(line).release();
    entry->Set_Control(statement_word->word);
    entry->Inc_Count();
    return entry;
}

// ---------------------------------------------------------------- CALL
//
// Stages: 0 before the callee, 1 after it, 2 after USING (parameters are
// taken), 3 after ON (nothing more is taken).

int Verb_Call_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    Set_Cond_Phrase(cursor, "EXCEPTION");
    Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    if (Verb_Is(cursor->Previous(), "CALL")) {
        wk_sw_stage = 1;
        // One entry per statement: a pending one is posted, never lost.
        Verb_Post_Sub_Prog(lk_p2, wk_p_pgm_node);
        wk_p_pgm_node = Verb_New_Sub_Prog(743, cursor->Previous());
        if (Var_Node* callee = w->Get_Link_Var()) wk_p_pgm_node->Set_Var(callee);
    }
    if (Verb_Is(w, "ON")) wk_sw_stage = 3;
    if (wk_sw_stage == 2 && Verb_Is_Operand(w) && wk_p_pgm_node != nullptr) {
        if (Var_Node* parameter = w->Get_Link_Var()) {
            wk_p_pgm_node->Add_Using_Var(parameter);
            parameter->Set_used2(Used_Referenced);
        }
    }
    if (Verb_Is(w, "USING")) wk_sw_stage = 2;
    return 0;
}

Verb_Call_Cob::~Verb_Call_Cob() { Verb_Post_Sub_Prog(lk_p2, wk_p_pgm_node); }

// ---------------------------------------------------------------- GO TO
//
// Stages: 1 after GO (procedure names are counted), 2 after DEPENDING (the
// words after it are DEPENDING items).

int Verb_Go_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    if (Verb_Is(w, "GO")) {
        wk_sw_stage = 1;
        wk_cnt = 0;
    } else if (Verb_Is(w, "DEPENDING")) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "ON") || Verb_Is(w, "TO")) {
        // keywords
    } else if (wk_sw_stage == 1) {
        // The separators between the procedure names name no procedure.
        if (!Verb_Is(w, ",") && !Verb_Is(w, ";")) ++wk_cnt;
    } else if (wk_sw_stage == 2) {
        Relate_Depending(w->Get_Link_Var());
    }
    return 0;
}

void Verb_Go_Cob::Relate_Depending(Var_Node* depending) {
    if (depending == nullptr || lk_p1 == nullptr || lk_p2 == nullptr) return;
    for (std::uint32_t i = 1; i <= wk_cnt; ++i) {
        Var_Node work;
        work.Set_name(Search_add_String(*lk_p1->string_pool, std::to_string(i)));
        work.Set_used(Used_Referenced);
        work.Set_used2(Used_Referenced);
        // A literal of that value written in the source is the same node.
        Var_Node* literal = lk_p2->Find_Add_Literal(&work);
        depending->Add_Refer_Var(literal);
        depending->Set_used2(Used_Referenced);
        literal->Add_Refer_Var(depending);
    }
}

// ---------------------------------------------------------------- GOBACK and STOP

int Verb_Goback_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob* word, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    if (word == nullptr || w == nullptr || word->perform_top_line != 0) return 0;
    word->perform_top_line = w->no_line;
    word->perform_top_line_abs = w->no_line_abs;
    return 0;
}

// ---------------------------------------------------------------- EXIT

int Verb_Exit_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    if (cursor->End() == 0 && Verb_Is(cursor->Current(), "PERFORM") && Verb_Is(cursor->Previous(), "EXIT")) {
        return Scope_Consumed;
    }
    return Verb_Ngen_Cob::Inst_Term(cfg, cursor);
}
