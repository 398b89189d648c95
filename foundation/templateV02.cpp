#include "foundation/templateV02.h"


namespace templatev02_detail {

void open_failure(int line, const std::string& file_name) {
    Fatal_Exit(kModule, line, " :  dat file  cannot open \n FILE NAME : " + file_name, Fatal_Form{.line_end = false});
}

void open_table(std::ifstream& in, int line, const std::string& file_name) {
    if (!platform::open_input(in, file_name)) open_failure(line, file_name);
}

bool ends_without_line_end(const std::string& file_name) {
    std::ifstream in;
    if (!platform::open_input(in, file_name) || in.peek() == std::ifstream::traits_type::eof()) return false;
    return !platform::file_ends_with_newline(file_name);
}

}  // namespace templatev02_detail
