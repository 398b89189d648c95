// The analysers of the pERFORM, ALTER, CONTINUE and the procedure-division header.
#pragma once

#include "verbs/verb.h"

class Verb_Alter_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Continue_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Perform_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
};

class Verb_Procedure_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
};
