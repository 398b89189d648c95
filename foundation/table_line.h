// The field readers shared by the table-line parsers of the table elements
// (reserved words, COPY-member names, program information).
#pragma once
#include <string>

#include "foundation/string_util.h"

// The first character of the field, a blank when the field is empty.
char First_Or_Blank(const std::string& field);

// The start shared by the table-line readers: a comment line ('@' in the first
// column) and the closing call give no entry; a code other than 1 ends the run
// with the error text and the code.
bool Is_Table_Entry_Line(int code, const std::string& line, int error_line, const char* error_text);

// The first character of the next field, a blank when the field is empty.
inline char Next_First_Char(const std::string& line, unsigned& pos, char delimiter) {
    return Get_Field_First(line, pos, delimiter);
}

// The part of the line after the field that ended at pos (pos is one past the
// delimiter, or past the end of the line when there was none).
std::string Rest_Of_Line(const std::string& line, unsigned pos);
