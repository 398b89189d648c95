// Data-movement statements: the analysers' word steps.
#include "verbs/verb_move.h"

#include "frontend/word.h"

int Verb_Add_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    return 0;
}

int Verb_Compute_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    return 0;
}

int Verb_Divide_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    return 0;
}

int Verb_Multiply_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    return 0;
}

int Verb_String_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    return 0;
}

int Verb_Subtract_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "SIZE", "ERROR");
    return 0;
}

int Verb_Unstring_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "OVERFLOW");
    return 0;
}
