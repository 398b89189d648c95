// The analysers of the data-movement statements: ADD, COMPUTE, DIVIDE, INITIALIZE, INSPECT, MOVE,
// MULTIPLY, SET, STRING, SUBTRACT and UNSTRING.
//
// Each sorts the operand words of its statement, by the keywords between them,
// into sources (wk_list_from) and receivers (wk_list_to) and posts the relation
// of every source to every receiver when it is deleted. Counters, pointers and
// INITIALIZE operands are marked modified at once. The arithmetic statements
// keep their text (each word followed by one blank, commas left out), which
// every receiver gets as a literal value.
#pragma once

#include "verbs/verb.h"

// The arithmetic statements: the statement text and the ON SIZE ERROR phrase.
class Verb_Arith_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    ~Verb_Arith_Cob() override;

protected:
    // The conditional phrase and the statement text, for every word received.
    void Arith_Word(Word_Base* cursor);
    // Adds the word's link as a source (stage 1) or receiver (stage 2); the
    // stage of SUBTRACT, MULTIPLY and DIVIDE after their GIVING is 3.
    void Operand_By_Stage(const Word_Node* w, int logic_line);
    // The word step of SUBTRACT and MULTIPLY, which differ only in their
    // statement word, the keyword before the second operands and the line of
    // the consistency message.
    void Giving_Form_Word(Word_Base* cursor, const char* statement, const char* second, int logic_line);
};

class Verb_Add_Cob : public Verb_Arith_Cob {
public:
    using Verb_Arith_Cob::Verb_Arith_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Compute_Cob : public Verb_Arith_Cob {
public:
    using Verb_Arith_Cob::Verb_Arith_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Divide_Cob : public Verb_Arith_Cob {
public:
    using Verb_Arith_Cob::Verb_Arith_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Initialize_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Inspect_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    ~Verb_Inspect_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Move_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    ~Verb_Move_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;

private:
    // MOVE ALL of a literal: each receiver takes the literal node of the
    // literal repeated to its own length.
    void Post_Move_All();
};

class Verb_Multiply_Cob : public Verb_Arith_Cob {
public:
    using Verb_Arith_Cob::Verb_Arith_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Set_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    ~Verb_Set_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_String_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    ~Verb_String_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Subtract_Cob : public Verb_Arith_Cob {
public:
    using Verb_Arith_Cob::Verb_Arith_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Unstring_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    ~Verb_Unstring_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};
