// The cumulative COPY cross reference in memory: the columns of a line merged
// again, the file as it was before the last merge (also when that merge
// stopped in the middle), and the line ahead of a long name.
#include "model/copy_cross_reference.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Record = Copy_Cross_Reference::Record;
using View = Copy_Cross_Reference::View;

// A record of the member's line whose fields name the item; its pair shows
// its entries as a column would, which is all these tests need of it.
Record Line_Of(const std::string& member, int line, const std::string& name, std::vector<std::string> move,
               std::vector<std::string> inq = {}) {
    Record r;
    r.line = line;
    r.fields = member + "\t000001\t" + name + "\t00000" + std::to_string(line) + "\t1\tX\t";
    r.move = std::move(move);
    r.inq = std::move(inq);
    r.pair = "p\tq\t";
    return r;
}

std::string Text_Of(const Copy_Cross_Reference& cross, View view) {
    std::ostringstream out;
    cross.Write(out, view);
    return out.str();
}

// The data lines of the text, without the heading and the block heading lines.
std::string Data_Lines(const std::string& text) {
    std::string lines;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.find("\t*1\t") == std::string::npos && line.find("\t*2\t") == std::string::npos) lines += line + "\n";
    }
    return lines;
}

void Merge(Copy_Cross_Reference& cross, const std::string& program, const std::vector<Record>& records) {
    cross.Begin_Merge();
    cross.Merge_Member("CPYA", program, records);
    cross.End_Merge();
}

TEST(CopyCrossReference, ALineMergedAgainHasItsEntriesSplitAtEveryComma) {
    Copy_Cross_Reference cross;
    Merge(cross, "PGMA", {Line_Of("CPYA", 2, "A-X", {"'A,B'", "<M>"})});
    // Written once, the entry stays whole.
    EXPECT_EQ(Data_Lines(Text_Of(cross, View::Now)), "CPYA\t000001\tA-X\t000002\t1\tX\t<M>,'A,B'\t\tp\tq\t\n");
    Merge(cross, "PGMB", {Line_Of("CPYA", 2, "A-X", {"'AA'"}), Line_Of("CPYA", 3, "A-Y", {"'C,D'"})});
    Merge(cross, "PGMC", {Line_Of("CPYA", 2, "A-X", {"'E,F'"}, {"<I>", "1,2"})});
    EXPECT_EQ(Data_Lines(Text_Of(cross, View::Now)),
              "CPYA\t000001\tA-X\t000002\t1\tX\t<M>,'A,'AA','E,F',B'\t<I>,1,2\tp\tq\tp\tq\tp\tq\t\n"
              "CPYA\t000001\tA-Y\t000003\t1\tX\t,'C,D'\t\t\t\tp\tq\t\t\t\n");
    // Before the last merge: the pieces of the second, without the third's entries.
    EXPECT_EQ(Data_Lines(Text_Of(cross, View::Before_Last_Merge)),
              "CPYA\t000001\tA-X\t000002\t1\tX\t<M>,'A,'AA',B'\t\tp\tq\tp\tq\t\n"
              "CPYA\t000001\tA-Y\t000003\t1\tX\t,'C,D'\t\t\t\tp\tq\t\n");
}

TEST(CopyCrossReference, BeforeTheLastMergeTheFileIsAsTheMergeBeforeLeftIt) {
    // The second merge adds a program to a block, merges into a line, adds a
    // line and a block, and leaves a block alone; a third merge stops after
    // one of its members.
    Copy_Cross_Reference cross;
    EXPECT_EQ(Text_Of(cross, View::Before_Last_Merge), Text_Of(cross, View::Now));
    cross.Begin_Merge();
    cross.Merge_Member("CPYA", "PGMA", {Line_Of("CPYA", 1, "A-1", {"<M>"}), Line_Of("CPYA", 4, "A-4", {"'X'"})});
    cross.Merge_Member("CPYB", "PGMA", {Line_Of("CPYB", 1, "B-1", {}, {"<I>"})});
    cross.End_Merge();
    const std::string first = Text_Of(cross, View::Now);
    cross.Begin_Merge();
    cross.Merge_Member("CPYA", "PGMB", {Line_Of("CPYA", 2, "A-2", {"'Y'"}), Line_Of("CPYA", 4, "A-4", {"'Z'"})});
    cross.Merge_Member("CPYC", "PGMB", {Line_Of("CPYC", 1, "C-1", {})});
    cross.End_Merge();
    EXPECT_EQ(Text_Of(cross, View::Before_Last_Merge), first);
    const std::string second = Text_Of(cross, View::Now);
    EXPECT_NE(second, first);

    cross.Begin_Merge();
    EXPECT_TRUE(cross.In_Merge());
    cross.Merge_Member("CPYA", "PGMC", {Line_Of("CPYA", 4, "A-4", {"'Q,R'"})});
    EXPECT_EQ(Text_Of(cross, View::Before_Last_Merge), second);
}

TEST(CopyCrossReference, TheFirstLongNameComesWithTheKeyOfTheLineBeforeIt) {
    Copy_Cross_Reference cross;
    std::string name;
    Copy_Cross_Reference::Line_Key before;
    EXPECT_FALSE(cross.First_Long_Name(name, before));
    Record first_line = Line_Of("CPYB", 1, "B-LONG", {});
    first_line.long_name = true;
    Record later_line = Line_Of("CPYA", 5, "A-LONG", {});
    later_line.long_name = true;
    cross.Begin_Merge();
    cross.Merge_Member("CPYB", "PGMA", {first_line});
    cross.End_Merge();
    ASSERT_TRUE(cross.First_Long_Name(name, before));
    // The first data line of a block follows the block's heading lines.
    EXPECT_EQ(name + " " + before.member + " " + std::to_string(before.line), "B-LONG CPYB 0");
    cross.Begin_Merge();
    cross.Merge_Member("CPYA", "PGMB", {Line_Of("CPYA", 2, "A-2", {}), later_line});
    cross.End_Merge();
    ASSERT_TRUE(cross.First_Long_Name(name, before));
    EXPECT_EQ(name + " " + before.member + " " + std::to_string(before.line), "A-LONG CPYA 2");
}

}  // namespace
