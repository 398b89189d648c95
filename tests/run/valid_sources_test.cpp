// Sources that COBOL compilers accept, run whole: long literals, comment-entries,
// both quote characters, the same literals in either quote (one row and one
// count each, written with the configured quote; X'..' a literal of its own),
// continued literals, TABs, a literal left open,
// partial-word replacing, REPLACING operands over many lines, pseudo-texts
// whose to-operand has more or fewer words than the from-operand or a dozen
// words and more, the members of EXEC SQL INCLUDE and the comment, debugging
// and blank lines that follow such an INCLUDE, relational characters written
// without blanks around them, literals continued from lines shorter than 72
// columns, double-byte pictures with insertion symbols before or between their
// N and G symbols (an item of over 16 million bytes among them), and END
// PROGRAM with the program's name, which is no reference to the data item of
// that name.
//
// Every folder below tests/run/valid_sources is one case, laid out as those of
// result_files: input/ is the working folder (the sample's reserved-word table
// is added), STDIN.TXT what the analyst types, expected/ the files the run must
// write, the warning file and pgmana10.dat among them. Every expected file must
// match exactly, and every per-program file the run writes must have one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/run_tool.h"

namespace fs = std::filesystem;

namespace {

const std::string kCases = tvtest::source_dir() + "/tests/run/valid_sources";

std::set<std::string> Names_In(const fs::path& dir, bool results_only) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const std::size_t at = name.find("pgmana");
        if (!results_only || (at != std::string::npos && at > 0)) names.insert(name);
    }
    return names;
}

class ValidSources : public testing::TestWithParam<std::string> {};

TEST_P(ValidSources, RunEndsNormallyWithTheExpectedFiles) {
    const std::string name = GetParam();
    tvtest::WorkDir dir;
    dir.copy_from(kCases + "/" + name + "/input");
    dir.write("WORDDEF.DAT", tvtest::Sample_Word_Table());
    const tvtest::RunResult r = tvtest::run_tool(dir, tvtest::read_file(kCases + "/" + name + "/STDIN.TXT"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const fs::path expected = kCases + "/" + name + "/expected";
    const std::set<std::string> want = Names_In(expected, false);
    for (const std::string& file : want) {
        EXPECT_TRUE(dir.exists(file)) << file;
        EXPECT_EQ(dir.read(file), tvtest::read_file(expected / file)) << file;
    }
    for (const std::string& file : Names_In(dir.path(), true)) {
        if (want.count(file) == 0) ADD_FAILURE() << "unexpected result file " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidSources,
                         testing::Values("long_literal", "long_literal_cross", "comment_entries", "both_quotes",
                                         "unclosed_literal", "partial_word", "partial_word_noenv", "long_pseudo_text",
                                         "replacing_words", "sql_include", "sql_include_cross",
                                         "double_byte_pictures", "end_program", "include_comment",
                                         "include_comment_cross", "glued_relations", "short_continued_line",
                                         "either_quote", "either_quote_cics", "either_quote_cross"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
