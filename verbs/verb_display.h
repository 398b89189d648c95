// The analysers of ACCEPT, DISPLAY, COPY, NOTE, RECEIVE and the report-writer
// statements GENERATE, INITIATE and TERMINATE.
#pragma once

#include "model/accept_node.h"
#include "model/copy_node.h"
#include "verbs/verb.h"

// ACCEPT: one entry of the ACCEPT LIST with the receiving item and the FROM
// text; the receiver is marked modified in every form, and a FROM item flows
// into it.
class Verb_Accept_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    ~Verb_Accept_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;

private:
    Accept_Node wk_accept_node;  // the entry the statement adds to the ACCEPT LIST
};

// COPY: the member name counted in the COPY LIST. The statement's period is
// its own (the member's text follows it), so it ends no sentence.
class Verb_Copy_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;

private:
    Copy_Node wk_copy_node;  // the key of the member name in the COPY LIST
};

// The member name of a COPY word: a quoted name without its quotes.
std::string Verb_Copy_Member_Name(const std::string& text);

// DISPLAY: one DISPLAY LIST entry per displayed data item or literal.
class Verb_Display_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Generate_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Initiate_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Note_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Receive_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Terminate_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};
