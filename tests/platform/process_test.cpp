// The mapping of the program's code at its start: afterwards every page of
// the code is mapped, as the system reports for the mapping that holds it.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/process.h"

namespace {

struct Mapping {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    long size_kb = -1;
    long resident_kb = -1;
};

// The mapping of /proc/self/smaps that holds the address, with its size and
// resident bytes; sizes of -1 where none does.
Mapping Mapping_Of(std::uintptr_t address) {
    Mapping m;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (line.find(':') == std::string::npos || line.find('-') < line.find(' ')) {
            if (head >> std::hex >> from >> dash >> to && dash == '-') {
                inside = address >= from && address < to;
                if (inside) {
                    m.from = from;
                    m.to = to;
                }
                continue;
            }
        }
        if (!inside) continue;
        std::istringstream field(line);
        std::string name;
        long kb = 0;
        field >> name >> kb;
        if (name == "Size:") m.size_kb = kb;
        if (name == "Rss:") {
            m.resident_kb = kb;
            return m;
        }
    }
    return m;
}

}  // namespace

TEST(ProcessTest, TheProgramsCodeIsMappedWholeAtOnce) {
    // In a child whose code is unmapped first, as at a program's start (the
    // pages stay in memory, only the child's mapping of them goes): a piece
    // of it comes back as the child runs, the whole of it by the call.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const Mapping code = Mapping_Of(reinterpret_cast<std::uintptr_t>(&platform::map_program_code));
        if (code.size_kb <= 0) std::_Exit(2);
        madvise(reinterpret_cast<void*>(code.from), code.to - code.from, MADV_DONTNEED);
        platform::map_program_code();
        const Mapping after = Mapping_Of(code.from);
        std::_Exit(after.resident_kb == after.size_kb ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
