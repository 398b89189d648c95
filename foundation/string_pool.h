// The string pool: the texts in which words and names are interned. Each text
// is held once, so two pooled texts are equal exactly when their addresses are.
// A pooled text is never changed; it is removed only when the pool is released
// back to a mark taken before the text came (the driver of a program does so
// when the program and its callees are done), and never otherwise while the
// pool lives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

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
    // The pooled copy of the text, or null when the pool does not hold it.
    const std::string* Search(std::string_view text) const;
    // How many texts the pool holds.
    std::size_t Get_Size() const { return texts_.size(); }
    // A mark of the texts held now, for Release_To.
    std::size_t Mark() const { return texts_.size(); }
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
    // The place where the text is, or else the free place where it would go.
    std::size_t Find(std::string_view text, std::uint64_t hash) const;
    void Grow();
    // Search_Add for every text but the empty one once it is held.
    const std::string* Find_Or_Add(std::string_view text);
    // Pools a text the pool does not hold, of the given hash.
    const std::string* Add(std::string_view text, std::uint64_t hash);
    // Takes the text out of the index, moving back the texts after it in the
    // same run of places so that every text stays reachable from its own place.
    void Unindex(const std::string& text);

    // The texts in the order they came; a deque never moves what it holds, so
    // the addresses handed out stay valid.
    std::deque<std::string> texts_;
    // Open addressing over a power-of-two number of places, at most half of
    // them used: a lookup hashes the text once and reads a place or two,
    // however many texts the pool holds.
    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // places that hold a text
    // The pooled empty text, asked for by nearly every word (its text before
    // COPY REPLACING, mostly none); null while the pool holds none.
    const std::string* empty_ = nullptr;
};

// The address of the one pooled copy of the text; the text is added when the
// pool does not hold it yet. The address stays valid as long as the pool.
inline const std::string* Search_add_String(String_Pool& pool, const std::string& text) { return pool.Search_Add(text); }
