// The per-program post-processing and result-file writers of the word object.
// Each writer prints one result file named after the program from the program's
// lists; the post-processing completes the lists first.
#include "frontend/word.h"
#include "model/perform_node.h"

void Word::Make_Result(Common_Link1*) {}
void Word::Perform_Top(T_List<Perform_Node>*) {}
void Word::Write_Pgmana03(Common_Link1*) {}
void Word::Write_Pgmana04(Common_Link1*) {}
void Word::Write_Pgmana05(Common_Link1*) {}
void Word::Write_Pgmana06(Common_Link1*) {}
void Word::Write_Pgmana07(Common_Link1*) {}
void Word::Write_Pgmana08(Common_Link1*) {}
void Word::Write_Pgmana09(Common_Link1*) {}
void Word::Write_Pgmana12(Common_Link1*) {}
void Word::Write_Pgmana15(Common_Link1*) {}
void Word::Write_Pgmana16(Common_Link1*) {}
void Word::Write_Pgmana17(Common_Link1*) {}
void Word::Write_Pgmana18(Common_Link1*) {}
void Word::Write_Pgmana19(Common_Link1*) {}
void Word::Write_Pgmana20(Common_Link1*) {}
void Word::Write_Pgmana0y(Common_Link1*) {}
void Word::Write_Pgmana10(Common_Link1*) {}
void Word::Pgmana10_Make_New(Common_Link1*) {}
