// The COPY cross reference pgmana10.dat of the real tool in the COPY
// cross-reference mode: small working folders with programs and COPY members,
// the file compared byte for byte with the expected files in pgmana10/ beside
// this source, and every line checked for its one CR LF and its column count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;
using tvtest::RunResult;

const std::string kHeader = crlf(tvtest::kPgmana10Header + "\n");
const std::string kCutMessage = "長さ制限指定によりリテラルは短く切られて表示されます";

// The expected file of a case.
std::string Expected(const std::string& name) {
    return tvtest::read_file(tvtest::source_dir() + "/tests/run/pgmana10/" + name);
}

// A line in fixed columns: sequence number in columns 1-6, the text from
// column 7, blanks up to column 72.
std::string Card(const std::string& text) {
    std::string line = "000000" + text;
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + "\r\n";
}

std::string Cards(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += Card(l);
    return s;
}

// A program: the given WORKING-STORAGE lines, then the procedure division's
// statements in one paragraph.
std::string Program(const std::string& name, const std::vector<std::string>& data,
                    const std::vector<std::string>& statements) {
    std::vector<std::string> lines = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. " + name + ".", " DATA DIVISION.",
                                      " WORKING-STORAGE SECTION."};
    lines.insert(lines.end(), data.begin(), data.end());
    lines.push_back(" PROCEDURE DIVISION.");
    lines.push_back(" MAIN-PARA.");
    for (const auto& s : statements) lines.push_back("     " + s);
    lines.push_back("     STOP RUN.");
    return Cards(lines);
}

// A working folder of the COPY cross-reference mode: the program list, the
// control file, the sample's reserved words; programs in SRC, members in CPY.
class Cross_Dir : public tvtest::Tool_Dir {
public:
    Cross_Dir(const std::string& pgmlist, const std::string& control, const std::string& envdef = "")
        : Tool_Dir("SW_INFO1_CROSS 0\nFILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\n" + envdef,
                   crlf("PGMA,C,Y,,,,A\nPGMB,C,Y,,,,B\nPGMC,C,Y,,,,C\nPGMD,C,Y,,,,D\n")) {
        write("COPYCROSS.DAT", crlf(control));
        write("PGMLIST.DAT", crlf(pgmlist));
    }
    void program(const std::string& name, const std::vector<std::string>& data,
                 const std::vector<std::string>& statements) const {
        write("SRC/" + name, Program(name, data, statements));
    }
    void member(const std::string& name, const std::vector<std::string>& lines) const {
        write("CPY/" + name, Cards(lines));
    }
    RunResult run() const { return Tool_Dir::run(""); }
};

// Every line of the file ends with one CR LF and holds no other CR or LF; every
// line of a member block holds the six fields, the cumulative pair and one pair
// per program that its "*1" line names. The problems found, one a line.
std::string Layout_Problems(const std::string& file) {
    std::string problems;
    std::size_t at = 0;
    int pairs = 0;
    int number = 0;
    while (at < file.size()) {
        ++number;
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) {
            problems += "line " + std::to_string(number) + " has no CR LF\n";
            break;
        }
        const std::string line = file.substr(at, end - at);
        at = end + 2;
        if (line.find_first_of("\r\n") != std::string::npos) {
            problems += "line " + std::to_string(number) + " holds a CR or LF\n";
        }
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        if (from != line.size()) problems += "line " + std::to_string(number) + " does not end with a TAB\n";
        if (number == 1) continue;  // the header line
        if (fields.size() >= 3 && fields[2] == "*1") pairs = static_cast<int>(fields.size() - 8) / 2;
        const std::size_t want = 8 + 2 * static_cast<std::size_t>(pairs);
        if (fields.size() != want) {
            problems += "line " + std::to_string(number) + " has " + std::to_string(fields.size()) +
                        " fields, not " + std::to_string(want) + "\n";
        }
    }
    return problems;
}

void Expect_File(const Cross_Dir& dir, const std::string& expected_name) {
    const std::string got = dir.read("pgmana10.dat");
    EXPECT_EQ(got, Expected(expected_name)) << expected_name;
    EXPECT_EQ(Layout_Problems(got), "") << expected_name;
}

// Members of the cases.
const std::vector<std::string> kMemberA = {" 01  A-REC.", "     05  A-CODE   PIC 9(2).", "     05  A-NAME   PIC X(10).",
                                           "     05  A-NEW    PIC X(1)."};
const std::vector<std::string> kMemberB = {" 01  B-REC.", "     05  B-X      PIC 9(2)."};
const std::vector<std::string> kMemberC = {" 01  C-REC.", "     05  C-ONE    PIC X(2).", "     05  C-LAST   PIC X(3)."};
const std::vector<std::string> kMemberD = {" 01  D-REC       PIC X(4)."};

TEST(CopyCrossReference, TheFirstMergeWritesEachBlockWithItsHeaderLines) {
    Cross_Dir dir("PGMA\n", "CPY*\n");
    dir.member("CPYA", kMemberA);
    dir.member("CPYB", kMemberB);
    dir.program("PGMA", {" COPY CPYB.", " COPY CPYA."},
                {"MOVE 'AB' TO A-NAME.", "MOVE A-NAME TO B-X.", "IF A-CODE = 1 OR 2 DISPLAY A-CODE.",
                 "MOVE 7 TO A-NEW."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Expect_File(dir, "first_merge.dat");
    // The work copy holds the file as it was before the merge.
    EXPECT_EQ(dir.read("pgmana10w.dat"), kHeader);
}

TEST(CopyCrossReference, ALaterProgramExtendsTheBlocksItUsesAndLeavesTheOthers) {
    // PGMB stands twice in the list and is merged once. PGMA leaves out A-CODE
    // and A-NEW of CPYA, so PGMB adds a line inside the block and one after its
    // last line; PGMB leaves out the last line of CPYC, which then gets an empty
    // pair; CPYD is PGMA's alone and stays as it was; CPYB is new with PGMB.
    Cross_Dir dir("PGMB\nPGMA\nPGMB\n", "CPY*\n");
    dir.member("CPYA", kMemberA);
    dir.member("CPYB", kMemberB);
    dir.member("CPYC", kMemberC);
    dir.member("CPYD", kMemberD);
    dir.program("PGMA",
                {" COPY CPYA REPLACING ==05  A-CODE   PIC 9(2).== BY ==  ==",
                 "                      ==05  A-NEW    PIC X(1).== BY ==  ==.",
                 " COPY CPYC.", " COPY CPYD."},
                {"MOVE 'AB' TO A-NAME.", "MOVE 'X' TO C-LAST.", "IF D-REC = 'DDDD' DISPLAY D-REC."});
    dir.program("PGMB",
                {" COPY CPYA.", " COPY CPYB.", " COPY CPYC REPLACING ==05  C-LAST   PIC X(3).== BY ==  ==."},
                {"MOVE 'CD' TO A-NAME.", "MOVE 5 TO B-X A-CODE.", "IF A-NEW = 'N' DISPLAY C-ONE."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "second_program.dat");
}

TEST(CopyCrossReference, ALaterProgramWithOtherItemsOfAMemberExtendsItsOldBlock) {
    // PGMA's CPYM lacks M-THREE, PGMB's lacks M-TWO. PGMB extends the block
    // that PGMA wrote: its "*1" and "*2" lines get PGMB's pair heads, M-REC and
    // M-ONE merge (the cumulative columns gather both programs' entries), the
    // old line M-TWO that PGMB does not have gets an empty pair, and the new
    // line M-THREE after the block's last line gets its cumulative pair, an
    // empty pair for PGMA and PGMB's pair.
    Cross_Dir dir("PGMA\nPGMB\n", "CPY*\n");
    dir.member("CPYM", {" 01  M-REC.", "     05  M-ONE    PIC X(2).", "     05  M-TWO    PIC X(3).",
                        "     05  M-THREE  PIC X(4)."});
    dir.program("PGMA", {" COPY CPYM REPLACING ==05  M-THREE  PIC X(4).== BY ==  ==."}, {"MOVE 'A' TO M-ONE."});
    dir.program("PGMB", {" COPY CPYM REPLACING ==05  M-TWO    PIC X(3).== BY ==  ==."},
                {"MOVE 'B' TO M-THREE.", "IF M-ONE = 'Q' DISPLAY M-ONE."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "extend_block.dat");
}

TEST(CopyCrossReference, OnlyMembersOfThePlainControlLinesAndNoneOfTheHashLinesAreSelected) {
    // "*" matches every member and the program's own name too; "#CPYB" leaves
    // CPYB out although "*" matches it.
    Cross_Dir dir("PGMA\n", "*\n#CPYB\n");
    dir.member("CPYA", kMemberA);
    dir.member("CPYB", kMemberB);
    dir.program("PGMA", {" 01  W-OWN   PIC X(3).", " COPY CPYA.", " COPY CPYB."},
                {"MOVE 'AB' TO A-NAME W-OWN B-X."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "selection.dat");
}

TEST(CopyCrossReference, ItemsOfOneSourceLineMakeOneLineWithTheFieldsOfTheFirstAfterTheSort) {
    // Two items on line 2 of CPYS, and the member included twice under other
    // names: the key order puts S-2 first among the line-2 items.
    Cross_Dir dir("PGMA\n", "CPY*\n");
    dir.member("CPYS", {" 01  S-REC.", "     05  S-1  PIC X.   05  S-2  PIC 9(3)."});
    dir.program("PGMA", {" COPY CPYS.", " COPY CPYS REPLACING S-REC BY T-REC S-1 BY T-1 S-2 BY T-2."},
                {"MOVE 'Q' TO T-1.", "IF S-2 = 9 DISPLAY S-REC."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "same_line.dat");
}

TEST(CopyCrossReference, LongLiteralsAreCutToTheLimitAndWarnedEachTime) {
    // The limit 5: ten characters keep five bytes; a double-byte character whose
    // lead byte is the fifth byte stays whole. A TAB inside a literal becomes a
    // blank, so it cannot shift the fields of its line.
    Cross_Dir dir("PGMA\n", "CPY*\n", "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 5\n");
    dir.member("CPYL", {" 01  L-REC.", "     05  L-TEN    PIC X(10).", "     05  L-KANJI  PIC X(10)."});
    dir.program("PGMA", {" COPY CPYL."},
                {"MOVE 'ABCDEFGHIJ' TO L-TEN.", "MOVE 'ABC漢D' TO L-KANJI.", "IF L-TEN = 'ABCDEFGHIJ' OR 'A\tB'",
                 "    DISPLAY L-TEN."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "literal_cut.dat");
    // One warning for every cut, in the order the records take the literals:
    // the move column of L-TEN, its inq column, then L-KANJI.
    const std::string tail = " " + kCutMessage + "\r\n";
    EXPECT_EQ(dir.warnings(), "PGMA word 5965 'ABCDEFGHIJ'" + tail + "PGMA word 5965 'ABCDEFGHIJ'" + tail +
                                  "PGMA word 5965 'ABC漢D'" + tail);
}

TEST(CopyCrossReference, ThreeProgramsInOneRunKeepOneCrLfPerLineAndTheirColumnCounts) {
    // PGMD takes nothing from a selected member: the file stays as it is and the
    // work copy holds the same bytes.
    Cross_Dir dir("PGMC\nPGMD\nPGMB\nPGMA\n", "CPY*\n");
    dir.member("CPYA", kMemberA);
    dir.member("CPYB", kMemberB);
    dir.program("PGMA", {" COPY CPYA."}, {"MOVE 1 TO A-CODE.", "IF A-NAME = 'N1' DISPLAY A-NAME."});
    dir.program("PGMB", {" COPY CPYB.", " COPY CPYA."}, {"MOVE 2 TO A-CODE.", "MOVE A-CODE TO B-X."});
    dir.program("PGMC", {" COPY CPYA."}, {"MOVE 'C' TO A-NEW.", "IF A-CODE = 3 DISPLAY A-CODE."});
    dir.program("PGMD", {" 01  W-D   PIC X."}, {"MOVE 'D' TO W-D."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "three_programs.dat");
    EXPECT_EQ(dir.read("pgmana10w.dat"), dir.read("pgmana10.dat"));
}

TEST(CopyCrossReference, ALineMergedAgainHasItsEntriesSplitAtEveryComma) {
    // K-X takes 'A,B' from PGMA: merged into by PGMB, its entries are split
    // at the comma before 'AA' joins them; 'E,F' from PGMC stays whole, as
    // 'C,D' does in K-Y, which PGMC alone writes. The work copy holds the file
    // as PGMA and PGMB left it.
    Cross_Dir dir("PGMA\nPGMB\nPGMC\n", "CPY*\n");
    dir.member("CPYK", {" 01  K-REC.", "     05  K-X      PIC X(5).", "     05  K-Y      PIC X(5)."});
    dir.program("PGMA", {" COPY CPYK."}, {"MOVE 'A,B' TO K-X."});
    dir.program("PGMB", {" COPY CPYK."}, {"MOVE 'AA' TO K-X."});
    dir.program("PGMC", {" COPY CPYK."}, {"MOVE 'E,F' TO K-X.", "MOVE 'C,D' TO K-Y."});
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Expect_File(dir, "comma_split.dat");
    EXPECT_EQ(dir.read("pgmana10w.dat"), Expected("comma_split_work.dat"));
}

TEST(CopyCrossReference, ARunThatMergesNothingLeavesAnEarlierWorkCopyAlone) {
    struct Case {
        const char* what;
        std::string pgmlist;
    };
    const Case cases[] = {
        {"no program listed", "#PGMA\n"},
        {"only a name that is refused", "BAD/NAME\n"},
    };
    for (const Case& c : cases) {
        Cross_Dir dir(c.pgmlist, "CPY*\n");
        dir.write("pgmana10w.dat", "an earlier work copy\r\n");
        const RunResult r = dir.run();
        EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(dir.read("pgmana10.dat"), kHeader) << c.what;
        EXPECT_EQ(dir.read("pgmana10w.dat"), "an earlier work copy\r\n") << c.what;
    }
}

TEST(CopyCrossReference, ARunEndedByAnErrorWritesBothFilesWithEveryMergeDone) {
    // PGMA merges CPYA, PGMB CPYC with a name of more than 80 bytes; PGMC ends
    // the run. In its analysis (a missing member, and Z) the file holds both
    // merges and the work copy PGMA's; in its merge both hold both merges:
    // the merge ends on the long name once it has built the record of C-ONE,
    // the line before it, with the warnings of its literals.
    struct Case {
        const char* what;
        std::vector<std::string> pgmc_data;
        std::string input;
        std::string err_end;   // the end of the error stream
        std::string work;      // the expected work copy
        std::string warnings;  // PGMC's
    };
    const std::string tail = " " + kCutMessage + "\r\n";
    const std::string long_name = "C-LONG-" + std::string(50, 'A') + std::string(38, 'B');
    const Case cases[] = {
        {"in the analysis", {" COPY CPYZ."}, "Z\n", "", "error_work_one.dat", ""},
        {"in the merge", {" COPY CPYA.", " COPY CPYC."}, "",
         "word : 5713 : Define_Strcpy length over \n a : 95 b : 0 c : 80\n a : " + long_name + "\n b : \n",
         "error_both.dat", "PGMC word 5965 'CCCCCCCC'" + tail + "PGMC word 5965 'EEEEEEEE'" + tail},
    };
    for (const Case& c : cases) {
        Cross_Dir dir("PGMA\nPGMB\nPGMC\n", "CPY*\n", "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 5\n");
        dir.member("CPYA", kMemberA);
        dir.member("CPYC", {" 01  C-REC.", "     05  C-ONE    PIC X(8).",
                            "     05  C-LONG-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                            "-    BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB PIC X.", "     05  C-LAST   PIC X(8)."});
        dir.program("PGMA", {" COPY CPYA."}, {"MOVE 'AAAAAAAA' TO A-NAME."});
        dir.program("PGMB", {" COPY CPYC."}, {"MOVE 'BBBBBBBB' TO C-LAST."});
        dir.program("PGMC", c.pgmc_data,
                    {"MOVE 'CCCCCCCC' TO A-NAME.", "MOVE 'EEEEEEEE' TO C-ONE.", "MOVE 'DDDDDDDD' TO C-LAST."});
        const RunResult r = dir.Tool_Dir::run(c.input);
        EXPECT_EQ(r.exit_code, 2) << c.what;
        EXPECT_TRUE(r.err.ends_with(c.err_end)) << c.what << "\n" << r.err;
        Expect_File(dir, "error_both.dat");
        EXPECT_EQ(dir.read("pgmana10w.dat"), Expected(c.work)) << c.what;
        EXPECT_EQ(dir.warnings(), "PGMA word 5965 'AAAAAAAA'" + tail + "PGMB word 5965 'BBBBBBBB'" + tail + c.warnings)
            << c.what;
    }
}

TEST(CopyCrossReference, ASelectedMemberWithANameOverEightBytesIsWarnedAndLeftOut) {
    const std::string message = "メンバ名が８バイトを超える為　COPYクロスリファレンスに出力されません";
    for (const std::string member : {"XRECORD99", "漢字漢字漢"}) {
        Cross_Dir dir("PGMA\n", "*\n");
        dir.member("CPYA", kMemberA);
        dir.member(member, kMemberB);
        dir.program("PGMA", {" COPY " + member + ".", " COPY CPYA."}, {"MOVE 'AB' TO A-NAME B-X."});
        const RunResult r = dir.run();
        EXPECT_EQ(r.exit_code, 0) << member << "\n" << r.err;
        Expect_File(dir, "long_member.dat");
        EXPECT_EQ(dir.warnings(), "PGMA word 5861 " + member + " " + message + "\r\n") << member;
    }
}

}  // namespace
