// The writer of the result files: CR LF lines, and a file that cannot be made or
// whose bytes do not all reach it ends the run naming the file, never leaving a
// truncated file that looks finished.
#include "foundation/result_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/foundation/expect_fatal.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::WorkDir;

TEST(ResultFile, WritesCrLfLinesAndClosesQuietly) {
    WorkDir dir;
    dir.write("OUT.DAT", "an older and longer content\r\n");
    const std::string name = dir.path() + "/out.dat";  // found whatever its case
    const std::string err = Error_Stream_Of(dir, [&] {
        Result_File f;
        f.Open("word", 10, name);
        f << "a\tb\n" << 12 << "\n";
        f.Close();
        f.Open("word", 11, name, true);
        f << "c\n";
        f.Close();
        f.Close();  // a second close does nothing
    }, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(dir.read("OUT.DAT"), "a\tb\r\n12\r\nc\r\n");
}

TEST(ResultFile, FailuresEndTheRunNamingTheFile) {
    WorkDir dir;
    dir.write("SUB/x", "");
    const std::string missing = dir.path() + "/NODIR/R.DAT";
    const std::string folder = dir.path() + "/SUB";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string err;
    };
    const Case cases[] = {
        {"a folder that does not exist", [&] { Result_File().Open("vantor", 30, missing); },
         "vantor : 30 : Define_Open  \n" + missing + " cannot open \n"},
        {"a folder in the file's place", [&] { Result_File().Open("vantor", 31, folder); },
         "vantor : 31 : Define_Open  \n" + folder + " cannot open \n"},
        {"a full disk, found at the close",
         [&] {
             Result_File f;
             f.Open("tvantorx", 32, "/dev/full");
             f << "header\n";
             f.Close();
         },
         "tvantorx : 32 : Define_Write  \n/dev/full cannot write \n"},
        {"a full disk, found while writing",
         [&] {
             Result_File f;
             f.Open("word", 33, "/dev/full");
             for (int i = 0; i < 100000; ++i) f << "a line of a long listing\n";
             f.Close();
         },
         "word : 33 : Define_Write  \n/dev/full cannot write \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Error_Stream_Of(dir, c.call, 2), c.err) << c.what;
}

}  // namespace
