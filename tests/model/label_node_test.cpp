// Labels: comment text, lookup by name and the fixed-column listing.
#include "model/label_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "element_items.h"

namespace {

// Comment words and names as the word chain and the string pool keep them.
class Words {
public:
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid; a vector could move the strings.
    const std::string* text(const std::string& t) { return &texts.emplace_back(t); }
    // Each call replaces the list, so a returned reference is good only until the next call. The
    // word nodes of earlier calls stay alive with the object.
    T_List<Word_Node>& comments(const std::vector<std::string>& lines) {
        list = std::make_unique<T_List<Word_Node>>();
        for (const auto& l : lines) {
            nodes.push_back(std::make_unique<Word_Node>());
            nodes.back()->word = text(l);
            list->Add(nodes.back().get());
        }
        return *list;
    }

private:
    std::deque<std::string> texts;
    std::vector<std::unique_ptr<Word_Node>> nodes;
    // Declared last and so destroyed first, before the nodes it points to.
    std::unique_ptr<T_List<Word_Node>> list;
};

TEST(LabelNode, CommentShrinksRunsOfBlanksHyphensAndAsterisks) {
    struct Case {
        std::vector<std::string> lines;
        std::string comment;
    } cases[] = {
        {{}, ""},
        {{"*  PAYMENT ---- CHECK"}, "* PAYMENT - CHECK "},
        {{"********************"}, "* "},
        {{"*-- A", "/ B  C"}, "*- A / B C "},
        {{"*==  ++"}, "*== ++ "},                          // other runs stay
        {{"*\x81\x40\x81\x40\x93\xfa  \x96\x7b"}, "*\x81\x40\x81\x40\x93\xfa \x96\x7b "},  // double-byte blanks stay
    };
    for (const auto& c : cases) {
        Words w;
        Label_Node label;
        // Each comment line is followed by a blank, then runs shrink to one character: "*-- A" and
        // "/ B  C" become "*- A / B C ", while twenty asterisks become "* ".
        label.Set_Comment(w.comments(c.lines));
        EXPECT_EQ(label.Get_Comment(), c.comment);
    }
}

TEST(LabelNode, NullEntryOfACommentListIsLeftOut) {
    Words w;
    T_List<Word_Node>& lines = w.comments({"* A", "* B"});
    lines.Add(nullptr);
    Label_Node label;
    label.Set_Comment(lines);
    EXPECT_EQ(label.Get_Comment(), "* A * B ");
    std::ostringstream out;
    label.print1(1, out, 1);
    // The listing prints the comment lines one by one, unlike Get_Comment, which joins them.
    EXPECT_NE(out.str().find("\n* A\n* B\n"), std::string::npos);
}

TEST(LabelNode, LookupByNameFindsTheFirstOfTwo) {
    Words w;
    T_List_Save<Label_Node> labels;
    for (int line : {10, 20, 30}) {
        auto* l = new Label_Node;
        l->Set_Name(w.text(line == 20 ? "B" : "A"));
        l->Set_Line(line);
        labels.Add(l);
    }
    Label_Node key;
    key.Set_Name(w.text("A"));
    Label_Node* found = labels.Search(&key, 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Get_Line(), 10);
    // A label without a name sorts before a named one, and the comparison works from either side.
    Label_Node empty;
    struct Case {
        const Label_Node* left;
        const Label_Node* right;
        int result;
    } cases[] = {{&key, found, 1}, {&empty, &key, 0}, {&key, &empty, 2}};
    for (const auto& c : cases) EXPECT_EQ(c.left->Compare1(*c.right, 1), c.result);
}

TEST(LabelNode, ListingInModeOneAndNothingInModeTwo) {
    Words w;
    T_List_Save<Label_Node> labels;
    auto* l = new Label_Node;
    l->Set_Name(w.text("MAIN-RTN"));
    l->Set_Line(12);
    l->Set_Line_Abs(112);
    l->Set_Section(1);
    l->Set_Comment(w.comments({"* MAIN", "*****"}));
    l->Set_used('I');
    l->Inc_Refer_Count();
    // The call returns the count after raising it: the first gives 1, this one 2, which the
    // listing shows.
    EXPECT_EQ(l->Inc_Refer_Count(), 2);
    labels.Add(l);
    // The section flag is written as the byte 1, not as a digit. The comment line "*****" appears
    // in full, since only Get_Comment shrinks runs.
    EXPECT_EQ(Print_List(labels, 1), std::string(53, ' ') + "    ＜＜ラベル　一覧 ＞＞  \n"
                        "   no ラベル     参照件数 定義位置行数 定義位置行数 section有無 used  コメント" +
                            std::string(72, ' ') + "\n"
                            "    1 MAIN-RTN   2     12      112     \x01          I    \n"
                            "* MAIN\n"
                            "*****\n");
    // Mode 2 writes nothing at all, not even a heading.
    EXPECT_EQ(Print_List(labels, 2), "");

    // A paragraph: the flag byte 0 stands in the section column.
    auto* para = new Label_Node;
    para->Set_Name(w.text("P-1"));
    labels.Add(para);
    std::ostringstream out;
    para->print1(1, out, 2);
    // The zero byte is added as a one-character string, because a text literal converted to
    // std::string would end at it.
    EXPECT_EQ(out.str(), "    2 P-1        0     0       0       " + std::string(1, '\0') + std::string(9, ' ') + "      \n");
}

TEST(LabelNode, UnsupportedKeysAndModesEndTheRun) {
    Label_Node l;
    std::ostringstream out;
    EXPECT_EXIT(vntest::Without_Input([&] { l.Compare1(l, 2); }), ::testing::ExitedWithCode(2),
                "word : 1949  Label_Node Compare1 no error  ; no  : 2");
    // The message repeats the mode character '9' as 9.
    EXPECT_EXIT(vntest::Without_Input([&] { l.print1('9', out, 1); }), ::testing::ExitedWithCode(2),
                "word : 2055  Label_Node print1 no error  ; no  : 9");
}

}  // namespace
