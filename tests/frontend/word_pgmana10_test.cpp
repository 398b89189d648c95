// The merge of analysed programs into the cross reference and the writing of
// its two files (the work copy as before the last merge, the files written in
// place, the open and write failures, a name too long for a line merged into
// again, numbers beyond the six digits), and the literal cut on its own.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/templateV02.h"
#include "frontend/pgmana10_files.h"
#include "frontend/word.h"
#include "model/copy_cross_reference.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "tests/frontend/frontend_test_head.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::Add_Item;
using tvtest::crlf;

const std::string& kHeader = tvtest::kPgmana10Header;

// The programs take A-CODE from CPYA and name it in their procedure division.
// No statement engine runs here: the item is marked referenced, with no
// literal.
void Write_Program(const Sample_Dir& dir, const std::vector<std::string>& names = {"PGMA"}) {
    for (const std::string& name : names) {
        dir.source(name, Lines({Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. " + name + "."),
                                Card(" DATA DIVISION."), Card(" WORKING-STORAGE SECTION."), Card(" COPY CPYA."),
                                Card(" PROCEDURE DIVISION."), Card(" MAIN-PARA."), Card("     MOVE 1 TO A-CODE."),
                                Card("     STOP RUN.")}));
    }
    dir.member("CPYA", Lines({Card(" 01  A-REC."), Card("     05  A-CODE   PIC 9(2).")}));
    dir.write("COPYCROSS.DAT", "CPY*\r\n");
}

// In the child: the programs merged in turn into one cross reference, whose
// files are then written.
void Merge_And_Write(const std::vector<std::string>& programs) {
    Copy_Cross_Reference cross;
    for (const std::string& name : programs) {
        tvtest::With_Word(name,
                          [&](Common_Link1& cfg, WordCob& word, Word_Linkage2&) { word.Write_Pgmana10(&cfg, cross); });
    }
    Pgmana10_Write_Files(*tvtest::Child_Config(programs.back()).files, cross);
}

// The files after PGMX and PGMA: CPYA's block names both, and the work copy
// holds it as PGMX alone left it.
const std::string kAfterPgmx = crlf(kHeader + "\n" +
                                    "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\t\n"
                                    "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t\n"
                                    "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\n"
                                    "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t\t<I>\t\t<I>\t\n");
const std::string kAfterPgma = crlf(kHeader + "\n" +
                                    "CPYA\t000000\t*1\t000000\t0\t0\t累積\t\tPGMX\t\tPGMA\t\t\n"
                                    "CPYA\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\tM\tI\t\n"
                                    "CPYA\t000001\tA-REC\t000001\t2\t\t\t\t\t\t\t\t\n"
                                    "CPYA\t000001\tA-CODE\t000002\t2\t9(2)\t\t<I>\t\t<I>\t\t<I>\t\n");

TEST(Pgmana10Merge, ASecondProgramExtendsTheBlockAndTheWorkCopyHoldsTheFileBeforeIt) {
    Sample_Dir dir;
    Write_Program(dir, {"PGMX", "PGMA"});
    const Child_Result r = Run_Child(dir, "", [] { Merge_And_Write({"PGMX", "PGMA"}); });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.read("pgmana10.dat"), kAfterPgma);
    EXPECT_EQ(dir.read("pgmana10w.dat"), kAfterPgmx);
}

TEST(Pgmana10Merge, TheFilesAreWrittenInPlaceWhateverTheyWereBefore) {
    // Written over in place: a link leads the work copy to its target, a
    // second name of pgmana10.dat sees the merge, and nothing of a longer
    // old file stays behind the new bytes.
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const Sample_Dir&)> setup;
        const char* work;  // the file that holds the work copy afterwards
        const char* twin;  // a second name of pgmana10.dat, or null
    };
    const Case cases[] = {
        {"a work copy of its own", [](const Sample_Dir& d) { d.write("pgmana10w.dat", "PREVIOUS\r\n"); },
         "pgmana10w.dat", nullptr},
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
             d.write("pgmana10.dat", "PREVIOUS\r\n");
             fs::create_hard_link(d.path() + "/pgmana10.dat", d.path() + "/twin.dat");
         },
         "pgmana10w.dat", "twin.dat"},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir, {"PGMX", "PGMA"});
        c.setup(dir);
        const Child_Result r = Run_Child(dir, "", [] { Merge_And_Write({"PGMX", "PGMA"}); });
        EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(dir.read("pgmana10.dat"), kAfterPgma) << c.what;
        EXPECT_EQ(dir.read(c.work), kAfterPgmx) << c.what;
        if (c.twin != nullptr) {
            EXPECT_EQ(dir.read(c.twin), kAfterPgma) << c.what;
        }
    }
}

TEST(Pgmana10Merge, AFileThatCannotBeWrittenEndsTheRunWithItsLineNumber) {
    // The work copy is tried at the start of the run, without a change to it;
    // both files are written at the end, pgmana10.dat first.
    struct Case {
        const char* what;
        std::function<void(const Sample_Dir&)> setup;
        std::string err;
        std::string file;  // pgmana10.dat afterwards
    };
    const Case cases[] = {
        {"a folder where the work copy should be", [](const Sample_Dir& d) { d.write("pgmana10w.dat/x", ""); },
         "word : 6625 : Define_Open  \npgmana10w.dat cannot open \n", ""},
        {"a work copy that no one reads",
         [](const Sample_Dir& d) { ASSERT_EQ(::mkfifo((d.path() + "/pgmana10w.dat").c_str(), 0600), 0); },
         "word : 6625 : Define_Open  \npgmana10w.dat cannot open \n", ""},
        {"a work copy on a full disk",
         [](const Sample_Dir& d) { ASSERT_EQ(::symlink("/dev/full", (d.path() + "/pgmana10w.dat").c_str()), 0); },
         "word : 6625 : Define_Write  \npgmana10w.dat cannot write \n", kAfterPgma},
        {"a folder where pgmana10.dat should be", [](const Sample_Dir& d) { d.write("pgmana10.dat/x", ""); },
         "word : 6638 : Define_Open  \npgmana10.dat cannot open \n", ""},
    };
    for (const Case& c : cases) {
        Sample_Dir dir;
        Write_Program(dir, {"PGMX", "PGMA"});
        c.setup(dir);
        const Child_Result r = Run_Child(dir, "", [] {
            Pgmana10_Check_Files(*tvtest::Child_Config("PGMX").files);
            Merge_And_Write({"PGMX", "PGMA"});
        });
        EXPECT_EQ(r.exit_code, 2) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        if (!c.file.empty()) {
            EXPECT_EQ(dir.read("pgmana10.dat"), c.file) << c.what;
        }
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

// In the child: the program merged with the items that fill adds to its
// lists, then the files written.
void Merge_With_Items(const std::string& program, Copy_Cross_Reference& cross,
                      const std::function<void(Common_Link1&, Word_Linkage2&)>& fill) {
    tvtest::With_Word_Lists(program, fill, [&](Common_Link1& cfg, WordCob& word, Word_Linkage2&) {
        word.Write_Pgmana10(&cfg, cross);
        Pgmana10_Write_Files(*cfg.files, cross);
    });
}

TEST(Pgmana10Merge, APositionOfSevenDigitsIsWrittenInFullAndNameOnlyItemsAreLeftOut) {
    Sample_Dir dir;
    Write_Program(dir);
    const Child_Result r = Run_Child(dir, "", [] {
        Copy_Cross_Reference cross;
        Merge_With_Items("PGMA", cross, [](Common_Link1& cfg, Word_Linkage2& lists) {
            Add_Member_Item(cfg, lists, "X-FILE", 0, 0);  // a file name: no line
            Add_Member_Item(cfg, lists, "X-BIG", 1234567, 3);
        });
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
    const Child_Result r = Run_Child(dir, "", [] {
        Copy_Cross_Reference cross;
        Merge_With_Items("PGMA", cross, [](Common_Link1& cfg, Word_Linkage2& lists) {
            Add_Member_Item(cfg, lists, "X-FAR", 1, 1000000);
        });
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "word : 5863 : Define_Strcpy length over \n a : 7 b : 0 c : 6\n a : 1000000\n b : \n");
}

TEST(Pgmana10Merge, ANameOfMoreThan80BytesEndsTheMergeOfTheNextProgram) {
    // The first program writes the line; the next one, whatever its items,
    // ends the run with the length over of the line's name.
    const std::string name(81, 'N');
    Sample_Dir dir;
    Write_Program(dir, {"PGMX", "PGMA"});
    const Child_Result r = Run_Child(dir, "", [&] {
        Copy_Cross_Reference cross;
        Merge_With_Items("PGMX", cross,
                         [&](Common_Link1& cfg, Word_Linkage2& lists) { Add_Member_Item(cfg, lists, name, 1, 3); });
        Put_Result("PGMX merged");
        Merge_With_Items("PGMA", cross, [](Common_Link1&, Word_Linkage2&) {});
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.result, "PGMX merged\n");
    EXPECT_EQ(r.err, "word : 5713 : Define_Strcpy length over \n a : 81 b : 0 c : 80\n a : " + name + "\n b : \n");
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
