// The run's cross-program result files, written by the driver of the named
// program over a scripted program tree (the fake word object of the driver's
// tests): the files the entry point writes, in its order, and the ninth file
// that no run writes.
#include <gtest/gtest.h>

#include <string>

#include "control/vantor.h"
#include "foundation/common1.h"
#include "model/word_linkage1.h"
#include "platform/files.h"
#include "tests/control/fake_word.h"
#include "tests/support/run_child.h"

namespace {

using namespace vantor_fake;
using tvtest::Child_Result;
using tvtest::crlf;

const std::string kTable = "PGMA,C,Y,,,,メイン\nPGMB,C,Y,,,,サブB\nPGMC,C,Y,,,,\n";

// PGMA displays, sends a map and SEND TEXT, accepts, copies and calls PGMB
// and PGMC; PGMB and PGMC each SEND TEXT and copy a member.
const Script kScript = {
    {"PGMA",
     {{"DISPLAY", "WS-MSG", {"'HELLO'"}},
      {"SEND", "'MAPA'"},
      {"SEND", ""},
      {"ACCEPT", "WS-IN"},
      {"COPY", "CPYA"},
      {"CALL", "'PGMC'"},
      {"CALL", "'PGMB'"}}},
    {"PGMB", {{"SEND", ""}, {"COPY", "CPYB"}, {"DISPLAY", "'B-MSG'"}}},
    {"PGMC", {{"SEND", ""}, {"COPY", "CPYA"}}},
};

// The entry point's steps on the driver of PGMA, then pgmana0x.dat.
Child_Result Run_Writers(const WorkDir& dir, const Script& script, bool with_0x = false) {
    return tvtest::Run_Child(dir, "", [&] {
        Word_Linkage1 wl1;
        platform::File_System files;
        Common_Link1 lk(files);
        Fake_Steps steps(script, wl1);
        std::string name = "PGMA";
        Set_Up_Run(lk, wl1, steps, name, 2);
        Vantor driver(&lk, &wl1);
        driver.Analyze_Pgm();
        driver.Make_Pgm_Tree(&lk);
        driver.Write_Run_Files(&lk);
        if (with_0x) driver.Write_Pgmana0x(&lk);
    });
}

const std::string k04 = crlf("PGMA\tメイン\n");
const std::string k06 = crlf(
    "no\t変数\tリテラル\tCONTROL\t名称\tprogram\tcnt\n"
    "1\t'PGMB'\tPGMB\tCALL\tサブB\tPGMA\t0\n"
    "2\t'PGMC'\tPGMC\tCALL\t\tPGMA\t0\n");
// The COPY list has no titles.
const std::string k07 = crlf(
    "no\tcopy\t名称\tprogram\tcnt\n"
    "1\tCPYA\t\tPGMA\t1\n"
    "2\tCPYA\t\tPGMC\t1\n"
    "3\tCPYB\t\tPGMB\t1\n");
// Each program's SEND TEXT stays its own entry.
const std::string k08 = crlf(
    "no\tMAP\tリテラル\tMAPSET\tCONTROL\t名称\tprogram\tcnt\n"
    "1\t\t\t\tSEND\t\tPGMA\t0\n"
    "2\t\t\t\tSEND\t\tPGMB\t0\n"
    "3\t\t\t\tSEND\t\tPGMC\t0\n"
    "4\t'MAPA'\tMAPA\t\tSEND\t\tPGMA\t0\n");
const std::string k09 = crlf(
    "no\t変数\tリテラル\tprogram\tcnt\n"
    "1\tWS-MSG\t\tPGMA\t0\n"
    "2\t'B-MSG'\tB-MSG\tPGMB\t0\n"
    "3\tWS-MSG\tHELLO\tPGMA\t0\n");
const std::string k15 = crlf("1\tPGMA\n2\tPGMB\n3\tPGMC\n");
// The call tree took the relations before pgmana04.dat sorted them.
const std::string k20 = crlf(
    "A\t20\t30\t5\n"
    "1\t13\t18\tPGMA\tPGMA\tメイン\tCALL\t\t\n"
    "3\t15\t21\t15\t21\n"
    "4\t14\t19\t14\t19\n"
    "5\t15\t18\t15\t18\n"
    "6\t15\t20\t15\t18\n"
    "1\t16\t20\t'PGMB'\tPGMB\tサブB\tCALL\t\t\n"
    "1\t16\t17\t'PGMC'\tPGMC\t\tCALL\t\t\n");

TEST(VantorResult, TheRunsFilesFromTheRunsLists) {
    Driver_Dir dir("EXCEL_FLOW_INFO1_SIZE 20 30 5", kTable);
    const Child_Result r = Run_Writers(dir, kScript, true);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana04.dat"), k04);
    EXPECT_EQ(dir.read("pgmana05.dat"), "");  // no file of any program: not even a heading
    EXPECT_EQ(dir.read("pgmana06.dat"), k06);
    EXPECT_EQ(dir.read("pgmana07.dat"), k07);
    EXPECT_EQ(dir.read("pgmana08.dat"), k08);
    EXPECT_EQ(dir.read("pgmana09.dat"), k09);
    EXPECT_EQ(dir.read("pgmana15.dat"), k15);
    EXPECT_EQ(dir.read("pgmana20.dat"), k20);
    // The ninth file holds the ACCEPT list too, which no other file shows.
    EXPECT_EQ(dir.read("pgmana0x.dat"),
              crlf("  分析プログラム　: \tPGMA\tメイン\n"
                   "   no\t                変数\t                from\t   program\n"
                   "1\tWS-IN\t\tPGMA\n") +
                  k07 + k09 + k08 + k06);
}

TEST(VantorResult, ASecondRunReplacesEveryFile) {
    Driver_Dir dir("EXCEL_FLOW_INFO1_SIZE 20 30 5", kTable);
    ASSERT_EQ(Run_Writers(dir, kScript).exit_code, 0);
    // Now PGMA, without a description, calls nothing.
    dir.write("PGMNAME.DAT", "PGMA,C,Y,,,,\n");
    const Child_Result r = Run_Writers(dir, {{"PGMA", {}}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana04.dat"), crlf("PGMA\t\n"));
    for (const char* empty : {"pgmana05.dat", "pgmana06.dat", "pgmana07.dat", "pgmana08.dat", "pgmana09.dat"})
        EXPECT_EQ(dir.read(empty), "") << empty;
    EXPECT_EQ(dir.read("pgmana15.dat"), crlf("1\tPGMA\n"));
    EXPECT_EQ(dir.read("pgmana20.dat"), crlf("A\t20\t30\t5\n1\t13\t17\tPGMA\tPGMA\t\tCALL\t\t\n"));
}

TEST(VantorResult, AFileThatCannotBeMadeEndsTheRunAndLeavesTheEarlierFiles) {
    Driver_Dir dir("EXCEL_FLOW_INFO1_SIZE 20 30 5", kTable);
    dir.write("pgmana06.dat/keep", "");  // a folder stands where the file goes
    const Child_Result r = Run_Writers(dir, kScript);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "vantor : 194 : Define_Open  \npgmana06.dat cannot open \n");
    EXPECT_EQ(dir.read("pgmana04.dat"), k04);
    EXPECT_TRUE(dir.exists("pgmana05.dat"));
    EXPECT_FALSE(dir.exists("pgmana07.dat"));
}

}  // namespace
