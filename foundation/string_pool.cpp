// Interning a text in the string pool: the pooled copy is found or added.
#include "foundation/string_pool.h"


namespace {

constexpr std::size_t kFirstSlots = 1024;

}  // namespace

void String_Pool::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? kFirstSlots : 2 * old.size());
    for (const Slot& s : old) {
        if (s.number != 0) Index(s);
    }
}

const std::string* String_Pool::Search(std::string_view text) const {
    if (slots_.empty()) return nullptr;
    const Held* held = Held_At(slots_[Find(text, Text_Hash(text))]);
    return held != nullptr && held->live ? &held->text : nullptr;
}

const std::string* String_Pool::Find_Or_Add(std::string_view text) {
    const std::uint64_t hash = Text_Hash(text);
    if (!slots_.empty()) {
        if (Held* held = Held_At(slots_[Find(text, hash)])) {
            if (!held->live) Revive(held);
            return &held->text;
        }
    }
    return Add(text, hash);
}

const std::string* String_Pool::Add(std::string_view text, std::uint64_t hash, bool live, void** tag) {
    if (2 * (used_ + 1) > slots_.size() || !Has_Free()) {
        // The released texts make room before the index grows or a new block
        // is made, when they are enough to be worth the sweep: a run over many
        // programs then holds about what its largest program needs, not every
        // text of the run.
        if (loose_ >= kDropAtLeast) Drop_Released();
        if (2 * (used_ + 1) > slots_.size()) Grow();
    }
    return Put(Find(text, hash), text, hash, live, tag);
}

String_Pool::Held* String_Pool::Take_Free(std::size_t* number) {
    if (free_ != 0) {
        *number = free_ - 1;
        Held* held = &At(free_ - 1);
        free_ = static_cast<std::size_t>(held->hash);
        return held;
    }
    if (made_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Held[]>(kBlock));
    *number = made_;
    return &At(made_++);
}

const std::string* String_Pool::Put(std::size_t place, std::string_view text, std::uint64_t hash, bool live,
                                    void** tag) {
    std::size_t number = 0;
    Held* held = Take_Free(&number);
    // A text of no use is empty: appended, it is copied into the storage it
    // has kept.
    held->text.append(text.data(), text.size());
    held->hash = static_cast<std::uint32_t>(hash);
    held->indexed = true;
    held->live = live;
    held->tag = tagger_ != nullptr ? tagger_(tag_source_, Hashed_Text(text, hash)) : nullptr;
    if (tag != nullptr) *tag = held->tag;
    slots_[place] = Slot{static_cast<std::uint32_t>(number + 1), static_cast<std::uint32_t>(hash)};
    ++used_;
    if (live) {
        order_.push_back(held);
        if (text.empty()) empty_ = held;
    } else if (held->tag == nullptr) {
        ++loose_;
    }
    return &held->text;
}

void String_Pool::Release_To(std::size_t mark) {
    if (mark >= order_.size()) return;
    // The released texts stay indexed with their bytes: the next program
    // mostly asks for many of them again.
    for (std::size_t k = mark; k < order_.size(); ++k) {
        order_[k]->live = false;
        if (order_[k]->tag == nullptr) ++loose_;
    }
    order_.resize(mark);
    if (empty_ != nullptr && !empty_->live) empty_ = nullptr;
    if (loose_ > kReleasedKept) Drop_Released();
}

void String_Pool::Drop_Released() {
    // Each text dropped leaves the index in place: the texts that stay keep
    // their places, or come nearer their own, and the index is not filled
    // afresh.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < made_; ++k) {
        Held& held = At(k);
        if (!held.indexed || held.live || held.tag != nullptr) continue;
        std::size_t i = held.hash & mask;
        while (slots_[i].number != k + 1) i = (i + 1) & mask;
        Unindex(i);
        held.text.clear();
        held.indexed = false;
        held.hash = static_cast<std::uint32_t>(free_);
        free_ = k + 1;
    }
    loose_ = 0;
}

void String_Pool::Unindex(std::size_t place) {
    // Linear probing without markers: each later text of the run of used
    // places moves back into the gap when its own place is not after the gap,
    // so that every text stays reachable from its own place.
    const std::size_t mask = slots_.size() - 1;
    std::size_t gap = place;
    for (std::size_t i = (place + 1) & mask; slots_[i].number != 0; i = (i + 1) & mask) {
        const std::size_t own = slots_[i].hash & mask;
        if (((i - own) & mask) >= ((i - gap) & mask)) {
            slots_[gap] = slots_[i];
            gap = i;
        }
    }
    slots_[gap] = Slot{};
    --used_;
}

void String_Pool::Set_Tag(std::string_view text, void* tag) {
    const std::uint64_t hash = Text_Hash(text);
    Held* held = slots_.empty() ? nullptr : Held_At(slots_[Find(text, hash)]);
    if (held == nullptr) {
        Add(text, hash, false);
        held = Held_At(slots_[Find(text, hash)]);
    }
    if (!held->live && (held->tag == nullptr) != (tag == nullptr)) {
        if (tag != nullptr) --loose_;
        else ++loose_;
    }
    held->tag = tag;
}

void String_Pool::Set_Tagger(const void* source, Tagger tagger) {
    tag_source_ = source;
    tagger_ = tagger;
    loose_ = 0;
    for (std::size_t k = 0; k < made_; ++k) {
        Held& held = At(k);
        if (!held.indexed) continue;
        held.tag = tagger(source, Hashed_Text(held.text));
        if (!held.live && held.tag == nullptr) ++loose_;
    }
}

void String_Pool::Clear_Tags() {
    loose_ = 0;
    for (std::size_t k = 0; k < made_; ++k) {
        Held& held = At(k);
        held.tag = nullptr;
        if (held.indexed && !held.live) ++loose_;
    }
    tag_source_ = nullptr;
    tagger_ = nullptr;
}
