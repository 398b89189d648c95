// Nonnumeric literals as texts. A nonnumeric literal is its prefix (none, X, G
// or N), the quote that opens it, its value and the same quote closing it; a
// quote of the delimiter's kind inside the value is written twice, the other
// quote once. Both quotes delimit literals, so a literal is identified by its
// prefix and value alone: "IT'S" and 'IT''S' are one literal, written with the
// configured quote wherever the tool writes it with its delimiters. The value
// is taken character by character: a trail byte that equals a quote is part of
// its double-byte character.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A nonnumeric literal taken apart.
struct Literal_Parts {
    std::string_view prefix;  // "", "X", "G" or "N"
    std::string value;        // between the delimiters, a doubled delimiter read as one
    bool closed = false;      // the closing quote ends the text (a literal left open has none)
};

// Whether the text begins as a nonnumeric literal: a quote, or X, G or N and a quote.
bool Is_Nonnumeric_Literal(std::string_view text);

// Takes the text apart; false when it is no nonnumeric literal or characters
// follow its closing quote (a literal run on into a word).
bool Split_Literal(std::string_view text, Literal_Parts& parts);

// The literal written with the quote: the prefix, the quote, the value with
// every such quote doubled and, when closed, the quote.
std::string Write_Literal(std::string_view prefix, std::string_view value, char quote, bool closed = true);

// Whether a nonnumeric literal's text is written with another delimiter than
// the quote, and so is not the form the tool writes it in.
bool Literal_Needs_Quote(std::string_view text, char quote);

// The text written with the quote when it is a nonnumeric literal; any other
// text unchanged.
std::string Literal_With_Quote(std::string_view text, char quote);
