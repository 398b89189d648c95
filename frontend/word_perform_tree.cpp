// The PERFORM tree of one program: where its main line ends, and the tree's
// drawing script (pgmana20.dat). Make_Result builds the tree in between.
#include "foundation/common1.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "frontend/word.h"
#include "model/excel.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"

void Word::Perform_Top(T_List<Perform_Node>* perform_list) {
    // A GOBACK or STOP found by the statement analysis ends the main line; only
    // a program without either takes the start of its first performed range.
    Perform_Main_End(*perform_list, perform_top_line, perform_top_line_abs);
}

void Word::Write_Pgmana20(Common_Link1* lk) {
    Result_File out;
    out.Open("word", 6810, *Text_Or_Empty(lk->pgm_name) + "pgmana20.dat");
    {
        // Box height 2, box width 1, horizontal gap 2, vertical gap 1: the sizes
        // of the run's call-tree script.
        Excel excel(lk, out, 2, 1, 2, 1);
        lists->Get_Perform_Tree()->Print_Flow(2, &excel, nullptr);
    }
    out.Close();
}
