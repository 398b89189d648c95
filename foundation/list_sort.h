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
// - otherwise each entry gets the rank of its class of equal entries, and the
//   exchange sort runs on the ranks: one rank is above another exactly when
//   the entry compares after the other, so every pair swaps as it would, for
//   the price of comparing two integers instead of the elements.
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

// The plain exchange sort of the entries from place `first` on (places before
// it already hold their final entries). after(a, b): a compares after b.
template <class T, class After>
void Exchange_Passes(std::vector<Entry<T>>& v, std::size_t first, After after) {
    for (std::size_t i = first; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (after(v[i].element, v[j].element)) std::swap(v[i], v[j]);
        }
    }
}

// The exchange sort's permutation of the entries, for a comparison that is a
// consistent order.
template <class T, class After>
void Ordered_Exchange_Sort(std::vector<Entry<T>>& v, After after) {
    const std::size_t n = v.size();
    bool in_order = true;
    for (std::size_t k = 0; k + 1 < n && in_order; ++k) in_order = !after(v[k].element, v[k + 1].element);
    if (in_order) return;

    std::vector<std::size_t> by_order(n);
    for (std::size_t k = 0; k < n; ++k) by_order[k] = k;
    std::sort(by_order.begin(), by_order.end(),
              [&](std::size_t a, std::size_t b) { return after(v[b].element, v[a].element); });
    // The rank of each place's entry: how many classes of equal entries sort before it.
    std::vector<std::uint32_t> rank(n, 0);
    bool ties = false;
    for (std::size_t k = 1; k < n; ++k) {
        const bool above = after(v[by_order[k]].element, v[by_order[k - 1]].element);
        ties = ties || !above;
        rank[by_order[k]] = rank[by_order[k - 1]] + (above ? 1 : 0);
    }
    if (!ties) {
        std::vector<Entry<T>> sorted;
        sorted.reserve(n);
        for (std::size_t k : by_order) sorted.push_back(v[k]);
        v = std::move(sorted);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (rank[i] > rank[j]) {
                std::swap(rank[i], rank[j]);
                std::swap(v[i], v[j]);
            }
        }
    }
}

}  // namespace list_sort
