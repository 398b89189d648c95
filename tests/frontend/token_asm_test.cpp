// The assembler reader and tokenizer: cards with a continuation mark in column
// 72, the statement fields, words, numbers, quoted constants, length attributes,
// comment lines and COPY members.
#include <functional>

#include "foundation/common1.h"
#include "frontend/characte_asm.h"
#include "frontend/token_asm.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// Ten comment lines: the tokens that the constructor reads, before the probe
// below sees any.
std::string Ten_Comments() {
    std::string s;
    // Each of these lines has '*' in column 1, so it scans as a single comment token, and ten
    // lines give ten tokens. With fewer, the constructor would take tokens of the first statement
    // under test and the probe's list would start too late.
    for (int i = 0; i < 10; ++i) s += "* PAD\n";
    return s;
}

// Puts each token it scans after construction with its kind and field.
class Field_Probe : public TokenAsm {
public:
    using TokenAsm::TokenAsm;
    // While the TokenAsm constructor runs, a virtual call reaches TokenAsm's own Token_Built and
    // not this override, so the tokens read there are never put. From then on the override sees
    // the scans, which is why sources for this probe begin with Ten_Comments.
    Token_Base Token_Built(Common_Link1* cfg) override {
        // The scan has to come first: no_field is read afterwards and so holds the field in which
        // this token was found. The end token is passed on but not put, so an expected list ends
        // with the last real token.
        Token_Base t = TokenAsm::Token_Built(cfg);
        if (t.eof != 1) Put_Result(t.text + " " + t.kind + " " + std::to_string(no_field));
        return t;
    }
};

// The token stream of the assembler source PGMA in the folder; setup may fill
// file-name slots first.
tvtest::Child_Result Asm_Stream(const Front_Dir& dir, const std::function<void(Common_Link1&)>& setup = {}) {
    return Run_Child(dir, "", [&setup] {
        Common_Link1& cfg = Child_Config("PGMA");
        // The slots must be filled before the tokenizer exists, because its constructor already
        // opens the source and reads tokens. The default setup is an empty std::function; it tests
        // false and is skipped, as calling it would throw.
        if (setup) setup(cfg);
        TokenAsm tok(&cfg);
        tvtest::Put_Stream(tok, cfg, "PGMA");
    });
}

// Writes the source as plain PGMA, with no folder or suffix, since the file-name slots stay unset
// here. Standard error must be empty as well, so a case that prints a diagnostic fails even when
// its tokens match.
std::vector<std::string> Asm_Stream_Of(const std::string& source) {
    Front_Dir dir;
    dir.write("PGMA", source);
    auto r = Asm_Stream(dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Result_Lines(r);
}

TEST(CharacteAsm, KeepsColumnsOneTo71AndJoinsAContinuationFromColumn16) {
    // Columns 16 to 71 are 71 - 16 + 1 = 56 characters, so this text fills the operand area right
    // up to the continuation mark in column 72.
    const std::string a56(56, 'A');
    const std::string source = Lines({
        Card_At({{1, "LABEL"}, {10, "MVC"}, {16, a56}, {72, "X"}, {73, "SEQ00010"}}),
        Card_At({{1, "IGNORED-TO15"}, {16, "BB"}, {72, " "}, {73, "SEQ00020"}}),
        Card_At({{1, "*"}, {70, "\x82\xa0"}, {72, "SEQ"}}),  // a double-byte character in columns 70-71
    });
    auto r = tvtest::Run_On_Source(source, [](Common_Link1& cfg) {
        cfg.file_name[30] = "SRC";  // the source's own path slot
        Characte_Asm reader(&cfg, cfg.pgm_name, ' ');
        tvtest::Put_Records(reader, cfg);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"1:1|" + Card_At({{1, "LABEL"}, {10, "MVC"}, {16, a56}}),
                                        "2:16|BB" + std::string(54, ' '), "3:1|*" + std::string(68, ' ') + "\x82\xa0",
                                        "eof 0:0 lines 3"}));
}

TEST(CharacteAsm, AContinuationSearchRunsOverShortLinesAndStopsAtTheEnd) {
    const std::string source = Lines({
        Card_At({{1, "A"}, {72, "X"}}),
        "SHORT",                          // columns 1 to 5 only: dropped, the search goes on
        Card_At({{15, "#"}, {16, "B"}}),  // column 15 is dropped, column 16 follows
        Card_At({{1, "C"}, {72, "X"}}),   // a continuation mark on the last line
    });
    auto r = tvtest::Run_On_Source(source, [](Common_Link1& cfg) {
        cfg.file_name[30] = "SRC";
        Characte_Asm reader(&cfg, cfg.pgm_name, ' ');
        tvtest::Put_Records(reader, cfg);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"1:1|A" + std::string(70, ' '), "3:16|B",
                                                         "4:1|C" + std::string(70, ' '), "eof 0:0 lines 4"}));
}

TEST(TokenAsm, TellsTheFieldsOfAStatementApart) {
    const std::string source = Ten_Comments() + Lines({
        Card_At({{1, "LABEL"}, {10, "MVC"}, {16, "A,B"}, {21, "REMARK TWO"}}),
        Card_At({{10, "LA"}, {16, "R1,L'FLD"}}),
        Card_At({{10, "DC"}, {16, "3F'1',C'IT''S',X'FF',0H,(-5)"}}),
        Card_At({{10, "LA"}, {16, "R2,*+4(R3)"}, {30, "NOTE"}}),
        Card_At({{10, "EJECT"}}),
    });
    Front_Dir dir;
    dir.write("PGMA", source);
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Field_Probe tok(&cfg);
        // The returned tokens are not needed here: the probe puts each one as it is scanned, and
        // the loop only drives the scan to its end.
        while (tok.Token_Next(&cfg)->eof != 1) {
        }
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The number is the field: 1 for a name in column 1, 2 for the operation, 3 for the operands,
    // 4 for the remark. A blank in column 1 skips field 1, and blanks inside a remark do not raise
    // the number further. L' before a name is cut off as a token of kind U, while C'IT''S' stays
    // whole because a doubled quote does not close the constant. 0H is of kind S, not a number,
    // since a letter follows the digit.
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{
                  "LABEL S 1", "MVC S 2", "A S 3", ", T 3", "B S 3", "REMARK M 4", "TWO M 4",  //
                  "LA S 2", "R1 S 3", ", T 3", "L' U 3", "FLD S 3",                          //
                  "DC S 2", "3F'1' F 3", ", T 3", "C'IT''S' F 3", ", T 3", "X'FF' F 3", ", T 3", "0H S 3", ", T 3",
                  "( T 3", "-5 S 3", ") T 3",                                                          //
                  "LA S 2", "R2 S 3", ", T 3", "* T 3", "+ T 3", "4 F 3", "( T 3", "R3 S 3", ") T 3", "NOTE M 4",  //
                  "EJECT S 2"}));
}

TEST(TokenAsm, ScansTheTokensOfEachKind) {
    const std::string a56(56, 'A');
    struct Case {
        const char* title;
        std::string source;
        std::vector<std::string> tokens;
    };
    // A token carries the line and column of its first character, so the word of 56 + 2 characters
    // joined over two lines is reported at 1:16. In the third case the card ends right after C'A,
    // so nothing comes between A and the B of the next line. In the fourth, +1 follows '(' and is
    // one signed word, but the '-' before 2 follows a comma and stands alone, which leaves 2 as a
    // number.
    const std::vector<Case> cases = {
        {"a continuation: column 16 follows column 71; columns 73 to 80 never reach a token",
         Lines({Card_At({{10, "MVC"}, {16, a56}, {72, "X"}, {73, "SEQ00010"}}),
                Card_At({{16, "BB"}, {19, "REM"}, {73, "SEQ00020"}})}),
         {"MVC 1:10 S 0", a56 + "BB 1:16 S 0", "REM 2:19 M 0", "lines 2 2 comments 0 0"}},
        {"a comment line, and a quoted constant still open at the end of the source",
         "* COMMENT LINE\n" + Card_At({{10, "DC"}, {16, "C'AB CD"}}),
         {"* COMMENT LINE 1:1 M 0", "DC 2:10 S 0", "C'AB CD 2:16 F 0", "lines 2 2 comments 1 0"}},
        {"a quoted constant runs over the line end; a '*' elsewhere than column 1 is a separator",
         Lines({Card_At({{10, "DC"}, {16, "C'A"}}), "B'", Card_At({{10, "B"}, {16, "*"}})}),
         {"DC 1:10 S 0", "C'AB' 1:16 F 0", "B 3:10 S 0", "* 3:16 T 0", "lines 3 3 comments 0 0"}},
        {"a sign after + - ( starts a signed word; after anything else it is a separator",
         Card_At({{10, "DC"}, {16, "A(+1,-2),A(X-3)"}}) + "\n",
         {"DC 1:10 S 0", "A 1:16 S 0", "( 1:17 T 0", "+1 1:18 S 0", ", 1:20 T 0", "- 1:21 T 0", "2 1:22 F 0",
          ") 1:23 T 0", ", 1:24 T 0", "A 1:25 S 0", "( 1:26 T 0", "X 1:27 S 0", "- 1:28 T 0", "3 1:29 F 0",
          ") 1:30 T 0", "lines 1 1 comments 0 0"}},
        {"words take * . / & and double-byte characters; a number ends at a separator",
         Card_At({{1, "W.A*B/&\x82\xa0"}, {12, "DS"}, {18, "12.5"}}) + "\n",
         {"W.A*B/&\x82\xa0 1:1 S 0", "DS 1:12 S 0", "12 1:18 F 0", ". 1:20 T 0", "5 1:21 F 0",
          "lines 1 1 comments 0 0"}},
    };
    for (const auto& c : cases) {
        // The trace is set before the helper runs, so failures of the helper's own exit code and
        // error checks show the case's title too.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Asm_Stream_Of(c.source), c.tokens);
    }
}

TEST(TokenAsm, OpensACopyMemberAtTheTokenAfterItsName) {
    Front_Dir dir;
    // The source and member slots (30, 31 and 32, 33), which no configuration
    // key sets, name the folders and suffixes here.
    dir.write("ASRC/PGMA.S", Lines({
                                 Card_At({{10, "COPY"}, {16, "MEMBER"}}),
                                 Card_At({{10, "MVC"}, {16, "A,B"}}),
                             }) +
                                 Card_At({{10, "COPY"}, {16, "LAST"}}));  // the end of the source right after the name
    // The constant left open must end with the member. If it ran on into the source, it would
    // swallow the MVC statement that follows the COPY.
    dir.write("AMAC/MEMBER.M", Lines({
                                   Card_At({{10, "LR"}, {16, "1,2"}}),
                                   Card_At({{10, "DC"}, {16, "C'AB"}}),  // left open at the member's end
                               }));
    dir.write("AMAC/LAST.M", Lines({Card_At({{10, "BR"}, {16, "14"}})}));
    auto r = Asm_Stream(dir, [](Common_Link1& cfg) {
        // With these four slots PGMA is read from ASRC/PGMA.S and the member MEMBER from
        // AMAC/MEMBER.M.
        cfg.file_name[30] = "ASRC";
        cfg.file_name[31] = "S";
        cfg.file_name[32] = "AMAC";
        cfg.file_name[33] = "M";
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"COPY 1:10 S 0", "MEMBER 1:16 S 0", "LR 1:10 S 0 @MEMBER",
                                        "1 1:16 F 0 @MEMBER", ", 1:17 T 0 @MEMBER", "2 1:18 F 0 @MEMBER", "DC 2:10 S 0 @MEMBER",
                                        "C'AB 2:16 F 0 @MEMBER", "MVC 2:10 S 0", "A 2:16 S 0", ", 2:17 T 0", "B 2:18 S 0",
                                        "COPY 3:10 S 0", "LAST 3:16 S 0", "BR 1:10 S 0 @LAST", "14 1:16 F 0 @LAST",
                                        "lines 3 6 comments 0 0"}));
    // The order shows the nesting: each member's reader starts and ends while the reader of PGMA
    // stays open, and that one ends only after the tokenizer's end line.
    EXPECT_EQ(tvtest::Progress_Lines(r),
              "***  tokenasm start (TOKEN)  ***  \n"
              " *** program  characte start **** PGMA\n"
              " *** program  characte start **** MEMBER\n"
              " *** program  character  end ****  MEMBER characte DATE\n"
              " *** program  characte start **** LAST\n"
              " *** program  character  end ****  LAST characte DATE\n"
              "  tokenasm  end  \n"
              " *** program  character  end ****  PGMA characte DATE\n"
              "  token PGMA  end \n");
}

TEST(TokenAsm, OpensNoMemberOutsideItsNameRule) {
    Front_Dir dir;
    dir.write("PGMA", Lines({
                          Card_At({{10, "COPY"}, {16, "A/B"}}),    // not one path component
                          Card_At({{10, "COPY"}, {16, "SELFM"}}),  // includes itself
                          Card_At({{10, "COPY"}, {16, "ENDM"}}),   // ends right after a COPY
                          Card_At({{10, "BR"}, {16, "14"}}),
                      }));
    dir.write("SELFM", Lines({Card_At({{10, "COPY"}, {16, "SELFM"}}), Card_At({{10, "LR"}, {16, "1,2"}})}));
    dir.write("ENDM", Lines({Card_At({{10, "COPY"}}), "* NOTE"}));  // a comment line names no member
    auto r = Asm_Stream(dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A refused COPY does not end the run: A/B stays in the stream as a single word, because words
    // take '/', and the next statement follows. The counts are 4 lines of the source and 4 + 2 + 2
    // = 8 with the members.
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"COPY 1:10 S 0", "A/B 1:16 S 0", "COPY 2:10 S 0", "SELFM 2:16 S 0",
                                        "COPY 1:10 S 0 @SELFM", "SELFM 1:16 S 0 @SELFM", "LR 2:10 S 0 @SELFM",
                                        "1 2:16 F 0 @SELFM", ", 2:17 T 0 @SELFM", "2 2:18 F 0 @SELFM", "COPY 3:10 S 0",
                                        "ENDM 3:16 S 0", "COPY 1:10 S 0 @ENDM", "* NOTE 2:1 M 0 @ENDM", "BR 4:10 S 0",
                                        "14 4:16 F 0", "lines 4 8 comments 1 0"}));
    const std::string warn = " COPYメンバ展開対象外";
    // One warning per refused COPY, in stream order. All three name PGMA, even the two raised
    // inside members, and the last has an empty name because a comment follows its COPY.
    EXPECT_EQ(tvtest::Warning_Lines(dir),
              (std::vector<std::string>{"PGMA token 540 A/B" + warn, "PGMA token 540 SELFM" + warn,
                                        "PGMA token 540 " + warn}));
}

// A token may hold 200 bytes: a quoted constant left open runs over the line
// ends until the limit ends the run.
TEST(TokenAsm, ATokenOver200BytesEndsTheRun) {
    Front_Dir dir;
    dir.write("PGMA", Card_At({{10, "DC"}, {16, "C'" + std::string(56, 'X')}}) + "\n" +
                          Lines({std::string(71, 'X'), std::string(71, 'X'), std::string(71, 'X')}));
    auto r = Asm_Stream(dir);
    EXPECT_EQ(r.exit_code, 2);
    // The message shows the full token of 2 + 198 = 200 bytes as a and the one byte that no longer
    // fits as b.
    EXPECT_EQ(r.err, "token : 1866 : Define_Strcat length over \n a : 200 b : 1 c : 200\n a : C'" +
                         std::string(198, 'X') + "\n b : X\n");
}

}  // namespace
