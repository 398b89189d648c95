// User-defined words in whatever letter case, files described without their
// SELECT, and the CICS constants DFHRESP and DFHVALUE, over whole runs.
//
// Every case runs one program of tests/run/names_case/SRC alone, with upper-case
// folding on (SW_INFO1_SHIFT 0) or off (1), and compares the result files named
// and the warnings with the files of expected/<case>, byte for byte.
//
// CASEPGM writes its names in other cases than their definitions: SELECT
// print-file with FD PRINT-FILE, data names, qualified names (OF and IN), a
// condition name, an index name of INDEXED BY, a SPECIAL-NAMES mnemonic, and
// paragraphs used by PERFORM, THRU, GO TO and the procedures of SORT. It also
// holds WS-ア and WS-ヂ, whose second bytes are "A" and "a": ws-ヂ must find
// WS-ヂ. Under folding every use finds its definition and the rows print the
// definition's spelling; without folding the same uses are undefined names
// and each FD, whose SELECT is written in another case, is a file of its own.
// NOSELPGM has an FD whose SELECT is missing. RESPPGM compares and moves
// DFHRESP(...) and DFHVALUE(...), one written with blanks inside. CICSQPGM
// names one queue and one file by data names in FILE, DATASET and QUEUE of
// EXEC CICS, each in other cases than its definition: each is one file with
// all its modes and records, under the definition's spelling, while two
// literals that differ in case are two files. LOWPGM is written in small
// letters: under folding its reserved words are classified and counted in
// capitals, its names and literals keep their letters as written, and the
// trail byte "a" of ws-ヂ stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/run/program_case.h"
#include "tests/support/run_tool.h"

namespace {

using Names_Case = tvtest::Program_Case;

const std::string kFolder = tvtest::source_dir() + "/tests/run/names_case";

class NamesCaseRun : public testing::TestWithParam<Names_Case> {};

TEST_P(NamesCaseRun, ResultFilesAndWarningsAreTheExpectedOnes) {
    const Names_Case& c = GetParam();
    tvtest::Tool_Dir dir(std::string("SW_INFO1_SHIFT ") + c.shift + "\n",
                         "CASEPGM,C,Y,,,,\r\nNOSELPGM,C,Y,,,,\r\nRESPPGM,C,Y,,,,\r\nCICSQPGM,C,Y,,,,\r\n"
                         "LOWPGM,C,Y,,,,\r\n");
    tvtest::Expect_Program_Results(dir, kFolder, c);
}

const std::vector<const char*> kFileAndFlowFiles = {"pgmana03.dat", "pgmana05.dat", "pgmana12.dat", "pgmana16.dat",
                                                    "pgmana20.dat"};

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesCaseRun,
    testing::Values(Names_Case{"NamesMatchIgnoringCaseUnderFolding", "CASEPGM", "0", kFileAndFlowFiles},
                    Names_Case{"NamesMatchExactlyWithoutFolding", "CASEPGM", "1", kFileAndFlowFiles},
                    Names_Case{"AnFdWithoutItsSelectIsAFileOfItsOwn", "NOSELPGM", "0",
                               {"pgmana05.dat", "pgmana12.dat", "pgmana19.dat"}},
                    Names_Case{"DfhrespAndDfhvalueAreLiterals", "RESPPGM", "0", {"pgmana03.dat"}},
                    Names_Case{"CicsFileAndQueueNamesMatchIgnoringCase", "CICSQPGM", "0", {"pgmana05.dat"}},
                    Names_Case{"SmallLetterReservedWordsAreFoldedAndCounted", "LOWPGM", "0",
                               {"pgmana03.dat", "pgmana09.dat", "pgmana15.dat"}}),
    [](const testing::TestParamInfo<Names_Case>& info) { return std::string(info.param.name); });

}  // namespace
