// Merges generated programs (1000 by default) that share COPY members (50 by
// default) into one cross reference, as the COPY cross-reference mode does,
// and reports the merge time per program while the cross reference grows: a
// merge takes time in the program's own records, so the time per program stays
// level whatever was merged before. At the end the two files are written, as
// the run's end writes them, and their size and writing time are reported.
//
// Every program takes five members; every member holds twenty items on twenty
// lines; each program moves its own literal into two items of each member and
// compares one item with another literal, so the cumulative columns grow too.
//
//   bench_pgmana10_merge [programs] [members]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "frontend/pgmana10_files.h"
#include "frontend/word.h"
#include "model/copy_cross_reference.h"
#include "model/word_linkage2.h"
#include "platform/files.h"
#include "verbs/verb.h"

namespace {

std::string Member_Name(int m) {
    std::string digits = std::to_string(m);
    return "CPY" + std::string(4 - digits.size(), '0') + digits;
}

std::string Item_Name(int m, int k) { return "M" + std::to_string(m) + "-I" + std::to_string(k); }

std::string Program_Name(int p) {
    std::string digits = std::to_string(p);
    return "PGM" + std::string(5 - digits.size(), '0') + digits;
}

void Write_Member(int m) {
    std::string text;
    int n = 1;
    text += bench::Card(n++, " 01  M" + std::to_string(m) + "-REC.") + "\r\n";
    for (int k = 1; k < 20; ++k) text += bench::Card(n++, "     05  " + Item_Name(m, k) + "  PIC X(8).") + "\r\n";
    bench::Write_File("CPY/" + Member_Name(m), text);
}

void Write_Program(int p, int members) {
    std::string text;
    int n = 1;
    auto line = [&](const std::string& s) { text += bench::Card(n++, s) + "\r\n"; };
    line(" IDENTIFICATION DIVISION.");
    line(" PROGRAM-ID. " + Program_Name(p) + ".");
    line(" DATA DIVISION.");
    line(" WORKING-STORAGE SECTION.");
    int used[5];
    for (int k = 0; k < 5; ++k) {
        used[k] = (p * 7 + k * 11) % members;
        line(" COPY " + Member_Name(used[k]) + ".");
    }
    line(" PROCEDURE DIVISION.");
    line(" MAIN-PARA.");
    for (int k = 0; k < 5; ++k) {
        const int m = used[k];
        line("     MOVE 'P" + std::to_string(p) + "' TO " + Item_Name(m, 1 + p % 19) + ".");
        line("     MOVE 'Q" + std::to_string(p) + "' TO " + Item_Name(m, 1 + (p + 5) % 19) + ".");
        line("     IF " + Item_Name(m, 1 + (p + 9) % 19) + " = 'R" + std::to_string(p) + "'");
        line("         DISPLAY " + Item_Name(m, 1 + (p + 9) % 19) + ".");
    }
    line("     STOP RUN.");
    bench::Write_File("SRC/" + Program_Name(p), text);
}

}  // namespace

int main(int argc, char** argv) {
    const int programs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int members = argc > 2 ? std::atoi(argv[2]) : 50;
    const std::filesystem::path table = std::filesystem::path(__FILE__).parent_path().parent_path() / "sample" / "WORDDEF.DAT";
    bench::Work_Folder folder(bench::Read_File(table));
    bench::Write_File("ENVDEF1.DAT",
                      "EXEC_INFO1_MODE P\nSW_INFO1_CROSS 0\nFILE_INFO1_WARNING_FILE WARNING.DAT\n"
                      "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\nFILE_INFO1_CBL_PATH SRC\nFILE_INFO1_CBL_CPY_PATH CPY\n\n");
    bench::Write_File("COPYCROSS.DAT", "CPY*\n");
    std::string pgmname;
    for (int p = 0; p < programs; ++p) pgmname += Program_Name(p) + ",C,Y,,,,bench\n";
    bench::Write_File("PGMNAME.DAT", pgmname);
    for (int m = 0; m < members; ++m) Write_Member(m);
    for (int p = 0; p < programs; ++p) Write_Program(p, members);

    platform::File_System files;
    auto cfg = std::make_unique<Common_Link1>(files);
    Copy_Cross_Reference cross;
    std::string name;
    cfg->pgm_name = &name;
    std::fprintf(stderr, "%10s %14s\n", "programs", "us/program");
    const int step = programs >= 10 ? programs / 10 : 1;
    double merge_seconds = 0;
    for (int p = 0; p < programs; ++p) {
        name = Program_Name(p);
        Word_Linkage2 lists;
        WordCob word(cfg.get(), &lists, &Verb_Run_Program);
        const double start = bench::Now_Seconds();
        word.Write_Pgmana10(cfg.get(), cross);
        merge_seconds += bench::Now_Seconds() - start;
        if ((p + 1) % step == 0) {
            // The mean over the programs since the last row.
            std::fprintf(stderr, "%10d %14.1f\n", p + 1, merge_seconds / step * 1e6);
            merge_seconds = 0;
        }
    }
    const double start = bench::Now_Seconds();
    Pgmana10_Write_Files(files, cross);
    std::fprintf(stderr, "pgmana10.dat %ju bytes, both files written in %.1f ms\n",
                 static_cast<std::uintmax_t>(std::filesystem::file_size("pgmana10.dat")),
                 (bench::Now_Seconds() - start) * 1e3);
    std::fprintf(stderr, "peak memory %ld kB\n", bench::Peak_Kilobytes());
    cfg.reset();
    folder.Leave();
    return 0;
}
