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

}  // namespace bench
