#include "foundation/result_file.h"

#include "foundation/fatal.h"

void Result_File::Open(const char* module, int line, const std::string& name, bool append) {
    module_ = module;
    line_ = line;
    file_name_ = name;
    if (!open(name, append)) Fatal_Open(module, line, name);
}

void Result_File::Close() {
    if (!is_open()) return;
    if (!close()) Fatal_Write(module_, line_, file_name_);
}
