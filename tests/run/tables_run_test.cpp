// Start-up loads the tables: the reserved words, the program information, the
// COPY-member names and, twice, the COPY cross-reference control file. A table
// that cannot be read ends the run at once with the container's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;
using tvtest::run_tool;
using tvtest::WorkDir;

const std::string kEnvdef =
    "EXEC_INFO1_MODE P\n"
    "FILE_INFO1_WARNING_FILE WARNING.DAT\n"
    "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n";

// The prompt shows once every table is loaded.
using tvtest::kPrompt;

void Write_Tables(const WorkDir& dir) {
    dir.write("WORDDEF.DAT", crlf("@ words\nMOVE\t\tV\tV\n"));
    dir.write("PGMNAME.DAT", crlf("PGM001,C,Y,,,,Order entry\n"));
    dir.write("COPYNAME.DAT", crlf("CUSTREC,Customer record\n"));
    dir.write("COPYCROSS.DAT", crlf("CUST*\n#CUSTTMP*\n"));
}

TEST(Tables, EachTableThatCannotBeReadEndsTheRunWithItsMessage) {
    struct Case {
        const char* what;
        std::string envdef;
        const char* remove;  // the table taken away (made a folder, which cannot be read)
        std::string err;
    };
    const std::vector<Case> cases = {
        {"reserved words", kEnvdef, "WORDDEF.DAT",
         "templateV02 : 1614 :  dat file  cannot open \n FILE NAME : WORDDEF.DAT"},
        {"program information", kEnvdef, "PGMNAME.DAT",
         "templateV02 : 1614 :  dat file  cannot open \n FILE NAME : PGMNAME.DAT"},
        {"COPY names", kEnvdef, "COPYNAME.DAT",
         "templateV02 : 1614 :  dat file  cannot open \n FILE NAME : COPYNAME.DAT"},
        {"control file", kEnvdef, "COPYCROSS.DAT",
         "templateV02 : 1027 :  dat file  cannot open \n FILE NAME : COPYCROSS.DAT"},
        {"control file not named", "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\n", nullptr,
         "templateV02 : 1027 :  dat file  cannot open \n FILE NAME : "},
        {"named table", kEnvdef + "FILE_INFO1_RESERVE_WORD_FILE RW.DAT\n", nullptr,
         "templateV02 : 1614 :  dat file  cannot open \n FILE NAME : RW.DAT"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        Write_Tables(dir);
        dir.write("ENVDEF1.DAT", crlf(c.envdef));
        if (c.remove != nullptr) {
            std::remove((dir.path() + "/" + c.remove).c_str());
            dir.write(std::string(c.remove) + "/x", "");
        }
        const auto r = run_tool(dir, "PGM001\n");
        EXPECT_EQ(r.err, c.err) << c.what;  // no pause: nothing is asked
        EXPECT_EQ(r.exit_code, 2) << c.what;
    }
}

TEST(Tables, TablesAreFoundIgnoringCase) {
    WorkDir dir;
    dir.write("envdef1.dat", crlf(kEnvdef));
    dir.write("worddef.dat", crlf("MOVE\t\tV\tV\n"));
    dir.write("PgmName.Dat", crlf("PGM001,C,Y,,,,Order entry\n"));
    dir.write("copyname.dat", "");
    dir.write("CopyCross.dat", crlf("CUST*\n"));
    const auto r = run_tool(dir, "");
    EXPECT_EQ(r.err.substr(0, kPrompt.size()), kPrompt);
    EXPECT_EQ(dir.read("PgmName.Dat"), crlf("PGM001,C,Y,,,,Order entry\n"));
}

TEST(Tables, ARunThatRegistersNothingLeavesTheProgramTableAsItWas) {
    WorkDir dir;
    Write_Tables(dir);
    dir.write("PGMNAME.DAT", "PGM001,C,Y,,,,no line end");
    // The COPY cross-reference mode over an empty program list ends normally.
    dir.write("PGMLIST.DAT", "");
    dir.write("ENVDEF1.DAT", crlf(kEnvdef + "SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\n"));
    const auto r = run_tool(dir, "");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGM001,C,Y,,,,no line end");
}

TEST(Tables, TheSampleFolderStartsUpWithItsReservedWordTable) {
    WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/sample");
    const auto r = run_tool(dir, "");
    EXPECT_EQ(r.err.substr(0, kPrompt.size()), kPrompt);
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

}  // namespace
