// The storage-overlap partners of a VAR LIST's items, by a sweep over their positions.
#include "frontend/word_overlap.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "model/var_node.h"

namespace {

using Position = long long;
using Place = std::uint32_t;  // of an item in the list

// The storage of an item: its first and last absolute positions. An item of
// length 0 or less (a name-only item, a level 88 under a group still open, an
// empty group) occupies nothing: its last position is before its first.
struct Storage {
    Position from = 0;
    Position to = 0;
    bool Occupies() const { return to >= from; }
};

Storage Storage_Of(const Var_Node& v) {
    const Position from = v.Get_pos_abs();
    return {from, from + v.Get_length() - 1};
}

// Sorts numbers that come in ascending runs, as the items' positions do in
// list order (a REDEFINES goes back and starts a new run): adjacent runs are
// merged until one is left, in time that grows with the log of the runs.
void Sort_Runs(std::vector<std::uint64_t>& keys) {
    std::vector<std::size_t> runs = {0};  // where each run starts, then the end
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] < keys[i - 1]) runs.push_back(i);
    }
    runs.push_back(keys.size());
    while (runs.size() > 2) {
        std::size_t kept = 0;
        std::size_t k = 0;
        for (; k + 2 < runs.size(); k += 2) {
            std::inplace_merge(keys.begin() + static_cast<std::ptrdiff_t>(runs[k]),
                               keys.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]),
                               keys.begin() + static_cast<std::ptrdiff_t>(runs[k + 2]));
            runs[kept++] = runs[k];
        }
        // An odd run left over waits for the next turn.
        for (; k + 1 < runs.size(); ++k) runs[kept++] = runs[k];
        runs[kept++] = runs.back();
        runs.resize(kept);
    }
}

}  // namespace

void Overlap_Partners::Find(const T_List<Var_Node>& vars) {
    Clear();
    nodes.reserve(static_cast<std::size_t>(vars.Get_Count()));
    for (Node* n : vars.Nodes()) nodes.push_back(n);
    const auto count = static_cast<Place>(nodes.size());
    auto item = [this](Place place) { return nodes[place]->element; };

    // Where each item's walk ends: at the first level-01 item after it that
    // starts beyond its position, or at the end of the list. From the last
    // item back, enders holds the level-01 items that may still end a walk,
    // the nearest last: each starts before every one farther away, so the
    // nearest that starts beyond a position is found by halving.
    std::vector<Place> walk_end(count, count);
    std::vector<Place> enders;
    for (Place place = count; place-- > 0;) {
        const Var_Node* v = item(place);
        if (v == nullptr) continue;
        const Position at = v->Get_pos_abs();
        const auto beyond = std::partition_point(enders.begin(), enders.end(),
                                                 [&](Place e) { return item(e)->Get_pos_abs() > at; });
        if (beyond != enders.begin()) walk_end[place] = *(beyond - 1);
        if (v->Get_level() == 1) {
            while (!enders.empty() && item(enders.back())->Get_pos_abs() <= at) enders.pop_back();
            enders.push_back(place);
        }
    }

    // The items with storage, by first position; the sweep keeps those whose
    // storage reaches the position it stands on, and each of them shares a
    // byte with the next item. A pair is kept when the earlier of the two in
    // the list owns a walk (a position other than 0) that reaches the later.
    // Each item as its first position and its place in one number, so that
    // the order of the numbers is that of the positions, then of the places.
    std::vector<std::uint64_t> by_start;
    by_start.reserve(count);
    constexpr Position Lowest = std::numeric_limits<std::int32_t>::min();
    for (Place place = 0; place < count; ++place) {
        if (const Var_Node* v = item(place); v != nullptr && Storage_Of(*v).Occupies()) {
            by_start.push_back(static_cast<std::uint64_t>(v->Get_pos_abs() - Lowest) << 32 | place);
        }
    }
    Sort_Runs(by_start);
    struct Reaching {
        Position to;
        Place place;
    };
    std::vector<Reaching> reaching;
    std::vector<std::pair<Place, Place>> pairs;  // owner, partner
    for (const std::uint64_t key : by_start) {
        const auto place = static_cast<Place>(key);
        const Position from = item(place)->Get_pos_abs();
        std::size_t kept = 0;
        for (const Reaching r : reaching) {
            if (r.to < from) continue;
            reaching[kept++] = r;
            const auto [owner, partner] = std::minmax(r.place, place);
            if (item(owner)->Get_pos_abs() != 0 && partner < walk_end[owner]) pairs.emplace_back(owner, partner);
        }
        reaching.resize(kept);
        reaching.push_back({Storage_Of(*item(place)).to, place});
    }

    // The pairs by partner, then by owner: each owner's partners come in list
    // order.
    std::vector<std::size_t> at(count + 1, 0);
    for (const auto& pair : pairs) ++at[pair.second + 1];
    for (Place place = 0; place < count; ++place) at[place + 1] += at[place];
    std::vector<std::size_t> by_partner(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) by_partner[at[pairs[i].second]++] = i;
    first.assign(count + 1, 0);
    for (const auto& pair : pairs) ++first[pair.first + 1];
    for (Place place = 0; place < count; ++place) first[place + 1] += first[place];
    partners.resize(pairs.size());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (const std::size_t i : by_partner) partners[next[pairs[i].first]++] = item(pairs[i].second);
    found = true;
}

void Overlap_Partners::Clear() {
    found = false;
    nodes.clear();
    nodes.shrink_to_fit();
    first.clear();
    first.shrink_to_fit();
    partners.clear();
    partners.shrink_to_fit();
    next_place = 0;
}

std::optional<std::size_t> Overlap_Partners::Place_Of(const Node* node, const Var_Node* item) {
    std::size_t place = next_place;
    if (place >= nodes.size() || nodes[place] != node || node->element != item) {
        const bool on_item = node != nullptr && node->element == item;
        const auto at = std::find_if(nodes.begin(), nodes.end(), [&](const Node* n) {
            return on_item ? n == node : n->element == item;
        });
        if (at == nodes.end()) return std::nullopt;
        place = static_cast<std::size_t>(at - nodes.begin());
    }
    next_place = place + 1;
    return place;
}

std::span<Var_Node* const> Overlap_Partners::Partners(std::size_t place) const {
    return {partners.data() + first[place], partners.data() + first[place + 1]};
}
