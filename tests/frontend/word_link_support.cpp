// The link test support: analyses over result lists that already hold items, and
// words, item references, file entries and report clauses shown as text.
#include "tests/frontend/word_link_support.h"

#include <memory>
#include <sstream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/label_node.h"
#include "model/var_rep_node.h"
#include "model/word_linkage2.h"

namespace tvtest {

// The lists are filled before the word object is built over them. That object gets only a raw
// pointer to the lists and is declared after them, so it is destroyed first. Both are gone on
// return, so body must not keep references to either.
void With_Word_Lists(const std::string& pgm_name, const std::function<void(Common_Link1&, Word_Linkage2&)>& fill,
                     const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body) {
    Common_Link1& cfg = Child_Config(pgm_name);
    auto lists = std::make_unique<Word_Linkage2>();
    fill(cfg, *lists);
    auto word = std::make_unique<WordCob>(&cfg, lists.get(), nullptr);
    body(cfg, *word, *lists);
}

Var_Node* Add_Item(Common_Link1& cfg, Word_Linkage2& lists, const std::string& name, int level, int pos_abs,
                   int length, bool literal) {
    Var_Node* item = literal ? lists.Get_Literal_List()->Add_New() : lists.Get_Var_List()->Add_New();
    item->Set_name(Search_add_String(*cfg.string_pool, name));
    // The level is narrowed to eight bits: 0 to 255 survive, while 256 would be stored as 0.
    item->Set_level(static_cast<std::uint8_t>(level));
    item->Set_pos_abs(pos_abs);
    item->Set_length(length);
    return item;
}

// The search compares addresses, not names, so two items called A in second and third place show
// as "#2 A" and "#3 A". A nameless item shows as its number alone.
std::string Item_Ref(const Var_Node* item, Word_Linkage2& lists) {
    if (item == nullptr) return "-";
    int n = 0;
    for (Var_Node* each : lists.Get_Var_List()->Elements()) {
        ++n;
        if (each == item) return "#" + std::to_string(n) + (item->Name().empty() ? "" : " " + item->Name());
    }
    // Reached for whatever item the VAR LIST does not hold; the LITERAL LIST itself is not
    // searched.
    return "lit " + item->Name();
}

std::string Show_Link(const Word_Node& w, const Word& word, Word_Linkage2& lists) {
    std::string s = *w.word + " [" + w.attribute + "]";
    if (w.Get_Link_Var() != nullptr) s += " -> " + Item_Ref(w.Get_Link_Var(), lists);
    if (w.Get_Link_Label() != nullptr) s += " -> label " + *w.Get_Link_Label()->Get_Name();
    // This relation is looked up in the chain by word, not read from the word itself, and can
    // appear beside the links above.
    if (Var_Node* item = word.Get_Word_List().Get_Link2(&w)) s += " => " + Item_Ref(item, lists);
    if (w.Get_Link_Mark() != 0) s += std::string(" mark '") + w.Get_Link_Mark() + "'";
    return s;
}

std::string Show_Dcb(Dcb_Node& entry) {
    std::ostringstream out;
    entry.print1(2, out, 1, nullptr, nullptr);
    std::string s = out.str();
    // Calling back() on an empty string is undefined, hence the check before it. Only one line end
    // is dropped, so trailing tabs of empty columns stay.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

namespace {
// A null pointer and an empty text give the same dash.
std::string Or_Dash(const std::string* text) { return text == nullptr || text->empty() ? "-" : *text; }
}  // namespace

std::string Show_Rep_Clauses(const Var_Rep_Node& item) {
    return "TYPE " + Or_Dash(item.Get_TYPE()) + "/" + Or_Dash(item.Get_TYPE_Word2()) + "/" +
           Or_Dash(item.Get_TYPE_Control()) + " LINE " + Or_Dash(item.Get_LINE_NUMBER()) + "/" +
           Or_Dash(item.Get_LINE_PLUS()) + " NEXT " + Or_Dash(item.Get_NEXT_GROUP()) + "/" +
           Or_Dash(item.Get_NEXT_GROUP_PLUS()) + " COLUMN " + Or_Dash(item.Get_COLUMN_NUMBER());
}

// Rewinding first makes the result independent of where the cursor stood. After a match the cursor
// stays there, so the next GetNext1 goes on from that word.
Word_Node* Cursor_On(Common_Link1& cfg, WordCob& word, int line, const std::string& text) {
    word.GetResetHead(&cfg);
    for (;;) {
        Word_Base* c = word.GetNext1(&cfg, 0);
        // The end is tested before the current word is read; running out of words gives null.
        if (c->End() != 0) return nullptr;
        if (c->Current()->no_line == line && *c->Current()->word == text) return c->Current();
    }
}

}  // namespace tvtest
