// An index by name over a T_List whose elements compare equal under a key when
// their names are the same bytes (Var_Node and Label_Node key 1). It answers
// Search and Search_Next of the list, leaving the cursor, the current element
// and the hold flag exactly as those walks leave them, without reading the
// list: for each name the places of the nodes that hold it, in list order, and
// the places of the nodes without an element, where a walk stops.
//
// The index is built on first use and built again whenever the list has been
// reshaped (sorted, cleared) or its first or its last node has changed other
// than by appends at the tail, whose new nodes are added to it; a found
// element whose name is no longer the one asked for also makes it start again.
// It does not see an element renamed to the name asked for while the list
// keeps its shape, so it serves walks during which the names stay as they are.
// It files a copy of each name's bytes, so that an element renamed in place
// is still told from the name it was filed under, in a table of open
// addressing that it keeps in flat arrays: a name costs no allocation of its
// own, and a look-up hashes the name once and reads a place or two.
//
// A list of at most walk_up_to elements is read node by node instead, as the
// list's own walks read it: for a few dozen names a walk costs less than
// filing them. The index is made only once the list grows beyond that.
//
// With folding set (Set_Fold), names match ignoring the case of a to z, as
// user-defined words of COBOL do under the run's upper-case folding: the index
// files each name in its folded form and folds the name asked for.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/name_fold.h"
#include "foundation/template_lists.h"
#include "foundation/text_hash.h"

template <class T>
class List_Name_Index {
public:
    using Node = typename T_List<T>::Node;
    using Name_Of = const std::string& (*)(const T&);

    explicit List_Name_Index(Name_Of name_of, std::int32_t walk_up_to = 0)
        : name_of_(name_of), walk_up_to_(walk_up_to) {}

    // Whether names match ignoring the case of a to z; an index filed the
    // other way is filed again.
    void Set_Fold(bool fold) {
        if (fold == fold_) return;
        fold_ = fold;
        built_ = false;
    }

    // Gives back the memory of the index; a later search files the list
    // again. For the end of the walks that search by name.
    void Release() {
        built_ = false;
        std::vector<Node*>().swap(nodes_);
        std::unordered_map<const Node*, std::uint32_t>().swap(place_);
        place_built_ = false;
        last_node_ = nullptr;
        last_place_ = 0;
        std::vector<Places>().swap(names_);
        std::string().swap(texts_);
        std::vector<Slot>().swap(slots_);
        std::vector<std::uint32_t>().swap(empty_);
        std::string().swap(folded_);
    }

    // T_List::Search(key, 1): the first element from the head with the name.
    T* Search(T_List<T>& list, const std::string& name) {
        if (list.Get_Hold()) {
            // The walk's first step gives the current element, emptied first.
            list.Set_Position({list.Get_Head(), nullptr, 0});
            return nullptr;
        }
        if (list.Get_Count() <= walk_up_to_) {
            list.Top();
            return Walk_Next(list, name);
        }
        return Find_After(list, 0, name);
    }

    // T_List::Search_Next(1, key): from the cursor on, the next element with
    // the name.
    T* Search_Next(T_List<T>& list, const std::string& name) {
        if (list.Get_Hold()) {
            T* current = list.Get_Current();
            list.Set_Hold(false);
            return current;
        }
        Node* cursor = list.Get_Cursor();
        if (cursor == list.Get_Tail()) {
            list.Set_Position({cursor, nullptr, 0});
            return nullptr;
        }
        if (list.Get_Count() <= walk_up_to_) return Walk_Next(list, name);
        Bring_Up_To_Date(list);
        std::uint32_t from = 0;
        if (cursor == last_node_) {
            // Where the last search of this index left the cursor.
            from = last_place_;
        } else if (cursor != list.Get_Head()) {
            if (!place_built_) {
                place_built_ = true;
                for (std::uint32_t p = 1; p < nodes_.size(); ++p) place_.emplace(nodes_[p], p);
            }
            auto it = place_.find(cursor);
            if (it == place_.end()) return Walk_Next(list, name);
            from = it->second;
        }
        return Find_Indexed(list, from, name);
    }

private:
    void Bring_Up_To_Date(T_List<T>& list) {
        Node* first = list.Get_Head()->next;
        Node* last = list.Get_Tail()->previous;
        const bool same_shape = built_ && list.Get_Reshaped() == reshaped_ && list.Get_Head() == head_;
        if (same_shape && list.Get_Count() == count_ && first == first_ && last == last_) return;
        if (same_shape && list.Get_Count() > count_ && (count_ == 0 || first == first_) && last_ != nullptr &&
            last_ != last) {
            // Only appends at the tail happened since (anything else reshapes
            // the list): the nodes after the last one indexed are added.
            count_ = list.Get_Count();
            first_ = first;
            for (Node* n = last_->next; n != list.Get_Tail(); n = n->next) Index_Node(n);
            last_ = last;
            return;
        }
        built_ = true;
        reshaped_ = list.Get_Reshaped();
        count_ = list.Get_Count();
        first_ = first;
        last_ = last;
        head_ = list.Get_Head();
        // Room for every node at once: the arrays are not moved while they fill.
        const auto count = static_cast<std::size_t>(std::max<std::int32_t>(0, count_));
        nodes_.reserve(count + 1);
        nodes_.assign(1, nullptr);
        place_.clear();
        place_built_ = false;
        last_node_ = nullptr;
        last_place_ = 0;
        names_.clear();
        names_.reserve(count);
        texts_.clear();
        texts_.reserve(count * 16);
        std::size_t slots = kFirstSlots;
        while (slots < 2 * count + 2) slots *= 2;
        slots_.assign(slots, Slot{});
        empty_.clear();
        for (Node* n : list.Nodes()) Index_Node(n);
    }

    // Gives the node the next place and files it under its name, or among the
    // nodes without an element.
    void Index_Node(Node* n) {
        const auto p = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(n);
        if (place_built_) place_.emplace(n, p);
        if (n->element == nullptr) {
            empty_.push_back(p);
            return;
        }
        std::string_view name(name_of_(*n->element));
        const std::size_t mark = texts_.size();
        const bool folded = fold_ && Name_Has_Small_Letter(name);
        if (folded) {
            // Filed in its folded form, put in place at once.
            texts_.append(name);
            Fold_Name_In_Place(texts_, mark);
            name = std::string_view(texts_.data() + mark, name.size());
        }
        const auto hash = static_cast<std::uint32_t>(Text_Hash(name));
        const std::size_t at = Find_Slot(name, hash);
        if (slots_[at].name != 0) {
            if (folded) texts_.resize(mark);
            names_[slots_[at].name - 1].later.push_back(p);
            return;
        }
        names_.push_back(Places{static_cast<std::uint32_t>(mark), static_cast<std::uint32_t>(name.size()), p, {}});
        if (!folded) texts_.append(name);
        slots_[at] = Slot{hash, static_cast<std::uint32_t>(names_.size())};
        if (names_.size() * 2 > slots_.size()) Grow();
    }

    // The place of the table that holds the name, or else the free place
    // where it would go.
    std::size_t Find_Slot(std::string_view name, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.name == 0) return i;
            if (s.hash == hash && Same_Text(Text_Of(names_[s.name - 1]), name)) return i;
        }
    }

    // Doubles the table, placing the names again by their hashes.
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{});
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.name == 0) continue;
            std::size_t i = s.hash & mask;
            while (slots_[i].name != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    // The walk from the node at place `from` (0: the head) to the next node
    // with the name, stopping at a node without an element.
    T* Find_After(T_List<T>& list, std::uint32_t from, const std::string& name) {
        Bring_Up_To_Date(list);
        return Find_Indexed(list, from, name);
    }

    // The same over an index brought up to date already.
    T* Find_Indexed(T_List<T>& list, std::uint32_t from, const std::string& name) {
        const auto stop_at = std::upper_bound(empty_.begin(), empty_.end(), from);
        const std::uint32_t stop = stop_at == empty_.end() ? static_cast<std::uint32_t>(nodes_.size()) : *stop_at;
        std::string_view key(name);
        if (fold_ && Name_Has_Small_Letter(key)) {
            // Folded into room that every look-up uses again.
            folded_.assign(name);
            Fold_Name_In_Place(folded_);
            key = folded_;
        }
        const Slot& hit = slots_[Find_Slot(key, static_cast<std::uint32_t>(Text_Hash(key)))];
        if (hit.name != 0) {
            const Places& places = names_[hit.name - 1];
            std::uint32_t next = places.first;
            if (next <= from) {
                const auto at = std::upper_bound(places.later.begin(), places.later.end(), from);
                next = at == places.later.end() ? 0 : *at;
            }
            if (next != 0 && next < stop) {
                Node* n = nodes_[next];
                if (n->element == nullptr || !Same_Name(name_of_(*n->element), name, fold_)) {
                    // A name changed since the index was made: read the list again.
                    built_ = false;
                    return Find_After(list, from, name);
                }
                list.Set_Position({n, n->element, 0});
                last_node_ = n;
                last_place_ = next;
                return n->element;
            }
        }
        if (stop < nodes_.size()) {
            list.Set_Position({nodes_[stop], nullptr, 0});
            last_node_ = nodes_[stop];
            last_place_ = stop;
        } else {
            list.Set_Position({list.Get_Tail(), nullptr, 0});
        }
        return nullptr;
    }

    // The list's own walk, for a cursor the index does not know and for a
    // short list.
    T* Walk_Next(T_List<T>& list, const std::string& name) {
        while (T* e = list.Next()) {
            if (fold_ ? Same_Name(name_of_(*e), name, true) : Same_Text(name_of_(*e), name)) return e;
        }
        return nullptr;
    }

    Name_Of name_of_;
    std::int32_t walk_up_to_;
    bool fold_ = false;
    bool built_ = false;
    std::uint64_t reshaped_ = 0;
    std::int32_t count_ = 0;
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    Node* head_ = nullptr;
    // The places of the nodes of one name: the first, and the later ones in
    // list order (most names have one node, which needs no vector).
    struct Places {
        std::uint32_t at;    // where its bytes start in texts_
        std::uint32_t size;  // and how many there are
        std::uint32_t first;
        std::vector<std::uint32_t> later;
    };
    std::string_view Text_Of(const Places& places) const {
        return std::string_view(texts_.data() + places.at, places.size);
    }
    // One place of the table: the number of a name in names_ (from 1; 0 for
    // a free place) and the name's hash. At most half of the places are used.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t name = 0;
    };
    static constexpr std::size_t kFirstSlots = 16;
    std::vector<Node*> nodes_;  // by place; place 0 is the head
    // The place of every node, made when a walk asks from a node other than
    // the head or the one where this index left the cursor.
    std::unordered_map<const Node*, std::uint32_t> place_;
    bool place_built_ = false;
    Node* last_node_ = nullptr;  // where the last search left the cursor, and its place
    std::uint32_t last_place_ = 0;
    std::vector<Places> names_;  // in the order first met
    std::string texts_;          // the bytes of their names, one after another
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> empty_;  // places of nodes without an element
    std::string folded_;                // the folded form of the name asked for
};
