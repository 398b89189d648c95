// Shared texts and the text operations on Shift-JIS bytes, which step over whole
// characters: fields, trimming, upper case, wildcard match, REPLACING, member names, numbers.
#include "foundation/string_util.h"

#include <cstdint>
#include <cstring>

#include "foundation/fatal.h"
#include "foundation/name_fold.h"
#include "platform/sjis.h"

namespace {

bool Is_Double_Blank_At(const std::string& text, std::size_t pos) {
    return pos + 1 < text.size() && static_cast<unsigned char>(text[pos]) == 0x81 &&
           static_cast<unsigned char>(text[pos + 1]) == 0x40;
}

// Whether a match of n bytes at the character start pos ends on a character
// boundary (a lead byte as the last byte of the match would take the next byte).
bool Ends_On_Boundary(const std::string& text, std::size_t pos, std::size_t n) {
    std::size_t end = pos + n;
    while (pos < end) pos += Char_Length(text, pos);
    return pos == end;
}

// The first character start at or after from where what occurs whole, or npos.
std::size_t Find_On_Boundary(const std::string& text, const std::string& what, std::size_t from) {
    if (what.empty() || what.size() > text.size()) return std::string::npos;
    for (std::size_t i = 0; i + what.size() <= text.size(); i += Char_Length(text, i)) {
        if (i >= from && text.compare(i, what.size(), what) == 0 && Ends_On_Boundary(text, i, what.size()))
            return i;
    }
    return std::string::npos;
}

}  // namespace

std::size_t Char_Length(std::string_view text, std::size_t pos) {
    return platform::is_sjis_lead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

std::size_t Fit_Length(const std::string& text, std::size_t start, std::size_t width) {
    std::size_t end = start;
    while (end < text.size()) {
        std::size_t len = Char_Length(text, end);
        if (end + len - start > width) break;
        end += len;
    }
    return end - start;
}

std::string Cut_Text(const std::string& text, std::size_t width, std::size_t start) {
    if (start >= text.size()) return std::string();
    return text.substr(start, Fit_Length(text, start, width));
}

namespace string_util_detail {
constinit const std::string null_string;
}

const std::string* Blank_String() {
    static const std::string blank(" ");
    return &blank;
}

std::vector<std::size_t> Find_All(const std::string& text, const std::string& what, bool fold_case) {
    std::vector<std::size_t> places;
    // A folded copy is searched when case is ignored: folding keeps every
    // byte's place, so the places found are those of the text.
    const std::string folded = fold_case ? Folded_Name(text) : std::string();
    const std::string what_folded = fold_case ? Folded_Name(what) : std::string();
    const std::string& in = fold_case ? folded : text;
    const std::string& find = fold_case ? what_folded : what;
    std::size_t at = Find_On_Boundary(in, find, 0);
    while (at != std::string::npos) {
        places.push_back(at);
        at = Find_On_Boundary(in, find, at + find.size());
    }
    return places;
}

bool Replace_All(Common_Link1*, const std::string& source, const Char_Replace& pair, std::string& result,
                 bool fold_case) {
    std::string text;
    std::size_t done = 0;
    for (const std::size_t at : Find_All(source, pair.from, fold_case)) {
        text.append(source, done, at - done);
        text += pair.to;
        done = at + pair.from.size();
    }
    text.append(source, done, std::string::npos);
    // An unchanged text leaves the result empty, which callers read as no change;
    // the result flag tells an emptied text from it.
    const bool changed = text != source;
    result = changed ? text : std::string();
    return changed;
}

int Wild_Compare(const std::string& name, const std::string& pattern) {
    if (pattern.size() >= 2 && pattern[0] == '*' && pattern[1] == '*') return 1;
    if (pattern == "*") return 1;
    const bool head = !pattern.empty() && pattern.front() == '*';
    const bool tail = !pattern.empty() && pattern.back() == '*';
    if (!head && !tail) return name == pattern ? 1 : 0;
    if (!head) {
        const std::string prefix = pattern.substr(0, pattern.size() - 1);
        return name.compare(0, prefix.size(), prefix) == 0 && Ends_On_Boundary(name, 0, prefix.size()) ? 1 : 0;
    }
    if (tail) {
        const std::string middle = pattern.substr(1, pattern.size() - 2);
        return Find_On_Boundary(name, middle, 0) != std::string::npos ? 1 : 0;
    }
    // The leading asterisk stands for at least one character.
    const std::string suffix = pattern.substr(1);
    if (name.size() < pattern.size()) return 0;
    return Find_On_Boundary(name, suffix, name.size() - suffix.size()) != std::string::npos ? 1 : 0;
}

namespace {

// Steps over the field that starts at pos character by character, as Get_Field
// reads it, and hands each run of bytes between blanks and double-byte blanks
// to keep(from, to) (a run may be empty); gives the place where the field ends.
template <class Keep>
std::size_t Walk_Field(const std::string& line, std::size_t pos, char delimiter, Keep keep) {
    const char* const s = line.data();
    const std::size_t n = line.size();
    std::size_t from = pos;
    std::size_t i = pos;
    // Most fields hold single-byte characters other than the blank: those
    // bytes are passed over first, eight at a time while none of the eight is
    // the delimiter, a blank or a byte of 0x80 or above, then one by one.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const std::uint64_t delimiters = kOnes * static_cast<unsigned char>(delimiter);
    const std::uint64_t blanks = kOnes * static_cast<unsigned char>(' ');
    while (i + 8 <= n) {
        std::uint64_t w;
        std::memcpy(&w, s + i, 8);
        const std::uint64_t d = w ^ delimiters;
        const std::uint64_t b = w ^ blanks;
        if ((((d - kOnes) & ~d) | ((b - kOnes) & ~b) | w) & kHighs) break;
        i += 8;
    }
    while (i < n && s[i] != delimiter && s[i] != ' ' && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    while (i < n && s[i] != delimiter) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ') {
            keep(from, i);
            from = ++i;
        } else if (platform::is_sjis_lead(c) && i + 1 < n) {
            if (c == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40) {
                keep(from, i);
                from = i + 2;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    keep(from, i);
    return i;
}

unsigned Past_Field(const std::string& line, std::size_t end) {
    return static_cast<unsigned>(end < line.size() ? end + 1 : line.size() + 1);
}

}  // namespace

void Get_Field(const std::string& line, unsigned& pos, char delimiter, std::string& field) {
    field.clear();
    if (pos >= line.size()) {
        pos = static_cast<unsigned>(line.size() + 1);
        return;
    }
    const std::size_t end = Walk_Field(line, pos, delimiter, [&](std::size_t from, std::size_t to) {
        if (to > from) field.append(line.data() + from, to - from);
    });
    pos = Past_Field(line, end);
}

char Get_Field_First_Rest(const std::string& line, unsigned& pos, char delimiter) {
    char first = ' ';
    bool found = false;
    const std::size_t end = Walk_Field(line, pos, delimiter, [&](std::size_t from, std::size_t to) {
        if (!found && to > from) {
            first = line[from];
            found = true;
        }
    });
    pos = Past_Field(line, end);
    return first;
}

void Trim_Right(std::string& text) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Char_Length(text, i);
        if (text[i] != ' ' && !Is_Double_Blank_At(text, i)) keep = i + len;
        i += len;
    }
    text.resize(keep);
}

std::string To_Upper(const std::string& text) { return Folded_Name(text); }

bool Is_All_Digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int Sign(long long value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

std::size_t C_String_Length(const char* text) { return text != nullptr ? std::strlen(text) : 0; }

bool Has_Char_Outside(const std::string& text, const std::string& set) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Char_Length(text, i);
        bool held = false;
        for (std::size_t k = 0; k < set.size() && !held;) {
            const std::size_t set_len = Char_Length(set, k);
            held = set_len == len && set.compare(k, set_len, text, i, len) == 0;
            k += set_len;
        }
        if (!held) return true;
        i += len;
    }
    return false;
}

const char* String_Repl2(const std::string& text, char from, char to) {
    static constexpr std::size_t kBuffer = 200;
    static char buffer[kBuffer];
    if (text.size() >= kBuffer) {
        Fatal_End(" common1 : String_Repl2 : size over " + text, Fatal_Form{.code = 99});
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = Char_Length(text, i);
        for (std::size_t k = i; k < i + len; ++k) buffer[k] = text[k];
        if (len == 1 && text[i] == from) buffer[i] = to;
        i += len;
    }
    buffer[text.size()] = '\0';
    return buffer;
}

bool Is_Plain_Member_Name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t len = Char_Length(name, i);
        for (std::size_t k = i; k < i + len; ++k) {
            const unsigned char c = static_cast<unsigned char>(name[k]);
            // Neither '/' nor ',' is ever the trail byte of a double-byte character.
            if (c < 0x21 || c == 0x7F || c == '/' || c == ',') return false;
        }
        if (len == 1 && name[i] == '\\') return false;
        i += len;
    }
    return true;
}

long long Atoi_Saturated(const std::string& text, long long low, long long high) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (!negative) {
            if (value > (high - digit) / 10) return high;
            value = value * 10 + digit;
        } else {
            if (value < (low + digit) / 10) return low;
            value = value * 10 - digit;
        }
    }
    return value < low ? low : (value > high ? high : value);
}
