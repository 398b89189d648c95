// Test support for the statement engine: a working folder with the reference
// word table, the analysis of one program with the statement engine, a
// stand-in for name resolution where it has not linked a word, and the
// comparisons, data flow and IF flow nodes of the program shown as text lines.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/frontend/word_test_support.h"

class Common_Link1;
class WordCob;
class Word_Linkage2;

namespace tvtest {

// A folder with the reference table whose program PGMA is the given source.
class Verb_Dir : public Word_Dir {
public:
    explicit Verb_Dir(const std::string& source, const std::string& extra = "");
};

// A program in fixed columns: the identification header, the data division
// lines ("01  A PIC X.", written from column 8), the PROCEDURE header in Area A
// and the procedure lines (written from column 12; a line starting with '|'
// is written from column 8, a paragraph name; one starting with '*' is a
// comment line, its '*' in column 7).
std::string Program(const std::vector<std::string>& data, const std::vector<std::string>& procedure);

// The head lines as they are from column 7 (" FD  FA.", the PROCEDURE header
// last), then the procedure lines as Program writes them.
std::string Program_With_Head(const std::vector<std::string>& head, const std::vector<std::string>& procedure);

// A data item that the resolution stand-in links the words of its name to when
// no earlier step has linked them.
struct Verb_Item {
    std::string name;
    int level = 1;
};

// In the child: analyses PGMA with the statement engine. Before the statement
// walk, every ordinary word of the procedure division without a link is
// linked to the item of its name (made in the VAR LIST) or else, as a word of
// kind 'L', to the label of its name, and every AND and OR
// without a mark gets the mark 'C' when the words after it, up to the next
// AND, OR, WHEN, ALSO, statement word or period, hold a relational word, a
// condition name or an ordinary word followed by a word of kind 'H'.
void With_Statements(const std::vector<Verb_Item>& items,
                     const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body);

// The IF references of every item of the VAR LIST and of the LITERAL LIST, one
// line each: "NAME SIDE PARTNER|TEXT|LINE" (partner "-" when none); the items in
// the order of their names (so that the order in which the items were made
// does not matter), each item's references in the order they were recorded.
std::vector<std::string> If_Refers(Word_Linkage2& lists);
// The data flow of every item: "NAME used used2 <- SOURCES -> RECEIVERS".
std::vector<std::string> Flows(Word_Linkage2& lists);
// Every IF flow node: "IF line-end then T else E".
std::vector<std::string> If_Ranges(Word_Linkage2& lists);

// Runs the program in a child and returns its result lines, each list's lines
// after a heading line ("# if", "# flow", "# range").
struct Verb_Result {
    int exit_code = -1;
    std::string err;
    std::string out;
    std::vector<std::string> if_refers;
    std::vector<std::string> flows;
    std::vector<std::string> ranges;
};
Verb_Result Analyse(const std::string& source, const std::vector<Verb_Item>& items, const std::string& extra = "");

}  // namespace tvtest
