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
// It files the names as views of the elements' own texts, which live at least
// as long as the elements.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/template_lists.h"

template <class T>
class List_Name_Index {
public:
    using Node = typename T_List<T>::Node;
    using Name_Of = const std::string& (*)(const T&);

    explicit List_Name_Index(Name_Of name_of) : name_of_(name_of) {}

    // T_List::Search(key, 1): the first element from the head with the name.
    T* Search(T_List<T>& list, const std::string& name) {
        if (list.Get_Hold()) {
            // The walk's first step gives the current element, emptied first.
            list.Set_Position({list.Get_Head(), nullptr, 0});
            return nullptr;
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
        return Find_After(list, from, name);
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
        nodes_.assign(1, nullptr);
        place_.clear();
        place_built_ = false;
        last_node_ = nullptr;
        last_place_ = 0;
        by_name_.clear();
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
        } else {
            auto [at, added] = by_name_.try_emplace(std::string_view(name_of_(*n->element)), Places{p, {}});
            if (!added) at->second.later.push_back(p);
        }
    }

    // The walk from the node at place `from` (0: the head) to the next node
    // with the name, stopping at a node without an element.
    T* Find_After(T_List<T>& list, std::uint32_t from, const std::string& name) {
        Bring_Up_To_Date(list);
        const auto stop_at = std::upper_bound(empty_.begin(), empty_.end(), from);
        const std::uint32_t stop = stop_at == empty_.end() ? static_cast<std::uint32_t>(nodes_.size()) : *stop_at;
        auto hit = by_name_.find(std::string_view(name));
        if (hit != by_name_.end()) {
            const Places& places = hit->second;
            std::uint32_t next = places.first;
            if (next <= from) {
                const auto at = std::upper_bound(places.later.begin(), places.later.end(), from);
                next = at == places.later.end() ? 0 : *at;
            }
            if (next != 0 && next < stop) {
                Node* n = nodes_[next];
                if (n->element == nullptr || name_of_(*n->element) != name) {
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

    // The list's own walk, for a cursor the index does not know.
    T* Walk_Next(T_List<T>& list, const std::string& name) {
        while (T* e = list.Next()) {
            if (name_of_(*e) == name) return e;
        }
        return nullptr;
    }

    Name_Of name_of_;
    bool built_ = false;
    std::uint64_t reshaped_ = 0;
    std::int32_t count_ = 0;
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    Node* head_ = nullptr;
    // The places of the nodes of one name: the first, and the later ones in
    // list order (most names have one node, which needs no vector).
    struct Places {
        std::uint32_t first;
        std::vector<std::uint32_t> later;
    };
    std::vector<Node*> nodes_;  // by place; place 0 is the head
    // The place of every node, made when a walk asks from a node other than
    // the head or the one where this index left the cursor.
    std::unordered_map<const Node*, std::uint32_t> place_;
    bool place_built_ = false;
    Node* last_node_ = nullptr;  // where the last search left the cursor, and its place
    std::uint32_t last_place_ = 0;
    std::unordered_map<std::string_view, Places> by_name_;
    std::vector<std::uint32_t> empty_;  // places of nodes without an element
};
