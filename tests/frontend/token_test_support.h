// Test support for the character reader and the tokenizers: a working folder
// with a configuration, members written in fixed columns, and runs of the
// classes in a child process with scripted standard input and a time bound.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_child.h"
#include "tests/support/run_tool.h"

class Common_Link1;
struct Token_Base;
class Token;
class Characte;

namespace tvtest {

// A working folder with ENVDEF1.DAT (trace off, warning file WARNING.DAT,
// sources in SRC, COPY members in CPY) and empty tables.
class Front_Dir : public WorkDir {
public:
    // extra: further ENVDEF1.DAT lines ("KEY value\n").
    explicit Front_Dir(const std::string& extra = "");
    void source(const std::string& name, const std::string& bytes) const { write("SRC/" + name, bytes); }
    void member(const std::string& name, const std::string& bytes) const { write("CPY/" + name, bytes); }
};

// The lines of a member joined with line feeds, each line ended by one.
std::string Lines(const std::vector<std::string>& lines);

// A line in fixed columns: sequence number in columns 1-6, the text from column
// 7, blanks up to column 72, then ident in columns 73-80.
std::string Card(const std::string& from_column7, const std::string& ident = "IDENT   ");

// In the child: the configuration read from the folder, with the program name set.
Common_Link1& Child_Config(const std::string& pgm_name);

// Runs body in a child in a fresh folder (extra ENVDEF1.DAT lines) whose program
// PGMA has the given source; body gets the child's configuration for PGMA.
Child_Result Run_On_Source(const std::string& source, const std::function<void(Common_Link1&)>& body,
                           const std::string& extra = "", const std::string& input = "", unsigned seconds = 10);

// One token as a line: text, line:column, kind, gap, then "<" and the text
// before replacement when replaced, "@" and the member when not the program.
std::string Show(const Token_Base& t, const std::string& pgm_name);

// In the child: tokenizes the program (TokenCob over Child_Config) and puts one
// line per token, the end-of-source token excluded, then the four counts.
void Put_Token_Stream(const std::string& pgm_name);

// In the child: the same for a tokenizer already made on cfg.
void Put_Stream(Token& tok, Common_Link1& cfg, const std::string& pgm_name);

// In the child: reads the reader's records to the end and puts them as runs of
// adjacent characters, "line:column|text" (joined: all the text on one line),
// then "eof" with the record's line and column and the reader's line count.
void Put_Records(Characte& reader, Common_Link1& cfg, bool joined = false);

// A card with each text at its column (from 1), blanks between them.
std::string Card_At(const std::vector<std::pair<int, std::string>>& fields);

// The warning lines of the folder's warning file, after its header and empty line.
std::vector<std::string> Warning_Lines(const WorkDir& dir);

// The progress lines of a child's standard output, the configuration echo left
// out and the readers' build date shown as DATE.
std::string Progress_Lines(const Child_Result& r);

// The lines of a child's result.
std::vector<std::string> Result_Lines(const Child_Result& r);

}  // namespace tvtest
