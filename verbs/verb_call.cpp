// CALL, CANCEL, GO TO and the program-end statements EXIT, GOBACK and STOP.: the analysers' word steps.
#include "verbs/verb_call.h"

#include "frontend/word.h"

int Verb_Call_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    Set_Cond_Phrase(cursor, "EXCEPTION");
    return 0;
}

int Verb_Exit_Cob::Inst_Term(Common_Link1* cfg, Word_Base* cursor) {
    if (cursor->End() == 0 && Verb_Is(cursor->Current(), "PERFORM") && Verb_Is(cursor->Previous(), "EXIT")) {
        return Scope_Consumed;
    }
    return Verb_Ngen_Cob::Inst_Term(cfg, cursor);
}
