// The per-program result files of whole runs, compared byte for byte.
//
// Every folder below tests/run/result_files is one case: input/ is the working
// folder (the reference word table of the sample is added), STDIN.TXT what the
// analyst types, expected/ the result files the run must write. Every expected
// file must match exactly, and every per-program file the run writes must have
// an expected file, so a file that appears, disappears or changes shows in the
// diff of the expected folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/run_tool.h"

namespace fs = std::filesystem;

namespace {

using tvtest::run_tool;
using tvtest::RunResult;
using tvtest::WorkDir;

const std::string kCases = tvtest::source_dir() + "/tests/run/result_files";

// The per-program files of a folder: names with "pgmana" after the first byte.
std::set<std::string> Result_Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find("pgmana") != std::string::npos && name.find("pgmana") > 0) names.insert(name);
    }
    return names;
}

// A working folder made from a case's input folder.
class Case_Dir : public WorkDir {
public:
    explicit Case_Dir(const std::string& name) {
        copy_from(kCases + "/" + name + "/input");
        write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    }
};

// Runs the case and compares. With stale set, every expected file is first
// left in the folder with other bytes, as an earlier run would leave it.
void Expect_Case(const std::string& name, bool stale = false) {
    SCOPED_TRACE(name);
    Case_Dir dir(name);
    const fs::path expected = kCases + "/" + name + "/expected";
    const std::set<std::string> want = Result_Names(expected);
    if (stale) {
        for (const std::string& file : want) dir.write(file, "a file of an earlier run\r\nwith two lines\r\n");
    }
    const RunResult r = run_tool(dir, tvtest::read_file(kCases + "/" + name + "/STDIN.TXT"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const std::string& file : want) {
        // An empty expected file stands for a file that must exist and be empty.
        EXPECT_TRUE(dir.exists(file)) << file;
        EXPECT_EQ(dir.read(file), tvtest::read_file(expected / file)) << file;
    }
    for (const std::string& file : Result_Names(dir.path())) {
        if (want.count(file) == 0) ADD_FAILURE() << "unexpected result file " << file;
    }
}

// The main line performs a paragraph range THRU its exit and a section that
// performs a paragraph of its own: the drawing script of the PERFORM tree has
// a root of two rows with both connectors, the section's box one line on to
// its child.
TEST(ResultFiles, LevelEightyEightEvaluateCopyReplacingAndNestedPerforms) { Expect_Case("evalpgm"); }

// Files and a report described in the data division, a linkage record of
// PROCEDURE DIVISION USING, sections with a PERFORM THRU and a PERFORM of a
// paragraph inside another section, a DISPLAY of a group item.
TEST(ResultFiles, FilesReportLinkageAndSections) { Expect_Case("rptpgm"); }

// EXEC CICS file, queue, map and program-transfer commands beside CALL: the
// file and map listings, and the called programs condensed by callee, with the
// XCTL data item listed once for itself and once for the literal moved into it.
TEST(ResultFiles, CicsCommandsAndCalls) { Expect_Case("cicspgm"); }

// A batch program that reads one file into a working record and writes
// another from it, then calls a sub-program through a data item that a literal
// was moved into: with two CALL levels both programs write their own files.
TEST(ResultFiles, BatchFilesAndASubProgramCalledThroughADataItem) { Expect_Case("batchpgm"); }

// A CICS program that receives and sends a map, links to a program named by a
// literal and transfers to one named through a data item; with one CALL level
// the callees are skipped. Without GOBACK, STOP or PERFORM the main line of
// its PERFORM tree ends at line 0.
TEST(ResultFiles, CicsMapsLinkAndXctl) { Expect_Case("cicsmap"); }

// A program with SPECIAL-NAMES and a SCREEN SECTION that is displayed and
// accepted, an IF of a COPY member in the procedure division that performs a
// paragraph, and an EVALUATE: the screen's record layout, its update and
// read descriptions, and in the PERFORM tree the member's PERFORM under the
// main line with the member's own line.
TEST(ResultFiles, ScreenSectionSpecialNamesAndAPerformInACopyMember) { Expect_Case("scrpgm"); }

TEST(ResultFiles, TheFilesOfAnEarlierRunAreMadeAfresh) { Expect_Case("evalpgm", true); }

TEST(ResultFiles, AProgramWithoutADescriptionHasAnEmptySecondFieldInItsCounts) {
    Case_Dir dir("evalpgm");
    dir.write("PGMNAME.DAT", "EVALPGM,C,Y,,,,\r\n");
    const RunResult r = run_tool(dir, "EVALPGM\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("EVALPGMpgmana04.dat"), "EVALPGM\t\t39\t42\t0\t0\t6\t6\t5\t8\r\n");
}

TEST(ResultFiles, AFileThatCannotBeMadeEndsTheRunAndLeavesTheFilesBeforeIt) {
    Case_Dir dir("evalpgm");
    // A folder of the file's name: the file cannot be opened for output.
    std::filesystem::create_directory(dir.path() + "/EVALPGMpgmana07.dat");
    const RunResult r = run_tool(dir, "EVALPGM\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, " ソース指定　: word : 6541 : Define_Open  \nEVALPGMpgmana07.dat cannot open \n");
    const fs::path expected = kCases + "/evalpgm/expected";
    for (const char* file : {"EVALPGMpgmana03.dat", "EVALPGMpgmana04.dat", "EVALPGMpgmana05.dat", "EVALPGMpgmana06.dat"}) {
        EXPECT_EQ(dir.read(file), tvtest::read_file(expected / file)) << file;
    }
    for (const char* file : {"EVALPGMpgmana08.dat", "EVALPGMpgmana09.dat", "EVALPGMpgmana0y.dat"}) {
        EXPECT_FALSE(dir.exists(file)) << file;
    }
}

TEST(ResultFiles, AFileThatCannotBeWrittenEndsTheRunAtItsClose) {
    // The result files are written behind the analysis; a failed write still
    // ends the run at the file's close, before any later file is made, and
    // the console shows nothing after it.
    Case_Dir dir("evalpgm");
    ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/EVALPGMpgmana07.dat").c_str()), 0);  // a full disk
    const RunResult r = run_tool(dir, "EVALPGM\n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, " ソース指定　: word : 6541 : Define_Write  \nEVALPGMpgmana07.dat cannot write \n");
    const fs::path expected = kCases + "/evalpgm/expected";
    for (const char* file : {"EVALPGMpgmana03.dat", "EVALPGMpgmana06.dat"}) {
        EXPECT_EQ(dir.read(file), tvtest::read_file(expected / file)) << file;
    }
    for (const char* file : {"EVALPGMpgmana08.dat", "EVALPGMpgmana09.dat", "EVALPGMpgmana0y.dat"}) {
        EXPECT_FALSE(dir.exists(file)) << file;
    }
}

}  // namespace
