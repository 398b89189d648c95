// The warning writer: each line is in the file as soon as it is written.
#include "foundation/warning.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/common1.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::WorkDir;

// Runs the start-up in a working folder, as the tool does in its own.
class In_Folder {
public:
    explicit In_Folder(const WorkDir& dir) {
        char buf[4096];
        old_ = ::getcwd(buf, sizeof buf) ? buf : ".";
        EXPECT_EQ(::chdir(dir.path().c_str()), 0);
    }
    ~In_Folder() { EXPECT_EQ(::chdir(old_.c_str()), 0); }

private:
    std::string old_;
};

TEST(Warning, WritesFlushedLinesBehindTheHeader) {
    WorkDir dir;
    for (const char* name : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) dir.write(name, "");
    dir.write("ENVDEF1.DAT",
              "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARN.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n");
    In_Folder here(dir);
    platform::File_System files;
    Common_Link1 lk(files);
    const std::string header = "  WARNING FILE           DATE : " + lk.start_date.substr(0, 24) + "\r\n\r\n";
    EXPECT_EQ(dir.read("WARN.DAT"), header);
    EXPECT_EQ(lk.warning->Get_Write_Sw(), 0);

    lk.warning->Write(&lk, "word", 8334, "ABC", "no definition");
    const std::string program = "PGMA";
    lk.pgm_name = &program;
    lk.warning->Write(&lk, "verb", 445, "\x83\x41", "\x8a\x59\x93\x96");
    EXPECT_EQ(lk.warning->Get_Write_Sw(), 1);
    EXPECT_EQ(dir.read("WARN.DAT"),
              header + " word 8334 ABC no definition\r\nPGMA verb 445 \x83\x41 \x8a\x59\x93\x96\r\n");
}

// A warning file whose bytes do not reach it (a full disk) ends the run at
// its first write, the header's, as a result file's failed write does.
TEST(Warning, AFailedWriteEndsTheRun) {
    WorkDir dir;
    for (const char* name : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) dir.write(name, "");
    dir.write("ENVDEF1.DAT",
              "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE /dev/full\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n");
    const tvtest::RunResult r = tvtest::run_forked(dir, "", [] {
        platform::File_System files;
        {
            Common_Link1 lk(files);
            lk.warning->Write(&lk, "word", 8334, "ABC", "no definition");
        }
        platform::exit_process(0);
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "common1 : 1218 : Define_Write  \n/dev/full cannot write \n");
}

}  // namespace
