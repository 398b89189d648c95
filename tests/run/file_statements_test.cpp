// The file statements of a whole run: the file listing shows the open modes
// of OPEN and the items of READ INTO and WRITE or REWRITE FROM among the
// records, and OPEN of a data item is a missing-file warning.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_tool.h"

namespace {

const std::string kCase = tvtest::source_dir() + "/tests/run/file_statements";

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

}  // namespace
