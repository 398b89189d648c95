// The data item record: construction, copy, comparison keys and the adders of
// its relations.
#include <memory>

#include "foundation/fatal.h"
#include "foundation/text_order.h"
#include "foundation/string_util.h"
#include "model/if_node.h"
#include "model/var_node.h"
#include "platform/console.h"

namespace {

// A relation list of the item, made on first use.
T_List<Var_Node>& List_Of(std::unique_ptr<T_List<Var_Node>>& list) {
    if (!list) list = std::make_unique<T_List<Var_Node>>();
    return *list;
}

}  // namespace

// Every list that keeps an item has a work item, and every literal look-up
// builds a key item: the empty text is fetched once for the five fields.
Var_Node::Var_Node() {
    // Compare1 dereferences source without a null test, so the text fields start at the empty text
    // rather than at null.
    const std::string* const empty = Null_String();
    attr = empty;
    source = empty;
    pic = empty;
    name = empty;
    word_bef = empty;
}

Var_Node::~Var_Node() = default;

// Copies the plain fields, with texts and parent taken as pointers. The relation lists, the
// overlaps, the literals and the IF references stay behind, so a copy can carry sw_from_var as 1
// while get_mode(2) still answers 0 for it.
Var_Node& Var_Node::Data_Copy(const Var_Node& s) {
    ref_count = s.ref_count;
    length = s.length;
    level = s.level;
    line = s.line;
    occurs = s.occurs;
    attr = s.attr;
    source = s.source;
    parent = s.parent;
    pic = s.pic;
    name = s.name;
    word_bef = s.word_bef;
    pos = s.pos;
    pos_abs = s.pos_abs;
    R1 = s.R1;
    R2 = s.R2;
    sw_io_area = s.sw_io_area;
    sw_linkage_area = s.sw_linkage_area;
    sw_loop_move = s.sw_loop_move;
    sw_from_var = s.sw_from_var;
    used = s.used;
    used2 = s.used2;
    return *this;
}

int Var_Node::Data_Change(int /*code*/, const std::string& /*line*/) {
    platform::console_out() << " dummy 関数が呼ばれた。 Var_Node Data_Change 該当クラスの関数をコーディングする必要がある。"
                            << "\n";
    return 0;
}

// Keys 1 and 103 order two items, with 1 meaning equal. Keys 0, 101, 102 and 104 are yes-or-no
// tests where 1 means a match, so they give no order to sort by.
int Var_Node::Compare1(const Var_Node& other, int key) const {
    switch (key) {
        case 0:
        case 104:
            return &other == this ? 1 : 0;
        case 1:
            return Text_Order(Name(), other.Name());
        case 101:
            return &other == parent ? 1 : 0;
        case 102:
            // True when this item starts inside the other one. With the other at 10 and length 5,
            // starts 10 to 14 match and 15 does not; a length of 0 matches nothing. The end is
            // summed in 64 bits so that a large position cannot overflow.
            return pos_abs >= other.pos_abs && static_cast<long long>(pos_abs) <
                                                   static_cast<long long>(other.pos_abs) + other.length
                       ? 1
                       : 0;
        case 103: {
            // Most items of a member share its pooled name.
            const int r = source == other.source ? 1 : Text_Order(*source, *other.source);
            if (r != 1) return r;
            return line < other.line ? 0 : (line == other.line ? 1 : 2);
        }
        default:
            Fatal_Number("word", 3952, "  Var_Node Compare1 no error  ; no  : ", key);
    }
}

void Var_Node::Add_From_Var(Var_Node* source_item) {
    List_Of(from_list).Add_Or_Count_Same(source_item);
    // A level-0 source or the item itself is still listed but leaves the flag alone, so
    // get_mode(2) can be 1 while get_mode(3) is 0.
    if (source_item->level != 0 && source_item != this) sw_from_var = 1;
}

void Var_Node::Add_Refer_Var(Var_Node* target) { List_Of(refer_list).Add_Or_Count_Same(target); }

Var_Overlaps& Var_Node::Overlaps() {
    if (!overlaps) overlaps = std::make_unique<Var_Overlaps>();
    return *overlaps;
}

T_List<Var_Node>& Var_Overlaps::As_List() {
    // The list is built from added_ on the first call only; later calls return the same list
    // without reading added_ again.
    if (!list_) {
        list_ = std::make_unique<T_List<Var_Node>>();
        for (Var_Node* item : added_) list_->Add_Or_Count_Same(item);
    }
    return *list_;
}

void Var_Node::Release_Indexes() {
    for (T_List<Var_Node>* list : {from_list.get(), refer_list.get()}) {
        if (list != nullptr) list->Release_Indexes();
    }
}

T_List_Save<String_Node_P>& Var_Node::Get_Literal_List() {
    if (!literal_list) literal_list = std::make_unique<T_List_Save<String_Node_P>>();
    return *literal_list;
}

void Var_Node::Add_Literal(const std::string* text) {
    String_Node_P key(Text_Or_Empty(text));
    // The key is a local that ends with this call, so the list has to take a copy and not the
    // pointer.
    Get_Literal_List().Add_Copy_Or_Count(&key, 1);
}

void Var_Node::Add_If_Refer(Var_Node* partner, const std::string* text, char side, int32_t at_line) {
    if (!if_refer_list) if_refer_list = std::make_unique<T_List_Save<If_Node>>();
    If_Node entry;
    entry.Set_Data(partner, text, side, at_line);
    if_refer_list->Add_Copy(&entry);
}

int Var_Node::get_mode(int test) const {
    switch (test) {
        case 1:
            return level == 0 ? 1 : 0;
        case 2:
            // Tells whether the list was ever made, without looking at what it holds.
            return from_list ? 1 : 0;
        case 3:
            return sw_from_var != 0 ? 1 : 0;
        default:
            Fatal_Char("word", 4122, "  Var_Node get_mode no error  ; no  : ", static_cast<char>(test));
    }
}

int Var_Node::Get_Parent_List(int /*key*/, T_List<Var_Node>& target) {
    if (level == 0) return 0;
    // Key 104 compares by identity, so two parents that share a name keep separate entries and the
    // position found is that of this very parent. A level-0 item has returned before this, leaving
    // the target untouched.
    target.Add_Or_Count(parent, 104);
    return target.Search_Position(parent, 104);
}

void Var_Node::Sort_From_List(int key) {
    // A list that was never made stays unmade, which keeps get_mode(2) at 0 after a sort.
    if (from_list) from_list->Sort(key);
}

void Var_Node::Sort_Refer_List(int key) {
    if (refer_list) refer_list->Sort(key);
}

void Var_Node::Sort_If_List(int key) {
    if (if_refer_list) if_refer_list->Sort(key);
}

void Var_Node::Sort_Literal_List(int key) {
    if (literal_list) literal_list->Sort(key);
}
