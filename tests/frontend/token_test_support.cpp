#include "tests/frontend/token_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/token.h"
#include "platform/console.h"
#include "platform/process.h"

namespace tvtest {
namespace {

std::string g_result_file;

}  // namespace

Front_Dir::Front_Dir(const std::string& extra) {
    write("ENVDEF1.DAT",
          "EXEC_INFO1_MODE P\n"
          "FILE_INFO1_WARNING_FILE WARNING.DAT\n"
          "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
          "FILE_INFO1_CBL_PATH SRC\n"
          "FILE_INFO1_CBL_CPY_PATH CPY\n" +
              extra + "\n");
    write("WORDDEF.DAT", "");
    write("PGMNAME.DAT", "");
    write("COPYNAME.DAT", "");
    write("COPYCROSS.DAT", "");
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

std::string Card(const std::string& from_column7, const std::string& ident) {
    std::string line = "000100" + from_column7;
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + ident;
}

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

Common_Link1& Child_Config(const std::string& pgm_name) {
    static std::unique_ptr<Common_Link1> cfg;
    static std::string name;
    if (!cfg) cfg = std::make_unique<Common_Link1>();
    if (!cfg->string_pool) cfg->string_pool = std::make_unique<T_Tree_Save<String_Node>>();
    name = pgm_name;
    cfg->pgm_name = &name;
    return *cfg;
}

Child_Result Run_On_Source(const std::string& source, const std::function<void(Common_Link1&)>& body,
                           const std::string& extra, const std::string& input, unsigned seconds) {
    Front_Dir dir(extra);
    dir.source("PGMA", source);
    return Run_Child(
        dir, input, [&body] { body(Child_Config("PGMA")); }, seconds);
}

std::string Show(const Token_Base& t, const std::string& pgm_name) {
    std::string s = t.text + " " + std::to_string(t.line) + ":" + std::to_string(t.column) + " " + t.kind + " " +
                    std::to_string(t.gap);
    if (!t.before.empty()) s += " <" + t.before;
    if (t.source != nullptr && *t.source != pgm_name) s += " @" + *t.source;
    return s;
}

void Put_Token_Stream(const std::string& pgm_name) {
    Common_Link1& cfg = Child_Config(pgm_name);
    auto tok = std::make_unique<TokenCob>(&cfg);
    for (int i = 0; i < 1000000; ++i) {
        Token_Base* t = tok->Token_Next(&cfg);
        if (t->eof == 1) break;
        Put_Result(Show(*t, pgm_name));
    }
    Put_Result("lines " + std::to_string(tok->cnt_line_member) + " " + std::to_string(tok->cnt_line_all) +
               " comments " + std::to_string(tok->cnt_comment) + " " + std::to_string(tok->cnt_comment_all));
}

std::vector<std::string> Result_Lines(const Child_Result& r) {
    std::vector<std::string> lines;
    std::istringstream in(r.result);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

}  // namespace tvtest
