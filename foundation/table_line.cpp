// The field readers that the table-line parsers share: the entry-line test, the
// first character of a field and the rest of a line.
#include "foundation/table_line.h"

#include "foundation/fatal.h"
#include "foundation/string_util.h"

namespace {

const char* const kModule = "common1";

}  // namespace

char First_Or_Blank(const std::string& field) { return field.empty() ? ' ' : field[0]; }

bool Is_Table_Entry_Line(int code, const std::string& line, int error_line, const char* error_text) {
    if (!line.empty() && line[0] == '@') return false;
    if (code == 9999) return false;
    if (code != 1) Fatal_Number(kModule, error_line, error_text, code);
    return true;
}

std::string Rest_Of_Line(const std::string& line, unsigned pos) {
    return pos <= line.size() ? line.substr(pos) : std::string();
}
