// PERFORM, ALTER, CONTINUE and the procedure-division header: the analysers'
// word steps and what PERFORM records at its end.
#include "verbs/verb_perform.h"

#include <memory>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/entry_node.h"
#include "model/label_node.h"
#include "model/node_flow.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"
#include "verbs/verb_cond.h"

bool Verb_Is_Label_Word(Word_Linkage2* lists, const Word_Node* w) {
    if (w == nullptr) return false;
    if (w->attribute == Kind_Label) return true;
    if (lists == nullptr) return false;
    return Search_Label_Name(lists->Get_Label_List(), w->word) != nullptr;
}

const std::string* Verb_Label_Text(const Word_Node* w) {
    const Label_Node* label = w->Get_Link_Label();
    return label != nullptr ? label->Get_Name() : w->word;
}

Node_Flow_Perform* Verb_New_Perform_Flow(Word_Linkage2* lists, const Word_Node* w) {
    if (lists == nullptr || w == nullptr) return nullptr;
    auto node = std::make_unique<Node_Flow_Perform>();
    node->Set_Kind_Line(1, w->no_line, w->no_line_abs);
    node->Set_Range_Start(w->no_line, w->no_line_abs);
    Node_Flow_Perform* flow = node.get();
    lists->Get_Flow_List()->Add(node.release());
    return flow;
}

// ---------------------------------------------------------------- PERFORM
//
// Stages: 1 the statement word, 2 the performed label, 3 THRU seen, 4 the THRU
// label (or THRU without one), 5 VARYING, 6 the varied item, 7 FROM, 8 the
// initial value, 20 BY, 21 the increment, 11 AFTER or BEFORE, 10 UNTIL and its
// condition, 99 in-line.
//
// The flow node gets the first word of an in-line PERFORM and the words of the
// VARYING, FROM, BY, AFTER, BEFORE and UNTIL phrases, each word once: a phrase
// word that opens an in-line PERFORM ("PERFORM UNTIL ...") is not added twice.

int Verb_Perform_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    auto* flow = static_cast<Node_Flow_Perform*>(wk_p_flow);
    bool in_flow = false;
    const auto add_flow_word = [&] {
        if (flow != nullptr && !in_flow) flow->Add_Word(w);
        in_flow = true;
    };
    if (Verb_Is(w, "PERFORM") && wk_sw_stage == 0) {
        wk_p_flow = Verb_New_Perform_Flow(lists, w);
        wk_sw_stage = 1;
        return 0;
    }
    if (wk_sw_stage == 1) {
        if (w->attribute == Kind_Label && lists != nullptr) {
            Perform_Node* p = lists->Get_Perform_List()->Add_New();
            wk_p_perform_node = p;
            p->Set_Line(cursor->Previous());
            // Linked first, so that the label's lines start the flow node's range.
            p->Set_Node_Flow(flow);
            p->Set_From_Label(w, lists->Get_Label_List());
            if (flow != nullptr) flow->Set_From_Name(Verb_Label_Text(w));
            wk_sw_stage = 2;
            return 0;
        }
        // In-line: the statements inside belong to it until END-PERFORM.
        wk_sw_cond = 1;
        add_flow_word();
        wk_sw_stage = 99;
        // A repeat count or the item before TIMES; a phrase word goes on below.
        if (Verb_Is_Operand(w)) return 0;
    }
    if (Verb_Is(w, "THRU") || Verb_Is(w, "THROUGH")) {
        wk_sw_stage = 3;
        return 0;
    }
    if (wk_sw_stage == 3) {
        wk_sw_stage = 4;
        if (Verb_Is_Label_Word(lists, w)) {
            if (wk_p_perform_node != nullptr) wk_p_perform_node->Set_Thru_Label(w, lists->Get_Label_List());
            if (flow != nullptr) flow->Set_Thru_Name(Verb_Label_Text(w));
            return 0;
        }
        // No THRU label: the word is analysed as any other.
    }
    if (Verb_Is(w, "VARYING")) {
        add_flow_word();
        wk_sw_stage = 5;
        return 0;
    }
    if (wk_sw_stage == 5) {
        Add_Link(wk_list_to, w);
        add_flow_word();
        wk_sw_stage = 6;
        return 0;
    }
    if (Verb_Is(w, "FROM")) {
        add_flow_word();
        wk_sw_stage = 7;
        return 0;
    }
    if (wk_sw_stage == 7) {
        Add_Link(wk_list_from, w);
        add_flow_word();
        wk_sw_stage = 8;
        return 0;
    }
    if (Verb_Is(w, "BY")) {
        add_flow_word();
        wk_sw_stage = 20;
        return 0;
    }
    if (wk_sw_stage == 20) {
        Add_Link(wk_list_from, w);
        add_flow_word();
        wk_sw_stage = 21;
        return 0;
    }
    if (Verb_Is(w, "AFTER") || Verb_Is(w, "BEFORE")) {
        // Each group's FROM and BY flow into its own varied item only.
        Link_From_To(wk_list_from, wk_list_to);
        add_flow_word();
        wk_sw_stage = 11;
        return 0;
    }
    if (wk_sw_stage == 11 && w->attribute == Kind_Ordinary) {
        Add_Link(wk_list_to, w);
        add_flow_word();
        wk_sw_stage = 6;
        return 0;
    }
    if (Verb_Is(w, "UNTIL")) {
        wk_sw_stage = 10;
        // The condition before records its comparisons now.
        wk_p_cond.reset();
        wk_p_cond = Verb_New_Cond(1946, cfg, lists, word, cursor);
        add_flow_word();
        return 0;
    }
    if (wk_sw_stage == 10) {
        add_flow_word();
        if (wk_p_perform_node != nullptr) wk_p_perform_node->Add_Until_Word(w);
        if (wk_p_cond != nullptr) wk_p_cond->Inst_Cond(cfg, lists, word, cursor);
    }
    // TIMES, WITH, TEST, a repeat count after the label: passed over.
    return 0;
}

Verb_Perform_Cob::~Verb_Perform_Cob() {
    // The flow node ends with the statement's last word.
    const Word_Node* last = wk_p_word_base != nullptr ? wk_p_word_base->Previous() : nullptr;
    if (wk_p_flow != nullptr && last != nullptr) wk_p_flow->Set_Range_End(last->no_line, last->no_line_abs);
    wk_p_cond.reset();
    if (wk_p_perform_node != nullptr && lk_p2 != nullptr) wk_p_perform_node->Set_Range_End(lk_p2->Get_Label_List());
    Link_From_To(wk_list_from, wk_list_to);
}

// ---------------------------------------------------------------- PROCEDURE DIVISION header

int Verb_Procedure_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr || lists == nullptr) return 0;
    const std::string* name = cfg != nullptr ? cfg->pgm_name : nullptr;
    if (Verb_Is(w, "PROCEDURE")) {
        wk_sw_stage = 1;
        // A program with EXEC gets an entry that passes all its linkage records.
        if (word != nullptr && word->Get_Exec_Sw() == 1 && !word->Get_Linkage_List()->Is_Empty()) {
            wk_p_entry_node = lists->Get_Entry_List()->Add_New();
            wk_p_entry_node->Set_Name(name);
            for (Var_Node* v : word->Get_Linkage_List()->Elements()) wk_p_entry_node->Add_Using_Var(v);
        }
        return 0;
    }
    if (Verb_Is(w, "USING")) {
        wk_p_entry_node = lists->Get_Entry_List()->Add_New();
        wk_p_entry_node->Set_Name(name);
        wk_sw_stage = 2;
        return 0;
    }
    if (wk_sw_stage == 2 && w->attribute == Kind_Ordinary && w->Get_Link_Var() != nullptr && wk_p_entry_node != nullptr) {
        wk_p_entry_node->Add_Using_Var(w->Get_Link_Var());
    }
    return 0;
}
