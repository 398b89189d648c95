// The variable-name scan over a program analysed with the statement engine:
// the relation tree of the data flow between the selected COPY members and the
// out-of-scope list of the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "tests/frontend/word_link_support.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Card;
using tvtest::Child_Result;
using tvtest::Lines;
using tvtest::Put_Result;
using tvtest::Run_Child;
using tvtest::Verb_Dir;

// The variable-name scan of a program whose own items, CPYA, CPYB and CPYC
// (selected) and CPYO (not selected) exchange data.
std::string Scan_Program() {
    return Lines({Card(" IDENTIFICATION DIVISION."),
                  Card(" PROGRAM-ID. PGMA."),
                  Card(" DATA DIVISION."),
                  Card(" WORKING-STORAGE SECTION."),
                  Card(" 01  W-1  PIC X."),
                  Card(" 01  W-2  PIC X."),
                  Card(" 01  W-3  PIC X."),
                  Card(" COPY CPYA."),
                  Card(" COPY CPYB."),
                  Card(" COPY CPYC."),
                  Card(" COPY CPYO."),
                  Card(" PROCEDURE DIVISION."),
                  Card(" MAIN-PARA."),
                  Card("     MOVE W-1 TO A-1 C-1."),
                  Card("     MOVE A-1 TO A-2."),
                  Card("     MOVE A-2 TO B-1."),
                  Card("     MOVE W-3 TO B-2."),
                  Card("     MOVE C-1 TO W-2."),
                  Card("     MOVE O-1 TO W-2."),
                  Card("     STOP RUN.")});
}

void Write_Scan_Members(const Verb_Dir& dir) {
    dir.member("CPYA", Lines({Card(" 01  A-REC."), Card("     05  A-1  PIC X."), Card("     05  A-2  PIC X."),
                              Card("     05  A-3  PIC X.")}));
    dir.member("CPYB", Lines({Card(" 01  B-REC."), Card("     05  B-1  PIC X."), Card("     05  B-2  PIC X.")}));
    dir.member("CPYC", Lines({Card(" 01  C-REC."), Card("     05  C-1  PIC X.")}));
    dir.member("CPYO", Lines({Card(" 01  O-REC."), Card("     05  O-1  PIC X.")}));
    dir.write("COPYCROSS.DAT", "CPY*\r\n#CPYO\r\n");
}

// The relation tree and the out-of-scope list, one line per record, each
// entry with its count.
void Put_Scan_State(Common_Link1& cfg) {
    for (Node_C1* record : cfg.resume_table->Elements()) {
        std::string row = record->Get_Id() + ":";
        for (auto* n : record->Get_String_List().Nodes())
            row += " [" + n->element->Get_String() + "]" + std::to_string(n->count);
        Put_Result(row);
    }
    std::string out = "out:";
    for (auto* n : cfg.copy_out_list->Nodes()) out += " " + n->element->Get_String() + std::to_string(n->count);
    Put_Result(out);
}

TEST(VarNameScan, RecordsTheFlowBetweenSelectedMembersAndCountsTheOthers) {
    Verb_Dir dir(Scan_Program());
    Write_Scan_Members(dir);
    const Child_Result r = Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            word.Var_Name_Scan(&cfg);
            Put_Scan_State(cfg);
            // A second scan finds the same entries and raises their counts.
            word.Var_Name_Scan(&cfg);
            Put_Scan_State(cfg);
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // CPYA: A-2 receives from A-1, which receives from W-1 only; A-1 passes on
    // to A-2 and, through it, to B-1. CPYB: B-1 receives from CPYA, B-2 only
    // from W-3, so no two-blank entry. CPYC exchanges data with own items only.
    // A-3, A-REC, B-REC and C-REC move nothing. CPYO is counted per item.
    EXPECT_EQ(r.result,
              "F CPYA: [PGMA CPYA]1 [PGMA CPYB]2\n"
              "F CPYC: [PGMA  ]1\n"
              "T CPYA: [PGMA CPYA]1\n"
              "T CPYB: [PGMA CPYA]2\n"
              "T CPYC: [PGMA  ]1\n"
              "out: CPYO2\n"
              "F CPYA: [PGMA CPYA]2 [PGMA CPYB]4\n"
              "F CPYC: [PGMA  ]2\n"
              "T CPYA: [PGMA CPYA]2\n"
              "T CPYB: [PGMA CPYA]4\n"
              "T CPYC: [PGMA  ]2\n"
              "out: CPYO4\n");
}

TEST(VarNameScan, AProgramWhoseMembersAreAllOutOfScopeAddsNoRelation) {
    Verb_Dir dir(Scan_Program());
    Write_Scan_Members(dir);
    dir.write("COPYCROSS.DAT", "ZZZ*\r\n");
    const Child_Result r = Run_Child(dir, "", [] {
        tvtest::With_Statements({}, [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            word.Var_Name_Scan(&cfg);
            Put_Scan_State(cfg);
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result, "out: CPYA4 CPYB3 CPYC2 CPYO2\n");
}

}  // namespace
