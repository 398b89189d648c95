// The analysers of the data-movement statements: ADD, COMPUTE, DIVIDE, INITIALIZE, INSPECT, MOVE,
// MULTIPLY, SET, STRING, SUBTRACT and UNSTRING.
#pragma once

#include "verbs/verb.h"

class Verb_Add_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Compute_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Divide_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Initialize_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Inspect_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Move_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Multiply_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Set_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_String_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Subtract_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Unstring_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};
