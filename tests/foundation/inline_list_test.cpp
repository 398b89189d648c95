#include <gtest/gtest.h>

#include <vector>

#include "foundation/inline_list.h"

namespace {

// Keeps the pointers in the order added while it moves from its own places to
// the heap and doubles there, and reads back the same first, last and span.
TEST(InlineList, KeepsThePointersInOrderAcrossEveryGrowth) {
    std::vector<int> values(100);
    for (int n : {0, 1, 4, 5, 9, 100}) {
        Inline_List<int, 4> list;
        for (int i = 0; i < n; ++i) list.Add(&values[i]);
        ASSERT_EQ(list.Get_Count(), n);
        EXPECT_EQ(list.Is_Empty(), n == 0);
        int i = 0;
        for (int* p : list.Elements()) EXPECT_EQ(p, &values[i++]);
        EXPECT_EQ(i, n);
        if (n == 0) continue;
        EXPECT_EQ(list.First(), &values[0]);
        EXPECT_EQ(list.Last(), &values[n - 1]);
        list.Drop_Last();
        EXPECT_EQ(list.Get_Count(), n - 1);
        if (n > 1) {
            EXPECT_EQ(list.Last(), &values[n - 2]);
        }
    }
}

TEST(InlineList, AClearedListTakesNewPointersFromTheStart) {
    std::vector<int> values(10);
    Inline_List<int, 2> list;
    for (int& v : values) list.Add(&v);
    list.Clear();
    EXPECT_TRUE(list.Is_Empty());
    list.Add(&values[7]);
    list.Add(&values[3]);
    list.Add(&values[5]);
    ASSERT_EQ(list.Get_Count(), 3);
    EXPECT_EQ(list.First(), &values[7]);
    EXPECT_EQ(list.Elements()[1], &values[3]);
    EXPECT_EQ(list.Last(), &values[5]);
}

}  // namespace
