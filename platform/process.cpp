// The one way the tool ends its process: the console is flushed first, so no
// held-back byte of a message is lost, and files written over in place are cut.
// And the mapping of the program's code ahead of its use.
#include "platform/process.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

// The first byte of the program's image and the end of its code, as the
// linker marks them.
extern "C" char __executable_start[];
extern "C" char etext[];
#endif

#include "platform/console.h"
#include "platform/files.h"
#include "platform/write_behind.h"

namespace platform {

void map_program_code() noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_READ)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(__executable_start) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(etext) + page - 1) & ~(page - 1);
    // An older system refuses the advice: nothing is lost.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ);
#endif
}

void exit_process(int code) {
    console_flush();
    close_files_written_over();
    write_behind_finish();
    std::exit(code);
}

}  // namespace platform
