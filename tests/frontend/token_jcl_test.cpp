// The JCL reader and tokenizer: cards with a continuation mark in column 72,
// words and separators, in-stream data lines, and the procedures and SYSIN
// members that EXEC and DD statements name.
#include <functional>

#include "foundation/common1.h"
#include "frontend/characte_asm.h"
#include "frontend/token_jcl.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// The token stream of the job PGMA in the folder; setup may fill file-name
// slots first.
tvtest::Child_Result Jcl_Stream(const Front_Dir& dir, const std::function<void(Common_Link1&)>& setup = {}) {
    // Everything inside the lambda runs in the child, so a failing run comes back as an exit code
    // and error text that the caller can check.
    return Run_Child(dir, "", [&setup] {
        Common_Link1& cfg = Child_Config("PGMA");
        // An empty setup tests false and is skipped. The call must stay ahead of the tokenizer's
        // construction, which already reads ten tokens: a slot filled later could miss a member
        // named early in the job.
        if (setup) setup(cfg);
        TokenJcl tok(&cfg);
        tvtest::Put_Stream(tok, cfg, "PGMA");
    });
}

// Writes source as PGMA, runs it with the extra configuration lines and returns the token lines.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failed run the caller still compares whatever came out.
std::vector<std::string> Jcl_Stream_Of(const std::string& source, const std::string& extra) {
    Front_Dir dir(extra);
    dir.write("PGMA", source);
    auto r = Jcl_Stream(dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Result_Lines(r);
}

// Runs the reader without the tokenizer. The continuation comes back as a record of its own,
// located at 2:5, so the Q in column 4 is gone while the position still points into the real card.
TEST(CharacteJcl, JoinsAContinuationFromColumn5DroppingColumn4) {
    const std::string source = Lines({
        Card_At({{1, "//A DD DSN=X,"}, {72, "X"}, {73, "SEQ00010"}}),
        Card_At({{1, "//"}, {4, "Q"}, {5, "DISP=SHR"}}),
        Card_At({{1, "//B"}, {72, " "}, {73, "SEQ"}}),  // a blank in column 72 continues nothing
    });
    auto r = tvtest::Run_On_Source(source, [](Common_Link1& cfg) {
        cfg.file_name[50] = "SRC";  // the job's own path slot
        Characte_Jcl reader(&cfg, cfg.pgm_name, ' ');
        tvtest::Put_Records(reader, cfg);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A record carries columns 1 to 71 at most: the 13 characters of the first card plus 58
    // blanks, and the 3 of the last plus 68. The mark in column 72 and the sequence field after it
    // never reach the text.
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"1:1|//A DD DSN=X," + std::string(58, ' '), "2:5|DISP=SHR",
                                                         "3:1|//B" + std::string(68, ' '), "eof 0:0 lines 3"}));
}

TEST(TokenJcl, ScansWordsSeparatorsAndDataLines) {
    struct Case {
        const char* title;
        std::string source;
        std::vector<std::string> tokens;
        std::string extra = "";  // further configuration lines
    };
    // In the last case the slash in A/B is followed by B, so it closes the word "A/" and B starts
    // at column 6. In C//D the first slash is followed by another and the word goes on; the second
    // is followed by D and ends it.
    const std::vector<Case> cases = {
        {"a word ends before '=', '(', ')', ',' and a blank; '.' stays in it",
         Lines({"//DD1 DD DSN=A.B,DISP=(OLD,KEEP)"}),
         {"/ 1:1 T 0", "/ 1:2 T 0", "DD1 1:3 S 0", "DD 1:7 S 0", "DSN 1:10 S 0", "= 1:13 T 0", "A.B 1:14 S 0",
          ", 1:17 T 0", "DISP 1:18 S 0", "= 1:22 T 0", "( 1:23 T 0", "OLD 1:24 S 0", ", 1:27 T 0", "KEEP 1:28 S 0",
          ") 1:32 T 0", "lines 1 1 comments 0 0"}},
        {"//SYSIN DD * and its data lines: one 'I' token a line, blanks kept",
         Lines({"//SYSIN DD *", "DATA 1", "  SORT FIELDS=(1,4,CH,A)", "/*"}),
         {"/ 1:1 T 0", "/ 1:2 T 0", "SYSIN 1:3 S 0", "DD 1:9 S 0", "* 1:12 S 0", "DATA 1 2:1 I 0",
          "  SORT FIELDS=(1,4,CH,A) 3:1 I 0", "/ 4:1 T 0", "* 4:2 S 0", "lines 4 4 comments 2 0"}},
        {"a continued word ends at the line end: the continuation is a word of its own",
         Lines({Card_At({{1, "// EXEC PGM=X,PARM=ABC"}, {72, "X"}}), Card_At({{1, "//"}, {4, "Q"}, {5, "DEF"}})}),
         {"/ 1:1 T 0", "/ 1:2 T 0", "EXEC 1:4 S 0", "PGM 1:9 S 0", "= 1:12 T 0", "X 1:13 S 0", ", 1:14 T 0",
          "PARM 1:15 S 0", "= 1:19 T 0", "ABC 1:20 S 0", "DEF 2:5 S 0", "lines 2 2 comments 0 0"}},
        {"a '/' ends a word unless '/' or '*' follows; the configured quote ends a word, the other one does not",
         "// A/B C//D E/*F G'H I\"J",
         {"/ 1:1 T 0", "/ 1:2 T 0", "A/ 1:4 S 0", "B 1:6 S 0", "C// 1:8 S 0", "D 1:11 S 0", "E/*F 1:13 S 0",
          "G 1:18 S 0", "' 1:19 T 0", "H 1:20 S 0", "I\"J 1:22 S 0", "lines 1 1 comments 0 0"},
         // both quote characters in one file: run mode '0' reads on without the quote dialogue
         "SW_INFO1_CROSS 0\n"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure, including one raised inside Jcl_Stream_Of.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Jcl_Stream_Of(c.source, c.extra), c.tokens);
    }
}

TEST(TokenJcl, OpensTheProcedureOfAnExecStatementAtTheNextLine) {
    Front_Dir dir;
    dir.write("PGMA", Lines({"//STEP1 EXEC MYPROC", "//STEP2 EXEC PGM=IEFBR14", "// EXEC PROC=LASTP"}));
    dir.write("PROCS/MYPROC.PRC", Lines({"//PS EXEC PGM=X"}));
    dir.write("PROCS/LASTP.PRC", "//LS EXEC PGM=Y");  // opened at the end of the job
    auto r = Jcl_Stream(dir, [](Common_Link1& cfg) {
        // Slot 54 gives the folder and slot 55 the extension, so MYPROC is found as
        // PROCS/MYPROC.PRC.
        cfg.file_name[54] = "PROCS";
        cfg.file_name[55] = "PRC";
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{
                  "/ 1:1 T 0", "/ 1:2 T 0", "STEP1 1:3 S 0", "EXEC 1:9 S 0", "MYPROC 1:14 S 0",  //
                  "/ 1:1 T 0 @MYPROC", "/ 1:2 T 0 @MYPROC", "PS 1:3 S 0 @MYPROC", "EXEC 1:6 S 0 @MYPROC",
                  "PGM 1:11 S 0 @MYPROC", "= 1:14 T 0 @MYPROC", "X 1:15 S 0 @MYPROC",  //
                  "/ 2:1 T 0", "/ 2:2 T 0", "STEP2 2:3 S 0", "EXEC 2:9 S 0", "PGM 2:14 S 0", "= 2:17 T 0",
                  "IEFBR14 2:18 S 0",  //
                  "/ 3:1 T 0", "/ 3:2 T 0", "EXEC 3:4 S 0", "PROC 3:9 S 0", "= 3:13 T 0", "LASTP 3:14 S 0",  //
                  "/ 1:1 T 0 @LASTP", "/ 1:2 T 0 @LASTP", "LS 1:3 S 0 @LASTP", "EXEC 1:6 S 0 @LASTP",
                  "PGM 1:11 S 0 @LASTP", "= 1:14 T 0 @LASTP", "Y 1:15 S 0 @LASTP", "lines 3 5 comments 0 0"}));
    // The base's placeholder line for every token that Token_Next reads: the
    // tokens after the ten that construction reads, and the end of the source.
    std::size_t placeholders = 0;
    for (std::size_t at = r.out.find(" token : Token_Replace Dummy execute "); at != std::string::npos;
         at = r.out.find(" token : Token_Replace Dummy execute ", at + 1)) {
        ++placeholders;
    }
    // The stream above has 32 tokens; less the ten read at construction, plus one read that meets
    // the end, that makes 23. Adding a token to the job or its procedures changes the 32.
    EXPECT_EQ(placeholders, 32u - 10u + 1u);
    EXPECT_NE(r.out.find("***  tokenjcl start (TOKEN)  ***  \n"), std::string::npos);
    EXPECT_NE(r.out.find("  tokenjcl  end  \n"), std::string::npos);
}

// The member name comes from the parentheses, so CARDS is found as LIB/CARDS.TXT through slots 52
// and 53. Its line arrives whole as one 'I' token, not as words, and only after the DD statement's
// remaining operands such as DISP=SHR.
TEST(TokenJcl, OpensTheSysinMemberOfADdStatement) {
    Front_Dir dir;
    dir.write("PGMA", Lines({"//SYSIN DD DSN=A.B(CARDS),DISP=SHR", "//OUT DD SYSOUT=*"}));
    dir.write("LIB/CARDS.TXT", Lines({"SORT FIELDS=COPY"}));
    auto r = Jcl_Stream(dir, [](Common_Link1& cfg) {
        cfg.file_name[52] = "LIB";
        cfg.file_name[53] = "TXT";
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"/ 1:1 T 0", "/ 1:2 T 0", "SYSIN 1:3 S 0", "DD 1:9 S 0", "DSN 1:12 S 0",
                                        "= 1:15 T 0", "A.B 1:16 S 0", "( 1:19 T 0", "CARDS 1:20 S 0", ") 1:25 T 0",
                                        ", 1:26 T 0", "DISP 1:27 S 0", "= 1:31 T 0", "SHR 1:32 S 0",
                                        "SORT FIELDS=COPY 1:1 I 0 @CARDS", "/ 2:1 T 0", "/ 2:2 T 0", "OUT 2:3 S 0",
                                        "DD 2:7 S 0", "SYSOUT 2:10 S 0", "= 2:16 T 0", "* 2:17 S 0",
                                        "lines 2 3 comments 1 0"}));
}

// A refused name costs a warning, not the run: its tokens stay in the stream and reading goes on
// at the next line. Refusing PGMA keeps the job from including itself without end.
TEST(TokenJcl, OpensNoMemberOutsideItsNameRule) {
    Front_Dir dir;
    dir.write("PGMA", Lines({
                          "// EXEC A\\B",    // not one path component
                          "// EXEC PGMA",    // the job itself
                          "// EXEC ENDP",    // a procedure whose last statement names nothing
                          "XDATA",
                      }));
    // The bare EXEC leaves no name behind when ENDP ends, so XDATA on the job's next line must
    // come out as a data line and not be taken for a procedure name.
    dir.write("ENDP", Lines({"// EXEC"}));
    auto r = Jcl_Stream(dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"/ 1:1 T 0", "/ 1:2 T 0", "EXEC 1:4 S 0", "A\\B 1:9 S 0", "/ 2:1 T 0",
                                        "/ 2:2 T 0", "EXEC 2:4 S 0", "PGMA 2:9 S 0", "/ 3:1 T 0", "/ 3:2 T 0",
                                        "EXEC 3:4 S 0", "ENDP 3:9 S 0", "/ 1:1 T 0 @ENDP", "/ 1:2 T 0 @ENDP",
                                        "EXEC 1:4 S 0 @ENDP", "XDATA 4:1 I 0", "lines 4 5 comments 1 0"}));
    const std::string warn = " COPYメンバ展開対象外";
    // The comparison covers the whole warning list, so it also proves that neither ENDP nor its
    // nameless EXEC is warned about.
    EXPECT_EQ(tvtest::Warning_Lines(dir),
              (std::vector<std::string>{"PGMA token 540 A\\B" + warn, "PGMA token 540 PGMA" + warn}));
}

}  // namespace
