// The USAGE words and their storage classes.
#include "model/usage.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "foundation/string_util.h"

namespace {

constexpr std::array<std::pair<std::string_view, Usage_Class>, 21> kUsageWords = {{
    {"DISPLAY", Usage_Class::Display},
    {"DISPLAY-1", Usage_Class::Display},
    {"NATIONAL", Usage_Class::Display},
    {"COMP", Usage_Class::Binary},
    {"COMPUTATIONAL", Usage_Class::Binary},
    {"BINARY", Usage_Class::Binary},
    {"COMP-4", Usage_Class::Binary},
    {"COMPUTATIONAL-4", Usage_Class::Binary},
    {"COMP-5", Usage_Class::Binary},
    {"COMPUTATIONAL-5", Usage_Class::Binary},
    {"COMP-3", Usage_Class::Packed},
    {"COMPUTATIONAL-3", Usage_Class::Packed},
    {"PACKED-DECIMAL", Usage_Class::Packed},
    {"COMP-1", Usage_Class::Float_Short},
    {"COMPUTATIONAL-1", Usage_Class::Float_Short},
    {"COMP-2", Usage_Class::Float_Long},
    {"COMPUTATIONAL-2", Usage_Class::Float_Long},
    {"INDEX", Usage_Class::Address_Short},
    {"POINTER", Usage_Class::Address_Short},
    {"FUNCTION-POINTER", Usage_Class::Address_Short},
    {"PROCEDURE-POINTER", Usage_Class::Address_Long},
}};

// The bounds of the quick refusal below, which must hold every usage word.
constexpr std::size_t kShortest = 4;
constexpr std::size_t kLongest = 17;
constexpr bool Is_First_Letter(char c) {
    return c == 'B' || c == 'C' || c == 'D' || c == 'F' || c == 'I' || c == 'N' || c == 'P';
}
constexpr bool Bounds_Hold() {
    for (const auto& e : kUsageWords) {
        if (e.first.size() < kShortest || e.first.size() > kLongest || !Is_First_Letter(e.first[0])) return false;
    }
    return true;
}
static_assert(Bounds_Hold());

// Every clause of a data description is tested for a usage word, and nearly
// every word tested is none: a text shorter or longer than every usage word, or
// one whose first letter starts none, is refused at once; the rest are compared
// with the words of their length only.
const std::pair<std::string_view, Usage_Class>* Find(const std::string& word) {
    const std::size_t n = word.size();
    if (n < kShortest || n > kLongest) return nullptr;
    if (!Is_First_Letter(word[0])) return nullptr;
    const std::string_view text(word);
    for (const auto& e : kUsageWords) {
        if (e.first.size() == n && e.first == text) return &e;
    }
    return nullptr;
}

}  // namespace

bool Is_Usage_Word(const std::string& word) { return Find(word) != nullptr; }

Usage_Class Usage_Of(const std::string& usage) {
    const auto* e = Find(usage);
    return e != nullptr ? e->second : Usage_Class::Display;
}

int Usage_Fixed_Size(Usage_Class usage) {
    switch (usage) {
    case Usage_Class::Float_Short:
    case Usage_Class::Address_Short:
        return 4;
    case Usage_Class::Float_Long:
    case Usage_Class::Address_Long:
        return 8;
    default:
        return 0;
    }
}

bool Is_Double_Byte_Picture(const std::string& pic) {
    // Character by character: the second byte of a double-byte character may
    // equal N or G.
    for (std::size_t i = 0; i < pic.size(); i += Char_Length(pic, i)) {
        const char c = pic[i];
        if (c == 'N' || c == 'G' || c == 'n' || c == 'g') return true;
    }
    return false;
}
