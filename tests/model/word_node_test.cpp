// The word record: its links and marks, and its print modes.
#include "model/word_node.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/label_node.h"
#include "model/var_node.h"
#include "model/word_sources.h"

namespace {

// Widths count bytes. Text as long as the width or longer comes back whole, never cut, and testing
// the size first keeps the unsigned subtraction from wrapping round.
std::string Pad(const std::string& t, std::size_t width) {
    return t.size() < width ? t + std::string(width - t.size(), ' ') : t;
}

TEST(WordNode, NewWordIsBlankAndUnlinked) {
    Word_Node w;
    EXPECT_EQ(w.attribute, ' ');
    EXPECT_EQ(w.Get_Word(), "");
    // A table with nothing added must already resolve the source number of a new word, and both
    // halves read back as empty text, not as a null address.
    const Word_Sources sources;
    EXPECT_EQ(*sources.Before_Of(w.source), "");
    EXPECT_EQ(*sources.Member_Of(w.source), "");
    EXPECT_FALSE(w.Has_Link());
    EXPECT_EQ(w.Get_Link_Mark(), 0);
}

TEST(WordNode, LinkNamesOneItemOrLabelAndMarksStandApart) {
    Var_Node item;
    Label_Node label;
    Word_Node w;
    w.Set_Link(&item);
    EXPECT_EQ(w.Get_Link_Var(), &item);
    EXPECT_EQ(w.Get_Link_Label(), nullptr);
    w.Set_Link(&label);  // the later resolution replaces the earlier
    EXPECT_EQ(w.Get_Link_Var(), nullptr);
    EXPECT_EQ(w.Get_Link_Label(), &label);
    w.Set_Link_Mark('G');
    EXPECT_EQ(w.Get_Link_Label(), &label);  // a mark leaves the link alone
    EXPECT_EQ(w.Get_Link_Mark(), 'G');
    w.Clear_Link();
    EXPECT_FALSE(w.Has_Link());
}

// A word's member name and text before REPLACING are a numbered pair of
// addresses: the same pair has the same number whichever pair came between,
// and each half reads back as the address it was given.
TEST(WordSources, PairsAreNumberedByTheirAddresses) {
    const std::string member = "PGMA", copy = "CPYA", same_text = "PGMA", before = "OLD-NAME";
    Word_Sources sources;
    // A null address and Null_String() both stand for "no text", so this pair gets 0, the number
    // kept for a word without a source.
    EXPECT_EQ(sources.Number_Of(nullptr, Null_String()), 0u);
    const Word_Sources::Number plain = sources.Number_Of(&member, Null_String());
    const Word_Sources::Number replaced = sources.Number_Of(&member, &before);
    const Word_Sources::Number copied = sources.Number_Of(&copy, Null_String());
    // The text equals that of member but lies in another object, so it needs a number of its own:
    // addresses are compared, not characters.
    const Word_Sources::Number by_address = sources.Number_Of(&same_text, Null_String());
    EXPECT_NE(plain, 0u);
    EXPECT_NE(plain, replaced);
    EXPECT_NE(plain, copied);
    EXPECT_NE(plain, by_address);
    EXPECT_EQ(sources.Number_Of(&member, nullptr), plain);
    EXPECT_EQ(sources.Number_Of(&member, &before), replaced);
    // Number 0 counts as an entry beside the four pairs added; the two repeated lookups above add
    // nothing.
    EXPECT_EQ(sources.Size(), 5u);
    EXPECT_EQ(sources.Member_Of(replaced), &member);
    EXPECT_EQ(sources.Before_Of(replaced), &before);
    EXPECT_EQ(sources.Member_Of(by_address), &same_text);
    EXPECT_EQ(sources.Before_Of(copied), Null_String());
    EXPECT_EQ(sources.Member_Of(0), Null_String());
}

TEST(WordNode, PrintModes) {
    const std::string text = "MOVE", before = "MOVE", member = "PGMA";
    Word_Node w;
    w.word = &text;
    Word_Sources sources;
    w.source = sources.Number_Of(&member, &before);
    w.no_line = 12;
    w.no_line_abs = 340;
    w.column = 12;
    w.attribute = 'V';
    T_List<Word_Node> words;
    words.Add(&w);
    words.Add(&w);
    // Mode 2 prints just the words, a blank after each, and needs no sources; the listing of mode
    // 1 takes them to turn the number in w.source back into texts.
    std::ostringstream until;
    words.Print(2, until);
    EXPECT_EQ(until.str(), "MOVE MOVE ");
    std::ostringstream listing;
    words.Print(1, listing, &sources);
    const std::string title = "    ＜＜ Word_Node　一覧 ＞＞  ";
    const std::string row = Pad("MOVE", 20) + " " + Pad("MOVE", 20) + " " + Pad("12", 6) + " " + Pad("340", 6) + " " +
                            Pad("12", 5) + " " + Pad("V", 5) + " " + Pad("PGMA", 10) + "\n";
    // The title is set flush right in 80 bytes, not 80 screen columns: in UTF-8 it takes 38 bytes,
    // so 42 blanks go before it.
    EXPECT_EQ(listing.str(), std::string(80 - title.size(), ' ') + title + "\n" + Pad("word", 20) + " " +
                                 Pad("word_bef", 20) + " " + Pad("no_line", 6) + " " + "no_line_abs" + " " +
                                 "attribute" + " " + Pad("file ", 10) + "\n" + row + row);
    // An unknown mode ends the process, so the call runs in a child process, where the exit code
    // and the text on standard error are checked.
    EXPECT_EXIT(w.Print_Row('3', listing), ::testing::ExitedWithCode(2),
                "word : 5418 Word_Node print1 no error  ; no  : 3");
}

}  // namespace
