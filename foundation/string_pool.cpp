// Interning a text in the string pool: the pooled copy is found or added.
#include "foundation/string_pool.h"

#include <cstring>

#include "foundation/text_hash.h"

namespace {

constexpr std::size_t kFirstSlots = 1024;

}  // namespace

// The probe of a look-up: from the text's own place on to the text or to a
// free place. Nearly every word of a program asks the pool, so the probe is
// inline in the look-ups and compares short texts without a call.
inline std::size_t String_Pool::Find(std::string_view text, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.text == nullptr || (s.hash == hash && Same_Text(*s.text, text))) return i;
    }
}

void String_Pool::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? kFirstSlots : 2 * old.size());
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.text == nullptr) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].text != nullptr) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

const std::string* String_Pool::Search(std::string_view text) const {
    if (text.empty()) return empty_;
    if (slots_.empty()) return nullptr;
    return slots_[Find(text, Text_Hash(text))].text;
}

const std::string* String_Pool::Find_Or_Add(std::string_view text) {
    const std::uint64_t hash = Text_Hash(text);
    if (!slots_.empty()) {
        if (const std::string* held = slots_[Find(text, hash)].text) return held;
    }
    return Add(text, hash);
}

const std::string* String_Pool::Add(std::string_view text, std::uint64_t hash) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& s = slots_[Find(text, hash)];
    const std::string& stored = texts_.emplace_back(text);
    s.text = &stored;
    s.hash = hash;
    ++used_;
    if (text.empty()) empty_ = &stored;
    return &stored;
}

void String_Pool::Unindex(const std::string& text) {
    // The text's place: the held text is known by its address, so the probe
    // compares addresses, not bytes.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = Text_Hash(text) & mask;
    while (slots_[hole].text != &text) hole = (hole + 1) & mask;
    slots_[hole] = Slot{};
    --used_;
    if (&text == empty_) empty_ = nullptr;
    for (std::size_t j = (hole + 1) & mask; slots_[j].text != nullptr; j = (j + 1) & mask) {
        // A text whose own place lies cyclically after the hole and up to j
        // stays; any other fills the hole, which moves to where it was.
        const std::size_t home = slots_[j].hash & mask;
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays) continue;
        slots_[hole] = slots_[j];
        slots_[j] = Slot{};
        hole = j;
    }
}

void String_Pool::Release_To(std::size_t mark) {
    while (texts_.size() > mark) {
        Unindex(texts_.back());
        texts_.pop_back();
    }
}

