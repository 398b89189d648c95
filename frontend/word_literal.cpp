// The text of a literal that follows ALL: the literal's value repeated to fill an
// item of a given length and quoted again, so that the LITERAL LIST shows the
// value the item really receives (VALUE ALL in a data description, MOVE ALL).
#include <string>

#include "foundation/common1.h"
#include "foundation/literal_text.h"
#include "foundation/string_util.h"
#include "frontend/word.h"

std::string WordCob::Get_Literal_Text(const std::string& text, std::int32_t n) const {
    // A literal comes back with the configured quote, a national literal G'..'
    // or N'..' as G'..'. Any other text (a number, a hexadecimal literal) is
    // returned unchanged, as is a literal whose closing delimiter is missing.
    Literal_Parts parts;
    if (!Split_Literal(text, parts) || !parts.closed || parts.prefix == "X") return text;
    const std::string& value = parts.value;
    const std::size_t m = value.size();
    // A literal as long as the item or longer is neither repeated nor cut.
    if (m == 0 || n <= 0 || static_cast<std::size_t>(n) <= m) return text;

    // Whole characters of the value, over and over, while they fit in n bytes:
    // the cut never splits a double-byte character.
    const std::size_t limit = static_cast<std::size_t>(n);
    std::string filled_value;
    filled_value.reserve(limit);
    std::size_t i = 0;
    for (;;) {
        const std::size_t len = Char_Length(value, i);
        if (filled_value.size() + len > limit) break;
        filled_value.append(value, i, len);
        i += len;
        if (i >= m) i = 0;
    }
    return Write_Literal(parts.prefix.empty() ? "" : "G", filled_value, cfg->quotation);
}
