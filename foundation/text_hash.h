// The hash of a text that the text-keyed indexes share (the string pool's and
// the reserved-word table's): eight bytes at a time, each step a multiply whose
// two 64-bit halves are folded together. The texts are mostly words of a few
// to thirty bytes, so the last piece (under eight bytes) is put together from
// loads that stay inside the text, never by a copy of a variable length.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace text_hash_detail {

// Multiplies and folds the two halves of the 128-bit product.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

inline std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint32_t Load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The last n bytes of a text (0 < n < 8) as one number, the first of them in
// the lowest byte and the rest zero (on a little-endian machine the number a
// copy of the n bytes into a zeroed word gives; on any machine a number of
// those bytes alone). whole is the text's size, and p + n its end.
inline std::uint64_t Tail_Piece(const char* p, std::size_t n, std::size_t whole) {
    if (whole >= 8) return Load8(p + n - 8) >> (8 * (8 - n));
    if (n >= 4) {
        return Load4(p) | static_cast<std::uint64_t>(Load4(p + n - 4)) << (8 * (n - 4));
    }
    const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
    return byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
}

}  // namespace text_hash_detail

inline std::uint64_t Text_Hash(std::string_view text) {
    using text_hash_detail::Fold;
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    // Most words are shorter than a piece: one multiply mixes them whole.
    if (n < 8) {
        if (n == 0) return Fold(h, 0x2545F4914F6CDD1Dull);
        return Fold(h ^ text_hash_detail::Tail_Piece(p, n, n), 0x94D049BB133111EBull);
    }
    while (n >= 8) {
        h = Fold(h ^ text_hash_detail::Load8(p), 0xBF58476D1CE4E5B9ull);
        p += 8;
        n -= 8;
    }
    if (n > 0) h = Fold(h ^ text_hash_detail::Tail_Piece(p, n, text.size()), 0x94D049BB133111EBull);
    return Fold(h, 0x2545F4914F6CDD1Dull);
}

// A text with its Text_Hash, for a text looked up in more than one index:
// the first pass looks each word up in the reserved-word table and in the
// string pool, and hashes it once for both.
struct Hashed_Text {
    explicit Hashed_Text(std::string_view t) : text(t), hash(Text_Hash(t)) {}
    // A text whose Text_Hash is known already.
    Hashed_Text(std::string_view t, std::uint64_t h) : text(t), hash(h) {}
    std::string_view text;
    std::uint64_t hash;
};

// Whether two texts of the same size n hold the same bytes: short texts are
// compared by a load or two from each end, which overlap, instead of a call.
inline bool Same_Bytes(const char* a, const char* b, std::size_t n) {
    using text_hash_detail::Load4;
    using text_hash_detail::Load8;
    if (n >= 8) {
        if (n > 16) return std::memcmp(a, b, n) == 0;
        return Load8(a) == Load8(b) && Load8(a + n - 8) == Load8(b + n - 8);
    }
    if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
    if (n == 0) return true;
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
}

inline bool Same_Text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Same_Bytes(a.data(), b.data(), a.size());
}
