// Byte-width fields that never split a double-byte character.
#include <gtest/gtest.h>

#include <sstream>

#include "model/print_util.h"

TEST(PrintUtil, FieldsCountBytes) {
    EXPECT_EQ(Right_Field("AB", 5), "   AB");
    EXPECT_EQ(Left_Field("AB", 5), "AB   ");
    EXPECT_EQ(Right_Field("日本", 6), "  日本");
    EXPECT_EQ(Right_Field("ABCDEF", 3), "ABCDEF");  // a longer text stays whole
    EXPECT_EQ(Right_Field(42, 5), "   42");
    EXPECT_EQ(Left_Field_Cut("AB日本", 5), "AB日 ");
    EXPECT_EQ(Right_Field_Cut("AB日本", 3), " AB");
    std::ostringstream out;
    Put_Right(out, "X", 3);
    Put_Left(out, "Y", 3);
    Put_Right(out, 7, 2);
    Put_Cut(out, "日本", 3);
    EXPECT_EQ(out.str(), "  XY   7日");
}
