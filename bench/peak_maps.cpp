// What a command's resident memory is made of at its peak: runs the command,
// reads its resident size every few milliseconds and, each time it has grown
// by a step since the last look at the mappings, reads /proc/<pid>/smaps; at
// the end prints the mappings of the largest resident size seen, summed by
// kind:
//   code and data   the executable's own mappings (its code, constants, data)
//   heap            the C library's heap (brk) and stack
//   anonymous       mappings of no file (the node pool's slabs, large blocks
//                   of the C library, other regions mapped by the program),
//                   also split by the size of the mapping
//   files           mappings of other files (shared libraries, files read
//                   through a mapping)
//
//   bench_peak_maps <input-file> <summary-file> <command> [arguments ...]
//
// The command reads the input file and writes to this program's standard
// output and error; the summary file gets one line per kind: "<kind>
// <kilobytes>", then "mapped resident at the last look <kilobytes>" and "peak
// <kilobytes>" (the kernel's maximum resident size of the command, which the
// looks may miss by the growth of a few milliseconds). Exit code: that of the
// command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

long Resident_Kilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

std::string Size_Class(unsigned long long bytes) {
    const unsigned long long mb = bytes >> 20;
    if (mb < 1) return "anonymous, mappings under 1 MB";
    if (mb < 16) return "anonymous, mappings of 1 to 16 MB";
    if (mb < 256) return "anonymous, mappings of 16 to 256 MB";
    return "anonymous, mappings of 256 MB or more";
}

// The resident kilobytes of each kind in the command's mappings just now.
std::map<std::string, long> Read_Maps(pid_t pid, const std::string& exe) {
    std::map<std::string, long> kinds;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, kind;
    while (std::getline(smaps, line)) {
        const auto dash = line.find('-');
        const auto space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            // A mapping's header: range, permissions, offset, device, inode, path.
            const unsigned long long from = std::stoull(line.substr(0, dash), nullptr, 16);
            const unsigned long long to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, path;
            fields >> range >> perms >> offset >> device >> inode;
            std::getline(fields, path);
            path.erase(0, path.find_first_not_of(' '));
            if (path.empty()) kind = Size_Class(to - from);
            else if (path == exe) kind = "code and data";
            else if (path == "[heap]" || path == "[stack]") kind = "heap";
            else if (path[0] == '[') kind = "code and data";  // vdso, vvar
            else kind = "files";
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) kinds[kind] += std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return kinds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_peak_maps <input-file> <summary-file> <command> [arguments ...]\n");
        return 2;
    }
    const int input = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        std::perror(argv[1]);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input, 0);
    pid_t child = -1;
    if (::posix_spawnp(&child, argv[3], &actions, nullptr, argv + 3, environ) != 0) {
        std::perror(argv[3]);
        return 127;
    }
    ::posix_spawn_file_actions_destroy(&actions);
    char exe_buffer[4096] = {};
    std::string exe;
    std::map<std::string, long> at_peak;
    long peak_seen = 0, last_read = 0;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0) {
            std::perror("wait4");
            return 2;
        }
        if (exe.empty()) {
            const ssize_t n = ::readlink(("/proc/" + std::to_string(child) + "/exe").c_str(), exe_buffer,
                                         sizeof exe_buffer - 1);
            if (n > 0) exe.assign(exe_buffer, static_cast<std::size_t>(n));
        }
        const long rss = Resident_Kilobytes(child);
        if (rss > peak_seen) peak_seen = rss;
        // A look at the mappings costs a few milliseconds: one at each growth
        // of 2 % (and 1 MB) since the last one.
        if (rss > last_read + std::max(1024L, last_read / 50)) {
            std::map<std::string, long> kinds = Read_Maps(child, exe);
            long total = 0;
            for (const auto& [kind, kb] : kinds) total += kb;
            if (total >= last_read) {
                at_peak = std::move(kinds);
                last_read = total;
            }
        }
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
    std::FILE* summary = std::fopen(argv[2], "w");
    if (summary == nullptr) {
        std::perror(argv[2]);
        return 2;
    }
    long total = 0;
    for (const auto& [kind, kb] : at_peak) {
        std::fprintf(summary, "%s %ld\n", kind.c_str(), kb);
        total += kb;
    }
    std::fprintf(summary, "mapped resident at the last look %ld\npeak %ld\n", total, usage.ru_maxrss);
    if (std::fclose(summary) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
