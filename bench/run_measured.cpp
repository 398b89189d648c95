// Runs one command and measures it alone: the time from its start to its end
// by a clock of nanoseconds, the processor time it took (user and system), and
// its peak memory (the maximum resident set of the command and of every process
// it waited for). The bench script compares tvantorx with the compiler this
// way, both measured alike, without the start of any wrapper and in finer steps
// than the hundredths of a second that /usr/bin/time prints, too coarse for a
// run of 20 milliseconds. The command is started by posix_spawn, which does
// not copy this program's memory first as fork does: on this virtual machine
// a fork and the copy that the exec then drops took about a millisecond, which
// the time of a short command would have counted as its own.
//
//   bench_run_measured <limit-seconds> <input-file> <figures-file> <command> [arguments ...]
//
// The command reads the input file (/dev/null for none) and writes to this
// program's standard output and error. A command still running after the limit
// is killed. Writes one line to the figures file: "<seconds> <kilobytes> <exit
// code> <cpu-seconds>"; the exit code is 128 + the signal for a command that a
// signal ended, 124 for one the limit ended (as timeout tells it), 127 for a
// command that could not be started.
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

volatile sig_atomic_t timed_out = 0;
pid_t child = -1;

void On_Alarm(int) {
    timed_out = 1;
    if (child > 0) ::kill(child, SIGKILL);
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: bench_run_measured <limit-seconds> <input-file> <figures-file> <command> [arguments ...]\n");
        return 2;
    }
    const long limit = std::strtol(argv[1], nullptr, 10);
    const int input = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        std::perror(argv[2]);
        return 2;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0 || ::posix_spawn_file_actions_adddup2(&actions, input, 0) != 0) {
        std::perror("posix_spawn_file_actions");
        return 2;
    }
    const int spawned = ::posix_spawnp(&child, argv[4], &actions, nullptr, argv + 4, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // As a shell tells a command it cannot run.
        errno = spawned;
        std::perror(argv[4]);
        std::FILE* figures = std::fopen(argv[3], "w");
        if (figures == nullptr) return 2;
        std::fprintf(figures, "0.0000 0 127 0.000\n");
        return std::fclose(figures) == 0 ? 0 : 2;
    }
    struct sigaction alarm_action {};
    alarm_action.sa_handler = On_Alarm;
    ::sigaction(SIGALRM, &alarm_action, nullptr);
    if (limit > 0) ::alarm(static_cast<unsigned>(limit));
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            return 2;
        }
    }
    timespec end{};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    ::alarm(0);
    const double elapsed =
        static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
    int code = 0;
    if (timed_out) code = 124;
    else if (WIFEXITED(status)) code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) code = 128 + WTERMSIG(status);
    std::FILE* figures = std::fopen(argv[3], "w");
    if (figures == nullptr) {
        std::perror(argv[3]);
        return 2;
    }
    std::fprintf(figures, "%.4f %ld %d %.3f\n", elapsed, usage.ru_maxrss, code,
                 Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
    return std::fclose(figures) == 0 ? 0 : 2;
}
