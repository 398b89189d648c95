// The file statements of a whole run: the file listing shows the open modes
// of OPEN and the items of READ INTO and WRITE or REWRITE FROM among the
// records, and OPEN of a data item is a missing-file warning. Only a SELECT
// of the environment division makes a file: the SELECT of embedded SQL does
// not.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

namespace {

using tvtest::read_file;

const std::string kCase = tvtest::source_dir() + "/tests/run/file_statements";
const std::string kSqlCase = tvtest::source_dir() + "/tests/run/sql_select";

// Runs the tool in dir over a case folder: input/ is the working folder (the
// reference word table of the sample is added), STDIN.TXT what the analyst
// types.
tvtest::RunResult Run_Case(const tvtest::WorkDir& dir, const std::string& folder) {
    dir.copy_from(folder + "/input");
    dir.write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    return tvtest::run_tool(dir, read_file(folder + "/STDIN.TXT"));
}

TEST(FileStatementsRun, TheFileListingShowsModesAndRecordItems) {
    tvtest::WorkDir dir;
    const tvtest::RunResult r = Run_Case(dir, kCase);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("FILEPGMpgmana05.dat"), read_file(kCase + "/expected/FILEPGMpgmana05.dat"));
    const std::string warnings = dir.read("WARNING.DAT");
    EXPECT_NE(warnings.find("FILEPGM verb 1818 WS-EOF  該当DCB定義がない \r\n"), std::string::npos) << warnings;
    // Only the data item after OPEN warns: the other names are files.
    EXPECT_EQ(warnings.find("verb 2"), std::string::npos) << warnings;
}

// SQLPGM has one file, SELECT OPTIONAL IN-FILE in FILE-CONTROL, a cursor
// declared FOR SELECT in WORKING-STORAGE and two SQL SELECT ... INTO
// statements in the procedure division, the first without a period before
// the READ that follows it. Both file listings hold IN-FILE alone, with the
// input mode and the INTO item of that READ.
TEST(FileStatementsRun, AnSqlSelectMakesNoFileEntry) {
    tvtest::WorkDir dir;
    const tvtest::RunResult r = Run_Case(dir, kSqlCase);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("SQLPGMpgmana05.dat"), read_file(kSqlCase + "/expected/SQLPGMpgmana05.dat"));
    EXPECT_EQ(dir.read("pgmana05.dat"), read_file(kSqlCase + "/expected/pgmana05.dat"));
    // The columns and tables of the queries name nothing of the program and
    // are not warned; no statement misses its file.
    const std::string warnings = dir.read("WARNING.DAT");
    EXPECT_EQ(warnings.find("該当変数又はラベル定義がない"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("該当DCB定義がない"), std::string::npos) << warnings;
}

}  // namespace
