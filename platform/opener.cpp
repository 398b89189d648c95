// Opening a result file with the desktop's opener (xdg-open), found on PATH and
// started without a shell and without waiting; recorded instead under TVANTORX_OPEN_LOG.
#include "platform/opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files.h"

extern char** environ;

namespace platform {
namespace {

std::string Find_Program(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::string p(path);
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string dir = p.substr(start, end - start);
        if (!dir.empty()) {
            std::string full = dir + "/" + name;
            if (::access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace

void open_with_associated_app(File_System& files, const std::string& file) {
    if (const char* log = std::getenv("TVANTORX_OPEN_LOG"); log != nullptr && *log != '\0') {
        // Recorded, never run: one line per request, in the order they are made.
        std::ofstream record(log, std::ios::app | std::ios::binary);
        record << file << "\n";
        return;
    }
    const char* off = std::getenv("TVANTORX_NO_OPEN");
    if (off != nullptr && *off != '\0') return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) return;
    std::string opener = Find_Program("xdg-open");
    if (opener.empty()) return;
    std::string arg0 = "xdg-open";
    // The file is found as Windows finds it (case ignored, backslash separator).
    std::string arg1 = files.Resolve(file);
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    // The opener is never waited for: a short-lived intermediate process starts it
    // and ends at once, so the opener belongs to init and leaves no zombie, and the
    // tool's own handling of child processes stays as it was.
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        pid_t pid;
        ::posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
        ::_exit(0);
    }
    if (intermediate > 0) ::waitpid(intermediate, nullptr, 0);
}

}  // namespace platform
