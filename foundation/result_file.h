// The writer of every result file: a Windows text file (line feeds go out as
// CR LF) that ends the run when it cannot be made or when its bytes do not all
// reach it. Each writer opens its file with its own module name and line number;
// the same two name the file in the message of a failed write.
#pragma once
#include <string>

#include "platform/files.h"

class Result_File : public platform::TextOut {
public:
    Result_File() = default;
    // Closes a file still open, without the check: a fatal exit in the middle
    // of a writer leaves what was written.
    ~Result_File() = default;

    // Creates the file afresh (an existing one is emptied), or opens it for
    // appending. A file that cannot be opened ends the run with the two lines
    // "module : line : Define_Open  " and "NAME cannot open ", exit code 2.
    void Open(const char* module, int line, const std::string& name, bool append = false);
    // The same for a binary file (a chart file): every byte goes out as written.
    void Open_Binary(const char* module, int line, const std::string& name);

    // Closes the file opened last. When a write failed or the close did, the run
    // ends with "module : line : Define_Write  " and "NAME cannot write ", exit
    // code 2, with the module and line of the open: a truncated file is never
    // taken for a finished one.
    void Close();

    const std::string& Get_File_Name() const { return file_name_; }

private:
    void Open_File(const char* module, int line, const std::string& name, bool append, bool binary);

    const char* module_ = "";
    int line_ = 0;
    std::string file_name_;
};
