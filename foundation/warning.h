// The warning writer: one line in the warning file for each problem found in the
// analysed source. The file is made afresh at start-up with a dated header.
#pragma once
#include <string>

#include "platform/files.h"

class Common_Link1;

class Warning {
public:
    // Creates the file named by file-name slot 5 (FILE_INFO1_WARNING_FILE),
    // emptying an existing one, and writes the header followed by an empty line.
    // A file that cannot be made, or whose header cannot be written, ends the run.
    explicit Warning(Common_Link1* lk);
    ~Warning();
    Warning(const Warning&) = delete;
    Warning& operator=(const Warning&) = delete;

    // Writes "program module line word message" (single blanks between) and flushes
    // the line, so the file is complete whenever it is opened. The program name is
    // empty while none is set. The first line that does not reach the file ends
    // the run ("common1 : 1218 : Define_Write  ", "NAME cannot write ", exit
    // code 2); a line written while that end saves the run's registrations is
    // left out.
    void Write(Common_Link1* lk, const std::string& module, int line, const std::string& word,
               const std::string& message);

    // 1 once a warning was written, else 0.
    int Get_Write_Sw() const { return write_sw; }

private:
    // Flushes what was written; a failed write ends the run.
    void Flush_Line();

    char write_sw = 0;
    bool failed = false;  // a write failed: the run is ending
    std::string file_name;
    platform::TextOut out;
};
