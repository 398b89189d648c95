// File and sort statements: the analysers' word steps.
#include "verbs/verb_file.h"

#include "frontend/word.h"

int Verb_Delete_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    return 0;
}

int Verb_Read_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    Set_Cond_Phrase(cursor, "END");
    return 0;
}

int Verb_Return_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "END");
    return 0;
}

int Verb_Rewrite_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    return 0;
}

int Verb_Start_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    return 0;
}

int Verb_Write_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase(cursor, "INVALID");
    Set_Cond_Phrase(cursor, "END-OF-PAGE");
    Set_Cond_Phrase(cursor, "EOP");
    return 0;
}
