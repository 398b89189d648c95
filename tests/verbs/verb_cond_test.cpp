// The comparisons that conditions, EVALUATE and SEARCH record: relation texts,
// sides and lines of abbreviated conditions, condition names, class and sign
// conditions, NOT, parentheses, subjects and objects with ALSO and THRU.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/verbs/verb_test_support.h"

namespace {

using tvtest::Analyse;
using tvtest::Program;
using tvtest::Verb_Item;

// One string is one source line, so the number of strings here moves every line number the cases
// expect. COND-1 sits directly after F because a level 88 entry belongs to the item before it.
const std::vector<std::string> kData = {"01  A PIC X.", "01  B PIC X.", "01  K PIC X.",  "01  T PIC X.",
                                        "01  X PIC X.", "01  F PIC X.", "    88  COND-1 VALUE 'Y'."};
// The same names as in kData, in the same order; an operand added to one list has to be added to
// the other. COND-1 is given its level 88, which sets it apart from an ordinary item: standing
// alone in a condition, it still gets an entry.
const std::vector<Verb_Item> kItems = {{"A"}, {"B"}, {"K"}, {"T"}, {"X"}, {"F"}, {"COND-1", 88}};

// Turns the n-th procedure line, counted from 1, into its line number in the whole program, as
// text. With the seven data lines, L(1) is 5 + 7 + 1 = 13; the 5 covers the lines that Program
// puts around the data ahead of the procedure. Taking the size from kData keeps the expectations
// right when a data line is added.
std::string L(int n) { return std::to_string(5 + static_cast<int>(kData.size()) + n); }

// One program fragment with the complete list of comparisons it must leave behind. The list is
// compared as a whole, so an extra entry fails a case just as a lost one does.
struct Cond_Case {
    // Becomes part of the googletest name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Each string is a source line of its own, so splitting a statement differently changes the
    // L(n) its entries need.
    std::vector<std::string> procedure;
    std::vector<std::string> if_refers;  // in the order of the item names
};

// A case shows as its name in the test list and in failure messages.
void PrintTo(const Cond_Case& c, std::ostream* os) { *os << c.name; }

// Builds the table anew on each call. A comparison of two operands adds two entries, one per
// operand, so IF A = 1 OR > 5 gives four: the subject A is carried over to 5 while the relation
// changes from "=" to ">". THRU counts as two objects, so WHEN 1 THRU 5 pairs A with 1 and with 5.
std::vector<Cond_Case> Cases() {
    // In the expected relation texts each word follows a space, and OR and NOT do not appear:
    // GREATER THAN OR EQUAL TO becomes " GREATER THAN EQUAL TO", and A NOT = 1 leaves the same "
    // =" as A = 1. The text is empty for class and sign conditions, condition names and plain
    // objects of WHEN.
    return {
        // ---- conditions of IF
        {"Relation", {"IF A = 1 CONTINUE."}, {"1 R A| =|" + L(1), "A L 1| =|" + L(1)}},
        {"TwoItems", {"IF A = B CONTINUE."}, {"A L B| =|" + L(1), "B R A| =|" + L(1)}},
        {"LineOfTheRelationalWord",
         {"IF A", "= 1", "CONTINUE."},
         {"1 R A| =|" + L(2), "A L 1| =|" + L(2)}},
        {"AbbreviatedObject",
         {"IF A = 1 OR 2 CONTINUE."},
         {"1 R A| =|" + L(1), "2 R A| =|" + L(1), "A L 1| =|" + L(1), "A L 2| =|" + L(1)}},
        {"AbbreviatedWithItsOwnRelation",
         {"IF A = 1 OR > 5 CONTINUE."},
         {"1 R A| =|" + L(1), "5 R A| >|" + L(1), "A L 1| =|" + L(1), "A L 5| >|" + L(1)}},
        {"TwoCompleteConditions",
         {"IF A = 1 OR B = 2 CONTINUE."},
         {"1 R A| =|" + L(1), "2 R B| =|" + L(1), "A L 1| =|" + L(1), "B L 2| =|" + L(1)}},
        {"ClassConditionAfterAnd",
         {"IF A = 1 AND B NUMERIC CONTINUE."},
         {"1 R A| =|" + L(1), "A L 1| =|" + L(1), "B L NUMERIC||" + L(1), "NUMERIC R B||" + L(1)}},
        {"SignCondition", {"IF A POSITIVE CONTINUE."}, {"A L POSITIVE||" + L(1), "POSITIVE R A||" + L(1)}},
        {"ConditionNameAlone", {"IF COND-1 CONTINUE."}, {"COND-1 L -||" + L(1)}},
        {"ConditionNameThenRelation",
         {"IF COND-1 OR A = 1 CONTINUE."},
         {"1 R A| =|" + L(1), "A L 1| =|" + L(1), "COND-1 L -||" + L(1)}},
        {"GreaterThanOrEqualTo",
         {"IF A IS GREATER THAN OR EQUAL TO B CONTINUE."},
         {"A L B| IS GREATER THAN EQUAL TO|" + L(1), "B R A| IS GREATER THAN EQUAL TO|" + L(1)}},
        {"GreaterOrEqual",
         {"IF A GREATER OR EQUAL B CONTINUE."},
         {"A L B| GREATER EQUAL|" + L(1), "B R A| GREATER EQUAL|" + L(1)}},
        {"LessOrEqual",
         {"IF A LESS OR EQUAL 1 CONTINUE."},
         {"1 R A| LESS EQUAL|" + L(1), "A L 1| LESS EQUAL|" + L(1)}},
        {"SignsWithOr",
         {"IF A > OR = B AND A < OR = 9 CONTINUE."},
         {"9 R A| < =|" + L(1), "A L B| > =|" + L(1), "A L 9| < =|" + L(1), "B R A| > =|" + L(1)}},
        {"Not", {"IF NOT A = 1 CONTINUE."}, {"1 R A| =|" + L(1), "A L 1| =|" + L(1)}},
        {"NotInTheRelation", {"IF A NOT = 1 CONTINUE."}, {"1 R A| =|" + L(1), "A L 1| =|" + L(1)}},
        // The subject before OR NOT stays among the left operands.
        {"OrNotKeepsTheSubject",
         {"IF A = 1 OR NOT B = 2 CONTINUE."},
         {"1 R A| =|" + L(1), "2 R A| =|" + L(1), "2 R B| =|" + L(1), "A L 1| =|" + L(1), "A L 2| =|" + L(1),
          "B L 2| =|" + L(1)}},
        {"Parentheses",
         {"IF (A = 1) AND (B = 2) CONTINUE."},
         {"1 R A| =|" + L(1), "2 R B| =|" + L(1), "A L 1| =|" + L(1), "B L 2| =|" + L(1)}},
        {"ThenAndElseWords",
         {"IF A = 1 THEN MOVE A TO B ELSE NEXT SENTENCE END-IF."},
         {"1 R A| =|" + L(1), "A L 1| =|" + L(1)}},
        // ---- EVALUATE
        {"EvaluateWhenObjects",
         {"EVALUATE A", "WHEN 1", "CONTINUE", "WHEN 2", "CONTINUE", "END-EVALUATE."},
         {"1 R A||" + L(2), "2 R A||" + L(4), "A L 1||" + L(2), "A L 2||" + L(4)}},
        {"EvaluateAlso",
         {"EVALUATE A ALSO B", "WHEN 1 ALSO 2 CONTINUE", "END-EVALUATE."},
         {"1 R A||" + L(2), "2 R B||" + L(2), "A L 1||" + L(2), "B L 2||" + L(2)}},
        // Objects beyond the subjects are left out, at ALSO, WHEN and the end.
        {"EvaluateMoreObjectsThanSubjects",
         {"EVALUATE A ALSO B", "WHEN 1 ALSO 2 ALSO 3 ALSO 6 CONTINUE", "WHEN 4 ALSO 5 CONTINUE",
          "WHEN 7 ALSO 8 ALSO 9 CONTINUE", "END-EVALUATE."},
         {"1 R A||" + L(2), "2 R B||" + L(2), "4 R A||" + L(3), "5 R B||" + L(3), "7 R A||" + L(4),
          "8 R B||" + L(4), "A L 1||" + L(2), "A L 4||" + L(3), "A L 7||" + L(4), "B L 2||" + L(2),
          "B L 5||" + L(3), "B L 8||" + L(4)}},
        {"EvaluateTrue",
         {"EVALUATE TRUE", "WHEN A = 1 CONTINUE", "WHEN A = 2 AND B = 3 CONTINUE", "END-EVALUATE."},
         {"1 R A| =|" + L(2), "2 R A| =|" + L(3), "3 R B| =|" + L(3), "A L 1| =|" + L(2), "A L 2| =|" + L(3),
          "B L 3| =|" + L(3)}},
        {"EvaluateAbbreviatedOr",
         {"EVALUATE TRUE", "WHEN A = 1 OR 2 CONTINUE", "END-EVALUATE."},
         {"1 R A| =|" + L(2), "2 R A| =|" + L(2), "A L 1| =|" + L(2), "A L 2| =|" + L(2)}},
        {"EvaluateGreaterOrEqual",
         {"EVALUATE TRUE", "WHEN A GREATER OR EQUAL B CONTINUE", "END-EVALUATE."},
         {"A L B| GREATER EQUAL|" + L(2), "B R A| GREATER EQUAL|" + L(2)}},
        {"EvaluateThru",
         {"EVALUATE A", "WHEN 1 THRU 5 CONTINUE", "END-EVALUATE."},
         {"1 R A||" + L(2), "5 R A||" + L(2), "A L 1||" + L(2), "A L 5||" + L(2)}},
        {"EvaluateClassCondition",
         {"EVALUATE TRUE", "WHEN A NUMERIC CONTINUE", "END-EVALUATE."},
         {"A L NUMERIC||" + L(2), "NUMERIC R A||" + L(2)}},
        // ALSO after a relational object ends that condition with its
        // relation: the next object goes with the next subject and no
        // relation, the next condition has its own relation alone.
        {"EvaluateAlsoAfterARelationalObject",
         {"EVALUATE TRUE ALSO A", "WHEN B = 1 ALSO 2 CONTINUE", "END-EVALUATE."},
         {"1 R B| =|" + L(2), "2 R A||" + L(2), "A L 2||" + L(2), "B L 1| =|" + L(2)}},
        {"EvaluateAlsoAfterAConditionInEachPosition",
         {"EVALUATE TRUE ALSO TRUE", "WHEN A = 1 ALSO B > 2 CONTINUE", "END-EVALUATE."},
         {"1 R A| =|" + L(2), "2 R B| >|" + L(2), "A L 1| =|" + L(2), "B L 2| >|" + L(2)}},
        // An OR marked 'C' starts a complete condition of its own subject; a
        // class condition after it too.
        {"EvaluateOrStartingACompleteCondition",
         {"EVALUATE TRUE", "WHEN A = 1 OR B = 2 CONTINUE", "END-EVALUATE."},
         {"1 R A| =|" + L(2), "2 R B| =|" + L(2), "A L 1| =|" + L(2), "B L 2| =|" + L(2)}},
        {"EvaluateOrStartingAClassCondition",
         {"EVALUATE TRUE", "WHEN A = 1 OR B NUMERIC CONTINUE", "END-EVALUATE."},
         {"1 R A| =|" + L(2), "A L 1| =|" + L(2), "B L NUMERIC||" + L(2), "NUMERIC R B||" + L(2)}},
        {"EvaluateObjectStartingWithARelation", {"EVALUATE A", "WHEN > 5 CONTINUE", "END-EVALUATE."}, {}},
        // ---- SEARCH
        {"SearchWhenConditions",
         {"SEARCH T VARYING X", "AT END CONTINUE", "WHEN K = A CONTINUE", "WHEN K = B", "CONTINUE",
          "END-SEARCH."},
         {"A R K| =|" + L(3), "B R K| =|" + L(4), "K L A| =|" + L(3), "K L B| =|" + L(4)}},
        {"SearchWhenConditionName",
         {"SEARCH T", "WHEN COND-1 CONTINUE", "END-SEARCH."},
         {"COND-1 L -||" + L(2)}},
    };
}

// The instantiated cases run under the suite name Verbs/Comparisons, while the plain tests below
// run under Comparisons, so a test filter has to cover both.
class Comparisons : public ::testing::TestWithParam<Cond_Case> {};

// Runs one case through the analysis. The exit code is asserted first, since the lists of a run
// that ended early would only add misleading failures.
TEST_P(Comparisons, AreRecordedWithTheirRelationSideAndLine) {
    const Cond_Case& c = GetParam();
    auto r = Analyse(Program(kData, c.procedure), kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.if_refers, c.if_refers);
    // Cases that record little or nothing must be silent too, such as surplus WHEN objects or an
    // object that starts with a relation.
    EXPECT_EQ(r.err, "");
}

// ValuesIn copies the cases, so the temporary vector from Cases() may go away; the names stay
// valid because they point to string literals.
INSTANTIATE_TEST_SUITE_P(Verbs, Comparisons, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Cond_Case>& i) { return std::string(i.param.name); });

// Both sides of a comparison are marked referenced; a condition name alone too.
TEST(Comparisons, OperandsAreMarkedReferenced) {
    // COND-1 follows a complete relation here, so it also shows that a condition name after OR
    // gets its mark.
    auto r = Analyse(Program(kData, {"IF A = B OR COND-1 CONTINUE."}), kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // "NAME used used2 ...": the second mark of each operand.
    for (const std::string name : {"A", "B", "COND-1"}) {
        std::string marks;
        for (const std::string& line : r.flows) {
            // The space is part of the comparison, so "A" cannot match a longer name that merely
            // starts with A. The two characters after it are the marks: a line starting "A  I"
            // gives " I".
            if (line.compare(0, name.size() + 1, name + " ") == 0) marks = line.substr(name.size() + 1, 2);
        }
        // Only the second mark is compared; " I" passes because its part from index 1 is "I".
        EXPECT_EQ(marks.substr(1), "I") << name;
    }
}

// An EVALUATE without WHEN ends at its period with the consistency message.
TEST(Comparisons, EvaluateWithoutWhenWritesTheConsistencyMessage) {
    // The second sentence is there to show that analysis goes on normally after the message.
    auto r = Analyse(Program(kData, {"EVALUATE A.", "IF A = 1 CONTINUE."}), kItems);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The message is compared byte for byte, spelling and control character included. Making a
    // std::string first lets + append the character '\x01'; on a bare literal it would move the
    // pointer.
    EXPECT_EQ(r.err, std::string("verb : 1147 VERB * 001-E * PROGRAM LOGIC ERORR wk_sw_stage : ") + '\x01' + "\n");
    // Both entries belong to the IF on the second line; the subject A of the EVALUATE adds none,
    // as no object was ever compared with it.
    EXPECT_EQ(r.if_refers, (std::vector<std::string>{"1 R A| =|" + L(2), "A L 1| =|" + L(2)}));
}

}  // namespace
