// The word-object test support: the small and the sample reserved-word tables, the
// working folder, and words, labels and the word chain shown as text.
#include "tests/frontend/word_test_support.h"

#include <memory>
#include <sstream>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"

namespace tvtest {

// Turns compact rows into reserved-word table text, lets Word_Dir write it to the test folder as
// WORDDEF.DAT, and renders analysed words and labels as one text line each. With_Word builds the
// configuration, the result lists and the word object in that order and lends all three to a
// callback. Within that callback Put_Word_Chain can walk the chain, pass each word through
// Show_Word and report it with Put_Result.
std::string Word_Table(const std::vector<std::string>& rows) {
    std::string table = "@ test table: word, listing switch, IBM, JIS, IBM EXEC, assembler, JCL\n";
    for (const auto& row : rows) {
        // row: WORD TAB ibm TAB jis TAB exec
        std::istringstream in(row);
        std::string word, ibm, jis, exec;
        std::getline(in, word, '\t');
        std::getline(in, ibm, '\t');
        std::getline(in, jis, '\t');
        std::getline(in, exec, '\t');
        // The strings are new for each row, so a row that ends early leaves its last fields empty.
        // "MOVE<TAB>V<TAB>V" gives seven fields: MOVE, an empty listing switch, V, V, then three
        // empty ones.
        table += word + "\t\t" + ibm + "\t" + jis + "\t" + exec + "\t\t\n";
    }
    return table;
}

std::string Small_Word_Table() {
    return Word_Table({
        "IDENTIFICATION\tR\tR", "ID\tR\tR",           "DIVISION\tR\tR",     "PROGRAM-ID\tR\tR",
        "ENVIRONMENT\tR\tR",    "CONFIGURATION\tR\tR", "SPECIAL-NAMES\tR\tR", "SECTION\tR\tR",
        "DATA\tR\tR",           "WORKING-STORAGE\tR\tR", "LINKAGE\tR\tR",   "PROCEDURE\tR\tR",
        "PIC\tR\tR",            "PICTURE\tR\tR",       "COPY\tR\tR",          "VALUE\tR\tR",
        "MOVE\tV\tV",           "TO\tN\tN",            "COMPUTE\tV\tV",       "IF\tV\tV",
        "=\tN\tN",              "PERFORM\tV\tV",       "THRU\tR\tR",          "UNTIL\tR\tR",
        "DISPLAY\tV\tV",        "STOP\tV\tV",          "RUN\tR\tR",           "GOBACK\tV\tV",
        "EXEC\tV\tV",           "CICS\tR\tR\tX",       "LINK\tR\tR\tX",       "PROGRAM\tR\tR\tX",
        "COMMAREA\t\t\tX",      "END-EXEC\tC\tC\tC",   "IN\tR\tR",            "OF\tR\tR",
        "ZERO\tI\tI",           "SPACE\tI\tI",         "END-IF\tC\tC",        "DECIMAL-POINT\tH\tH",
        "IS\tN\tN",             "COMMA\tR\tR",         "DECLARATIVES\tR\tR",  "END\tR\tR",
        "USE\tV\tV",            "ELSE\tR\tR",          "OCCURS\tR\tR",        "TIMES\tR\tR",
    });
}

Word_Dir::Word_Dir(const std::string& table, const std::string& extra) : Front_Dir(extra) {
    write("WORDDEF.DAT", table);
}

std::string Show_Word(const Word_Chain& chain, const Word_Node& w, const std::string& pgm_name) {
    std::string s = *w.word + " [" + w.attribute + "] " + std::to_string(w.no_line) + "/" +
                    std::to_string(w.no_line_abs) + " " + std::to_string(w.column);
    // The chain, not the node, supplies the text before replacement; an empty text adds nothing to
    // the line.
    if (!chain.Before_Of(&w)->empty()) s += " <" + *chain.Before_Of(&w);
    if (*chain.File_Of(&w) != pgm_name) s += " @" + *chain.File_Of(&w);
    return s;
}

std::string Show_Label(Label_Node& l) {
    // A label may have no name; the line then begins with the blank before the line number.
    std::string s = (l.Get_Name() != nullptr ? *l.Get_Name() : std::string()) + " " + std::to_string(l.Get_Line()) +
                    "/" + std::to_string(l.Get_Line_Abs());
    if (l.Get_Section() == 1) s += " SECTION";
    std::string comments;
    // The comment words are read through a cursor inside the label, so it is set back first. Words
    // A and B come out as " *A|B".
    l.Reset_Comment();
    while (Word_Node* w = l.Get_Comment_Next()) comments += (comments.empty() ? "" : "|") + *w->word;
    if (!comments.empty()) s += " *" + comments;
    return s;
}

void With_Word(const std::string& pgm_name,
               const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body, Statement_Engine engine) {
    Common_Link1& cfg = Child_Config(pgm_name);
    auto lists = std::make_unique<Word_Linkage2>();
    // The word object gets a plain pointer to the lists. Declared after them, it is destroyed
    // before them, so the pointer stays valid for its whole life.
    auto word = std::make_unique<WordCob>(&cfg, lists.get(), engine);
    body(cfg, *word, *lists);
}

void Put_Word_Chain(Word& word, const std::string& pgm_name) {
    for (Word_Node* w : word.Get_Word_List().Elements()) Put_Result(Show_Word(word.Get_Word_List(), *w, pgm_name));
}

}  // namespace tvtest
