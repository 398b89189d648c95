// One pair of COPY REPLACING: the text to find and the text that replaces it.
#pragma once
#include <string>

struct Char_Replace {
    std::string from;  // the text to replace
    std::string to;    // the replacing text; empty erases the occurrence
};
