#include "tests/support/run_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/process.h"

namespace tvtest {
namespace {

std::string g_result_file;

}  // namespace

Child_Result Run_Child(const WorkDir& dir, const std::string& input, const std::function<void()>& body,
                       unsigned seconds) {
    const std::string in_file = dir.path() + "/.stdin";
    const std::string out_file = dir.path() + "/.stdout";
    const std::string err_file = dir.path() + "/.stderr";
    const std::string result_file = dir.path() + "/.result";
    {
        std::ofstream f(in_file, std::ios::binary);
        f << input;
        std::ofstream r(result_file, std::ios::binary);
    }
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        if (std::freopen(in_file.c_str(), "rb", stdin) == nullptr) ::_exit(127);
        if (std::freopen(out_file.c_str(), "wb", stdout) == nullptr) ::_exit(127);
        if (std::freopen(err_file.c_str(), "wb", stderr) == nullptr) ::_exit(127);
        ::setenv("LC_ALL", "C", 1);
        g_result_file = result_file;
        ::alarm(seconds);
        body();
        platform::exit_process(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Child_Result r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = dir.read(".stdout");
    r.err = dir.read(".stderr");
    r.result = dir.read(".result");
    return r;
}

void Put_Result(const std::string& line) {
    static std::ofstream f(g_result_file, std::ios::binary | std::ios::app);
    f << line << "\n";
    f.flush();
}

}  // namespace tvtest
