// The mapping of the program's code, and ending the process.
#pragma once

namespace platform {

// Maps the whole of the program's machine code at once, ahead of its use: a
// run of many short analyses goes through nearly all of it, and on a virtual
// machine each page fault that maps a piece costs several microseconds, where
// one call maps them all. Where the system cannot, the code is mapped piece by
// piece as before.
void map_program_code() noexcept;

// Flushes the console and ends the process with the given exit code.
[[noreturn]] void exit_process(int code);

}  // namespace platform
