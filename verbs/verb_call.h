// The analysers of the CALL, CANCEL, GO TO and the program-end statements EXIT, GOBACK and STOP.
//
// CALL makes one called-program entry (the word right after CALL is the
// callee, whatever it is; the operand words after USING are its parameters)
// and posts it into the SUB-PROG LIST and the SUB-PROG LIST2 when it is
// deleted; the per-program driver follows these entries. GO TO ... DEPENDING
// relates the DEPENDING item with the literal nodes "1" to the number of
// procedure names. The first GOBACK or STOP of a program marks where the main
// line of its PERFORM tree ends. CANCEL and EXIT (EXIT PROGRAM too) record
// nothing.
#pragma once

#include "verbs/verb.h"

// Posts a statement's called-program entry: add-or-count into the SUB-PROG
// LIST2 by key 2 (callee and parameters), a copy at the tail of the SUB-PROG
// LIST; the entry is deleted and the pointer cleared. No entry posts nothing.
void Verb_Post_Sub_Prog(Word_Linkage2* lists, Pgm_Node*& entry);

// A new called-program entry for the statement word: its control is the word's
// pooled text and its count 1. One that cannot be made ends the run with the
// memory message of module "verb" and the given line.
Pgm_Node* Verb_New_Sub_Prog(int line, const Word_Node* statement_word);

class Verb_Call_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    ~Verb_Call_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Cancel_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

// EXIT PERFORM (and EXIT PERFORM CYCLE) is one statement: the PERFORM after
// EXIT is consumed with it and starts no PERFORM of its own.
class Verb_Exit_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;
};

class Verb_Go_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;

private:
    // The DEPENDING item and the literal nodes "1" to wk_cnt refer to each other.
    void Relate_Depending(Var_Node* depending);
};

// GOBACK and STOP: the position of the program's first one.
class Verb_Goback_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Stop_Cob : public Verb_Goback_Cob {
public:
    using Verb_Goback_Cob::Verb_Goback_Cob;
};
