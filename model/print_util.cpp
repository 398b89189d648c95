// The byte-width fields of the result files, cut before a double-byte character
// that would not fit.
#include "model/print_util.h"

#include "foundation/result_file.h"
#include "foundation/string_util.h"

std::string Right_Field(const std::string& text, std::size_t width) {
    // The early return also guards the subtraction: sizes are unsigned, so a text longer than the
    // width would otherwise ask for a huge run of blanks.
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string Left_Field(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text;
    return text + std::string(width - text.size(), ' ');
}

// The minus sign takes a position: -12 in width 5 gets two blanks.
std::string Right_Field(long long number, std::size_t width) { return Right_Field(std::to_string(number), width); }

std::string Right_Field_Cut(const std::string& text, std::size_t width) {
    // Cutting precedes filling: two double-byte characters in width 3 are cut to 2 bytes, then one
    // blank goes in front.
    return Right_Field(Cut_Text(text, width), width);
}

std::string Left_Field_Cut(const std::string& text, std::size_t width) {
    return Left_Field(Cut_Text(text, width), width);
}

void Put_Right(std::ostream& out, const std::string& text, std::size_t width) { Row_Out(out) << Right_Field(text, width); }

void Put_Left(std::ostream& out, const std::string& text, std::size_t width) { Row_Out(out) << Left_Field(text, width); }

void Put_Right(std::ostream& out, long long number, std::size_t width) { Row_Out(out) << Right_Field(number, width); }

// Cuts only: a shorter text is written without fill.
void Put_Cut(std::ostream& out, const std::string& text, std::size_t width) { Row_Out(out) << Cut_Text(text, width); }
