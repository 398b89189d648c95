// The analysers of the file and sort statements: CLOSE, DELETE, OPEN, READ, RELEASE, RETURN,
// REWRITE, SEEK, SORT, START, USE and WRITE.
#pragma once

#include "verbs/verb.h"

class Verb_Close_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Delete_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Open_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Read_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Release_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Return_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Rewrite_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Seek_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Sort_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Start_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Use_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Write_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};
