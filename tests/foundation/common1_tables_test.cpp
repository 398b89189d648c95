// The configuration object's tables from start-up to shutdown: the programs
// registered during a run go to the end of the program information file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/name_pgm_node.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "platform/files.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::crlf;

// In a child process: builds the configuration object in the folder, registers
// the names with the answers on standard input, and lets the object shut down.
void Run_In_Child(const tvtest::WorkDir& dir, const std::string& answers, const std::vector<std::string>& names) {
    if (::chdir(dir.path().c_str()) != 0) std::exit(127);
    dir.write("in.txt", answers);
    std::freopen("in.txt", "r", stdin);
    std::freopen("out.txt", "w", stdout);
    std::freopen("err.txt", "w", stderr);
    {
        platform::File_System files;
        Common_Link1 lk(files);
        // The two readings of the control file, for the parent to see.
        platform::File_System lists_files;
        platform::TextOut lists;
        lists.open(lists_files, "lists.txt");
        lk.copy_cross_list->Print(3, lists);
        lists << "|";
        lk.copy_cross_exclude_list->Print(3, lists);
        lists.close();
        for (const auto& name : names) {
            Name_Pgm_Node key;
            key.Set_Name(name);
            lk.pgm_name_table->Search_add('1', &key, "");
        }
        // The end of the run names the programs the file cannot take before it
        // asks whether a warning was written.
        const int before = lk.warning->Get_Write_Sw();
        lk.Warn_Unsaved_Programs();
        dir.write("sw.txt", std::to_string(before) + std::to_string(lk.warning->Get_Write_Sw()));
    }
    std::fflush(nullptr);
    std::exit(0);
}

void Write_Folder(const tvtest::WorkDir& dir, const std::string& pgmname) {
    dir.write("ENVDEF1.DAT", crlf("EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\n"
                                  "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"));
    dir.write("WORDDEF.DAT", "");
    dir.write("COPYNAME.DAT", "");
    dir.write("COPYCROSS.DAT", crlf("CUST*\n#CUSTTMP*\nORD*\n"));
    dir.write("PGMNAME.DAT", pgmname);
}

TEST(Common1Tables, RegisteredProgramsAreAppendedInNameOrderAtShutdown) {
    tvtest::WorkDir dir;
    // The file's last line has no line end: the appended lines still start a line.
    Write_Folder(dir, "@ programs\r\nPGM001,C,Y,,,,Order entry");
    EXPECT_EXIT(Run_In_Child(dir, "C\nSecond\nY\nA\nFirst  \nN\n", {"PGM009", "PGM001", "PGM002", "PGM009"}),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("PGMNAME.DAT"),
              "@ programs\r\nPGM001,C,Y,,,,Order entry\r\n"
              "PGM002,A,N,,,,First\r\n"
              "PGM009,C,Y,,,,Second\r\n");
    EXPECT_EQ(dir.read("lists.txt"), "CUST*,ORD*|CUSTTMP*");
    EXPECT_EQ(dir.read("sw.txt"), "00");
}

TEST(Common1Tables, ANameThatCannotLoadBackIsNamedInTheWarningFile) {
    tvtest::WorkDir dir;
    Write_Folder(dir, "PGM001,C,Y,,,,x\r\n");
    EXPECT_EXIT(Run_In_Child(dir, "C\n\nY\n", {"BAD,NAME"}), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGM001,C,Y,,,,x\r\n");
    const std::string warning = dir.read("WARNING.DAT");
    const std::string line =
        " common1 2250 BAD,NAME  PROGRAM INFORMATION FILE に追加できない名称の為　この実行でのみ使用する \r\n";
    // Written once, before the end of the run asks, though the shutdown follows.
    const std::size_t header_end = warning.find("\r\n\r\n") + 4;
    EXPECT_EQ(warning.substr(header_end), line);
    EXPECT_EQ(dir.read("sw.txt"), "01");
}

// In a child process in the folder: the object built with a file name, and
// its copy into a second object, which then interns through the first one's
// pool; what the child saw goes to copy.txt.
void Copy_In_Child(const tvtest::WorkDir& dir) {
    if (::chdir(dir.path().c_str()) != 0) std::exit(127);
    std::freopen("out.txt", "w", stdout);
    std::string report;
    {
        platform::File_System files;
        Common_Link1 lk(files, "MYCONF.DAT");
        const std::string pgm = "PGMA", kind = "LINK";
        lk.pgm_name = &pgm;
        lk.call_kind = &kind;
        Common_Link1 other(files);
        other.exec_mode = 'T';
        other.file_name[40] = "OTHER";
        other.start_date = "other date\n";
        String_Pool* others_own = other.string_pool;
        lk.Copy_Into(other);
        const std::string* text = Search_add_String(*other.string_pool, "SHARED");
        report += lk.config_file_name + "|" + other.config_file_name + "|" + other.exec_mode + "|" + *other.pgm_name +
                  "|" + *other.call_kind + "|" + other.file_name[5] + "|" + other.file_name[40] + "|" +
                  (other.start_date == lk.start_date ? "same date" : "other date") + "|" +
                  (other.string_pool == lk.string_pool ? "shared pool" : "own pool") + "|" +
                  (text == Search_add_String(*lk.string_pool, "SHARED") ? "same text" : "another text") + "|" +
                  (other.own_string_pool.get() == others_own ? "keeps its own" : "lost its own");
    }
    dir.write("copy.txt", report);
    std::fflush(nullptr);
    std::exit(0);
}

// Both objects make the warning file: the case has a folder of its own.
TEST(Common1Copy, TheFileNameIsKeptAndTheCopySharesThePoolWithoutOwningIt) {
    tvtest::WorkDir dir;
    Write_Folder(dir, "");
    EXPECT_EXIT(Copy_In_Child(dir), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("copy.txt"),
              "MYCONF.DAT||P|PGMA|LINK|WARNING.DAT||same date|shared pool|same text|keeps its own");
    EXPECT_TRUE(dir.exists("WARNING.DAT"));
}

}  // namespace
