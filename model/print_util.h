// Fields of the result-file layouts. A width counts bytes, so a double-byte
// character takes two positions, and a text cut at a width never splits a
// double-byte character: the cut falls before its first byte. None of these
// helpers touches the stream's own width, fill or justification flags.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>

// Fit_Length and Cut_Text, the cuts the fields below make.
#include "foundation/string_util.h"

// The text right-justified (blanks before it) or left-justified (blanks after it)
// in a field of width bytes. A longer text is kept whole, as a stream field is.
std::string Right_Field(const std::string& text, std::size_t width);
std::string Left_Field(const std::string& text, std::size_t width);
// A number in decimal, right-justified.
std::string Right_Field(long long number, std::size_t width);

// The same fields, the text first cut to the width on a character boundary, so
// that the field is always width bytes wide (when the cut falls before a
// double-byte character, the fill takes up the byte it leaves).
std::string Right_Field_Cut(const std::string& text, std::size_t width);
std::string Left_Field_Cut(const std::string& text, std::size_t width);

// Stream forms of the fields above.
void Put_Right(std::ostream& out, const std::string& text, std::size_t width);
void Put_Left(std::ostream& out, const std::string& text, std::size_t width);
void Put_Right(std::ostream& out, long long number, std::size_t width);
void Put_Cut(std::ostream& out, const std::string& text, std::size_t width);
