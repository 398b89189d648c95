// Where the words of one chain come from besides their lines: the name of the
// source member that holds a word and its text before COPY REPLACING. A
// program of a million lines makes some four million words from a few
// members, and nearly every word's text before REPLACING is the empty text,
// so a word keeps a number of four bytes for the pair of the two texts'
// addresses, and the chain keeps the pairs once, numbered from 1 as they
// first come. Number 0 is the empty text twice (a word that was never given
// a source). The texts are pooled, or any texts that outlive the words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/string_util.h"

class Word_Sources {
public:
    using Number = std::uint32_t;

    Word_Sources() = default;
    Word_Sources(const Word_Sources&) = delete;
    Word_Sources& operator=(const Word_Sources&) = delete;

    // The number of the pair, given it the first time it is asked for; a null
    // text stands for the empty text.
    Number Number_Of(const std::string* member, const std::string* before) {
        // The words of a member come together: nearly every word asks for the
        // pair the word before it had.
        if (member == last_member_ && before == last_before_) return last_number_;
        last_member_ = member;
        last_before_ = before;
        last_number_ = Look_Up(Text_Or_Empty(member), Text_Or_Empty(before));
        return last_number_;
    }

    const std::string* Member_Of(Number number) const { return pairs_[number].member; }
    const std::string* Before_Of(Number number) const { return pairs_[number].before; }
    // The pairs numbered, the empty pair included.
    std::size_t Size() const { return pairs_.size(); }

private:
    struct Pair {
        const std::string* member;
        const std::string* before;
    };
    struct Pair_Hash {
        std::size_t operator()(const std::pair<const std::string*, const std::string*>& key) const {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };

    Number Look_Up(const std::string* member, const std::string* before);

    std::vector<Pair> pairs_{Pair{Null_String(), Null_String()}};
    std::unordered_map<std::pair<const std::string*, const std::string*>, Number, Pair_Hash> numbers_;
    const std::string* last_member_ = Null_String();
    const std::string* last_before_ = Null_String();
    Number last_number_ = 0;
};
