// One pair of COPY REPLACING: the text to find and the text that replaces it.
#pragma once
#include <string>
#include <utility>

#include "foundation/node_basis.h"

class Char_Replace : public Node_Basis {
public:
    Char_Replace() = default;
    Char_Replace(std::string from_text, std::string to_text) : from(std::move(from_text)), to(std::move(to_text)) {}
    // Assignment copies both texts.
    Char_Replace(const Char_Replace&) = default;
    Char_Replace& operator=(const Char_Replace&) = default;

    std::string from;  // the text to replace
    std::string to;    // the replacing text; empty erases the occurrence
};
