// The USAGE words and their storage classes.
#include "model/usage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The places of kUsageWords ordered by the words' lengths, and where the words
// of each length start among them.
struct By_Length {
    std::array<std::uint8_t, kUsageWords.size()> order{};
    std::array<std::uint8_t, kLongest + 2> start{};
};
constexpr By_Length Make_By_Length() {
    By_Length b;
    std::size_t k = 0;
    for (std::size_t n = 0; n <= kLongest; ++n) {
        b.start[n] = static_cast<std::uint8_t>(k);
        for (std::size_t i = 0; i < kUsageWords.size(); ++i) {
            if (kUsageWords[i].first.size() == n) b.order[k++] = static_cast<std::uint8_t>(i);
        }
    }
    b.start[kLongest + 1] = static_cast<std::uint8_t>(k);
    return b;
}
constexpr By_Length kByLength = Make_By_Length();
static_assert(kByLength.start[kLongest + 1] == kUsageWords.size());

// Every clause of a data description is tested for a usage word, and nearly
// every word tested is none: a text shorter or longer than every usage word, or
// one whose first letter starts none, is refused at once; the rest are compared
// with the words of their length only, their last letters first (the words of
// one length mostly differ there: COMP-1 to COMP-5).
const std::pair<std::string_view, Usage_Class>* Find(const std::string& word) {
    const std::size_t n = word.size();
    if (n < kShortest || n > kLongest) return nullptr;
    if (!Is_First_Letter(word[0])) return nullptr;
    const char* const text = word.data();
    for (std::size_t k = kByLength.start[n]; k < kByLength.start[n + 1]; ++k) {
        const auto& e = kUsageWords[kByLength.order[k]];
        const char* const u = e.first.data();
        if (u[n - 1] == text[n - 1] && u[0] == text[0] && std::memcmp(u, text, n) == 0) return &e;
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
    // equal N or G. Up to the first byte above 0x7F every byte is a character
    // of its own, so the bytes are read one by one; from there the characters
    // are walked.
    const std::size_t n = pic.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(pic[i]);
        if (c >= 0x80) break;
        // N and G in either case.
        if ((c | 0x20) == 'n' || (c | 0x20) == 'g') return true;
    }
    for (; i < n; i += Char_Length(pic, i)) {
        const char c = pic[i];
        if (c == 'N' || c == 'G' || c == 'n' || c == 'g') return true;
    }
    return false;
}
