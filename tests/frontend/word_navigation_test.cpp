// Navigation of the word chain through the word cursor, and the statement
// cursor's delivery to the statement engine.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// A word's text; a comment line's text without the blanks up to column 72.
std::string Text(const Word_Node* w) {
    if (w == nullptr) return "null";
    std::string t = *w->word;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A move as a line: the current word, the previous word, the origin, the end flag.
std::string Move(const Word_Base* c) {
    return Text(c->Current()) + " prev " + Text(c->Previous()) + " origin " + Text(c->Origin()) + " end " +
           std::to_string(c->End());
}

std::string Comments(Word& w) {
    std::string s;
    for (Word_Node* n : w.Get_Comment_List().Elements()) s += (s.empty() ? "" : "|") + Text(n);
    return "comments " + (s.empty() ? "-" : s);
}

std::vector<std::string> Run_Moves(const std::string& source,
                                   const std::function<void(Common_Link1&, WordCob&)>& moves) {
    Word_Dir dir;
    dir.source("PGMA", source);
    auto r = Run_Child(dir, "", [&moves] {
        tvtest::With_Word("PGMA", [&moves](Common_Link1& cfg, WordCob& w, Word_Linkage2&) { moves(cfg, w); });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Result_Lines(r);
}

// GetNext1 collects the comment words it steps over in mode 1, skips SKIP1 and
// EJECT, and empties the list at its next move; GetSame1 re-delivers without
// emptying it; GetPrev1 goes back over skipped words; both ends repeat.
TEST(WordNavigation, WordCursorMoves) {
    const std::string source = Lines({
        Card(" PROCEDURE DIVISION."),
        Card("* ONE"),
        Card("* TWO"),
        Card("* THREE"),
        Card(" PARA-1."),
        Card("     SKIP1"),
        Card("     EJECT"),
        Card("     STOP RUN."),
        Card("* LAST"),
    });
    const auto lines = Run_Moves(source, [](Common_Link1& cfg, WordCob& w) {
        w.GetResetHead(&cfg);
        Put_Result("head [" + Text(w.Get_Cursor1()->Current()) + "]");
        for (int i = 0; i < 3; ++i) Put_Result(Move(w.GetNext1(&cfg, 1)));
        auto with_comments = [&] {
            const std::string move = Move(w.GetNext1(&cfg, 1));
            Put_Result(move + " " + Comments(w));
        };
        with_comments();
        w.GetSame1(&cfg);
        w.GetSame1(&cfg);
        with_comments();
        with_comments();
        Put_Result(Move(w.GetNext1(&cfg, 1)));
        Put_Result(Move(w.GetPrev1(&cfg)));
        Put_Result(Move(w.GetNext2(&cfg)));
        Put_Result(Move(w.GetNext1(&cfg, 0)));
        Put_Result(Move(w.GetNext1(&cfg, 0)));
        Put_Result(Move(w.GetNext1(&cfg, 0)));
        Put_Result(Move(w.GetNext1(&cfg, 0)));
        Put_Result(Move(w.GetNext1(&cfg, 0)));
        w.GetResetTail(&cfg);
        Put_Result(Move(w.GetPrev1(&cfg)));
        w.GetResetHead(&cfg);
        w.GetNext1(&cfg, 0);
        Put_Result(Move(w.GetPrev1(&cfg)));
        Put_Result(Move(w.GetPrev1(&cfg)));
    });
    const std::vector<std::string> expected = {
        "head []",
        "PROCEDURE prev  origin  end 0",
        "DIVISION prev PROCEDURE origin PROCEDURE end 0",
        ". prev DIVISION origin DIVISION end 0",
        "PARA-1 prev * THREE origin . end 0 comments * ONE|* TWO|* THREE",
        "PARA-1 prev * THREE origin . end 0 comments * ONE|* TWO|* THREE",
        ". prev PARA-1 origin PARA-1 end 0 comments -",
        "STOP prev EJECT origin . end 0",
        ". prev SKIP1 origin STOP end 0",
        "SKIP1 prev . origin . end 0",
        "STOP prev EJECT origin SKIP1 end 0",
        "RUN prev STOP origin STOP end 0",
        ". prev RUN origin RUN end 0",
        "null prev * LAST origin . end 1",
        "null prev null origin null end 1",
        ". prev * LAST origin null end 0",
        "null prev PROCEDURE origin PROCEDURE end 1",
        "null prev null origin null end 1",
    };
    EXPECT_EQ(lines, expected);
}

// GetPrev2 takes one step back without the skip test: comment words and SKIP1
// are delivered too; GetSame1 makes it deliver the same word again; at the
// head it finds no word and ends.
TEST(WordNavigation, GetPrev2StepsBackOneWordWithoutSkipping) {
    const std::string source = Lines({
        Card(" PROCEDURE DIVISION."),
        Card("     SKIP1"),
        Card("     STOP RUN."),
        Card("* LAST"),
    });
    const auto lines = Run_Moves(source, [](Common_Link1& cfg, WordCob& w) {
        w.GetResetTail(&cfg);
        Put_Result(Move(w.GetPrev2(&cfg)));
        Put_Result(Move(w.GetPrev2(&cfg)));
        w.GetSame1(&cfg);
        Put_Result(Move(w.GetPrev2(&cfg)));
        Put_Result(Move(w.GetPrev2(&cfg)));
        Put_Result(Move(w.GetPrev2(&cfg)));
        Put_Result(Move(w.GetPrev2(&cfg)));
        w.GetResetHead(&cfg);
        w.GetNext2(&cfg);
        Put_Result(Move(w.GetPrev2(&cfg)));
        Put_Result(Move(w.GetPrev2(&cfg)));
    });
    const std::vector<std::string> expected = {
        "* LAST prev null origin null end 0",
        ". prev * LAST origin * LAST end 0",
        ". prev * LAST origin * LAST end 0",
        "RUN prev . origin . end 0",
        "STOP prev RUN origin RUN end 0",
        "SKIP1 prev STOP origin STOP end 0",
        "null prev PROCEDURE origin PROCEDURE end 1",
        "null prev null origin null end 1",
    };
    EXPECT_EQ(lines, expected);
}

// The statement cursor: GetNext3 hands the engine no subscript or reference
// modification of an ordinary word, no qualifier with its name, and no ordinary
// word that names nothing; after GetSame1 it gives the word cursor back with the
// same word, whose previous word is its predecessor in the chain. The links that
// name resolution sets are set by the engine before it reads.

void Recording_Engine(Common_Link1* cfg, Word_Linkage2*, WordCob* w, Word_Base* c) {
    static Var_Node item;
    for (Word_Node* n : w->Get_Word_List().Elements()) {
        const std::string& t = *n->word;
        if (t == "TAB" || t == "B" || t == "C" || t == "E" || t == "F") n->Set_Link(&item);
    }
    bool again = true;
    Put_Result(Text(c->Current()));
    for (;;) {
        c = w->GetNext3(cfg);
        if (c->End() != 0) break;
        Put_Result(Text(c->Current()));
        if (again && Text(c->Current()) == "B") {
            again = false;
            w->GetSame1(cfg);
            Word_Base* same = w->GetNext3(cfg);
            Put_Result("again " + Text(same->Current()) + " prev " + Text(same->Previous()) +
                       (same == w->Get_Cursor1() ? " word cursor" : " statement cursor"));
        }
    }
    Put_Result("end " + std::to_string(c->End()) + (c == w->Get_Cursor3() ? " statement cursor" : " word cursor"));
}

TEST(WordNavigation, StatementCursorDelivery) {
    Word_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" PROCEDURE DIVISION."),
                           Card("     MOVE TAB(I) TO B IN REC-1."),
                           Card("     MOVE C OF D TO UNRES."),
                           Card("     MOVE E(1)(2:1) TO F."),
                           Card("     DISPLAY 'X' (1:1) ZERO."),
                       }));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2&) {}, &Recording_Engine);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> expected = {
        "PROCEDURE", "DIVISION", ".", "MOVE", "TAB", "TO", "B", "again B prev TO word cursor", ".",
        "MOVE", "C", "TO", ".", "MOVE", "E", "TO", "F", ".",
        "DISPLAY", "'X'", "(", "1", ":", "1", ")", "ZERO", ".",
        "end 1 statement cursor",
    };
    EXPECT_EQ(Result_Lines(r), expected);
}

// A word object without a statement engine of its own cannot run the third pass.
TEST(WordNavigation, BaseStatementCursorEndsTheRun) {
    Word_Dir dir;
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = tvtest::Child_Config("PGMA");
        Word_Linkage2 lists;
        Word w(&cfg, &lists);
        w.GetNext3(&cfg);
    });
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(r.out.substr(r.out.size() - 37), "  word :  GETNEXT3 CODING NESESSARY \n");
}

// The field removal of the word base: the n-th TAB-separated field with the TAB
// after it, the last one alone; nothing below field 8 or past the last field.
TEST(WordNavigation, DeleteTabField) {
    const std::string line = "a\tb\tc\td\te\tf\tg\th\ti";
    const struct {
        int n;
        const char* result;
    } cases[] = {
        {8, "a\tb\tc\td\te\tf\tg\ti"},
        {9, "a\tb\tc\td\te\tf\tg\th\t"},
        {7, "a\tb\tc\td\te\tf\tg\th\ti"},
        {10, "a\tb\tc\td\te\tf\tg\th\ti"},
    };
    Word w(nullptr, nullptr);
    for (const auto& c : cases) {
        std::string s = line;
        w.Delete_Tab_Field(nullptr, s, c.n);
        EXPECT_EQ(s, c.result) << c.n;
    }
}

// GetNext3_Until makes the moves of a loop of GetNext3 calls that stops at the
// first word the test accepts: the same words, both cursors and the division
// code alike at every stop, over comments, listing words, qualifiers,
// subscripts, unresolved names, the division headers and GetSame1, traced or
// not. The test accepts the statement words and the PROCEDURE header.

bool g_until = false;

bool Stops_At(const WordCob*, const Word_Node* w) {
    return w != nullptr && (w->attribute == 'V' || Text(w) == "PROCEDURE");
}

void Stopping_Engine(Common_Link1* cfg, Word_Linkage2*, WordCob* w, Word_Base* c) {
    static Var_Node item;
    for (Word_Node* n : w->Get_Word_List().Elements()) {
        if (Text(n) == "TAB" || Text(n) == "B") n->Set_Link(&item);
    }
    for (int stop = 0;; ++stop) {
        if (g_until) {
            c = w->GetNext3_Until(cfg, &Stops_At);
        } else {
            do {
                c = w->GetNext3(cfg);
            } while (c->End() == 0 && !Stops_At(w, c->Current()));
        }
        Put_Result(Move(c) + (c == w->Get_Cursor3() ? " statement" : " word") + " | " + Move(w->Get_Cursor1()) +
                   " | " + Move(w->Get_Cursor3()) + " | " + std::string(1, w->Get_Division()));
        if (c->End() != 0) break;
        if (stop % 3 == 1) w->GetSame1(cfg);
    }
}

TEST(WordNavigation, StatementCursorUntilAStop) {
    const std::string source = Lines({
        Card(" IDENTIFICATION DIVISION."),
        Card(" PROGRAM-ID. PGMA."),
        Card(" DATA DIVISION."),
        Card(" WORKING-STORAGE SECTION."),
        Card(" 01  TAB PIC X OCCURS 9."),
        Card(" PROCEDURE DIVISION."),
        Card("* A COMMENT"),
        Card("     MOVE TAB(I) TO B IN REC-1 UNRES."),
        Card("     EJECT"),
        Card("     MOVE C OF D TO TAB (1:2)."),
        Card("     DISPLAY B (MOVE) OF MOVE."),
        Card("     STOP RUN."),
    });
    for (const char* mode : {"P", "T"}) {
        std::vector<std::string> runs[2];
        for (int until = 0; until < 2; ++until) {
            Word_Dir dir(tvtest::Small_Word_Table(), std::string("EXEC_INFO1_MODE ") + mode + "\n");
            dir.source("PGMA", source);
            auto r = Run_Child(dir, "", [until] {
                g_until = until != 0;
                tvtest::With_Word("PGMA", [](Common_Link1&, WordCob&, Word_Linkage2&) {}, &Stopping_Engine);
            });
            ASSERT_EQ(r.exit_code, 0) << r.err;
            runs[until] = Result_Lines(r);
        }
        EXPECT_EQ(runs[1], runs[0]) << mode;
        ASSERT_FALSE(runs[0].empty());
        // The words of the stops: the subscript (MOVE) is passed over, the
        // MOVE after a qualifier that follows no ordinary word is not.
        std::vector<std::string> words;
        for (const std::string& line : runs[0]) words.push_back(line.substr(0, line.find(" prev ")));
        const std::vector<std::string> expected = {"PROCEDURE", "MOVE", "MOVE", "MOVE", "DISPLAY",
                                                   "DISPLAY", "MOVE", "STOP", "STOP", "null"};
        EXPECT_EQ(words, expected) << mode;
    }
}

// An empty chain reports the end at once without a division switch; a chain of
// one word delivers it after GetResetHead, and then the end.
TEST(WordNavigation, EmptyAndOneWordChains) {
    for (const std::string& source : {std::string(), Lines({Card(" PROCEDURE")})}) {
        Word_Dir dir(tvtest::Small_Word_Table(), "EXEC_INFO1_MODE T\n");
        dir.source("PGMA", source);
        auto r = Run_Child(dir, "", [] {
            tvtest::With_Word("PGMA", [](Common_Link1& cfg, WordCob& w, Word_Linkage2&) {
                platform::console_out() << "MARK\n";
                w.GetResetHead(&cfg);
                Put_Result(Move(w.GetNext1(&cfg, 0)));
                Put_Result(Move(w.GetNext1(&cfg, 0)));
            });
        });
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string after = r.out.substr(r.out.find("MARK\n") + 5);
        if (source.empty()) {
            EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"null prev  origin  end 1", "null prev null origin null end 1"}));
            EXPECT_EQ(after.find("Sw_Set"), std::string::npos) << after;
        } else {
            EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"PROCEDURE prev  origin  end 0", "null prev PROCEDURE origin PROCEDURE end 1"}));
            EXPECT_NE(after.find("Sw_Set"), std::string::npos) << after;
        }
    }
}

}  // namespace
