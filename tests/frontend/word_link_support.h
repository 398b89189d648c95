// Test support for the links of the word object: the sample reserved-word
// table, programs analysed over result lists that already hold items, the
// warnings a run wrote, and words, file entries and report items shown as text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/frontend/word_test_support.h"

class Common_Link1;
class WordCob;
class Word_Linkage2;
class Word_Node;
class Var_Node;
class Var_Rep_Node;
class Dcb_Node;

namespace tvtest {

// A folder like Word_Dir's with the sample table.
class Sample_Dir : public Word_Dir {
public:
    explicit Sample_Dir(const std::string& extra = "") : Word_Dir(Sample_Word_Table(), extra) {}
};

// In the child: fill puts items into the program's lists before the word
// object analyses the program (without a statement engine); body then sees
// the object and the lists.
void With_Word_Lists(const std::string& pgm_name, const std::function<void(Common_Link1&, Word_Linkage2&)>& fill,
                     const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body);

// In the child: a new item appended to the VAR LIST (or the LITERAL LIST when
// literal is set) with a pooled name, level, absolute position and length.
Var_Node* Add_Item(Common_Link1& cfg, Word_Linkage2& lists, const std::string& name, int level, int pos_abs = 0,
                   int length = 0, bool literal = false);

// A word with what it names: text, kind letter in brackets, then "->" and
// "#N" (N-th item of the VAR LIST), "lit" or "label" with the name, then "=>"
// and the item the chain relates the word to besides (a screen item's TO or
// USING name), then " mark" and the mark in quotes when one was set.
std::string Show_Link(const Word_Node& w, const Word& word, Word_Linkage2& lists);

// An item as "#N name" in the VAR LIST, "-" for none.
std::string Item_Ref(const Var_Node* item, Word_Linkage2& lists);

// A file entry as its row of the file listing (tab separated, no line end).
std::string Show_Dcb(Dcb_Node& entry);

// A report or screen item's clause words: TYPE/word2/control LINE/PLUS
// NEXT GROUP/PLUS COLUMN, each "-" when empty.
std::string Show_Rep_Clauses(const Var_Rep_Node& item);

// In the child: the word cursor on the first word of the line with that text.
Word_Node* Cursor_On(Common_Link1& cfg, WordCob& word, int line, const std::string& text);

}  // namespace tvtest
