#include "platform/process.h"

#include <cstdlib>

#include "platform/console.h"

namespace platform {

void exit_process(int code) {
    console_flush();
    std::exit(code);
}

}  // namespace platform
