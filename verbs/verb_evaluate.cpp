// EVALUATE and SEARCH.
#include "verbs/verb_evaluate.h"

#include "foundation/common1.h"
#include "frontend/word.h"
#include "verbs/verb_cond.h"

namespace {

// The scope rule of EVALUATE and SEARCH, with the statement's own terminator.
int Branch_Term(Common_Link1* cfg, Word_Base* cursor, const char* end_word) {
    // Unlike in an IF, any ELSE ends the statement at once, since it can only belong to an
    // enclosing IF. WHEN is not tested as an end, because it opens the next branch of the same
    // statement.
    Trace(cfg, "  Verb_If_Cob::Inst_Term : ");
    if (cursor->End() != 0) return Scope_Ended;
    const Word_Node* w = cursor->Current();
    if (Verb_Is(w, "ELSE") || Verb_Is(w, ".")) return Scope_Ended;
    if (Verb_Is(w, end_word)) return Scope_Consumed;
    // Comes before Verb_Is_End_Word so that END-OF-PAGE keeps the statement open whatever that
    // test answers.
    if (Verb_Is(w, "END-OF-PAGE")) return Scope_Go_On;
    if (Verb_Is_End_Word(w)) return Scope_Ended;
    return Scope_Go_On;
}

// EVALUATE's stages.
constexpr char Stage_First_Subject = 1;
// Set by ALSO before the first WHEN; the code treats it just like the first subject's stage.
constexpr char Stage_Later_Subject = 2;
// After WHEN, with no relation met yet: operands gather in wk_list_from, either as objects to
// compare with the subject or as the left side of a condition.
constexpr char Stage_Object = 11;
// The left side is complete, and further operands go to wk_list_right.
constexpr char Stage_Right = 12;

}  // namespace

// ---------------------------------------------------------------- EVALUATE

void Verb_Evaluate_Cob::New_Subject(int line) {
    // subject_lists owns the operand list, while wk_list_group keeps the subjects in written order
    // and only refers to it.
    subject_lists.push_back(Verb_New<T_List<Var_Node>>(line));
    T_List<Var_Node>* list = subject_lists.back().get();
    list->Set_Name(" ");
    wk_list_group.Add_New(list);
    wk_p_subject_list = list;
}

// Returns the subject after the current one, or null past the last. A surplus object then has no
// subject, and Relate_Subject drops it without relating it.
Var_Node_List* Verb_Evaluate_Cob::Next_Group() {
    if (wk_p_group == nullptr) return nullptr;
    bool found = false;
    for (Var_Node_List* g : wk_list_group.Elements()) {
        if (found) return g;
        if (g == wk_p_group) found = true;
    }
    return nullptr;
}

// Takes the subject as the left side and the collected objects as the right. Each way into
// Stage_Object clears the relation, so the relation passed here is empty. The objects are emptied
// even when there is no subject, so none leak into the next position.
void Verb_Evaluate_Cob::Relate_Subject() {
    if (wk_p_group != nullptr && wk_p_group->Get_Var_List() != nullptr) {
        Cond_Relate(*wk_p_group->Get_Var_List(), wk_list_from, wk_relation, static_cast<std::int32_t>(wk_no_line));
    }
    wk_list_from.Clear();
}

Verb_Evaluate_Cob::~Verb_Evaluate_Cob() {
    // The last WHEN has no following word to record it, so it is recorded here. An EVALUATE that
    // ends before its first WHEN is still in a subject stage and reaches Logic_Error.
    if (wk_sw_stage == Stage_Object) {
        Relate_Subject();
    } else if (wk_sw_stage == Stage_Right) {
        Cond_Relate(wk_list_from, wk_list_right, wk_relation, static_cast<std::int32_t>(wk_no_line));
    } else {
        Logic_Error(1147);
    }
    wk_list_from.Clear();
    wk_list_right.Clear();
    wk_p_group = nullptr;
    wk_p_subject_list = nullptr;
    // The groups go before the lists they point to.
    wk_list_group.Clear_And_Delete();
    subject_lists.clear();
}

int Verb_Evaluate_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    const Word_Node* w = cursor->Current();
    const Word_Node* before = cursor->Previous();
    if (w == nullptr) return 0;
    const std::int32_t line = static_cast<std::int32_t>(wk_no_line);
    if (Verb_Is(w, "EVALUATE")) {
        wk_sw_stage = Stage_First_Subject;
        wk_relation.clear();
        New_Subject(992);
    } else if (Verb_Is(w, "ALSO")) {
        if (wk_sw_stage == Stage_First_Subject || wk_sw_stage == Stage_Later_Subject) {
            wk_sw_stage = Stage_Later_Subject;
            New_Subject(1007);
        } else if (wk_sw_stage == Stage_Object) {
            // In EVALUATE A ALSO B WHEN 1 ALSO 2, this relates A to 1 and moves on to B; the
            // destructor, or the next WHEN, relates B to 2.
            Relate_Subject();
            wk_p_group = Next_Group();
        } else if (wk_sw_stage == Stage_Right) {
            // The condition of this position ends here: its relation is not
            // the relation of the next position's object or condition.
            Cond_Relate(wk_list_from, wk_list_right, wk_relation, line);
            wk_list_from.Clear();
            wk_list_right.Clear();
            wk_relation.clear();
            wk_sw_stage = Stage_Object;
            wk_p_group = Next_Group();
        } else {
            Logic_Error(1025);
        }
    } else if (Verb_Is(w, "WHEN")) {
        if (wk_sw_stage == Stage_Object) {
            Relate_Subject();
        } else if (wk_sw_stage == Stage_Right) {
            Cond_Relate(wk_list_from, wk_list_right, wk_relation, line);
            wk_list_from.Clear();
            wk_list_right.Clear();
        } else if (wk_sw_stage != Stage_First_Subject && wk_sw_stage != Stage_Later_Subject) {
            Logic_Error(1053);
        }
        wk_sw_stage = Stage_Object;
        wk_relation.clear();
        // Each WHEN starts over at the first subject, however many positions the previous one
        // used.
        wk_p_group = wk_list_group.Is_Empty() ? nullptr : wk_list_group.Get_Head()->next->element;
    } else if (Verb_Is(w, "AND")) {
        // Both sides are emptied, so the next operand opens a new left side; the current subject
        // does not change.
        Cond_Relate(wk_list_from, wk_list_right, wk_relation, line);
        wk_sw_stage = Stage_Object;
        wk_relation.clear();
        wk_list_from.Clear();
        wk_list_right.Clear();
    } else if (Verb_Is(w, "OR") && !Verb_Is_Relation_Or(before)) {
        Cond_Relate(wk_list_from, wk_list_right, wk_relation, line);
        if (w->Get_Link_Mark() == Link_Mark_Condition) {
            wk_list_from.Clear();
            wk_sw_stage = Stage_Object;
            wk_relation.clear();
        } else {
            // The left side and the relation stay: WHEN X = 1 OR 2 relates X to 1 here and X to 2
            // when the condition ends.
            wk_sw_stage = Stage_Right;  // abbreviated
        }
        wk_list_right.Clear();
    } else if (w->attribute == Kind_Relation) {
        wk_sw_stage = Stage_Right;
        wk_relation += " ";
        wk_relation += *w->word;
        wk_no_line = static_cast<std::uint32_t>(w->no_line);
    } else if (Verb_Is_Operand(w)) {
        // A class or sign word after an item, as in X NUMERIC, starts the right side without a
        // relation word. An operand of another kind joins the first one in wk_list_from, and both
        // are related to the subject.
        if (wk_sw_stage == Stage_Object && !wk_list_from.Is_Empty() && w->attribute == Kind_Operand_H) wk_sw_stage = Stage_Right;
        if (wk_sw_stage == Stage_First_Subject || wk_sw_stage == Stage_Later_Subject) {
            if (wk_p_subject_list != nullptr) Add_Link(*wk_p_subject_list, w);
        } else if (wk_sw_stage == Stage_Object) {
            wk_no_line = static_cast<std::uint32_t>(w->no_line);
            Add_Link(wk_list_from, w);
        } else if (wk_sw_stage == Stage_Right) {
            Add_Link(wk_list_right, w);
        } else {
            Logic_Error(1124);
        }
    }
    return 0;
}

int Verb_Evaluate_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) { return Branch_Term(cfg, cursor, "END-EVALUATE"); }

// ---------------------------------------------------------------- SEARCH

Verb_Search_Cob::~Verb_Search_Cob() { wk_p_cond.reset(); }

int Verb_Search_Cob::Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "END");
    const Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    if (Verb_Is(w, "SEARCH")) {
        // This analyser receives no words: the conditions begin at WHEN.
        wk_p_cond = Verb_New_Cond(2156, cfg, lists, word, cursor);
        wk_sw_stage = 1;
        return 0;
    }
    if (Verb_Is(cursor->Previous(), "VARYING")) wk_sw_stage = 2;
    if (Verb_Is(w, "WHEN")) {
        wk_p_cond.reset();  // records the condition of the WHEN before
        wk_p_cond = Verb_New_Cond(2168, cfg, lists, word, cursor);
        wk_sw_stage = 3;
        return 0;
    }
    // Stage 3 begins at WHEN, so the table name and the words of the VARYING and AT END phrases
    // before it never reach the condition.
    if (wk_sw_stage == 3 && wk_p_cond != nullptr) wk_p_cond->Inst_Cond(cfg, lists, word, cursor);
    return 0;
}

int Verb_Search_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) { return Branch_Term(cfg, cursor, "END-SEARCH"); }
