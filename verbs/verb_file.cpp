// File and sort statements: the analysers' word steps, the file-entry lookups
// and what SORT records at its end.
#include "verbs/verb_file.h"

#include "foundation/common1.h"
#include "foundation/name_fold.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "model/node_flow.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"
#include "verbs/verb_perform.h"

// ---------------------------------------------------------------- file-entry lookups

Dcb_Node* Verb_Find_Dcb_By_File(Common_Link1* cfg, Word_Linkage2* lists, const Word_Node* w) {
    if (lists == nullptr || w == nullptr) return nullptr;
    Dcb_Node key;
    key.Set_Internal_Name(w->word);
    return lists->Get_Dcb_List()->Search(&key, Names_Fold(cfg) ? 11 : 1);
}

Dcb_Node* Verb_Find_Dcb_By_Record(Word_Linkage2* lists, const Word_Node* w) {
    if (lists == nullptr || w == nullptr || w->Get_Link_Var() == nullptr) return nullptr;
    Dcb_Node key;
    key.Append_Record_Var(w->Get_Link_Var());
    return lists->Get_Dcb_List()->Search(&key, 2);
}

void Verb_Dcb_Warning(Common_Link1* cfg, int line, const Word_Node* w) {
    if (cfg != nullptr && cfg->warning && w != nullptr) cfg->warning->Write(cfg, "verb", line, *w->word, " 該当DCB定義がない ");
}

// ---------------------------------------------------------------- OPEN

int Verb_Open_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    for (const char* passed : {",", "REVERSED", "WITH", "NO", "REWIND", "ON"}) {
        if (Verb_Is(w, passed)) return 0;
    }
    if (Verb_Is(w, "OPEN")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(w, "INPUT")) {
        wk_sw_mode = Open_Mode_Input;
    } else if (Verb_Is(w, "OUTPUT") || Verb_Is(w, "EXTEND")) {
        wk_sw_mode = Open_Mode_Output;
    } else if (Verb_Is(w, "I-O")) {
        wk_sw_mode = Open_Mode_Update;
    } else if ((wk_p_dcb_node = Verb_Find_Dcb_By_File(cfg, lists, w)) != nullptr) {
        // A blank mode (a name before any mode word) sets nothing.
        wk_p_dcb_node->Set_Mode(wk_sw_mode);
    } else {
        Verb_Dcb_Warning(cfg, 1818, w);
    }
    return 0;
}

// ---------------------------------------------------------------- READ

// Only a word with a link is looked up as the file: an undefined file name
// (already warned by name resolution) never reaches the analyser, and the
// word after READ is then INTO or NEXT, which names no file.
int Verb_Read_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    Set_Cond_Phrase(cursor, "END");
    const Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    if (Verb_Is(cursor->Previous(), "READ")) {
        wk_sw_stage = 1;
        if (w->Has_Link()) {
            wk_p_dcb_node = Verb_Find_Dcb_By_File(cfg, lists, w);
            if (wk_p_dcb_node == nullptr) Verb_Dcb_Warning(cfg, 2025, w);
        }
    } else if (Verb_Is(cursor->Previous(), "INTO")) {
        wk_sw_stage = 2;
        if (Var_Node* v = w->Get_Link_Var()) {
            if (wk_p_dcb_node != nullptr) wk_p_dcb_node->Add_Record_Var(v);
            v->Set_used(Used_Modified);
        }
    }
    // NEXT, RECORD, KEY and the key item, AT, END: nothing.
    return 0;
}

// ---------------------------------------------------------------- WRITE, REWRITE

bool Verb_Record_Write_Cob::Record_And_From(Common_Link1* cfg, Word_Linkage2* lists, Word_Base* cursor,
                                            const char* statement, int warning_line) {
    const Word_Node* w = cursor->Current();
    if (Verb_Is(cursor->Previous(), statement)) {
        wk_sw_stage = 1;
        // A record name without a link (warned by name resolution) finds no file.
        if (w->Has_Link()) {
            wk_p_dcb_node = Verb_Find_Dcb_By_Record(lists, w);
            if (wk_p_dcb_node == nullptr) Verb_Dcb_Warning(cfg, warning_line, w);
        }
        return true;
    }
    if (Verb_Is(cursor->Previous(), "FROM")) {
        wk_sw_stage = 2;
        if (Var_Node* v = w->Get_Link_Var()) {
            if (wk_p_dcb_node != nullptr) wk_p_dcb_node->Add_Record_Var(v);
            v->Set_used2(Used_Referenced);
        }
        return true;
    }
    return false;
}

int Verb_Write_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    Set_Cond_Phrase(cursor, "END-OF-PAGE");
    Set_Cond_Phrase(cursor, "EOP");
    const Word_Node* w = cursor->Current();
    if (w == nullptr || Record_And_From(cfg, lists, cursor, "WRITE", 2583)) return 0;
    for (const char* advancing : {"ADVANCING", "AFTER", "BEFORE", "LINE", "LINES", "PAGE"}) {
        if (Verb_Is(w, advancing)) {
            if (wk_p_dcb_node != nullptr) wk_p_dcb_node->Set_Advancing();
            break;
        }
    }
    return 0;
}

int Verb_Rewrite_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    if (cursor->Current() != nullptr) Record_And_From(cfg, lists, cursor, "REWRITE", 2105);
    return 0;
}

// ---------------------------------------------------------------- DELETE, START, RETURN, USE

int Verb_Delete_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    return 0;
}

int Verb_Start_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    return 0;
}

int Verb_Return_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "END");
    return 0;
}

int Verb_Use_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "USE") && cfg != nullptr && cfg->warning) cfg->warning->Write(cfg, "verb", 2561, *w->word, "USE命令分析対象外");
    return 0;
}

// ---------------------------------------------------------------- SORT
//
// Stages: 1 the statement word, 2 PROCEDURE (the procedure name is expected),
// 3 a procedure entry without THRU, 4 THRU seen, 5 the THRU procedure taken.

void Verb_Sort_Cob::Close_Open_Range() {
    if (wk_sw_stage == 3 && wk_p_perform_node != nullptr && lk_p2 != nullptr) {
        wk_p_perform_node->Set_Range_End(lk_p2->Get_Label_List());
    }
}

int Verb_Sort_Cob::Inst_Word(Common_Link1*, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr || lists == nullptr) return 0;
    if (Verb_Is(w, "SORT")) {
        wk_sw_stage = 1;
        return 0;
    }
    if (Verb_Is(w, "PROCEDURE")) {
        Close_Open_Range();
        wk_sw_stage = 2;
        return 0;
    }
    if (wk_sw_stage == 2) {
        // IS is passed over.
        if (w->attribute == Kind_Label) {
            Perform_Node* p = lists->Get_Perform_List()->Add_New();
            wk_p_perform_node = p;
            // The procedure's flow node starts at the procedure name; linked
            // before the label is looked up, it takes the label's lines as its
            // range start (and a THRU label's as its range end).
            Node_Flow_Perform* flow = Verb_New_Perform_Flow(lists, w);
            wk_p_flow = flow;
            p->Set_Node_Flow(flow);
            p->Set_Line(cursor->Previous());
            p->Set_From_Label(w, lists->Get_Label_List());
            wk_sw_stage = 3;
        }
        return 0;
    }
    if (Verb_Is(w, "THRU") || Verb_Is(w, "THROUGH")) {
        wk_sw_stage = 4;
        return 0;
    }
    if (wk_sw_stage == 4) {
        if (Verb_Is_Label_Word(lists, w)) {
            wk_sw_stage = 5;
            if (wk_p_perform_node != nullptr) wk_p_perform_node->Set_Thru_Label(w, lists->Get_Label_List());
            return 0;
        }
        // No THRU procedure (its name was undefined): the procedure keeps the
        // range up to the next label, closed as one without THRU.
        wk_sw_stage = wk_p_perform_node != nullptr ? 3 : 5;
    }
    // ON, ASCENDING, DESCENDING, KEY, the keys, USING, GIVING and their files:
    // nothing.
    return 0;
}

Verb_Sort_Cob::~Verb_Sort_Cob() { Close_Open_Range(); }
