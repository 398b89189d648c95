// The analysers of the cALL, CANCEL, GO TO and the program-end statements EXIT, GOBACK and STOP.
#pragma once

#include "verbs/verb.h"

class Verb_Call_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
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
};

class Verb_Goback_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Stop_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};
