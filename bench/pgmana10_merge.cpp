// Merges generated programs (1000 by default) that share COPY members (50 by
// default) into one pgmana10.dat, as the COPY cross-reference mode does, and
// reports the merge time per program against the size of the file it merged
// into. The merge reads the file once per program, so the time per program may
// grow with the file's size but no faster: the last column (microseconds per
// kilobyte of the file) stays level while the file grows. The peak memory stays
// that of the analysis, whatever the file's size.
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
#include "frontend/word.h"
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
    bench::Write_File("pgmana10.dat", " copy\t pos\t 変数\t 順番\t len\t pic\t move \t inq\t\r\n");

    platform::File_System files;
    auto cfg = std::make_unique<Common_Link1>(files);
    std::string name;
    cfg->pgm_name = &name;
    std::fprintf(stderr, "%10s %12s %14s %14s\n", "programs", "file bytes", "us/program", "us/kB of file");
    const int step = programs >= 10 ? programs / 10 : 1;
    double merge_seconds = 0;
    double file_bytes = 0;
    for (int p = 0; p < programs; ++p) {
        name = Program_Name(p);
        Word_Linkage2 lists;
        WordCob word(cfg.get(), &lists, &Verb_Run_Program);
        file_bytes += static_cast<double>(std::filesystem::file_size("pgmana10.dat"));
        const double start = bench::Now_Seconds();
        word.Write_Pgmana10(cfg.get());
        merge_seconds += bench::Now_Seconds() - start;
        if ((p + 1) % step == 0) {
            // The mean over the programs since the last row.
            const double per_program = merge_seconds / step * 1e6;
            const double per_kb = merge_seconds * 1e6 / (file_bytes / 1024);
            std::fprintf(stderr, "%10d %12ju %14.1f %14.2f\n", p + 1,
                         static_cast<std::uintmax_t>(std::filesystem::file_size("pgmana10.dat")), per_program, per_kb);
            merge_seconds = 0;
            file_bytes = 0;
        }
    }
    std::fprintf(stderr, "peak memory %ld kB\n", bench::Peak_Kilobytes());
    cfg.reset();
    folder.Leave();
    return 0;
}
