// The string pool: the texts in which words and names are interned. Each text
// is held once, so two pooled texts are equal exactly when their addresses are.
// A pooled text is never changed; it is removed only when the pool is released
// back to a mark taken before the text came (the driver of a program does so
// when the program and its callees are done), and never otherwise while the
// pool lives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_hash.h"

class String_Pool {
public:
    String_Pool() = default;
    String_Pool(const String_Pool&) = delete;
    String_Pool& operator=(const String_Pool&) = delete;

    // The address of the one pooled copy of the text; the text is added when
    // the pool does not hold it yet.
    const std::string* Search_Add(std::string_view text) {
        // Nearly every word asks for the empty text (its text before COPY
        // REPLACING): answered here, without a call.
        if (text.empty() && empty_ != nullptr) return empty_;
        return Find_Or_Add(text);
    }
    // The same for a text whose Text_Hash the caller has already (the first
    // pass hashes each word once for the reserved-word table and the pool):
    // a text held already is found here, without a call.
    const std::string* Search_Add(const Hashed_Text& text) {
        if (!slots_.empty()) {
            const std::size_t place = Find(text.text, text.hash);
            if (const std::string* held = slots_[place].text) return held;
            if (2 * (used_ + 1) <= slots_.size()) return Put(place, text.text, text.hash);
        }
        return Add(text.text, text.hash);
    }
    // The pooled copy of the text, or null when the pool does not hold it.
    const std::string* Search(std::string_view text) const;
    // How many texts the pool holds.
    std::size_t Get_Size() const { return held_; }
    // A mark of the texts held now, for Release_To.
    std::size_t Mark() const { return held_; }
    // Removes every text added since the mark was taken; the texts held at
    // the mark keep their addresses. Nothing may use a pointer to a removed
    // text afterwards, and a later Search_Add of the same bytes may hand out
    // another address.
    void Release_To(std::size_t mark);

private:
    // One place of the index: a pooled text and the hash of its bytes, or no
    // text.
    struct Slot {
        const std::string* text = nullptr;
        std::uint64_t hash = 0;
    };
    // The place where the text is, or else the free place where it would go:
    // from the text's own place on to the text or to a free place, short texts
    // compared without a call.
    std::size_t Find(std::string_view text, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.text == nullptr || (s.hash == hash && Same_Text(*s.text, text))) return i;
        }
    }
    void Grow();
    // Search_Add for every text but the empty one once it is held.
    const std::string* Find_Or_Add(std::string_view text);
    // Pools a text the pool does not hold, of the given hash.
    const std::string* Add(std::string_view text, std::uint64_t hash);
    // The same at the free place of the index where the text goes, when the
    // index need not grow first.
    const std::string* Put(std::size_t place, std::string_view text, std::uint64_t hash);
    // Takes the k-th text out of the index, moving back the texts after it in
    // the same run of places so that every text stays reachable from its own
    // place.
    void Unindex(std::size_t k);
    // Empties the index and indexes the first n texts again.
    void Reindex(std::size_t n);

    // A pooled text and its hash.
    struct Held {
        std::string text;
        std::uint64_t hash = 0;
    };
    static constexpr std::size_t kBlock = 256;  // texts in a block
    Held& Held_At(std::size_t k) { return blocks_[k / kBlock][k % kBlock]; }

    // The texts in the order they came, in blocks that never move, so the
    // addresses handed out stay valid; the first held_ of them are pooled. A
    // released text stays in its block, emptied, and the next text pooled at
    // its place takes over its storage: a program's words are pooled and
    // released again for each program of a run, and most of them are then
    // copied without an allocation.
    std::vector<std::unique_ptr<Held[]>> blocks_;
    std::size_t held_ = 0;
    // Open addressing over a power-of-two number of places, at most half of
    // them used: a lookup hashes the text once and reads a place or two,
    // however many texts the pool holds.
    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // places that hold a text
    // The pooled empty text, asked for by nearly every word (its text before
    // COPY REPLACING, mostly none), and which text it is; null while the pool
    // holds none.
    const std::string* empty_ = nullptr;
    std::size_t empty_place_ = 0;
};

// The address of the one pooled copy of the text; the text is added when the
// pool does not hold it yet. The address stays valid as long as the pool.
inline const std::string* Search_add_String(String_Pool& pool, const std::string& text) { return pool.Search_Add(text); }
