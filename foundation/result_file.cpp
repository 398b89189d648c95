// Opening and closing a result file; a file that cannot be made or whose bytes
// do not all reach it ends the run with the writer's module and line.
#include "foundation/result_file.h"

#include "foundation/fatal.h"

void Result_File::Open(const char* module, int line, const std::string& name, bool append) {
    Open_File(module, line, name, append, false);
}

void Result_File::Open_Binary(const char* module, int line, const std::string& name) {
    Open_File(module, line, name, false, true);
}

void Result_File::Open_File(const char* module, int line, const std::string& name, bool append, bool binary) {
    module_ = module;
    line_ = line;
    file_name_ = name;
    if (!open(name, append, binary)) Fatal_Open(module, line, name);
}

void Result_File::Close() {
    if (!is_open()) return;
    if (!close()) Fatal_Write(module_, line_, file_name_);
}
