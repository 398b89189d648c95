// The file statements of a whole run: the file listing shows the open modes
// of OPEN and the items of READ INTO and WRITE or REWRITE FROM among the
// records, and OPEN of a data item is a missing-file warning. Only a SELECT
// of the environment division makes a file: the SELECT of embedded SQL does
// not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_tool.h"

namespace {

const std::string kCase = tvtest::source_dir() + "/tests/run/file_statements";
const std::string kSqlCase = tvtest::source_dir() + "/tests/run/sql_select";

std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FileStatementsRun, TheFileListingShowsModesAndRecordItems) {
    tvtest::WorkDir dir;
    dir.copy_from(kCase + "/input");
    dir.write("WORDDEF.DAT", Read_File(tvtest::source_dir() + "/sample/WORDDEF.DAT"));
    const tvtest::RunResult r = tvtest::run_tool(dir, Read_File(kCase + "/STDIN.TXT"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("FILEPGMpgmana05.dat"), Read_File(kCase + "/expected/FILEPGMpgmana05.dat"));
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
    dir.copy_from(kSqlCase + "/input");
    dir.write("WORDDEF.DAT", Read_File(tvtest::source_dir() + "/sample/WORDDEF.DAT"));
    const tvtest::RunResult r = tvtest::run_tool(dir, Read_File(kSqlCase + "/STDIN.TXT"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("SQLPGMpgmana05.dat"), Read_File(kSqlCase + "/expected/SQLPGMpgmana05.dat"));
    EXPECT_EQ(dir.read("pgmana05.dat"), Read_File(kSqlCase + "/expected/pgmana05.dat"));
    // The names of the queries are no data items and are warned as such; no
    // statement misses its file.
    const std::string warnings = dir.read("WARNING.DAT");
    EXPECT_NE(warnings.find("SQLPGM word 8334 A "), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("該当DCB定義がない"), std::string::npos) << warnings;
}

}  // namespace
