// The storage-overlap partners of the items of a VAR LIST, found for all items
// at once instead of by a walk over the items after each. The partners of an item are the items after it, up to the
// first level-01 item that starts beyond its absolute position, whose storage
// (absolute position for its length) shares a byte with its own; an item at
// absolute position 0 has none of its own, but is a partner of the items
// before it. Each item's partners are kept in list order, so that linking every
// item with its partners, in list order, gives each overlap list the items
// before it and then the items after it, in list order.
//
// The items are taken by their first position: a sweep over the positions
// keeps the items whose storage reaches the position it stands on, each of
// which shares a byte with the next item; a pair is kept when the earlier item
// of the two owns a walk that reaches the later one. Where each walk ends is
// found in one pass back over the list. The time is that of sorting the items
// and of the pairs whose storage overlaps, not the square of a record's items:
// positions run forward through the records and go back only where a
// REDEFINES restarts them, inside the walks, so nearly every pair the sweep
// meets is one a walk keeps.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/templateV02.h"

class Var_Node;

class Overlap_Partners {
public:
    using Node = List_Node<Var_Node>;

    // Finds the partners of every item of the list as it is now; those found
    // before are forgotten.
    void Find(const T_List<Var_Node>& vars);
    // Forgets them.
    void Clear();
    bool Found() const { return found; }
    // How many places the list had.
    std::size_t Size() const { return nodes.size(); }

    // The place of the item in the list: the place of the node when the node
    // is the one at the place after the one asked for before and holds the
    // item (a walk over the list asks place after place), else the item's
    // first place; none when the list does not hold it.
    std::optional<std::size_t> Place_Of(const Node* node, const Var_Node* item);
    // The partners of the item at the place, in list order.
    std::span<Var_Node* const> Partners(std::size_t place) const;

private:
    bool found = false;
    std::vector<Node*> nodes;            // the list's nodes, in list order
    std::vector<std::size_t> first;      // partners[first[p]] .. partners[first[p + 1] - 1]: those of place p
    std::vector<Var_Node*> partners;
    std::size_t next_place = 0;          // the place after the one asked for last
};
