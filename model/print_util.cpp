// The byte-width fields of the result files, cut before a double-byte character
// that would not fit.
#include "model/print_util.h"

#include "foundation/string_util.h"

std::size_t Fit_Length(const std::string& text, std::size_t start, std::size_t width) {
    std::size_t end = start;
    while (end < text.size()) {
        std::size_t len = Char_Length(text, end);
        if (end + len - start > width) break;
        end += len;
    }
    return end - start;
}

std::string Cut_Text(const std::string& text, std::size_t width, std::size_t start) {
    if (start >= text.size()) return std::string();
    return text.substr(start, Fit_Length(text, start, width));
}

std::string Right_Field(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string Left_Field(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text;
    return text + std::string(width - text.size(), ' ');
}

std::string Right_Field(long long number, std::size_t width) { return Right_Field(std::to_string(number), width); }

std::string Right_Field_Cut(const std::string& text, std::size_t width) {
    return Right_Field(Cut_Text(text, width), width);
}

std::string Left_Field_Cut(const std::string& text, std::size_t width) {
    return Left_Field(Cut_Text(text, width), width);
}

void Put_Right(std::ostream& out, const std::string& text, std::size_t width) { out << Right_Field(text, width); }

void Put_Left(std::ostream& out, const std::string& text, std::size_t width) { out << Left_Field(text, width); }

void Put_Right(std::ostream& out, long long number, std::size_t width) { out << Right_Field(number, width); }

void Put_Cut(std::ostream& out, const std::string& text, std::size_t width) { out << Cut_Text(text, width); }
