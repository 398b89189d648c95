// ACCEPT, DISPLAY, COPY, NOTE, RECEIVE and the report-writer statements
// GENERATE, INITIATE and TERMINATE: the analysers' word steps.
#include "verbs/verb_display.h"

#include <string>
#include <string_view>

#include "frontend/word.h"
#include "model/word_linkage2.h"

// ---------------------------------------------------------------- ACCEPT

int Verb_Accept_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    const Word_Node* before = cursor->Previous();
    if (w == nullptr) return 0;
    if (Verb_Is(before, "ACCEPT") && w->Get_Link_Var() != nullptr) {
        wk_accept_node.Set_Var(w->Get_Link_Var());
        wk_list_to.Add(w->Get_Link_Var());
    } else if (Verb_Is(before, "FROM")) {
        // DATE, DAY, TIME, DAY-OF-WEEK, CONSOLE, a mnemonic name or a data item.
        // A mnemonic name as SPECIAL-NAMES writes it.
        const Var_Node* named = w->Get_Link_Var();
        wk_accept_node.Set_From(named != nullptr ? named->Get_name() : w->word);
        Add_Link(wk_list_from, w);
    }
    return 0;
}

Verb_Accept_Cob::~Verb_Accept_Cob() {
    if (Var_Node* receiver = wk_accept_node.Get_Var()) {
        if (lk_p2 != nullptr) lk_p2->Get_Accept_List()->Add_Copy(&wk_accept_node);
        // The receiver is stored into in every form, from a device or the
        // date as well as from an item.
        receiver->Set_used(Used_Modified);
    }
    Link_From_To(wk_list_from, wk_list_to);
}

// ---------------------------------------------------------------- DISPLAY

int Verb_Display_Cob::Inst_Word(Common_Link1*, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr || lists == nullptr || Verb_Is(w, "DISPLAY")) return 0;
    if (w->attribute != Kind_Literal && w->attribute != Kind_Ordinary) return 0;
    Var_Node* v = w->Get_Link_Var();
    if (v == nullptr) return 0;
    wk_p_display_node = lists->Get_Display_List()->Add_New();
    wk_p_display_node->Set_Var(v);
    v->Set_used2(Used_Referenced);
    wk_p_display_node->Inc_Count();
    return 0;
}

// ---------------------------------------------------------------- COPY

std::string Verb_Copy_Member_Name(const std::string& text) {
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

namespace {

// A separator or a pseudo-text after COPY names no member: the tokenizer warns
// of the statement and opens nothing.
bool Names_No_Member(const std::string& text) {
    if (text.empty() || text[0] == '=') return true;
    return text.size() == 1 && std::string_view("(),.:;").find(text[0]) != std::string_view::npos;
}

}  // namespace

int Verb_Copy_Cob::Inst_Word(Common_Link1*, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr || lists == nullptr || !Verb_Is(cursor->Previous(), "COPY")) return 0;
    wk_sw_stage = 1;
    if (Names_No_Member(*w->word)) return 0;
    wk_copy_node.Set_Name(Verb_Copy_Member_Name(*w->word));
    lists->Get_Copy_List()->Add_Copy_Or_Count(&wk_copy_node, 1);
    return 0;
}

int Verb_Copy_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    if (cursor->End() == 0 && Verb_Is(cursor->Current(), ".")) return Scope_Consumed;
    return Verb_Ngen_Cob::Inst_Term(cfg, cursor);
}

// ---------------------------------------------------------------- RECEIVE

int Verb_Receive_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "NO", "DATA");
    Set_Cond_Phrase2(cursor, "WITH", "DATA");
    const Word_Node* before = cursor->Previous();
    if (Verb_Is(before, "RECEIVE")) {
        wk_sw_stage = 1;
    } else if (Verb_Is(before, "INTO")) {
        wk_sw_stage = 2;
        if (Var_Node* v = cursor->Current() != nullptr ? cursor->Current()->Get_Link_Var() : nullptr) v->Set_used(Used_Modified);
    }
    return 0;
}
