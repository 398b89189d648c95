#include "foundation/templateV02.h"

#include "platform/console.h"
#include "platform/process.h"

namespace templatev02_detail {

void open_failure(int line, const std::string& file_name) {
    platform::console_err() << kModule << " : " << line << " :  dat file  cannot open \n FILE NAME : " << file_name;
    platform::exit_process(2);
}

void open_table(std::ifstream& in, int line, const std::string& file_name) {
    if (!platform::open_input(in, file_name)) open_failure(line, file_name);
}

bool ends_without_line_end(const std::string& file_name) {
    std::ifstream in;
    if (!platform::open_input(in, file_name)) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char c = 0;
    in.get(c);
    return c != '\n';
}

}  // namespace templatev02_detail
