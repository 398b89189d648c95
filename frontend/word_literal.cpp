// The text of a literal that follows ALL: the literal's body repeated to fill an
// item of a given length and quoted again, so that the LITERAL LIST shows the
// value the item really receives (VALUE ALL in a data description, MOVE ALL).
#include <string>

#include "foundation/string_util.h"
#include "frontend/word.h"

namespace {

bool Is_Quote(char c) { return c == '\'' || c == '"'; }

}  // namespace

std::string WordCob::Get_Literal_Text(const std::string& text, std::int32_t n) const {
    // The prefix that opens the filled text and the delimiter that closes it: a
    // literal keeps its own delimiter; a national literal G'..' or N'..' comes
    // back as G'..'. Any other text (a number, a hexadecimal literal) is returned
    // unchanged, as is a literal whose closing delimiter is missing.
    std::string prefix;
    std::size_t body_from = 0;
    if (text.size() >= 2 && Is_Quote(text[0])) {
        prefix = text.substr(0, 1);
        body_from = 1;
    } else if (text.size() >= 3 && (text[0] == 'G' || text[0] == 'N') && Is_Quote(text[1])) {
        prefix = std::string("G") + text[1];
        body_from = 2;
    } else {
        return text;
    }
    const char delimiter = prefix.back();
    if (text.back() != delimiter) return text;
    const std::string body = text.substr(body_from, text.size() - body_from - 1);
    const std::size_t m = body.size();
    // A literal as long as the item or longer is neither repeated nor cut.
    if (m == 0 || n <= 0 || static_cast<std::size_t>(n) <= m) return text;

    // Whole characters of the body, over and over, while they fit in n bytes:
    // the cut never splits a double-byte character.
    const std::size_t limit = static_cast<std::size_t>(n);
    std::string out = prefix;
    out.reserve(prefix.size() + limit + 1);
    std::size_t filled = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t len = Char_Length(body, i);
        if (filled + len > limit) break;
        out.append(body, i, len);
        filled += len;
        i += len;
        if (i >= m) i = 0;
    }
    out += delimiter;
    return out;
}
