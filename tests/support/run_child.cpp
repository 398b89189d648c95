// A piece of the tool run in a child process with a time bound; the lines it reports
// go to a result file in the working folder, read back by the parent.
#include "tests/support/run_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/process.h"

namespace tvtest {
namespace {

std::string g_result_file;

}  // namespace

Child_Result Run_Child(const WorkDir& dir, const std::string& input, const std::function<void()>& body,
                       unsigned seconds) {
    const std::string result_file = dir.path() + "/.result";
    { std::ofstream r(result_file, std::ios::binary); }
    RunResult run = run_forked(dir, input, [&] {
        g_result_file = result_file;
        ::alarm(seconds);
        body();
        platform::exit_process(0);
    });
    Child_Result r;
    r.exit_code = run.exit_code;
    r.out = run.out;
    r.err = run.err;
    r.result = dir.read(".result");
    return r;
}

int Checks_In_Child(const std::function<void(const std::function<void(bool)>& check)>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        int failed = 0;
        int checks = 0;
        body([&](bool ok) {
            ++checks;
            if (!ok && failed == 0) failed = checks;
        });
        std::_Exit(failed > 255 ? 255 : failed);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void Put_Result(const std::string& line) {
    static std::ofstream f(g_result_file, std::ios::binary | std::ios::app);
    f << line << "\n";
    f.flush();
}

}  // namespace tvtest
