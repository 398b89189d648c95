// Conditions and IF.
#include "verbs/verb_cond.h"

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/node_flow.h"
#include "model/word_linkage2.h"

// Splits a condition at its AND and OR, handing the operand lists of each simple condition to
// Cond_Relate, and follows an IF from its condition to its end. Inst_Cond takes one word at a time
// and sorts operands into a left and a right list by stage; a connective relates the pair
// collected so far, and the destructor relates the last one. Verb_If_Cob creates that analyser on
// the word IF, feeds it the words that follow and destroys it in its own destructor, so the last
// pair is recorded only then.
bool Verb_Is_Relation_Or(const Word_Node* before) {
    return Verb_Is(before, "THAN") || Verb_Is(before, "GREATER") || Verb_Is(before, "LESS") || Verb_Is(before, ">") ||
           Verb_Is(before, "<");
}

// ---------------------------------------------------------------- condition analyser

Verb_Cond_Cob::Verb_Cond_Cob(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor)
    : Verb(cfg, lists, word, cursor) {
    wk_sw_stage = Cond_Stage_Left;
    wk_relation.clear();
    const Word_Node* w = cursor != nullptr ? cursor->Current() : nullptr;
    wk_no_line = w != nullptr ? static_cast<std::uint32_t>(w->no_line) : 0;
}

Verb_Cond_Cob::~Verb_Cond_Cob() {
    Cond_Relate(wk_list_from, wk_list_right, wk_relation, static_cast<std::int32_t>(wk_no_line));
    wk_list_from.Clear();
    wk_list_right.Clear();
}

int Verb_Cond_Cob::Inst_Cond(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    const Word_Node* before = cursor->Previous();
    if (w == nullptr) return 0;
    if (wk_sw_stage == Cond_Stage_Connective) {
        if (before != nullptr && before->Get_Link_Mark() == Link_Mark_Condition) {
            // The condition after the connective names its own subject.
            wk_sw_stage = Cond_Stage_Left_Next;
            wk_relation.clear();
            // In A = 1 AND B = 2 the word B empties the left list, so that 2 is related to B and
            // not to A as well.
            if (Verb_Is_Operand(w) || Verb_Is(w, "(")) wk_list_from.Clear();
        } else {
            // Abbreviated: the subject and the relation stay.
            wk_sw_stage = Cond_Stage_Right_Next;
        }
    }
    if (w->attribute == Kind_Relation) {
        // Relation words accumulate: two in a row, such as > and =, leave " > =". The line kept
        // for Cond_Relate is that of the latest one, not the line where the condition began.
        wk_relation += " ";
        wk_relation += *w->word;
        wk_no_line = static_cast<std::uint32_t>(w->no_line);
        wk_sw_stage = wk_sw_stage == Cond_Stage_Left || wk_sw_stage == Cond_Stage_Right ? Cond_Stage_Right
                                                                                          : Cond_Stage_Right_Next;
        return 0;
    }
    // Only the right list is emptied here. In A = 1 OR 2 the pair A and 1 is related at OR; A and
    // " =" stay for an abbreviated second condition, which then relates A and 2.
    if ((Verb_Is(w, "OR") && !Verb_Is_Relation_Or(before)) || Verb_Is(w, "AND")) {
        Cond_Relate(wk_list_from, wk_list_right, wk_relation, static_cast<std::int32_t>(wk_no_line));
        wk_list_right.Clear();
        wk_sw_stage = Cond_Stage_Connective;
        return 0;
    }
    if (!Verb_Is_Operand(w)) return 0;
    if (w->attribute == Kind_Operand_H && before != nullptr && before->attribute == Kind_Ordinary) {
        // A class or sign condition: the item and the class word.
        wk_no_line = static_cast<std::uint32_t>(w->no_line);
        // There is no relation word to switch sides in such a condition, so the stage moves here;
        // otherwise the class word would join the item in the left list.
        if (wk_sw_stage == Cond_Stage_Left) {
            wk_sw_stage = Cond_Stage_Right;
        } else if (wk_sw_stage == Cond_Stage_Left_Next) {
            wk_sw_stage = Cond_Stage_Right_Next;
            wk_relation.clear();
        }
    }
    Var_Node* item = w->Get_Link_Var();
    if (item == nullptr) return 0;
    // A level 88 item is a condition by itself with no right side, so it goes left even when the
    // stage says right.
    if (wk_sw_stage == Cond_Stage_Left || wk_sw_stage == Cond_Stage_Left_Next || item->Get_level() == 88) {
        wk_list_from.Add(item);
    } else {
        wk_list_right.Add(item);
    }
    return 0;
}

std::unique_ptr<Verb_Cond_Cob> Verb_New_Cond(int line, Common_Link1* cfg, Word_Linkage2* lists, WordCob* word,
                                             Word_Base* cursor) {
    return Verb_New<Verb_Cond_Cob>(line, cfg, lists, word, cursor);
}

// ---------------------------------------------------------------- IF

Verb_If_Cob::~Verb_If_Cob() {
    // The cursor stands on the word that ended the IF, so the range closes with the word before
    // it.
    const Word_Node* before = wk_p_word_base != nullptr ? wk_p_word_base->Previous() : nullptr;
    if (wk_p_flow != nullptr && before != nullptr) wk_p_flow->Set_Range_End(before->no_line, before->no_line_abs);
    wk_p_cond.reset();
}

int Verb_If_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    auto* flow = static_cast<Node_Flow_If*>(wk_p_flow);
    if (Verb_Is(w, "IF") && wk_p_cond == nullptr) {
        auto node = std::make_unique<Node_Flow_If>();
        node->Set_Kind_Line(1, w->no_line, w->no_line_abs);
        node->Set_Range_Start(w->no_line, w->no_line_abs);
        wk_p_flow = node.get();
        if (lists != nullptr) {
            // The list receives the raw pointer and wk_p_flow keeps pointing at the same node for
            // THEN, ELSE and the range end. Without lists the node dies with this block, so the
            // pointer must be nulled.
            lists->Get_Flow_List()->Add(node.release());
        } else {
            wk_p_flow = nullptr;
        }
        wk_p_cond = Verb_New_Cond(1447, cfg, lists, word, cursor);
        wk_sw_stage = 1;
        return 0;
    }
    if (Verb_Is(w, "THEN")) {
        if (flow != nullptr) flow->Set_Then(w->no_line, w->no_line_abs);
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "ELSE")) {
        if (flow != nullptr) flow->Set_Else(w->no_line, w->no_line_abs);
        wk_sw_stage = 3;
    } else if (wk_sw_stage == 1 && flow != nullptr) {
        // Stage 1 lasts from IF to THEN or ELSE, so the flow node collects the words of the
        // condition and neither of those two keywords.
        flow->Add_Word(w);
    }
    if (wk_p_cond != nullptr) wk_p_cond->Inst_Cond(cfg, lists, word, cursor);
    return 0;
}

int Verb_If_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    Trace(cfg, "  Verb_If_Cob::Inst_Term : ");
    if (cursor->End() != 0) return Scope_Ended;
    const Word_Node* w = cursor->Current();
    // The count changes on each call that sees ELSE, so a word must be tested once only. The
    // second ELSE leaves the count at 2 and ends this IF, which lets an enclosing IF take that
    // ELSE.
    if (Verb_Is(w, "ELSE")) ++wk_cnt_else;
    if (Verb_Is(w, "WHEN") || Verb_Is(w, ".")) return Scope_Ended;
    if (Verb_Is(w, "END-IF")) return Scope_Consumed;
    // Tested ahead of Verb_Is_End_Word so that this word never closes the IF, whatever that test
    // answers.
    if (Verb_Is(w, "END-OF-PAGE")) return Scope_Go_On;
    if (Verb_Is_End_Word(w) || wk_cnt_else == 2) return Scope_Ended;
    return Scope_Go_On;
}
