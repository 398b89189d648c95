// The per-program driver with a fake word object: each program's "analysis"
// fills the SUB-PROG LIST from a script, so the callee walk (its order, the CALL
// level limit, the RETURN TRANSID mapping, the self-call, refused names) is seen
// without COBOL sources. Every case runs in a child process in a working folder.
#include "control/vantor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "model/word_linkage1.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/control/fake_word.h"
#include "tests/support/run_child.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::Child_Result;
using tvtest::Put_Result;
using tvtest::WorkDir;

using namespace vantor_fake;

const std::string kEchoEnd = "(end of start-up)\n";

// Runs the driver of the named program as the entry point does, with the
// script as the programs' calls; the result lists what ran, and then the
// analysed programs and the run's CALL relations.
// The standard output holds what the driver wrote after start-up's echo.
Child_Result Drive(const Driver_Dir& dir, const std::string& named, const Script& script, long long limit,
                   const std::string& input = "") {
    Child_Result r = tvtest::Run_Child(dir, input, [&] {
        Word_Linkage1 wl1;
        platform::File_System files;
        Common_Link1 lk(files);
        platform::console_out() << kEchoEnd;
        Fake_Steps steps(script, wl1);
        std::string name = named;
        Set_Up_Run(lk, wl1, steps, name, limit);
        {
            Vantor driver(&lk, &wl1);
            const int returned = driver.Analyze_Pgm();
            Put_Result("returned " + std::to_string(returned) + " title " + *driver.pgm_info->Get_Title());
            // The configuration names the driver's program again after the walk.
            Put_Result("current " + *lk.pgm_name + " " + *lk.call_kind + " " + std::to_string(wl1.Get_Level()));
        }
        Put_Result("level " + std::to_string(wl1.Get_Level()));
        std::string analysed;
        for (auto* n = wl1.Get_Pgm_List2()->Get_Head()->next; n != wl1.Get_Pgm_List2()->Get_Tail(); n = n->next)
            Put_Result("relation " + n->element->Get_Program() + " " + n->element->Get_Control() + " [" +
                       n->element->Get_Var() + "] " + n->element->Get_Literal() + " x" + std::to_string(n->count));
    });
    const auto echo_end = r.out.find(kEchoEnd);
    if (echo_end != std::string::npos) r.out.erase(0, echo_end + kEchoEnd.size());
    return r;
}

using tvtest::kSkip;

std::string Skip(const std::string& name) { return kSkip + "vantor : " + name + "\n"; }

const std::string kTable = "PGMA,C,Y,,,,A main\nPGMB,C,Y,,,,B sub\nPGMC,C,Y,,,,C sub\nPGMD,C,Y,,,,D sub\n"
                           "PGME,C,Y,,,,E sub\n";

TEST(VantorWalk, FollowsCalleesDepthFirstInTheCondensedOrder) {
    Driver_Dir dir("", kTable);
    const Script script = {
        {"PGMA",
         {{"CALL", "'PGMC'"},
          {"CALL", "WS-PGM", {"'PGMD'", "'PGMB'"}},
          {"CALL", "'PGMB'"},
          {"LINK", "'PGMC'"}}},  // equal to the first CALL by item and operand: condensed into it
        {"PGMB", {{"XCTL", "'PGME'"}}},
    };
    const Child_Result r = Drive(dir, "PGMA", script, 9);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Condensed and sorted by item, then operand: 'PGMB' (the CALL), 'PGMB' reached
    // through WS-PGM, 'PGMC', 'PGMD' through WS-PGM, WS-PGM itself (no literal).
    EXPECT_EQ(r.result,
              "analyse PGMA CALL 1\n"
              "result PGMA\n"
              "analyse PGMB CALL 2\n"
              "result PGMB\n"
              "analyse PGME XCTL 3\n"
              "result PGME\n"
              "analyse PGMC CALL 2\n"
              "result PGMC\n"
              "analyse PGMD CALL 2\n"
              "result PGMD\n"
              "returned 0 title A main\n"
              "current PGMA CALL 1\n"
              "level 0\n"
              "relation PGMA CALL ['PGMB'] PGMB x1\n"
              "relation PGMA CALL [WS-PGM] PGMB x1\n"
              "relation PGMA CALL ['PGMC'] PGMC x1\n"
              "relation PGMA CALL [WS-PGM] PGMD x1\n"
              "relation PGMA CALL [WS-PGM]  x1\n"
              "relation PGMB XCTL ['PGME'] PGME x1\n");
}

TEST(VantorWalk, TheLevelLimitSkipsDeeperProgramsBeforeTheAnalysedTest) {
    Driver_Dir dir("", kTable);
    // PGMC is met first at level 3 (over the limit 2) and then at level 2.
    const Script script = {{"PGMA", {{"CALL", "'PGMB'"}, {"CALL", "'PGMC'"}}}, {"PGMB", {{"CALL", "'PGMC'"}}},
                           {"PGMC", {{"CALL", "'PGMD'"}}}};
    Child_Result r = Drive(dir, "PGMA", script, 2);
    EXPECT_EQ(r.out, Skip("PGMC") + Skip("PGMD"));
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")),
              "analyse PGMA CALL 1\nresult PGMA\nanalyse PGMB CALL 2\nresult PGMB\n"
              "analyse PGMC CALL 2\nresult PGMC\n");

    // -1 is the limit 255; 256 is 0: even the named program lies over it.
    r = Drive(dir, "PGMA", script, -1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")),
              "analyse PGMA CALL 1\nresult PGMA\nanalyse PGMB CALL 2\nresult PGMB\n"
              "analyse PGMC CALL 3\nresult PGMC\nanalyse PGMD CALL 4\nresult PGMD\n");
    r = Drive(dir, "PGMA", script, 256);
    EXPECT_EQ(r.out, Skip("PGMA"));
    EXPECT_EQ(r.result, "returned 1 title A main\ncurrent PGMA CALL 1\nlevel 0\n");
}

TEST(VantorWalk, EachProgramOnceAndNoSelfCall) {
    Driver_Dir dir("", kTable + "ASM1,A,Y,,,,assembler\nNOPGM,C,N,,,,not analysed\n");
    const Script script = {
        {"PGMA", {{"CALL", "'PGMA'"}, {"CALL", "'PGMB'"}, {"CALL", "'ASM1'"}, {"CALL", "'NOPGM'"}}},
        {"PGMB", {{"CALL", "'PGMA'"}, {"CALL", "'PGMB'"}}},
    };
    const Child_Result r = Drive(dir, "PGMA", script, 5);
    // The second driver of PGMA finds it analysed and returns without a word.
    EXPECT_EQ(r.out, Skip("ASM1") + Skip("NOPGM"));
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")),
              "analyse PGMA CALL 1\nresult PGMA\nanalyse PGMB CALL 2\nresult PGMB\n");
}

TEST(VantorWalk, ReturnTransidRunsTheProgramTheTableNames) {
    Driver_Dir dir("", kTable + "TRNB,C,Y,,,,PGMB\nTRNE,C,Y,,,,\nTRNA,C,Y,,,,PGMA\n");
    const Script script = {{"PGMA",
                            {{"RETURN", "'TRNB'"},
                             {"RETURN", "'TRNE'"},    // no program recorded for it
                             {"RETURN", "'TRNA'"},    // the calling program itself
                             {"RETURN", "'TRNNEW'"},  // registered through the dialogue
                             {"RETURN", "WS-TRN"}}}};  // a data item that receives no literal
    // The language is asked again after an answer that is no language.
    const Child_Result r = Drive(dir, "PGMA", script, 5, "X\nC\nPGMC\nY\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")),
              "analyse PGMA CALL 1\nresult PGMA\n"
              "analyse PGMB RETURN 2\nresult PGMB\n"
              "analyse PGMC RETURN 2\nresult PGMC\n");
    EXPECT_EQ(r.err,
              " PROGRAM INFORMATION FILE に　プログラム　TRNNEW が定義されていません。　画面より必要な情報をKEY-Nして下さい \n" +
                  tvtest::kLanguage + tvtest::kLanguage + tvtest::kTitle + tvtest::kAnalyse);
}

TEST(VantorWalk, CalleeNamesThatAreNoMemberNamesAreWarnedAndNotFollowed) {
    Driver_Dir dir("", kTable + "TRNX,C,Y,,,,..\n");
    const Script script = {{"PGMA",
                            {{"CALL", "'SUB/PGMB'"},
                             {"CALL", "'A B'"},
                             {"LINK", "WS-PGM", {"'..\\PGMB'", "'PGMB'"}},
                             {"RETURN", "'TRNX'"}}}};
    // No dialogue: a refused name is never registered, so input may end.
    const Child_Result r = Drive(dir, "PGMA", script, 5);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")),
              "analyse PGMA CALL 1\nresult PGMA\nanalyse PGMB LINK 2\nresult PGMB\n");
    const std::string& message = tvtest::kRefused;
    const std::string warnings = dir.read("WARNING.DAT");
    EXPECT_EQ(warnings.substr(warnings.find("\r\n\r\n") + 4),
              "PGMA vantor 128 ..\\PGMB " + message + "\r\n"
              "PGMA vantor 128 A B " + message + "\r\n"
              "PGMA vantor 128 SUB/PGMB " + message + "\r\n"
              "PGMA vantor 128 .. " + message + "\r\n");
}

TEST(VantorWalk, CopyCrossReferenceModeFollowsNoCallee) {
    Driver_Dir dir("SW_INFO1_CROSS 0\n", kTable);
    const Script script = {{"PGMA", {{"CALL", "'PGMB'"}}}};
    const Child_Result r = Drive(dir, "PGMA", script, 1);
    EXPECT_EQ(r.out, "");
    // Nothing merged into the run's lists either.
    EXPECT_EQ(r.result, "analyse PGMA CALL 1\npgmana10 PGMA\nreturned 0 title A main\ncurrent PGMA CALL 1\nlevel 0\n");
}

TEST(VantorWalk, AProgramMissingFromTheTableIsRegisteredEvenWhenSkipped) {
    Driver_Dir dir("", kTable);
    const Script script = {{"PGMA", {{"CALL", "'NEWASM'"}, {"CALL", "'NEWB'"}, {"CALL", "'NEWN'"}}}};
    // NEWASM is assembler, NEWB lies over the limit 1, NEWN is marked not to be analysed.
    const Child_Result r = Drive(dir, "PGMA", script, 1, "A\nasm\nY\nC\nb\nY\nC\nn\nN\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, Skip("NEWASM") + Skip("NEWB") + Skip("NEWN"));
    EXPECT_EQ(r.result.substr(0, r.result.find("returned")), "analyse PGMA CALL 1\nresult PGMA\n");
}

TEST(VantorWalk, EachProgramsListsGoIntoTheRunsListsUnderItsName) {
    Driver_Dir dir("", kTable);
    dir.write("COPYNAME.DAT", "MAPA,Map A\n");
    const Script script = {{"PGMA",
                            {{"DISPLAY", "WS-MSG", {"'HELLO'"}},
                             {"DISPLAY", "WS-MSG"},
                             {"SEND", "'MAPA'"},
                             {"ACCEPT", "WS-IN"},
                             {"COPY", "CPYA"},
                             {"CALL", "'PGMB'"}}},
                           {"PGMB", {{"DISPLAY", "'B-MSG'"}}}};
    const Child_Result r = tvtest::Run_Child(dir, "", [&] {
        Word_Linkage1 wl1;
        platform::File_System files;
        Common_Link1 lk(files);
        Fake_Steps steps(script, wl1);
        std::string name = "PGMA";
        Set_Up_Run(lk, wl1, steps, name, 2);
        Vantor(&lk, &wl1).Analyze_Pgm();
        for (auto* n = wl1.Get_Display_List2()->Get_Head()->next; n != wl1.Get_Display_List2()->Get_Tail(); n = n->next)
            Put_Result("display " + n->element->Get_Program() + " [" + n->element->Get_Variable() + "] " +
                       n->element->Get_Literal() + " x" + std::to_string(n->count));
        for (auto* n = wl1.Get_Map_List2()->Get_Head()->next; n != wl1.Get_Map_List2()->Get_Tail(); n = n->next)
            Put_Result("map " + n->element->Get_Program() + " " + n->element->Get_Literal() + " " +
                       n->element->Get_Title());
        for (auto* n = wl1.Get_Accept_List2()->Get_Head()->next; n != wl1.Get_Accept_List2()->Get_Tail(); n = n->next)
            Put_Result("accept " + n->element->Get_Program() + " " + n->element->Get_Variable());
        for (auto* n = wl1.Get_Copy_List2()->Get_Head()->next; n != wl1.Get_Copy_List2()->Get_Tail(); n = n->next)
            Put_Result("copy " + n->element->Get_Program() + " " + n->element->Get_Name());
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The two DISPLAY entries of WS-MSG are one, with one more for the literal
    // that reaches it; the map has its title from the COPY-member name table.
    EXPECT_EQ(r.result.substr(r.result.find("display")),
              "display PGMA [WS-MSG]  x1\n"
              "display PGMA [WS-MSG] HELLO x1\n"
              "display PGMB ['B-MSG'] B-MSG x1\n"
              "map PGMA MAPA Map A\n"
              "accept PGMA WS-IN\n"
              "copy PGMA CPYA\n");
}


// Steps that put the number of pooled texts, counted from the walk's start, on
// the result as each program's analysis begins and when it has been analysed.
class Pool_Steps : public Fake_Steps {
public:
    Pool_Steps(Script script, Word_Linkage1& wl1, std::size_t start) : Fake_Steps(std::move(script), wl1), start_(start) {}
    std::unique_ptr<Word> Make_Word(Common_Link1* lk, Word_Linkage2* lists) override {
        Put_Result("pool " + *lk->pgm_name + " " + std::to_string(lk->string_pool->Get_Size() - start_));
        return Fake_Steps::Make_Word(lk, lists);
    }
    void Make_Result(Word* word, Common_Link1* lk) override {
        Put_Result("pooled " + std::to_string(lk->string_pool->Get_Size() - start_));
        Fake_Steps::Make_Result(word, lk);
    }

private:
    std::size_t start_;
};

TEST(VantorWalk, TheTextsAProgramPoolsGoBeforeItsCalleesRun) {
    Driver_Dir dir("", kTable);
    // 'PGMB' is pooled before the walk; PGMA pools 'PGMC' and CALL, PGMB
    // 'PGMD' and LINK, PGMD 'PGMA' (a call back to the analysed PGMA) and CALL
    // again, PGMC (no calls) nothing: each program finds only what was pooled
    // before the walk.
    const Script script = {{"PGMA", {{"CALL", "'PGMB'"}, {"CALL", "'PGMC'"}}},
                           {"PGMB", {{"LINK", "'PGMD'"}}},
                           {"PGMD", {{"CALL", "'PGMA'"}}}};
    const Child_Result r = tvtest::Run_Child(dir, "", [&] {
        Word_Linkage1 wl1;
        platform::File_System files;
        Common_Link1 lk(files);
        const std::string* before = Search_add_String(*lk.string_pool, "'PGMB'");
        const std::size_t start = lk.string_pool->Get_Size();
        Pool_Steps steps(script, wl1, start);
        std::string name = "PGMA";
        Set_Up_Run(lk, wl1, steps, name, 9);
        Vantor(&lk, &wl1).Analyze_Pgm();
        // What was pooled before the walk keeps its address; nothing else is left.
        Put_Result("after " + std::to_string(lk.string_pool->Get_Size() - start) +
                   (Search_add_String(*lk.string_pool, "'PGMB'") == before ? " kept" : " moved") +
                   (lk.string_pool->Search("'PGMD'") == nullptr ? " gone" : " held"));
        for (auto* n = wl1.Get_Pgm_List2()->Get_Head()->next; n != wl1.Get_Pgm_List2()->Get_Tail(); n = n->next)
            Put_Result("relation " + n->element->Get_Program() + " " + n->element->Get_Control() + " " +
                       n->element->Get_Literal());
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result,
              "pool PGMA 0\nanalyse PGMA CALL 1\npooled 2\nresult PGMA\n"
              "pool PGMB 0\nanalyse PGMB CALL 2\npooled 2\nresult PGMB\n"
              "pool PGMD 0\nanalyse PGMD LINK 3\npooled 2\nresult PGMD\n"
              "pool PGMC 0\nanalyse PGMC CALL 2\npooled 0\nresult PGMC\n"
              "after 0 kept gone\n"
              "relation PGMA CALL PGMB\n"
              "relation PGMA CALL PGMC\n"
              "relation PGMB LINK PGMD\n"
              "relation PGMD CALL PGMA\n");
}

}  // namespace
