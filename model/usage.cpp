// The USAGE words and their storage classes.
#include "model/usage.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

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

// Every clause of a data description is tested for a usage word: the words are
// filed by text once.
const std::pair<std::string_view, Usage_Class>* Find(const std::string& word) {
    static const std::unordered_map<std::string_view, const std::pair<std::string_view, Usage_Class>*> by_word = [] {
        std::unordered_map<std::string_view, const std::pair<std::string_view, Usage_Class>*> m;
        for (const auto& e : kUsageWords) m.emplace(e.first, &e);
        return m;
    }();
    const auto it = by_word.find(word);
    return it == by_word.end() ? nullptr : it->second;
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
