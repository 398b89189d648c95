// Start-up of the real tool in a temporary working folder: ENVDEF1.DAT with its
// echo, checks and defaults, the warning file, the prompt for the program name.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;
using tvtest::run_tool;
using tvtest::WorkDir;

using tvtest::kPrompt;
// What the error stream shows when input ends at the prompt.
const std::string kNoName = kPrompt + "\ntvantorx : 146  program name not given : end of input \n";

// The echo of every default, for a file that gives none of those keys.
const std::string kAllDefaults =
    " <common1> : FILE_INFO1_CBL_PGM_NAME_FILE default set : PGMNAME.DAT\n"
    " <common1> : FILE_INFO1_CBL_COPY_NAME_FILE default set : COPYNAME.DAT\n"
    " <common1> : FILE_INFO1_RESERVE_WORD_FILE default set : WORDDEF.DAT\n"
    " <common1> : EXEC_INFO1_MODE default set : T\n"
    " <common1> : out sw  default set: 1\n"
    " <common1> : out sw  default set: 1\n"
    " <common1> : flow square vertical length default set: 8\n"
    " <common1> : flow square horizental length default set: 12\n"
    " <common1> : flow square vertical between length default set: 6\n"
    " <common1> : flow square horizental between length default set: 6\n"
    " <common1> : flow character size default set: 5\n";

// The two keys without a default, first in every file below, and their echo.
const std::string kRequired =
    "FILE_INFO1_WARNING_FILE WARNING.DAT\n"
    "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n";
// Tests compare standard output as one string, so these two lines must stay in the order of
// kRequired and keep their padding up to the colon.
const std::string kRequiredEcho =
    " <common1> : FILE_INFO1_WARNING_FILE        : WARNING.DAT\n"
    " <common1> : COPY_CROSS_REFERENCE_FILE      : COPYCROSS.DAT\n";

// A working folder with the table files that start-up loads (all empty).
void Write_Tables(const WorkDir& dir) {
    // The first three names are the defaults listed in kAllDefaults, the fourth is the one
    // kRequired gives. A test that names another table must write that file itself, because a
    // table that cannot be read ends the run before the prompt.
    for (const char* name : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) dir.write(name, "");
}

// Each key is given a value, so no "default set" line may appear, and the table names differ from
// the defaults, so start-up only gets through if it loads the files named here. SW_INFO1_CROSS 0
// with an empty program list lets the run end normally without asking for a program.
TEST(Startup, EchoesEveryKeyWithItsText) {
    WorkDir dir;
    for (const char* name : {"RW.DAT", "PN.DAT", "CN.DAT", "CC.DAT", "PL.DAT"}) dir.write(name, "");
    // This file goes through crlf, while the cases of the next test write bare \n, so both line
    // ends are covered.
    dir.write("ENVDEF1.DAT", crlf(
        "* every key once, in table order\n"
        "EXEC_INFO1_MODE P\n"
        "FILE_INFO1_OBJECT_PGM_FILE PL.DAT\n"
        "COPY_CROSS_REFERENCE_FILE CC.DAT\n"
        "FILE_INFO1_WARNING_FILE WARN.DAT\n"
        "FILE_INFO1_RESERVE_WORD_FILE RW.DAT\n"
        "DISPATCH_INFO1_CROSS_FILE1 X1.DAT\n"
        "DISPATCH_INFO1_CROSS_FILE2 X2.DAT\n"
        "SW_INFO1_CROSS 0\n"
        "SW_INFO1_SHIFT 0\n"
        "LIMIT_LEVEL_ANALYSIS 3\n"
        "FILE_INFO1_IBM_JIS JIS\n"
        "RFFLOW_INFO1_SIZE 1 2 3 4 5 6 7\n"
        "EXCEL_FLOW_INFO1_SIZE 20 30 40\n"
        "FILE_INFO1_QUATATION \"\n"
        "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 30\n"
        "FILE_INFO1_CBL_PATH SRC\n"
        "FILE_INFO1_CBL_SUFFIX cbl\n"
        "FILE_INFO1_CBL_CPY_PATH CPY\\SUB\n"
        "FILE_INFO1_CBL_CPY_SUFFIX cpy\n"
        "FILE_INFO1_CBL_PGM_NAME_FILE PN.DAT\n"
        "FILE_INFO1_CBL_COPY_NAME_FILE CN.DAT\n"
        "DISPATCH_INFO1_COB_FILE1 F1.DAT\n"
        "DISPATCH_INFO1_COB_FILE2 F2.DAT\n"
        "DISPATCH_INFO1_COB_FILE3 F3.DAT\n"
        "DISPATCH_INFO1_COB_FILE4 F4.DAT\n"
        "DISPATCH_INFO1_COB_FILE5 F5.DAT\n"));
    // The input is empty on purpose: a run that reached the prompt would print it and end with
    // code 2, which the checks on r.err and r.exit_code below would catch.
    const auto r = run_tool(dir, "");
    // The echo follows the order of the lines in the file, and the comment line leaves no trace.
    // The 26 keys give 34 lines, since RFFLOW_INFO1_SIZE spreads over seven and
    // EXCEL_FLOW_INFO1_SIZE over three.
    EXPECT_EQ(r.out,
              " <common1> : EXEC_INFO1_MODE : P\n"
              " <common1> : FILE_INFO1_OBJECT_PGM_FILE     : PL.DAT\n"
              " <common1> : COPY_CROSS_REFERENCE_FILE      : CC.DAT\n"
              " <common1> : FILE_INFO1_WARNING_FILE        : WARN.DAT\n"
              " <common1> : FILE_INFO1_RESERVE_WORD_FILE   : RW.DAT\n"
              " <common1> : DISPATCH_INFO1_CROSS_FILE1     : X1.DAT\n"
              " <common1> : DISPATCH_INFO1_CROSS_FILE2     : X2.DAT\n"
              " <common1> : SW_INFO1_CROSS                 : 0\n"
              " <common1> : SW_INFO1_SHIFT                 : 0\n"
              " <common1> : limit level (analysis program) : 3\n"
              " <common1> : FILE_INFO1_IBM_JIS             : JIS\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW START X POS                : 1\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW START Y POS                : 2\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE VERTICAL SIZE       : 3\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE HORIZENTAL SIZE     : 4\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW VERTICAL BETWEEN SIZE      : 5\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW HORIZENTAL BETWEEN SIZE    : 6\n"
              " <common1> : RFFLOW_INFO1_SIZE FLOW CHARACTER SIZE             : 7\n"
              " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW SQUARE HORIZENTAL SIZE : 20\n"
              " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW SQUARE VERTICAL SIZE   : 30\n"
              " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW CHARACTER SIZE         : 40\n"
              " <common1> : FILE_INFO1_QUATATION : \"\n"
              " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   : 30\n"
              " <common1> : FILE_INFO1_CBL_PATH data       : SRC\n"
              " <common1> : FILE_INFO1_CBL_SUFFIX data     : cbl\n"
              " <common1> : FILE_INFO1_CBL_CPY_PATH data   : CPY\\SUB\n"
              " <common1> : FILE_INFO1_CBL_CPY_SUFFIX data : cpy\n"
              " <common1> : FILE_INFO1_CBL_PGM_NAME_FILE   : PN.DAT\n"
              " <common1> : FILE_INFO1_CBL_COPY_NAME_FILE  : CN.DAT\n"
              " <common1> : DISPATCH_INFO1_COB_FILE1       : F1.DAT\n"
              " <common1> : DISPATCH_INFO1_COB_FILE2       : F2.DAT\n"
              " <common1> : DISPATCH_INFO1_COB_FILE3       : F3.DAT\n"
              " <common1> : DISPATCH_INFO1_COB_FILE4       : F4.DAT\n"
              " <common1> : DISPATCH_INFO1_COB_FILE5       : F5.DAT\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

// Files read in the program analysis mode; input ends at the prompt, so each run
// shows its whole echo and then ends with exit code 2.
struct Echo_Case {
    // Printed when a check fails; the rows share the same EXPECT lines, so this is what tells them
    // apart.
    const char* what;
    // Appended directly to kRequired, so a leading \n here makes an empty line right after the two
    // required keys.
    std::string envdef;  // after the two required keys
    std::string echo;    // after their echo
};

// Keys present in the file are echoed first, in file order, and the defaults follow for what is
// still unset. For the flow sizes, unset means 0: "1 2" echoes five zeros and then gets their five
// default lines, while "0 0 9 9 9 9 9 9" gets none, since the two start positions have no default
// and the eighth value has no place to go. EXCEL sizes left at 0 get no default line.
TEST(Startup, EchoesValuesAndDefaults) {
    // The slices below depend on the order of lines in kAllDefaults. This one starts at the first
    // of the two switch lines and runs to the end: two switch lines and five flow lines, that is,
    // what follows the mode line.
    const std::string no_trace_defaults = kAllDefaults.substr(kAllDefaults.find(" <common1> : out sw "));
    const std::string rfflow_defaults = kAllDefaults.substr(kAllDefaults.find(" <common1> : flow"));
    // The four lines before the switches: three table files and the mode. Joined with
    // rfflow_defaults it leaves out both "out sw" lines, as expected when both switches are given.
    const std::string up_to_trace = kAllDefaults.substr(0, kAllDefaults.find(" <common1> : out sw"));
    // Two rows rest on numbers. 99999999999 is held at 2147483647 for the level, which is signed,
    // but at 4294967295 for the literal length, which is not. The long line has 23 + 150 + 17 =
    // 190 characters, and the X after the blanks must not be taken as a mode, which would be
    // reported as invalid.
    const Echo_Case cases[] = {
        {"no key of its own", "", kAllDefaults},
        {"lines after the first empty line are not read",
         "\nEXEC_INFO1_MODE X\nSW_INFO1_CROSS 0\n", kAllDefaults},
        {"a key without a value, a comment, an unknown key and a tab are skipped",
         "EXEC_INFO1_MODE\n*EXEC_INFO1_MODE X\nEXEC_INFO1_MODEX X\nexec_info1_mode X\nEXEC_INFO1_MODE\tX\n   \n",
         kAllDefaults},
        {"one character is tested and stored", "EXEC_INFO1_MODE Test\n",
         " <common1> : EXEC_INFO1_MODE : T\n" +
             kAllDefaults.substr(0, kAllDefaults.find(" <common1> : EXEC")) + no_trace_defaults},
        {"a number without digits is 0", "LIMIT_LEVEL_ANALYSIS abc\n",
         " <common1> : limit level (analysis program) : 0\n" + kAllDefaults},
        {"a huge number saturates",
         "LIMIT_LEVEL_ANALYSIS 99999999999\nLIMIT_LEVEL_ANALYSIS -99999999999\n"
         "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 99999999999\n",
         " <common1> : limit level (analysis program) : 2147483647\n"
         " <common1> : limit level (analysis program) : -2147483648\n"
         " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   : 4294967295\n" + kAllDefaults},
        {"a key given twice is echoed twice", "FILE_INFO1_CBL_PATH A\nFILE_INFO1_CBL_PATH B\n",
         " <common1> : FILE_INFO1_CBL_PATH data       : A\n"
         " <common1> : FILE_INFO1_CBL_PATH data       : B\n" + kAllDefaults},
        {"a blank ends a value", "FILE_INFO1_CBL_PATH MY  SRC\n",
         " <common1> : FILE_INFO1_CBL_PATH data       : MY\n" + kAllDefaults},
        {"a line longer than 159 characters is read whole",
         "FILE_INFO1_CBL_PATH SRC" + std::string(150, ' ') + "EXEC_INFO1_MODE X\n",
         " <common1> : FILE_INFO1_CBL_PATH data       : SRC\n" + kAllDefaults},
        {"two RFFLOW values, the others 0 and then their defaults", "RFFLOW_INFO1_SIZE 1 2\n",
         " <common1> : RFFLOW_INFO1_SIZE FLOW START X POS                : 1\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW START Y POS                : 2\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE VERTICAL SIZE       : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE HORIZENTAL SIZE     : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW VERTICAL BETWEEN SIZE      : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW HORIZENTAL BETWEEN SIZE    : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW CHARACTER SIZE             : 0\n" + kAllDefaults},
        {"RFFLOW values that are not 0 keep their place", "RFFLOW_INFO1_SIZE 0 0 9 9 9 9 9 9\n",
         " <common1> : RFFLOW_INFO1_SIZE FLOW START X POS                : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW START Y POS                : 0\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE VERTICAL SIZE       : 9\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW SQUARE HORIZENTAL SIZE     : 9\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW VERTICAL BETWEEN SIZE      : 9\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW HORIZENTAL BETWEEN SIZE    : 9\n"
         " <common1> : RFFLOW_INFO1_SIZE FLOW CHARACTER SIZE             : 9\n" +
             kAllDefaults.substr(0, kAllDefaults.find(" <common1> : flow"))},
        {"one EXCEL value", "EXCEL_FLOW_INFO1_SIZE 20\n",
         " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW SQUARE HORIZENTAL SIZE : 20\n"
         " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW SQUARE VERTICAL SIZE   : 0\n"
         " <common1> : EXCEL_FLOW_INFO1_SIZE FLOW CHARACTER SIZE         : 0\n" + kAllDefaults},
        {"the quotation mark and the run switches", "FILE_INFO1_QUATATION '\nSW_INFO1_CROSS 1\nSW_INFO1_SHIFT 1\n",
         " <common1> : FILE_INFO1_QUATATION : '\n"
         " <common1> : SW_INFO1_CROSS                 : 1\n"
         " <common1> : SW_INFO1_SHIFT                 : 1\n" + up_to_trace + rfflow_defaults},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so no file left by an earlier run can affect the next.
        WorkDir dir;
        Write_Tables(dir);
        dir.write("ENVDEF1.DAT", kRequired + c.envdef);
        const auto r = run_tool(dir, "");
        EXPECT_EQ(r.out, kRequiredEcho + c.echo) << c.what;
        EXPECT_EQ(r.err, kNoName) << c.what;
        // Code 2 also ends a run with an invalid value, so the check on r.err above is what proves
        // that the prompt was reached.
        EXPECT_EQ(r.exit_code, 2) << c.what;
    }
}

// The first bad value stops the reading: its message is followed by the text of the whole line,
// and neither later lines nor defaults are echoed.
TEST(Startup, InvalidValueEndsTheRunAfterItsLine) {
    // Each pair holds the line and the message that precedes its text; the blanks before "invalid"
    // and the colon differ from key to key. The literal length is stricter than
    // LIMIT_LEVEL_ANALYSIS, which takes "abc" as 0 and accepts a negative number: here "12a" and
    // "-1" are both refused.
    const std::pair<std::string, std::string> cases[] = {
        {"EXEC_INFO1_MODE X", " <common1> : EXEC_INFO1_MODE invalid  : "},
        {"SW_INFO1_CROSS 2", " <common1> : SW_INFO1_CROSS invalid   : "},
        {"SW_INFO1_SHIFT Y", " <common1> : SW_INFO1_SHIFT invalid  : "},
        {"FILE_INFO1_QUATATION x", " <common1> : FILE_INFO1_QUATATION invalid  : "},
        {"LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 12a",
         " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   invalid  : "},
        {"LIMIT_LENGTH_LITERAL_CROSS_REFERENCE -1",
         " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   invalid  : "},
    };
    for (const auto& [line, invalid] : cases) {
        WorkDir dir;
        Write_Tables(dir);
        // The text after the value is not part of it but must come back in the message with both
        // its blanks and without the \r. The valid mode line that follows would be echoed if
        // reading went on.
        dir.write("ENVDEF1.DAT", kRequired + line + "  more\r\nEXEC_INFO1_MODE P\n");
        const auto r = run_tool(dir, "");
        EXPECT_EQ(r.out, kRequiredEcho + invalid + line + "  more\n") << line;
        EXPECT_EQ(r.err, "") << line;  // no pause
        EXPECT_EQ(r.exit_code, 2) << line;
        // The warning file is already named by kRequired at this point, so its absence shows that
        // it is opened only after the configuration has been accepted.
        EXPECT_FALSE(dir.exists("WARNING.DAT")) << line;
    }
}

TEST(Startup, FindsEnvdefWhateverItsCase) {
    for (const char* name : {"ENVDEF1.DAT", "envdef1.dat", "EnvDef1.Dat"}) {
        // Each spelling gets a folder of its own, so exactly one configuration file can be found.
        WorkDir dir;
        Write_Tables(dir);
        // The switch and the empty program list let the run end with code 0 without a prompt,
        // which it could not do if the file had not been read.
        dir.write(name, kRequired + "FILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\nSW_INFO1_CROSS 0\n");
        dir.write("PGMLIST.DAT", "");
        const auto r = run_tool(dir, "");
        EXPECT_EQ(r.exit_code, 0) << name;
        // Only the start is compared, as the remaining echo is covered above. If the output is
        // shorter, substr returns what there is and the check fails without throwing.
        EXPECT_EQ(r.out.substr(0, kRequiredEcho.size()), kRequiredEcho) << name;
    }
}

// The first line gives the place and the operation, the second the file name as the tool holds it.
// With no warning file named, that name is empty and the line starts with the blank before "cannot
// open".
TEST(Startup, OpenFailuresEndTheRunWithTwoLines) {
    struct Case {
        const char* what;
        std::string envdef;  // nothing written when empty
        std::string err;
    };
    const Case cases[] = {
        {"no configuration file", "", "common1 : 80 : Define_Open  \nenvdef1.dat cannot open \n"},
        {"no warning file named", "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n",
         "common1 : 1218 : Define_Open  \n cannot open \n"},
        {"warning file in a missing folder",
         "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\nFILE_INFO1_WARNING_FILE NODIR\\W.DAT\n",
         "common1 : 1218 : Define_Open  \nNODIR\\W.DAT cannot open \n"},
    };
    for (const auto& c : cases) {
        WorkDir dir;
        Write_Tables(dir);
        // Skipping the write leaves the folder without a configuration file, which is not the same
        // case as an empty one.
        if (!c.envdef.empty()) dir.write("ENVDEF1.DAT", c.envdef);
        // A program name is supplied, yet the exact match on r.err leaves no room for the prompt:
        // the run must end before asking.
        const auto r = run_tool(dir, "SAMPLE1\n");
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.exit_code, 2) << c.what;
        // Without a configuration there is nothing to echo. The other rows do print an echo, which
        // is not checked here.
        if (c.envdef.empty()) {
            EXPECT_EQ(r.out, "") << c.what;
        }
    }
}

// The expected header contains a fixed date and time, so this passes only while the tool runs with
// its clock at that moment.
TEST(Startup, WarningFileHoldsItsHeaderAndAnEmptyLine) {
    WorkDir dir;
    Write_Tables(dir);
    dir.write("warning.dat", "an old warning\r\n");
    dir.write("ENVDEF1.DAT", kRequired);
    // The result is not needed: the run ends at the prompt, by which time the header has been
    // written.
    run_tool(dir, "");
    // The existing file of another case is emptied and rewritten, not joined by a second file.
    EXPECT_EQ(dir.read("warning.dat"), "  WARNING FILE           DATE : Sun Dec 14 08:13:20 2025\r\n\r\n");
    EXPECT_FALSE(dir.exists("WARNING.DAT"));
}

TEST(Startup, PromptsForTheProgramInShiftJis) {
    WorkDir dir;
    Write_Tables(dir);
    dir.write("PGMNAME.DAT", "SAMPLE1,C,N,,,,sample\n");
    dir.write("ENVDEF1.DAT", kRequired + "EXEC_INFO1_MODE P\n");
    auto r = run_tool(dir, "SAMPLE1\n");
    // Only the leading bytes are compared, because a run that is given a name may go on to write
    // more to the error stream.
    EXPECT_EQ(r.err.substr(0, kPrompt.size()), kPrompt);
    EXPECT_EQ(r.exit_code, 0);

    // A UTF-8 terminal sees the prompt converted.
    r = run_tool(dir, "", "LC_ALL=C.UTF-8");
    // 20 bytes are one blank, six characters of three bytes each and the colon: 1 + 18 + 1. A
    // change to the prompt text has to change this count too.
    EXPECT_EQ(r.err.substr(0, 20), "\x20\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9\xe6\x8c\x87\xe5\xae\x9a\xe3\x80\x80\x3a");
}

// Lines that are empty or blank count as no answer. kNoName holds the prompt once, so they must
// not make it appear again before the end of input is reported.
TEST(Startup, EndOfInputAtThePromptEndsTheRun) {
    WorkDir dir;
    Write_Tables(dir);
    dir.write("ENVDEF1.DAT", kRequired + "EXEC_INFO1_MODE P\n");
    // Both runs can share the folder, since the warning file left by the first is emptied and
    // rewritten by the second.
    for (const char* input : {"", "  \n\n"}) {
        const auto r = run_tool(dir, input);
        EXPECT_EQ(r.err, kNoName);
        EXPECT_EQ(r.exit_code, 2);
    }
}

}  // namespace
