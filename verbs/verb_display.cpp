// ACCEPT, DISPLAY, COPY, NOTE, RECEIVE and the report-writer statements
// GENERATE, INITIATE and TERMINATE.: the analysers' word steps.
#include "verbs/verb_display.h"

#include "frontend/word.h"

int Verb_Receive_Cob::Inst_Word(Common_Link1*, Word_Linkage2*, WordCob*, Word_Base* cursor) {
    Set_Cond_Phrase2(cursor, "NO", "DATA");
    Set_Cond_Phrase2(cursor, "WITH", "DATA");
    return 0;
}
