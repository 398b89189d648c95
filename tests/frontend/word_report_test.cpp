// Report and screen descriptions: the RD entry with its page numbers and its
// file, the report groups with their clauses, the screen and its items.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/report_node.h"
#include "model/var_rep_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

using tvtest::Item_Ref;

// Wraps the given report section cards in a complete program: one file PRT whose FD names two
// reports, one WORKING-STORAGE item AMT, and a minimal procedure division. The caller passes only
// what follows the REPORT SECTION header.
std::vector<std::string> Report_Source(const std::vector<std::string>& report_section) {
    // SALES-RPT stands second in the REPORTS ARE clause, so finding its file means looking past
    // the first name. AMT is the item that the CONTROL HEADING and SOURCE clauses of the test
    // refer to.
    std::vector<std::string> s = {
        Card(" IDENTIFICATION DIVISION."),  Card(" PROGRAM-ID. PGMA."),
        Card(" ENVIRONMENT DIVISION."),     Card(" INPUT-OUTPUT SECTION."),
        Card(" FILE-CONTROL."),             Card("     SELECT PRT ASSIGN TO DDPRT."),
        Card(" DATA DIVISION."),            Card(" FILE SECTION."),
        Card(" FD  PRT REPORTS ARE OTHER-RPT SALES-RPT."),
        Card(" WORKING-STORAGE SECTION."),  Card(" 01  AMT PIC 9(5)."),
        Card(" REPORT SECTION."),
    };
    // The order matters: the cards must land after the REPORT SECTION header pushed last above and
    // before the PROCEDURE DIVISION that closes the data division.
    s.insert(s.end(), report_section.begin(), report_section.end());
    s.push_back(Card(" PROCEDURE DIVISION."));
    s.push_back(Card("     STOP RUN."));
    return s;
}

// Runs two reports through the analysis, one named by the FD of PRT and one named by no FD, and
// compares the text rows for reports, files and report items with the expected ones.
TEST(ReportDescriptions, ReportAndGroupsFieldByField) {
    Sample_Dir dir;
    // The groups mix long and short type words (RH, REPORT FOOTING, CF, DE), named and unnamed
    // entries, and absolute, PLUS and NEXT PAGE lines, so that each clause form shows up in a row
    // of its own. The second RD has no page clause and therefore shows the values left when
    // nothing is given.
    dir.source("PGMA", Lines(Report_Source({
                           Card(" RD  SALES-RPT PAGE LIMITS ARE 60 LINES HEADING 1"),
                           Card("     FIRST DETAIL 5 LAST DETAIL 55 FOOTING 58."),
                           Card(" 01  TYPE RH."),
                           Card("     05  LINE 1 COLUMN 10 PIC X(5) VALUE 'SALES'."),
                           Card(" 01  TYPE REPORT FOOTING."),
                           Card(" 01  PAGE-HEAD TYPE PAGE HEADING LINE PLUS 2."),
                           Card(" 01  TYPE CONTROL HEADING AMT NEXT GROUP PLUS 1."),
                           Card(" 01  DET TYPE IS DETAIL LINE NUMBER IS NEXT PAGE."),
                           Card("     05  COLUMN 3 PIC 9(5) SOURCE AMT."),
                           Card(" 01  TYPE CF FINAL LINE 5."),
                           Card(" RD  NO-FILE-RPT CONTROLS ARE FINAL."),
                           Card(" 01  TYPE DE."),
                       })));
    // The lambda captures nothing. Whatever the test wants to check has to leave through
    // Put_Result, and is read back from r after the run.
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Report_Node* rep : lists.Get_Report_List()->Elements()) {
                // The five numbers follow the order page limit, heading, first detail, last
                // detail, footing. The first RD gives 60 1 5 55 58; the one without a page clause
                // gives 0 for each.
                std::string row = *rep->Get_Name() + " " + std::to_string(rep->Get_PAGE_LIMIT()) + " " +
                                  std::to_string(rep->Get_HEADING()) + " " + std::to_string(rep->Get_FIRST_DETAIL()) +
                                  " " + std::to_string(rep->Get_LAST_DETAIL()) + " " +
                                  std::to_string(rep->Get_FOOTING()) + " groups:";
                for (Var_Rep_Node* g : rep->Get_Rep_Var_List().Elements()) row += " " + Item_Ref(g, lists);
                Put_Result(row);
            }
            // The file entry is checked from its own side: its record list must hold the groups of
            // the report its FD names, #5 to #12 without the level 05 items, and not #13, which
            // belongs to NO-FILE-RPT.
            for (Dcb_Node* entry : lists.Get_Dcb_List()->Elements()) {
                std::string row = *entry->Get_Internal_Name() + " records:";
                for (Var_Node* v : entry->Get_Record_Var_List().Elements()) row += " " + Item_Ref(v, lists);
                Put_Result(row);
            }
            for (Var_Node* v : lists.Get_Var_List()->Elements()) {
                auto* item = dynamic_cast<Var_Rep_Node*>(v);
                // The VAR LIST also holds items that are not report items, such as AMT. They are
                // skipped here, yet they still take a number, which is why the first report row is
                // #5.
                if (item == nullptr) continue;
                std::string row = Item_Ref(v, lists) + " " + std::to_string(v->Get_level()) + " " +
                                  tvtest::Show_Rep_Clauses(*item) + " io " + std::to_string(v->Get_sw_io_area());
                // The list is null for an item without a source, so it is tested before the loop.
                // Both a VALUE literal and a SOURCE item appear as "from" entries.
                if (T_List<Var_Node>* from = v->Get_From_Var_List()) {
                    for (Var_Node* f : from->Elements()) row += " from " + Item_Ref(f, lists);
                }
                Put_Result(row);
            }
        });
    });
    // Stops the test here if the run failed, showing its error output instead of a long mismatch
    // of rows.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> expected = {
        "SALES-RPT 60 1 5 55 58 groups: #5 #7 #8 PAGE-HEAD #9 #10 DET #12",
        "NO-FILE-RPT 0 0 0 0 0 groups: #13",
        "PRT records: #5 #7 #8 PAGE-HEAD #9 #10 DET #12",
        "#5 1 TYPE RH/-/- LINE -/- NEXT -/- COLUMN - io 1",
        "#6 5 TYPE -/-/- LINE 1/- NEXT -/- COLUMN 10 io 1 from lit 'SALES'",
        "#7 1 TYPE REPORT/FOOTING/- LINE -/- NEXT -/- COLUMN - io 1",
        "#8 PAGE-HEAD 1 TYPE PAGE/HEADING/- LINE PLUS/2 NEXT -/- COLUMN - io 1",
        "#9 1 TYPE CONTROL/HEADING/AMT LINE -/- NEXT PLUS/1 COLUMN - io 1",
        "#10 DET 1 TYPE DETAIL/-/- LINE NEXT/PAGE NEXT -/- COLUMN - io 1",
        "#11 5 TYPE -/-/- LINE -/- NEXT -/- COLUMN 3 io 1 from #4 AMT",
        "#12 1 TYPE CF/-/FINAL LINE 5/- NEXT -/- COLUMN - io 1",
        "#13 1 TYPE DE/-/- LINE -/- NEXT -/- COLUMN - io 1",
    };
    EXPECT_EQ(Result_Lines(r), expected);
    // The report no FD names: no file, and its name names no item either.
    EXPECT_EQ(Warning_Lines(dir), (std::vector<std::string>{"PGMA word 8807 NO-FILE-RPT DCBに該当RD定義がない",
                                                            "PGMA word 8334 NO-FILE-RPT 該当変数又はラベル定義がない"}));
}

// A source that ends with the word RD: the report is made without a name and
// without a file, nothing is searched or warned, and the analysis ends cleanly.
TEST(ReportDescriptions, AnRdAtTheEndOfTheSourceMakesAReportWithoutAName) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."), Card(" DATA DIVISION."),
                              Card(" REPORT SECTION."), Card(" RD")}));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Report_Node* rep : lists.Get_Report_List()->Elements()) {
                // A null name would print as "-". The expected row "report [] 0" therefore pins
                // down an empty string, not a null pointer, along with a report that has no
                // groups.
                Put_Result("report [" + (rep->Get_Name() != nullptr ? *rep->Get_Name() : std::string("-")) + "] " +
                           std::to_string(rep->Get_Rep_Var_List().Get_Count()));
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"report [] 0"}));
    // Only the message for a report without a file is ruled out; other warnings would not fail the
    // test.
    for (const std::string& line : Warning_Lines(dir)) EXPECT_EQ(line.find("8807"), std::string::npos) << line;
}

// Checks two screen records, one with items below it and one with clauses on the record itself,
// down to position, length, picture and the links made by VALUE and USING.
TEST(ScreenDescriptions, ScreenAndItemsFieldByField) {
    Sample_Dir dir("FILE_INFO1_IBM_JIS JIS\n");
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" DATA DIVISION."),
                           Card(" WORKING-STORAGE SECTION."),
                           Card(" 01  NAME-IN PIC X(10)."),
                           Card(" SCREEN SECTION."),
                           Card(" 01  SCR1."),
                           Card("     05  LINE 3 COL 10 VALUE 'TITLE'."),
                           Card("     05  S-NAME LINE PLUS 2 COLUMN PLUS 4 PIC X(10) USING NAME-IN."),
                           Card(" 01  SCR2 LINE NUMBER IS 1 COLUMN NUMBER IS 1."),
                           Card(" PROCEDURE DIVISION."),
                           Card("     STOP RUN."),
                       }));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Screen_Node* scr : lists.Get_Screen_List()->Elements()) {
                // Both level 01 records hang under one node that prints as SCREEN. Its list holds
                // #2 and #5 but not the level 05 items.
                std::string row = *scr->Get_Name() + " items:";
                for (Var_Screen_Node* s : scr->Get_Screen_Var_List().Elements()) row += " " + Item_Ref(s, lists);
                Put_Result(row);
            }
            for (Var_Node* v : lists.Get_Var_List()->Elements()) {
                auto* item = dynamic_cast<Var_Screen_Node*>(v);
                // Drops NAME-IN, which is an ordinary item and keeps number 1, so the screen rows
                // begin at #2.
                if (item == nullptr) continue;
                std::string row = Item_Ref(v, lists) + " " + std::to_string(v->Get_level()) + " LINE " +
                                  *item->Get_LINE_NUMBER() + "/" + *item->Get_LINE_PLUS() + " COLUMN " +
                                  *item->Get_COLUMN_NUMBER() + "/" + *item->Get_COLUMN_PLUS() + " len " +
                                  std::to_string(v->Get_length()) + " pic '" + *v->Get_pic() + "' used " +
                                  v->Get_used();
                if (T_List<Var_Node>* from = v->Get_From_Var_List()) {
                    for (Var_Node* f : from->Elements()) row += " from " + Item_Ref(f, lists);
                }
                // USING works in both directions, so S-NAME has NAME-IN in its "from" list and in
                // this "to" list. A VALUE literal appears only as "from".
                if (T_List<Var_Node>* refer = v->Get_Refer_Var_List()) {
                    for (Var_Node* f : refer->Elements()) row += " to " + Item_Ref(f, lists);
                }
                Put_Result(row);
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Without a PIC the length comes from the literal: 'TITLE' gives 5. SCR1 adds up its items, 5
    // + 10 = 15, and SCR2, which has none, stays at 0.
    const std::vector<std::string> expected = {
        "SCREEN items: #2 SCR1 #5 SCR2",
        "#2 SCR1 1 LINE / COLUMN / len 15 pic '' used  ",
        "#3 5 LINE 3/ COLUMN 10/ len 5 pic ' ' used M from lit 'TITLE'",
        "#4 S-NAME 5 LINE PLUS/2 COLUMN PLUS/4 len 10 pic 'X(10)' used M from #1 NAME-IN to #1 NAME-IN",
        "#5 SCR2 1 LINE 1/ COLUMN 1/ len 0 pic '' used  ",
    };
    EXPECT_EQ(Result_Lines(r), expected);
    // An empty list also shows that NAME-IN in the USING clause was resolved without a warning.
    EXPECT_EQ(Warning_Lines(dir), std::vector<std::string>{});
}

}  // namespace
