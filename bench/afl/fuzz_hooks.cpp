// Run hooks linked into the fuzzing build of tvantorx only (bench/fuzz-afl.sh).
// The tool reads no argument: its input is the working folder and the console.
// So that AFL++ can drive it with one case file, Prepare_Fuzz_Run runs before
// main (the linker wraps main) in every child that the fork server starts (the
// fork server starts in a constructor, before main) and, when the variables
// below are set:
//   - makes the working folder (the current folder) a fresh copy of the folder
//     TVANTORX_FUZZ_TEMPLATE names, so that no run sees what an earlier one
//     wrote (result files, programs appended to the program table);
//   - places the case file TVANTORX_FUZZ_CASE as TVANTORX_FUZZ_KIND says:
//       member:PATH   the case is the file PATH of the working folder (a
//                     source member, say);
//       tables        the case holds several files, each begun by a line
//                     "%%N": 0 ENVDEF1.DAT, 1 WORDDEF.DAT, 2 PGMNAME.DAT,
//                     3 COPYNAME.DAT, 4 COPYCROSS.DAT, 5 PGMLIST.DAT, 6 the
//                     console input; bytes before the first such line belong
//                     to ENVDEF1.DAT; a file the case does not hold keeps the
//                     template's;
//   - opens standard input afresh from TVANTORX_FUZZ_CONSOLE (or from the
//     console section of a tables case), so every child reads the console
//     answers from their start.
// Without TVANTORX_FUZZ_CASE the build behaves as the tool itself.
//
// Most of a short case's time under the fork server went to the sanitizers'
// exit handlers, which unregister every global of the program one by one.
// With TVANTORX_FUZZ_FAST_EXIT set, the end of the run (a return from main or
// a call of exit) flushes the standard streams and ends the process with
// _exit instead. The leak check also runs at exit, so repro and replay leave
// the variable unset and end the run the ordinary way. (Deferring the fork
// server to main was tried as well: it made every child slower, since the
// child then copies the pages that the start-up wrote.)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

// main of the tool, wrapped by the linker (--wrap=main).
extern "C" int __real_main(int argc, char** argv);
extern "C" int __wrap_main(int argc, char** argv);
// exit, wrapped by the linker (--wrap=exit) for every call in the tool.
extern "C" [[noreturn]] void __real_exit(int code);
extern "C" [[noreturn]] void __wrap_exit(int code);

namespace {

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string Read_All(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void Write_All(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Everything in the current folder removed, then the template copied in.
void Reset_Working_Folder(const char* tmpl) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(".", ec)) fs::remove_all(e.path(), ec);
    fs::copy(tmpl, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

void Console_From(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) fd = ::open("/dev/null", O_RDONLY);
    if (fd >= 0 && fd != 0) {
        ::dup2(fd, 0);
        ::close(fd);
    }
}

// Splits a tables case at its "%%N" lines; returns the console file written,
// or the empty text when the case holds no console section.
std::string Split_Tables(const std::string& bytes, const std::string& console_path) {
    static const char* const names[] = {"ENVDEF1.DAT", "WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT",
                                        "COPYCROSS.DAT", "PGMLIST.DAT"};
    std::string parts[7];
    bool present[7] = {true, false, false, false, false, false, false};
    int current = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(pos, next - pos);
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.pop_back();
        if (bare.size() == 3 && bare[0] == '%' && bare[1] == '%' && bare[2] >= '0' && bare[2] <= '6') {
            current = bare[2] - '0';
            present[current] = true;
            parts[current].clear();
        } else {
            parts[current] += line;
        }
        pos = next;
    }
    for (int i = 0; i < 6; ++i)
        if (present[i]) Write_All(names[i], parts[i]);
    if (!present[6]) return std::string();
    Write_All(console_path, parts[6]);
    return console_path;
}

void Prepare_Fuzz_Run() {
    const char* case_file = Env("TVANTORX_FUZZ_CASE");
    if (!case_file) return;
    if (const char* tmpl = Env("TVANTORX_FUZZ_TEMPLATE")) Reset_Working_Folder(tmpl);
    const std::string kind = Env("TVANTORX_FUZZ_KIND") ? Env("TVANTORX_FUZZ_KIND") : "";
    std::string console = Env("TVANTORX_FUZZ_CONSOLE") ? Env("TVANTORX_FUZZ_CONSOLE") : "/dev/null";
    const std::string bytes = Read_All(case_file);
    if (kind.rfind("member:", 0) == 0) {
        Write_All(kind.substr(7), bytes);
    } else if (kind == "tables") {
        std::string own = Split_Tables(bytes, std::string(case_file) + ".console");
        if (!own.empty()) console = own;
    }
    Console_From(console);
}

// The process ends here; see the notes at the top.
[[noreturn]] void End_Run(int code) {
    if (Env("TVANTORX_FUZZ_FAST_EXIT")) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        ::_exit(code);
    }
    __real_exit(code);
}

}  // namespace

int __wrap_main(int argc, char** argv) {
    Prepare_Fuzz_Run();
    End_Run(__real_main(argc, argv));
}

void __wrap_exit(int code) { End_Run(code); }
