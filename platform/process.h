// Ending the process.
#pragma once

namespace platform {

class File_System;

// Flushes the console, closes the output files that the run's file systems
// still hold open (each keeps every byte written to it, and one written over
// in place none of its old bytes behind the new ones) and ends the process
// with the given exit code.
[[noreturn]] void exit_process(int code);

// The file systems whose open output files exit_process closes: a run's file
// system enters itself when it is made and leaves when it is destroyed.
void close_at_exit(File_System* files);
void no_close_at_exit(File_System* files);

}  // namespace platform
