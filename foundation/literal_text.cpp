// Nonnumeric literals: their parts, and their text written with a given quote.
#include "foundation/literal_text.h"

#include "foundation/string_util.h"

namespace {

// Rewrites a quoted literal under another delimiter by taking it apart and building it again.
// Literal_With_Quote asks Literal_Needs_Quote first, then hands the undoubled value and the closed
// flag from Split_Literal to Write_Literal. No state is kept between calls.
bool Is_Quote(char c) { return c == '\'' || c == '"'; }

bool Is_Prefix(char c) { return c == 'X' || c == 'G' || c == 'N'; }

// Bytes of the prefix of a nonnumeric literal: 0 or 1.
std::size_t Prefix_Length(std::string_view text) {
    return text.size() >= 2 && Is_Prefix(text[0]) && Is_Quote(text[1]) ? 1 : 0;
}

}  // namespace

// A prefix length of 1 implies two bytes, so the index stays inside a nonempty text.
bool Is_Nonnumeric_Literal(std::string_view text) { return !text.empty() && Is_Quote(text[Prefix_Length(text)]); }

bool Split_Literal(std::string_view text, Literal_Parts& parts) {
    if (!Is_Nonnumeric_Literal(text)) return false;
    const std::size_t open = Prefix_Length(text);
    const char quote = text[open];
    // A view into text, valid only while the caller's characters live.
    parts.prefix = text.substr(0, open);
    parts.value.clear();
    parts.closed = false;
    for (std::size_t i = open + 1; i < text.size();) {
        const std::size_t n = Char_Length(text, i);
        if (n == 1 && text[i] == quote) {
            // Tested before closing: in 'IT''S' the pair at index 3 adds one quote and reading
            // resumes at S.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                parts.value.push_back(quote);
                i += 2;
                continue;
            }
            parts.closed = true;
            return i + 1 == text.size();
        }
        parts.value.append(text.substr(i, n));
        i += n;
    }
    // No closing quote was met, which still succeeds with closed false.
    return true;
}

std::string Write_Literal(std::string_view prefix, std::string_view value, char quote, bool closed) {
    std::string out;
    out.reserve(prefix.size() + value.size() + 2);
    out.append(prefix);
    out.push_back(quote);
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t n = Char_Length(value, i);
        if (n == 1 && value[i] == quote) out.push_back(quote);
        out.append(value.substr(i, n));
        i += n;
    }
    // An open literal stays open: N"AB becomes N'AB.
    if (closed) out.push_back(quote);
    return out;
}

bool Literal_Needs_Quote(std::string_view text, char quote) {
    return Is_Nonnumeric_Literal(text) && text[Prefix_Length(text)] != quote;
}

std::string Literal_With_Quote(std::string_view text, char quote) {
    Literal_Parts parts;
    // Text running on after its closing quote fails the split and comes back unchanged.
    if (!Literal_Needs_Quote(text, quote) || !Split_Literal(text, parts)) return std::string(text);
    return Write_Literal(parts.prefix, parts.value, quote, parts.closed);
}
