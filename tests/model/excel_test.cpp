// The drawing-script writer: header, box and connector records from the grid.
#include "model/excel.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

Excel::Flow_Size Origin_10() { return Excel::Flow_Size{10, 10, 7, 0, 8, 0, 11}; }

TEST(Excel, HeaderCarriesTheSquareAndCharacterSizes) {
    std::ostringstream out;
    Excel excel(Origin_10(), out, 2, 1, 2, 1);
    EXPECT_EQ(out.str(), "A\t7\t8\t11\n");
}

TEST(Excel, RecordsFromTheGridFormulas) {
    struct Case {
        const char* what;
        int column, row, n, children, first_row, first_n, last_row, last_n;
        const char* records;
    } cases[] = {
        {"leaf", 1, 2, 1, 0, 0, 0, 0, 0, "1\t13\t17\ta\tb\tc\n"},
        {"one child", 1, 2, 1, 1, 0, 0, 0, 0, "1\t13\t17\ta\tb\tc\n2\t14\t18\t15\t18\n"},
        {"two children", 1, 2, 3, 2, 3, 2, 2, 1,
         "1\t13\t20\ta\tb\tc\n3\t15\t22\t15\t22\n4\t14\t21\t14\t21\n5\t15\t18\t15\t18\n6\t15\t21\t15\t18\n"},
        {"origin row", 0, 0, 1, 0, 0, 0, 0, 0, "1\t10\t11\ta\tb\tc\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        Excel excel(Origin_10(), out, 2, 1, 2, 1);
        // The constructor has already written the header record, so it is cleared to leave just
        // the box and connector records.
        out.str("");
        excel.Put_Box(c.column, c.row, c.n, "a", "b", "c");
        // Connectors run one below the box position: the box at 20 has its line at 21, and the
        // children at 21 and 17 have theirs at 22 and 18.
        excel.Put_Line(c.column, c.row, c.n, c.children, c.first_row, c.first_n, c.last_row, c.last_n);
        EXPECT_EQ(out.str(), c.records) << c.what;
    }
}

TEST(Excel, BandHeightIsHalvedUnsigned) {
    std::ostringstream out;
    Excel excel(Origin_10(), out, 2, 1, 2, 1);
    // Each row takes 3 units, and a band of n rows is 3n - 1 high: 10 + 3 + 2 / 2 = 14.
    EXPECT_EQ(excel.Pos_Y(1, 1), 14);
    // An empty band has the height -1, which halves as 0x7FFFFFFF; the sum
    // wraps in 32 bits.
    EXPECT_EQ(excel.Pos_Y(1, 0), -2147483636);
}

TEST(Excel, TextsWithTabsAddFields) {
    std::ostringstream out;
    Excel excel(Excel::Flow_Size{}, out, 2, 1, 2, 1);
    // Tabs inside a text pass through unchanged, so the first text fills four fields; the two
    // empty texts still write their separators.
    excel.Put_Box(1, 2, 1, "VAR\tPGMA\tTITLE\tCALL", "", "");
    EXPECT_EQ(out.str(), "A\t0\t0\t0\n1\t3\t7\tVAR\tPGMA\tTITLE\tCALL\t\t\n");
}

}  // namespace
