// A warning file whose bytes do not reach it ends the run as a result file
// does: the write message, exit code 2, no pause and no file opened, the
// programs registered so far appended to the program information file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;

const std::string kWriteFailed = "common1 : 1218 : Define_Write  \nWARNING.DAT cannot write \n";

// A program whose 40 names have no definition: a warning line for each.
std::string Undefined_Names_Program() {
    std::string text = "000100 IDENTIFICATION DIVISION.\n"
                       "000200 PROGRAM-ID. PGMA.\n"
                       "000300 PROCEDURE DIVISION.\n";
    for (int i = 10; i < 30; ++i) {
        text += "000400     MOVE UNDEF-" + std::to_string(i) + " TO UNDEF-" + std::to_string(i + 20) + ".\n";
    }
    return crlf(text + "000500     STOP RUN.\n");
}

bool Ends_With(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WarningFile, AHeaderThatCannotBeWrittenEndsTheRunAtStartUp) {
    tvtest::Tool_Dir dir("", "PGMA,C,Y,,,,A\r\n");
    dir.write("SRC/PGMA", Undefined_Names_Program());
    ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/WARNING.DAT").c_str()), 0);  // a full disk
    const tvtest::RunResult r = dir.run("PGMA\n");
    EXPECT_EQ(r.exit_code, 2);
    // Before the program is asked for.
    EXPECT_EQ(r.err, kWriteFailed);
    EXPECT_FALSE(dir.exists("open.log"));
}

TEST(WarningFile, AWarningThatCannotBeWrittenEndsTheRunWithTheRegistrationsSaved) {
    // PGMA is registered through the dialogue, then its analysis writes more
    // warnings than a file may hold: every file of the process stops at 1 KB,
    // a limit that the console's error stream and the program table stay under.
    tvtest::Tool_Dir dir("DISPATCH_INFO1_COB_FILE1 pgmana06.dat\n");
    dir.write("SRC/PGMA", Undefined_Names_Program());
    const tvtest::RunResult r =
        tvtest::run_tool(dir, "PGMA\nC\nd\nY\n", "TVANTORX_OPEN_LOG=" + dir.path() + "/open.log", [] {
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(Ends_With(r.err, tvtest::kAnalyse + kWriteFailed)) << r.err;
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGMA,C,Y,,,,d\r\n");
    EXPECT_FALSE(dir.exists("PGMApgmana03.dat"));
    EXPECT_FALSE(dir.exists("open.log"));
}

}  // namespace
