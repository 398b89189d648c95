// Name resolution and storage overlap of the COBOL word object: the backward
// walk of pass two, which links every ordinary word to its data item, label or
// literal node and leaves the GIVING and condition marks on the words the
// statement engine reads them from, and the walk over the VAR LIST that links
// the items whose storage overlaps.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "model/label_node.h"
#include "model/word_linkage2.h"

namespace {

// A view of the keyword, so that a word of another length is told apart by its
// length alone.
inline bool Is(const Word_Node* w, std::string_view text) { return w != nullptr && std::string_view(*w->word) == text; }

// The keywords the backward walk reacts to, told apart by their length first:
// the walk asks for every word.
enum class Walk_Key : std::uint8_t { None, Giving, When_Also, Or_And, Qualifier };

[[gnu::always_inline]] inline Walk_Key Walk_Key_Of(const Word_Node* w) {
    if (w == nullptr) return Walk_Key::None;
    const std::string_view t(*w->word);
    switch (t.size()) {
    case 2:
        if (t == "OR") return Walk_Key::Or_And;
        return t == "IN" || t == "OF" ? Walk_Key::Qualifier : Walk_Key::None;
    case 3:
        return t == "AND" ? Walk_Key::Or_And : Walk_Key::None;
    case 4:
        return t == "WHEN" || t == "ALSO" ? Walk_Key::When_Also : Walk_Key::None;
    case 6:
        return t == "GIVING" ? Walk_Key::Giving : Walk_Key::None;
    default:
        return Walk_Key::None;
    }
}

}  // namespace

// ---------------------------------------------------------------- backward walk

int WordCob::Word_Link2_Sub3(Common_Link1* lk) {
    Trace(lk, "  WordCob::Word_Link2_Sub3 : ");
    Word_Node* w = cursor1.Current();
    if (w == nullptr || lists == nullptr) return 0;
    // The word after w in the chain: the one the walk visited just before it.
    const Word_Node* n = cursor1.Origin();

    if (Is_Area_A(w->column)) {
        // The division headers bound the walk: with a REPORT or SCREEN SECTION
        // it goes on through the data division, linking the names written there.
        if (Is(w, "PROCEDURE")) {
            MkDcbList4(lk);
            sw_data = 1;
            return sw_report == 0 && sw_screen == 0 ? 1 : 0;
        }
        if (Is(w, "WORKING-STORAGE")) {
            sw_data = 0;
            return 1;
        }
    }

    // The marks travel backwards to the word that starts their statement or
    // their condition.
    const Walk_Key key = Walk_Key_Of(w);
    if (key == Walk_Key::Giving) giving_mark = Link_Mark_Giving;
    if (w->attribute == Kind_Statement) {
        w->Set_Link_Mark(giving_mark);
        giving_mark = Link_Mark_None;
        condition_mark = Link_Mark_None;
    }
    if (key == Walk_Key::When_Also) condition_mark = Link_Mark_None;
    if (w->attribute == Kind_Relation) condition_mark = Link_Mark_Condition;
    if (w->attribute == Kind_Ordinary && n != nullptr && n->attribute == Kind_Operand_H) condition_mark = Link_Mark_Condition;
    if (key == Walk_Key::Or_And) {
        w->Set_Link_Mark(condition_mark);
        condition_mark = Link_Mark_None;
    }

    // A qualified name is met after its qualifier: the search for it goes on
    // after the item the qualifier found.
    T_List_Save<Var_Node>& vars = *lists->Get_Var_List();
    if (key != Walk_Key::Qualifier && Walk_Key_Of(n) != Walk_Key::Qualifier) vars.Top();

    // The words an EXEC block's translator takes as its own name nothing,
    // nor does the name after END PROGRAM.
    if (w->attribute == Kind_Ordinary && !On_End_Program_Name()) {
        const char mark = w->Get_Link_Mark();
        if (mark == Link_Mark_Host_Structure) {
            Resolve_Host_Structure(lk, w);
        } else if (mark != Link_Mark_Exec_Word) {
            Resolve_Name(lk, w);
        }
    }
    return 0;
}

bool WordCob::On_End_Program_Name() {
    Word_Base look = cursor1;
    // The word before the one the cursor reaches, comment lines passed over.
    auto before = [&]() {
        Word_Node* b = Step_Backward(look);
        while (b != nullptr && b->attribute == Kind_Comment) b = Step_Backward(look);
        return b;
    };
    return Is(before(), "PROGRAM") && Is(before(), "END");
}

const std::string& WordCob::Var_Name_Of(const Var_Node& v) { return v.Name(); }

const std::string& WordCob::Label_Name_Of(const Label_Node& l) { return *l.Get_Name(); }

// A name looked up in a list of 32 is found by a walk in about the time its
// index takes to file the names and answer; in a longer list the index is
// quicker.
std::int32_t WordCob::Names_Walked_Up_To() { return 32; }

void WordCob::Resolve_Name(Common_Link1* lk, Word_Node* w) {
    T_List_Save<Var_Node>& vars = *lists->Get_Var_List();
    const std::string& name = *w->word;
    if (Var_Node* item = var_names.Search_Next(vars, name)) {
        Var_Node* old = w->Get_Link_Var();
        w->Set_Link(item);
        if (sw_data == 0) {
            item->Inc_Count();
            item->Set_used(Used_Referenced);
        }
        if (item->Get_level() == 88) condition_mark = Link_Mark_Condition;
        if (old != nullptr) {
            // A report or screen item takes its value from the name.
            item->Add_Refer_Var(old);
            old->Add_From_Var(item);
            old->Set_used(Used_Modified);
            item->Set_used(Used_Referenced);
        }
        if (Var_Node* target = word_list.Get_Link2(w)) {
            // A screen item gives its value to the name.
            target->Add_Refer_Var(item);
            item->Add_From_Var(target);
            item->Set_used(Used_Modified);
            target->Set_used(Used_Referenced);
        }
        return;
    }

    if (Label_Node* label = label_names.Search(*lists->Get_Label_List(), name)) {
        last_label = label;
        w->Set_Link(label);
        label->Inc_Refer_Count();
        label->Set_used(Used_Referenced);
        w->attribute = Kind_Label;
        return;
    }

    if (Var_Node* literal = literal_names.Search(*lists->Get_Literal_List(), name)) {
        w->Set_Link(literal);
        literal->Inc_Count();
        literal->Set_used(Used_Referenced);
        literal->Set_used2(Used_Referenced);
        return;
    }

    lk->warning->Write(lk, "word", 8334, *w->word, "該当変数又はラベル定義がない");
}

void WordCob::Resolve_Host_Structure(Common_Link1* lk, Word_Node* w) {
    T_List_Save<Var_Node>& vars = *lists->Get_Var_List();
    const std::string& text = *w->word;
    const std::size_t dot = text.find('.');
    vars.Top();
    Var_Node* structure = var_names.Search_Next(vars, text.substr(0, dot));
    Var_Node* item = structure != nullptr ? var_names.Search_Next(vars, text.substr(dot + 1)) : nullptr;
    if (item == nullptr) {
        lk->warning->Write(lk, "word", 8334, text, "該当変数又はラベル定義がない");
        return;
    }
    w->Set_Link(item);
    if (sw_data == 0) {
        // Both are referred to, as the two words of B OF A are.
        structure->Inc_Count();
        structure->Set_used(Used_Referenced);
        item->Inc_Count();
        item->Set_used(Used_Referenced);
    }
}

// ---------------------------------------------------------------- storage overlap

int WordCob::Word_Link2_Sub4(Common_Link1*, Var_Node* item) {
    if (item == nullptr || lists == nullptr) return 0;
    T_List_Save<Var_Node>& vars = *lists->Get_Var_List();
    // The VAR LIST walk stands on the item; any other caller's item is looked up.
    const auto* node = vars.Get_Cursor();
    // The walk starts at the list's first item: the partners of every item are
    // found then, in one pass over the list.
    if (!overlaps.Found() || (node == vars.Get_Head()->next && node->element == item)) overlaps.Find(vars);
    const auto place = overlaps.Place_Of(node, item);
    if (!place) return 0;
    const std::span<Var_Node* const> partners = overlaps.Partners(*place);
    if (!partners.empty()) item->Add_Overlap_Vars(partners);
    for (Var_Node* other : partners) other->Add_Overlap_Var(item);
    if (*place + 1 == overlaps.Size()) overlaps.Clear();
    return 0;
}
