// User-defined words of COBOL (data names, paragraph and section names, file,
// report and condition names, mnemonics) are one name in whatever letter case.
// With the run's upper-case folding on (SW_INFO1_SHIFT 0) a use of a name
// matches its definition when the two are the same once a to z are read as A
// to Z; no other byte folds, and the second byte of a double-byte character is
// never read as a letter. With folding off names match byte for byte. What the
// result files print stays the definition's own text: only the comparison folds.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "platform/sjis.h"

// Whether the run matches names ignoring the case of a to z.
inline bool Names_Fold(const Common_Link1* cfg) { return cfg != nullptr && cfg->sw_shift == '0'; }

inline char Fold_Letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Folds the bytes of text from `from` on in place (a to z only, the second
// byte of a double-byte character left as it is).
inline void Fold_Name_In_Place(std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (platform::is_sjis_lead(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else {
            text[i] = Fold_Letter(text[i]);
        }
    }
}

// The text folded as above.
inline std::string Folded_Name(std::string_view text) {
    std::string folded(text);
    Fold_Name_In_Place(folded);
    return folded;
}

// Whether the name holds a byte that folding changes.
inline bool Name_Has_Small_Letter(std::string_view text) {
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

// Whether two names are one name: byte for byte, or with fold ignoring the
// case of a to z.
inline bool Same_Name(std::string_view a, std::string_view b, bool fold) {
    if (a.size() != b.size()) return false;
    if (!fold) return a == b;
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
