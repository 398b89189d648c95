// Flow-chart nodes in the program's flow list, which owns them.
#include "model/node_flow.h"

#include <gtest/gtest.h>

#include <string>

TEST(NodeFlow, IfAndPerformNodesKeepTheirLinesRangesAndWords) {
    const std::string a = "A", b = "B", cond = "X";
    // The word and the name strings are declared before the list, so they outlive the nodes that
    // are given their addresses.
    Word_Node word;
    word.word = &cond;
    T_List<Node_Flow> flow;
    flow.Set_Owns_Elements(true);  // the list deletes both kinds of node

    auto* branch = new Node_Flow_If;
    flow.Add(branch);
    // The second number of a pair is the absolute line, kept 100 above the first so that a mix-up
    // of the two would show.
    branch->Set_Kind_Line(1, 12, 112);
    branch->Set_Range_Start(12, 112);
    branch->Set_Range_End(18, 118);
    branch->Set_Then(13, 113);
    branch->Set_Else(16, 116);
    branch->Add_Word(&word);

    auto* perform = new Node_Flow_Perform;
    flow.Add(perform);
    // A new node answers with empty names rather than null pointers, so they can be dereferenced
    // before any name is set.
    EXPECT_EQ(*perform->Get_From_Name(), "");
    EXPECT_EQ(*perform->Get_Thru_Name(), "");
    EXPECT_EQ(perform->Get_Kind(), 0);
    perform->Set_From_Name(&a);
    perform->Set_Thru_Name(&b);
    // This takes over the kind, line and range, but neither replaces the names set before nor
    // brings the words along.
    perform->Copy_Numbers(*branch);

    EXPECT_EQ(branch->Get_Then_Line_Abs(), 113);
    EXPECT_EQ(branch->Get_Else_Line(), 16);
    EXPECT_EQ(branch->Get_Words().First(), &word);
    EXPECT_EQ(*perform->Get_From_Name(), "A");
    EXPECT_EQ(*perform->Get_Thru_Name(), "B");
    EXPECT_EQ(perform->Get_Kind(), 1);
    EXPECT_EQ(perform->Get_Line_Abs(), 112);
    EXPECT_EQ(perform->Get_Range_Start_Line(), 12);
    EXPECT_EQ(perform->Get_Range_End_Line_Abs(), 118);
    EXPECT_TRUE(perform->Get_Words().Is_Empty());
}
