// Writing behind: the system calls of output files (their open, their writes
// and their close) go, in the order the program makes them, to a writer thread,
// so that the next program is analysed while the results of the last one reach
// the disk. The program's own order stays the order of everything it does: any
// other look at the file system or the console waits until every queued call
// before it is done, and a queued call that fails ends the run as the same call
// would have at its place, with the console holding nothing written after it.
#pragma once
#include <cstddef>
#include <string>

#include "platform/out_target.h"

namespace platform {

// What ends the run when a queued call of a file fails: the module and line of
// the writer that opened it and the name it gave, for the message.
struct Behind_Failure {
    const char* module = "";
    int line = 0;
    std::string name;
    // False for a file whose failed writes nobody is told of (the warning
    // file): only its open can fail the run.
    bool write_checked = true;
};

// Ends the run for a failed queued call: open_failed tells the open from a
// write or the close. Never returns.
using Behind_Report = void (*)(const Behind_Failure& failure, bool open_failed);

// From now on the files opened through TextOut::open_behind write behind. The
// writer thread is made here and wakes when enough calls wait for it; the
// calls still queued when the program looks at the file system or the console
// run on the program's own thread at that look.
void write_behind_start(Behind_Report report);

// True once write_behind_start was called.
bool write_behind_active();

// Waits until every queued call is done; a failed one ends the run here.
void write_behind_finish();

// Before a look at the named file (its existence, its bytes, its folder): the
// queued calls are done first when they could change what the look finds, that
// is when the name may be a file of the working folder, where the files that
// write behind are.
void write_behind_before_look(const std::string& name);

namespace behind_detail {

struct File;  // a file that writes behind, owned by the queue

// True while queued calls wait or run.
bool Pending();

// The queued calls of one file, made by CrlfFileBuf.
File* Open(const std::string& name, bool append, bool make_new, const Behind_Failure& failure);
// A file already open (by its own calls) whose later calls are queued.
File* Adopt(const Out_Target& target, const Behind_Failure& failure);
void Write(File* file, const char* bytes, std::size_t size);
// checked: the caller acts on the result (a failure is reported).
void Close(File* file, bool checked);

}  // namespace behind_detail

}  // namespace platform
