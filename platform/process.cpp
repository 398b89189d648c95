// The one way the tool ends its process: the console is flushed first, so no
// held-back byte of a message is lost, and files written over in place are cut.
#include "platform/process.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/write_behind.h"

namespace platform {

void exit_process(int code) {
    console_flush();
    close_files_written_over();
    write_behind_finish();
    std::exit(code);
}

}  // namespace platform
