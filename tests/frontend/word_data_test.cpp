// Data description entries: the items of the VAR LIST with their lengths,
// positions and absolute positions, the clauses they record, the literal and
// index nodes of the LITERAL LIST, and the text of literals after ALL. The
// sources run through the real passes with the shipped reserved-word table.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/var_rep_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// A program PGMA whose data division holds the given entries, each line a card
// from column 8, under the given section header; then the procedure lines. The
// environment lines (FILE-CONTROL entries) come before the data division.
std::string Program(const std::vector<std::string>& data, const std::vector<std::string>& procedure = {},
                    const std::vector<std::string>& environment = {}) {
    std::vector<std::string> cards = {
        Card(" IDENTIFICATION DIVISION."),
        Card(" PROGRAM-ID. PGMA."),
    };
    if (!environment.empty()) cards.push_back(Card(" ENVIRONMENT DIVISION."));
    for (const auto& l : environment) cards.push_back(Card(" " + l));
    cards.push_back(Card(" DATA DIVISION."));
    for (const auto& l : data) cards.push_back(Card(" " + l));
    cards.push_back(Card(" PROCEDURE DIVISION."));
    for (const auto& l : procedure) cards.push_back(Card(" " + l));
    return Lines(cards);
}

std::string Text(const std::string* t) { return t != nullptr ? *t : std::string("-"); }

// An item's storage: level, name, length, position, absolute position.
std::string Layout(const Var_Node& v) {
    return std::to_string(v.Get_level()) + " " + v.Name() + " " + std::to_string(v.Get_length()) + " " +
           std::to_string(v.Get_pos()) + " " + std::to_string(v.Get_pos_abs());
}

std::string Names(T_List<Var_Node>* list) {
    std::string s;
    if (list == nullptr) return s;
    for (auto* n = list->Get_Head()->next; n != list->Get_Tail(); n = n->next) {
        s += (s.empty() ? "" : ",") + n->element->Name();
        if (n->count != 1) s += "{" + std::to_string(n->count) + "}";
    }
    return s;
}

// What an item's clauses recorded.
std::string Detail(const Var_Node& v) {
    std::string s = std::to_string(v.Get_level()) + " " + v.Name() + " pic:" + Text(v.Get_pic()) +
                    " attr:" + Text(v.Get_attr()) + " occ:" + std::to_string(v.Get_occurs()) +
                    " R:" + std::to_string(v.Get_R1()) + std::to_string(v.Get_R2()) + " used:" + v.Get_used() +
                    " parent:" + (v.Get_parent() != nullptr ? v.Get_parent()->Name() : "-") +
                    " line:" + std::to_string(v.Get_line());
    if (v.Get_sw_io_area() != 0) s += " io";
    if (v.Get_From_Var_List() != nullptr) s += " from:" + Names(v.Get_From_Var_List());
    if (v.Get_Refer_Var_List() != nullptr) s += " refer:" + Names(v.Get_Refer_Var_List());
    return s;
}

// A literal node: name, source, level, OCCURS, used and used2, its list count.
std::string Literal(const Var_Node& v, int count) {
    std::string s = v.Name() + " @" + Text(v.Get_source()) + " lv:" + std::to_string(v.Get_level()) +
                    " occ:" + std::to_string(v.Get_occurs()) + " used:" + v.Get_used() + v.Get_used2() +
                    " n:" + std::to_string(count);
    if (v.Get_parent() == &v) s += " self";
    if (v.Get_Refer_Var_List() != nullptr) s += " refer:" + Names(v.Get_Refer_Var_List());
    return s;
}

enum class Show { Layout, Detail, Literals, Linkage, Counters, Name_Only };

std::vector<std::string> Analyse(const Word_Dir& dir, Show show) {
    auto r = Run_Child(dir, "", [show] {
        tvtest::With_Word("PGMA", [show](Common_Link1&, WordCob& w, Word_Linkage2& lists) {
            switch (show) {
            case Show::Layout:
                for (Var_Node* v : lists.Get_Var_List()->Elements()) Put_Result(Layout(*v));
                break;
            case Show::Detail:
                for (Var_Node* v : lists.Get_Var_List()->Elements()) Put_Result(Detail(*v));
                break;
            case Show::Literals: {
                T_List_Save<Var_Node>& lits = *lists.Get_Literal_List();
                for (auto* n = lits.Get_Head()->next; n != lits.Get_Tail(); n = n->next)
                    Put_Result(Literal(*n->element, n->count));
                break;
            }
            case Show::Linkage:
                for (Var_Node* v : w.Get_Linkage_List()->Elements()) Put_Result(v->Name());
                break;
            case Show::Name_Only:
                // The items of a name alone: no level, no line of their own.
                for (Var_Node* v : lists.Get_Var_List()->Elements()) {
                    if (v->Get_level() == 0 && v->Get_line() == 0) Put_Result(v->Name() + " @" + Text(v->Get_source()));
                }
                break;
            case Show::Counters:
                Put_Result(std::to_string(w.Get_Variable()) + " " + std::to_string(w.Get_All_Variable()));
                break;
            }
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

std::vector<std::string> Analyse(const std::string& source, Show show) {
    Word_Dir dir(tvtest::Sample_Word_Table());
    dir.source("PGMA", source);
    return Analyse(dir, show);
}

// ---------------------------------------------------------------- positions

TEST(WordData, WorkedExampleOfTheRecordLayout) {
    const auto lines = Analyse(Program({
                                   "WORKING-STORAGE SECTION.",
                                   "01 REC.",
                                   "   05 A PIC X(3).",
                                   "   05 B OCCURS 2.",
                                   "      10 B1 PIC 9(2).",
                                   "      10 B2 PIC S9(3) COMP-3.",
                                   "   05 C REDEFINES B PIC X(6).",
                                   "   05 D PIC X.",
                                   "01 REC2.",
                                   "   05 EE PIC X(4).",
                               }),
                               Show::Layout);
    const std::vector<std::string> expected = {
        "1 REC 12 1 1", "5 A 3 1 1",  "5 B 8 4 4",     "10 B1 2 4 4", "10 B2 2 6 6",
        "5 C 6 4 4",    "5 D 1 12 12", "1 REC2 4 1 13", "5 EE 4 1 13",
    };
    EXPECT_EQ(lines, expected);
}

// The layout of these entries was worked out by hand and checked once against
// GnuCOBOL 3.1.2 (cobc -std=ibm): its symbol listing for the sizes (a group
// with OCCURS counts all its occurrences) and a program displaying LENGTH OF
// and the address of each item less the address of its record for the
// positions. They agree everywhere except where the tool lays storage out on
// purpose in its own way: POINTER is 4 bytes (GnuCOBOL on this 64-bit machine
// gives 8, so N3 starts at 13 there and R9 is 20 bytes), and the absolute
// position lays records one after the other (GnuCOBOL puts FR2 over FR1, both
// records of F1).
TEST(WordData, LayoutTableAgreesWithTheIbmCompiler) {
    const auto lines = Analyse(Program({
                                   "FILE SECTION.",
                                   "FD  F1.",
                                   "01  FR1.",
                                   "    05  FA        PIC X(10).",
                                   "    05  FB        PIC 9(5).",
                                   "01  FR2.",
                                   "    05  FC        PIC X(20).",
                                   "WORKING-STORAGE SECTION.",
                                   "01  R2.",
                                   "    05  G1        OCCURS 2.",
                                   "        10  G2    OCCURS 3.",
                                   "            15  G3  PIC X.",
                                   "    05  G4        PIC X(2).",
                                   "01  R3.",
                                   "    05  H1        PIC X(10).",
                                   "    05  H2        REDEFINES H1.",
                                   "        10  H3    PIC X(4).",
                                   "        10  H4    REDEFINES H3 PIC 9(4).",
                                   "        10  H5    PIC X(6).",
                                   "    05  H6        PIC X.",
                                   "01  R4 COMP.",
                                   "    05  I1        PIC 9(4).",
                                   "    05  I2        PIC S9(9).",
                                   "    05  I3        PIC 9(18).",
                                   "01  R5.",
                                   "    05  J1        PIC 9(4) BINARY.",
                                   "    05  J2        PIC S9(5) COMP-4.",
                                   "    05  J3        PIC 9(10) COMP-5.",
                                   "    05  J4        PIC 9(3)PP.",
                                   "    05  J5        PIC S9(5)V99 PACKED-DECIMAL.",
                                   "    05  J6        PIC S9(4) COMPUTATIONAL.",
                                   "    05  J7        PIC SVP(2)9(3) COMP-3.",
                                   "    05  J8        PIC 9(3)PP COMP.",
                                   "01  R6.",
                                   "    05  K1        COMP-1.",
                                   "    05  K2        COMP-2.",
                                   "    05  K3        USAGE IS COMPUTATIONAL-2.",
                                   "    05  K4        COMP-1.",
                                   "        10  K5.",
                                   "        10  K6.",
                                   "01  R7.",
                                   "    05  L1        PIC S9(4) SIGN LEADING SEPARATE.",
                                   "    05  L2        PIC S9(3) SIGN IS TRAILING SEPARATE CHARACTER.",
                                   "    05  L3        PIC S9(3).",
                                   "01  R9.",
                                   "    05  N1        USAGE INDEX.",
                                   "    05  N2        POINTER.",
                                   "    05  N3        PROCEDURE-POINTER.",
                                   "01  R8.",
                                   "    05  M0        PIC 9(2).",
                                   "    05  M1        OCCURS 1 TO 10 TIMES DEPENDING ON M0.",
                                   "        10  M2    PIC X(3).",
                               },
                                       {}, {"INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO DD1."}),
                               Show::Layout);
    const std::vector<std::string> expected = {
        "0 F1 0 0 0",  // the file name, a name-only item
        "1 FR1 15 1 1",   "5 FA 10 1 1",    "5 FB 5 11 11",   "1 FR2 20 1 16",  "5 FC 20 1 16",
        "1 R2 8 1 36",    "5 G1 6 1 36",    "10 G2 3 1 36",   "15 G3 1 1 36",   "5 G4 2 7 42",
        "1 R3 11 1 44",   "5 H1 10 1 44",   "5 H2 10 1 44",   "10 H3 4 1 44",   "10 H4 4 1 44",
        "10 H5 6 5 48",   "5 H6 1 11 54",   "1 R4 14 1 55",   "5 I1 2 1 55",    "5 I2 4 3 57",
        "5 I3 8 7 61",    "1 R5 27 1 69",   "5 J1 2 1 69",    "5 J2 4 3 71",    "5 J3 8 7 75",
        "5 J4 3 15 83",   "5 J5 4 18 86",   "5 J6 2 22 90",   "5 J7 2 24 92",   "5 J8 2 26 94",
        "1 R6 28 1 96",   "5 K1 4 1 96",    "5 K2 8 5 100",   "5 K3 8 13 108",  "5 K4 8 21 116",
        "10 K5 4 21 116", "10 K6 4 25 120", "1 R7 12 1 124",  "5 L1 5 1 124",   "5 L2 4 6 129",
        "5 L3 3 10 133",  "1 R9 16 1 136",  "5 N1 4 1 136",   "5 N2 4 5 140",   "5 N3 8 9 144",
        "1 R8 32 1 152",  "5 M0 2 1 152",   "5 M1 30 3 154",  "10 M2 3 3 154",
    };
    EXPECT_EQ(lines, expected);
}

TEST(WordData, PositionEdgeCases) {
    const auto lines = Analyse(Program({
                                   "WORKING-STORAGE SECTION.",
                                   // an elementary record and a level-77 item start at 1
                                   "77 S1 PIC X(3).",
                                   "01 S2 PIC 9(2).",
                                   // OCCURS on an elementary item moves by all occurrences
                                   "01 T1.",
                                   "   05 T2 PIC XX OCCURS 3.",
                                   "   05 T3 OCCURS 2.",
                                   "      10 T4 PIC X(5).",
                                   "   05 T5 PIC X.",
                                   // a longer REDEFINES does not push the next item
                                   "01 U1.",
                                   "   05 U2 PIC X(2).",
                                   "   05 U3 REDEFINES U2 PIC X(8).",
                                   "   05 U4 PIC X.",
                                   // level 66 takes the running position and length 0
                                   "   66 U5 RENAMES U2.",
                                   // a condition name after an elementary item and under a group
                                   "01 V1.",
                                   "   88 V1-ON VALUE 'Y'.",
                                   "   05 V2 PIC X(4).",
                                   "      88 V2-ON VALUE 'Y'.",
                                   // a group with REDEFINES adds nothing to its record; the last
                                   // group, which no later entry closes, is closed at the end
                                   "01 W1.",
                                   "   05 W2 PIC X(4).",
                                   "   05 W3 REDEFINES W2.",
                                   "      10 W4 PIC X(2).",
                                   "      10 W5 PIC X(2).",
                                   "   05 W6 OCCURS 3.",
                                   "      10 W7 PIC X(5).",
                                   "      10 W8 PIC X(5).",
                               }),
                               Show::Layout);
    const std::vector<std::string> expected = {
        "77 S1 3 1 1",   "1 S2 2 1 4",    "1 T1 17 1 6",   "5 T2 2 1 6",    "5 T3 10 7 12",  "10 T4 5 7 12",
        "5 T5 1 17 22",  "1 U1 3 1 23",   "5 U2 2 1 23",   "5 U3 8 1 23",   "5 U4 1 3 25",   "66 U5 0 4 26",
        "1 V1 4 1 26",   "88 V1-ON 0 1 26", "5 V2 4 1 26", "88 V2-ON 4 1 26", "1 W1 34 1 30", "5 W2 4 1 30",
        "5 W3 4 1 30",   "10 W4 2 1 30",  "10 W5 2 3 32",  "5 W6 30 5 34",  "10 W7 5 5 34",  "10 W8 5 10 39",
    };
    EXPECT_EQ(lines, expected);
}

// A REDEFINES whose region is still open when the next level-01 entry starts:
// the record begins at position 1, and its absolute position is where the
// redefined region ended, not where the longer redefining item ended. Two
// regions open at once (a group and an item inside it) end together; the
// items with both marks count in neither group.
TEST(WordData, RedefinesStillOpenAtTheNextRecord) {
    const auto lines = Analyse(Program({
                                   "WORKING-STORAGE SECTION.",
                                   "01 R1 PIC X(4).",
                                   "01 R2 REDEFINES R1 PIC X(8).",
                                   "01 R3 PIC X(2).",
                                   "01 G.",
                                   "   05 G1 PIC X(4).",
                                   "   05 G2 REDEFINES G1.",
                                   "      10 G21 PIC X(2).",
                                   "      10 G22 REDEFINES G21 PIC X(3).",
                                   "01 H PIC X(3).",
                                   "01 K.",
                                   "   05 K1 PIC X(2).",
                                   "   05 K2 REDEFINES K1 PIC X(5).",
                                   "01 M PIC X.",
                               }),
                               Show::Layout);
    const std::vector<std::string> expected = {
        "1 R1 4 1 1",   "1 R2 8 1 1",   "1 R3 2 1 5",   "1 G 4 1 7",  "5 G1 4 1 7",
        "5 G2 2 1 7",   "10 G21 2 1 7", "10 G22 3 1 7", "1 H 3 1 11", "1 K 2 1 14",
        "5 K1 2 1 14",  "5 K2 5 1 14",  "1 M 1 1 16",
    };
    EXPECT_EQ(lines, expected);
}

// Levels outside 1 to 99 and sizes past 32 bits: no table is indexed past its
// end and no number wraps.
TEST(WordData, OddLevelsAndHugeSizesStayInRange) {
    const auto lines = Analyse(Program({
                                   "WORKING-STORAGE SECTION.",
                                   "88 NO-ITEM VALUE 1.",
                                   "01 BIG.",
                                   "   05 T OCCURS 65535.",
                                   "      10 U PIC X(65535).",
                                   "   05 V PIC X OCCURS 70000.",
                                   "00 Z0 PIC X.",
                                   "01 Y1.",
                                   "   150 Y2 PIC X(2).",
                                   "   160 Y3 REDEFINES Y2 PIC X.",
                                   "   170 Y4 REDEFINES Y3 PIC X.",
                                   "   344 Y5 PIC X.",
                                   "   05 Y6 PIC X.",
                               }),
                               Show::Layout);
    const std::vector<std::string> expected = {
        "88 NO-ITEM 0 0 0",
        "1 BIG 2147483647 1 1",
        "5 T 2147483647 1 1",
        "10 U 65535 1 1",
        "5 V 1 2147483647 2147483647",
        "0 Z0 1 1 2147483647",
        "1 Y1 3 1 2147483647",
        "150 Y2 2 1 2147483647",
        "160 Y3 1 1 2147483647",
        "170 Y4 1 1 2147483647",
        "255 Y5 1 3 2147483647",
        "5 Y6 1 4 2147483647",
    };
    EXPECT_EQ(lines, expected);
}

// An entry that reaches the end of the source without a period is completed
// as at a period.
TEST(WordData, EntryWithoutPeriodAtTheEndOfTheSource) {
    const auto lines = Analyse(Lines({
                                   Card(" IDENTIFICATION DIVISION."),
                                   Card(" PROGRAM-ID. PGMA."),
                                   Card(" DATA DIVISION."),
                                   Card(" WORKING-STORAGE SECTION."),
                                   Card(" 01 R."),
                                   Card("    05 A PIC X(3)"),
                               }),
                               Show::Layout);
    const std::vector<std::string> expected = {"1 R 3 1 1", "5 A 3 1 1"};
    EXPECT_EQ(lines, expected);
}

// ---------------------------------------------------------------- lengths

TEST(WordData, LengthsByPictureAndUsage) {
    struct Case {
        const char* pic;
        const char* usage;
        int length;
    };
    const Case cases[] = {
        {"X(5)", "", 5},
        {"S9(4)", "", 4},
        {"S9(7)V99", "COMP-3", 5},
        {"9(4)", "COMP-3", 3},
        {"9", "COMP-3", 1},
        {"S9(4)", "COMP-3", 3},
        {"S9(5)V99", "PACKED-DECIMAL", 4},
        {"9(4)", "COMP", 2},
        {"S9(5)", "COMP", 4},
        {"9(9)", "COMPUTATIONAL", 4},
        {"9(10)", "COMP", 8},
        {"9(18)", "COMP", 8},
        {"X(5)", "COMP", 4},
        {"9(4)", "BINARY", 2},
        {"S9(5)", "COMP-4", 4},
        {"9(10)", "COMPUTATIONAL-4", 8},
        {"9(4)", "COMP-5", 2},
        {"S9(9)", "COMPUTATIONAL-5", 4},
        {"9(3)PP", "COMP", 2},
        {"N(10)", "", 20},
        {"n(3)", "", 6},
        {"G(5)", "DISPLAY-1", 10},
        {"BN(3)", "", 8},
        {"0N(3)", "", 8},
        {"/N(2)", "", 6},
        {"BG(2)", "DISPLAY-1", 6},
        {"NBN", "", 6},
        {"BN(8388607)", "", 16777216},
        {"ZZ,ZZ9.99", "", 9},
        {"9(3)PP", "", 3},
        {"PP9(3)", "", 3},
        {"SVP(2)9(3)", "COMP-3", 2},
        {"s9(3)", "", 3},
        {"sv9(3)p", "", 3},
        {"-(5)9", "", 6},
        {"X(5", "", 5},
        {"X(5)X", "", 6},
        {"X(-3)", "", 0},
        {"X(99999999999)", "", 2147483647},
        {"", "", 0},
        {"", "COMP", 0},
        {"", "COMP-3", 0},
        {"", "COMP-1", 4},
        {"S9(9)", "COMPUTATIONAL-1", 4},
        {"", "COMP-2", 8},
        {"", "COMPUTATIONAL-2", 8},
        {"", "INDEX", 4},
        {"", "POINTER", 4},
        {"", "FUNCTION-POINTER", 4},
        {"", "PROCEDURE-POINTER", 8},
        {"X(4)", "DISPLAY", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LenCalu(nullptr, c.pic, c.usage), c.length) << c.pic << " " << c.usage;
    }
}

// ---------------------------------------------------------------- names of a name alone

// SPECIAL-NAMES: from a word of kind 'H' (C01, UPSI-0) to the paragraph's
// period, every word right after IS becomes an item of its name alone, in
// source order; clauses before the first such word are not read.
TEST(WordData, SpecialNamesClausesGiveItemsOfTheirNamesAlone) {
    const struct {
        const char* why;
        std::vector<std::string> clauses;
        std::vector<std::string> names;
    } cases[] = {
        {"a mnemonic name", {"    C01 IS TOP-PAGE."}, {"TOP-PAGE @PGMA"}},
        {"several clauses up to the period",
         {"    C01 IS TOP-PAGE", "    C02 IS NEXT-PAGE", "    UPSI-0 ON STATUS IS SW-ON", "           OFF STATUS IS SW-OFF."},
         {"TOP-PAGE @PGMA", "NEXT-PAGE @PGMA", "SW-ON @PGMA", "SW-OFF @PGMA"}},
        // The word after IS whatever it is: a literal of CLASS and CURRENCY,
        // COMMA of DECIMAL-POINT; the class name after CLASS is not recorded.
        {"CLASS, CURRENCY and DECIMAL-POINT after a mnemonic name",
         {"    C01 IS TOP-PAGE", "    CLASS HEX-DIGIT IS '0' THRU '9' 'A' THRU 'F'", "    CURRENCY SIGN IS '$'",
          "    DECIMAL-POINT IS COMMA."},
         {"TOP-PAGE @PGMA", "'0' @PGMA", "'$' @PGMA", "COMMA @PGMA"}},
        {"no word of kind H", {"    SYSOUT IS PRINTER-OUT", "    DECIMAL-POINT IS COMMA."}, {}},
        {"the clauses before the first word of kind H",
         {"    CURRENCY SIGN IS '$'", "    SYSOUT IS PRINTER-OUT", "    C01 IS TOP-PAGE."},
         {"TOP-PAGE @PGMA"}},
        {"a name without IS", {"    C01 TOP-PAGE."}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> environment = {"CONFIGURATION SECTION.", "SPECIAL-NAMES."};
        environment.insert(environment.end(), c.clauses.begin(), c.clauses.end());
        EXPECT_EQ(Analyse(Program({"WORKING-STORAGE SECTION.", "01 W PIC X."}, {}, environment), Show::Name_Only),
                  c.names)
            << c.why;
    }
}

// An FD or SD after the SCREEN SECTION makes no file entry: every name up to
// its period (the file name and a record name of DATA RECORD) becomes an item
// of its name alone, and the record description after it is a screen item, so
// the record's name is there twice. A file without a SELECT entry is no fault
// there.
TEST(WordData, AnFdAfterTheScreenSectionGivesNamesAlone) {
    const std::string source = Program({
        "WORKING-STORAGE SECTION.",
        "01 W PIC X.",
        "SCREEN SECTION.",
        "01 SCR1.",
        "   05 LINE 1 COLUMN 1 VALUE 'MENU'.",
        "FD LATE-FILE",
        "   LABEL RECORDS ARE STANDARD",
        "   DATA RECORD IS LATE-REC.",
        "01 LATE-REC PIC X(10).",
        "SD SORT-FILE.",
        "01 SORT-REC PIC X(4).",
    });
    EXPECT_EQ(Analyse(source, Show::Name_Only),
              (std::vector<std::string>{"LATE-FILE @PGMA", "LATE-REC @PGMA", "SORT-FILE @PGMA"}));
    // The record descriptions after them stay screen items of the section.
    EXPECT_EQ(Analyse(source, Show::Detail),
              (std::vector<std::string>{
                  "1 W pic:X attr: occ:1 R:00 used:  parent:W line:5",
                  "1 SCR1 pic: attr: occ:1 R:00 used:  parent:SCR1 line:7 io",
                  "5  pic:  attr: occ:1 R:00 used:M parent:SCR1 line:8 io from:'MENU'",
                  "0 LATE-FILE pic: attr: occ:1 R:00 used:  parent:- line:0",
                  "0 LATE-REC pic: attr: occ:1 R:00 used:  parent:- line:0",
                  "1 LATE-REC pic:X(10) attr: occ:1 R:00 used:  parent:LATE-REC line:12 io",
                  "0 SORT-FILE pic: attr: occ:1 R:00 used:  parent:- line:0",
                  "1 SORT-REC pic:X(4) attr: occ:1 R:00 used:  parent:SORT-REC line:14 io",
              }));
}

// ---------------------------------------------------------------- clauses

TEST(WordData, ClausesRecordedOnTheItems) {
    const auto lines = Analyse(Program({
                                   "WORKING-STORAGE SECTION.",
                                   "01 R.",
                                   "   05 PIC X(5).",
                                   "   05 FILLER PICTURE IS X(2) VALUE IS 5.",
                                   "   05 A PIC 9 VALUES ARE 1 THRU 5.",
                                   "   05 B PIC X(5) VALUE ALL 'AB'.",
                                   "      88 B-ON VALUE ALL 'Q' 'Y'.",
                                   "   05 C PIC X(3) VALUE ZERO.",
                                   "   05 D PIC 9(4) USAGE IS COMP VALUE RETURN-CODE.",
                                   "   05 EO OCCURS 1 TO 10 TIMES DEPENDING ON A",
                                   "        ASCENDING KEY IS K INDEXED BY I1 I2.",
                                   "      10 K PIC X.",
                                   "01 R2 REDEFINES R.",
                                   "   05 F PIC X.",
                                   "77 G PIC X VALUE SPACES.",
                                   "01 H COMP-5.",
                                   "   05 H1 PIC 9(4).",
                                   "   05 H2 PIC 9(4) COMP-3.",
                               }),
                               Show::Detail);
    const std::vector<std::string> expected = {
        "1 R pic: attr: occ:1 R:00 used:  parent:R line:5",
        "5  pic:X(5) attr: occ:1 R:00 used:  parent:R line:6",
        "5 FILLER pic:X(2) attr: occ:1 R:00 used:M parent:R line:7 from:5",
        "5 A pic:9 attr: occ:1 R:00 used:M parent:R line:8 from:1,5",
        "5 B pic:X(5) attr: occ:1 R:00 used:M parent:R line:9 from:'ABABA' refer:B-ON",
        "88 B-ON pic: attr: occ:1 R:00 used:M parent:- line:10 from:'Y' refer:B",
        "5 C pic:X(3) attr: occ:1 R:00 used:M parent:R line:11 from:ZERO",
        "5 D pic:9(4) attr:COMP occ:1 R:00 used:M parent:R line:12 from:RETURN-CODE",
        "5 EO pic: attr: occ:10 R:00 used:  parent:R line:13",
        "10 K pic:X attr: occ:1 R:00 used:  parent:R line:15",
        "1 R2 pic: attr: occ:1 R:10 used:  parent:R2 line:16",
        "5 F pic:X attr: occ:1 R:01 used:  parent:R2 line:17",
        "77 G pic:X attr: occ:1 R:01 used:M parent:G line:18 from:SPACES",
        "1 H pic: attr:COMP-5 occ:1 R:00 used:  parent:H line:19",
        "5 H1 pic:9(4) attr:COMP-5 occ:1 R:00 used:  parent:H line:20",
        "5 H2 pic:9(4) attr:COMP-3 occ:1 R:00 used:  parent:H line:21",
    };
    EXPECT_EQ(lines, expected);
}

TEST(WordData, LiteralAndIndexNodes) {
    const auto lines = Analyse(Program(
                                   {
                                       "WORKING-STORAGE SECTION.",
                                       "01 R.",
                                       "   05 A PIC X(5) VALUE ALL 'AB'.",
                                       "   05 C PIC X(2) VALUE ALL 'ABC' SPACE.",
                                       "   05 D PIC X(2) VALUE 'AB'.",
                                       "   05 E OCCURS 3 INDEXED BY I1 I2.",
                                       "      10 E1 PIC 9 VALUE RETURN-CODE.",
                                   },
                                   {
                                       "    MOVE 'AB' TO A.",
                                       "    MOVE 'AB' TO B.",
                                       "    MOVE 7 TO E1(I1).",
                                   }),
                               Show::Literals);
    const std::vector<std::string> expected = {
        // an ALL literal is made at its item's period
        "'ABABA' @PGMA lv:0 occ:1 used:II n:1 refer:A",
        "SPACE @PGMA lv:0 occ:0 used:II n:1 refer:C",
        "'ABC' @PGMA lv:0 occ:1 used:II n:1 refer:C",
        "'AB' @PGMA lv:0 occ:0 used:II n:3 refer:D",
        "I1 @PGMA lv:1 occ:1 used:II n:1 self",  // used by the MOVE
        "RETURN-CODE @PGMA lv:0 occ:1 used:II n:1 refer:E1",
        "7 @PGMA lv:0 occ:0 used:II n:1",
    };
    EXPECT_EQ(lines, expected);
}

TEST(WordData, LinkageRecordsAndCounters) {
    Word_Dir dir(tvtest::Sample_Word_Table());
    dir.member("CPYA", Lines({Card("        05 CA PIC X."), Card("        05 CB PIC X.")}));
    dir.source("PGMA", Program({
                           "WORKING-STORAGE SECTION.",
                           "01 W1.",
                           "   COPY CPYA.",
                           "LINKAGE SECTION.",
                           "01 L1 PIC X.",
                           "77 L2 PIC X.",
                           "01 L3.",
                           "   05 L4 PIC X.",
                       }));
    EXPECT_EQ(Analyse(dir, Show::Linkage), (std::vector<std::string>{"L1", "L3"}));
    EXPECT_EQ(Analyse(dir, Show::Counters), (std::vector<std::string>{"5 7"}));
    EXPECT_EQ(Analyse(dir, Show::Layout), (std::vector<std::string>{"1 W1 2 1 1", "5 CA 1 1 1", "5 CB 1 2 2",
                                                                     "1 L1 1 1 3", "77 L2 1 1 4", "1 L3 1 1 5",
                                                                     "5 L4 1 1 5"}));
}

// ---------------------------------------------------------------- literal text after ALL

TEST(WordData, LiteralTextAfterAll) {
    struct Case {
        std::string text;
        int n;
        std::string result;
    };
    const std::string dbcs = "\x82\xa0";  // one double-byte character
    const std::vector<Case> cases = {
        {"'AB'", 5, "'ABABA'"},
        {"'AB'", 2, "'AB'"},
        {"'AB'", 1, "'AB'"},
        {"'AB'", 0, "'AB'"},
        {"'AB'", -4, "'AB'"},
        {"'X'", 3, "'XXX'"},
        {"''", 4, "''"},
        {"\"AB\"", 3, "'ABA'"},        // written with the configured quote
        {"'A''B'", 5, "'A''BA'''"},  // a doubled quote is one character of the value
        {"G'" + dbcs + "'", 6, "G'" + dbcs + dbcs + dbcs + "'"},
        {"N'" + dbcs + "'", 6, "G'" + dbcs + dbcs + dbcs + "'"},
        {"N\"" + dbcs + "\"", 4, "G'" + dbcs + dbcs + "'"},
        // the cut ends before a double-byte character it would split
        {"'" + dbcs + "'", 3, "'" + dbcs + "'"},
        {"'A" + dbcs + "'", 5, "'A" + dbcs + "A" + "'"},
        {"G'" + dbcs + "'", 5, "G'" + dbcs + dbcs + "'"},
        // other texts after ALL come back unchanged
        {"12", 5, "12"},
        {"X'C1'", 4, "X'C1'"},
        {"'AB", 5, "'AB"},
        {"'", 5, "'"},
    };
    Word_Dir dir(tvtest::Sample_Word_Table());
    dir.source("PGMA", Program({}));
    auto r = Run_Child(dir, "", [&cases] {
        tvtest::With_Word("PGMA", [&cases](Common_Link1&, WordCob& w, Word_Linkage2&) {
            for (const Case& c : cases) Put_Result(w.Get_Literal_Text(c.text, c.n));
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto lines = Result_Lines(r);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].result) << cases[i].text << " " << cases[i].n;
}

}  // namespace
