// The program's PERFORM TREE as an RFFlow chart file (pgmana14.flo): a binary
// file framed by the template rfflowcon.dat of the working folder. The
// post-processing does not write it; it is there for the RFFlow program.
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "frontend/word.h"
#include "model/perform_node.h"
#include "model/rfflow.h"
#include "model/word_linkage2.h"

void Word::Write_Pgmana14(Common_Link1* cfg) {
    Result_File out;
    out.Open_Binary(*cfg->files, "word", 6742, Text_Of(pgm_name) + "pgmana14.flo");
    Rfflow chart(cfg, out);
    lists->Get_Perform_Tree()->Print_Flow(1, &chart, nullptr);
    // The title, the boxes, their connectors and labels are all drawn: the
    // chart file is assembled now, before the file is closed and checked.
    chart.Finish();
    out.Close();
}
