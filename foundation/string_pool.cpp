// Interning a text in the string pool: the pooled copy is found or added.
#include "foundation/string_pool.h"

const std::string* String_Pool::Search(std::string_view text) const {
    const auto it = index_.find(text);
    return it == index_.end() ? nullptr : it->second;
}

const std::string* String_Pool::Search_Add(std::string_view text) {
    if (const std::string* found = Search(text)) return found;
    const std::string& stored = texts_.emplace_back(text);
    index_.emplace(std::string_view(stored), &stored);
    return &stored;
}

void String_Pool::Release_To(std::size_t mark) {
    while (texts_.size() > mark) {
        index_.erase(std::string_view(texts_.back()));
        texts_.pop_back();
    }
}

const std::string* Search_add_String(String_Pool& pool, const std::string& text) { return pool.Search_Add(text); }
