// The analysers of PERFORM, ALTER, CONTINUE and the procedure-division header.
#pragma once

#include "verbs/verb.h"

class Label_Node;
class Node_Flow_Perform;

// Whether the word names a paragraph or section: a word of kind Kind_Label, or a name
// the LABEL LIST holds. A THRU takes the word after it as its label only then,
// so an undefined THRU name (which the statement walk never delivers) does not
// make the UNTIL or the TIMES count after it a label.
bool Verb_Is_Label_Word(Word_Linkage2* lists, const Word_Node* word);

// The text of the paragraph or section a word names, as its definition writes
// it: the linked label's name, or the word's own text when it has no label.
const std::string* Verb_Label_Text(const Word_Node* word);

// A new flow-chart node of a PERFORM statement or a SORT procedure at the
// word: kind 1, the word's lines as its line and its range start, appended to
// the program's flow list, which owns it. Null without a list set.
Node_Flow_Perform* Verb_New_Perform_Flow(Word_Linkage2* lists, const Word_Node* word);

class Verb_Alter_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

// CONTINUE ends at the word after it (the scope rule of the imperative
// statements), which goes back to the enclosing statement.
class Verb_Continue_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

// PERFORM: an out-of-line PERFORM of a paragraph or section makes one entry of
// the PERFORM LIST with its range and UNTIL words; VARYING and AFTER record the
// flow of FROM and BY into the varied item; every UNTIL condition is recorded
// as comparisons. A PERFORM whose next word is no label is in-line: the
// statements up to END-PERFORM belong to it. Every PERFORM makes a flow-chart
// node with the procedure names and the words of its phrases.
class Verb_Perform_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    // Ends the range of the entry and posts the last condition and VARYING group.
    ~Verb_Perform_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

// The PROCEDURE DIVISION header: the entries of the ENTRY LIST.
class Verb_Procedure_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};
