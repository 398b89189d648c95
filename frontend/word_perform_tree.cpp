// The PERFORM tree of one program: where its main line ends. Make_Result
// builds the tree; its drawing script is written with the program's other
// files (word_write.cpp).
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"

void Word::Perform_Top(T_List<Perform_Node>* perform_list) {
    // A GOBACK or STOP found by the statement analysis ends the main line; only
    // a program without either takes the start of its first performed range.
    Perform_Main_End(*perform_list, perform_top_line, perform_top_line_abs);
}
