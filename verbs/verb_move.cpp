// Data-movement statements: the analysers' word steps and their postings.
#include "verbs/verb_move.h"

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"

namespace {

// Marks the word's data item or literal node modified; a word without a link
// marks nothing.
void Mark_Modified(const Word_Node* w) {
    if (Var_Node* v = w->Get_Link_Var()) v->Set_used(Used_Modified);
}

}  // namespace

// ---------------------------------------------------------------- arithmetic statements

Verb_Arith_Cob::~Verb_Arith_Cob() { Link_From_To(wk_list_from, wk_list_to); }

void Verb_Arith_Cob::Arith_Word(Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    const Word_Node* w = cursor->Current();
    if (!Verb_Is(w, ",")) {
        wk_text += *w->word;
        wk_text += ' ';
    }
}

// SUBTRACT, MULTIPLY and DIVIDE: before GIVING the operands after FROM, BY or
// INTO are sources when the statement has a GIVING phrase, receivers otherwise.
void Verb_Arith_Cob::Operand_By_Stage(const Word_Node* w, int logic_line) {
    switch (wk_sw_stage) {
    case 1:
        Add_Link(wk_list_from, w);
        return;
    case 2:
        Add_Link(wk_sw_giving == Link_Mark_Giving ? wk_list_from : wk_list_to, w);
        return;
    case 3:
    case 4:
        Add_Link(wk_list_to, w);
        return;
    default:
        Logic_Error(logic_line);
    }
}

// ADD decides at its own GIVING: the TO operands seen so far become sources
// and only the GIVING operands receive, so ADD A TO B GIVING C leaves B
// unchanged. (The statement word's GIVING mark is not read: a later
// statement's GIVING can set it.)
int Verb_Add_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Arith_Word(cursor);
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "ADD")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(w, "TO")) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "GIVING")) {
        for (Var_Node* v : wk_list_to.Elements()) wk_list_from.Add(v);
        wk_list_to.Clear();
        wk_sw_stage = 2;
    } else if (Verb_Is_Operand(w)) {
        if (wk_sw_stage == 1) {
            Add_Link(wk_list_from, w);
        } else if (wk_sw_stage == 2) {
            Add_Link(wk_list_to, w);
        } else {
            Logic_Error(712);
        }
    }
    return 0;
}

// SUBTRACT and MULTIPLY: the statement word copies its GIVING mark, the
// keyword before the second operands (FROM or BY) opens stage 2 and GIVING
// stage 3.
void Verb_Arith_Cob::Giving_Form_Word(Word_Base* cursor, const char* statement, const char* second,
                                      int logic_line) {
    Arith_Word(cursor);
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, statement)) {
        wk_sw_stage = 1;
        wk_sw_giving = w->Get_Link_Mark();
    } else if (Verb_Is(w, second)) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "GIVING")) {
        wk_sw_stage = 3;
    } else if (Verb_Is_Operand(w)) {
        Operand_By_Stage(w, logic_line);
    }
}

int Verb_Subtract_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Giving_Form_Word(cursor, "SUBTRACT", "FROM", 2437);
    return 0;
}

int Verb_Multiply_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Giving_Form_Word(cursor, "MULTIPLY", "BY", 1750);
    return 0;
}

int Verb_Divide_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Arith_Word(cursor);
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "DIVIDE")) {
        wk_sw_stage = 1;
        wk_sw_giving = w->Get_Link_Mark();
    } else if (Verb_Is(w, "INTO") || Verb_Is(w, "BY")) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "GIVING")) {
        wk_sw_stage = 3;
    } else if (Verb_Is(w, "REMAINDER")) {
        wk_sw_stage = 4;
    } else if (Verb_Is_Operand(w)) {
        Operand_By_Stage(w, 939);
    }
    return 0;
}

// Receivers stand before "=" (or EQUAL), sources after it.
int Verb_Compute_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Arith_Word(cursor);
    const Word_Node* w = cursor->Current();
    if (Verb_Is_Operand(w)) Add_Link(wk_sw_stage == 1 ? wk_list_from : wk_list_to, w);
    if (Verb_Is(w, "=") || Verb_Is(w, "EQUAL")) wk_sw_stage = 1;
    return 0;
}

// ---------------------------------------------------------------- MOVE

int Verb_Move_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (Verb_Is(w, "MOVE")) {
        wk_sw_stage = 1;
        return 0;
    }
    if (Verb_Is(w, "TO")) {
        wk_sw_stage = 2;
        return 0;
    }
    if (Verb_Is(w, "ALL")) {
        wk_sw_move = 1;
        wk_p_word_all = w;
    }
    if (!Verb_Is_Operand(w)) return 0;
    if (wk_sw_stage == 1) {
        // Only a quoted or numeric literal after ALL is filled to each receiver.
        if (w->attribute != Kind_Literal) wk_sw_move = 0;
        Add_Link(wk_list_from, w);
    } else if (wk_sw_stage == 2) {
        Add_Link(wk_list_to, w);
    } else {
        Logic_Error(1655);
    }
    return 0;
}

Verb_Move_Cob::~Verb_Move_Cob() {
    if (wk_sw_move == 0 || wk_list_from.Is_Empty()) {
        Link_From_To(wk_list_from, wk_list_to);
        return;
    }
    Post_Move_All();
}

void Verb_Move_Cob::Post_Move_All() {
    const std::string& literal = wk_list_from.First()->Name();
    Var_Node work;
    work.Set_source(wk_p_word_all != nullptr ? lk_p3->File_Of(wk_p_word_all) : nullptr);
    work.Set_used(Used_Referenced);
    work.Set_used2(Used_Referenced);
    Verb_Operands source;
    Verb_Operands receiver;
    for (Var_Node* r : wk_list_to.Elements()) {
        work.Set_name(Search_add_String(*lk_p1->string_pool, lk_p3->Get_Literal_Text(literal, r->Get_length())));
        source.Add(lk_p2->Get_Literal_List()->Add_Copy_Or_Count(&work, 1));
        receiver.Add(r);
        Link_From_To(source, receiver);
    }
    wk_list_from.Clear();
    wk_list_to.Clear();
}

// ---------------------------------------------------------------- INITIALIZE, INSPECT, SET

// The operands before REPLACING are marked modified; nothing is linked.
int Verb_Initialize_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "INITIALIZE")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(w, "DATA")) {
        wk_sw_stage = 3;
    } else if (wk_sw_stage == 1 && w->attribute == Kind_Ordinary) {
        Mark_Modified(w);
    }
    return 0;
}

// The inspected item (the first operand, kept in wk_list_work) receives the
// values after TO and BY once a REPLACING or CONVERTING phrase begins; the
// TALLYING counter is marked modified.
int Verb_Inspect_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    static const char* const keywords[] = {"INSPECT", "TALLYING", "FOR", "REPLACING", "CONVERTING", "TO", "BY"};
    for (int i = 0; i < 7; ++i) {
        if (!Verb_Is(w, keywords[i])) continue;
        wk_sw_stage = static_cast<char>(i + 1);
        if ((wk_sw_stage == 4 || wk_sw_stage == 5) && !wk_list_work.Is_Empty()) {
            wk_list_to.Add(wk_list_work.First());
            wk_list_work.Clear();
        }
        return 0;
    }
    if (!Verb_Is_Operand(w)) return 0;
    switch (wk_sw_stage) {
    case 1:
        if (wk_list_work.Is_Empty()) Add_Link(wk_list_work, w);
        break;
    case 2:
        Mark_Modified(w);
        break;
    case 6:
    case 7:
        Add_Link(wk_list_from, w);
        wk_sw_stage = 99;
        break;
    case 3:
    case 4:
    case 5:
    case 99:
        break;
    default:
        Logic_Error(1607);
    }
    return 0;
}

Verb_Inspect_Cob::~Verb_Inspect_Cob() { Link_From_To(wk_list_from, wk_list_to); }

int Verb_Set_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "SET")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(w, "TO")) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "BY")) {
        wk_sw_stage = 3;
    } else if (Verb_Is_Operand(w)) {
        if (wk_sw_stage == 1) {
            Add_Link(wk_list_to, w);
        } else if (wk_sw_stage == 2 || wk_sw_stage == 3) {
            Add_Link(wk_list_from, w);
        } else {
            Logic_Error(2229);
        }
    }
    return 0;
}

Verb_Set_Cob::~Verb_Set_Cob() { Link_From_To(wk_list_from, wk_list_to); }

// ---------------------------------------------------------------- STRING, UNSTRING

int Verb_String_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "STRING") || Verb_Is(w, "SIZE")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(w, "DELIMITED") || Verb_Is(w, "BY")) {
        wk_sw_stage = 2;
    } else if (Verb_Is(w, "INTO")) {
        wk_sw_stage = 3;
    } else if (Verb_Is(w, "WITH")) {
        wk_sw_stage = 4;
    } else if (Verb_Is_Operand(w)) {
        switch (wk_sw_stage) {
        case 1:
            Add_Link(wk_list_from, w);
            break;
        case 2:  // the delimiter is not recorded
            wk_sw_stage = 1;
            break;
        case 3:
            Add_Link(wk_list_to, w);
            break;
        case 4:
            Mark_Modified(w);
            break;
        default:
            Logic_Error(2378);
        }
    }
    return 0;
}

Verb_String_Cob::~Verb_String_Cob() { Link_From_To(wk_list_from, wk_list_to); }

int Verb_Unstring_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    const Word_Node* w = cursor->Current();
    static const struct {
        const char* keyword;
        char stage;
    } keywords[] = {{"UNSTRING", 1}, {"DELIMITED", 2}, {"INTO", 3},    {"TALLYING", 4},
                    {"DELIMITER", 5}, {"COUNT", 6},     {"POINTER", 99}};
    for (const auto& k : keywords) {
        if (Verb_Is(w, k.keyword)) {
            wk_sw_stage = k.stage;
            return 0;
        }
    }
    if (!Verb_Is_Operand(w)) return 0;
    switch (wk_sw_stage) {
    case 1:
        Add_Link(wk_list_from, w);
        break;
    case 2:
        Add_Link(wk_list_right, w);
        break;
    case 3:
        Add_Link(wk_list_to, w);
        break;
    case 4:
        Mark_Modified(w);
        break;
    case 5:
        Add_Link(wk_list_work, w);
        wk_sw_stage = 3;
        break;
    case 6:
        Mark_Modified(w);
        wk_sw_stage = 3;
        break;
    case 99:
        break;
    default:
        Logic_Error(2541);
    }
    return 0;
}

// The sources reach the INTO items, the delimiters the DELIMITER IN items.
Verb_Unstring_Cob::~Verb_Unstring_Cob() {
    Link_From_To(wk_list_from, wk_list_to);
    Link_From_To(wk_list_right, wk_list_work);
}
