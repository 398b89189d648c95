// The analysers of the eXEC statements: the EXEC CICS commands.
#pragma once

#include "verbs/verb.h"

class Verb_Exec_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
};
