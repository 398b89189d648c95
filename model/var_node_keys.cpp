// The keys an item's lists sort on under key 1 (the name) and key 103 (the
// member, then the line): read once from each item, so that the sort compares
// keys instead of calling Compare1 (list_sort::Keyed_Exchange_Order).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/var_node.h"

namespace {

// Key 1 read from an item: the name's first eight bytes as a big-endian number
// (zero bytes past its end), then the whole name. Numbers that differ order as
// the names do; equal numbers leave it to the names.
struct Name_Key {
    std::uint64_t head;
    std::string_view name;
};

Name_Key Name_Key_Of(const std::string& name) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head = (head << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    }
    return {head, name};
}

bool Name_Less(const Name_Key& a, const Name_Key& b) { return a.head != b.head ? a.head < b.head : a.name < b.name; }

// Key 103 read from the items: the rank of the item's member among the texts
// of the list's members (equal texts one rank) above its line, as one number.
// The items of a member mostly stand together and share its pooled text.
std::vector<std::uint64_t> Member_Line_Keys(const std::vector<list_sort::Entry<Var_Node>>& entries) {
    std::vector<const std::string*> members;
    std::unordered_map<const std::string*, std::uint32_t> member_of;
    std::vector<std::uint32_t> member(entries.size());
    const std::string* last = nullptr;
    std::uint32_t last_member = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::string* source = entries[k].element->Get_source();
        if (source != last) {
            const auto [at, added] = member_of.try_emplace(source, static_cast<std::uint32_t>(members.size()));
            if (added) members.push_back(source);
            last = source;
            last_member = at->second;
        }
        member[k] = last_member;
    }
    std::vector<std::uint32_t> by_text(members.size());
    for (std::size_t m = 0; m < members.size(); ++m) by_text[m] = static_cast<std::uint32_t>(m);
    std::sort(by_text.begin(), by_text.end(),
              [&](std::uint32_t a, std::uint32_t b) { return *members[a] < *members[b]; });
    std::vector<std::uint64_t> rank(members.size(), 0);
    for (std::size_t m = 1; m < by_text.size(); ++m) {
        rank[by_text[m]] = rank[by_text[m - 1]] + (*members[by_text[m - 1]] == *members[by_text[m]] ? 0 : 1);
    }
    std::vector<std::uint64_t> keys(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The sign bit flipped: the lines order as unsigned numbers.
        const std::uint32_t line = static_cast<std::uint32_t>(entries[k].element->Get_line()) ^ 0x80000000u;
        keys[k] = rank[member[k]] << 32 | line;
    }
    return keys;
}

}  // namespace

bool Var_Node::Exchange_Sort_By_Keys(int key, std::vector<list_sort::Entry<Var_Node>>& entries) {
    if (key == 1) {
        std::vector<Name_Key> keys;
        keys.reserve(entries.size());
        for (const auto& e : entries) keys.push_back(Name_Key_Of(e.element->Name()));
        list_sort::Put_In_Order(entries, list_sort::Keyed_Exchange_Order(keys, Name_Less));
        return true;
    }
    if (key == 103) {
        list_sort::Put_In_Order(entries, list_sort::Keyed_Exchange_Order(Member_Line_Keys(entries), std::less<>()));
        return true;
    }
    return false;
}
