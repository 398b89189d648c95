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

#include <string>

#include "tests/run/program_case.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::Program_Case;

const std::string kFolder = tvtest::source_dir() + "/tests/run/exec_blocks";

class ExecBlocksRun : public testing::TestWithParam<Program_Case> {};

TEST_P(ExecBlocksRun, ResultFilesAndWarningsAreTheExpectedOnes) {
    const Program_Case& c = GetParam();
    tvtest::Tool_Dir dir(std::string("SW_INFO1_SHIFT ") + c.shift + "\n",
                         std::string(c.program) + ",C,Y,,,,\r\nSUBX,A,N,,,,\r\n");
    dir.write("CPY/MYEIB", tvtest::read_file(kFolder + "/CPY/MYEIB"));
    tvtest::Expect_Program_Results(dir, kFolder, c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecBlocksRun,
    testing::Values(Program_Case{"TheReproducerWarnsOnlyTheMissingName", "REPRO", "0", {"pgmana03.dat"}},
                    Program_Case{"EibFieldsAreDataItemsInIbmsLayout",
                                 "EIBPGM",
                                 "0",
                                 {"pgmana03.dat", "pgmana07.dat", "pgmana17.dat", "pgmana18.dat"}},
                    Program_Case{"AProgramsOwnDfheiblkTakesThePlaceOfTheEib", "OWNEIB", "0",
                                 {"pgmana03.dat", "pgmana07.dat"}},
                    Program_Case{"SqlHostVariablesAloneNameItems", "SQLPGM", "0", {"pgmana17.dat"}},
                    Program_Case{"DliNamesAndTheDib", "DLIPGM", "0", {"pgmana03.dat", "pgmana17.dat"}}),
    [](const testing::TestParamInfo<Program_Case>& info) { return std::string(info.param.name); });

}  // namespace
