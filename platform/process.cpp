// The one way the tool ends its process: the console is flushed first, so no
// held-back byte of a message is lost, and the output files still open are
// closed, so that each holds what was written to it.
#include "platform/process.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"

namespace platform {
namespace {

// The file systems alive now, the newest last. A run makes one; a test may
// make a few, one after the other.
std::vector<File_System*>& Live_File_Systems() {
    static std::vector<File_System*> files;
    return files;
}

}  // namespace

void close_at_exit(File_System* files) { Live_File_Systems().push_back(files); }

void no_close_at_exit(File_System* files) {
    auto& live = Live_File_Systems();
    live.erase(std::remove(live.begin(), live.end(), files), live.end());
}

void exit_process(int code) {
    console_flush();
    for (File_System* files : Live_File_Systems()) files->Close_Open_Outputs();
    std::exit(code);
}

}  // namespace platform
