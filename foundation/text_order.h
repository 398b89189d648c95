// Byte-order comparisons of texts in the element protocol's form: 0 when the
// first sorts before the second, 1 when equal, 2 when after. Bytes compare as
// unsigned values and a text that is a prefix of another sorts first, so the
// empty text sorts before every other.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/string_util.h"

inline int Text_Order(const std::string& a, const std::string& b) {
    const int r = a.compare(b);
    return r < 0 ? 0 : (r == 0 ? 1 : 2);
}

// Pairs compared in turn; the first unequal pair decides.
inline int Text_Order(std::initializer_list<std::pair<const std::string&, const std::string&>> pairs) {
    for (const auto& p : pairs) {
        const int r = Text_Order(p.first, p.second);
        if (r != 1) return r;
    }
    return 1;
}
