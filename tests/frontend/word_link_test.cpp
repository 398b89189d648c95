// The linking passes of the COBOL word object: paragraph and section labels with
// their comments and the end label, literal nodes, the division codes each pass
// starts from, what one program leaves for the next, and the trace.
#include <initializer_list>
#include <sstream>

#include "foundation/common1.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// The labels, the label counts and the literal nodes of one analysed program.
void Put_Labels_And_Literals(Common_Link1&, WordCob& w, Word_Linkage2& lists) {
    for (Label_Node* l : lists.Get_Label_List()->Elements()) {
        std::string s = tvtest::Show_Label(*l);
        // comment lines run to column 72
        std::string trimmed;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ' ' && (i + 1 == s.size() || s[i + 1] == ' ' || s[i + 1] == '|')) continue;
            trimmed += s[i];
        }
        Put_Result("label " + trimmed);
    }
    Put_Result("LABEL " + std::to_string(w.Get_Label()) + " ALL LABEL " + std::to_string(w.Get_All_Label()));
    for (auto* n : lists.Get_Literal_List()->Nodes()) {
        Var_Node* v = n->element;
        int links = 0;
        for (Word_Node* word : w.Get_Word_List().Elements()) links += word->Get_Link_Var() == v ? 1 : 0;
        Put_Result("literal " + *v->Get_name() + " count " + std::to_string(n->count) + " occurs " +
                   std::to_string(v->Get_occurs()) + " used " + v->Get_used() + v->Get_used2() + " linked " +
                   std::to_string(links));
    }
}

std::vector<std::string> Labels_Of(const Word_Dir& dir) {
    auto r = Run_Child(dir, "", [] { tvtest::With_Word("PGMA", Put_Labels_And_Literals); });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

// Every non-reserved word in Area A of the procedure division is a label, and
// the division header is the first; a reserved word or a stray period there is
// none. A label takes the comment lines just before it and the SECTION flag; a
// label from a COPY member counts in ALL LABEL only, PROCEDURE in neither. The
// end label is a section named like the first label, one line after the last
// word. A literal of the procedure division is one literal node per text.
TEST(WordLink, LabelsAndLiteralNodes) {
    Word_Dir dir;
    dir.member("PARAS", Lines({Card(" 2000-COPIED.")}));
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" PROCEDURE DIVISION."),
                           Card(" DECLARATIVES."),
                           Card(" END DECLARATIVES."),
                           Card("* FIRST"),
                           Card(" MAIN SECTION."),
                           Card("     PERFORM 1000-INIT."),
                           Card("     COPY PARAS."),
                           Card(" ."),
                           Card("* SECOND"),
                           Card("* THIRD"),
                           Card(" 1000-INIT."),
                           Card("     MOVE 'A' TO X."),
                           Card("* NOT KEPT"),
                           Card("     MOVE 'A' TO Y."),
                           Card("     MOVE ZERO TO X."),
                           Card("     STOP RUN."),
                       }));
    const std::vector<std::string> expected = {
        "label PROCEDURE 3/3",
        "label MAIN 7/7 SECTION ** FIRST",
        "label 2000-COPIED 1/10",
        "label 1000-INIT 13/14 ** SECOND|* THIRD",
        "label PROCEDURE 19/20 SECTION",
        "LABEL 2 ALL LABEL 3",
        "literal 'A' count 2 occurs 0 used II linked 2",
        "literal ZERO count 1 occurs 1 used II linked 1",
    };
    EXPECT_EQ(Labels_Of(dir), expected);
}

// A source without a procedure division header in Area A has no label, and no
// end label is made for it.
TEST(WordLink, NoEndLabelWithoutLabels) {
    Word_Dir dir;
    dir.source("PGMA", Lines({Card(" DATA DIVISION."), Card("     PROCEDURE DIVISION.")}));
    EXPECT_EQ(Labels_Of(dir), std::vector<std::string>{"LABEL 0 ALL LABEL 0"});
}

// With the header abbreviated to ID the first pass ends in the procedure
// division; the second pass still starts in the identification division, so
// its literals make no literal nodes and its words no labels.
TEST(WordLink, IdDivisionHeaderMakesNothingBeforeProcedure) {
    Word_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" ID DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" AUTHOR. 'ME' 1990."),
                           Card(" PROCEDURE DIVISION."),
                           Card("     DISPLAY 'X'."),
                       }));
    // The comment-entry of AUTHOR is a comment line, the one before the
    // procedure division's first label.
    const std::vector<std::string> expected = {
        "label PROCEDURE 4/4 *'ME' 1990.",
        "label PROCEDURE 6/6 SECTION",
        "LABEL 0 ALL LABEL 0",
        "literal 'X' count 1 occurs 0 used II linked 1",
    };
    EXPECT_EQ(Labels_Of(dir), expected);
}

// Two programs in one run: the statement word in effect at the end of the first
// (a PIC without its picture string) does not reach the second, and the
// reserved-word counts of each program are its own.
TEST(WordLink, NothingLeaksToTheNextProgram) {
    Word_Dir dir;
    dir.member("MEMA", Lines({Card("     MOVE A TO B.")}));
    dir.source("PGMA", Lines({
                           Card(" PROCEDURE DIVISION."),
                           Card("     MOVE A TO B."),
                           Card("     COPY MEMA."),
                           Card(" DATA DIVISION."),
                           Card(" 01  A PIC"),
                       }));
    dir.source("PGMB", Lines({Card(" PROCEDURE DIVISION USING PARM-1."), Card("     MOVE A TO B.")}));
    auto r = Run_Child(dir, "", [] {
        auto counts = [](Common_Link1& cfg, const char* when) {
            Word_Reserve key;
            key.Set_Word("MOVE");
            Word_Reserve* e = cfg.reserve_word_table->Search(&key);
            Put_Result(std::string(when) + " MOVE own " + std::to_string(e->Get_Own_Count()) + " all " +
                       std::to_string(e->Get_Count()));
        };
        tvtest::With_Word("PGMA", [&](Common_Link1& cfg, WordCob&, Word_Linkage2&) { counts(cfg, "PGMA"); });
        counts(tvtest::Child_Config("PGMA"), "after PGMA");
        tvtest::With_Word("PGMB", [&](Common_Link1& cfg, WordCob& w, Word_Linkage2&) {
            counts(cfg, "PGMB");
            for (Word_Node* n : w.Get_Word_List().Elements()) {
                if (*n->word == "USING" || *n->word == "PARM-1") Put_Result(*n->word + " [" + n->attribute + "]");
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> expected = {
        "PGMA MOVE own 1 all 2", "after PGMA MOVE own 0 all 0", "PGMB MOVE own 1 all 1", "USING [ ]", "PARM-1 [ ]",
    };
    EXPECT_EQ(Result_Lines(r), expected);
}

}  // namespace

namespace {

// The trace lines of the word object, in order, for a program of two lines,
// with the chain drained by the statement cursor.
TEST(WordLink, TraceLines) {
    Word_Dir dir(tvtest::Small_Word_Table(), "EXEC_INFO1_MODE T\n");
    dir.source("PGMA", Lines({Card(" PROCEDURE DIVISION."), Card(" P1.")}));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2&) {}, nullptr);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        if (l.find("Word") != std::string::npos) lines.push_back(l);
    }
    const std::string next1 = "  Word::GetNext1 : ", sub = "  WordCob::Get_Sub : ", sw = " WordCob::Sw_Set : ",
                      prev1 = "  Word::GetPrev1 : ", link1 = "  WordCob::Word_Link1_Sub : ",
                      sub1 = "  WordCob::Word_Link2_Sub1 : ", sub3 = "  WordCob::Word_Link2_Sub3 : ",
                      next3 = "  Word::GetNext3 : ", head = "  Word::GetResetHead : ";
    std::vector<std::string> expected = {"  Word::Word_Link1 : "};
    auto add = [&expected](std::initializer_list<std::string> l) { expected.insert(expected.end(), l); };
    for (int i = 0; i < 5; ++i) add({sw, link1});
    add({"  Word::Word_Link2 : ", head});
    // The file step runs after every word that is no label or literal.
    const std::string dcb3 = " WordCob::MkDcbList3 : ";
    add({next1, sub, sw, sub1});                                      // PROCEDURE
    for (int i = 0; i < 2; ++i) add({next1, sub, sw, sub1, dcb3});    // DIVISION .
    add({next1, sub, sw, sub1, "  WordCob::MkLabel : ", next1, sub, sw, "  Word::GetSame1 : "});  // P1
    add({next1, sub1, dcb3, next1, " WordCob::Word_Link2_Sub2 : ", "  Word::GetResetTail : "});  // . and the end
    for (int i = 0; i < 5; ++i) add({prev1, sub, sub3});
    // The division header completes the record lengths.
    expected.push_back(" WordCob::MkDcbList4 : ");
    add({prev1, head});
    add({"  Word::Word_Link3 : ", head, next3, next1, sub, sw, "  WordCob::Word_Link3_Sub1 : "});
    for (int i = 0; i < 4; ++i) add({next3, next1, sub, sw});
    add({next3, next1, next3, next1});
    EXPECT_EQ(lines, expected);
}

}  // namespace
