// Test support for the word object: a working folder with a small reserved-word
// table, and the word chain and the result lists of one analysed program shown
// as text lines.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/frontend/token_test_support.h"

class Common_Link1;
class Word;
class WordCob;
class Word_Linkage2;
class Word_Node;
class Word_Chain;
class Label_Node;
class Word_Base;

namespace tvtest {

// The statement engine a test hands to the word object it makes (the type of
// WordCob::Statement_Engine); null drains the chain without one.
using Statement_Engine = void (*)(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);

// The reserved words the word-object tests use: "WORD<TAB>ibm<TAB>jis<TAB>exec"
// rows turned into WORDDEF.DAT lines.
std::string Word_Table(const std::vector<std::string>& rows);

// A small table that covers the sources of the tests.
std::string Small_Word_Table();

// A folder like Front_Dir's with the given table as WORDDEF.DAT.
class Word_Dir : public Front_Dir {
public:
    explicit Word_Dir(const std::string& table = Small_Word_Table(), const std::string& extra = "");
};

// A word object of class Word_Class whose chain its first pass reads from the
// program's source through a tokenizer of class Token_Class, for the word
// objects whose tokenizer no run sets up (assembler, JCL).
template <class Word_Class, class Token_Class>
class Tokenized_Word : public Word_Class {
public:
    Tokenized_Word(Common_Link1* cfg, Word_Linkage2* lists) : Word_Class(cfg, lists) {
        this->token = std::make_unique<Token_Class>(cfg);
        this->Word_Link1(cfg);
    }
};

// One word of a chain as a line: text, kind letter in brackets, line/absolute
// line, column, then "<" and the text before replacement when replaced, "@"
// and the member when it is not the program.
std::string Show_Word(const Word_Chain& chain, const Word_Node& w, const std::string& pgm_name);

// One label as a line: name line/absolute line, " SECTION" when flagged, then
// " *" and the comment words joined by "|".
std::string Show_Label(Label_Node& l);

// In the child: analyses the program with a WordCob over Child_Config, whose
// third pass runs the given statement engine, and hands the object and its
// lists to body before the object is deleted.
void With_Word(const std::string& pgm_name, const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body,
               Statement_Engine engine = nullptr);

// In the child: puts every word of the chain, one line each.
void Put_Word_Chain(Word& word, const std::string& pgm_name);

}  // namespace tvtest
