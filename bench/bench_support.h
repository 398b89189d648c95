// Helpers shared by the benchmarks and the fuzz drivers: the clock, the peak
// memory, whole files, and one case run in a child process with a time bound.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace bench {

// <chrono> cannot be compiled for the Shift-JIS execution character set.
inline double Now_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline long Peak_Kilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Writes the bytes as they are, making the folders on the way.
inline void Write_File(const std::filesystem::path& p, const std::string& bytes) {
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

inline std::string Read_File(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs body in a child process in the folder, with .stdin as standard input and
// .stdout and .stderr taking the output streams, ended after seconds; the
// child's wait status. The body should end the process itself.
inline int Run_In_Child(const std::filesystem::path& dir, unsigned seconds, const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        if (!std::freopen(".stdin", "rb", stdin) || !std::freopen(".stdout", "wb", stdout) ||
            !std::freopen(".stderr", "wb", stderr))
            ::_exit(127);
        ::setenv("LC_ALL", "C", 1);
        ::alarm(seconds);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// A source line in fixed columns: the sequence number n in columns 1-6, the
// text from column 7, blanks up to column 72, then "BENCH" in columns 73-80.
inline std::string Card(int n, const std::string& text) {
    std::string seq = std::to_string(n % 1000000);
    std::string line = std::string(6 - seq.size(), '0') + seq + text;
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + "BENCH   ";
}

// Makes a fresh working folder under the temporary folder and goes into it:
// ENVDEF1.DAT (trace off, sources in SRC), the given reserved-word table and
// empty program, COPY-name and cross-reference tables. Leave() goes back and
// removes the folder.
class Work_Folder {
public:
    explicit Work_Folder(const std::string& word_table)
        : back_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() / ("tvantorx-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "SRC");
        std::filesystem::current_path(dir_);
        Write_File("ENVDEF1.DAT",
                   "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE "
                   "COPYCROSS.DAT\nFILE_INFO1_CBL_PATH SRC\n\n");
        Write_File("WORDDEF.DAT", word_table);
        for (const char* table : {"PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) Write_File(table, "");
    }
    void Leave() {
        std::filesystem::current_path(back_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path back_;
    std::filesystem::path dir_;
};

}  // namespace bench
