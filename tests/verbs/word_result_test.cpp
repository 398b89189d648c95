// The per-program post-processing on small analysed programs, each result file
// compared whole with the one kept beside this source: the writers that no run
// calls (the variable list with the loop-move, IO-area and linkage-area marks,
// the program summary, the PERFORM statements and the PERFORM tree as text),
// and the called-program and map files of CALL and map entries made as the
// statement analysers record them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/map_node.h"
#include "model/pgm_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/word_link_support.h"
#include "tests/frontend/token_test_support.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Card;
using tvtest::crlf;

// A file with a record, a loop of moves, a plain move, a linkage record passed
// in PROCEDURE DIVISION USING and two performed paragraphs. Without GOBACK or
// STOP the main line ends where the first performed range starts.
std::string Source() {
    return tvtest::Lines({
        Card(" IDENTIFICATION DIVISION."),
        Card(" PROGRAM-ID. PGMA."),
        Card(" ENVIRONMENT DIVISION."),
        Card(" INPUT-OUTPUT SECTION."),
        Card(" FILE-CONTROL."),
        Card("     SELECT IN-FILE ASSIGN TO INDD."),
        Card(" DATA DIVISION."),
        Card(" FILE SECTION."),
        Card(" FD  IN-FILE."),
        Card(" 01  IN-REC."),
        Card("     05  IN-KEY          PIC X(4)."),
        Card("     05  IN-DATA         PIC X(6)."),
        Card(" WORKING-STORAGE SECTION."),
        Card(" 01  WA                  PIC X(4)."),
        Card(" 01  WB                  PIC X(4)."),
        Card(" 01  WC                  PIC X(4)."),
        Card(" 01  WD                  PIC X(4)."),
        Card(" LINKAGE SECTION."),
        Card(" 01  L-REC."),
        Card("     05  L-KEY           PIC X(4)."),
        Card(" PROCEDURE DIVISION USING L-REC."),
        Card(" MAIN-PARA."),
        Card("     MOVE WA TO WB."),
        Card("     MOVE WB TO WA."),
        Card("     MOVE WC TO WD."),
        Card("     PERFORM PARA-1."),
        Card(" PARA-1."),
        Card("     PERFORM PARA-2."),
        Card(" PARA-2."),
        Card("     MOVE L-KEY TO WC."),
    });
}

std::string Read_Expected(const std::string& name) {
    return tvtest::read_file(tvtest::source_dir() + "/tests/verbs/word_result/" + name);
}

// The expected file with the run's date text in place of the line "@DATE@".
std::string Expected(const std::string& name, const std::string& date) {
    std::string text = Read_Expected(name);
    const std::string mark = "@DATE@\r\n";
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), crlf(date));
    return text;
}

TEST(WordResult, TheWritersNoRunCallsShowThePostProcessedLists) {
    tvtest::Verb_Dir dir(Source());
    dir.write("PGMNAME.DAT", "PGMA,C,Y,,,,Test program\r\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            word.Make_Result(&cfg);
            word.Write_Pgmana01(&cfg);
            word.Write_Pgmana02(&cfg);
            word.Write_Pgmana13(&cfg);
            word.Write_Pgmana0x(&cfg);
            tvtest::Put_Result(cfg.start_date);
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The date text keeps its own line feed; the result line adds one more.
    const std::string date = r.result.substr(0, r.result.find('\n') + 1);
    for (const char* f : {"PGMApgmana01.dat", "PGMApgmana02.dat", "PGMApgmana13.dat", "PGMApgmana0x.dat"}) {
        EXPECT_EQ(dir.read(f), Expected(f, date)) << f;
    }
}

// Literals moved into the item that a CALL names, and the two maps of a SEND
// and a RECEIVE. The CALL and map entries are made below as the statement
// analysers record them.
std::string Call_Source() {
    return tvtest::Program({"01  WS-PGM PIC X(8).", "01  WS-PARM.", "    05  WS-P1 PIC X(4).", "01  WS-OTHER PIC X(4).",
                            "01  WS-OUT PIC X(6).", "01  WS-IN PIC X(6)."},
                           {"|MAIN-PARA.", "MOVE 'PGMB' TO WS-PGM.", "MOVE 'PGMC' TO WS-PGM.",
                            "MOVE 'HELLO' TO WS-OUT.", "MOVE WS-IN TO WS-OTHER.", "GOBACK."});
}

Var_Node* Find(T_List<Var_Node>* list, const std::string& name) {
    for (Var_Node* v : list->Elements()) {
        if (v->Name() == name) return v;
    }
    return nullptr;
}

TEST(WordResult, CallsAndMapsAreCondensedTitledAndMarked) {
    tvtest::Verb_Dir dir(Call_Source());
    dir.write("PGMNAME.DAT", "PGMA,C,Y,,,,Caller\r\nPGMB,C,Y,,,,Program B\r\nPGMC,C,Y,,,,Program C\r\n");
    dir.write("COPYNAME.DAT", "MAP1,Order map\r\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2& lists) {
            static const std::string call = "CALL", send = "SEND", receive = "RECEIVE";
            T_List<Var_Node>* vars = lists.Get_Var_List();
            // CALL WS-PGM USING WS-PARM and CALL 'PGMB'.
            Pgm_Node by_item;
            by_item.Set_Var(Find(vars, "WS-PGM"));
            by_item.Set_Control(&call);
            by_item.Add_Using_Var(Find(vars, "WS-PARM"));
            Pgm_Node by_literal;
            by_literal.Set_Var(Find(lists.Get_Literal_List(), "'PGMB'"));
            by_literal.Set_Control(&call);
            for (Pgm_Node* e : {&by_item, &by_literal}) {
                lists.Add_Sub_Prog(e);
                lists.Add_Sub_Prog2(e, 2);
            }
            // SEND MAP('MAP1') FROM(WS-OUT) and RECEIVE MAP('MAP1') INTO(WS-IN).
            Var_Node* map = tvtest::Add_Item(cfg, lists, "'MAP1'", 0, 0, 0, true);
            Map_Node sent;
            sent.Set_Var(map);
            sent.Set_Control(&send);
            sent.Add_Var(Find(vars, "WS-OUT"));
            Map_Node received;
            received.Set_Var(map);
            received.Set_Control(&receive);
            received.Add_Var(Find(vars, "WS-IN"));
            lists.Get_Map_List()->Add_Copy(&sent);
            lists.Get_Map_List()->Add_Copy(&received);
            lists.Get_Map_List()->Add_Copy(&sent);

            word.Make_Result(&cfg);
            for (Var_Node* v : vars->Elements()) {
                tvtest::Put_Result(v->Name() + " " + std::to_string(v->Get_sw_linkage_area()));
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The USING items of the CALL lie in storage passed between programs.
    EXPECT_EQ(r.result, "WS-PGM 0\nWS-PARM 1\nWS-P1 1\nWS-OTHER 0\nWS-OUT 0\nWS-IN 0\n");
    // One called-program entry per literal that reaches the CALL's item, titled
    // from the program table; the map entries counted, titled from the COPY
    // table; the descriptions from the maps as the statements recorded them.
    for (const char* f : {"PGMApgmana06.dat", "PGMApgmana08.dat", "PGMApgmana12.dat", "PGMApgmana17.dat",
                          "PGMApgmana19.dat"}) {
        EXPECT_EQ(dir.read(f), Read_Expected(f)) << f;
    }
}

}  // namespace
