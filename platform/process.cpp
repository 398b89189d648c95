// The one way the tool ends its process: the console is flushed first, so no
// held-back byte of a message is lost.
#include "platform/process.h"

#include <cstdlib>

#include "platform/console.h"

namespace platform {

void exit_process(int code) {
    console_flush();
    std::exit(code);
}

}  // namespace platform
