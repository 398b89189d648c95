// The file side of an output file: the system calls that open it, write its
// bytes and close it, shared by the stream buffer that makes them itself and
// by the writer thread that makes them behind the program.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

struct Out_Target {
    std::string name;          // as the writer gave it
    int fd = -1;
    bool pending = false;      // an empty file not yet opened: opened when the first bytes go out
    bool failed = false;       // a write failed since the open
    long long written = 0;     // bytes written to the file since the open
    long long old_size = 0;    // the length of a file written over, cut at close when longer
    unsigned kept = 0;         // the number of the merge whose file this is, kept open after it; 0: none
};

// Opens target.name for writing (append: at its end; make_new: a file made with
// exactly that name, which no file may hold yet). False when it cannot be.
bool Open_Target(Out_Target& target, bool append, bool make_new);
// Writes the bytes as they are; false when the write failed (and every later one is skipped).
bool Write_Target(Out_Target& target, const char* bytes, std::size_t size);
// Cuts a file written over to the bytes written and closes it; false when
// either failed. The target is closed afterwards in any case.
bool Close_Target(Out_Target& target);

}  // namespace platform
