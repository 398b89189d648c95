// The table elements: their line formats, comparisons, listings and the
// registration dialogue of the program information table.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/string_pool.h"
#include "foundation/name_pgm_node.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "platform/files.h"
#include "tests/foundation/expect_fatal.h"
#include "tests/support/run_tool.h"

namespace {

// What a list or tree prints in the mode.
template <class C>
std::string Printed(C& container, int mode) {
    std::ostringstream out;
    container.Print(mode, out);
    return out.str();
}

class TableNodesTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return dir.path() + "/" + name;
    }
    tvtest::WorkDir dir;
};

// ---------------------------------------------------------------- String_Node

TEST_F(TableNodesTest, ControlLinesSplitIntoIncludeAndExcludePatterns) {
    struct Case {
        std::string line;
        int code2;  // result with code 2
        std::string text2;
        int code3;
        std::string text3;
    };
    const std::vector<Case> cases = {
        {"ABC*,customer copies", 1, "ABC*", 0, ""},
        {"#XYZ*", 0, "", 1, "XYZ*"},
        {"A B C", 1, "ABC", 0, ""},
        {"\x81\x40#P\x81\x40Q", 0, "", 1, "PQ"},  // double-byte blanks dropped before the '#' test
        {"", 1, "", 0, ""},
    };
    for (const Case& c : cases) {
        String_Node n2, n3;
        EXPECT_EQ(n2.Data_Change(2, c.line), c.code2) << c.line;
        EXPECT_EQ(n2.text, c.text2) << c.line;
        EXPECT_EQ(n3.Data_Change(3, c.line), c.code3) << c.line;
        EXPECT_EQ(n3.text, c.text3) << c.line;
    }
    String_Node n;
    EXPECT_EQ(n.Data_Change(9999, ""), 0);
}

TEST_F(TableNodesTest, ControlFileLoadsBothListsInFileOrder) {
    platform::File_System files;
    const std::string name = file("copycross.dat", "CUST*,customer\r\n#TEMP*\r\nORD*\r\n");
    T_List_Save<String_Node> include, exclude;
    include.Load(files, 2, name);
    exclude.Load(files, 3, name);
    EXPECT_EQ(Printed(include, 3), "CUST*,ORD*");
    EXPECT_EQ(Printed(exclude, 3), "TEMP*");
}

TEST_F(TableNodesTest, StringComparisonKeys) {
    String_Node pattern("*ABC"), name("XABC"), a("a"), b("b");
    EXPECT_EQ(pattern.Compare1(name, 2), 1);
    EXPECT_EQ(name.Compare1(pattern, 2), 0);
    EXPECT_EQ(a.Compare1(b, 1), 0);
    EXPECT_EQ(b.Compare1(a, 1), 2);
    EXPECT_EQ(a.Compare1(a, 1), 1);
    String_Node high("\x82\xa0");
    EXPECT_EQ(high.Compare1(b, 1), 2);  // bytes compare unsigned
    EXPECT_FATAL(a.Compare1(b, 3), "^common1 : 1576  compare no error  ; no  : 3\n");
}

TEST_F(TableNodesTest, StringPrintModesAndCharacterRemoval) {
    T_List_Save<String_Node> list;
    for (const char* t : {"A", "B"}) {
        String_Node n(t);
        list.Add_Copy(&n);
    }
    EXPECT_EQ(Printed(list, 2), "1\tA\n2\tB\n");
    EXPECT_EQ(Printed(list, 3), "A,B");

    String_Node quoted("'MEM\x83\x27'");  // 0x27 inside a double-byte character stays
    quoted.Delete_Char('\'');
    EXPECT_EQ(quoted.text, "MEM\x83\x27");
}

TEST_F(TableNodesTest, PointerNamesPrintAsACommaRunWithCounts) {
    String_Pool pool;
    T_List_Save<String_Node_P> list;
    for (const char* t : {"A", "B", "C"}) {
        String_Node_P p(Search_add_String(pool, t));
        list.Add_Copy(&p);
    }
    list.Top();
    list.Next();
    list.Next();
    list.Add_Node_Count(2);  // B counted three times
    EXPECT_EQ(Printed(list, 4), "A,{3} B,C");
    EXPECT_EQ(Printed(list, 2), "A,B,C");
    EXPECT_EQ(Printed(list, 1), "A\nB\nC\n");
    list.Sort(1);
    EXPECT_EQ(*list.First()->Get_String_P(), "A");
}

TEST_F(TableNodesTest, RangesCompareByPositionAndByContainment) {
    Pos_From_To_Node wide(10, 20), inner(12, 15), same(10, 20), later(11, 12);
    EXPECT_EQ(wide.Compare1(inner, 2), 1);
    EXPECT_EQ(inner.Compare1(wide, 2), 0);
    EXPECT_EQ(later.Compare1(Pos_From_To_Node(5, 30), 2), 0);
    EXPECT_EQ(Pos_From_To_Node(5, 6).Compare1(later, 2), 2);
    EXPECT_EQ(wide.Compare1(same, 1), 1);
    EXPECT_EQ(wide.Compare1(Pos_From_To_Node(10, 21), 1), 0);
    EXPECT_EQ(later.Compare1(wide, 1), 2);
}

TEST_F(TableNodesTest, BaseSlotsPrintTheirDummyMessageAndReturn) {
    String_Node n;
    Node_Basis& base = n;
    testing::internal::CaptureStdout();
    base.Linkx();
    base.Print_Flow_Header(1, nullptr, nullptr, 0);
    base.Print_Flow(1, nullptr, 1, nullptr, 1, 0, 1, 0, 0, 0, 0, 0, 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              " dummy 関数が呼ばれた。Linkx 該当クラスの関数をコーディングする必要がある。  Linkx \n"
              " dummy 関数が呼ばれた。Print_Flow_Header 該当クラスの関数をコーディングする必要がある。  Print_Flow_Header \n"
              " dummy 関数が呼ばれた。Print_Flow 該当クラスの関数をコーディングする必要がある。  Print_Flow \n");
}

// The copies of the protocol that no table uses say so on the error stream and
// copy the source; the text element's table line reader says so on the
// standard output and reads nothing.
TEST_F(TableNodesTest, CopiesNoTableUsesSayTheyAreNotBuilt) {
    String_Node s("A"), s_copy;
    const std::string text = "T";
    String_Node_P p(&text), p_copy;
    testing::internal::CaptureStderr();
    s_copy.Get_info(s, '1', "");
    p_copy.Get_info(p, '1', "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              " String_Node::Get_info   coding が必要　\n String_Node_P::Get_info   coding が必要　\n");
    EXPECT_EQ(s_copy.Compare1(s, 1), 1);
    EXPECT_EQ(p_copy.Compare1(p, 1), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(p_copy.Data_Change(1, "X"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              " dummy 関数が呼ばれた。 String_Node_P Data_Change 該当クラスの関数をコーディングする必要がある。\n");
}

// ---------------------------------------------------------------- Word_Reserve

TEST_F(TableNodesTest, ReservedWordCopySaysItIsNotBuiltAndPrintsTheWordOnTheOutput) {
    Word_Reserve w, copy;
    ASSERT_EQ(w.Data_Change(1, "MOVE\tY\tX\tX"), 1);
    w.Set_Count(3);
    w.Set_Own_Count(2);
    testing::internal::CaptureStderr();
    copy.Get_info(w, '1', "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Word_Reserve_P::Get_info   coding が必要　\n");
    EXPECT_EQ(copy.Get_Word(), "MOVE");
    EXPECT_EQ(copy.Get_Count(), 3);
    EXPECT_EQ(copy.Get_Own_Count(), 2);
    EXPECT_EQ(copy.Get_Kind(1), 'X');
    EXPECT_EQ(copy.Get_Print_Sw(), 'Y');
    copy.Set_Word_Chars("ADD");
    testing::internal::CaptureStdout();
    copy.Print_Word();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADD");
}

TEST_F(TableNodesTest, ReservedWordLinesGiveTheClassOfEachDialect) {
    struct Case {
        std::string line;
        std::string word;
        std::string kinds;  // listing switch, then the classes of dialects 1 to 5
        int asm_no;
    };
    const std::vector<Case> cases = {
        {"MOVE\t\tX\tX\t\t\t", "MOVE", " XX   ", 0},
        {"A\tY\tV\t\t\tX12\tJ", "A", "YV  XJ", 12},
        {"B\t\t\t\t\tX123", "B", "    X ", 12},
        {"C\t\t\t\t\tX", "C", "    X ", 0},
        {"E\t\t\t\t\tX1A", "E", "    X ", 1},   // the two characters read as atoi reads them
        {"F\t\t\t\t\tX-1", "F", "    X ", -1},
        {"G\t\t\t\t\tXA1", "G", "    X ", 0},
        {"D E\tYES", "DE", "Y     ", 0},
        {"", "", "      ", 0},
    };
    for (const Case& c : cases) {
        Word_Reserve w;
        EXPECT_EQ(w.Data_Change(1, c.line), 1) << c.line;
        EXPECT_EQ(w.word, c.word);
        std::string kinds(1, w.print_sw);
        for (int d = 1; d <= 5; ++d) kinds += w.Get_Kind(d);
        EXPECT_EQ(kinds, c.kinds) << c.line;
        EXPECT_EQ(w.asm_no, c.asm_no) << c.line;
    }
    Word_Reserve w;
    EXPECT_EQ(w.Data_Change(1, "@MOVE"), 0);
    EXPECT_EQ(w.Data_Change(1, "MO@VE"), 1);
    EXPECT_EQ(w.Get_Kind(0), ' ');
    EXPECT_EQ(w.Get_Kind(6), ' ');
}

TEST_F(TableNodesTest, ReservedWordListingShowsUsedAndAlwaysListedWords) {
    platform::File_System files;
    T_Tree_Save<Word_Reserve> table;
    table.Load(files, 1, file("WORDDEF.DAT",
                       "@ comment\n"
                       "MOVE\t\tV\tV\n"
                       "ADD\tY\tV\tV\t\tA12\n"
                       "NEVER\tN\tV\n"
                       "UNUSED\t\tV\n"
                       "SUBTRACT\t\tV\t\t\tA-1\tJ\n"
                       "MOVE\tY\tX\n"));  // a second MOVE line is dropped
    Word_Reserve key;
    key.Set_Word("MOVE");
    Word_Reserve* move = table.Search(&key);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Get_Print_Sw(), ' ');
    move->Count_Up_Copy();
    move->Count_Up_Copy();
    move->Count_Up();
    key.Set_Word("NEVER");
    table.Search(&key)->Count_Up_Copy();
    key.Set_Word("SUBTRACT");
    Word_Reserve* subtract = table.Search(&key);
    ASSERT_NE(subtract, nullptr);
    subtract->Set_Count(1234567890);
    subtract->Set_Own_Count(-12);
    EXPECT_EQ(Printed(table, 1),
              "\t\t\t\t    ＜＜ reserve　一覧 ＞＞  \n"
              " 語 \t cnt  \t cnt copyを含む  \t print指示  \t IBM cob2 種類 \t JIS cob 種類 \t IBM exec 種類 \t"
              " IBM assembler 種類 \t IBM OS jcl 種類  \t\n"
              "ADD\t0\t0\tY\tV\tV\t \tA,12\t \t\n"
              "MOVE\t1\t2\t \tV\tV\t \t \t \t\n"
              "SUBTRACT\t-12\t1234567890\t \tV\t \t \tA,-1\tJ\t\n");
}

// The reserved-word table walks in ascending order also after an insert in the
// middle of a walk, which restarts it.
TEST_F(TableNodesTest, ReservedWordTableWalksAscendingAcrossInserts) {
    T_Tree_Save<Word_Reserve> table;
    auto insert = [&](const char* word) {
        Word_Reserve w;
        w.Set_Word(word);
        return table.Insert(&w);
    };
    auto walk = [&] {
        std::string words;
        table.Top();
        while (Word_Reserve* w = table.Next()) words += w->Get_Word() + " ";
        return words;
    };
    EXPECT_EQ(walk(), "");
    insert("MOVE");
    insert("ADD");
    insert("SUBTRACT");
    EXPECT_EQ(walk(), "ADD MOVE SUBTRACT ");
    EXPECT_EQ(table.Next(), nullptr);  // after the last until Top
    table.Top();
    ASSERT_NE(table.Next(), nullptr);
    Word_Reserve* cobol = insert("COMPUTE");
    EXPECT_EQ(table.Next()->Get_Word(), "ADD");  // the insert restarted the walk
    EXPECT_EQ(table.Next(), cobol);
    EXPECT_EQ(insert("ADD")->Get_Word(), "ADD");  // an equal word keeps the stored one
    EXPECT_EQ(walk(), "ADD COMPUTE MOVE SUBTRACT ");
}

// ---------------------------------------------------------------- Name_Node, Name_Pgm_Node

TEST_F(TableNodesTest, CopyNameLinesGiveNameAndTitle) {
    struct Case {
        std::string line;
        int result;
        std::string name, title;
    };
    const std::vector<Case> cases = {
        {"CUSTREC , Customer record  \x81\x40", 1, "CUSTREC", " Customer record"},
        {"CUSTREC2", 1, "CUSTREC2", ""},
        {"MAP1,a,b", 1, "MAP1", "a,b"},
        {"@CUSTREC,x", 0, "", ""},
        {"", 1, "", ""},
    };
    for (const Case& c : cases) {
        Name_Node n;
        EXPECT_EQ(n.Data_Change(1, c.line), c.result) << c.line;
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(*n.Get_Title(), c.title);
    }
}

// In a child process: the copy of a missing COPY member's entry with the
// answers on standard input; the new entry's line and the fixed-width listing
// of a table that holds it go to files of the folder.
void Ask_Copy_Name_In_Child(const tvtest::WorkDir& dir, const std::string& answers) {
    dir.write("in.txt", answers);
    std::freopen((dir.path() + "/in.txt").c_str(), "r", stdin);
    std::freopen((dir.path() + "/err.txt").c_str(), "w", stderr);
    platform::File_System files;
    T_Tree_Save<Name_Node> table;
    table.Load(files, 1, dir.path() + "/COPYNAME.DAT");
    Name_Node key;
    key.Set_Name("CUSTREC");
    Name_Node fresh;
    fresh.Get_info(key, '1', "");
    Name_Node loaded;
    loaded.Data_Change(1, "ORDREC,Order record");
    dir.write("line.txt", fresh.Make_Line() + "|" + loaded.Make_Line());
    std::ostringstream listing;
    table.Print(1, listing);
    std::ostringstream row;
    fresh.Set_Count(7);
    fresh.print1(1, row, 12, nullptr, nullptr, 1);
    dir.write("listing.txt", listing.str() + row.str());
    std::fflush(nullptr);
    std::exit(0);
}

TEST_F(TableNodesTest, CopyNameCopyAsksForTheMissingMembersName) {
    file("COPYNAME.DAT", "ORDREC,Order record\r\nＡＢＣＤＥＦＧＨＩＪＫ,漢字の名称\r\n");
    EXPECT_EXIT(Ask_Copy_Name_In_Child(dir, "Customer record\n"), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("err.txt"),
              " NAME INFORMATION FILE に　　CUSTREC が定義されていません。　画面より必要な情報をKEY-Nして下さい \n"
              "  名称　 \n");
    // One word is read; an entry loaded from the file makes no line.
    EXPECT_EQ(dir.read("line.txt"), "CUSTREC,Customer|");
    // The name column cuts the double-byte name before its eleventh character.
    EXPECT_EQ(dir.read("listing.txt"),
              "    ＜＜name node　一覧 ＞＞  \n"
              "   no 語                   name                                       cnt\n"
              "    1 ORDREC               Order record                                 0\n"
              "    2 ＡＢＣＤＥＦＧＨＩＪ 漢字の名称                                   0\n"
              "   12 CUSTREC              Customer                                     7\n");
}

TEST_F(TableNodesTest, CopyNameCopyEndsTheRunWhenInputEnds) {
    file("COPYNAME.DAT", "");
    EXPECT_EXIT(Ask_Copy_Name_In_Child(dir, ""), ::testing::ExitedWithCode(2), "");
    const std::string err = dir.read("err.txt");
    EXPECT_NE(err.find("common1 : 2040  Name_Node::Get_info 入力が終了した為　登録を中断する  ; name : CUSTREC\n"),
              std::string::npos)
        << err;
}

TEST_F(TableNodesTest, ProgramLinesGiveLanguageSwitchAndDescription) {
    struct Case {
        std::string line;
        std::string name;
        char language, analyse;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"PGM001,C,Y,,,,Order entry", "PGM001", 'C', 'Y', "Order entry"},
        {"PGM002,A,N", "PGM002", 'A', 'N', ""},
        {"PGM003, C , Y ,x,y,z, Print, job, list", "PGM003", 'C', 'Y', " Print, job, list"},
        {"TRN1,C,Y,,,,PGM001 \x81\x40 ", "TRN1", 'C', 'Y', "PGM001"},
        {"PGM005,,,,,,", "PGM005", ' ', ' ', ""},
    };
    for (const Case& c : cases) {
        Name_Pgm_Node n;
        EXPECT_EQ(n.Data_Change(1, c.line), 1) << c.line;
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.Get_Language(), c.language) << c.line;
        EXPECT_EQ(n.Get_Analyse_Sw(), c.analyse) << c.line;
        EXPECT_EQ(*n.Get_Title(), c.title) << c.line;
        EXPECT_FALSE(n.Get_New_Sw());
        EXPECT_EQ(n.Make_Line(), "");  // loaded entries are never saved again
    }
    Name_Pgm_Node n;
    EXPECT_EQ(n.Data_Change(1, "@PGM,C,Y"), 0);
    EXPECT_EQ(n.Data_Change(9999, ""), 0);
}

Name_Pgm_Node Registered(const std::string& name, const std::string& title) {
    Name_Pgm_Node n;
    n.name = name;
    n.title = title;
    n.language = 'C';
    n.analyse_sw = 'N';
    n.new_sw = 1;
    return n;
}

TEST_F(TableNodesTest, SavedLineStaysWithinALoadableLine) {
    platform::File_System files;
    const std::string long_title = std::string(185, 'x') + "\x82\xa0" "yy";  // 193 + 6 + 2 bytes
    struct Case {
        std::string name, title, line;
    };
    const std::vector<Case> cases = {
        {"PGM004", "", "PGM004,C,N,,,,"},
        {"PGM004", "Order entry", "PGM004,C,N,,,,Order entry"},
        // Cut to 199 bytes on a character boundary: the double-byte character that
        // would straddle the limit goes whole.
        {"PGM", long_title, "PGM,C,N,,,," + std::string(185, 'x') + "\x82\xa0" "y"},
        {"PGMX", std::string(185, 'x') + "  \x82\xa0", "PGMX,C,N,,,," + std::string(185, 'x')},
        // Names that a line could not hold as themselves are not saved.
        {"PG M", "t", ""},
        {"PG,M", "t", ""},
        {"PG\tM", "t", ""},
        {"@PGM", "t", ""},
        {"PG\x81\x40M", "t", ""},
        {std::string(192, 'P'), "", ""},
        {std::string(191, 'P'), "", std::string(191, 'P') + ",C,N,,,,"},
    };
    for (const Case& c : cases) {
        Name_Pgm_Node n = Registered(c.name, c.title);
        std::string line = n.Make_Line();
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_LE(line.size(), 199u);
        if (line.empty()) continue;
        // The line loads back as the same entry.
        Name_Pgm_Node back;
        back.Data_Change(1, line);
        EXPECT_EQ(back.name, c.name);
        EXPECT_EQ(back.Make_Line().empty(), true);
    }
}

// Runs the registration dialogue in a child process with the given answers on
// standard input and its error stream in err.txt; the child writes the title each
// name has in the table during the run to titles.txt (one per line), saves the
// table into the file and leaves.
void Register_In_Child(const tvtest::WorkDir& dir, const std::string& answers_file, const std::string& table_file,
                       const std::vector<std::string>& names) {
    std::freopen(answers_file.c_str(), "r", stdin);
    std::freopen((dir.path() + "/err.txt").c_str(), "w", stderr);
    platform::File_System files;
    T_Tree_Save<Name_Pgm_Node> table;
    table.Load(files, 1, table_file);
    std::string titles;
    for (const auto& name : names) {
        Name_Pgm_Node key;
        key.Set_Name(name);
        titles += *table.Search_add('1', &key, "")->Get_Title() + "|\n";
    }
    dir.write("titles.txt", titles);
    table.Save(files, table_file);
    std::fflush(nullptr);
    std::exit(0);
}

TEST_F(TableNodesTest, RegistrationDialogueAsksUntilTheAnswersAreValid) {
    const std::string table = file("PGMNAME.DAT", "@ programs\r\nPGM001,C,Y,,,,Order entry\r\n");
    // cobol is refused (lower case); the word N leaves its line end, which the
    // next registration's language question meets first and asks again.
    const std::string answers = file("in.txt",
                                     "cobol\nC\n\nx\nN\n"
                                     "A\n  Batch job   \nY\n");
    EXPECT_EXIT(Register_In_Child(dir, answers, table, {"PGM004", "PGM001", "PGM000"}), ::testing::ExitedWithCode(0),
                "");
    // The typed description is trimmed on the right as loading would trim it,
    // so the entry of this run is the entry later runs load back.
    EXPECT_EQ(dir.read("titles.txt"), "|\nOrder entry|\n  Batch job|\n");
    EXPECT_EQ(dir.read("PGMNAME.DAT"),
              "@ programs\r\nPGM001,C,Y,,,,Order entry\r\n"
              "PGM000,A,Y,,,,  Batch job\r\n"
              "PGM004,C,N,,,,\r\n");
}

TEST_F(TableNodesTest, RegistrationDialogueWritesItsQuestionsOnTheErrorStream) {
    const std::string table = file("PGMNAME.DAT", "");
    const std::string answers = file("in.txt", "C\r\nDesc\r\nY\r\n");
    EXPECT_EXIT(Register_In_Child(dir, answers, table, {"PGM9"}), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read("err.txt"),
              " PROGRAM INFORMATION FILE に　プログラム　PGM9 が定義されていません。　画面より必要な情報をKEY-Nして下さい \n"
              "  言語 TYPE : cobol - C , assembler - A \n"
              "  プログラム　名称　又は　TRANSIDに対する プログラム NO　 \n"
              "  プログラム　分析　要 - Y , 不要 - N　 \n");
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGM9,C,Y,,,,Desc\r\n");
}

TEST_F(TableNodesTest, RegistrationDialogueEndsTheRunWhenInputEnds) {
    const std::string table = file("PGMNAME.DAT", "PGM001,C,Y,,,,x\r\n");
    for (const char* input : {"", "cobol\n", "C\n", "C\nDesc\n", "C\nDesc\nmaybe\n"}) {
        const std::string answers = file("in.txt", input);
        EXPECT_EXIT(Register_In_Child(dir, answers, table, {"PGM7"}), ::testing::ExitedWithCode(2), "") << input;
        std::string err = dir.read("err.txt");
        const std::string last = "common1 : 2230  Name_Pgm_Node::Key_In 入力が終了した為　プログラム登録を中断する  ; program : PGM7\n";
        ASSERT_GE(err.size(), last.size());
        EXPECT_EQ(err.substr(err.size() - last.size()), last) << input;
    }
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGM001,C,Y,,,,x\r\n");
}

TEST_F(TableNodesTest, ANameThatCannotBeSavedIsUsedButNotAppended) {
    const std::string table = file("PGMNAME.DAT", "PGM001,C,Y,,,,x\r\n");
    const std::string answers = file("in.txt", "C\nd\nY\n");
    EXPECT_EXIT(Register_In_Child(dir, answers, table, {"@PGM"}), ::testing::ExitedWithCode(0), "");
    const std::string notice = " PROGRAM INFORMATION FILE に追加できない名称の為　この実行でのみ使用する : @PGM\n";
    std::string err = dir.read("err.txt");
    ASSERT_GE(err.size(), notice.size());
    EXPECT_EQ(err.substr(err.size() - notice.size()), notice);
    EXPECT_EQ(dir.read("PGMNAME.DAT"), "PGM001,C,Y,,,,x\r\n");
}

// Mode '2' asks nothing: the new entry's title is one blank, and the source at
// the path decides the language: 'C' (and the analyse switch 'Y') when one of
// its first 100 lines before the first empty line holds, from column 8 on and
// outside a comment line, the word ID or IDENTIFICATION and later DIVISION;
// otherwise a blank (and 'N'). The entry is not new, so a save leaves it out.
TEST_F(TableNodesTest, ModeTwoTakesTheLanguageFromTheSourceAndAsksNothing) {
    const std::string filler = "000100     MOVE A TO B.\r\n";
    std::string lines99, lines100;
    for (int i = 0; i < 99; ++i) lines99 += filler;
    lines100 = lines99 + filler;
    const struct {
        const char* why;
        std::string source;
        char language;
    } cases[] = {
        {"the division header", "000100 IDENTIFICATION DIVISION.\r\n000200 PROGRAM-ID. X.\r\n", 'C'},
        {"ID, DIVISION without its period", "000100 ID  DIVISION\n", 'C'},
        {"after other lines", "000100 PROGRAM-ID. X.\n000200     IDENTIFICATION DIVISION.\n", 'C'},
        {"on line 100", lines99 + "000100 IDENTIFICATION DIVISION.\r\n", 'C'},
        {"on line 101", lines100 + "000100 IDENTIFICATION DIVISION.\r\n", ' '},
        {"a comment line by column 7", "000100*IDENTIFICATION DIVISION.\n", ' '},
        {"a comment line by column 1", "*00100 IDENTIFICATION DIVISION.\n", ' '},
        {"after an empty line", "000100 PROGRAM-ID. X.\n\n000300 IDENTIFICATION DIVISION.\n", ' '},
        {"DIVISION before ID", "000100 DIVISION ID\n", ' '},
        {"the words in columns 1 to 7", "IDENTIFICATION DIVISION.\n", ' '},
        {"another division", "000100 PROCEDURE DIVISION.\n", ' '},
        {"a word that only begins with ID", "000100 IDENT DIVISION.\n", ' '},
        {"an empty file", "", ' '},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = file("SRC/PGMX", c.source);
        platform::File_System files;  // the source just written is read
        T_Tree_Save<Name_Pgm_Node> table;
        Name_Pgm_Node key;
        key.Set_Name("PGMX");
        key.files = &files;
        const Name_Pgm_Node* stored = table.Search_add('2', &key, path);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->name, "PGMX");
        EXPECT_EQ(stored->Get_Language(), c.language);
        EXPECT_EQ(stored->Get_Analyse_Sw(), c.language == 'C' ? 'Y' : 'N');
        EXPECT_EQ(*stored->Get_Title(), " ");
        EXPECT_FALSE(stored->Get_New_Sw());
        EXPECT_EQ(stored->Make_Line(), "");
        // The stored entry is found the next time, unchanged.
        EXPECT_EQ(table.Search_add('2', &key, dir.path() + "/NONE"), stored);
    }
    // A source that cannot be opened: a blank language as well.
    platform::File_System files;
    Name_Pgm_Node key, entry;
    key.Set_Name("PGMY");
    key.files = &files;
    entry.Get_info(key, '2', dir.path() + "/SRC/MISSING");
    EXPECT_EQ(entry.name, "PGMY");
    EXPECT_EQ(entry.Get_Language(), ' ');
    EXPECT_EQ(entry.Get_Analyse_Sw(), 'N');
    EXPECT_EQ(*entry.Get_Title(), " ");
}

TEST_F(TableNodesTest, GetInfoRefusesAnUnknownMode) {
    Name_Pgm_Node key, fresh;
    EXPECT_FATAL(fresh.Get_info(key, '5', ""), "^common1 : 2181 Name_Pgm_Node::Get_info para 1 error  ; no  : 53\n");
}

// The codes, modes and keys the elements do not know end the run with their
// messages, the pause and exit code 2.
TEST_F(TableNodesTest, UnknownCodesModesAndKeysEndTheRun) {
    String_Node s("A");
    const std::string text = "T";
    const String_Node_P p(&text);
    const Pos_From_To_Node range(1, 5);
    std::ostringstream out;
    EXPECT_FATAL(s.Data_Change(5, "X"), "^common1 : 1617 String_Node::Data_Change para 1 error  ; no  : 5\n");
    EXPECT_FATAL(s.Print1(4, out, 1), "^common1 : 1660 String_Node::Print1 parea 1 error  ; no  : 4\n");
    EXPECT_FATAL(p.print1(5, out, 1, nullptr, nullptr, 1), "^common1 : 1755  compare no error  ; no  : 5\n");
    EXPECT_FATAL(range.Compare1(range, 3), "^common1 : 1521  compare no error  ; no  : 3\n");
}

// Pos_From_To_Node prints from " : " to in mode 1 on the given stream, in
// mode 2 on the standard output; any other mode writes nothing.
TEST_F(TableNodesTest, RangesPrintOnTheStreamOrTheStandardOutput) {
    const Pos_From_To_Node range(3, 12);
    std::ostringstream out;
    range.print1(1, out, 1, nullptr, nullptr, 1);
    range.print1(7, out, 1, nullptr, nullptr, 1);
    EXPECT_EQ(out.str(), "3 : 12\n");
    testing::internal::CaptureStdout();
    range.print1(2, out, 1, nullptr, nullptr, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 : 12\n");
    EXPECT_EQ(out.str(), "3 : 12\n");
}

// ---------------------------------------------------------------- Node_C1, Int_Node

TEST_F(TableNodesTest, ResumeRecordsGatherTheirStringsAcrossLines) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<int> results;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {{"P1\tA,B\t"}, {1}, "P1\tA,B\t\n"},
        {{"P1\tA,", "B\t"}, {0, 1}, "P1\tA,B\t\n"},
        {{"P1\tA", "B\t"}, {0, 1}, "P1\tAB\t\n"},
        {{"P1\tA,A\t"}, {1}, "P1\tA\t\n"},
        {{"X\tC,A,B\t"}, {1}, "X\tA,B,C\t\n"},
    };
    for (const Case& c : cases) {
        Node_C1 n;
        std::vector<int> results;
        for (const auto& l : c.lines) results.push_back(n.Data_Change(1, l));
        EXPECT_EQ(results, c.results);
        std::ostringstream out;
        n.print1(1, out, 1, static_cast<void*>(nullptr), nullptr, 0);
        EXPECT_EQ(out.str(), c.printed);
    }
    Node_C1 twice;
    twice.Data_Change(1, "P1\tA,A\t");
    EXPECT_EQ(twice.Get_String_List().First()->text, "A");
    EXPECT_EQ(twice.Get_String_List().Get_Count(), 1);
    twice.Get_String_List().Top();
    twice.Get_String_List().Next();
    EXPECT_EQ(twice.Get_String_List().Get_Node_Count(), 2);

    Node_C1 empty;
    empty.Set_Id(1, "E");
    std::ostringstream out;
    empty.print1(2, out, 1, static_cast<void*>(nullptr), nullptr, 0);
    EXPECT_EQ(out.str(), "E\t\t\n");

    Node_C1 copy;
    copy = twice;
    EXPECT_EQ(copy.Get_Id(), "P1");
    EXPECT_NE(copy.Get_String_List().First(), twice.Get_String_List().First());
    EXPECT_FATAL(twice.Compare1(copy, 2), "^common1 : 1361  Node_C1 compare no error  ; no  : 2\n");
}

TEST_F(TableNodesTest, ResumeRecordStringsWalkWithTheListsCursor) {
    Node_C1 n;
    n.Data_Change(1, "P1\tB,A\t");
    std::string walked;
    for (int round = 0; round < 2; ++round) {
        n.Reset_String();
        while (String_Node* s = n.Next_String()) walked += s->text;
        EXPECT_EQ(n.Next_String(), nullptr);
        walked += "|";
    }
    EXPECT_EQ(walked, "BA|BA|");
}

TEST_F(TableNodesTest, SpareCountersCountUpAndThePointerOneSaysSo) {
    String_Node s("A");
    Pos_From_To_Node r(1, 2);
    s.Count_Up_Spare();
    r.Count_Up_Spare();
    r.Count_Up_Spare();
    EXPECT_EQ(s.spare_count, 1);
    EXPECT_EQ(r.spare_count, 2);
    const std::string text = "LIT";
    String_Node_P p(&text);
    testing::internal::CaptureStdout();
    p.Count_Up_Spare();
    p.Count_Up_Spare();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "LIT : 1\nLIT : 2\n");
    // The counters take no room of their own.
    EXPECT_EQ(sizeof(String_Node_P), sizeof(Node_Basis) + sizeof(void*));
}

TEST_F(TableNodesTest, ResumeTableStaysInIdOrder) {
    platform::File_System files;
    T_Tree_Save<Node_C1> table;
    table.Load(files, 1, file("pgmana21.dat", "B\tx\t\nA\ty,\nz\t\n"));
    EXPECT_EQ(Printed(table, 1),
              "\t\t\t\t    ＜＜ Node_C1　一覧 ＞＞  \n id \t string list  \t\n"
              "A\ty,z\t\nB\tx\t\n");
}

TEST_F(TableNodesTest, IntegersCompareSigned) {
    Int_Node a(-1), b(2);
    EXPECT_EQ(a.Compare1(b, 1), 0);
    EXPECT_EQ(b.Compare1(a, 1), 2);
    EXPECT_EQ(a.Compare1(a, 1), 1);
    T_List_Save<Int_Node> list;
    list.Add_Copy(&b);
    list.Add_Copy(&a);
    list.Sort(1);
    EXPECT_EQ(Printed(list, 1), "-1\n2\n");
}

// ---------------------------------------------------------------- string pool

TEST_F(TableNodesTest, PoolHoldsEachTextOnce) {
    String_Pool pool;
    const std::string* a = Search_add_String(pool, "MOVE");
    const std::string* b = Search_add_String(pool, std::string("MO") + "VE");
    const std::string* lower = Search_add_String(pool, "move");
    const std::string* empty = Search_add_String(pool, "");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, lower);
    EXPECT_EQ(*a, "MOVE");
    EXPECT_EQ(*empty, "");
    for (int i = 0; i < 2000; ++i) Search_add_String(pool, "W" + std::to_string(i));
    EXPECT_EQ(Search_add_String(pool, "MOVE"), a);  // addresses never move
    EXPECT_EQ(pool.Get_Size(), 2003u);
}

TEST_F(TableNodesTest, PoolTellsTextsApartByEveryByte) {
    // Prefixes, a NUL inside a text, double-byte characters that differ in
    // their trail byte, and a text met again after many others.
    String_Pool pool;
    const std::vector<std::string> texts = {"A", "AB", "ABC", std::string("A\0B", 3), std::string("A\0C", 3),
                                            "\x83\x41", "\x83\x42", " ", "  "};
    std::vector<const std::string*> pooled;
    for (const std::string& t : texts) {
        EXPECT_EQ(pool.Search(t), nullptr);
        pooled.push_back(Search_add_String(pool, t));
    }
    for (int i = 0; i < 5000; ++i) Search_add_String(pool, "X" + std::to_string(i));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(*pooled[i], texts[i]);
        EXPECT_EQ(pool.Search(texts[i]), pooled[i]);
        EXPECT_EQ(Search_add_String(pool, std::string(texts[i])), pooled[i]);
    }
    EXPECT_EQ(pool.Get_Size(), texts.size() + 5000);
}


TEST_F(TableNodesTest, PoolReleasesBackToAMarkInNestedSteps) {
    String_Pool pool;
    const std::string* kept = Search_add_String(pool, "KEPT");
    const std::size_t outer = pool.Mark();
    const std::string* a = Search_add_String(pool, "A");
    const std::size_t inner = pool.Mark();
    for (int i = 0; i < 3000; ++i) Search_add_String(pool, "W" + std::to_string(i));
    EXPECT_EQ(Search_add_String(pool, "A"), a);  // held before the inner mark: no new text
    pool.Release_To(inner);
    EXPECT_EQ(pool.Get_Size(), 2u);
    EXPECT_EQ(pool.Search("W0"), nullptr);
    EXPECT_EQ(pool.Search("A"), a);
    EXPECT_EQ(*Search_add_String(pool, "W0"), "W0");  // pooled afresh
    pool.Release_To(outer);
    EXPECT_EQ(pool.Get_Size(), 1u);
    EXPECT_EQ(pool.Search("A"), nullptr);
    EXPECT_EQ(pool.Search("W0"), nullptr);
    EXPECT_EQ(Search_add_String(pool, "KEPT"), kept);
    pool.Release_To(outer);  // nothing added since: nothing goes
    EXPECT_EQ(pool.Get_Size(), 1u);
}

TEST_F(TableNodesTest, PoolReleasesAFewTextsOrManyAndPoolsLaterTextsAfresh) {
    // A release of a few texts after many held ones, and one of many texts
    // after few: each time the texts held at the mark stay found at their
    // addresses, no released text is found, and texts pooled afterwards at
    // the released places (shorter, longer, empty) have exactly their own
    // bytes, whether looked up by their text or by a hash already made.
    const std::string long_text(40, 'L');
    const std::vector<std::string> first = {"A", "ABCDEFGHIJKLMNOP", long_text, "", "IDENTIFICATION"};
    const std::vector<std::string> later = {long_text + "X", "B", "", "ABCDEFGHIJKLMNO", std::string("A\0", 2)};
    for (const int held_before : {2000, 1}) {
        SCOPED_TRACE(held_before);
        String_Pool pool;
        std::vector<const std::string*> kept;
        for (int i = 0; i < held_before; ++i) kept.push_back(Search_add_String(pool, "K" + std::to_string(i)));
        const std::size_t mark = pool.Mark();
        for (const std::string& t : first) {
            const std::string* p = Search_add_String(pool, t);
            EXPECT_EQ(pool.Search_Add(Hashed_Text(t)), p) << t;
            EXPECT_EQ(*p, t);
        }
        pool.Release_To(mark);
        EXPECT_EQ(pool.Get_Size(), mark);
        for (int i = 0; i < held_before; ++i) ASSERT_EQ(pool.Search("K" + std::to_string(i)), kept[i]) << i;
        for (const std::string& t : first) EXPECT_EQ(pool.Search(t), nullptr) << t;
        for (const std::string& t : later) {
            const std::string* p = pool.Search_Add(Hashed_Text(t));
            EXPECT_EQ(*p, t);
            EXPECT_EQ(Search_add_String(pool, t), p) << t;
            EXPECT_EQ(pool.Search(t), p) << t;
        }
        EXPECT_EQ(pool.Search("A"), nullptr);
        EXPECT_EQ(pool.Search(long_text), nullptr);
        EXPECT_EQ(pool.Get_Size(), mark + later.size());
    }
}

TEST_F(TableNodesTest, PoolKeepsFindingItsTextsAfterReleasesAmongThousands) {
    // Texts added in turns of 4000 (no text in two turns) and released back one
    // turn at a time: every text held stays found at its address and no
    // released text is found.
    String_Pool pool;
    std::vector<const std::string*> held;
    std::vector<std::size_t> marks;
    for (int turn = 0; turn < 5; ++turn) {
        marks.push_back(pool.Mark());
        for (int i = 0; i < 4000; ++i) held.push_back(Search_add_String(pool, std::to_string(turn * 7919 + i * 31)));
    }
    for (int turn = 4; turn >= 0; --turn) {
        pool.Release_To(marks[turn]);
        held.resize(marks[turn]);
        for (const std::string* t : held) ASSERT_EQ(pool.Search(*t), t) << *t;
        for (int i = 0; i < 4000; ++i) ASSERT_EQ(pool.Search(std::to_string(turn * 7919 + i * 31)), nullptr) << i;
    }
    EXPECT_EQ(pool.Get_Size(), 0u);
}

TEST_F(TableNodesTest, PoolTakesReleasedTextsBackAndKeepsTheMarksOrder) {
    // Each round pools 20000 texts after a mark, of which the first half were
    // pooled and released in the round before, and releases them again: more
    // released texts than the pool keeps waiting, so some rounds drop them. A
    // text asked for again is held once more, with its own bytes, counts
    // after the mark taken since, and goes with that mark; the texts held
    // before every mark keep their addresses throughout.
    String_Pool pool;
    std::vector<const std::string*> kept;
    for (int i = 0; i < 50; ++i) kept.push_back(Search_add_String(pool, "K" + std::to_string(i)));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const std::size_t mark = pool.Mark();
        std::vector<std::string> texts;
        for (int i = 0; i < 20000; ++i) texts.push_back("T" + std::to_string(round * 10000 + i));
        for (const std::string& t : texts) ASSERT_EQ(pool.Search(t), nullptr) << t;
        for (const std::string& t : texts) ASSERT_EQ(*Search_add_String(pool, t), t);
        EXPECT_EQ(pool.Get_Size(), mark + texts.size());
        const std::size_t inner = pool.Mark();
        EXPECT_EQ(Search_add_String(pool, texts[7]), pool.Search(texts[7]));
        EXPECT_EQ(pool.Get_Size(), inner);  // held already: nothing new
        pool.Release_To(mark);
        EXPECT_EQ(pool.Get_Size(), mark);
        for (const std::string& t : texts) ASSERT_EQ(pool.Search(t), nullptr) << t;
        for (int i = 0; i < 50; ++i) ASSERT_EQ(pool.Search("K" + std::to_string(i)), kept[i]) << i;
    }
    // A released text pooled again after a later mark goes with that mark.
    const std::size_t mark = pool.Mark();
    const std::string* again = Search_add_String(pool, "T35000");
    EXPECT_EQ(*again, "T35000");
    EXPECT_EQ(pool.Get_Size(), mark + 1);
    EXPECT_EQ(pool.Search("T35000"), again);
    pool.Release_To(mark);
    EXPECT_EQ(pool.Search("T35000"), nullptr);
}

TEST_F(TableNodesTest, PoolHandsBackATextsTagThroughReleasesAndDrops) {
    // A tagged text is no held text until it is asked for; then its tag comes
    // with it, whether the text was held before the tag was set or not, and
    // after any number of releases and of released texts dropped. An untagged
    // text has none, and no text has one after the tags are cleared.
    String_Pool pool;
    int move_entry = 0;
    int to_entry = 0;
    const std::string* held_to = Search_add_String(pool, "TO");
    pool.Set_Tag("MOVE", &move_entry);
    pool.Set_Tag("TO", &to_entry);
    pool.Set_Tag_Source(&pool);
    EXPECT_EQ(pool.Get_Tag_Source(), &pool);
    EXPECT_EQ(pool.Get_Size(), 1u);
    EXPECT_EQ(pool.Search("MOVE"), nullptr);
    const std::size_t mark = pool.Mark();
    const std::string* move = nullptr;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        void* tag = nullptr;
        const std::string* p = pool.Search_Add(Hashed_Text("MOVE"), tag);
        EXPECT_EQ(tag, &move_entry);
        EXPECT_EQ(*p, "MOVE");
        if (move != nullptr) {
            EXPECT_EQ(p, move);
        }
        move = p;
        EXPECT_EQ(pool.Search("MOVE"), move);
        EXPECT_EQ(pool.Search_Add(Hashed_Text("TO"), tag), held_to);
        EXPECT_EQ(tag, &to_entry);
        EXPECT_EQ(*pool.Search_Add(Hashed_Text("MOVER"), tag), "MOVER");
        EXPECT_EQ(tag, nullptr);
        for (int i = 0; i < 20000; ++i) Search_add_String(pool, "R" + std::to_string(round * 20000 + i));
        pool.Release_To(mark);
        EXPECT_EQ(pool.Search("MOVE"), nullptr);
        EXPECT_EQ(pool.Search("TO"), held_to);
    }
    pool.Clear_Tags();
    EXPECT_EQ(pool.Get_Tag_Source(), nullptr);
    void* tag = &move_entry;
    EXPECT_EQ(pool.Search_Add(Hashed_Text("MOVE"), tag), move);
    EXPECT_EQ(tag, nullptr);
}

TEST_F(TableNodesTest, PoolTagsEachTextByItsTaggerWhenTheTextComes) {
    // The tagger names the entries of "MOVE" and "TO". A text held before the
    // tagger is set is tagged then; a text that comes later is tagged as it
    // comes, by one question to the tagger, and hands its tag back at once;
    // a text taken back after its release, or pooled afresh after it was
    // dropped, has its tag again; a tagged text keeps its address through
    // the drops of the released texts. Without the tagger no text comes
    // tagged.
    struct Entries {
        int move = 0;
        int to = 0;
        int asked = 0;
    } entries;
    const String_Pool::Tagger tagger = [](const void* source, const Hashed_Text& text) -> void* {
        auto* e = static_cast<Entries*>(const_cast<void*>(source));
        ++e->asked;
        EXPECT_EQ(text.hash, Text_Hash(text.text));
        if (text.text == "MOVE") return &e->move;
        if (text.text == "TO") return &e->to;
        return nullptr;
    };
    String_Pool pool;
    const std::string* held_to = Search_add_String(pool, "TO");
    Search_add_String(pool, "FROM");
    pool.Set_Tagger(&entries, tagger);
    EXPECT_EQ(pool.Get_Tag_Source(), &entries);
    EXPECT_EQ(entries.asked, 2);
    void* tag = nullptr;
    EXPECT_EQ(pool.Search_Add(Hashed_Text("TO"), tag), held_to);
    EXPECT_EQ(tag, &entries.to);
    EXPECT_EQ(pool.Search_Add(Hashed_Text("FROM"), tag), pool.Search("FROM"));
    EXPECT_EQ(tag, nullptr);
    EXPECT_EQ(entries.asked, 2);
    const std::size_t mark = pool.Mark();
    const std::string* move = nullptr;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int asked_before = entries.asked;
        tag = &entries;
        const std::string* p = pool.Search_Add(Hashed_Text("MOVE"), tag);
        EXPECT_EQ(*p, "MOVE");
        EXPECT_EQ(tag, &entries.move);
        // Asked for once in the first round; a released text taken back is not asked for again.
        EXPECT_EQ(entries.asked, asked_before + (round == 0 ? 1 : 0));
        if (move != nullptr) {
            EXPECT_EQ(p, move);
        }
        move = p;
        EXPECT_EQ(pool.Search_Add(Hashed_Text("MOVE"), tag), move);
        EXPECT_EQ(tag, &entries.move);
        tag = &entries;
        EXPECT_EQ(*pool.Search_Add(Hashed_Text("MOVER"), tag), "MOVER");
        EXPECT_EQ(tag, nullptr);
        // Enough texts that the released untagged ones are dropped and pooled afresh.
        for (int i = 0; i < 20000; ++i) Search_add_String(pool, "R" + std::to_string(i));
        pool.Release_To(mark);
        EXPECT_EQ(pool.Search("MOVE"), nullptr);
    }
    // "MOVER" was dropped among the released texts and is asked for again when it comes again.
    for (int i = 0; i < 20000; ++i) Search_add_String(pool, "S" + std::to_string(i));
    pool.Release_To(mark);
    const int asked_before = entries.asked;
    tag = &entries;
    EXPECT_EQ(*pool.Search_Add(Hashed_Text("MOVER"), tag), "MOVER");
    EXPECT_EQ(tag, nullptr);
    EXPECT_EQ(entries.asked, asked_before + 1);
    pool.Clear_Tags();
    EXPECT_EQ(pool.Get_Tag_Source(), nullptr);
    tag = &entries;
    EXPECT_EQ(pool.Search_Add(Hashed_Text("MOVE"), tag), move);
    EXPECT_EQ(tag, nullptr);
    const int asked_after_clear = entries.asked;
    EXPECT_EQ(*pool.Search_Add(Hashed_Text("NEW-TEXT"), tag), "NEW-TEXT");
    EXPECT_EQ(tag, nullptr);
    EXPECT_EQ(entries.asked, asked_after_clear);
}

TEST_F(TableNodesTest, PoolOfALongRunHoldsNoMoreRoomThanItsBusiestProgramAlone) {
    // A run of 200 programs over 700 tagged words, each program asking for
    // 100 names that every program shares, 50 of its own (every twelfth one
    // 150) and a seventh of the tagged words: the pool makes no more room
    // than for one of the busiest programs alone, while every program finds
    // its texts, the tagged words keep their tags and addresses, and no
    // released text is found.
    std::vector<int> entries(700);
    const auto tagged = [](int i) { return "RESERVED-" + std::to_string(i); };
    const auto texts_of = [](int program) {
        std::vector<std::string> texts;
        for (int i = 0; i < 100; ++i) texts.push_back("SHARED-" + std::to_string(i));
        const int own = program % 12 == 10 ? 150 : 50;
        for (int i = 0; i < own; ++i) texts.push_back("P" + std::to_string(program) + "-" + std::to_string(i));
        return texts;
    };
    const auto run = [&](String_Pool& pool, int first, int last) {
        std::vector<const std::string*> words(entries.size(), nullptr);
        for (int program = first; program <= last; ++program) {
            SCOPED_TRACE(program);
            const std::size_t mark = pool.Mark();
            const std::vector<std::string> texts = texts_of(program);
            std::vector<const std::string*> held;
            for (const std::string& t : texts) held.push_back(Search_add_String(pool, t));
            for (int i = program % 7; i < static_cast<int>(entries.size()); i += 7) {
                void* tag = nullptr;
                const std::string* word = pool.Search_Add(Hashed_Text(tagged(i)), tag);
                ASSERT_EQ(tag, &entries[i]);
                ASSERT_EQ(*word, tagged(i));
                if (words[i] != nullptr) {
                    ASSERT_EQ(word, words[i]);
                }
                words[i] = word;
            }
            for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(pool.Search(texts[i]), held[i]) << texts[i];
            pool.Release_To(mark);
            for (const std::string& t : texts) ASSERT_EQ(pool.Search(t), nullptr) << t;
        }
    };
    String_Pool alone;
    String_Pool long_run;
    for (String_Pool* pool : {&alone, &long_run}) {
        for (std::size_t i = 0; i < entries.size(); ++i) pool->Set_Tag(tagged(static_cast<int>(i)), &entries[i]);
    }
    run(alone, 118, 118);
    run(long_run, 0, 199);
    EXPECT_EQ(long_run.Get_Room(), alone.Get_Room());
}

}  // namespace
