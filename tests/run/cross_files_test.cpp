// The run's cross-program result files of a whole run over a small program
// tree, compared byte for byte: MAINPGM (batch) calls SUBA by a literal and
// SUBB through a data item that receives a literal; SUBA calls SUBC and
// MAINPGM again; SUBB, a CICS program, LINKs to SUBC, XCTLs to SUBD, sends a
// map and a text; SUBD sends a text and returns with a TRANSID that starts
// MAINPGM. The CALL level limit is 3.
//
// tests/run/cross_files/tree: input/ is the working folder (the reference word
// table of the sample is added), STDIN.TXT what the analyst types, expected/
// the eight files of the run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

namespace {

using tvtest::run_tool;
using tvtest::RunResult;
using tvtest::WorkDir;

const std::string kCase = tvtest::source_dir() + "/tests/run/cross_files/tree";
const char* const kFiles[] = {"pgmana04.dat", "pgmana05.dat", "pgmana06.dat", "pgmana07.dat",
                              "pgmana08.dat", "pgmana09.dat", "pgmana15.dat", "pgmana20.dat"};

void Expect_Files(const WorkDir& dir) {
    for (const char* file : kFiles) {
        EXPECT_TRUE(dir.exists(file)) << file;
        EXPECT_EQ(dir.read(file), tvtest::read_file(kCase + "/expected/" + file)) << file;
    }
}

TEST(CrossFiles, TheEightFilesOfAProgramTreeAndASecondRunReplacesThem) {
    WorkDir dir;
    dir.copy_from(kCase + "/input");
    dir.write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    // Files of an earlier run stand in the folder.
    for (const char* file : kFiles) dir.write(file, "a file of an earlier run\r\nwith two lines\r\n");
    const std::string input = tvtest::read_file(kCase + "/STDIN.TXT");
    RunResult r = run_tool(dir, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    Expect_Files(dir);
    // The same run again: every file is made afresh, nothing accumulates.
    r = run_tool(dir, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    Expect_Files(dir);
}

TEST(CrossFiles, ANamedProgramOverTheLimitStillGetsTheEightFiles) {
    WorkDir dir;
    dir.copy_from(kCase + "/input");
    dir.write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    std::string envdef = dir.read("ENVDEF1.DAT");
    envdef.replace(envdef.find("LIMIT_LEVEL_ANALYSIS 3"), 22, "LIMIT_LEVEL_ANALYSIS 0");
    dir.write("ENVDEF1.DAT", envdef);
    const RunResult r = run_tool(dir, tvtest::read_file(kCase + "/STDIN.TXT"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana04.dat"), "MAINPGM\tBatch main\r\n");
    for (const char* file : {"pgmana05.dat", "pgmana06.dat", "pgmana07.dat", "pgmana08.dat", "pgmana09.dat",
                             "pgmana15.dat"}) {
        EXPECT_TRUE(dir.exists(file)) << file;
        EXPECT_EQ(dir.read(file), "") << file;
    }
    EXPECT_EQ(dir.read("pgmana20.dat"), "A\t20\t30\t5\r\n1\t13\t17\tMAINPGM\tMAINPGM\tBatch main\tCALL\t\t\r\n");
}

}  // namespace
