// Opening and closing a result file; a file that cannot be made or whose bytes
// do not all reach it ends the run with the writer's module and line.
#include "foundation/result_file.h"

#include "foundation/fatal.h"

void Result_File::Open(platform::File_System& files, const char* module, int line, const std::string& name,
                       bool append) {
    Open_File(files, module, line, name, append, Kind::Text);
}

void Result_File::Open_Binary(platform::File_System& files, const char* module, int line, const std::string& name) {
    Open_File(files, module, line, name, false, Kind::Binary);
}

void Result_File::Open_New(platform::File_System& files, const char* module, int line, const std::string& name) {
    Open_File(files, module, line, name, false, Kind::New_Text);
}

void Result_File::Open_File(platform::File_System& files, const char* module, int line, const std::string& name,
                            bool append, Kind kind) {
    module_ = module;
    line_ = line;
    file_name_ = name;
    const bool opened = kind == Kind::New_Text ? open_new(files, name) : open(files, name, append, kind == Kind::Binary);
    if (!opened) Fatal_Open(module, line, name);
}

void Result_File::Close() {
    if (!is_open()) return;
    if (!close()) Fatal_Write(module_, line_, file_name_);
}
