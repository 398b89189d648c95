// User-defined words of COBOL (data names, paragraph and section names, file,
// report and condition names, mnemonics) are one name in whatever letter case.
// With the run's upper-case folding on (SW_INFO1_SHIFT 0) a use of a name
// matches its definition when the two are the same once a to z are read as A
// to Z; no other byte folds, and the second byte of a double-byte character is
// never read as a letter. With folding off names match byte for byte. What the
// result files print stays the definition's own text: only the comparison folds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/text_hash.h"
#include "platform/sjis.h"

// Whether the run matches names ignoring the case of a to z.
inline bool Names_Fold(const Common_Link1* cfg) { return cfg != nullptr && cfg->sw_shift == '0'; }

inline char Fold_Letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace name_fold_detail {

constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 255;
constexpr std::uint64_t kHigh = kOnes * 128;

// The top bit of each byte of a piece that is a-z: each byte below 0x80 is
// moved so that its top bit tells whether it lies between 0x60 and 0x7B, and
// the bytes from 0x80 up are masked off.
inline std::uint64_t Small_Letters(std::uint64_t v) {
    const std::uint64_t low = v & kOnes * 127;
    return (kOnes * (127 + 0x7B) - low) & ~v & (low + kOnes * (127 - 0x60)) & kHigh;
}

// Whether a piece of eight bytes holds a byte a-z.
inline bool Has_Small_Letter(std::uint64_t v) { return Small_Letters(v) != 0; }

// Whether a piece holds a byte from 0x80 up: only such a byte can start a
// double-byte character, so a piece without one is eight single-byte ones.
inline bool Has_High_Byte(std::uint64_t v) { return (v & kHigh) != 0; }

// The piece with its bytes a-z folded to A-Z, for a piece of single-byte
// characters (no byte from 0x80 up): 0x20 is taken from each letter.
inline std::uint64_t Fold_Piece(std::uint64_t v) { return v - (Small_Letters(v) >> 2); }

// Whether the text holds a byte a-z that is no trail byte, read byte by byte.
inline bool Has_Small_Letter_Bytewise(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (platform::is_sjis_lead(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            return true;
        }
    }
    return false;
}

// Whether two texts of the same size fold alike, read byte by byte.
inline bool Same_Folded_Bytewise(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (platform::is_sjis_lead(static_cast<unsigned char>(a[i]))) {
            // A double-byte character matches only itself, both bytes.
            if (a[i] != b[i]) return false;
            ++i;
            if (i < a.size() && a[i] != b[i]) return false;
        } else if (Fold_Letter(a[i]) != Fold_Letter(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace name_fold_detail

// Folds the bytes of text from `from` on in place (a to z only, the second
// byte of a double-byte character left as it is). The names are read eight
// bytes at a time; a piece that may hold a double-byte character is read byte
// by byte.
inline void Fold_Name_In_Place(std::string& text, std::size_t from = 0) {
    using namespace name_fold_detail;
    using text_hash_detail::Load8;
    char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i + 8 <= n) {
        const std::uint64_t v = Load8(p + i);
        if (!Has_High_Byte(v)) {
            const std::uint64_t folded = Fold_Piece(v);
            std::memcpy(p + i, &folded, 8);
            i += 8;
            continue;
        }
        for (const std::size_t end = i + 8; i < end; ++i) {
            if (platform::is_sjis_lead(static_cast<unsigned char>(p[i]))) {
                ++i;
            } else {
                p[i] = Fold_Letter(p[i]);
            }
        }
    }
    if (i < n && n >= 8) {
        // The last bytes, by the piece that ends the text: the bytes before
        // i in it are folded already, and kept as they are.
        const std::uint64_t v = Load8(p + n - 8);
        if (!Has_High_Byte(v)) {
            const std::uint64_t keep = ~std::uint64_t{0} << (8 * (i - (n - 8)));
            const std::uint64_t folded = v - ((Small_Letters(v) & keep) >> 2);
            std::memcpy(p + n - 8, &folded, 8);
            return;
        }
    }
    for (; i < n; ++i) {
        if (platform::is_sjis_lead(static_cast<unsigned char>(p[i]))) {
            ++i;
        } else {
            p[i] = Fold_Letter(p[i]);
        }
    }
}

// The text folded as above.
inline std::string Folded_Name(std::string_view text) {
    std::string folded(text);
    Fold_Name_In_Place(folded);
    return folded;
}

// Whether the name holds a byte that folding changes: eight bytes at a time
// while no byte may start a double-byte character, byte by byte once one may.
inline bool Name_Has_Small_Letter(std::string_view text) {
    using namespace name_fold_detail;
    using text_hash_detail::Load8;
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint64_t v = Load8(p);
        if (Has_High_Byte(v)) return Has_Small_Letter_Bytewise(text);
        if (Has_Small_Letter(v)) return true;
    }
    if (n == 0) return false;
    const std::uint64_t v = text_hash_detail::Tail_Piece(p, n, text.size());
    if (Has_High_Byte(v)) return Has_Small_Letter_Bytewise(text);
    return Has_Small_Letter(v);
}

// Whether two names are one name: byte for byte, or with fold ignoring the
// case of a to z. Names that are the same bytes, as a use and its definition
// mostly are, are told by a load or two; others are folded eight bytes at a
// time while no byte may start a double-byte character.
inline bool Same_Name(std::string_view a, std::string_view b, bool fold) {
    using namespace name_fold_detail;
    using text_hash_detail::Load8;
    if (a.size() != b.size()) return false;
    if (Same_Bytes(a.data(), b.data(), a.size())) return true;
    if (!fold) return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        const std::uint64_t va = Load8(a.data() + i);
        const std::uint64_t vb = Load8(b.data() + i);
        if (Has_High_Byte(va | vb)) return Same_Folded_Bytewise(a, b);
        if (Fold_Piece(va) != Fold_Piece(vb)) return false;
    }
    return Same_Folded_Bytewise(a.substr(i), b.substr(i));
}
