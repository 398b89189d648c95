// File entries: modes, records, the three search keys, the list steps, the
// listings and the description modes; and the cross-program entry.
#include "model/dcb_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element_items.h"
#include "model/node1_basis.h"

namespace {

// Checks file entries from their open modes and records through searching, post-processing and
// listing, and then the cross-program form. File builds an entry whose texts live in the
// Element_Items fixture, so the fixture is declared before the entries that use it. The PrintFile
// fixture adds a record with two fields for the layout and description modes. Where a list is
// walked, its cursor is reset first, because the next calls go on from the last position. Compare1
// answers 0, 1 or 2 for before, equal or after.
const std::string kTitle = std::string(44, ' ') + "    ＜＜ 使用　ファイル　一覧 ＞＞  \n";

// A file as SELECT and FD give it, with the texts kept by the fixture.
Dcb_Node* File(Element_Items& x, const std::string& name, const std::string& dd = "",
               const std::string& source = "PGMA") {
    auto* d = new Dcb_Node;
    d->Set_Internal_Name(x.text(name));
    d->Set_Dd_Name(x.text(dd));
    d->Set_Source(x.text(source));
    return d;
}

// Makes a std::string of the mode, so that the checks compare its characters.
std::string Mode_Of(const Dcb_Node& d) { return d.Get_Mode(); }

TEST(DcbNode, ModesShowWhereTheyWereMet) {
    Element_Items x;
    Dcb_Node* d = File(x, "IN-FILE");
    EXPECT_EQ(Mode_Of(*d), "   ");
    for (char m : {'I', 'X', 'U', 'I'}) d->Set_Mode(m);
    EXPECT_EQ(Mode_Of(*d), "IU ");
    d->Set_Mode('O');
    EXPECT_EQ(Mode_Of(*d), "IUO");
    delete d;
}

TEST(DcbNode, RecordsCountRepeatsAndCopyMembersAreListedOnce) {
    Element_Items x;
    Dcb_Node* d = File(x, "F");
    Var_Node* r1 = x.item("REC-B");
    Var_Node* r2 = x.item("REC-A");
    // r1 is added first and third. The repeat raises its count to 2 and adds no second entry, and
    // r1 stays ahead of r2 until the sort below.
    d->Add_Record_Var(r1);
    d->Add_Record_Var(r2);
    d->Add_Record_Var(r1);
    // The record-ownership step: each member once.
    for (const char* member : {"CPYREC", "CPYREC", "CPYREC2"}) {
        const std::string* m = x.text(member);
        // The caller looks for the member before adding it, so the three names leave CPYREC and
        // CPYREC2.
        if (d->Find_Copy_Name(m) == nullptr) d->Add_Copy_Name(m);
    }
    T_List<Var_Node>& records = d->Get_Record_Var_List();
    records.Top();
    EXPECT_EQ(records.Next(), r1);
    // The count belongs to the node that Next has just returned, so this must follow the call
    // above.
    EXPECT_EQ(records.Get_Node_Count(), 2);

    // Step 1 of the post-processing sorts the records by name.
    T_List<Dcb_Node> taken;
    // The two null arguments are for other steps; sorting the records works without them. REC-A
    // then comes before REC-B.
    d->list_process1(1, taken, nullptr, nullptr);
    d->Reset_Record_Var_List();
    EXPECT_EQ(d->Get_Record_Var_Next(), r2);
    EXPECT_EQ(d->Get_Record_Var_Next(), r1);
    EXPECT_EQ(d->Get_Record_Var_Next(), nullptr);

    T_List_Save<Dcb_Node> list;
    list.Add(d);
    // Copy members and record names are each joined by commas within one field. The mode field
    // keeps its three blanks when no mode was set.
    EXPECT_EQ(Print_List(list, 2),
              "no\t内部名\tdd 名\trecfm\tmacrf\tﾚｺｰﾄﾞ長1\tﾚｺｰﾄﾞ長2\tﾌﾞﾛｯｸ長1\tﾌﾞﾛﾂｸ長2\tmode\tｿｰｽ\tcopy\t01 変数\t 報告書名\n"
              "1\tF\t\t\t\t0\t0\t0\t0\t   \tPGMA\tCPYREC,CPYREC2\tREC-A,REC-B\t\n");
}

TEST(DcbNode, AppendTakesEveryItemWithoutSearchAndLeavesNullOut) {
    Element_Items x;
    T_List_Save<Dcb_Node> list;
    Dcb_Node* d = File(x, "F");
    Var_Node* r = x.item("REC");
    d->Append_Record_Var(r);
    // A null record is dropped here without a message, whereas Add_Record_Var ends the run on one.
    // The same record appended twice gives two entries, so the count is 2.
    d->Append_Record_Var(nullptr);
    d->Append_Record_Var(r);
    list.Add(d);
    EXPECT_EQ(d->Get_Record_Var_List().Get_Count(), 2);
    const std::string rows = Print_List(list, 2);
    // The text up to the first line feed is the heading, which the test above already covers.
    EXPECT_EQ(rows.substr(rows.find('\n') + 1), "1\tF\t\t\t\t0\t0\t0\t0\t   \tPGMA\t\tREC,REC\t\n");
}

TEST(DcbNode, SearchKeysFindTheFileByNameRecordOrReport) {
    Element_Items x;
    T_List_Save<Dcb_Node> list;
    Dcb_Node* a = File(x, "A-FILE");
    Dcb_Node* b = File(x, "B-FILE");
    a->Add_Record_Var(x.item("A-REC"));
    b->Add_Record_Var(x.item("B-REC1"));
    b->Add_Record_Var(x.item("B-REC2"));
    b->Add_Report_Name(x.text("RPT1"));
    list.Add(a);
    list.Add(b);

    // The key number selects what is compared: 1 the internal name, 2 the record, 3 the report
    // name. The file found is returned as the pointer that was added, or null.
    struct Case {
        int key;
        std::string name, record, report;
        Dcb_Node* found;
    } cases[] = {
        {1, "B-FILE", "", "", b},
        {1, "C-FILE", "", "", nullptr},
        {2, "", "B-REC2", "", b},   // the file of the written record (same name)
        {2, "", "X-REC", "", nullptr},
        {2, "", "", "", nullptr},   // a key without record finds nothing
        {3, "", "", "RPT1", b},     // the FD that names the report
        {3, "", "", "RPT9", nullptr},
        {3, "", "", "", nullptr},
    };
    for (const auto& c : cases) {
        Dcb_Node key;
        key.Set_Internal_Name(x.text(c.name));
        // An empty text in the case means that the key has no record at all, which differs from a
        // record with an empty name. The guard keeps those cases apart.
        if (!c.record.empty()) key.Add_Record_Var(x.item(c.record));
        if (!c.report.empty()) key.Add_Report_Name(x.text(c.report));
        EXPECT_EQ(list.Search(&key, c.key), c.found) << c.key << " " << c.name << c.record << c.report;
    }
    EXPECT_EQ(a->Compare1(*b, 1), 0);
    EXPECT_EQ(b->Compare1(*a, 1), 2);
}

TEST(DcbNode, RecordRangesGoToTheIoAreaListOnceCounted) {
    Element_Items x;
    T_List_Save<Dcb_Node> list;
    Dcb_Node* a = File(x, "A");
    Dcb_Node* b = File(x, "B");
    a->Add_Record_Var(x.item("A-REC", 1, 1, 80));
    // Start 1 and length 80 give the range 1-80, the same as A-REC in the other file, so that
    // range is stored once with count 2. C-REC starts at 81 with length 20 and gives 81-100 with
    // count 1.
    b->Add_Record_Var(x.item("B-REC", 1, 1, 80));  // the same storage range
    b->Add_Record_Var(x.item("C-REC", 1, 81, 20));
    list.Add(a);
    list.Add(b);
    T_List_Save<Pos_From_To_Node> io_area;
    T_List<Dcb_Node> taken;
    // Step 2 collects the ranges in io_area, here from all files in the list. The list for taken
    // entries must be passed but is not looked at afterwards.
    list.Append_Absent(2, taken, nullptr, &io_area);
    EXPECT_EQ(Range_Text(io_area), "1-80x2 81-100x1 ");
}

TEST(DcbNode, FixedColumnListing) {
    Element_Items x;
    T_List_Save<Dcb_Node> list;
    Dcb_Node* d = File(x, "PRT-FILE", "SYSPRT", "PGMA");
    d->Set_Record_Length1(133);
    d->Set_Block_Length1(1330);
    d->Set_Mode('O');
    d->Add_Copy_Name(x.text("PRTREC"));
    d->Add_Record_Var(x.item("PRT-REC"));
    d->Add_Report_Name(x.text("RPT1"));
    list.Add(d);
    // The record format and the macro column stay blank because they were never set, while lengths
    // that were not set print as 0. The report name follows the record name in the last column.
    EXPECT_EQ(Print_List(list, 1), kTitle +
                             "   no 内部名               dd 名           recfm    macrf    ﾚｺｰﾄﾞ長1 ﾚｺｰﾄﾞ長2 ﾌﾞﾛｯｸ長1 ﾌﾞﾛﾂｸ長2 "
                             "mode  ｿｰｽ            copy01 変数\n"
                             "    1 PRT-FILE             SYSPRT                                 133        0     1330        0 "
                             "  O   PGMA     PRTREC PRT-REC RPT1 \n");
}

// A print file: record REC of 10 bytes holding F1 (X(5), receives 'ABC') and F2.
class PrintFile : public ::testing::Test {
protected:
    // F1 takes bytes 1 to 5 and F2 bytes 6 to 10, so together they fill REC. F1 alone receives a
    // literal, which lets the layout show a field with a value and one without.
    void SetUp() override {
        rec = x.item("REC", 1, 1, 10, "", 1);
        f1 = x.item("F1", 5, 1, 5, "X(5)", 1);
        f2 = x.item("F2", 5, 6, 5, "9(5)", 6);
        Element_Items::move(x.literal("'ABC'"), f1);
        d = File(x, "PRT-FILE");
        d->Add_Record_Var(rec);
        list.Add(d);
    }
    std::string print(int mode) { return Print_List(list, mode, &x.vars); }
    // Produces the expected description by calling Put_Sub1 directly with the given walk and kind.
    // The tests thus check which walk and kind a mode selects and what heading it writes, but not
    // the wording of the description itself.
    std::string blocks(uint8_t walk, uint8_t kind) {
        std::ostringstream out;
        Put_Sub1(walk, out, 1, &x.vars, &d->Get_Record_Var_List(), kind);
        return out.str();
    }
    Element_Items x;
    Var_Node *rec, *f1, *f2;
    Dcb_Node* d;
    T_List_Save<Dcb_Node> list;
};

TEST_F(PrintFile, LayoutOnlyForAFileWrittenWithAdvancing) {
    d->Set_Mode('O');
    // Output mode alone gives no layout; the ADVANCING flag is needed too.
    EXPECT_EQ(print(102), "");
    d->Set_Advancing();
    // Offsets count from 0, so F2 at byte 6 shows 5. The pictures are written out, X(5) as XXXXX
    // and 9(5) as 99999, and the literal appears without its quotes.
    EXPECT_EQ(print(102),
              "PRT-FILE\tREC\tREC\t0\t10\t\t\tREC\t\n"
              "PRT-FILE\tREC\tF1\t0\t5\tXXXXX\tABC\tF1\t\n"
              "PRT-FILE\tREC\tF2\t5\t5\t99999\t\tF2\t\n");
}

TEST_F(PrintFile, DescriptionsFollowTheOpenModes) {
    struct Case {
        std::string modes;
        std::string update, input;
    } cases[] = {
        {"", "", ""},
        {"I", "", "PRT-FILE  read  description \n" + blocks(17, 2)},
        {"U", "PRT-FILE  update or write set description \n" + blocks(12, 0), ""},
        {"O", "PRT-FILE  update or write set description \n" + blocks(12, 0), ""},
    };
    // Modes add up in an entry and cannot be taken back here, so each case uses a new file. It
    // shares rec with the fixture's file, which is why blocks can supply its expected text.
    for (const auto& c : cases) {
        Dcb_Node* fresh = File(x, "PRT-FILE");
        fresh->Add_Record_Var(rec);
        for (char m : c.modes) fresh->Set_Mode(m);
        T_List_Save<Dcb_Node> one;
        one.Add(fresh);
        // Listing mode 101 describes files opened with U or O, and 103 those opened with I. A file
        // without a mode gives nothing in either.
        EXPECT_EQ(Print_List(one, 101, &x.vars), c.update) << c.modes;
        EXPECT_EQ(Print_List(one, 103, &x.vars), c.input) << c.modes;
    }
}

TEST(DcbNode2, CrossProgramEntriesOrderByNameThenProgram) {
    Element_Items x;
    Dcb_Node src;
    src.Set_Internal_Name(x.text("IN-FILE"));
    src.Set_Dd_Name(x.text("INDD"));
    src.Set_Record_Length1(80);
    src.Set_Record_Length2(120);
    src.Set_Block_Length1(800);
    src.Set_Block_Length2(1200);
    src.Set_Mode('I');
    const std::string pa = "PGMA", pb = "PGMB";
    T_List_Save<Dcb_Node2> list;
    // PGMB comes twice, so the third key meets an entry that exists and adds no row. Two entries
    // remain, and the sort puts PGMA before PGMB. The listing has no count column, so the repeat
    // shows just as the absent third row.
    for (const std::string* p : {&pb, &pa, &pb}) {
        Dcb_Node2 key;
        key.Set_Data(src, p);
        list.Add_Copy_Or_Count(&key, 1);
    }
    list.Sort(1);
    EXPECT_EQ(Print_List(list, 2),
              "no\t内部名\tdd 名\trecfm\tMACRF\tレコード長1\tレコード長2\tブロック長1\tブロック長2\tmode\tprogram\n"
              "1\tIN-FILE\tINDD\t\t\t80\t120\t800\t1200\tI  \tPGMA\n"
              "2\tIN-FILE\tINDD\t\t\t80\t120\t800\t1200\tI  \tPGMB\n");
    EXPECT_EQ(Print_List(list, 1), kTitle +
                            "   no 内部名               dd 名           recfm    MACRF    レコード長1 レコード長2 ブロック長1 "
                            "ブロック長2 mode  program \n"
                            "    1 IN-FILE              INDD                              80       120      800      1200     "
                            "I     PGMA    \n"
                            "    2 IN-FILE              INDD                              80       120      800      1200     "
                            "I     PGMB    \n");

    struct Case {
        std::string name1, program1, name2, program2;
        int result;
    } cases[] = {{"", "P1", "", "P2", 1}, {"", "P1", "A", "P1", 0}, {"A", "P1", "", "P1", 2},
                 {"A", "P2", "B", "P1", 0}, {"A", "P2", "A", "P1", 2}, {"A", "P1", "A", "P1", 1}};
    // Equal file names are decided by the program, but two files without a name are equal whatever
    // their programs are.
    for (const auto& c : cases) {
        Dcb_Node s1, s2;
        s1.Set_Internal_Name(x.text(c.name1));
        s2.Set_Internal_Name(x.text(c.name2));
        Dcb_Node2 l, r;
        l.Set_Data(s1, &c.program1);
        r.Set_Data(s2, &c.program2);
        EXPECT_EQ(l.Compare1(r, 1), c.result);
    }
}

TEST(DcbNode, UnsupportedKeysAndModesEndTheRun) {
    Dcb_Node d;
    Dcb_Node2 d2;
    std::ostringstream out;
    // The compare keys are passed as numbers and shown in decimal, here 4. The step and mode
    // arguments below are shown as characters, so they are passed as '3' to give a readable 3 in
    // the message.
    EXPECT_EXIT(vntest::Without_Input([&] { d.Compare1(d, 4); }), ::testing::ExitedWithCode(2),
                "word : 783  Dcb_Node compare1 no error  ; no  : 4");
    T_List<Dcb_Node> taken;
    EXPECT_EXIT(vntest::Without_Input([&] { d.list_process1('3', taken, nullptr, nullptr); }), ::testing::ExitedWithCode(2),
                "word : 822  dcb_node list_process1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { d.print_header('3', out); }), ::testing::ExitedWithCode(2),
                "word : 883  Dcb_Node print1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { d.print1('3', out, 1, nullptr, nullptr); }), ::testing::ExitedWithCode(2),
                "word : 1081  Dcb_Node print1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { d2.Compare1(d2, 2); }), ::testing::ExitedWithCode(2),
                "word : 1193  Dcb_Node2 compare1 no error  ; no  : 2");
    EXPECT_EXIT(vntest::Without_Input([&] { d2.print_header('3', out); }), ::testing::ExitedWithCode(2),
                "word : 1273  Dcb_Node2 print1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { d2.print1('3', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 1334  Dcb_Node2 print1 no error  ; no  : 3");
    // Adding a record needs a real item. A null one ends the run with exit code 2 from the list
    // template, not from the file entry.
    EXPECT_EXIT(vntest::Without_Input([&] { d.Add_Record_Var(nullptr); }), ::testing::ExitedWithCode(2),
                "templateV02 : 481  T NODE POINTER null 0");
}

}  // namespace
