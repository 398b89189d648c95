// The entry of the program information table, Name_Pgm_Node: its table line,
// the registration dialogue for a program the table does not know, the guess
// from the source member, and the line appended for a registered program.
#pragma once
#include <string>

#include "foundation/table_nodes.h"

namespace platform {
class File_System;
}

// Said of a registered program whose name a table line could not hold as itself
// (it is used for this run only and not appended to the file).
inline constexpr const char* kUnsavedPgmNameMessage =
    " PROGRAM INFORMATION FILE に追加できない名称の為　この実行でのみ使用する ";

// An entry of the program information table.
class Name_Pgm_Node : public Name_Node {
public:
    Name_Pgm_Node() = default;

    // Code 1: one PGMNAME.DAT line of seven comma-separated fields.
    int Data_Change(int code, const std::string& line);
    // Makes this entry a copy of the source after completing the source: modes
    // '0' and '1' ask the analyst (Key_In), mode '2' looks at the source file.
    void Get_info(Name_Pgm_Node& source, char mode, const std::string& path);
    // The registration dialogue on the console. The end of the input, or 100
    // answers in a row that a question refuses, ends the run (exit code 2).
    void Key_In();
    // The line appended to the program information file for an entry registered
    // during the run; empty for any other entry and for a name that the table
    // could not load back as itself.
    std::string Make_Line() const;
    // Whether the name loads back from a table line as itself.
    bool Name_Can_Be_Saved() const;

    char Get_Analyse_Sw() const { return analyse_sw; }
    char Get_Language() const { return language; }
    void Set_Analyse_Sw(char c) { analyse_sw = c; }
    void Set_Language(char c) { language = c; }

    char analyse_sw = ' ';
    char language = ' ';
    // The run's file system, through which mode '2' reads the source file:
    // the caller sets it on the key (without one, no source is read).
    platform::File_System* files = nullptr;

private:
    void Guess_From_Source(const std::string& path);
};
