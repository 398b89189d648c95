// The operand entries of the result lists (DISPLAY operands, CICS map operands,
// called programs) and the writer of the data-flow description blocks that the
// file, ENTRY, CALL, map and screen description reports share.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/name_pgm_node.h"
#include "foundation/node_basis.h"
#include "foundation/string_util.h"
#include "foundation/templateV02.h"
#include "model/var_node.h"

// The base of the entries that stand for one operand of a statement. The
// operand is a data item or a literal node; the item is the operand itself or an
// item its data flow leads to. The count is Node_Basis::count (0 at
// construction). Operand, item and title are borrowed; an entry whose operand was
// never set points at its own empty item, so every name it shows is empty.
class Node1_Basis : public Node_Basis {
public:
    Node1_Basis();
    // Copies as Data_Copy does.
    Node1_Basis(const Node1_Basis& other);
    Node1_Basis& operator=(const Node1_Basis& other);
    ~Node1_Basis() override = default;

    // Operand and item become the same item.
    void Set_Var(Var_Node* operand_item);
    void Set_Item(Var_Node* new_item) { item = new_item; }
    int32_t Get_Count() const { return count; }
    Var_Node* Get_Var() const { return operand; }
    Var_Node* Get_Item() const { return item; }
    const std::string* Get_Title() const { return title; }
    void Set_Title_Text(const std::string* text) { title = Text_Or_Empty(text); }
    void Inc_Count() { ++count; }
    // Count and title, and operand and item unless they point at the source's own
    // item (then this entry keeps pointing at its own).
    Node1_Basis& Data_Copy(const Node1_Basis& source);

    // Key 1 only: the items' names, then the operands' names (byte order).
    int compare1(const Node1_Basis& other, int key) const;

    // The value of the item's literal (a doubled quote read as one) without its
    // trailing blanks; the empty text when the item is not a quoted literal
    // without a prefix. Kept in the literal field too.
    std::string Get_Literal();
    const std::string& Get_Literal_Field() const { return literal; }

    // For an item that is a quoted literal: its value up to its first blank is
    // looked up by name in the table (a sorted tree of Name_Node
    // or Name_Pgm_Node entries); a found entry's title becomes the title.
    template <class Table>
    void Set_Title(Table* table) {
        if (table == nullptr) return;
        std::string key_name;
        if (!Title_Key(key_name)) return;
        using Entry = std::remove_pointer_t<decltype(table->Search(nullptr))>;
        Entry key;
        key.Set_Name(key_name);
        if (Entry* found = table->Search(&key)) title = found->Get_Title();
    }

    // The name the title lookup uses; false when the item is not a quoted literal.
    bool Title_Key(std::string& key_name) const;

protected:
    Var_Node* operand;
    Var_Node* item;
    const std::string* title;
    std::string literal;
    Var_Node own_item;
};

// Writes one data-flow description block for every item of entry_list: the
// items of item_list (the program's VAR LIST) that lie inside it, each with its IF
// references and the items its walk in walk_mode meets, grouped by record. Kind
// 0, 1 and 3 give the source view, 2 the target view. number is not used.
void Put_Sub1(uint8_t walk_mode, std::ostream& out, int number, T_List<Var_Node>* item_list,
              T_List<Var_Node>* entry_list, uint8_t kind);

// While one lives, a block that Put_Sub1 has written already (the same walk
// mode, kind, item list and entry) is written again from its text rather than
// built again, as long as no list that a block sorts has changed its order
// since the block was built (Sort_Noting_Change): the lists are all a block
// reads, and printing adds nothing to them, so the block would come out the
// same. Scopes may nest; the texts go when the outermost one ends.
class Flow_Block_Reuse {
public:
    Flow_Block_Reuse();
    ~Flow_Block_Reuse();
    Flow_Block_Reuse(const Flow_Block_Reuse&) = delete;
    Flow_Block_Reuse& operator=(const Flow_Block_Reuse&) = delete;
};

namespace flow_block_detail {
bool Reuse_On();
void Note_Order_Change();
// The nodes of a list before its sort: element and count.
std::vector<std::pair<const void*, int32_t>>& Order_Before();
}  // namespace flow_block_detail

// The list's Sort; while a Flow_Block_Reuse lives, a sort that changes the
// order of the list's nodes makes every block kept so far be built again.
template <class T>
void Sort_Noting_Change(T_List<T>& list, int keyno) {
    if (!flow_block_detail::Reuse_On()) {
        list.Sort(keyno);
        return;
    }
    auto& before = flow_block_detail::Order_Before();
    before.clear();
    for (auto* n : list.Nodes()) before.emplace_back(n->element, n->count);
    list.Sort(keyno);
    std::size_t i = 0;
    for (auto* n : list.Nodes()) {
        if (i == before.size() || before[i] != std::pair<const void*, int32_t>(n->element, n->count)) {
            flow_block_detail::Note_Order_Change();
            return;
        }
        ++i;
    }
    if (i != before.size()) flow_block_detail::Note_Order_Change();
}
