// The two run modes of the real tool on small working folders: the prompt, the
// registration dialogue, the skip message, the CALL level limit, the program
// list, the files opened at the end (recorded, never opened), pgmana10.dat, the
// exit codes, and input that ends at any read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;
using tvtest::run_tool;
using tvtest::RunResult;
using tvtest::WorkDir;

using tvtest::kAnalyse;
using tvtest::kLanguage;
using tvtest::kPrompt;
using tvtest::kReaderStart;
using tvtest::kRefused;
using tvtest::kSkip;
using tvtest::kTitle;

std::string Dialogue_Head(const std::string& name) {
    return " PROGRAM INFORMATION FILE に　プログラム　" + name +
           " が定義されていません。　画面より必要な情報をKEY-Nして下さい \n";
}

// A small COBOL program in fixed columns, CR LF lines.
std::string Program(const std::string& name) {
    return crlf("000100 IDENTIFICATION DIVISION.\n"
                "000200 PROGRAM-ID. " + name + ".\n"
                "000300 PROCEDURE DIVISION.\n"
                "000400 MAIN-PARA.\n"
                "000500     STOP RUN.\n");
}

// A folder of whole runs with the configuration lines, the program table and
// sources PGMA and PGMB in SRC.
class Run_Dir : public tvtest::Tool_Dir {
public:
    Run_Dir(const std::string& envdef, const std::string& pgmname = "PGMA,C,Y,,,,A\r\nPGMB,C,Y,,,,B\r\n")
        : Tool_Dir(envdef, pgmname) {
        write("SRC/PGMA", Program("PGMA"));
        write("SRC/PGMB", Program("PGMB"));
    }
};

// How many times the text stands in the output.
int Count(const std::string& out, const std::string& text) {
    int n = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

TEST(ProgramAnalysisMode, AnalysesTheNamedProgramAndOpensTheConfiguredFilesInOrder) {
    Run_Dir dir("DISPATCH_INFO1_COB_FILE5 F5.DAT\nDISPATCH_INFO1_COB_FILE1 F1.DAT\nDISPATCH_INFO1_COB_FILE3 sub\\F3.DAT\n");
    const RunResult r = dir.run("PGMA\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, kPrompt);
    EXPECT_EQ(Count(r.out, kReaderStart + "PGMA"), 1) << r.out;
    EXPECT_EQ(Count(r.out, kSkip), 0);
    // FILE2 and FILE4 are empty: no request for them; no warning, no WARNING.DAT.
    EXPECT_EQ(dir.opened(), "F1.DAT\nsub\\F3.DAT\nF5.DAT\n");
    EXPECT_EQ(dir.warnings(), "");
}

TEST(ProgramAnalysisMode, TheCallLevelLimitDecidesWhetherTheNamedProgramIsAnalysed) {
    struct Case {
        const char* envdef;
        bool analysed;
    };
    const Case cases[] = {
        {"", true},                              // absent: the limit is 1
        {"LIMIT_LEVEL_ANALYSIS 1\n", true},
        {"LIMIT_LEVEL_ANALYSIS 0\n", false},
        {"LIMIT_LEVEL_ANALYSIS 256\n", false},   // the low 8 bits: 0
        {"LIMIT_LEVEL_ANALYSIS abc\n", false},   // reads as 0
        {"LIMIT_LEVEL_ANALYSIS -1\n", true},     // 255
    };
    for (const Case& c : cases) {
        Run_Dir dir(std::string(c.envdef) + "DISPATCH_INFO1_COB_FILE1 F1.DAT\n");
        const RunResult r = dir.run("PGMA\n");
        EXPECT_EQ(r.exit_code, 0) << c.envdef;
        EXPECT_EQ(r.err, kPrompt) << c.envdef;
        EXPECT_EQ(Count(r.out, kReaderStart + "PGMA"), c.analysed ? 1 : 0) << c.envdef;
        EXPECT_EQ(Count(r.out, kSkip + "vantor : PGMA\n"), c.analysed ? 0 : 1) << c.envdef;
        // Skipped or not, the run ends as usual.
        EXPECT_EQ(dir.opened(), "F1.DAT\n") << c.envdef;
    }
}

TEST(ProgramAnalysisMode, AProgramMissingFromTheTableIsRegisteredThroughTheDialogue) {
    struct Case {
        const char* what;
        std::string answers;
        bool analysed;
        std::string line;  // appended to PGMNAME.DAT
    };
    const Case cases[] = {
        {"analysed; the language is asked until it is one", "X\nC\nThe new one  \nY\n", true,
         "PGMN,C,Y,,,,The new one\r\n"},
        {"marked not to be analysed", "C\nnot this one\nN\n", false, "PGMN,C,N,,,,not this one\r\n"},
        {"assembler", "A\nan assembler routine\nY\n", false, "PGMN,A,Y,,,,an assembler routine\r\n"},
    };
    for (const Case& c : cases) {
        Run_Dir dir("", "PGMA,C,Y,,,,A");  // no line end at the end of the table
        dir.write("SRC/PGMN", Program("PGMN"));
        const RunResult r = dir.run("PGMN\n" + c.answers);
        EXPECT_EQ(r.exit_code, 0) << c.what;
        // The first answer is the rest of the line of the program name, which is
        // no language: the language is asked at least twice.
        const std::string asked = c.answers[0] == 'X' ? kLanguage + kLanguage + kLanguage : kLanguage + kLanguage;
        EXPECT_EQ(r.err, kPrompt + Dialogue_Head("PGMN") + asked + kTitle + kAnalyse) << c.what;
        EXPECT_EQ(Count(r.out, kReaderStart + "PGMN"), c.analysed ? 1 : 0) << c.what;
        EXPECT_EQ(Count(r.out, kSkip + "vantor : PGMN\n"), c.analysed ? 0 : 1) << c.what;
        EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGMA,C,Y,,,,A\r\n" + c.line) << c.what;
    }
}

// A run that ends on a fatal error keeps what the analyst typed: the programs
// registered so far are appended as at a normal end, in name order, and the
// run ends with its own message and exit code.
TEST(ProgramAnalysisMode, ProgramsRegisteredBeforeAFatalEndAreAppendedToTheTable) {
    struct Case {
        const char* what;
        const char* envdef;
        std::string err_end;     // what the error stream ends with
        std::string registered;  // the lines appended to PGMNAME.DAT
    };
    const Case cases[] = {
        {"a missing COPY member answered Z after two registrations", "", kAnalyse,
         "PGMB,C,Y,,,,the callee\r\nPGMZ,C,Y,,,,the caller\r\n"},
        {"an error with its message and the pause in the first analysis", "FILE_INFO1_IBM_JIS XYZ\n",
         kAnalyse + "word : 7914  lk_p1->ibm_jis error XYZ\n" + tvtest::kPause, "PGMZ,C,Y,,,,the caller\r\n"},
    };
    for (const Case& c : cases) {
        // PGMZ calls PGMB, which copies a member that is not there; neither
        // program is in the table.
        Run_Dir dir(std::string(c.envdef) + "LIMIT_LEVEL_ANALYSIS 2\n", "PGMA,C,Y,,,,A\r\n");
        dir.write("SRC/PGMZ", crlf("000100 IDENTIFICATION DIVISION.\n"
                                   "000200 PROGRAM-ID. PGMZ.\n"
                                   "000300 PROCEDURE DIVISION.\n"
                                   "000400     CALL 'PGMB'.\n"
                                   "000500     STOP RUN.\n"));
        dir.write("SRC/PGMB", crlf("000100 IDENTIFICATION DIVISION.\n"
                                   "000200 PROGRAM-ID. PGMB.\n"
                                   "000300 DATA DIVISION.\n"
                                   "000400 WORKING-STORAGE SECTION.\n"
                                   "000500     COPY NOSUCH.\n"
                                   "000600 PROCEDURE DIVISION.\n"
                                   "000700     GOBACK.\n"));
        const RunResult r = dir.run("PGMZ\nC\nthe caller\nY\nC\nthe callee\nY\nZ\n");
        EXPECT_EQ(r.exit_code, 2) << c.what;
        ASSERT_GE(r.err.size(), c.err_end.size()) << c.what;
        EXPECT_EQ(r.err.substr(r.err.size() - c.err_end.size()), c.err_end) << c.what << r.err;
        EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGMA,C,Y,,,,A\r\n" + c.registered) << c.what;
        EXPECT_EQ(dir.opened(), "") << c.what;
    }
}

TEST(ProgramAnalysisMode, ATypedNameThatCannotNameAMemberEndsTheRun) {
    for (const char* name : {"SUB\\PGMA", "../PGMA", "..", "PGMA,B"}) {
        Run_Dir dir("DISPATCH_INFO1_COB_FILE1 F1.DAT\n", "");
        const RunResult r = dir.run(std::string(name) + "\nC\nx\nY\n");
        EXPECT_EQ(r.exit_code, 2) << name;
        // Neither registered nor analysed, and no file opened.
        EXPECT_EQ(r.err, kPrompt + "tvantorx : 152  program name cannot name a member file  ; program : " + name + "\n")
            << name;
        EXPECT_EQ(dir.read("PGMNAME.DAT"), "") << name;
        EXPECT_EQ(dir.opened(), "") << name;
    }
}

TEST(ProgramAnalysisMode, InputThatEndsAtAnyReadEndsTheRun) {
    struct Case {
        const char* what;
        std::string input;
        std::string pgmname;
    };
    const Case cases[] = {
        {"at the prompt", "", "PGMA,C,Y,,,,A\r\n"},
        {"in the registration dialogue", "PGMN\nC\n", "PGMA,C,Y,,,,A\r\n"},
        {"at the question whether to retry a source that cannot be opened", "PGMX\n", "PGMX,C,Y,,,,X\r\n"},
    };
    for (const Case& c : cases) {
        Run_Dir dir("DISPATCH_INFO1_COB_FILE1 F1.DAT\n", c.pgmname);
        const RunResult r = dir.run(c.input);
        EXPECT_EQ(r.exit_code, 2) << c.what;
        // Nothing is registered on such an end, and nothing is opened.
        EXPECT_EQ(dir.read("PGMNAME.DAT"), c.pgmname) << c.what;
        EXPECT_EQ(dir.opened(), "") << c.what;
    }
}

const std::string kPgmana10Header = crlf(tvtest::kPgmana10Header + "\n");

TEST(CopyCrossReferenceMode, AnalysesEachListedProgramOnceInNameOrder) {
    Run_Dir dir("SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\nDISPATCH_INFO1_CROSS_FILE1 X1.DAT\n"
                "FILE_INFO1_WARNING_FILE WARN.TXT\nDISPATCH_INFO1_COB_FILE1 F1.DAT\n");
    dir.write("PGMLIST.DAT", crlf("# programs of the cross reference\n"
                                  "PGMB\n"
                                  "\n"
                                  "  #PGMA\n"
                                  "PGMA , the main program\n"
                                  "BAD/NAME\n"
                                  "PGMB\n"));
    dir.write("pgmana10.dat", "an older cross reference\r\n");
    const RunResult r = dir.run("");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no prompt in this mode
    EXPECT_EQ(Count(r.out, kReaderStart), 2) << r.out;
    const auto a = r.out.find(kReaderStart + "PGMA");
    const auto b = r.out.find(kReaderStart + "PGMB");
    EXPECT_NE(a, std::string::npos);
    EXPECT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_EQ(dir.read("pgmana10.dat"), kPgmana10Header);
    // The refused name is warned in the configured file; the file opened at the
    // end is WARNING.DAT whatever the configured name.
    EXPECT_EQ(dir.warnings("WARN.TXT"), " vantor 128 BAD/NAME " + kRefused + "\r\n");
    EXPECT_EQ(dir.opened(), "X1.DAT\nWARNING.DAT\n");
}

TEST(CopyCrossReferenceMode, AnEmptyListLeavesTheHeaderOnly) {
    Run_Dir dir("SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\nDISPATCH_INFO1_CROSS_FILE1 X1.DAT\n");
    dir.write("PGMLIST.DAT", "#PGMA\r\n\r\n");
    const RunResult r = dir.run("");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Count(r.out, kReaderStart), 0);
    EXPECT_EQ(dir.read("pgmana10.dat"), kPgmana10Header);
    EXPECT_EQ(dir.opened(), "X1.DAT\n");
}

TEST(CopyCrossReferenceMode, Pgmana10ThatCannotBeMadeOrWrittenEndsTheRun) {
    {
        Run_Dir dir("SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\nDISPATCH_INFO1_CROSS_FILE1 X1.DAT\n");
        dir.write("PGMLIST.DAT", "PGMA\r\n");
        dir.write("PGMANA10.DAT/x", "");  // a folder where the file should be
        const RunResult r = dir.run("");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, "tvantorx : 226 : Define_Open  \npgmana10.dat cannot open \n");
        EXPECT_EQ(Count(r.out, kReaderStart), 0);
        EXPECT_EQ(dir.opened(), "");
    }
    {
        Run_Dir dir("SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\nDISPATCH_INFO1_CROSS_FILE1 X1.DAT\n");
        dir.write("PGMLIST.DAT", "PGMA\r\n");
        ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/pgmana10.dat").c_str()), 0);  // a full disk
        const RunResult r = dir.run("");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, "tvantorx : 226 : Define_Write  \npgmana10.dat cannot write \n");
        EXPECT_EQ(Count(r.out, kReaderStart), 0);
        EXPECT_EQ(dir.opened(), "");
    }
}

TEST(SampleFolder, TheRunOfTheReadmeAnalysesSample1AnsweringTheDialogueFromItsFile) {
    WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/sample");
    const std::string pgmname = dir.read("PGMNAME.DAT");
    const RunResult r = run_tool(dir, "SAMPLE1\n" + dir.read("DIALOGUE.TXT"),
                                 "TVANTORX_OPEN_LOG=" + dir.path() + "/open.log");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // SAMPLE1 and, within the limit 2, its callees in the order of their names:
    // ASMSUB is skipped, SAMPLE2 called by a literal, SAMPLE3 through WS-PGM,
    // SAMPLE4 registered through the dialogue; CUSTREC is read by the first three.
    for (const char* name : {"SAMPLE1", "SAMPLE2", "SAMPLE3", "SAMPLE4"}) {
        EXPECT_EQ(Count(r.out, kReaderStart + name), 1) << name << r.out;
    }
    EXPECT_EQ(Count(r.out, kSkip), 1) << r.out;
    EXPECT_EQ(Count(r.out, kSkip + "vantor : ASMSUB\n"), 1) << r.out;
    EXPECT_EQ(Count(r.out, kReaderStart + "CUSTREC"), 3) << r.out;
    EXPECT_LT(r.out.find(kReaderStart + "SAMPLE1"), r.out.find("vantor : ASMSUB"));
    EXPECT_LT(r.out.find("vantor : ASMSUB"), r.out.find(kReaderStart + "SAMPLE2"));
    EXPECT_LT(r.out.find(kReaderStart + "SAMPLE2"), r.out.find(kReaderStart + "SAMPLE3"));
    EXPECT_LT(r.out.find(kReaderStart + "SAMPLE3"), r.out.find(kReaderStart + "SAMPLE4"));
    // The first answer read is the rest of the line of the program name.
    EXPECT_EQ(r.err, kPrompt + Dialogue_Head("SAMPLE4") + kLanguage + kLanguage + kTitle + kAnalyse);
    EXPECT_EQ(dir.read("open.log").substr(0, 13), "pgmana06.dat\n");
    // Whatever the run registered stands after the lines the folder had.
    EXPECT_EQ(dir.read("PGMNAME.DAT"), pgmname + "SAMPLE4,C,Y,,,,Sample sub-program missing from PGMNAME.DAT\r\n");
}

}  // namespace
