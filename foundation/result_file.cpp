// Opening and closing a result file; a file that cannot be made or whose bytes
// do not all reach it ends the run with the writer's module and line.
#include "foundation/result_file.h"

#include "foundation/fatal.h"

void Result_File::Open(const char* module, int line, const std::string& name, bool append) {
    Open_File(module, line, name, append, Kind::Text);
}

void Result_File::Open_Binary(const char* module, int line, const std::string& name) {
    Open_File(module, line, name, false, Kind::Binary);
}

void Result_File::Open_New(const char* module, int line, const std::string& name) {
    Open_File(module, line, name, false, Kind::New_Text);
}

void Result_File::Open_File(const char* module, int line, const std::string& name, bool append, Kind kind) {
    module_ = module;
    line_ = line;
    file_name_ = name;
    const platform::Behind_Failure failure{module, line, name};
    const bool opened = open_behind(name, failure, append, kind == Kind::Binary, kind == Kind::New_Text);
    if (!opened) Fatal_Open(module, line, name);
}

void Result_File::Close() {
    if (!is_open()) return;
    if (!close()) Fatal_Write(module_, line_, file_name_);
}

namespace {

// A result file's queued open or write that failed ends the run with the
// message its own call would have given.
void Report_Behind_Failure(const platform::Behind_Failure& failure, bool open_failed) {
    if (open_failed) Fatal_Open(failure.module, failure.line, failure.name);
    Fatal_Write(failure.module, failure.line, failure.name);
}

}  // namespace

void Start_Writing_Behind() { platform::write_behind_start(&Report_Behind_Failure); }
