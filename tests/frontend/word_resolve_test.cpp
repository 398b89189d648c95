// Name resolution of the backward walk: the links of the procedure division's
// words, qualification, reference counts, the GIVING and condition marks, the
// warning for an undefined name, where the walk stops, and the overlap links of
// the VAR LIST walk.
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/label_node.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

using tvtest::Add_Item;
using tvtest::Item_Ref;

const std::string kUndefined = "該当変数又はラベル定義がない";

// The data items the procedure division below names, in VAR LIST order: two
// groups that each hold an F, an item named like the paragraph X, a condition
// name; and an index name in the LITERAL LIST.
void Fill_Items(Common_Link1& cfg, Word_Linkage2& lists) {
    for (const char* name : {"A", "B", "C", "D", "I", "G1"}) Add_Item(cfg, lists, name, 1);
    Add_Item(cfg, lists, "F", 5);
    Add_Item(cfg, lists, "G2", 1);
    Add_Item(cfg, lists, "F", 5);
    Add_Item(cfg, lists, "X", 1);
    Add_Item(cfg, lists, "FLAG-88", 88);
    Add_Item(cfg, lists, "IX", 1, 0, 0, true);
}

TEST(NameResolution, LinksMarksAndCountsOfTheProcedureDivision) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({
                           Card(" IDENTIFICATION DIVISION."),
                           Card(" PROGRAM-ID. PGMA."),
                           Card(" PROCEDURE DIVISION."),
                           Card(" P1."),
                           Card("     MOVE D TO B."),
                           Card("     ADD D TO B GIVING C."),
                           Card("     ADD 1 TO D."),
                           Card("     PERFORM X THRU P1."),
                           Card("     MOVE F OF G2 TO F."),
                           Card("     MOVE F OF G2 (I) TO C."),
                           Card("     MOVE F OF F TO C."),
                           Card("     MOVE UNDEF TO B."),
                           Card("     MOVE F OF NOGRP TO C."),
                           Card("     IF A = 1 OR 2 DISPLAY A."),
                           Card("     IF A = 1 OR B = 2 DISPLAY A."),
                           Card("     IF B = 1 AND FLAG-88 MOVE IX TO B."),
                           Card(" X."),
                           Card("     STOP RUN."),
                       }));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word_Lists("PGMA", Fill_Items, [](Common_Link1&, WordCob& word, Word_Linkage2& lists) {
            int line = 0;
            std::string row;
            for (Word_Node* w : word.Get_Word_List().Elements()) {
                if (w->no_line < 4) continue;
                if (w->no_line != line && !row.empty()) {
                    Put_Result(row);
                    row.clear();
                }
                line = w->no_line;
                row += (row.empty() ? "" : " | ") + tvtest::Show_Link(*w, word, lists);
            }
            Put_Result(row);
            for (Var_Node* item : lists.Get_Var_List()->Elements()) {
                Put_Result(Item_Ref(item, lists) + " count " + std::to_string(item->Get_Count()) + " used '" +
                           item->Get_used() + "'");
            }
            for (Label_Node* label : lists.Get_Label_List()->Elements()) {
                Put_Result("label " + *label->Get_Name() + " count " + std::to_string(label->Get_Refer_Count()) +
                           " used '" + label->Get_used() + "'");
            }
            for (Var_Node* literal : lists.Get_Literal_List()->Elements()) {
                Put_Result("lit " + literal->Name() + " count " + std::to_string(literal->Get_Count()) + " used '" +
                           literal->Get_used() + literal->Get_used2() + "'");
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> expected = {
        "P1 [L] | . [T]",
        "MOVE [V] mark ' ' | D [ ] -> #4 D | TO [N] | B [ ] -> #2 B | . [T]",
        "ADD [V] mark 'G' | D [ ] -> #4 D | TO [N] | B [ ] -> #2 B | GIVING [R] | C [ ] -> #3 C | . [T]",
        "ADD [V] mark ' ' | 1 [F] -> lit 1 | TO [N] | D [ ] -> #4 D | . [T]",
        // A paragraph and an item of the same name: the item.
        "PERFORM [V] mark ' ' | X [ ] -> #10 X | THRU [R] | P1 [L] -> label P1 | . [T]",
        "MOVE [V] mark ' ' | F [ ] -> #9 F | OF [R] | G2 [ ] -> #8 G2 | TO [N] | F [ ] -> #7 F | . [T]",
        "MOVE [V] mark ' ' | F [ ] -> #9 F | OF [R] | G2 [ ] -> #8 G2 | ( [T] | I [ ] -> #5 I | ) [T] | TO [N] | "
        "C [ ] -> #3 C | . [T]",
        // The search for the qualified name starts after the qualifier's item.
        "MOVE [V] mark ' ' | F [ ] -> #9 F | OF [R] | F [ ] -> #7 F | TO [N] | C [ ] -> #3 C | . [T]",
        "MOVE [V] mark ' ' | UNDEF [ ] | TO [N] | B [ ] -> #2 B | . [T]",
        // A qualifier that names nothing leaves the qualified name unresolved.
        "MOVE [V] mark ' ' | F [ ] | OF [R] | NOGRP [ ] | TO [N] | C [ ] -> #3 C | . [T]",
        // Abbreviated condition: OR followed by a literal only.
        "IF [V] mark ' ' | A [ ] -> #1 A | = [N] | 1 [F] -> lit 1 | OR [R] mark ' ' | 2 [F] -> lit 2 | "
        "DISPLAY [V] mark ' ' | A [ ] -> #1 A | . [T]",
        "IF [V] mark ' ' | A [ ] -> #1 A | = [N] | 1 [F] -> lit 1 | OR [R] mark 'C' | B [ ] -> #2 B | = [N] | "
        "2 [F] -> lit 2 | DISPLAY [V] mark ' ' | A [ ] -> #1 A | . [T]",
        // A condition name completes a condition.
        "IF [V] mark ' ' | B [ ] -> #2 B | = [N] | 1 [F] -> lit 1 | AND [R] mark 'C' | FLAG-88 [ ] -> #11 FLAG-88 | "
        "MOVE [V] mark ' ' | IX [ ] -> lit IX | TO [N] | B [ ] -> #2 B | . [T]",
        "X [L] | . [T]",
        "STOP [V] mark ' ' | RUN [R] | . [T]",
        "#1 A count 4 used 'I'",
        "#2 B count 6 used 'I'",
        "#3 C count 4 used 'I'",
        "#4 D count 3 used 'I'",
        "#5 I count 1 used 'I'",
        "#6 G1 count 0 used ' '",
        "#7 F count 2 used 'I'",
        "#8 G2 count 2 used 'I'",
        "#9 F count 3 used 'I'",
        "#10 X count 1 used 'I'",
        "#11 FLAG-88 count 1 used 'I'",
        "label PROCEDURE count 0 used ' '",
        "label P1 count 1 used 'I'",
        "label X count 0 used ' '",
        "label PROCEDURE count 0 used ' '",
        "lit IX count 1 used 'II'",
        "lit 1 count 0 used 'II'",
        "lit 2 count 0 used 'II'",
    };
    EXPECT_EQ(Result_Lines(r), expected);
    // One line per unresolved occurrence, last word first.
    EXPECT_EQ(Warning_Lines(dir), (std::vector<std::string>{
                                      "PGMA word 8334 NOGRP " + kUndefined,
                                      "PGMA word 8334 F " + kUndefined,
                                      "PGMA word 8334 UNDEF " + kUndefined,
                                  }));
}

// Where the backward walk stops, seen through the names it warns about.
std::vector<std::string> Walk_Warnings(const std::vector<std::string>& data_division) {
    Sample_Dir dir;
    std::vector<std::string> source = {
        Card(" IDENTIFICATION DIVISION."),
        Card(" PROGRAM-ID. PGMA."),
        Card(" ENVIRONMENT DIVISION."),
        Card(" CONFIGURATION SECTION."),
        Card(" SOURCE-COMPUTER. IBM-370."),
        Card(" INPUT-OUTPUT SECTION."),
        Card(" FILE-CONTROL."),
        Card("     SELECT RPT ASSIGN TO PRT."),
        Card(" DATA DIVISION."),
        Card(" FILE SECTION."),
        Card(" FD  RPT REPORT IS R1."),
    };
    source.insert(source.end(), data_division.begin(), data_division.end());
    source.push_back(Card(" PROCEDURE DIVISION."));
    source.push_back(Card("     MOVE ZZ TO YY."));
    dir.source("PGMA", Lines(source));
    auto r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1&, WordCob& word, Word_Linkage2& lists) {
            // Names of the data division are linked without being counted.
            for (Word_Node* w : word.Get_Word_List().Elements()) {
                if (*w->word == "R1" && w->Get_Link_Var() != nullptr) {
                    Put_Result("R1 line " + std::to_string(w->no_line) + " -> " + Item_Ref(w->Get_Link_Var(), lists) +
                               " count " + std::to_string(w->Get_Link_Var()->Get_Count()));
                }
            }
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines = Result_Lines(r);
    for (const std::string& w : Warning_Lines(dir)) {
        const std::string head = "PGMA word 8334 ";
        const std::string tail = " " + kUndefined;
        const bool undefined = w.rfind(head, 0) == 0 && w.size() > head.size() + tail.size() &&
                               w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
        lines.push_back(undefined ? w.substr(head.size(), w.size() - head.size() - tail.size()) : w);
    }
    return lines;
}

TEST(NameResolution, BackwardWalkStops) {
    const std::vector<std::string> report = {
        Card(" REPORT SECTION."),
        Card(" RD  R1."),
        Card(" 01  TYPE DE."),
        Card("     05  COLUMN 1 PIC X SOURCE SRC-A."),
    };
    // Without a REPORT or SCREEN SECTION: at the PROCEDURE DIVISION header.
    EXPECT_EQ(Walk_Warnings({Card(" WORKING-STORAGE SECTION.")}), (std::vector<std::string>{"YY", "ZZ"}));
    // With one: through it, up to the WORKING-STORAGE SECTION header.
    std::vector<std::string> with_ws = {Card(" WORKING-STORAGE SECTION.")};
    with_ws.insert(with_ws.end(), report.begin(), report.end());
    EXPECT_EQ(Walk_Warnings(with_ws), (std::vector<std::string>{"R1 line 14 -> #2 R1 count 0", "YY", "ZZ", "SRC-A"}));
    // With one and no WORKING-STORAGE: to the first word, the environment
    // division's names included.
    EXPECT_EQ(Walk_Warnings(report), (std::vector<std::string>{"R1 line 11 -> #2 R1 count 0",
                                                               "R1 line 13 -> #2 R1 count 0", "YY", "ZZ", "SRC-A",
                                                               "PRT", "IBM-370", "PGMA"}));
}

// The step called for an item the VAR LIST walk does not stand on finds the
// item in the list and looks at the items after it the same way: each overlap
// it meets again is counted once more. An item outside the list changes nothing.
TEST(StorageOverlap, AnItemTheWalkDoesNotStandOnIsLookedUp) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                              Card(" PROCEDURE DIVISION."), Card("     STOP RUN.")}));
    auto r = Run_Child(dir, "", [] {
        auto fill = [](Common_Link1& cfg, Word_Linkage2& lists) {
            Add_Item(cfg, lists, "R1", 1, 1, 10);
            Add_Item(cfg, lists, "Q1", 5, 10, 5);
            Add_Item(cfg, lists, "Q2", 5, 11, 5);
        };
        tvtest::With_Word_Lists("PGMA", fill, [](Common_Link1& cfg, WordCob& word, Word_Linkage2& lists) {
            T_List_Save<Var_Node>& vars = *lists.Get_Var_List();
            Var_Node* q1 = vars.Get_Head()->next->next->element;
            Var_Node outside;
            outside.Set_pos_abs(10);
            outside.Set_length(5);
            Put_Result("answers " + std::to_string(word.Word_Link2_Sub4(&cfg, q1)) + " " +
                       std::to_string(word.Word_Link2_Sub4(&cfg, &outside)));
            for (Var_Node* item : vars.Elements()) {
                std::string row = item->Name() + ":";
                if (T_List<Var_Node>* overlaps = item->Get_Overlap_Var_List()) {
                    for (auto* n = overlaps->Get_Head()->next; n != overlaps->Get_Tail(); n = n->next) {
                        row += " " + n->element->Name() + "{" + std::to_string(n->count) + "}";
                    }
                }
                Put_Result(row);
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"answers 0 0", "R1: Q1{1}", "Q1: R1{1} Q2{2}", "Q2: Q1{2}"}));
}

// The items of a VAR LIST walk: position, length and level as given.
TEST(StorageOverlap, RangesAndTheRecordBoundary) {
    Sample_Dir dir;
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                              Card(" PROCEDURE DIVISION."), Card("     STOP RUN.")}));
    auto r = Run_Child(dir, "", [] {
        auto fill = [](Common_Link1& cfg, Word_Linkage2& lists) {
            Add_Item(cfg, lists, "R1", 1, 1, 10);
            Add_Item(cfg, lists, "Q1", 5, 10, 5);  // shares position 10 with R1
            Add_Item(cfg, lists, "Q2", 5, 11, 5);  // starts after R1
            Add_Item(cfg, lists, "E0", 5, 5, 0);   // occupies nothing
            Add_Item(cfg, lists, "N0", 5, 0, 0);   // no position
            Add_Item(cfg, lists, "R2", 1, 21, 8);  // a record beyond R1 ends R1's walk
            Add_Item(cfg, lists, "Z", 5, 5, 2);    // inside R1's range, after R2
            Add_Item(cfg, lists, "R3", 1, 21, 4);  // a record at R2's position (REDEFINES)
        };
        tvtest::With_Word_Lists("PGMA", fill, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Var_Node* item : lists.Get_Var_List()->Elements()) {
                std::string row = item->Name() + ":";
                if (T_List<Var_Node>* overlaps = item->Get_Overlap_Var_List()) {
                    for (Var_Node* other : overlaps->Elements()) row += " " + other->Name();
                }
                Put_Result(row);
            }
        });
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"R1: Q1", "Q1: R1 Q2", "Q2: Q1", "E0:", "N0:", "R2: R3", "Z:",
                                                         "R3: R2"}));
}

}  // namespace
