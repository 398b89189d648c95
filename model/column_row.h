// The fixed-column rows of the listings: fields of a given width in bytes,
// left-justified or right-justified, separated by one blank.
#pragma once
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "foundation/result_file.h"
#include "model/print_util.h"

struct Column {
    Column(std::string text, std::size_t width, bool left = true) : text(std::move(text)), width(width), left(left) {}
    // A number in decimal, right-justified unless asked otherwise.
    Column(long long number, std::size_t width, bool left = false)
        : text(std::to_string(number)), width(width), left(left) {}
    std::string text;
    std::size_t width;
    bool left;
};

// The fields separated by one blank, then the line end.
inline void Put_Columns(std::ostream& out, std::initializer_list<Column> columns) {
    Row_Out put(out);
    bool first = true;
    for (const auto& c : columns) {
        if (!first) put << ' ';
        first = false;
        if (c.left) {
            Put_Left(out, c.text, c.width);
        } else {
            Put_Right(out, c.text, c.width);
        }
    }
    put << "\n";
}
