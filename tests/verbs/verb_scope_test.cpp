// Where statements end: the scope rules of the statement loop, shown by the
// ranges of the IF flow nodes and by the comparisons that the enclosing
// EVALUATE and SEARCH statements record.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Analyse;
using tvtest::Program;
using tvtest::Verb_Item;

// Each entry takes one source line and P counts them through size(), so an added item moves the
// expected lines along without an edit to the cases. The operands in the cases are drawn from
// these names.
const std::vector<std::string> kData = {"01  A PIC X.", "01  B PIC X.", "01  C PIC X.", "01  K PIC X.",
                                        "01  T PIC X.", "01  X PIC X.", "01  Y PIC X.", "01  Z PIC X."};
// The same names as in kData, at the default level 1, so that none of them counts as a level 88
// condition name when AND and OR are marked.
const std::vector<Verb_Item> kItems = {{"A"}, {"B"}, {"C"}, {"K"}, {"T"}, {"X"}, {"Y"}, {"Z"}};

// The line of the n-th procedure line (1-based): after the four header lines,
// the data lines and the PROCEDURE header.
int P(int n) { return 5 + static_cast<int>(kData.size()) + n; }
// P(1) is 5 + 8 + 1 = 14, so L(3) gives "16", the line that closes the text of a comparison made
// on the third procedure line.
std::string L(int n) { return std::to_string(P(n)); }

// The cases fill these fields by position, so their order matters. An empty ranges is still
// compared and means that no IF node may exist, while an empty if_refers switches its check off.
struct Scope_Case {
    const char* name;
    std::vector<std::string> procedure;
    std::vector<std::string> ranges;     // "IF start-end then T else E"
    std::vector<std::string> if_refers;  // empty: not checked
};

// A case shows as its name in the test list and in failure messages.
void PrintTo(const Scope_Case& c, std::ostream* os) { *os << c.name; }

// Must give the same text as If_Ranges, character for character, because whole strings are
// compared. A line of 0 means that the word is not written: an IF without THEN expects 0 even
// though statements follow it. Range(14, 17, 0, 16) gives "IF 14-17 then 0 else 16".
std::string Range(int start, int end, int then_line = 0, int else_line = 0) {
    return "IF " + std::to_string(start) + "-" + std::to_string(end) + " then " + std::to_string(then_line) +
           " else " + std::to_string(else_line);
}

std::vector<Scope_Case> Cases() {
    // A comparison shows once for each operand, with side L for the tested item and R for its
    // partner. EVALUATE leaves the operator text empty, IF and SEARCH give " =". Subjects and WHEN
    // values pair by position: under EVALUATE B ALSO C, WHEN 1 ALSO 2 pairs 1 with B and 2 with C,
    // and WHEN OTHER adds nothing.
    return {
        {"IfElseEndIf",
         {"IF A = 1", "MOVE X TO Y", "ELSE", "MOVE Y TO X", "END-IF", "IF B = 2", "MOVE X TO Y", "."},
         {Range(P(1), P(4), 0, P(3)), Range(P(6), P(7))},
         {}},
        {"NestedIfWithoutTerminatorsEndedByPeriod",
         {"IF A = 1", "IF B = 2 THEN", "MOVE X TO Y", "ELSE", "MOVE Y TO X", "ELSE", "MOVE Z TO X", ".",
          "IF C = 3", "CONTINUE", "."},
         {Range(P(1), P(7), 0, P(6)), Range(P(2), P(5), P(2), P(4)), Range(P(9), P(10))},
         {}},
        {"EvaluateWithWhenAlsoOtherInsideIf",
         {"IF A = 1", "EVALUATE B ALSO C", "WHEN 1 ALSO 2", "IF X = 3", "MOVE X TO Y", "WHEN 4 ALSO 5",
          "MOVE Y TO X", "WHEN OTHER", "CONTINUE", "END-EVALUATE", "ELSE", "MOVE Z TO X", "END-IF", "."},
         {Range(P(1), P(12), 0, P(11)), Range(P(4), P(5))},
         {"1 R B||" + L(3), "1 R A| =|" + L(1), "2 R C||" + L(3), "3 R X| =|" + L(4), "4 R B||" + L(6),
          "5 R C||" + L(6), "A L 1| =|" + L(1), "B L 1||" + L(3), "B L 4||" + L(6), "C L 2||" + L(3),
          "C L 5||" + L(6), "X L 3| =|" + L(4)}},
        {"SearchWithAtEndAndWhen",
         {"SEARCH T AT END", "MOVE X TO Y", "WHEN K = X", "MOVE Y TO X", "WHEN K = Y", "IF A = 1",
          "MOVE Z TO X", "END-SEARCH", "IF B = 2", "MOVE X TO Z", "."},
         {Range(P(6), P(7)), Range(P(9), P(10))},
         {"1 R A| =|" + L(6), "2 R B| =|" + L(9), "A L 1| =|" + L(6), "B L 2| =|" + L(9), "K L X| =|" + L(3),
          "K L Y| =|" + L(5), "X R K| =|" + L(3), "Y R K| =|" + L(5)}},
        {"GobackAndExitBeforeATerminator",
         {"IF A = 1", "GOBACK", "END-IF", "IF B = 2", "EXIT", "ELSE", "GOBACK.", "IF C = 3", "EXIT.",
          "IF X = 4 GOBACK ELSE CONTINUE END-IF", "IF Y = 5", "STOP RUN", "END-IF", "."},
         {Range(P(1), P(2)), Range(P(4), P(7), 0, P(6)), Range(P(8), P(9)), Range(P(10), P(10), 0, P(10)),
          Range(P(11), P(12))},
         {}},
        {"GobackBeforeTheNextWhen",
         {"EVALUATE A", "WHEN 1 GOBACK", "WHEN 2 EXIT", "WHEN 3 CONTINUE", "END-EVALUATE", "."},
         {},
         {"1 R A||" + L(2), "2 R A||" + L(3), "3 R A||" + L(4), "A L 1||" + L(2), "A L 2||" + L(3),
          "A L 3||" + L(4)}},
        {"IfEndsAtTheNextWhenOfItsEvaluate",
         {"EVALUATE A", "WHEN 1", "IF B = 2", "MOVE X TO Y", "WHEN 3", "CONTINUE", "END-EVALUATE"},
         {Range(P(3), P(4))},
         {"1 R A||" + L(2), "2 R B| =|" + L(3), "3 R A||" + L(5), "A L 1||" + L(2), "A L 3||" + L(5),
          "B L 2| =|" + L(3)}},
        {"ForeignTerminatorEndsAnUnterminatedAdd",
         {"IF A = 1", "ADD 1 TO X", "END-IF", "IF B = 2", "ADD 1 TO X ON SIZE ERROR", "MOVE X TO Y",
          "IF C = 3 MOVE Y TO X", "END-ADD", "IF Z = 4", "CONTINUE", "."},
         {Range(P(1), P(2)), Range(P(4), P(10)), Range(P(7), P(7)), Range(P(9), P(10))},
         {}},
        {"ChainEndsInsideNestedStatements",
         {"IF A = 1", "IF B = 2", "EVALUATE C", "WHEN 3", "MOVE X TO Y"},
         {Range(P(1), P(5)), Range(P(2), P(5))},
         {"1 R A| =|" + L(1), "2 R B| =|" + L(2), "3 R C||" + L(4), "A L 1| =|" + L(1), "B L 2| =|" + L(2),
          "C L 3||" + L(4)}},
        {"StatementWordLastInTheChain", {"IF A = 1", "IF"}, {Range(P(1), P(2)), Range(P(2), P(2))}, {}},
    };
}

class Scope : public ::testing::TestWithParam<Scope_Case> {};

TEST_P(Scope, StatementsEndWhereTheRulesSay) {
    const Scope_Case& c = GetParam();
    auto r = Analyse(Program(kData, c.procedure), kItems);
    // A failed child shows only in exit_code and err, and its lists may be empty or cut short, so
    // the case stops here instead of comparing them.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.ranges, c.ranges);
    if (!c.if_refers.empty()) {
        EXPECT_EQ(r.if_refers, c.if_refers);
    }
}

// GoogleTest builds the test names from this function, so a case name must be unique and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(Verbs, Scope, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Scope_Case>& i) { return std::string(i.param.name); });

}  // namespace
