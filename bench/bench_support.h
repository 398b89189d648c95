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
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "platform/console.h"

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

// What one fuzz case found: nothing when it passed; else the text after
// "seed N:" on the failure's line and the kind the summary counts it under
// (no kind: not counted).
struct Fuzz_Verdict {
    std::string line;
    std::string kind;
};

// The loop of a fuzz driver called as `driver [cases] [first seed] [folder]`
// (1000 cases from seed 1 under <temporary folder>/default_folder by default):
// one_case writes the case of the generator seeded with the seed into the work
// folder, runs it and judges it. A failing case's folder is kept as
// <folder>/fail-<seed>/ and the run goes on; then the count of the cases and
// failures and, for each kind, how many failed so. Returns the exit code, 1
// when a case failed.
inline int Fuzz_Main(int argc, char** argv, const char* default_folder,
                     const std::function<Fuzz_Verdict(std::mt19937& rng, const std::filesystem::path& work)>& one_case) {
    namespace fs = std::filesystem;
    const long cases = argc > 1 ? std::atol(argv[1]) : 1000;
    const unsigned long first = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    const fs::path root = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / default_folder;
    fs::create_directories(root);
    const fs::path work = root / "work";
    long failed = 0;
    std::map<std::string, long> kinds;
    for (long i = 0; i < cases; ++i) {
        const unsigned long seed = first + static_cast<unsigned long>(i);
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
        const Fuzz_Verdict verdict = one_case(rng, work);
        if (verdict.line.empty()) continue;
        ++failed;
        if (!verdict.kind.empty()) ++kinds[verdict.kind];
        const fs::path keep = root / ("fail-" + std::to_string(seed));
        fs::remove_all(keep);
        fs::copy(work, keep, fs::copy_options::recursive);
        platform::console_out() << "seed " << seed << ":" << verdict.line << "\n";
    }
    platform::console_out() << cases << " cases, " << failed << " failed" << "\n";
    for (const auto& [k, n] : kinds) platform::console_out() << "  " << n << "  " << k << "\n";
    return failed == 0 ? 0 : 1;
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
