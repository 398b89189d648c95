// The ENTRY description of whole runs: a program that holds EXEC (in the IBM
// dialect, EXEC SQL as well as EXEC CICS) and a LINKAGE SECTION gets an entry
// that passes all its linkage records, beside the entry of its PROCEDURE
// DIVISION USING; an EXEC program without linkage records gets none, and in
// the JIS dialect EXEC makes no such entry.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

namespace {

const std::string kCase = tvtest::source_dir() + "/tests/run/entry_list";

// The case's working folder with the reference word table.
class Entry_Dir : public tvtest::WorkDir {
public:
    Entry_Dir() {
        copy_from(kCase + "/input");
        write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    }
};

TEST(EntryListRun, AnExecProgramPassesAllItsLinkageRecords) {
    Entry_Dir dir;
    const tvtest::RunResult r = tvtest::run_tool(dir, tvtest::read_file(kCase + "/STDIN.TXT"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // SQLPGM: EXEC SQL, two linkage records, no USING. CICSUSE: EXEC CICS and
    // USING of one of its two records. CICSNOLK: EXEC CICS, no linkage.
    for (const char* file : {"SQLPGMpgmana18.dat", "CICSUSEpgmana18.dat", "CICSNOLKpgmana18.dat"}) {
        EXPECT_EQ(dir.read(file), tvtest::read_file(kCase + "/expected/" + file)) << file;
    }
}

TEST(EntryListRun, InTheJisDialectExecMakesNoLinkageEntry) {
    Entry_Dir dir;
    dir.write("ENVDEF1.DAT", "FILE_INFO1_IBM_JIS JIS\r\n" + tvtest::read_file(kCase + "/input/ENVDEF1.DAT"));
    const tvtest::RunResult r = tvtest::run_tool(dir, tvtest::read_file(kCase + "/STDIN.TXT"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Only the USING entry is left.
    EXPECT_EQ(dir.read("SQLPGMpgmana18.dat"), "");
    const std::string cicsuse = tvtest::read_file(kCase + "/expected/CICSUSEpgmana18.dat");
    EXPECT_EQ(dir.read("CICSUSEpgmana18.dat"), cicsuse.substr(cicsuse.rfind("CICSUSE  PROCEDURE")));
}

}  // namespace
