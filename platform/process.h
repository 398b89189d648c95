// Ending the process.
#pragma once

namespace platform {

// Flushes the console and ends the process with the given exit code.
[[noreturn]] void exit_process(int code);

}  // namespace platform
