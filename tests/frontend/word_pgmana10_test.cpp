// The merge into pgmana10.dat run on the word object of one analysed program
// over a file prepared by hand (the work copy's sequence check, short lines,
// lines that end with a bare LF, the open failures, numbers beyond the six
// digits), and the literal cut on its own.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::Add_Item;
using tvtest::crlf;
using tvtest::kPause;

const std::string& kHeader = tvtest::kPgmana10Header;

// PGMA takes A-CODE from CPYA and names it in its procedure division. No
// statement engine runs here: the item is marked referenced, with no literal.
void Write_Program(const Sample_Dir& dir) {
    dir.source("PGMA", Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."), Card(" DATA DIVISION."),
                              Card(" WORKING-STORAGE SECTION."), Card(" COPY CPYA."), Card(" PROCEDURE DIVISION."),
                              Card(" MAIN-PARA."), Card("     MOVE 1 TO A-CODE."), Card("     STOP RUN.")}));
    dir.member("CPYA", Lines({Card(" 01  A-REC."), Card("     05  A-CODE   PIC 9(2).")}));
    dir.write("COPYCROSS.DAT", "CPY*\r\n");
}

// Runs the merge of PGMA over the given pgmana10.dat.
Child_Result Merge(const Sample_Dir& dir, const std::string& old_file) {
    dir.write("pgmana10.dat", old_file);
    return Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg); });
    });
}

TEST(Pgmana10Merge, AWorkCopyWhoseKeyGoesDownEndsTheRunWithTheSequenceError) {
    Sample_Dir dir;
    Write_Program(dir);
    // CPYB's block stands before the lower CPYA.
    const std::string old_file = crlf(kHeader + "\n" +
                                      "CPYB\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n"
                                      "CPYB\t000001\tB-X\t000001\t2\t9(2)\t\t\t\t\t\n"
                                      "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n");
    const Child_Result r = Merge(dir, old_file);
    EXPECT_EQ(r.exit_code, 9);
    EXPECT_EQ(r.err, " Word : 004 : pgmana10 file seql error : word : 5749\n"
                     " prev : CPYB000001\n"
                     " current  : CPYA000000 : *1\n" +
                         kPause);
    // The work copy holds the file as it was.
    EXPECT_EQ(dir.read("pgmana10w.dat"), old_file);
}

TEST(Pgmana10Merge, AnOldLineWithoutItsSixFieldsEndsTheRunWithTheSequenceError) {
    struct Case {
        const char* what;
        std::string line;     // after the header line
        std::string current;  // the third line of the message
    };
    const Case cases[] = {
        {"five TABs", "CPYA\t000000\t*1\t000000\t0\t\r\n", " current  : CPYA000000 : *1"},
        {"an empty line", "\r\n", " current  :  : "},
        {"an empty line without CR", "\n", " current  :  : "},
        {"a last line without line end", "CPYA\t000000\t*1", " current  : CPYA : *1"},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir);
        const Child_Result r = Merge(dir, crlf(kHeader + "\n") + c.line);
        EXPECT_EQ(r.exit_code, 9) << c.what;
        EXPECT_EQ(r.err, " Word : 004 : pgmana10 file seql error : word : 5749\n prev :  copy 順番\n" + c.current + "\n" +
                             kPause)
            << c.what;
    }
}

TEST(Pgmana10Merge, OldLinesEndingWithABareLfAreMergedAndWrittenWithCrLf) {
    Sample_Dir dir;
    Write_Program(dir);
    // PGMX's block of CPYA, its lines ended by LF alone, the last one by nothing.
    // The cumulative column is split at every comma when it is read back, a
    // comma inside a literal too: 'A,B' comes back as 'A and B'.
    const std::string old_file = kHeader + "\n" +
                                 "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n"
                                 "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                 "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\n"
                                 "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t,'A,B',7\t<I>\t,'A,B',7\t<I>\t";
    const Child_Result r = Merge(dir, old_file);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana10.dat"), crlf(kHeader + "\n" +
                                             "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\tPGMA\t\t\n"
                                             "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\tM\tI\t\n"
                                             "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\t\t\n"
                                             "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t,'A,7,B'\t<I>\t,'A,B',7\t<I>\t\t<I>\t\n"));
    // The work copy is the old file byte for byte.
    EXPECT_EQ(dir.read("pgmana10w.dat"), old_file);
}

// A block of PGMX's lines after A-CODE, each gaining the empty pair of PGMA:
// every line as it is without its line end (a CR at the very end of the file
// is a byte of the line), then the pair and CR LF.
std::string Each_Line_Extended(const std::string& lines) {
    std::string out;
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::size_t nl = lines.find('\n', at);
        std::string text = lines.substr(at, (nl == std::string::npos ? lines.size() : nl) - at);
        if (nl != std::string::npos && !text.empty() && text.back() == '\r') text.pop_back();
        out += text + "\t\t\r\n";
        at = nl == std::string::npos ? lines.size() : nl + 1;
    }
    return out;
}

// The merge reads the work copy in blocks of 16 KB. A line placed so that a
// block ends at its telling bytes is merged as any other line.
TEST(Pgmana10Merge, LinesCutByTheEndOfABlockOfTheWorkCopyAreMergedWhole) {
    constexpr std::size_t kBlock = 16 * 1024;
    const std::string head = crlf(kHeader + "\n" +
                                  "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n"
                                  "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                  "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\n"
                                  "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t,'A,B',7\t<I>\t,'A,B',7\t<I>\t\n");
    const std::string merged_head = crlf(kHeader + "\n" +
                                         "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\tPGMA\t\t\n"
                                         "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\tM\tI\t\n"
                                         "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\t\t\n"
                                         "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t,'A,7,B'\t<I>\t,'A,B',7\t<I>\t\t<I>\t\n");
    // The six fields of PGMX's line of the given number.
    auto fields = [](int number) {
        std::string digits = std::to_string(number);
        digits.insert(0, 6 - digits.size(), '0');
        return "CPYA\t000001\tF-" + digits + "\t" + digits + "\t1\tX\t";
    };
    const std::string next = fields(9000) + "'N'\t\t";
    struct Case {
        const char* what;
        std::string end;  // the end of a line and the lines after it ...
        std::size_t cut;  // ... of which this byte is the first of the second block
    };
    const Case cases[] = {
        {"a CR and its LF in two blocks", "'E'\t\t\r\n", 6},
        {"an LF alone at the end of a block", "'E'\t\t\n" + next + "\r\n", 6},
        {"a CR inside a column at the end of a block", "'E\rF'\t\t\r\n", 3},
        {"the sixth TAB at the end of a block", "'E'\t\t\r\n" + next + "\r\n", 7 + fields(9000).size()},
        {"a member in two blocks", "'E'\t\t\r\n" + next + "\r\n", 7 + 2},
        {"a line longer than two blocks", "'E'\t\t\r\n" + fields(9000) + std::string(2 * kBlock + 100, 'L') + "\r\n",
         7 + 10},
        {"a last line ending in a CR at the end of the file", "'E'\t\t\r", 6},
    };
    for (const Case& c : cases) {
        // Lines up to near the end of the first block, then one whose move
        // column is long enough to put the case's byte where the block ends.
        std::string lines;
        int number = 3;
        while (head.size() + lines.size() + 300 < kBlock) {
            lines += fields(number) + "'" + std::string(static_cast<std::size_t>(number % 50), 'Q') + "'\t\t\r\n";
            ++number;
        }
        const std::string pad_fields = fields(number);
        const std::size_t pad = kBlock - c.cut - head.size() - lines.size() - pad_fields.size();
        lines += pad_fields + "'" + std::string(pad - 1, 'P') + c.end;
        const std::string old_file = head + lines;
        ASSERT_EQ(old_file.substr(kBlock - c.cut, c.end.size()), c.end) << c.what;

        Sample_Dir dir;
        Write_Program(dir);
        const Child_Result r = Merge(dir, old_file);
        EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(dir.read("pgmana10.dat"), merged_head + Each_Line_Extended(lines)) << c.what;
        EXPECT_EQ(dir.read("pgmana10w.dat"), old_file) << c.what;
    }
}

TEST(Pgmana10Merge, TheCumulativeColumnsTakeEachEntryOnceInByteOrderWithTheMarkFirst) {
    // Columns of a file written elsewhere: entries out of order, repeated,
    // empty, and the mark among them. The merged columns hold the old entries
    // and the program's own, each once, the mark first; the old program's
    // pair stays as it was.
    const std::string old_file = crlf(kHeader + "\n" +
                                      "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n"
                                      "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                      "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\n"
                                      "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\tZ,'A',Z,<M>,B\tX,,<I>,X\tZ,'A'\tX\t\n");
    const std::string merged = crlf(kHeader + "\n" +
                                    "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\tPGMA\t\t\n"
                                    "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\tM\tI\t\n"
                                    "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\t\t\n"
                                    "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t<M>,'A',B,Z\t<I>,X\tZ,'A'\tX\t\t<I>\t\n");
    Sample_Dir dir;
    Write_Program(dir);
    const Child_Result r = Merge(dir, old_file);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana10.dat"), merged);
}

TEST(Pgmana10Merge, AFileThatCannotBeOpenedEndsTheRunWithItsLineNumber) {
    struct Case {
        const char* what;
        const char* folder;  // a folder made where a file should be
        bool old_file;
        std::string err;
    };
    const Case cases[] = {
        {"the work copy", "pgmana10w.dat/x", true, "word : 6625 : Define_Open  \npgmana10w.dat cannot open \n"},
        {"a missing pgmana10.dat", nullptr, false, "word : 6626 : Define_Open  \npgmana10.dat cannot open \n"},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir);
        if (c.folder != nullptr) dir.write(c.folder, "");
        if (c.old_file) dir.write("pgmana10.dat", crlf(kHeader + "\n"));
        const Child_Result r = Run_Child(dir, "", [] {
            tvtest::With_Word("PGMA",
                              [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg); });
        });
        EXPECT_EQ(r.exit_code, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        if (!c.old_file) {
            EXPECT_TRUE(dir.exists("pgmana10w.dat")) << c.what;
        }
    }
}

TEST(Pgmana10Merge, AWorkCopyThatCannotBeWrittenEndsTheRun) {
    Sample_Dir dir;
    Write_Program(dir);
    dir.write("pgmana10.dat", crlf(kHeader + "\n"));
    ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/pgmana10w.dat").c_str()), 0);  // a full disk
    const Child_Result r = Merge(dir, crlf(kHeader + "\n"));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "word : 6625 : Define_Write  \npgmana10w.dat cannot write \n");
    // pgmana10.dat is not touched.
    EXPECT_EQ(dir.read("pgmana10.dat"), crlf(kHeader + "\n"));
}

TEST(Pgmana10Merge, TheWorkCopyAndTheMergeAreTheSameWhateverTheWorkCopyIs) {
    // Where pgmana10w.dat is a plain file of the run's own, pgmana10.dat takes
    // its name and is made anew; else it is copied there. Either way the files
    // afterwards hold the bytes of the copy: a link leads the copy to its
    // target and a second name of pgmana10.dat sees the merge written in place.
    namespace fs = std::filesystem;
    const std::string old_file = crlf(kHeader + "\n" + "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n" +
                                      "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t\t\t\t\t\n");
    std::string merged;
    {
        // No work copy yet: the copy.
        Sample_Dir dir;
        Write_Program(dir);
        const Child_Result r = Merge(dir, old_file);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        merged = dir.read("pgmana10.dat");
        ASSERT_EQ(dir.read("pgmana10w.dat"), old_file);
    }
    EXPECT_NE(merged, old_file);
    struct Case {
        const char* what;
        std::function<void(const Sample_Dir&)> setup;  // after pgmana10.dat is written
        const char* work;                              // the file that holds the work copy afterwards
        const char* twin;                              // a second name of pgmana10.dat, or null
    };
    const Case cases[] = {
        {"a work copy of its own", [](const Sample_Dir& d) { d.write("pgmana10w.dat", "PREVIOUS\r\n"); },
         "pgmana10w.dat", nullptr},
        // Written over in place, the old work copy keeps nothing behind the merge.
        {"a work copy of its own longer than the merge",
         [](const Sample_Dir& d) { d.write("pgmana10w.dat", std::string(5000, 'P') + "\r\n"); }, "pgmana10w.dat",
         nullptr},
        {"a work copy that is a link",
         [](const Sample_Dir& d) {
             d.write("keep/target.dat", "PREVIOUS\r\n");
             fs::create_symlink("keep/target.dat", d.path() + "/pgmana10w.dat");
         },
         "keep/target.dat", nullptr},
        {"a pgmana10.dat with a second name",
         [](const Sample_Dir& d) {
             d.write("pgmana10w.dat", "PREVIOUS\r\n");
             fs::create_hard_link(d.path() + "/pgmana10.dat", d.path() + "/twin.dat");
         },
         "pgmana10w.dat", "twin.dat"},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir);
        dir.write("pgmana10.dat", old_file);
        c.setup(dir);
        const Child_Result r = Run_Child(dir, "", [] {
            tvtest::With_Word("PGMA",
                              [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg); });
        });
        EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(dir.read("pgmana10.dat"), merged) << c.what;
        EXPECT_EQ(dir.read(c.work), old_file) << c.what;
        if (c.twin != nullptr) {
            EXPECT_EQ(dir.read(c.twin), merged) << c.what;
        }
    }
}

TEST(Pgmana10Merge, AnOldLineBeyondTheFixedBuffersEndsTheRunWithTheLengthOver) {
    struct Case {
        const char* what;
        std::string line;
        std::string first;  // the first line of the message
    };
    const std::string rest = "\t\t\t\r\n";
    const Case cases[] = {
        {"a member of nine bytes", "CPYAAAAAA\t000000\t*1\t000000\t0\t0\t" + rest,
         "word : 5711 : Define_Strcpy length over "},
        {"a name of 81 bytes", "CPYA\t000001\t" + std::string(81, 'N') + "\t000001\t0\t0\t" + rest,
         "word : 5713 : Define_Strcpy length over "},
        {"a key of 15 bytes", "CPYAAAAA\t000001\tN\t0000001\t0\t0\t" + rest,
         "word : 5715 : Define_Strcat length over "},
        {"2001 bytes before the sixth TAB", "CPYA\t000001\tN\t000001\t0\t" + std::string(2001, 'X') + "\t" + rest,
         "word : 5701 : Define_Strcpy length over "},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir);
        const Child_Result r = Merge(dir, crlf(kHeader + "\n") + c.line);
        EXPECT_EQ(r.exit_code, 2) << c.what;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first) << c.what;
    }
}

// Items put into the VAR LIST before the analysis, as members' items.
const std::string kMemberX = "CPYX";

void Add_Member_Item(Common_Link1& cfg, Word_Linkage2& lists, const std::string& name, int pos, int line) {
    Var_Node* item = Add_Item(cfg, lists, name, 5, pos, 1);
    item->Set_source(&kMemberX);
    item->Set_pos(pos);
    item->Set_line(line);
}

TEST(Pgmana10Merge, APositionOfSevenDigitsIsWrittenInFullAndNameOnlyItemsAreLeftOut) {
    Sample_Dir dir;
    Write_Program(dir);
    dir.write("pgmana10.dat", crlf(kHeader + "\n"));
    const Child_Result r = Run_Child(dir, "", [] {
        auto fill = [](Common_Link1& cfg, Word_Linkage2& lists) {
            Add_Member_Item(cfg, lists, "X-FILE", 0, 0);  // a file name: no line
            Add_Member_Item(cfg, lists, "X-BIG", 1234567, 3);
        };
        tvtest::With_Word_Lists("PGMA", fill,
                                [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg); });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana10.dat"), crlf(kHeader + "\n" +
                                             "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMA\t\t\n"
                                             "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                             "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\n"
                                             "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t\t<I>\t\t<I>\t\n"
                                             "CPYX\t000000\t*1\t000000\t0\t0\t累積\t\tPGMA\t\t\n"
                                             "CPYX\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                             "CPYX\t1234567\tX-BIG\t000003\t1\t\t\t\t\t\t\n"));
}

TEST(Pgmana10Merge, ALineNumberAboveSixDigitsEndsTheRunWithTheLengthOver) {
    Sample_Dir dir;
    Write_Program(dir);
    dir.write("pgmana10.dat", crlf(kHeader + "\n"));
    const Child_Result r = Run_Child(dir, "", [] {
        auto fill = [](Common_Link1& cfg, Word_Linkage2& lists) { Add_Member_Item(cfg, lists, "X-FAR", 1, 1000000); };
        tvtest::With_Word_Lists("PGMA", fill,
                                [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg); });
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "word : 5863 : Define_Strcpy length over \n a : 7 b : 0 c : 6\n a : 1000000\n b : \n");
}

TEST(LiteralLimitCut, CutsToTheLimitKeepingADoubleByteCharacterWhole) {
    Sample_Dir dir;
    Write_Program(dir);
    const Child_Result r = Run_Child(dir, "", [] {
        tvtest::With_Word("PGMA", [](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
            struct Case {
                unsigned limit;
                std::string text;
            };
            const Case cases[] = {
                {0, "'ABCDEFGHIJ'"}, {5, "'ABC'"}, {5, "ABCDEFGHIJ"}, {5, "ABCD漢字"}, {5, "ABC漢字"}, {1, "漢字"},
            };
            for (const Case& c : cases) {
                cfg.limit_length_literal = c.limit;
                Put_Result(word.Literal_Limit_Cut(&cfg, c.text));
            }
        });
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result, "'ABCDEFGHIJ'\n'ABC'\nABCDE注意\nABCD漢注意\nABC漢注意\n漢注意\n");
    // One warning for each cut literal.
    const std::vector<std::string> warnings = tvtest::Warning_Lines(dir);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "PGMA word 5965 ABCDEFGHIJ 長さ制限指定によりリテラルは短く切られて表示されます");
}

}  // namespace
