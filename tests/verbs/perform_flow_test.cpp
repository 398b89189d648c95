// The flow-chart nodes of PERFORM statements and SORT procedures, shown as
// text: kind, the statement's line, the range, the procedure names and the
// words of the phrases.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/word.h"
#include "model/node_flow.h"
#include "model/word_linkage2.h"
#include "tests/support/run_child.h"
#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Program;

const std::vector<std::string> kData = {"01  A PIC 9.", "01  B PIC 9.", "01  I PIC 9.", "01  J PIC 9.",
                                        "01  N PIC 9.", "01  X PIC 9.", "01  Y PIC 9."};
const std::vector<tvtest::Verb_Item> kItems = {{"A"}, {"B"}, {"I"}, {"J"}, {"N"}, {"X"}, {"Y"}};

// The line of the n-th procedure line (1-based).
std::string L(int n) { return std::to_string(5 + static_cast<int>(kData.size()) + n); }

std::string Text(const std::string* text) { return text != nullptr && !text->empty() ? *text : std::string("-"); }

// "kind line/abs start/abs-end/abs from thru | words" for every PERFORM flow
// node of the flow list, in its order.
// COPY members of the program, name and bytes, go to the folder first.
std::vector<std::string> Perform_Flows(const std::string& source,
                                       const std::vector<std::pair<std::string, std::string>>& members = {}) {
    tvtest::Verb_Dir dir(source);
    for (const auto& [name, bytes] : members) dir.member(name, bytes);
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements(kItems, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            for (Node_Flow* n : lists.Get_Flow_List()->Elements()) {
                auto* f = dynamic_cast<Node_Flow_Perform*>(n);
                if (f == nullptr) continue;
                std::string s = std::to_string(f->Get_Kind()) + " " + std::to_string(f->Get_Line()) + "/" +
                                std::to_string(f->Get_Line_Abs()) + " " + std::to_string(f->Get_Range_Start_Line()) +
                                "/" + std::to_string(f->Get_Range_Start_Line_Abs()) + "-" +
                                std::to_string(f->Get_Range_End_Line()) + "/" +
                                std::to_string(f->Get_Range_End_Line_Abs()) + " " + Text(f->Get_From_Name()) + " " +
                                Text(f->Get_Thru_Name()) + " |";
                for (Word_Node* w : f->Get_Words().Elements()) s += " " + *w->word;
                tvtest::Put_Result(s);
            }
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return tvtest::Result_Lines(r);
}

// One node: the statement at line, the range from start to end (each line
// equal to its absolute line: no COPY member), the names and the words.
std::string Node(const std::string& line, const std::string& start, const std::string& end, const std::string& from,
                 const std::string& thru, const std::string& words = "") {
    return "1 " + line + "/" + line + " " + start + "/" + start + "-" + end + "/" + end + " " + from + " " + thru +
           " |" + words;
}

TEST(PerformFlow, EveryFormMakesOneNodeWithItsRangeNamesAndPhraseWords) {
    const auto flows = Perform_Flows(Program(
        kData, {"|MAIN-LINE.",                                              // 1
                "PERFORM P.",                                               // 2
                "PERFORM P THRU Q.",                                        // 3
                "PERFORM UNTIL X = 1",                                      // 4
                "MOVE A TO B",                                              // 5
                "END-PERFORM",                                              // 6
                "PERFORM VARYING I FROM A BY B UNTIL I > N",                // 7
                "AFTER J FROM 1 BY 1 UNTIL J > A",                          // 8
                "MOVE I TO Y",                                              // 9
                "END-PERFORM.",                                             // 10
                "SORT SF ON ASCENDING KEY K INPUT PROCEDURE IS P THRU Q",   // 11
                "OUTPUT PROCEDURE R.",                                      // 12
                "PERFORM P VARYING I FROM A BY B UNTIL I > N.",             // 13
                "PERFORM 3 TIMES MOVE X TO Y END-PERFORM.",                 // 14
                "PERFORM P THRU UNDEF-NAME UNTIL X = 1.",                   // 15
                "GOBACK.",                                                  // 16
                "|P.",                                                      // 17
                "MOVE X TO Y.",                                             // 18
                "|Q.",                                                      // 19
                "MOVE Y TO X.",                                             // 20
                "|R.",                                                      // 21
                "MOVE A TO X."}));                                          // 22
    EXPECT_EQ(flows,
              (std::vector<std::string>{
                  // Out of line: the range starts at the label and ends with the
                  // statement's last word.
                  Node(L(2), L(17), L(2), "P", "-"),
                  Node(L(3), L(17), L(3), "P", "Q"),
                  // In-line: from the PERFORM word to the last word before
                  // END-PERFORM; the nested MOVE's words are its own.
                  Node(L(4), L(4), L(5), "-", "-", " UNTIL X = 1"),
                  Node(L(7), L(7), L(9), "-", "-",
                       " VARYING I FROM A BY B UNTIL I > N AFTER J FROM 1 BY 1 UNTIL J > A"),
                  // SORT procedures: at the procedure name, the range from its
                  // label up to the THRU label; without THRU no range end.
                  Node(L(11), L(17), L(19), "-", "-"),
                  Node(L(12), L(21), "0", "-", "-"),
                  Node(L(13), L(17), L(13), "P", "-", " VARYING I FROM A BY B UNTIL I > N"),
                  // A repeat count is a word of the node; TIMES is not.
                  Node(L(14), L(14), L(14), "-", "-", " 3"),
                  // An undefined THRU name is no THRU.
                  Node(L(15), L(17), L(15), "P", "-", " UNTIL X = 1"),
              }));
}

}  // namespace

// A PERFORM written in a COPY member of the procedure division: its node has
// the member's line and the running line of the whole program; the range
// starts at the label's lines in the program. The words of the COPY statement
// keep their running line and the member's five lines follow it, so the
// program's lines after the member are five behind their running lines.
TEST(PerformFlow, APerformInACopyMemberHasTheMembersLineAndTheRunningLine) {
    const std::string member = tvtest::Lines({
        tvtest::Card("     MOVE A TO B."),          // 1
        tvtest::Card("     PERFORM P THRU Q."),     // 2
        tvtest::Card("     PERFORM UNTIL X = 1"),   // 3
        tvtest::Card("         MOVE A TO B"),       // 4
        tvtest::Card("     END-PERFORM."),          // 5
    });
    const auto flows = Perform_Flows(Program(kData, {"|MAIN-LINE.",     // 1
                                                     "PERFORM P.",      // 2
                                                     "COPY PERFCPY.",   // 3
                                                     "PERFORM Q.",      // 4
                                                     "GOBACK.",         // 5
                                                     "|P.",             // 6
                                                     "MOVE X TO Y.",    // 7
                                                     "|Q.",             // 8
                                                     "MOVE Y TO X."}),  // 9
                                     {{"PERFCPY", member}});
    // Line k of the member, with its running line.
    auto in_member = [](int k) { return std::to_string(k) + "/" + std::to_string(std::stoi(L(3)) + k); };
    // A program line after the member, with its running line.
    auto after = [](int n) { return L(n) + "/" + std::to_string(std::stoi(L(n)) + 5); };
    EXPECT_EQ(flows, (std::vector<std::string>{
                         "1 " + L(2) + "/" + L(2) + " " + after(6) + "-" + L(2) + "/" + L(2) + " P - |",
                         "1 " + in_member(2) + " " + after(6) + "-" + in_member(2) + " P Q |",
                         "1 " + in_member(3) + " " + in_member(3) + "-" + in_member(4) + " - - | UNTIL X = 1",
                         "1 " + after(4) + " " + after(8) + "-" + after(4) + " Q - |",
                     }));
}
