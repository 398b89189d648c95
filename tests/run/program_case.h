// The end-to-end cases that run one program of a fixture folder alone and
// compare some of its result files and its warnings with the files of
// expected/<case> there, byte for byte.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace tvtest {

struct Program_Case {
    const char* name;      // the folder of expected files, and the test's name
    const char* program;
    const char* shift;     // SW_INFO1_SHIFT
    std::vector<const char*> files;  // result files, after the program name
};

// Shown by its name when a case fails.
inline void PrintTo(const Program_Case& c, std::ostream* out) { *out << c.name; }

// Runs the case's program from folder/SRC in the working folder, which holds
// whatever else the program needs, and compares.
inline void Expect_Program_Results(const Tool_Dir& dir, const std::string& folder, const Program_Case& c) {
    dir.write(std::string("SRC/") + c.program, read_file(folder + "/SRC/" + c.program));
    const RunResult r = dir.run(std::string(c.program) + "\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string expected = folder + "/expected/" + c.name + "/";
    for (const char* file : c.files) {
        const std::string result = std::string(c.program) + file;
        EXPECT_EQ(dir.read(result), read_file(expected + result)) << result;
    }
    EXPECT_EQ(dir.warnings(), read_file(expected + "WARNING.DAT"));
}

}  // namespace tvtest
