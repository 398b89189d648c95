// The card reader of the assembler and JCL sources: a statement continued on
// the next card when column 72 is not blank.
#include "frontend/characte_asm.h"

void Characte_Card::Fill_Card(Common_Link1* cfg_in, uint32_t continue_column) {
    if (Topped_Up()) return;
    Shift_Table(cfg_in);
    for (;;) {
        Get_Char(cfg_in);
        if (char_cur.eof == 1 || (char_cur.column >= 1 && char_cur.column <= 71)) {
            Append_Record();
            return;
        }
        if (char_cur.column != 72 || char_cur.ch == ' ') continue;
        // Column 72 marks a continuation: the statement goes on after the first
        // character in columns continue_column to 72 of a following card.
        do {
            Get_Char(cfg_in);
        } while (char_cur.eof != 1 && (char_cur.column < continue_column || char_cur.column > 72));
        if (char_cur.eof == 1) {
            Append_Record();
            return;
        }
    }
}
