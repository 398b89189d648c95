// The temporary working folder, the fork that runs a child in it with scripted
// input and captured streams, and the run of the real executable.
#include "tests/support/run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/clock.h"

namespace fs = std::filesystem;

namespace tvtest {

// Gives a test a disposable folder and runs code or the tool's executable in it as a child
// process. WorkDir owns the folder, run_forked feeds and captures the child through dot files
// there, run_tool adds the environment and the exec, and Tool_Dir fills in the tables first.
// Parent and child share only the folder, so inputs must be written before a run and results read
// before the WorkDir is destroyed. kFixedEpoch goes both to the tool and to fixed_ctime, so that
// expected time texts match.
const char* const kFixedEpoch = "1765700000";

WorkDir::WorkDir() {
    std::string tmpl = (fs::temp_directory_path() / "tvantorx-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs tmpl's own writable buffer; p points
    // into it and is copied to path_ before tmpl goes.
    char* p = ::mkdtemp(tmpl.data());
    if (p == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = p;
}

WorkDir::~WorkDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor, which would
    // end the test process.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void WorkDir::write(const std::string& name, const std::string& bytes) const {
    fs::path p = fs::path(path_) / name;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string WorkDir::read(const std::string& name) const { return read_file((fs::path(path_) / name).string()); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Sample_Word_Table() { return read_file(source_dir() + "/sample/WORDDEF.DAT"); }

Tool_Dir::Tool_Dir(const std::string& envdef, const std::string& pgmname) {
    write("ENVDEF1.DAT", crlf("EXEC_INFO1_MODE P\n"
                              "FILE_INFO1_WARNING_FILE WARNING.DAT\n"
                              "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
                              "FILE_INFO1_CBL_PATH SRC\n"
                              "FILE_INFO1_CBL_CPY_PATH CPY\n" +
                              envdef + "\n"));
    write("WORDDEF.DAT", Sample_Word_Table());
    write("PGMNAME.DAT", pgmname);
    write("COPYNAME.DAT", "");
    write("COPYCROSS.DAT", "");
}

RunResult Tool_Dir::run(const std::string& input) const {
    return run_tool(*this, input, "TVANTORX_OPEN_LOG=" + path() + "/open.log");
}

std::string Tool_Dir::warnings(const std::string& name) const {
    const std::string w = read(name);
    // The 4 below skips both line ends: "H\r\n\r\nW\r\n" gives "W\r\n". A missing file gives "(no
    // header)", while a header with no warnings gives an empty string.
    const auto body = w.find("\r\n\r\n");
    return body == std::string::npos ? "(no header)" : w.substr(body + 4);
}

bool WorkDir::exists(const std::string& name) const { return fs::exists(fs::path(path_) / name); }

void WorkDir::copy_from(const std::string& fixture_dir) const {
    fs::copy(fixture_dir, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Expects bare line feeds: "A\nB" becomes "A\r\nB", but a text that already has "\r\n"
        // would get a second "\r".
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

std::string source_dir() { return TV_SOURCE_DIR; }

std::string fixed_ctime() {
    ::setenv("TVANTORX_EPOCH", kFixedEpoch, 1);
    ::setenv("TZ", "UTC", 1);
    std::string t = platform::ctime_now();
    return t;
}

RunResult run_forked(const WorkDir& dir, const std::string& input, const std::function<void()>& child) {
    const std::string in_file = dir.path() + "/.stdin";
    const std::string out_file = dir.path() + "/.stdout";
    const std::string err_file = dir.path() + "/.stderr";
    {
        // The inner block closes the stream, so the whole input is in the file before the child
        // opens it.
        std::ofstream f(in_file, std::ios::binary);
        f << input;
    }
    // Output still buffered in the parent would be written again by the child.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        // _exit skips the exit handlers and stream flushes inherited from the test process. 127
        // stands for a failed setup, a body that returned or, under run_tool, a failed exec.
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        if (std::freopen(in_file.c_str(), "rb", stdin) == nullptr) ::_exit(127);
        if (std::freopen(out_file.c_str(), "wb", stdout) == nullptr) ::_exit(127);
        if (std::freopen(err_file.c_str(), "wb", stderr) == nullptr) ::_exit(127);
        ::setenv("LC_ALL", "C", 1);
        child();
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult r;
    // A child ended by a signal has no exit code and gives -1.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = dir.read(".stdout");
    r.err = dir.read(".stderr");
    return r;
}

RunResult run_tool(const WorkDir& dir, const std::string& input, const std::string& extra_env,
                   const std::function<void()>& before_exec) {
    RunResult r = run_forked(dir, input, [&] {
        ::setenv("TVANTORX_NO_OPEN", "1", 1);
        ::setenv("TVANTORX_EPOCH", kFixedEpoch, 1);
        ::setenv("TZ", "UTC", 1);
        std::istringstream envs(extra_env);
        std::string kv;
        while (envs >> kv) {
            // The first '=' splits the entry, so "A=b=c" sets A to "b=c". Values cannot hold white
            // space, which separates entries; an entry naming one of the fixed settings above
            // replaces it.
            auto eq = kv.find('=');
            if (eq != std::string::npos) ::setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
        }
        if (before_exec) before_exec();
        ::execl(TVANTORX_EXE, "tvantorx", static_cast<char*>(nullptr));
    });
    fs::remove(dir.path() + "/.stdin");
    fs::remove(dir.path() + "/.stdout");
    fs::remove(dir.path() + "/.stderr");
    return r;
}

}  // namespace tvtest
