// The exchange sort of T_List and a faster way to the very permutation it makes.
//
// The exchange sort: for every place i from the first, every later place j in
// turn swaps its entry (element and count) with place i when the entry at i
// compares after the entry at j. It is not stable, and the listings depend on
// the exact order in which it leaves entries that compare equal.
//
// When Compare1 under the key is a consistent order (see Compare1_Orders in
// template_lists.h) the same permutation comes out of much less work:
// - a list whose neighbours are all in order is left alone, as the exchange
//   sort leaves it (by transitivity no pair of places compares after);
// - a list without two entries that compare equal has exactly one sorted
//   order, which any sort finds;
// - otherwise only the order within each class of equal entries is open, and
//   it follows from the entries of lower classes alone. Restricted to the
//   entries of class C and below, every pass of the exchange sort is a pass of
//   the exchange sort of that part of the list by itself (the entries above C
//   never change the order of the others). In that part a pass whose first
//   entry is of class C carries it to the place of the first entry below C
//   (over the C entries between), and a pass whose first entry is below C
//   moves no C entry. So, reading the list from the head, the C entries met so
//   far stand in a row, each entry below C that follows rotates the row by one
//   (its first entry to its end), and the order of the row at the end is the
//   order of class C in the sorted list. A count of the lower entries between
//   places (taken class by class from the lowest) gives each rotation at once.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace list_sort {

// One entry of a list being sorted: the element and its node's count.
template <class T>
struct Entry {
    T* element;
    std::int32_t count;
};

// The exchange sort's permutation from the places sorted by class, then by
// place (classes from the lowest): same_class(k) tells whether the entry at
// by_order[k] is of the class of the one at by_order[k - 1].
template <class Same_Class>
std::vector<std::uint32_t> Exchange_Order_Of_Classes(const std::vector<std::uint32_t>& by_order,
                                                     Same_Class same_class) {
    const std::size_t n = by_order.size();
    // How many entries of the lower classes stand at places below p: a Fenwick
    // tree over the places.
    std::vector<std::uint32_t> lower(n + 1, 0);
    auto lower_before = [&](std::size_t p) {
        std::uint32_t c = 0;
        for (; p > 0; p -= p & (~p + 1)) c += lower[p];
        return c;
    };
    auto add_lower = [&](std::size_t place) {
        for (std::size_t p = place + 1; p <= n; p += p & (~p + 1)) ++lower[p];
    };
    std::vector<std::uint32_t> sorted;
    sorted.reserve(n);
    std::vector<std::uint32_t> row;
    for (std::size_t first = 0; first < n;) {
        std::size_t end = first + 1;
        while (end < n && same_class(end)) ++end;
        // The row of the class's places, rotated left by `turn`.
        row.clear();
        std::size_t turn = 0;
        auto rotate = [&](std::size_t from, std::size_t to) {  // the lower entries at places from..to-1
            const std::size_t k = lower_before(to) - lower_before(from);
            if (k != 0) turn = (turn + k) % row.size();
        };
        for (std::size_t k = first; k < end; ++k) {
            if (k > first) rotate(by_order[k - 1] + 1, by_order[k]);
            if (turn != 0) {
                std::rotate(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(turn), row.end());
                turn = 0;
            }
            row.push_back(by_order[k]);
        }
        rotate(by_order[end - 1] + 1, n);
        for (std::size_t k = 0; k < row.size(); ++k) sorted.push_back(row[(turn + k) % row.size()]);
        for (std::size_t k = first; k < end; ++k) add_lower(by_order[k]);
        first = end;
    }
    return sorted;
}

// The exchange sort's permutation of n entries, for a comparison that is a
// consistent order: after(a, b) compares the entries at places a and b. The
// places of the entries in their sorted order; empty when the entries are in
// order already, which the exchange sort leaves alone.
template <class After>
std::vector<std::uint32_t> Ordered_Exchange_Order(std::size_t n, After after) {
    bool in_order = true;
    for (std::size_t k = 0; k + 1 < n && in_order; ++k) in_order = !after(k, k + 1);
    if (in_order) return {};

    std::vector<std::uint32_t> by_order(n);
    for (std::size_t k = 0; k < n; ++k) by_order[k] = static_cast<std::uint32_t>(k);
    std::sort(by_order.begin(), by_order.end(), [&](std::size_t a, std::size_t b) { return after(b, a); });
    // The rank of each place's entry: how many classes of equal entries sort before it.
    std::vector<std::uint32_t> rank(n, 0);
    bool ties = false;
    for (std::size_t k = 1; k < n; ++k) {
        const bool above = after(by_order[k], by_order[k - 1]);
        ties = ties || !above;
        rank[by_order[k]] = rank[by_order[k - 1]] + (above ? 1 : 0);
    }
    if (!ties) return by_order;

    // The places of each class in list order, the classes from the lowest.
    std::sort(by_order.begin(), by_order.end(),
              [&](std::size_t a, std::size_t b) { return rank[a] != rank[b] ? rank[a] < rank[b] : a < b; });
    return Exchange_Order_Of_Classes(by_order,
                                     [&](std::size_t k) { return rank[by_order[k]] == rank[by_order[k - 1]]; });
}

// The same permutation when every entry's part in the comparison is read
// beforehand into a key: keys[p] is the key of the entry at place p, and the
// entry at a compares after the one at b exactly when less(keys[b], keys[a]),
// less being a strict weak order. The keys are compared instead of the
// entries, and a stable sort by key gives each class in list order at once.
template <class Key, class Less>
std::vector<std::uint32_t> Keyed_Exchange_Order(const std::vector<Key>& keys, Less less) {
    const std::size_t n = keys.size();
    bool in_order = true;
    for (std::size_t k = 0; k + 1 < n && in_order; ++k) in_order = !less(keys[k + 1], keys[k]);
    if (in_order) return {};

    struct Keyed {
        Key key;
        std::uint32_t place;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(n);
    for (std::size_t k = 0; k < n; ++k) keyed.push_back({keys[k], static_cast<std::uint32_t>(k)});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) { return less(a.key, b.key); });
    std::vector<std::uint32_t> by_order(n);
    bool ties = false;
    for (std::size_t k = 0; k < n; ++k) {
        by_order[k] = keyed[k].place;
        ties = ties || (k > 0 && !less(keyed[k - 1].key, keyed[k].key));
    }
    if (!ties) return by_order;
    return Exchange_Order_Of_Classes(by_order, [&](std::size_t k) { return !less(keyed[k - 1].key, keyed[k].key); });
}

// The entries put in the given order (empty: left as they are).
template <class T>
void Put_In_Order(std::vector<Entry<T>>& v, const std::vector<std::uint32_t>& order) {
    if (order.empty()) return;
    std::vector<Entry<T>> sorted;
    sorted.reserve(v.size());
    for (std::uint32_t k : order) sorted.push_back(v[k]);
    v = std::move(sorted);
}

// The exchange sort's permutation of the entries, for a comparison that is a
// consistent order.
template <class T, class After>
void Ordered_Exchange_Sort(std::vector<Entry<T>>& v, After after) {
    Put_In_Order(v, Ordered_Exchange_Order(v.size(), [&](std::size_t a, std::size_t b) {
                     return after(v[a].element, v[b].element);
                 }));
}

}  // namespace list_sort
