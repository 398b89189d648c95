// COPY statements over whole runs: partial-word REPLACING, whose word around
// the tag is the word written out by hand; pseudo-text operands holding a
// single '=' or literals with '=' in them; and COPY statements that name no
// member.
//
// Every case runs one program of tests/run/copy_replacing/SRC alone, with its
// members in CPY, upper-case folding on, and compares the result files named
// and the warnings with the files of expected/<folder>, byte for byte (named
// without the program's name, as two programs share a folder). The
// input is the program's name alone in mode 1 and nothing in mode 0, so a
// question the run asked would end it with exit code 2.
//
// TAGSEP copies statements whose tags stand in conditions, subscripts and
// reference modifications; TAGHAND copies the same statements written out by
// hand, and its files are those of TAGSEP. TAGTWO defines names that begin
// with a tag and hold it twice, in either form of tag and another case.
// EQDATA replaces clauses by pseudo-texts with '=' inside literals of either
// quote, EQPROC a condition whose pseudo-texts hold a single '='. NONAME
// writes COPY before a comma, a semicolon, a pseudo-text and a period, then a
// COPY of a member that exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace fs = std::filesystem;

namespace {

using tvtest::read_file;

const std::string kFolder = tvtest::source_dir() + "/tests/run/copy_replacing";

struct Copy_Case {
    const char* name;      // the test's name
    const char* program;
    const char* expected;  // the folder of expected files
    char mode;             // SW_INFO1_CROSS
    // Result files, those of mode 1 after the program name; the expected
    // files are named without it.
    std::vector<const char*> files;
};

// Shown by its name when a case fails.
void PrintTo(const Copy_Case& c, std::ostream* out) { *out << c.name; }

class CopyReplacingRun : public testing::TestWithParam<Copy_Case> {};

TEST_P(CopyReplacingRun, ResultFilesAndWarningsAreTheExpectedOnes) {
    const Copy_Case& c = GetParam();
    const std::string program = c.program;
    tvtest::Tool_Dir dir(std::string("SW_INFO1_SHIFT 0\nSW_INFO1_CROSS ") + c.mode +
                             "\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\n",
                         program + ",C,Y,,,,\r\n");
    dir.write("PGMLIST.DAT", program + "\r\n");
    dir.write("COPYCROSS.DAT", "*\r\n");
    dir.write("SRC/" + program, read_file(kFolder + "/SRC/" + program));
    for (const auto& e : fs::directory_iterator(kFolder + "/CPY")) {
        dir.write("CPY/" + e.path().filename().string(), read_file(e.path().string()));
    }
    const tvtest::RunResult r = dir.run(c.mode == '1' ? program + "\n" : std::string());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string expected = kFolder + "/expected/" + c.expected + "/";
    for (const char* file : c.files) {
        const std::string result = c.mode == '1' ? program + file : std::string(file);
        EXPECT_EQ(dir.read(result), read_file(expected + file)) << result;
    }
    EXPECT_EQ(dir.warnings(), read_file(expected + "WARNING.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyReplacingRun,
    testing::Values(
        Copy_Case{"TagsInConditionsSubscriptsAndReferenceModifications", "TAGSEP", "tag_separators", '1',
                  {"pgmana03.dat"}},
        Copy_Case{"TheSameStatementsWrittenOutByHand", "TAGHAND", "tag_separators", '1',
                  {"pgmana03.dat"}},
        Copy_Case{"ADataNameThatBeginsWithATagHeldTwice", "TAGTWO", "tag_twice", '0', {"pgmana10.dat"}},
        Copy_Case{"EqualSignsInLiteralsOfAPseudoText", "EQDATA", "equal_in_literal", '0', {"pgmana10.dat"}},
        Copy_Case{"ASingleEqualSignInAPseudoText", "EQPROC", "single_equal", '1', {"pgmana03.dat"}},
        Copy_Case{"CopyWithoutAMemberNameIsAWarning", "NONAME", "no_member_name", '1',
                  {"pgmana03.dat", "pgmana07.dat"}}),
    [](const testing::TestParamInfo<Copy_Case>& info) { return std::string(info.param.name); });

}  // namespace
