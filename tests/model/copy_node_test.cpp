// COPY entries and their cross-program form: counting, titles, order, listings.
#include "model/copy_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"

#include "element_items.h"

namespace {

// Checks how COPY entries are counted, given titles, sorted and listed, for one program and across
// programs. The helpers build entries and a title table; the tests put the entries in a list, run
// the list steps and compare the printed text. Counting merges repeated members, and the titles
// are then looked up by member name. In the cross-program form the program is part of the key, so
// one member used by two programs keeps two rows.
const std::string kTitle = std::string(54, ' ') + "    ＜＜ copy　一覧 ＞＞  \n";

// The entry is made with new, and the caller passes it on to a list.
Copy_Node* Copy(const std::string& name) {
    auto* c = new Copy_Node;
    c->Set_Name(name);
    return c;
}

Copy_Node2* Copy2(const std::string& name, const std::string& program) {
    Copy_Node entry;
    entry.Set_Name(name);
    // Both entry and a temporary program text are gone before the tests read the result, so
    // Set_Data must take the texts over and not point at them.
    auto* c = new Copy_Node2;
    c->Set_Data(entry, &program);
    return c;
}

void Add_Title(T_Tree_Save<Name_Node>& table, const std::string& name, const std::string& title) {
    Name_Node n;
    n.Set_Name(name);
    n.Set_Title(title);
    // n ends with this function, so the table has to keep its own copy of the node.
    table.Insert(&n);
}

TEST(CopyNode, RepeatedMemberCountsOnceAndTakesItsTitle) {
    T_Tree_Save<Name_Node> table;
    Add_Title(table, "CUSTREC", " 顧客レコード");
    T_List_Save<Copy_Node> list;
    for (const char* member : {"CUSTREC", "ORDREC", "CUSTREC"}) {
        Copy_Node key;
        key.Set_Name(member);
        // key is a local search key that is reused by name for each member. The second CUSTREC
        // finds the first and raises its count to 2, so the list has two rows in order of first
        // use.
        list.Add_Copy_Or_Count(&key, 1);
    }
    list.Set_Title(&table);
    EXPECT_EQ(Print_List(list, 2),
              "no\tcopy\t名称\tcnt\n"
              "1\tCUSTREC\t 顧客レコード\t2\n"
              "2\tORDREC\t\t1\n");
    EXPECT_EQ(Print_List(list, 1), kTitle +
                            "   no copy       名称                           cnt\n"
                            "    1 CUSTREC     顧客レコード                  2  \n"
                            "    2 ORDREC                                    1  \n");
    // Mode 15 writes the mode-2 rows on the standard output, no heading.
    std::ostringstream unused;
    // Mode 15 ignores the stream it is given, so the standard output is captured and the stream is
    // checked to be still empty.
    testing::internal::CaptureStdout();
    list.Print(15, unused);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1\tCUSTREC\t 顧客レコード\t2\n2\tORDREC\t\t1\n");
    EXPECT_EQ(unused.str(), "");
}

TEST(CopyNode, SortPutsEmptyNameFirstThenBytes) {
    T_List_Save<Copy_Node> list;
    // The last name starts with byte 0x82. It sorts after B when bytes are compared as unsigned
    // values; as signed ones it would be negative and come before A.
    for (const char* member : {"B", "AB", "", "A", "\x82\xa0"}) list.Add(Copy(member));
    list.Sort(1);
    std::string order;
    list.Top();
    while (Copy_Node* c = list.Next()) order += "[" + c->Get_Name() + "]";
    EXPECT_EQ(order, "[][A][AB][B][\x82\xa0]");
}

TEST(CopyNode, TitleStaysWhenMemberIsMissingOrNameEmpty) {
    T_Tree_Save<Name_Node> table;
    // The table does hold a title for the empty name, so the empty result below shows that an
    // entry without a name takes no title even then.
    Add_Title(table, "", "empty");
    Add_Title(table, "A", "title A");
    Copy_Node missing, empty, found;
    missing.Set_Name("ZZZ");
    found.Set_Name("A");
    missing.Set_Title(&table);
    empty.Set_Title(&table);
    found.Set_Title(&table);
    EXPECT_EQ(missing.Get_Title(), "");
    EXPECT_EQ(empty.Get_Title(), "");
    EXPECT_EQ(found.Get_Title(), "title A");
}

TEST(CopyNode2, SameMemberOfTwoProgramsStaysTwoAndSortsByProgram) {
    struct Case {
        std::string name1, program1, name2, program2;
        int result;
    } cases[] = {
        {"", "P1", "", "P2", 1}, {"", "P1", "A", "P1", 0}, {"A", "P1", "", "P1", 2},
        {"A", "P2", "B", "P1", 0}, {"A", "P2", "A", "P1", 2}, {"A", "P1", "A", "P1", 1},
    };
    // Two empty names are equal although P1 and P2 differ. A/P2 sorts before B/P1, since the
    // program decides between equal names.
    for (const auto& c : cases) {
        Copy_Node2* l = Copy2(c.name1, c.program1);
        Copy_Node2* r = Copy2(c.name2, c.program2);
        EXPECT_EQ(l->Compare1(*r, 1), c.result) << c.name1 << c.program1 << "/" << c.name2 << c.program2;
        delete l;
        delete r;
    }
    T_List_Save<Copy_Node2> list;
    // PGMB is added first so that the sort has to change the order.
    list.Add(Copy2("CUSTREC", "PGMB"));
    list.Add(Copy2("CUSTREC", "PGMA"));
    list.Sort(1);
    EXPECT_EQ(Print_List(list, 2),
              "no\tcopy\t名称\tprogram\tcnt\n"
              "1\tCUSTREC\t\tPGMA\t1\n"
              "2\tCUSTREC\t\tPGMB\t1\n");
    EXPECT_EQ(Print_List(list, 1), kTitle +
                            "   no copy       名称                           program    cnt\n"
                            "    1 CUSTREC                                   PGMA       1  \n"
                            "    2 CUSTREC                                   PGMB       1  \n");
}

TEST(CopyNode, UnsupportedKeysAndModesEndTheRun) {
    Copy_Node a;
    Copy_Node2 b;
    std::ostringstream out;
    EXPECT_EXIT(vntest::Without_Input([&] { a.Compare1(a, 0); }), ::testing::ExitedWithCode(2),
                "word : 466  Copy_Node compare1 no error  ; no  : 0");
    EXPECT_EXIT(vntest::Without_Input([&] { a.print1('3', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 536  Copy_Node print1 no error  ; no  : 3");
    EXPECT_EXIT(vntest::Without_Input([&] { b.Compare1(b, 2); }), ::testing::ExitedWithCode(2),
                "word : 603  Copy_Node2 compare1 no error  ; no  : 2");
    EXPECT_EXIT(vntest::Without_Input([&] { b.print1('F', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 671 Copy_Node2 print1 no error  ; no  : F");
}

}  // namespace
