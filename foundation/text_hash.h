// The hash of a text that the text-keyed indexes share (the string pool's and
// the reserved-word table's): eight bytes at a time, each step a multiply whose
// two 64-bit halves are folded together. The texts are mostly words of a few
// to thirty bytes.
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

}  // namespace text_hash_detail

inline std::uint64_t Text_Hash(std::string_view text) {
    using text_hash_detail::Fold;
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        std::uint64_t piece;
        std::memcpy(&piece, p, 8);
        h = Fold(h ^ piece, 0xBF58476D1CE4E5B9ull);
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t piece = 0;
        std::memcpy(&piece, p, n);
        h = Fold(h ^ piece, 0x94D049BB133111EBull);
    }
    return Fold(h, 0x2545F4914F6CDD1Dull);
}
