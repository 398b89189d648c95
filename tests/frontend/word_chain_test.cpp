// The word chain of the COBOL word object: kind letters, division and section
// codes, running lines, and the navigation of the two cursors.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

std::vector<std::string> Chain_Of(const Word_Dir& dir) {
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob& w, Word_Linkage2&) { tvtest::Put_Word_Chain(w, "PGMA"); });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

TEST(WordChain, KindLettersOfOneSmallSource) {
    Word_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" DATA DIVISION."),
                           Card(" WORKING-STORAGE SECTION."),
                           Card(" 01  A PIC X(10) VALUE SPACE."),
                           Card(" 01  1ST-ITEM PICTURE 9(3)V99."),
                           Card(" PROCEDURE DIVISION."),
                           Card("*A COMMENT"),
                           Card(" 1000-INIT."),
                           Card("     COMPUTE A = 1.5E+03."),
                           Card("     IF A = 1ST-ITEM PERFORM 1000-INIT END-IF."),
                           Card("     EXEC CICS LINK PROGRAM('X') COMMAREA(A) END-EXEC."),
                           Card("     EXEC CICS LINK END-EXEC."),
                           Card(" 100."),
                           Card("     STOP RUN."),
                       }));
    const std::vector<std::string> expected = {
        "IDENTIFICATION [R] 1/1 8",
        "DIVISION [R] 1/1 23",
        ". [T] 1/1 31",
        "PROGRAM-ID [R] 2/2 8",
        ". [T] 2/2 18",
        "PGMA [ ] 2/2 20",
        ". [T] 2/2 24",
        "DATA [R] 3/3 8",
        "DIVISION [R] 3/3 13",
        ". [T] 3/3 21",
        "WORKING-STORAGE [R] 4/4 8",
        "SECTION [R] 4/4 24",
        ". [T] 4/4 31",
        "01 [F] 5/5 8",
        "A [ ] 5/5 12",
        "PIC [R] 5/5 14",
        "X(10) [P] 5/5 18",
        "VALUE [R] 5/5 24",
        "SPACE [I] 5/5 30",
        ". [T] 5/5 35",
        "01 [F] 6/6 8",
        "1ST-ITEM [ ] 6/6 12",
        "PICTURE [R] 6/6 21",
        "9(3)V99 [P] 6/6 29",
        ". [T] 6/6 36",
        "PROCEDURE [R] 7/7 8",
        "DIVISION [R] 7/7 18",
        ". [T] 7/7 26",
        "*A COMMENT                                                         [M] 8/8 7",
        "1000-INIT [L] 9/9 8",
        ". [T] 9/9 17",
        "COMPUTE [V] 10/10 12",
        "A [ ] 10/10 20",
        "= [C] 10/10 22",
        "1.5E+03 [F] 10/10 24",
        ". [T] 10/10 31",
        "IF [V] 11/11 12",
        "A [ ] 11/11 15",
        "= [N] 11/11 17",
        "1ST-ITEM [ ] 11/11 19",
        "PERFORM [V] 11/11 28",
        "1000-INIT [L] 11/11 36",  // the backward walk found the label
        "END-IF [C] 11/11 46",
        ". [T] 11/11 52",
        "EXEC [V] 12/12 12",
        "CICS [X] 12/12 17",
        "LINK [X] 12/12 22",
        "PROGRAM [X] 12/12 27",
        "( [T] 12/12 34",
        "'X' [F] 12/12 35",
        ") [T] 12/12 38",
        "COMMAREA [X] 12/12 40",
        "( [T] 12/12 48",
        "A [ ] 12/12 49",
        ") [T] 12/12 50",
        "END-EXEC [C] 12/12 52",
        ". [T] 12/12 60",
        "EXEC [V] 13/13 12",
        "CICS [X] 13/13 17",
        "LINK [X] 13/13 22",
        "END-EXEC [C] 13/13 27",
        ". [T] 13/13 35",
        "100 [L] 14/14 8",
        ". [T] 14/14 11",
        "STOP [V] 15/15 12",
        "RUN [R] 15/15 17",
        ". [T] 15/15 20",
    };
    EXPECT_EQ(Chain_Of(dir), expected);
}

}  // namespace

namespace {

// COPY member names (up to and with the period), words of a member, and the running line: two words on one
// line share it; a member's first word starts a new one even on the same line
// number; the program's next word after the member starts another.
TEST(WordChain, CopyNamesAndRunningLines) {
    Word_Dir dir;
    dir.member("MEMA", Lines({Card(" 01  M1 PIC X."), Card(" 01  M2 PIC X.")}));
    dir.source("PGMA", Lines({
                           Card(" DATA DIVISION."),
                           Card(" WORKING-STORAGE SECTION."),
                           Card("     COPY MEMA."),
                           Card(" 01  B PIC X."),
                       }));
    const std::vector<std::string> expected = {
        "DATA [R] 1/1 8",        "DIVISION [R] 1/1 13",   ". [T] 1/1 21",         "WORKING-STORAGE [R] 2/2 8",
        "SECTION [R] 2/2 24",    ". [T] 2/2 31",          "COPY [R] 3/3 12",      "MEMA [Y] 3/3 17",
        ". [Y] 3/3 21",          "01 [F] 1/4 8 @MEMA",    "M1 [ ] 1/4 12 @MEMA",  "PIC [R] 1/4 15 @MEMA",
        "X [P] 1/4 19 @MEMA",    ". [T] 1/4 20 @MEMA",    "01 [F] 2/5 8 @MEMA",   "M2 [ ] 2/5 12 @MEMA",
        "PIC [R] 2/5 15 @MEMA",  "X [P] 2/5 19 @MEMA",    ". [T] 2/5 20 @MEMA",   "01 [F] 4/6 8",
        "B [ ] 4/6 12",          "PIC [R] 4/6 14",        "X [P] 4/6 18",         ". [T] 4/6 19",
    };
    EXPECT_EQ(Chain_Of(dir), expected);
}

// Upper-casing: with SW_INFO1_SHIFT 0 a word reserved in the column in effect
// (the EXEC column inside EXEC) is stored upper-cased and classified; any other
// word keeps its letters. With the default 1 nothing changes.
TEST(WordChain, LowerCaseReservedWords) {
    const std::string source = Lines({
        Card(" procedure division."),
        Card("     move Abc to b-1."),
        Card("     exec cics link program(x) end-exec."),
    });
    {
        Word_Dir dir(tvtest::Small_Word_Table(), "SW_INFO1_SHIFT 0\n");
        dir.source("PGMA", source);
        const std::vector<std::string> expected = {
            "PROCEDURE [R] 1/1 8", "DIVISION [R] 1/1 18", ". [T] 1/1 26",   "MOVE [V] 2/2 12",
            "Abc [ ] 2/2 17",      "TO [N] 2/2 21",       "b-1 [ ] 2/2 24", ". [T] 2/2 27",
            "EXEC [V] 3/3 12",     "CICS [X] 3/3 17",     "LINK [X] 3/3 22", "PROGRAM [X] 3/3 27",
            "( [T] 3/3 34",        "x [ ] 3/3 35",        ") [T] 3/3 36",   "END-EXEC [C] 3/3 38",
            ". [T] 3/3 46",
        };
        EXPECT_EQ(Chain_Of(dir), expected);
    }
    {
        Word_Dir dir;
        dir.source("PGMA", source);
        const auto chain = Chain_Of(dir);
        ASSERT_EQ(chain.size(), 17u);
        EXPECT_EQ(chain[0], "procedure [ ] 1/1 8");  // neither reserved nor a division header
        EXPECT_EQ(chain[3], "move [ ] 2/2 12");
        EXPECT_EQ(chain[9], "cics [ ] 3/3 17");
    }
}

// The EXEC column: with IBM the words after EXEC up to END-EXEC are classified
// in the IBM EXEC column and the EXEC switch is set; with JIS they stay in the
// JIS column and the switch stays 0. "=" takes 'C' in COMPUTE, 'N' elsewhere,
// and the tokenizer's 'G' when the table does not hold it.
TEST(WordChain, ExecColumnAndEqualSign) {
    const std::string source = Lines({
        Card(" PROCEDURE DIVISION."),
        Card("     EXEC CICS LINK COMMAREA(A) END-EXEC."),
        Card("     COMPUTE A = 1. IF A = 1 MOVE A TO B."),
    });
    struct Case {
        const char* dialect;
        std::string table;
        std::vector<std::string> expected;
    };
    std::vector<std::string> without_equal = {
        "MOVE\tV\tV", "TO\tN\tN", "COMPUTE\tV\tV", "IF\tV\tV", "EXEC\tV\tV", "CICS\tR\tR\tX", "LINK\tR\tR\tX",
        "COMMAREA\t\t\tX", "END-EXEC\tC\tC\tC", "PROCEDURE\tR\tR", "DIVISION\tR\tR",
    };
    const std::vector<Case> cases = {
        {"IBM", tvtest::Small_Word_Table(), {"exec 1", "CICS X", "LINK X", "COMMAREA X", "END-EXEC C", "= C", "= N"}},
        {"JIS", tvtest::Small_Word_Table(), {"exec 0", "CICS R", "LINK R", "COMMAREA  ", "END-EXEC C", "= C", "= N"}},
        {"IBM", tvtest::Word_Table(without_equal),
         {"exec 1", "CICS X", "LINK X", "COMMAREA X", "END-EXEC C", "= G", "= G"}},
    };
    for (const auto& c : cases) {
        Word_Dir dir(c.table, std::string("FILE_INFO1_IBM_JIS ") + c.dialect + "\n");
        dir.source("PGMA", source);
        auto r = Run_Child(dir, "", [] {
            tvtest::With_Word("PGMA", [](Common_Link1&, WordCob& w, Word_Linkage2&) {
                Put_Result("exec " + std::to_string(w.Get_Exec_Sw()));
                for (Word_Node* n : w.Get_Word_List().Elements()) {
                    const std::string& t = *n->word;
                    if (t == "CICS" || t == "LINK" || t == "COMMAREA" || t == "END-EXEC" || t == "=")
                        Put_Result(t + " " + n->attribute);
                }
            });
        });
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(Result_Lines(r), c.expected) << c.dialect;
    }
}

// The reference table of the sample folder classifies the same way: statement
// words 'V', "=" 'C' in COMPUTE and 'N' in IF, END- words 'C', the EXEC CICS
// command and option words in the IBM EXEC column, figurative constants as
// operands, and what the table does not hold as the word chain's own letters.
TEST(WordChain, KindLettersWithTheReferenceTable) {
    Word_Dir dir(tvtest::Sample_Word_Table());
    dir.source("PGMA", Lines({
                           Card(" PROCEDURE DIVISION."),
                           Card(" 1000-INIT SECTION."),
                           Card("     COMPUTE A = 1. IF A = ZERO MOVE SPACE TO B END-IF."),
                           Card("     EXEC CICS LINK PROGRAM('X') COMMAREA(A) END-EXEC."),
                           Card("     PERFORM 1000-INIT."),
                       }));
    std::vector<std::string> got;
    for (const auto& l : Chain_Of(dir)) got.push_back(l.substr(0, l.find(']') + 1));
    const std::vector<std::string> expected = {
        "PROCEDURE [R]", "DIVISION [R]", ". [T]",       "1000-INIT [L]", "SECTION [R]", ". [T]",
        "COMPUTE [V]",   "A [ ]",        "= [C]",       "1 [F]",         ". [T]",       "IF [V]",
        "A [ ]",         "= [N]",        "ZERO [H]",    "MOVE [V]",      "SPACE [H]",   "TO [N]",
        "B [ ]",         "END-IF [C]",   ". [T]",       "EXEC [V]",      "CICS [X]",    "LINK [X]",
        "PROGRAM [X]",   "( [T]",        "'X' [F]",     ") [T]",         "COMMAREA [X]", "( [T]",
        "A [ ]",         ") [T]",        "END-EXEC [C]", ". [T]",        "PERFORM [V]", "1000-INIT [L]",
        ". [T]",  // the backward walk found the label
    };
    EXPECT_EQ(got, expected);
}

// The division and section switch: only a word in Area A changes the codes, and
// the word alone decides.
TEST(WordChain, DivisionAndSectionSwitch) {
    Word_Dir dir;
    dir.source("PGMA", "");
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1& cfg, WordCob& w, Word_Linkage2&) {
            const struct {
                const char* text;
                int column;
            } steps[] = {
                {"ENVIRONMENT", 8},  {"CONFIGURATION", 11}, {"SPECIAL-NAMES", 8}, {"INPUT-OUTPUT", 8},
                {"DATA", 8},         {"FILE", 8},           {"DATA", 12},         {"WORKING-STORAGE", 8},
                {"LINKAGE", 8},      {"REPORT", 8},         {"SCREEN", 8},        {"PROCEDURE", 7},
                {"PROCEDURE", 8},    {"SECTION", 8},        {"FILE", 12},         {"IDENTIFICATION", 9},
            };
            for (const auto& s : steps) {
                w.Sw_Set(&cfg, s.text, s.column);
                Put_Result(std::string(s.text) + " " + w.Get_Division() + w.Get_Section());
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> expected = {
        "ENVIRONMENT E ",     "CONFIGURATION EC", "SPECIAL-NAMES ES", "INPUT-OUTPUT EI",
        "DATA DI",            "FILE DF",          "DATA DF",          "WORKING-STORAGE DW",
        "LINKAGE DL",         "REPORT DR",        "SCREEN DN",        "PROCEDURE DN",
        "PROCEDURE PP",       "SECTION PP",       "FILE PP",          "IDENTIFICATION I ",
    };
    EXPECT_EQ(Result_Lines(r), expected);
}

// A dialect other than IBM or JIS ends the run after the pause.
TEST(WordChain, DialectError) {
    Word_Dir dir(tvtest::Small_Word_Table(), "FILE_INFO1_IBM_JIS COBOL85\n");
    dir.source("PGMA", Lines({Card(" PROCEDURE DIVISION.")}));
    auto r = Run_Child(dir, "", [] { tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2&) {}); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("word : 7914  lk_p1->ibm_jis error COBOL85\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("key-in"), std::string::npos) << r.err;
}

// The chain keeps its words side by side in blocks of many words: over many
// blocks the words keep their fields, their member names and texts before
// REPLACING, their addresses and their order both ways, and the newest word
// is the work element.
TEST(WordChain, WordsOverManyBlocksKeepTheirFieldsAndOrder) {
    constexpr int kWords = 5000;
    const std::string members[2] = {"PGMA", "CPYA"}, befores[3] = {"", "OLD-A", "OLD-B"};
    Word_Chain chain;
    std::vector<Word_Node*> made;
    for (int i = 0; i < kWords; ++i) {
        Word_Node w;
        w.no_line = i;
        w.no_line_abs = kWords - i;
        w.attribute = static_cast<char>('A' + i % 26);
        chain.Set_Source(w, &members[i / 100 % 2], &befores[i % 3]);
        made.push_back(chain.Add_New(w));
        ASSERT_EQ(chain.Get_Work(), made.back());
    }
    ASSERT_EQ(chain.Get_Count(), kWords);
    int i = 0;
    for (Word_Node* w : chain.Elements()) {
        ASSERT_EQ(w, made[i]) << i;
        EXPECT_EQ(w->no_line, i);
        EXPECT_EQ(w->no_line_abs, kWords - i);
        EXPECT_EQ(w->attribute, static_cast<char>('A' + i % 26));
        EXPECT_EQ(chain.File_Of(w), &members[i / 100 % 2]);
        EXPECT_EQ(chain.Before_Of(w), &befores[i % 3]);
        ++i;
    }
    EXPECT_EQ(i, kWords);
    for (Word_Chain::Place p = chain.Size(); p >= 1; --p) EXPECT_EQ(chain.At(p), made[--i]);
    EXPECT_EQ(i, 0);
}

}  // namespace
