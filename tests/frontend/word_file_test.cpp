// File descriptions: the DCB LIST entries that SELECT, FD and SD make, with
// their lengths, report names, records and COPY members; the FD without a
// SELECT; entries cut off by the end of the source.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

std::vector<std::string> Dcb_Rows(const Sample_Dir& dir) {
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Dcb_Node* entry : lists.Get_Dcb_List()->Elements()) Put_Result(tvtest::Show_Dcb(*entry));
            std::string names = "items:";
            for (Var_Node* item : lists.Get_Var_List()->Elements()) {
                if (item->Get_level() == 0) names += " " + item->Name();
            }
            Put_Result(names);
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

TEST(FileDescriptions, EntriesLengthsRecordsAndReports) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" ENVIRONMENT DIVISION."),
                           Card(" INPUT-OUTPUT SECTION."),
                           Card(" FILE-CONTROL."),
                           Card("     SELECT OPTIONAL INFILE ASSIGN TO DDIN"),
                           Card("         ORGANIZATION IS SEQUENTIAL."),
                           Card("     SELECT OUTFILE ASSIGN DDOUT."),
                           Card("     SELECT PRTFILE ASSIGN TO DDPRT."),
                           Card("     SELECT RPTFILE ASSIGN TO DDRPT."),
                           Card(" DATA DIVISION."),
                           Card(" FILE SECTION."),
                           Card(" FD  INFILE"),
                           Card("     LABEL RECORDS ARE STANDARD"),
                           Card("     BLOCK CONTAINS 10 TO 20 RECORDS"),
                           Card("     RECORD CONTAINS 80 TO 120 CHARACTERS"),
                           Card("     DATA RECORD IS IN-REC."),
                           Card(" 01  IN-REC PIC X(80)."),
                           Card(" FD  OUTFILE"),
                           Card("     BLOCK CONTAINS 0 RECORDS"),
                           Card("     LINAGE IS 60 LINES."),
                           Card(" 01  OUT-REC1."),
                           Card("     05  O1 PIC X(30)."),
                           Card("     COPY OUTCPY."),
                           // A literal in apostrophes is no length; a number too
                           // large for 32 bits is clamped.
                           Card(" FD  PRTFILE RECORD 'AB' 99999999999 CHARACTERS"),
                           // RECORD right before the period ends the entry there.
                           Card("     LABEL RECORD."),
                           Card(" 01  PRT-REC PIC X(133)."),
                           Card(" FD  RPTFILE REPORTS ARE R1, R2."),
                           Card(" WORKING-STORAGE SECTION."),
                           Card(" PROCEDURE DIVISION."),
                           Card("     STOP RUN."),
                       }));
    dir.member("OUTCPY", Lines({Card(" 01  OUT-REC2 PIC X(40)."), Card(" 01  OUT-REC3 PIC X(5).")}));
    // number, internal name, DD name, RECFM, MACRF, record lengths 1 and 2,
    // block lengths 1 and 2, modes, source, COPY members, records, reports
    const std::vector<std::string> expected = {
        "1\tINFILE\tDDIN\t\t\t80\t120\t10\t20\t   \tPGMA\t\tIN-REC\t",
        // No RECORD clause: the first record's length; the LINAGE numbers are no lengths.
        "1\tOUTFILE\tDDOUT\t\t\t30\t0\t0\t0\t   \tPGMA\tOUTCPY\tOUT-REC1,OUT-REC2,OUT-REC3\t",
        "1\tPRTFILE\tDDPRT\t\t\t2147483647\t0\t0\t0\t   \tPGMA\t\tPRT-REC\t",
        "1\tRPTFILE\tDDRPT\t\t\t0\t0\t0\t0\t   \tPGMA\t\t\tR1,R2",
        "items: INFILE OUTFILE PRTFILE RPTFILE R1 R2",
    };
    EXPECT_EQ(Dcb_Rows(dir), expected);
}

// An FD without its SELECT is a warning, and a file of its own whose DD name
// and source, which only SELECT gives, stay empty; the run goes on.
TEST(FileDescriptions, FdWithoutSelectIsAWarningAndAFileOfItsOwn) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."), Card(" DATA DIVISION."),
                              Card(" FILE SECTION."), Card(" FD  NOSEL RECORD CONTAINS 40 CHARACTERS."),
                              Card(" 01  NOSEL-REC PIC X(40)."), Card(" PROCEDURE DIVISION.")}));
    const std::vector<std::string> expected = {
        "1\tNOSEL\t\t\t\t40\t0\t0\t0\t   \t\t\tNOSEL-REC\t",
        "items: NOSEL",
    };
    EXPECT_EQ(Dcb_Rows(dir), expected);
    EXPECT_EQ(tvtest::Warning_Lines(dir), std::vector<std::string>{"PGMA word 8606 NOSEL  該当DCB定義がない "});
}

// A source cut off inside an entry ends the entry with the chain.
TEST(FileDescriptions, EntriesCutOffByTheEndOfTheSource) {
    const std::vector<std::vector<std::string>> endings = {
        {Card("     SELECT INFILE ASSIGN")},
        {Card("     SELECT INFILE ASSIGN TO DDIN."), Card(" DATA DIVISION."), Card(" FILE SECTION."),
         Card(" FD  INFILE BLOCK CONTAINS 10")},
        {Card("     SELECT INFILE ASSIGN TO DDIN."), Card(" DATA DIVISION."), Card(" FILE SECTION."),
         Card(" FD  INFILE REPORT IS R1")},
        {Card("     SELECT INFILE ASSIGN TO DDIN."), Card(" DATA DIVISION."), Card(" FILE SECTION."),
         Card(" FD  INFILE LABEL RECORDS")},
        {Card(" DATA DIVISION."), Card(" REPORT SECTION."), Card(" RD  R1 PAGE LIMIT")},
        {Card(" DATA DIVISION."), Card(" REPORT SECTION."), Card(" RD  R1."), Card(" 01  TYPE CONTROL HEADING")},
    };
    for (const auto& ending : endings) {
        Sample_Dir dir;
        std::vector<std::string> source = {Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                                           Card(" ENVIRONMENT DIVISION."), Card(" INPUT-OUTPUT SECTION."),
                                           Card(" FILE-CONTROL.")};
        source.insert(source.end(), ending.begin(), ending.end());
        dir.source("PGMA", Lines(source));
        auto r = Run_Child(
            dir, "", [] { tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2&) {}); }, 5);
        EXPECT_EQ(r.exit_code, 0) << ending.back() << "\n" << r.err;
    }
}

}  // namespace
