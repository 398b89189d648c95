// The words of EXEC CICS, EXEC SQL and EXEC DLI blocks and the interface
// blocks of their translators, over whole runs.
//
// Every case runs one program of tests/run/exec_blocks/SRC alone, with
// upper-case folding on (SW_INFO1_SHIFT 0), and compares the result files
// named and the warnings with the files of expected/<case>, byte for byte.
//
// REPRO uses EIBCALEN, CICS commands and options in upper and mixed case and
// an SQL query: only its one undefined name is warned. EIBPGM compares and
// moves EIB fields and passes DFHEIBLK on a CALL, whose description lists
// the record in IBM's layout; it defines EIBAID itself, which its comparison
// finds, and its ENTRY description and COPY list hold no EIB. OWNEIB copies a
// DFHEIBLK of its own, which takes the place of the EIB: a field it lacks is
// undefined. SQLPGM reads host variables in every form (:A, :A:IND,
// :A INDICATOR :IND, :A.B, :A OF B) and GO TO of WHENEVER; its column
// CUSTNO, which a data item shares, names no item. DLIPGM names a PSB, a
// segment by its name and by a data item, a field of WHERE and DIBSTAT.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using tvtest::read_file;

const std::string kFolder = tvtest::source_dir() + "/tests/run/exec_blocks";

struct Exec_Case {
    const char* name;  // the folder of expected files, and the test's name
    const char* program;
    std::vector<const char*> files;  // result files, after the program name
};

// Shown by its name when a case fails.
void PrintTo(const Exec_Case& c, std::ostream* out) { *out << c.name; }

class ExecBlocksRun : public testing::TestWithParam<Exec_Case> {};

TEST_P(ExecBlocksRun, ResultFilesAndWarningsAreTheExpectedOnes) {
    const Exec_Case& c = GetParam();
    tvtest::Tool_Dir dir("SW_INFO1_SHIFT 0\n", std::string(c.program) + ",C,Y,,,,\r\nSUBX,A,N,,,,\r\n");
    dir.write(std::string("SRC/") + c.program, read_file(kFolder + "/SRC/" + c.program));
    dir.write("CPY/MYEIB", read_file(kFolder + "/CPY/MYEIB"));
    const tvtest::RunResult r = dir.run(std::string(c.program) + "\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string expected = kFolder + "/expected/" + c.name + "/";
    for (const char* file : c.files) {
        const std::string result = std::string(c.program) + file;
        EXPECT_EQ(dir.read(result), read_file(expected + result)) << result;
    }
    EXPECT_EQ(dir.warnings(), read_file(expected + "WARNING.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecBlocksRun,
    testing::Values(Exec_Case{"TheReproducerWarnsOnlyTheMissingName", "REPRO", {"pgmana03.dat"}},
                    Exec_Case{"EibFieldsAreDataItemsInIbmsLayout",
                              "EIBPGM",
                              {"pgmana03.dat", "pgmana07.dat", "pgmana17.dat", "pgmana18.dat"}},
                    Exec_Case{"AProgramsOwnDfheiblkTakesThePlaceOfTheEib", "OWNEIB", {"pgmana03.dat", "pgmana07.dat"}},
                    Exec_Case{"SqlHostVariablesAloneNameItems", "SQLPGM", {"pgmana17.dat"}},
                    Exec_Case{"DliNamesAndTheDib", "DLIPGM", {"pgmana03.dat", "pgmana17.dat"}}),
    [](const testing::TestParamInfo<Exec_Case>& info) { return std::string(info.param.name); });

}  // namespace
