// Running the real tvantorx in a temporary working folder.
#pragma once
#include <functional>
#include <string>

namespace tvtest {

struct RunResult {
    int exit_code = -1;
    std::string out;  // standard output, bytes as written
    std::string err;  // standard error
};

// A fresh temporary folder, removed when the object goes.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes a file below the folder exactly as given (no line-end change).
    void write(const std::string& name, const std::string& bytes) const;
    // Reads a file below the folder; empty when missing.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Copies every file of a fixture folder (recursively) into this folder.
    void copy_from(const std::string& fixture_dir) const;

private:
    std::string path_;
};

// Forks a child that works in the folder with the bytes on its standard input,
// its standard output and error caught in files and LC_ALL=C, and runs child
// there, which ends the process itself (a child that returns exits with 127).
// The parent waits and reads the exit code and both outputs.
RunResult run_forked(const WorkDir& dir, const std::string& input, const std::function<void()>& child);

// Runs tvantorx in the folder with LC_ALL=C, the opener off, a fixed clock, and the
// given bytes on standard input. extra_env holds "NAME=value" entries;
// before_exec, when given, runs in the child just before the tool starts (to
// set a limit of the process, say).
RunResult run_tool(const WorkDir& dir, const std::string& input, const std::string& extra_env = "",
                   const std::function<void()>& before_exec = nullptr);

// A working folder for whole runs: ENVDEF1.DAT with the trace off, the warning
// file WARNING.DAT, the COPY cross-reference file COPYCROSS.DAT, sources in SRC
// and COPY members in CPY, then the given configuration lines; the sample
// reserved-word table, the program table as given (bytes as they are), and
// empty COPY-name and COPY cross-reference tables.
class Tool_Dir : public WorkDir {
public:
    explicit Tool_Dir(const std::string& envdef = "", const std::string& pgmname = "");
    // Runs the tool with the requests to open files recorded in open.log.
    RunResult run(const std::string& input) const;
    // The requests to open files, one line each.
    std::string opened() const { return read("open.log"); }
    // The warning lines after the file's header and its empty line.
    std::string warnings(const std::string& name = "WARNING.DAT") const;
};

// The fixed clock of run_tool and its ctime text.
extern const char* const kFixedEpoch;
std::string fixed_ctime();

// Turns "\n" into "\r\n", for expected result files written in tests.
std::string crlf(const std::string& text);

// The bytes of a file; empty when missing.
std::string read_file(const std::string& path);

// sample/WORDDEF.DAT of the repository, the reserved-word table of real runs.
std::string Sample_Word_Table();

// The folder of the repository's sources.
std::string source_dir();

}  // namespace tvtest
