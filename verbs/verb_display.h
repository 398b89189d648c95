// The analysers of the aCCEPT, DISPLAY, COPY, NOTE, RECEIVE and the report-writer statements
// GENERATE, INITIATE and TERMINATE.
#pragma once

#include "verbs/verb.h"

class Verb_Accept_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Copy_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Display_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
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
