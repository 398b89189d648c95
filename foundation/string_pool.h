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
        if (text.empty() && empty_ != nullptr) return &empty_->text;
        return Find_Or_Add(text);
    }
    // The same for a text whose Text_Hash the caller has already (the first
    // pass hashes each word once): a text held already, or released and
    // still indexed, is found here without a call.
    const std::string* Search_Add(const Hashed_Text& text) {
        void* tag;
        return Search_Add(text, tag);
    }
    // The same, and the text's tag (see Set_Tag), null for a text without one.
    const std::string* Search_Add(const Hashed_Text& text, void*& tag) {
        if (!slots_.empty()) {
            const std::size_t place = Find(text.text, text.hash);
            if (Held* held = Held_At(slots_[place])) {
                if (!held->live) Revive(held);
                tag = held->tag;
                return &held->text;
            }
            if (2 * (used_ + 1) <= slots_.size() && Has_Free()) return Put(place, text.text, text.hash, true, &tag);
        }
        return Add(text.text, text.hash, true, &tag);
    }
    // The pooled copy of the text, or null when the pool does not hold it.
    const std::string* Search(std::string_view text) const;
    // How many texts the pool holds.
    std::size_t Get_Size() const { return order_.size(); }
    // How many texts the pool has made room for: held, tagged, released and
    // kept, or dropped and waiting to be used again.
    std::size_t Get_Room() const { return blocks_.size() * kBlock; }
    // A mark of the texts held now, for Release_To.
    std::size_t Mark() const { return order_.size(); }
    // Removes every text added since the mark was taken; the texts held at
    // the mark keep their addresses. Nothing may use a pointer to a removed
    // text afterwards, and a later Search_Add of the same bytes may hand out
    // another address.
    void Release_To(std::size_t mark);

    // Gives a text a tag that Search_Add hands back with it, and keeps the
    // text's address and tag for the pool's life; the text counts as held only
    // once it is asked for. The first pass tags the reserved words with their
    // table entries, so that one look-up of a word finds both.
    void Set_Tag(std::string_view text, void* tag);
    // What a tagger gives a text of the pool for its tag: its tag, or null.
    using Tagger = void* (*)(const void* source, const Hashed_Text& text);
    // Tags every text of the pool, and every text it takes in from now on, with
    // what tagger(source, text) gives it: the tag of a text is asked for once,
    // when the text comes, and only for the texts that come. The first pass
    // tags so the words of the programs with their reserved-word entries,
    // instead of taking in the whole table's words. The source is then the
    // tag source.
    void Set_Tagger(const void* source, Tagger tagger);
    // Takes every tag away, and the tagger.
    void Clear_Tags();
    // What the tags were taken from, as the tagger recorded it; null while
    // none are set. What it names must outlive the tags.
    const void* Get_Tag_Source() const { return tag_source_; }
    void Set_Tag_Source(const void* source) { tag_source_ = source; }

private:
    // A text of the pool, with the low half of the hash of its bytes (what
    // places it in the index, as in a Slot). A held text is live; a released
    // one stays indexed with its bytes, not live, so that a later program
    // asking for it again takes it back without copying it, until the ones
    // without a tag are dropped: when too many wait, or when they can make
    // room that a new block or a larger index would otherwise be made for. A
    // program of a million lines pools some 650,000 texts: the half hash and
    // the two flags share one word.
    struct Held {
        std::string text;
        void* tag = nullptr;
        std::uint32_t hash = 0;
        bool live = false;
        bool indexed = false;
    };
    // One place of the index: the number of a text in the blocks plus one (0
    // for no text) and the low half of the hash of its bytes, which places it
    // (the index has fewer than 2^32 places). A program of a million lines
    // pools some 400,000 texts: the index takes half the bytes it would with
    // the text's address and the whole hash.
    struct Slot {
        std::uint32_t number = 0;
        std::uint32_t hash = 0;
    };
    Held* Held_At(const Slot& s) { return s.number == 0 ? nullptr : &At(s.number - 1); }
    const Held* Held_At(const Slot& s) const { return s.number == 0 ? nullptr : &At(s.number - 1); }
    // The place where the text is, or else the free place where it would go:
    // from the text's own place on to the text or to a free place, short texts
    // compared without a call.
    std::size_t Find(std::string_view text, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const auto low = static_cast<std::uint32_t>(hash);
        for (std::size_t i = low & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.number == 0 || (s.hash == low && Same_Text(At(s.number - 1).text, text))) return i;
        }
    }
    // A released text held again, as the newest one.
    void Revive(Held* held) {
        held->live = true;
        order_.push_back(held);
        if (held->tag == nullptr) --loose_;
        if (held->text.empty()) empty_ = held;
    }
    void Grow();
    // Whether a text can be taken without making a new block.
    bool Has_Free() const { return free_ != 0 || made_ < blocks_.size() * kBlock; }
    // Puts a slot into the first free place from its text's own: for an index
    // being filled afresh, which holds no copy of it.
    void Index(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].number != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
    // Search_Add for every text but the empty one once it is held.
    const std::string* Find_Or_Add(std::string_view text);
    // Pools a text the index does not hold, of the given hash; live tells
    // whether it is held (or only indexed, for a tag). The text's tag, which
    // the tagger gives it, goes to *tag when asked for.
    const std::string* Add(std::string_view text, std::uint64_t hash, bool live = true, void** tag = nullptr);
    // The same at the free place of the index where the text goes, when the
    // index need not grow first.
    const std::string* Put(std::size_t place, std::string_view text, std::uint64_t hash, bool live,
                           void** tag = nullptr);
    // A text of no use, from the dropped ones or a new one; its number in the
    // blocks goes to *number.
    Held* Take_Free(std::size_t* number);
    Held& At(std::size_t k) { return blocks_[k / kBlock][k % kBlock]; }
    const Held& At(std::size_t k) const { return blocks_[k / kBlock][k % kBlock]; }
    // Drops the released texts without a tag.
    void Drop_Released();
    // Takes the text at the place out of the index.
    void Unindex(std::size_t place);

    static constexpr std::size_t kBlock = 256;  // texts in a block
    // Released texts without a tag that may wait to be asked for again: a few
    // megabytes at most.
    static constexpr std::size_t kReleasedKept = 16384;
    // Released texts without a tag that are dropped rather than a new block
    // or a larger index made: a sweep of the pool frees at least this many.
    static constexpr std::size_t kDropAtLeast = kBlock / 8;

    // The texts, in blocks that never move, so the addresses handed out stay
    // valid; made_ of them are in use or dropped. A dropped text is emptied
    // and keeps its storage for the next new text.
    std::vector<std::unique_ptr<Held[]>> blocks_;
    std::size_t made_ = 0;
    // The dropped texts, the last one dropped first: free_ is its number in
    // the blocks plus one (0: none), and the hash of each dropped text is the
    // next one's the same way (a number below 2^32, as in a Slot), so the list
    // takes no storage of its own.
    std::size_t free_ = 0;
    // The held texts in the order they came: a mark is a count of them.
    std::vector<Held*> order_;
    std::size_t loose_ = 0;  // indexed texts neither held nor tagged: the ones a drop empties
    // Open addressing over a power-of-two number of places, at most half of
    // them used: a lookup hashes the text once and reads a place or two,
    // however many texts the pool holds.
    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // places that hold a text
    // The empty text while it is held, asked for by nearly every word (its
    // text before COPY REPLACING, mostly none); null otherwise.
    Held* empty_ = nullptr;
    const void* tag_source_ = nullptr;
    Tagger tagger_ = nullptr;  // tags each text as it comes, when set
};

// The address of the one pooled copy of the text; the text is added when the
// pool does not hold it yet. The address stays valid as long as the pool.
inline const std::string* Search_add_String(String_Pool& pool, const std::string& text) { return pool.Search_Add(text); }
// The pooled text of the one character c.
inline const std::string* Search_add_Char(String_Pool& pool, char c) { return pool.Search_Add(std::string_view(&c, 1)); }
