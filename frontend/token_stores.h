// The tokenizer's stores: the text of the token being scanned, the token
// record the word chain takes, the character as the scanner sees it, and the
// two rings that hold the character window and the token table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "frontend/characte.h"
#include "frontend/kind_letters.h"

// The text of the token being scanned: held in place up to Inline bytes, as
// nearly every token is, and in a heap buffer that grows by doubling beyond
// that, up to Limit bytes. The scanners append to it, or write runs of bytes
// straight into the room after size() up to capacity(); a copy takes the
// bytes in use alone.
class Token_Text {
public:
    static constexpr std::size_t Inline = 200;
    // No valid source comes near it: a nonnumeric literal is at most 160
    // characters (323 bytes written with its quotes doubled and a prefix), and
    // a pseudo-text of several lines some thousands. A token that would pass
    // it is a runaway, and the scanners end the run before that.
    static constexpr std::size_t Limit = 64 * 1024;

    Token_Text() = default;
    Token_Text(const Token_Text& other) { *this = other; }
    Token_Text& operator=(const Token_Text& other) {
        if (this == &other) return *this;
        if (other.count > cap) Reserve(other.count);
        // A short text, as most are, in one fixed move; the places after its
        // end are never read.
        if (other.count <= kShort) {
            std::memcpy(at, other.at, kShort);
        } else {
            std::memcpy(at, other.at, other.count);
        }
        count = other.count;
        return *this;
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::size_t capacity() const { return cap; }
    const char* data() const { return at; }
    char* data() { return at; }
    char operator[](std::size_t i) const { return at[i]; }
    operator std::string_view() const { return {at, count}; }
    friend bool operator==(const Token_Text& t, std::string_view s) { return std::string_view(t) == s; }

    void clear() { count = 0; }
    void push_back(char c) {
        if (count >= cap) Reserve(count + 1);
        at[count++] = c;
    }
    void append(const char* s, std::size_t n) {
        if (n > cap - count) Reserve(count + n);
        std::memcpy(at + count, s, n);
        count += static_cast<uint32_t>(n);
    }
    Token_Text& operator+=(std::string_view s) {
        append(s.data(), s.size());
        return *this;
    }
    void assign(std::size_t n, char c) {
        clear();
        for (std::size_t i = 0; i < n; ++i) push_back(c);
    }
    // The text becomes its first n bytes and those written after them at
    // data() + size(), up to n in all; n is at most capacity().
    void Set_Size(std::size_t n) {
        if (n > cap) Overflow();
        count = static_cast<uint32_t>(n);
    }
    // Room for n bytes in all, the text kept; past Limit the run ends.
    void Reserve(std::size_t n);

private:
    static constexpr uint32_t kShort = 32;
    // A text past Limit is a logic error of its caller that ends the run.
    [[noreturn]] static void Overflow();

    uint32_t count = 0;
    uint32_t cap = Inline;
    char* at = bytes;                 // bytes, or the heap buffer once grown
    std::unique_ptr<char[]> grown;    // the heap buffer, cap bytes
    char bytes[Inline + 4] = {};
    static_assert(Inline >= kShort);
};

// One token.
struct Token_Base {
    std::string text;                     // after a REPLACING pair, the replacing text
    uint32_t line = 0;                    // line of the first character in its member
    uint32_t column = 0;                  // column of the first character
    char kind = Kind_None;                // kind letter (frontend/kind_letters.h)
    int32_t eof = 0;                      // 1 for the end-of-source token
    int32_t gap = 0;                      // column distance to the previous token on the same line, else 0
    const std::string* source = nullptr;  // member name of the first character
    // The text as scanned when a REPLACING pair replaced it; for a word that a
    // pseudo-text to-operand adds after the run it replaced, its own text.
    std::string before;
    // 1 for the word a partial-word pair joined out of several tokens: the
    // word characters that follow it without a blank still belong to it.
    uint8_t glued = 0;
    // 1 for a word that a pseudo-text to-operand adds after the run it
    // replaced: it stands at the place of the run's last token, on its line.
    uint8_t added = 0;
};

// A character as the scanner sees it: the record, its window index and the
// number of records slid out of the window when it was delivered. base + index is
// the record's position in the whole stream.
struct Char_Pos {
    Char_Base rec;
    uint32_t index = 0;
    uint32_t base = 0;
    uint32_t prev_line = 0;  // line of the character delivered before it
};

// The records of the character window, held in a ring: a slide moves the place
// of index 0 instead of copying the records that stay. Indexes 0 to
// Size_Char_Window all have places of their own.
class Char_Window {
public:
    static constexpr uint32_t Ring = 1024;  // a power of two above the window's size
    Char_Base& operator[](uint32_t i) { return ring[(start + i) & (Ring - 1)]; }
    const Char_Base& operator[](uint32_t i) const { return ring[(start + i) & (Ring - 1)]; }
    // The place of index 0 and the ring's first place, for a loop that keeps
    // them in registers: index i is at Places()[(Start() + i) & (Ring - 1)].
    uint32_t Start() const { return start; }
    Char_Base* Places() { return ring.data(); }
    // Index n becomes index 0; the places of the records before it are reused.
    void Slide(uint32_t n) { start = (start + n) & (Ring - 1); }

private:
    uint32_t start = 0;
    Unset_Table<Char_Base, Ring> ring;
};

// The entries of the token table, held in a ring of exactly N places: a slide
// moves the place of index 0 instead of moving the tokens that stay, and the
// places that come free keep their texts' storage for the tokens written there next.
template <uint32_t N>
class Token_Ring {
public:
    Token_Base& operator[](uint32_t i) { return ring[Place(i)]; }
    const Token_Base& operator[](uint32_t i) const { return ring[Place(i)]; }
    // Index n becomes index 0.
    void Slide(uint32_t n) { start = Place(n); }

private:
    uint32_t Place(uint32_t i) const {
        const uint32_t p = start + i;
        return p >= N ? p - N : p;
    }
    uint32_t start = 0;
    Token_Base ring[N];
};
