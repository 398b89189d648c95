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
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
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
        if (cursor != list.Get_Head()) {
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
        by_name_.clear();
        empty_.clear();
        for (Node* n : list.Nodes()) Index_Node(n);
    }

    // Gives the node the next place and files it under its name, or among the
    // nodes without an element.
    void Index_Node(Node* n) {
        const auto p = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(n);
        place_.emplace(n, p);
        if (n->element == nullptr) {
            empty_.push_back(p);
        } else {
            by_name_[name_of_(*n->element)].push_back(p);
        }
    }

    // The walk from the node at place `from` (0: the head) to the next node
    // with the name, stopping at a node without an element.
    T* Find_After(T_List<T>& list, std::uint32_t from, const std::string& name) {
        Bring_Up_To_Date(list);
        const auto stop_at = std::upper_bound(empty_.begin(), empty_.end(), from);
        const std::uint32_t stop = stop_at == empty_.end() ? static_cast<std::uint32_t>(nodes_.size()) : *stop_at;
        auto hit = by_name_.find(name);
        if (hit != by_name_.end()) {
            const auto& places = hit->second;
            const auto at = std::upper_bound(places.begin(), places.end(), from);
            if (at != places.end() && *at < stop) {
                Node* n = nodes_[*at];
                if (n->element == nullptr || name_of_(*n->element) != name) {
                    // A name changed since the index was made: read the list again.
                    built_ = false;
                    return Find_After(list, from, name);
                }
                list.Set_Position({n, n->element, 0});
                return n->element;
            }
        }
        if (stop < nodes_.size()) {
            list.Set_Position({nodes_[stop], nullptr, 0});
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
    std::vector<Node*> nodes_;  // by place; place 0 is the head
    std::unordered_map<const Node*, std::uint32_t> place_;
    std::unordered_map<std::string, std::vector<std::uint32_t>> by_name_;
    std::vector<std::uint32_t> empty_;  // places of nodes without an element
};
