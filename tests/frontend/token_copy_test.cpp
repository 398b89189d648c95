// COPY members and REPLACING: nesting, the pairs in each form, the members that
// are not opened, and the progress lines of the readers and the tokenizer.
#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/token.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// Resolves a fixture directory under the source tree, so the tests find it from whatever directory
// they are started in.
std::string Fixture(const std::string& name) { return tvtest::source_dir() + "/tests/frontend/fixtures/" + name; }

// Builds the stream expected for the copy_nest fixture. A line holds the token's text, its
// line:column, kind and gap, then "<" with the text it had before a replacement and "@" with its
// member; PGMA's own tokens have no "@". Positions and gaps come from the text as read, not from
// the replacement: TAG-COUNT at 2:16 becomes the shorter WS-COUNT, yet PIC stays at 2:26 with a
// gap of 26 - 16 = 10. The gap is 0 for the first token of a new line.
std::vector<std::string> Copy_Nest_Stream() {
    // A comment line is one token reaching from column 7 to column 72, blanks included, which
    // makes 66 columns. The asterisk, a blank and nine double-byte characters take 2 + 18 = 20 of
    // them, so 46 blanks remain. A change to the fixture's comment text needs this number worked
    // out again.
    const std::string pad46(46, ' ');
    // The order follows the reading order. All tokens of a COPY statement stay in the stream, the
    // member's tokens come directly after its closing period, and the includer then goes on: MEMA
    // starts after the period at 8:46 and PGMA resumes at 9:8. A token replaced by nothing is not
    // dropped but keeps its place with an empty text, so its line begins with a blank. With "X Y"
    // replaced by Z, X becomes Z and Y becomes empty.
    std::vector<std::string> s = {
        "IDENTIFICATION 1:8 S 0", "DIVISION 1:23 S 15", ". 1:31 T 8",
        "PROGRAM-ID 2:8 S 0", ". 2:18 T 10", "PGMA 2:20 S 2", ". 2:24 T 4",
        "* 日本語のコメント行" + pad46 + " 3:7 M 0",
        "ENVIRONMENT 4:8 S 0", "DIVISION 4:20 S 12", ". 4:28 T 8",
        "DATA 5:8 S 0", "DIVISION 5:13 S 5", ". 5:21 T 8",
        "WORKING-STORAGE 6:8 S 0", "SECTION 6:24 S 16", ". 6:31 T 7",
        "COPY 7:12 S 0", "MEMA 7:17 S 5", "REPLACING 7:22 S 5", "==TAG== 7:32 G 10", "BY 7:40 S 8",
        "==WS== 7:43 G 3",
        "'OLD' 8:32 F 0", "BY 8:38 S 6", "'NEW' 8:41 F 3", ". 8:46 T 5",
        // MEMA, with the pairs of PGMA's COPY statement
        "01 1:8 F 0 @MEMA", "WS-REC 1:12 S 4 <TAG-REC @MEMA", ". 1:19 T 7 @MEMA",
        "05 2:12 F 0 @MEMA", "WS-COUNT 2:16 S 4 <TAG-COUNT @MEMA", "PIC 2:26 S 10 @MEMA", "9(4) 2:30 F 4 @MEMA",
        "VALUE 2:35 S 5 @MEMA", "0 2:41 F 6 @MEMA", ". 2:42 T 1 @MEMA",
        "COPY 3:12 S 0 @MEMA", "MEMB 3:17 S 5 @MEMA", "REPLACING 3:22 S 5 @MEMA", "LEVEL-A 3:32 S 10 @MEMA",
        "BY 3:40 S 8 @MEMA", "==10== 3:43 G 3 @MEMA", "== X  Y == 3:51 G 8 @MEMA", "BY 3:62 S 11 @MEMA",
        "==Z== 3:65 G 3 @MEMA", ". 3:70 T 5 @MEMA",
        // MEMB, with the pairs of MEMA's COPY statement: a word by a pseudo-text,
        // two words by one, whatever the blanks between them
        "05 1:12 F 0 @MEMB", "10-ITEM 1:16 S 4 <LEVEL-A-ITEM @MEMB", "PIC 1:29 S 13 @MEMB", "X 1:33 S 4 @MEMB",
        ". 1:34 T 1 @MEMB",
        "05 2:12 F 0 @MEMB", "Z 2:16 S 4 <X @MEMB", " 2:19 S 3 <Y @MEMB", "PIC 2:21 S 2 @MEMB", "X 2:25 S 4 @MEMB",
        ". 2:26 T 1 @MEMB",
        "05 3:12 F 0 @MEMB", "Z 3:16 S 4 <X @MEMB", " 3:18 S 2 <Y @MEMB", "PIC 3:20 S 2 @MEMB", "X 3:24 S 4 @MEMB",
        ". 3:25 T 1 @MEMB",
        "COPY 4:12 S 0 @MEMB", "MEMC 4:17 S 5 @MEMB", "REPLACING 4:22 S 5 @MEMB", "==A B== 4:32 G 10 @MEMB",
        "BY 4:40 S 8 @MEMB", "C 4:43 S 3 @MEMB",
        "DROP-ME 5:32 S 0 @MEMB", "BY 5:40 S 8 @MEMB", "==== 5:43 G 3 @MEMB", ". 5:47 T 4 @MEMB",
        // MEMC: two words by one, a word by nothing
        "05 1:12 F 0 @MEMC", "C 1:16 S 4 <A @MEMC", " 1:18 S 2 <B @MEMC", "PIC 1:20 S 2 @MEMC", "X 1:24 S 4 @MEMC",
        ". 1:25 T 1 @MEMC",
        "05 2:12 F 0 @MEMC", " 2:16 S 4 <DROP-ME @MEMC", "PIC 2:24 S 8 @MEMC", "X 2:28 S 4 @MEMC",
        ". 2:29 T 1 @MEMC",
        "* MEMC のコメント" + std::string(49, ' ') + " 3:7 M 0 @MEMC",
        // the rest of MEMB: a continued word
        "05 6:12 F 0 @MEMB", "WS-LONG-NAME-CONTINUED 6:16 S 4 @MEMB", "PIC 7:20 S 0 @MEMB", "X 7:24 S 4 @MEMB",
        ". 7:25 T 1 @MEMB",
        // the rest of MEMA
        "05 4:12 F 0 @MEMA", "WS-NAME 4:16 S 4 <TAG-NAME @MEMA", "PIC 4:25 S 9 @MEMA", "X(10) 4:29 S 4 @MEMA",
        "VALUE 4:35 S 6 @MEMA", "'NEW' 4:41 F 6 <'OLD' @MEMA", ". 4:46 T 5 @MEMA",
        // the rest of PGMA: a Japanese literal, a continued literal
        "01 9:8 F 0", "MSG 9:12 S 4", "PIC 9:16 S 4", "X(40) 9:20 S 4", "VALUE 9:26 S 6", "'漢字のリテラル' 9:32 F 6",
        ". 9:48 T 16",
        "01 10:8 F 0", "LONG-LIT 10:12 S 4", "PIC 10:21 S 9", "X(80) 10:25 S 4", "VALUE 10:31 S 6",
        "'ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678FGHIJ' 10:37 F 6", ". 11:19 T 0",
        "COPY 12:12 S 0", "MEMBIG 12:17 S 5", "REPLACING 12:24 S 7", "FLD 12:34 S 10", "BY 12:38 S 4",
        "FIELD 12:41 S 3", ". 12:46 T 5",
    };
    // MEMBIG: larger than the character window and the token table
    for (int k = 1; k <= 300; ++k) {
        // Sixteen bytes are ample for the three digits written here; snprintf would cut off a
        // longer number rather than write past the end.
        char name[16];
        // The names in the member have three digits, but the line number in the token line has no
        // leading zeros, so both forms of k are needed. For k = 7 the second token is "FIELD-007
        // 7:16 S 4 <FLD-007 @MEMBIG".
        std::snprintf(name, sizeof name, "%03d", k);
        const std::string l = std::to_string(k);
        s.push_back("05 " + l + ":12 F 0 @MEMBIG");
        s.push_back("FIELD-" + std::string(name) + " " + l + ":16 S 4 <FLD-" + name + " @MEMBIG");
        // Column 24 follows from the name as read: FLD-007 fills columns 16 to 22 and one blank
        // follows, so the gap is 24 - 16 = 8. The longer FIELD-007 put in its place moves nothing.
        s.push_back("PIC " + l + ":24 S 8 @MEMBIG");
        s.push_back("X(10) " + l + ":28 S 4 @MEMBIG");
        s.push_back(". " + l + ":33 T 5 @MEMBIG");
    }
    const std::vector<std::string> tail = {
        "PROCEDURE 13:8 S 0", "DIVISION 13:18 S 10", ". 13:26 T 8",
        "D    DISPLAY MSG." + std::string(49, ' ') + " 14:7 M 0",
        "MOVE 15:12 S 0", "WS-COUNT 15:17 S 5", "TO 15:26 S 9", "WS-TOTAL 15:29 S 3", ". 15:37 T 8",
        "STOP 16:12 S 0", "RUN 16:17 S 5", ". 16:20 T 3",
        "lines 16 330 comments 2 3",
    };
    s.insert(s.end(), tail.begin(), tail.end());
    return s;
}

TEST(TokenCopy, NestedMembersWithReplacingGiveTheTokenStream) {
    // The fixture brings its own files, so no source or member is written here as the table-driven
    // tests do.
    Front_Dir dir;
    dir.copy_from(Fixture("copy_nest"));
    // The tokenizer runs in a child process because an error can end the run, which would
    // otherwise take the whole test program with it. The empty second argument is the input for
    // dialogues; this run should ask nothing.
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // An exit code of 0 alone would let a message on the error output pass unnoticed.
    EXPECT_EQ(r.err, "");
    const auto got = Result_Lines(r);
    const auto expected = Copy_Nest_Stream();
    // The sizes are compared without stopping the test, so that the loop below still runs and
    // shows where the streams part. A differing size alone would not tell which token is missing
    // or extra.
    EXPECT_EQ(got.size(), expected.size());
    // Both bounds are needed because the size check above does not end the test; with streams of
    // unequal length one of the two would be read past its end.
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        // Stops at the first difference, since one lost or added token shifts the rest and would
        // report hundreds of lines. The number shown counts from 1.
        ASSERT_EQ(got[i], expected[i]) << "token " << i + 1;
    }

    // Progress: the tokenizer and every reader, members closed innermost first.
    EXPECT_EQ(tvtest::Progress_Lines(r),
              "***  tokencob start (TOKEN)  ***  \n"
              " *** program  characte start **** PGMA\n"
              " *** program  characte start **** MEMA\n"
              " *** program  characte start **** MEMB\n"
              " *** program  characte start **** MEMC\n"
              " *** program  character  end ****  MEMC characte DATE\n"
              " *** program  character  end ****  MEMB characte DATE\n"
              " *** program  character  end ****  MEMA characte DATE\n"
              " *** program  characte start **** MEMBIG\n"
              " *** program  character  end ****  MEMBIG characte DATE\n"
              "  tokencob  end  \n"
              " *** program  character  end ****  PGMA characte DATE\n"
              "  token PGMA  end \n");
}

// One program with the members it may include and everything expected of its run.
// Expect_Copy_Cases writes the files, reads PGMA and compares the tokens and the warnings; the
// cases are aggregates, so the order of the fields matters to every table below.
struct Copy_Case {
    const char* title;
    std::string source;
    // Pairs of a member's name and its text. The name is also the one shown after "@" in the token
    // lines, in the case in which the COPY statement finds it.
    std::vector<std::pair<std::string, std::string>> members;
    std::vector<std::string> tokens;
    std::vector<std::string> warnings;  // lines of the warning file after its header
    // Further configuration lines, each ended by a line end. It comes last with a default, so that
    // most cases can leave it out.
    std::string extra = "";
};

// Runs each case's program and compares its token stream and warnings.
void Expect_Copy_Cases(const std::vector<Copy_Case>& cases) {
    // The checks in this loop do not end the test, so one failing case does not hide those after
    // it, and each message names its case by the title.
    for (const auto& c : cases) {
        // A new directory for each case keeps the members, the configuration and the warning file
        // of one case away from the next. Many cases use the same name M1 for different texts.
        Front_Dir dir(c.extra);
        dir.source("PGMA", c.source);
        for (const auto& m : c.members) dir.member(m.first, m.second);
        auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
        // An exit code of 0 is expected in every case, also in those with warnings: a COPY that
        // names no usable member is reported and the run goes on.
        EXPECT_EQ(r.exit_code, 0) << c.title << "\n" << r.err;
        EXPECT_EQ(Result_Lines(r), c.tokens) << c.title;
        // A case with an empty list therefore asserts that nothing was warned about, not merely
        // that warnings are left unchecked.
        EXPECT_EQ(tvtest::Warning_Lines(dir), c.warnings) << c.title;
    }
}

// Both quote characters in one file would stop a run of mode '1' in the quote
// dialogue; run mode '0' reads on (its line count keeps a last line end, so
// such sources end without one).
const std::string kNoQuoteCheck = "SW_INFO1_CROSS 0\n";

// Under SW_INFO1_SHIFT 0 the words of a pair match in any case, an operand in
// quotes exactly; a tag in parentheses or between colons is replaced wherever
// it stands in a word, also where ( ) and : end words, and the pieces around it
// make one word with it. The BY text goes in as written.
TEST(TokenCopy, PairsIgnoringCaseAndPartialWords) {
    // The second case below uses the value 1 instead, with lower-case aa as its operand, to show
    // the contrast: there AA-1 stays and only aa-2 becomes Bb-2.
    const std::string fold = "SW_INFO1_SHIFT 0\n";
    // In the third case ( ) and : split the words, yet FLG-(TAG)-NOT-OK comes out as the one token
    // FLG-ACCT-NOT-OK. The gap after a joined word counts from its last piece, not from its start:
    // -NOT-OK begins in column 22 and TO in column 30, which gives 8 although the word starts in
    // column 13. Only pieces around a replaced tag are joined: in W-:T:(1) the parentheses and the
    // 1 remain tokens of their own.
    const std::vector<Copy_Case> cases = {
        {"a word, a pseudo-text of two words and a tag, in any case; a quoted operand exactly",
         Lines({"000100 DATA DIVISION.", "000200 COPY M1 REPLACING aa BY Bb ==cc dd== BY ==Ee== 'x' BY 'Y'",
                "000300     ==:tag:== BY ==Acct==."}),
         {{"M1", "000100 AA-1 Aa-2 CC Dd 'X' 'x' W-:TAG:-K W-:Tag:-N\n"}},
         {"DATA 1:8 S 0", "DIVISION 1:13 S 5", ". 1:21 T 8", "COPY 2:8 S 0", "M1 2:13 S 5", "REPLACING 2:16 S 3",
          "aa 2:26 S 10", "BY 2:29 S 3", "Bb 2:32 S 3", "==cc dd== 2:35 G 3", "BY 2:45 S 10", "==Ee== 2:48 G 3",
          "'x' 2:55 F 7", "BY 2:59 S 4", "'Y' 2:62 F 3", "==:tag:== 3:12 G 0", "BY 3:22 S 10", "==Acct== 3:25 G 3",
          ". 3:33 T 8", "Bb-1 1:8 S 0 <AA-1 @M1", "Bb-2 1:13 S 5 <Aa-2 @M1", "Ee 1:18 S 5 <CC @M1", " 1:21 S 3 <Dd @M1",
          "'X' 1:24 F 3 @M1", "'Y' 1:28 F 4 <'x' @M1", "W-Acct-K 1:32 S 4 <W-:TAG:-K @M1",
          "W-Acct-N 1:42 S 10 <W-:Tag:-N @M1", "lines 3 4 comments 0 0"},
         {},
         fold},
        {"without folding the words match exactly", Lines({"000100 DATA DIVISION.", "000200 COPY M1 REPLACING aa BY Bb."}),
         {{"M1", "000100 AA-1 aa-2\n"}},
         {"DATA 1:8 S 0", "DIVISION 1:13 S 5", ". 1:21 T 8", "COPY 2:8 S 0", "M1 2:13 S 5", "REPLACING 2:16 S 3",
          "aa 2:26 S 10", "BY 2:29 S 3", "Bb 2:32 S 3", ". 2:34 T 2", "AA-1 1:8 S 0 @M1", "Bb-2 1:13 S 5 <aa-2 @M1",
          "lines 2 3 comments 0 0"},
         {},
         "SW_INFO1_SHIFT 1\n"},
        {"tags where parentheses and colons end words: the pieces make one word",
         Lines({"000100 PROCEDURE DIVISION.", "000200 COPY M1 REPLACING ==(TAG)== BY ==ACCT==",
                "000300     ==:T:== BY ==X==."}),
         {{"M1", "000100 MOVE FLG-(TAG)-NOT-OK TO (TAG)C W-:T:(1) A-(TAG)-(TAG)-B.\n"}},
         {"PROCEDURE 1:8 S 0", "DIVISION 1:18 S 10", ". 1:26 T 8", "COPY 2:8 S 0", "M1 2:13 S 5", "REPLACING 2:16 S 3",
          "==(TAG)== 2:26 G 10", "BY 2:36 S 10", "==ACCT== 2:39 G 3", "==:T:== 3:12 G 0", "BY 3:20 S 8",
          "==X== 3:23 G 3", ". 3:28 T 5", "MOVE 1:8 S 0 @M1", "FLG-ACCT-NOT-OK 1:13 S 5 <FLG-(TAG)-NOT-OK @M1",
          "TO 1:30 S 8 @M1", "ACCTC 1:33 S 3 <(TAG)C @M1", "W-X 1:40 S 2 <W-:T: @M1", "( 1:45 T 1 @M1",
          "1 1:46 F 1 @M1", ") 1:47 T 1 @M1", "A-ACCT-ACCT-B 1:49 S 2 <A-(TAG)-(TAG)-B @M1", ". 1:64 T 2 @M1",
          "lines 3 4 comments 0 0"},
         {},
         fold},
    };
    Expect_Copy_Cases(cases);
}

// The cases fall into two groups: which member a COPY statement opens, if any, and what its pairs
// do to the tokens of that member. The gap of the token after a statement shows whether a member
// was read in between. After an opened member it is 0, as for the second COPY at 1:19 in the first
// case; after a refused one it is the plain distance, as for the COPY at 1:22 behind '../M1',
// whose period is in column 20.
TEST(TokenCopy, MembersAndPairs) {
    // The text begins with a blank because it follows the member's name. Where there is no name
    // after COPY, the expected line therefore has two blanks in a row.
    const std::string warn = " COPYメンバ展開対象外";
    // Pairs are not simply tried in their written order. With "AA BB" BY "CC DD" followed by AA BY
    // ZZ, the one-word pair takes AA first, so the run no longer matches and the result is ZZ BB.
    // A token once replaced is left alone: with AA BY BB and BB BY CC, AA ends as BB. Surplus
    // words of a longer replacement sit at the place of the run's last token with gap 0 and show
    // their own text after "<": DEFVAL at 1:10 gives VALUE and then "ZERO 1:10 S 0 <ZERO".
    const std::vector<Copy_Case> cases = {
        {"a name between quotes of either kind, and OF a library",
         "000100 COPY \"M1\". COPY 'M1'. COPY M1 OF LIB.",
         {{"M1", "000100 X"}},
         {"COPY 1:8 S 0", "\"M1\" 1:13 F 5", ". 1:17 T 4", "X 1:8 S 0 @M1", "COPY 1:19 S 0", "'M1' 1:24 F 5",
          ". 1:28 T 4", "X 1:8 S 0 @M1", "COPY 1:30 S 0", "M1 1:35 S 5", "OF 1:38 S 3", "LIB 1:41 S 3", ". 1:44 T 3",
          "X 1:8 S 0 @M1", "lines 1 4 comments 0 0"},
         {},
         kNoQuoteCheck},
        {"COPY X without a period at the end of a member: X opens there, then the includer goes on",
         Lines({"000100 COPY M1.", "000200 Z."}),
         {{"M1", "000100 A COPY M2"}, {"M2", "000100 B\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "M2 1:15 S 5 @M1",
          "B 1:8 S 0 @M2", "Z 2:8 S 0", ". 2:9 T 1", "lines 2 4 comments 0 0"},
         {}},
        {"a member that ends right after COPY opens nothing",
         Lines({"000100 COPY M1.", "000200 Z."}),
         {{"M1", "000100 A COPY"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "Z 2:8 S 0", ". 2:9 T 1",
          "lines 2 3 comments 0 0"},
         {"PGMA token 540 " + warn}},
        {"COPY before a separator names no member: the warning, and the statement ends at its period or "
         "with its member",
         Lines({"000100 COPY M1. COPY , X. Z."}),
         {{"M1", "000100 A COPY ; B"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "; 1:15 T 5 @M1",
          "B 1:17 S 2 @M1", "COPY 1:17 S 0", ", 1:22 T 5", "X 1:24 S 2", ". 1:25 T 1", "Z 1:27 S 2", ". 1:28 T 1",
          "lines 1 2 comments 0 0"},
         {"PGMA token 545 ; COPYメンバ名がない 行 1 メンバ M1", "PGMA token 545 , COPYメンバ名がない 行 1 メンバ PGMA"}},
        {"a member padded to column 72 that ends after COPY opens nothing",
         Lines({"000100 COPY M1.", "000200 Z."}),
         {{"M1", Lines({tvtest::Card(" A COPY")})}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "Z 2:8 S 0", ". 2:9 T 1",
          "lines 2 3 comments 0 0"},
         {"PGMA token 540 " + warn}},
        {"names that are not one path component are not opened",
         Lines({"000100 COPY '../M1'. COPY '..'. COPY 'CPY\\M1'. Z."}),
         {{"M1", "000100 X\n"}},
         {"COPY 1:8 S 0", "'../M1' 1:13 F 5", ". 1:20 T 7", "COPY 1:22 S 2", "'..' 1:27 F 5", ". 1:31 T 4",
          "COPY 1:33 S 2", "'CPY\\M1' 1:38 F 5", ". 1:46 T 8", "Z 1:48 S 2", ". 1:49 T 1", "lines 1 1 comments 0 0"},
         {"PGMA token 540 ../M1" + warn, "PGMA token 540 .." + warn, "PGMA token 540 CPY\\M1" + warn}},
        {"a member that includes itself, directly or through another, is not opened again",
         Lines({"000100 COPY R1. COPY R2."}),
         {{"R1", "000100 A COPY R1. B\n"}, {"R2", "000100 C COPY R3.\n"}, {"R3", "000100 D COPY r2.\n"}},
         {"COPY 1:8 S 0", "R1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @R1", "COPY 1:10 S 2 @R1", "R1 1:15 S 5 @R1",
          ". 1:17 T 2 @R1", "B 1:19 S 2 @R1", "COPY 1:17 S 0", "R2 1:22 S 5", ". 1:24 T 2", "C 1:8 S 0 @R2",
          "COPY 1:10 S 2 @R2", "R3 1:15 S 5 @R2", ". 1:17 T 2 @R2", "D 1:8 S 0 @R3", "COPY 1:10 S 2 @R3",
          "r2 1:15 S 5 @R3", ". 1:17 T 2 @R3", "lines 1 4 comments 0 0"},
         {"PGMA token 540 R1" + warn, "PGMA token 540 r2" + warn}},
        {"a token replaced by one pair is not replaced by a later one; one word replaces inside words",
         Lines({"000100 COPY M1 REPLACING AA BY BB BB BY CC."}),
         {{"M1", "000100 AA BB AA-BB\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "AA 1:26 S 10", "BY 1:29 S 3", "BB 1:32 S 3",
          "BB 1:35 S 3", "BY 1:38 S 3", "CC 1:41 S 3", ". 1:43 T 2", "BB 1:8 S 0 <AA @M1", "CC 1:11 S 3 <BB @M1",
          "BB-BB 1:14 S 3 <AA-BB @M1", "lines 1 2 comments 0 0"},
         {}},
        {"three words by one: the others become empty; the pairs stay in their member",
         Lines({"000100 COPY M1 REPLACING ==AA BB CC== BY ==DD==.", "000200 AA BB CC."}),
         {{"M1", "000100 AA BB CC.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==AA BB CC== 1:26 G 10", "BY 1:39 S 13",
          "==DD== 1:42 G 3", ". 1:48 T 6", "DD 1:8 S 0 <AA @M1", " 1:11 S 3 <BB @M1", " 1:14 S 3 <CC @M1",
          ". 1:16 T 2 @M1", "AA 2:8 S 0", "BB 2:11 S 3", "CC 2:14 S 3", ". 2:16 T 2", "lines 2 3 comments 0 0"},
         {}},
        {"a pseudo-text read again after words outside the statement on its line",
         Lines({"000100 XX YY ZZ COPY M1 REPLACING ==AA BB== BY ==DD==."}),
         {{"M1", "000100 AA BB CC.\n"}},
         {"XX 1:8 S 0", "YY 1:11 S 3", "ZZ 1:14 S 3", "COPY 1:17 S 3", "M1 1:22 S 5", "REPLACING 1:25 S 3",
          "==AA BB== 1:35 G 10", "BY 1:45 S 10", "==DD== 1:48 G 3", ". 1:54 T 6", "DD 1:8 S 0 <AA @M1",
          " 1:11 S 3 <BB @M1", "CC 1:14 S 3 @M1", ". 1:16 T 2 @M1", "lines 1 2 comments 0 0"},
         {}},
        {"operands of different forms; a pseudo-text of double-byte characters",
         Lines({"000100 COPY M1 REPLACING ==AA== BY BB ==漢字== BY ==かな==."}),
         {{"M1", "000100 AA-X 漢字 XAA.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==AA== 1:26 G 10", "BY 1:33 S 7", "BB 1:36 S 3",
          "==漢字== 1:39 G 3", "BY 1:48 S 9", "==かな== 1:51 G 3", ". 1:59 T 8", "BB-X 1:8 S 0 <AA-X @M1",
          "かな 1:13 S 5 <漢字 @M1", "XBB 1:18 S 5 <XAA @M1", ". 1:21 T 3 @M1", "lines 1 2 comments 0 0"},
         {}},
        {"comment and debugging lines inside a COPY statement take no part in it",
         Lines({"000100 COPY", "000200* NOTE", "000300     M1 REPLACING AA", "000400D    DEBUG", "000500     BY BB."}),
         {{"M1", "000100 AA-X.\n"}},
         {"COPY 1:8 S 0", "* NOTE 2:7 M 0", "M1 3:12 S 0", "REPLACING 3:15 S 3", "AA 3:25 S 10", "D    DEBUG 4:7 M 0",
          "BY 5:12 S 0", "BB 5:15 S 3", ". 5:17 T 2", "BB-X 1:8 S 0 <AA-X @M1", ". 1:12 T 4 @M1",
          "lines 5 6 comments 2 2"},
         {}},
        {"the tag (TAG) is replaced in (TAG)-REC as in (TAG) alone, which start with a separator; "
         "the words of a pseudo-text switch no division",
         Lines({"000100 DATA DIVISION.", "000200 COPY M1 REPLACING ==(TAG)== BY ==WS== ==PROCEDURE== BY ==P==."}),
         {{"M1", Lines({"000100 01  (TAG)-REC.", "000200     05  (TAG) PIC X(2)."})}},
         {"DATA 1:8 S 0", "DIVISION 1:13 S 5", ". 1:21 T 8", "COPY 2:8 S 0", "M1 2:13 S 5", "REPLACING 2:16 S 3",
          "==(TAG)== 2:26 G 10", "BY 2:36 S 10", "==WS== 2:39 G 3", "==PROCEDURE== 2:46 G 7", "BY 2:60 S 14",
          "==P== 2:63 G 3", ". 2:68 T 5", "01 1:8 F 0 @M1", "WS-REC 1:12 S 4 <(TAG)-REC @M1", ". 1:21 T 8 @M1",
          "05 2:12 F 0 @M1", "WS 2:16 S 4 <(TAG) @M1", "PIC 2:22 S 5 @M1", "X(2) 2:26 S 4 @M1",
          ". 2:30 T 4 @M1", "lines 2 4 comments 0 0"},
         {}},
        {"a pseudo-text of eleven words is matched whole; all are replaced before the first is delivered",
         Lines({"000100 COPY M1 REPLACING ==A B C D E F G H I J K== BY ==V W==."}),
         {{"M1", "000100 A B C D E F G H I J K.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==A B C D E F G H I J K== 1:26 G 10",
          "BY 1:52 S 26", "==V W== 1:55 G 3", ". 1:62 T 7", "V 1:8 S 0 <A @M1", "W 1:10 S 2 <B @M1",
          " 1:12 S 2 <C @M1", " 1:14 S 2 <D @M1", " 1:16 S 2 <E @M1", " 1:18 S 2 <F @M1", " 1:20 S 2 <G @M1",
          " 1:22 S 2 <H @M1", " 1:24 S 2 <I @M1", " 1:26 S 2 <J @M1", " 1:28 S 2 <K @M1", ". 1:29 T 1 @M1",
          "lines 1 2 comments 0 0"},
         {}},
        {"a to-operand of more words than its from-operand: the others follow the run at the place of its last "
         "token, each of the kind its scan gives, and no pair replaces them again; a word of a pseudo-text "
         "that replaces a whole token gives it its kind",
         Lines({"000100 COPY M1 REPLACING ==DEFVAL== BY ==VALUE ZERO==",
                "000200     ZERO BY ONE ==AA BB== BY ==CC DD 'E' ( AA==", "000300     ==Q== BY ==9==."}),
         {{"M1", Lines({"000100 X DEFVAL. AA", "000200 BB ZERO Q."})}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==DEFVAL== 1:26 G 10", "BY 1:37 S 11",
          "==VALUE ZERO== 1:40 G 3", "ZERO 2:12 S 0", "BY 2:17 S 5", "ONE 2:20 S 3", "==AA BB== 2:24 G 4",
          "BY 2:34 S 10", "==CC DD 'E' ( AA== 2:37 G 3", "==Q== 3:12 G 0", "BY 3:18 S 6", "==9== 3:21 G 3",
          ". 3:26 T 5", "X 1:8 S 0 @M1",
          "VALUE 1:10 S 2 <DEFVAL @M1", "ZERO 1:10 S 0 <ZERO @M1", ". 1:16 T 6 @M1", "CC 1:18 S 2 <AA @M1",
          "DD 2:8 S 0 <BB @M1", "'E' 2:8 F 0 <'E' @M1", "( 2:8 T 0 <( @M1", "AA 2:8 S 0 <AA @M1",
          "ONE 2:11 S 3 <ZERO @M1", "9 2:16 F 5 <Q @M1", ". 2:17 T 1 @M1", "lines 3 5 comments 0 0"},
         {}},
        {"a from-operand of fourteen words is matched before its first word is delivered; each word of the "
         "to-operand has the kind its scan gives",
         Lines({"000100 COPY M1 REPLACING", "000200     ==A B C D E F G H I J K L M N== BY",
                "000300     ==P Q R S T U V W X Y Z 1 2 3 4 5==."}),
         {{"M1", "000100 Y A B C D E F G H I J K L M N.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==A B C D E F G H I J K L M N== 2:12 G 0",
          "BY 2:44 S 32", "==P Q R S T U V W X Y Z 1 2 3 4 5== 3:12 G 0", ". 3:47 T 35", "Y 1:8 S 0 @M1",
          "P 1:10 S 2 <A @M1", "Q 1:12 S 2 <B @M1", "R 1:14 S 2 <C @M1", "S 1:16 S 2 <D @M1", "T 1:18 S 2 <E @M1",
          "U 1:20 S 2 <F @M1", "V 1:22 S 2 <G @M1", "W 1:24 S 2 <H @M1", "X 1:26 S 2 <I @M1", "Y 1:28 S 2 <J @M1",
          "Z 1:30 S 2 <K @M1", "1 1:32 F 2 <L @M1", "2 1:34 F 2 <M @M1", "3 1:36 F 2 <N @M1",
          "4 1:36 F 0 <4 @M1", "5 1:36 F 0 <5 @M1", ". 1:37 T 1 @M1", "lines 3 4 comments 0 0"},
         {}},
        {"lower-case copy and by are keywords with SW_INFO1_SHIFT 0",
         Lines({"000100 copy m1 replacing a by b."}),
         {{"m1", "000100 a\n"}},
         {"copy 1:8 S 0", "m1 1:13 S 5", "replacing 1:16 S 3", "a 1:26 S 10", "by 1:28 S 2", "b 1:31 S 3",
          ". 1:32 T 1", "b 1:8 S 0 <a @m1", "lines 1 2 comments 0 0"},
         {},
         "SW_INFO1_SHIFT 0\n"},
        {"a word, a literal or a pseudo-text left open at the end of its member ends there: a member's last word "
         "takes no character of the includer, an open literal none of its next lines",
         Lines({"000100 COPY M1 .Z COPY M2.", "000200 'X' Z."}),
         {{"M1", "000100 AB"}, {"M2", "000100 'ABC"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:16 T 3", "AB 1:8 S 0 @M1", "Z 1:17 S 0", "COPY 1:19 S 2",
          "M2 1:24 S 5", ". 1:26 T 2", "'ABC 1:8 F 0 @M2", "'X' 2:8 F 0", "Z 2:12 S 4", ". 2:13 T 1",
          "lines 2 4 comments 0 0"},
         {}},
        {"a name keeps a double-byte character whole when its second byte equals a quote",
         Lines({"000100 COPY 'AB\x82''. Z."}),
         {{"AB\x82'", "000100 X\n"}},
         {"COPY 1:8 S 0", "'AB\x82'' 1:13 F 5", ". 1:19 T 6", "X 1:8 S 0 @AB\x82'", "Z 1:21 S 0", ". 1:22 T 1",
          "lines 1 2 comments 0 0"},
         {}},
        {"a pseudo-text left open where the source ends inside a COPY statement does not take the member's text",
         "000100 COPY M1 REPLACING ==A",
         {{"M1", "000100 X Y.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==A 1:26 G 10", "X 1:8 S 0 @M1", "Y 1:10 S 2 @M1",
          ". 1:11 T 1 @M1", "lines 1 2 comments 0 0"},
         {}},
        {"a comment line after COPY at the end of a member is no name: the warning with an empty word",
         Lines({"000100 COPY M1.", "000200 Z."}),
         {{"M1", Lines({"000100 A COPY", "000200*NOTE"})}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "*NOTE 2:7 M 0 @M1",
          "Z 2:8 S 0", ". 2:9 T 1", "lines 2 4 comments 0 1"},
         {"PGMA token 540 " + warn}},
        {"a comment line after COPY at the end of the source likewise",
         Lines({"000100 A COPY", tvtest::Card("*NOTE")}),
         {},
         {"A 1:8 S 0", "COPY 1:10 S 2", "*NOTE" + std::string(61, ' ') + " 2:7 M 0", "lines 2 2 comments 1 1"},
         {"PGMA token 540 " + warn}},
        {"COPY N without a period at the end of a member opens member N",
         Lines({"000100 COPY M1.", "000200 Z."}),
         {{"M1", "000100 A COPY N"}, {"N", "000100 B\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", ". 1:15 T 2", "A 1:8 S 0 @M1", "COPY 1:10 S 2 @M1", "N 1:15 S 5 @M1",
          "B 1:8 S 0 @N", "Z 2:8 S 0", ". 2:9 T 1", "lines 2 4 comments 0 0"},
         {}},
        {"COPY G without a period at the end of the source opens member G",
         "000100 COPY G",
         {{"G", "000100 X\n"}},
         {"COPY 1:8 S 0", "G 1:13 S 5", "X 1:8 S 0 @G", "lines 1 2 comments 0 0"},
         {}},
        {"national literals stay whole in the member and in a pseudo-text",
         Lines({"000100 COPY M1 REPLACING ==N'AB'== BY ==G'CD'==."}),
         {{"M1", "000100 MOVE N'AB' TO X.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==N'AB'== 1:26 G 10", "BY 1:36 S 10",
          "==G'CD'== 1:39 G 3", ". 1:48 T 9", "MOVE 1:8 S 0 @M1", "G'CD' 1:13 F 5 <N'AB' @M1", "TO 1:19 S 6 @M1",
          "X 1:22 S 3 @M1", ". 1:23 T 1 @M1", "lines 1 2 comments 0 0"},
         {}},
        {"a pseudo-text of several words matches whatever blanks or line ends separate them",
         Lines({"000100 COPY M1 REPLACING ==AA BB== BY ==CC DD==."}),
         {{"M1", Lines({"000100 AA  BB AA", "000200 BB AA BB."})}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==AA BB== 1:26 G 10", "BY 1:36 S 10",
          "==CC DD== 1:39 G 3", ". 1:48 T 9", "CC 1:8 S 0 <AA @M1", "DD 1:12 S 4 <BB @M1", "CC 1:15 S 3 <AA @M1",
          "DD 2:8 S 0 <BB @M1", "CC 2:11 S 3 <AA @M1", "DD 2:14 S 3 <BB @M1", ". 2:16 T 2 @M1",
          "lines 1 3 comments 0 0"},
         {}},
        {"a one-word pair after a pseudo-text pair takes the run's first word first",
         Lines({"000100 COPY M1 REPLACING ==AA BB== BY ==CC DD== AA BY ZZ."}),
         {{"M1", "000100 AA BB.\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "==AA BB== 1:26 G 10", "BY 1:36 S 10",
          "==CC DD== 1:39 G 3", "AA 1:49 S 10", "BY 1:52 S 3", "ZZ 1:55 S 3", ". 1:57 T 2", "ZZ 1:8 S 0 <AA @M1",
          "BB 1:11 S 3 @M1", ". 1:13 T 2 @M1", "lines 1 2 comments 0 0"},
         {}},
        {"the pairs of a COPY statement do not reach the members its member includes",
         Lines({"000100 COPY M1 REPLACING AA BY BB."}),
         {{"M1", "000100 AA COPY M2. AA\n"}, {"M2", "000100 AA\n"}},
         {"COPY 1:8 S 0", "M1 1:13 S 5", "REPLACING 1:16 S 3", "AA 1:26 S 10", "BY 1:29 S 3", "BB 1:32 S 3",
          ". 1:34 T 2", "BB 1:8 S 0 <AA @M1", "COPY 1:11 S 3 @M1", "M2 1:16 S 5 @M1", ". 1:18 T 2 @M1",
          "AA 1:8 S 0 @M2", "BB 1:20 S 0 <AA @M1", "lines 1 3 comments 0 0"},
         {}},
        {"lower-case copy is a word with SW_INFO1_SHIFT 1", Lines({"000100 copy m1."}), {{"m1", "000100 a\n"}},
         {"copy 1:8 S 0", "m1 1:13 S 5", ". 1:15 T 2", "lines 1 1 comments 0 0"},
         {}},
    };
    Expect_Copy_Cases(cases);
}

// A from-operand of more words than a run the token table holds before its
// first token is delivered (a hundred) is left out with a warning: the
// member's words stay as they are.
TEST(TokenCopy, AFromOperandOfMoreWordsThanTheTableHoldsReplacesNothing) {
    // 101 words W in the operand and in the member, 30 to a line.
    const auto words = [](const std::string& number, int count) {
        std::string line = number;
        // Two columns for each word: behind a prefix of ten columns, 30 words end in column 70.
        // The text of a line ends at column 72, so words beyond that would be lost from the
        // operand or the member.
        for (int k = 0; k < count; ++k) line += " W";
        return line;
    };
    Front_Dir dir;
    // 30 + 30 + 30 + 11 words make 101, one more than the hundred allowed. The delimiters stand on
    // the first and the last line, so the operand is a single pseudo-text over five lines.
    dir.source("PGMA", Lines({"000100 COPY M1 REPLACING ==", words("000200    ", 30), words("000300    ", 30),
                              words("000400    ", 30), words("000500    ", 11) + "== BY ==V==."}));
    // The same 101 words as in the operand, so the pair would match the member from its first word
    // to its last if it were in use. That makes the unchanged words proof that the pair was left
    // out.
    dir.member("M1", Lines({words("000100", 30), words("000200", 30), words("000300", 30), words("000400", 11)}));
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int member_words = 0;
    for (const std::string& line : Result_Lines(r)) {
        // Skips the tokens of PGMA and the closing line of counts, which carry no member name. The
        // words W of the operand itself are among those skipped.
        if (line.find("@M1") == std::string::npos) continue;
        // A result of 0 means that the line begins with "W ", so the token is still the single
        // letter and not V or an empty text.
        EXPECT_EQ(line.rfind("W ", 0), 0u) << line;
        // The "<" appears only on a replaced token. This also catches a word replaced by an equal
        // text, which the check before it would let through.
        EXPECT_EQ(line.find('<'), std::string::npos) << line;
        ++member_words;
    }
    // Without this count the test would pass if the member gave no tokens at all, since the loop
    // would then check nothing.
    EXPECT_EQ(member_words, 101);
    // One warning for the whole statement, not one for each word or each place where the operand
    // could have matched.
    EXPECT_EQ(tvtest::Warning_Lines(dir), (std::vector<std::string>{"PGMA token 580 W REPLACING疑似テキスト語数超過"}));
}

// A from-operand of a hundred words, the most, matched far into a member that
// slides the token table, with a to-operand of 150: the run is replaced whole
// and the fifty words after it follow it.
TEST(TokenCopy, TheLongestFromOperandIsMatchedWholeWhereTheTableSlides) {
    // Words P1 to Pn, ten to a line numbered from first.
    const auto lines = [](const std::string& p, int n, int first, const std::string& open, const std::string& close) {
        std::vector<std::string> out;
        for (int k = 1; k <= n; ++k) {
            // Begins a new line at k = 1, 11, 21 and so on; the one at k = 1 must come before the
            // next statement, which appends to the last line. The digits and blanks put in front
            // leave column 7 blank, so no line is taken for a comment or a continuation.
            if (k % 10 == 1) out.push_back(std::to_string(100000 + 100 * (first + k / 10)).substr(1) + "    ");
            // The opening text goes before the first word and the closing text behind the last
            // one, without blanks. With A, 100, "==" and "== BY" the words run from ==A1 to A100==
            // BY over ten lines.
            out.back() += (k == 1 ? " " + open : " ") + p + std::to_string(k) + (k == n ? close : "");
        }
        return out;
    };
    std::vector<std::string> source = {"000100 COPY M1 REPLACING"};
    for (const std::string& l : lines("A", 100, 1, "==", "== BY")) source.push_back(l);
    for (const std::string& l : lines("B", 150, 20, "==", "==.")) source.push_back(l);
    // The 250 words before the run are matched by no pair. They are there to move the reading
    // position on, so that the run of A words does not start at the beginning of the token table.
    std::vector<std::string> member = lines("Z", 250, 0, "", "");
    // The period directly behind A100 shows that the end of the run is found at a separator, and
    // it must come out after the surplus words of the replacement.
    for (const std::string& l : lines("A", 100, 30, "", ".")) member.push_back(l);
    Front_Dir dir;
    dir.source("PGMA", Lines(source));
    dir.member("M1", Lines(member));
    auto r = Run_Child(dir, "", [] { tvtest::Put_Token_Stream("PGMA"); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Each token of the member as its text and the text it replaced.
    std::vector<std::string> got;
    for (const std::string& line : Result_Lines(r)) {
        // Keeps the member's tokens only; the operands in PGMA contain the same A and B words and
        // would otherwise be mixed in.
        if (line.find(" @M1") == std::string::npos) continue;
        // Finds the replaced text, if there is one. The blank belongs to the search so that the
        // mark at the end of the line is found, not a character inside a text.
        const std::size_t before = line.find(" <");
        // Cuts the text at its first blank and the replaced text at the blank before "@", leaving
        // out position, kind and gap. A line that starts with B1 and ends in "<A1 @M1" becomes
        // "B1<A1", and an unreplaced Z1 stays "Z1". This works because none of the words used here
        // is empty or holds a blank.
        got.push_back(line.substr(0, line.find(' ')) +
                      (before == std::string::npos ? "" : "<" + line.substr(before + 2, line.find(' ', before + 2) - before - 2)));
    }
    std::vector<std::string> want;
    for (int k = 1; k <= 250; ++k) want.push_back("Z" + std::to_string(k));
    // The first hundred words of the replacement take the places of A1 to A100 one by one, so each
    // of them shows the word it replaced.
    for (int k = 1; k <= 100; ++k) want.push_back("B" + std::to_string(k) + "<A" + std::to_string(k));
    // The words B101 to B150 have no word of the member to stand for. They show their own text as
    // the replaced one, which sets them apart from tokens read unchanged.
    for (int k = 101; k <= 150; ++k) want.push_back("B" + std::to_string(k) + "<B" + std::to_string(k));
    want.push_back(".");
    EXPECT_EQ(got, want);
    // A hundred words are still within the limit, so the warning of the test before must not
    // appear.
    EXPECT_EQ(tvtest::Warning_Lines(dir), std::vector<std::string>{});
}

// The word chain keeps a token's source as the word's member and tells members
// apart by it: the main source's tokens carry the configuration's program name
// itself, a member's tokens its one pooled name, also when it is met again.
TEST(TokenCopy, TokensCarryTheirMembersNameAsOneString) {
    Front_Dir dir;
    // M1 is included twice, once by a plain word and once by a quoted name, so the two spellings
    // must lead to the same string.
    dir.source("PGMA", "000100 A COPY M1. B COPY 'M1'. C.");
    dir.member("M1", "000100 X Y\n");
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = tvtest::Child_Config("PGMA");
        TokenCob tok(&cfg);
        // Asks the pool of the same configuration that the tokenizer uses. The result is only
        // comparable with the tokens' sources because the pool keeps one string for a name.
        const std::string* m1 = Search_add_String(*cfg.string_pool, "M1");
        std::string sources;
        for (;;) {
            Token_Base* t = tok.Token_Next(&cfg);
            // Compares addresses, not characters. A token whose source is an equal text in another
            // string gives '?', and the expected result has none.
            sources += t->source == cfg.pgm_name ? 'P' : t->source == m1 ? 'M' : '?';
            // Tested after the letter is added, so the token that marks the end of the source is
            // part of the result too: the last P belongs to it.
            if (t->eof == 1) break;
        }
        tvtest::Put_Result(sources);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A COPY M1 . X Y B COPY 'M1' . X Y C . and the end of the source.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"PPPPMMPPPPMMPPP"}));
}

// A tokenizer deleted while it reads a member nested in another member
// releases both members' readers and says its end once, as at the end of the
// source.
TEST(TokenCopy, ATokenizerDeletedInsideNestedMembersReleasesThem) {
    Front_Dir dir;
    dir.source("PGMA", "000100 A COPY M1. B.");
    dir.member("M1", "000100 X COPY M2. Y\n");
    // Two levels of COPY are needed here: when P arrives, M1 is waiting behind M2 and PGMA behind
    // M1, so three readers exist at the moment of deletion.
    dir.member("M2", "000100 P Q\n");
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = tvtest::Child_Config("PGMA");
        // Fetched before reading starts, so that the loop can recognise the first token of M2 by
        // its address.
        const std::string* m2 = Search_add_String(*cfg.string_pool, "M2");
        {
            // The block ends the tokenizer's life before the function ends, so its destructor runs
            // between the two result lines.
            TokenCob tok(&cfg);
            for (;;) {
                Token_Base* t = tok.Token_Next(&cfg);
                // Leaves the loop at P, with Q, the rest of M1 and the rest of PGMA still unread.
                // The test for the end of the source keeps the loop from running on if no token
                // carries M2.
                if (t->eof == 1 || t->source == m2) break;
            }
            tvtest::Put_Result("in M2");
        }
        // Written only if the destructor came back, so this line tells a failure during deletion
        // from one while reading.
        tvtest::Put_Result("deleted");
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"in M2", "deleted"}));
    // The line the tokenizer writes when it finishes, here expected from its destructor since the
    // source was not read to its end.
    const std::string end_line = "  token PGMA  end \n";
    // The line must be there at all before it can be counted: if it were missing, both searches
    // below would return the same "not found" value and agree.
    ASSERT_NE(r.out.find(end_line), std::string::npos) << r.out;
    // The first and the last place found are the same only if the line occurs once.
    EXPECT_EQ(r.out.find(end_line), r.out.rfind(end_line)) << r.out;
}

// A missing file is treated differently from the names refused in the cases above: those give a
// warning and the run goes on, while this one asks the user and ends with exit code 2.
TEST(TokenCopy, AMemberThatCannotBeOpenedHoldsTheRunInTheRetryDialogue) {
    // The member is never skipped: Z ends the run there.
    Front_Dir dir("FILE_INFO1_CBL_CPY_SUFFIX cpy\n");
    // Z in the second line is only program text and has nothing to do with the answer Z given to
    // the dialogue. It would be the next token if the member were passed over.
    dir.source("PGMA", Lines({"000100 COPY NOFILE.", "000200 Z."}));
    // The second argument is the input the child reads, here the one answer to the dialogue.
    auto r = Run_Child(dir, "Z\n", [] { tvtest::Put_Token_Stream("PGMA"); });
    EXPECT_EQ(r.exit_code, 2);
    // No token line is written, not even for the COPY statement itself.
    EXPECT_EQ(r.result, "");
    // The three lines must follow one another directly, so the failure comes right after PGMA was
    // opened and no start line is written for NOFILE. The name shown is put together from the
    // member directory CPY, the word after COPY and the suffix set in the configuration line
    // above.
    EXPECT_NE(r.out.find(" *** program  characte start **** PGMA\n"
                         "characte : 003 : file CPY\\NOFILE.cpy\n"
                         "  cannot open \n"),
              std::string::npos)
        << r.out;
}

}  // namespace
