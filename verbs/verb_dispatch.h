// The statement dispatcher: one table from statement word to analyser class.
#pragma once
#include <cstddef>
#include <memory>

#include "verbs/verb.h"

struct Verb_Dispatch_Entry {
    const char* word;        // the statement word
    const char* end_word;    // its scope terminator, "" for none
    int line;                // the line of the memory message when it cannot be made
    std::unique_ptr<Verb> (*make)(int line, Common_Link1* cfg, Word_Linkage2* lists, WordCob* word,
                                  Word_Base* cursor);
};

// The entries in the order the word is compared; the first equal one wins.
const Verb_Dispatch_Entry* Verb_Dispatch_Table(std::size_t& count);
// The entry of the word, or null.
const Verb_Dispatch_Entry* Verb_Dispatch_Find(const std::string& word);
