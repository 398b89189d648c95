// Interning a text in the string pool: the pooled copy is found or added.
#include "foundation/string_pool.h"


namespace {

constexpr std::size_t kFirstSlots = 1024;

}  // namespace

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
    return Put(Find(text, hash), text, hash);
}

const std::string* String_Pool::Put(std::size_t place, std::string_view text, std::uint64_t hash) {
    if (held_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Held[]>(kBlock));
    Held& held = Held_At(held_);
    // A text that is not held is empty: appended, it is copied into the
    // storage it has kept.
    held.text.append(text.data(), text.size());
    held.hash = hash;
    slots_[place] = Slot{&held.text, hash};
    ++used_;
    if (text.empty()) {
        empty_ = &held.text;
        empty_place_ = held_;
    }
    ++held_;
    return &held.text;
}

void String_Pool::Unindex(std::size_t k) {
    // The text's place in the index: the held text is known by its address,
    // so the probe compares addresses, not bytes.
    const Held& held = Held_At(k);
    const std::string* text = &held.text;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = held.hash & mask;
    while (slots_[hole].text != text) hole = (hole + 1) & mask;
    slots_[hole] = Slot{};
    --used_;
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

void String_Pool::Reindex(std::size_t n) {
    // Every used place holds one of the held texts, and lies in the run of
    // used places that starts at that text's own place: emptying, for each
    // held text, the run from its own place on empties them all, at a cost
    // for the used places alone, however large the index.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < held_; ++k) {
        for (std::size_t i = Held_At(k).hash & mask; slots_[i].text != nullptr; i = (i + 1) & mask) slots_[i] = Slot{};
    }
    for (std::size_t k = 0; k < n; ++k) {
        Held& held = Held_At(k);
        std::size_t i = held.hash & mask;
        while (slots_[i].text != nullptr) i = (i + 1) & mask;
        slots_[i] = Slot{&held.text, held.hash};
    }
    used_ = n;
}

void String_Pool::Release_To(std::size_t mark) {
    if (mark >= held_) return;
    const std::size_t removed = held_ - mark;
    // A text taken out one by one costs a probe and the moves behind it, some
    // hundred instructions; an index emptied whole and built again costs
    // some ten for each text held and as many again for each one that stays.
    // A program's texts are released after it, with few texts held before
    // them: the index is then built afresh.
    if (5 * removed > mark) {
        Reindex(mark);
    } else {
        for (std::size_t k = held_; k > mark; --k) Unindex(k - 1);
    }
    for (std::size_t k = mark; k < held_; ++k) Held_At(k).text.clear();
    if (empty_ != nullptr && empty_place_ >= mark) empty_ = nullptr;
    held_ = mark;
}
