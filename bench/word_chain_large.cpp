// Analyses a generated large program (200000 procedure-division lines by
// default: paragraphs with comment lines before them, statements with literals,
// subscripts and qualified names) through the COBOL word object, and reports the
// time of its passes and the peak memory: every pass is one walk of the chain.
//
//   bench_word_chain_large [lines]

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

// A paragraph takes two cards, so the file can end one card past the limit: with 200000 lines the
// last paragraph starts at card 200000 and its name stands on card 200001.
void Write_Program(const std::string& name, int lines) {
    platform::File_System out_files;
    platform::TextOut out;
    out.open(out_files, name);
    int n = 1;
    out << bench::Card(n++, " IDENTIFICATION DIVISION.") << "\n";
    out << bench::Card(n++, " PROGRAM-ID. BENCHPGM.") << "\n";
    out << bench::Card(n++, " PROCEDURE DIVISION.") << "\n";
    while (n <= lines) {
        // The step of two skips no multiple of 25, so 200000 lines give 8000 paragraphs, each with
        // its own name: cards 25 and 26 hold the comment and P-25.
        if (n % 25 == 0) {
            out << bench::Card(n, "* PARAGRAPH COMMENT") << "\n";
            out << bench::Card(n + 1, " P-" + std::to_string(n) + ".") << "\n";
            n += 2;
        } else {
            // The remainder makes the record names recur, so the program grows while its set of
            // names does not: cards 137 and 237 both use REC-37.
            out << bench::Card(n, "     MOVE 'LITERAL' TO TAB(I) OF REC-" + std::to_string(n % 100) + ".") << "\n";
            ++n;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    // The word table lists just the seven COBOL words that the generated program uses. The folder
    // comes first because the paths below are relative.
    bench::Work_Folder folder(
        "PROCEDURE\t\tR\tR\t\t\t\nDIVISION\t\tR\tR\t\t\t\nMOVE\t\tV\tV\t\t\t\nTO\t\tN\tN\t\t\t\n"
        "OF\t\tR\tR\t\t\t\nPROGRAM-ID\t\tR\tR\t\t\t\nIDENTIFICATION\t\tR\tR\t\t\t\n");
    Write_Program("SRC/BENCHPGM", lines);
    const long before = bench::Peak_Kilobytes();

    platform::File_System files;

    auto cfg = std::make_unique<Common_Link1>(files);
    const std::string name = "BENCHPGM";
    cfg->pgm_name = &name;
    const double start = bench::Now_Seconds();
    long words = 0;
    long labels = 0;
    {
        Word_Linkage2 lists;
        // The constructor does the whole analysis; the loops below only count its results. The
        // lists are declared first so that they outlive the word object that fills them.
        WordCob word(cfg.get(), &lists, nullptr);
        for (Word_Node* w : word.Get_Word_List().Elements()) words += w != nullptr ? 1 : 0;
        for (Label_Node* l : lists.Get_Label_List()->Elements()) labels += l != nullptr ? 1 : 0;
    }
    // Read after the block, so the time includes counting and releasing the chain and the lists.
    const double seconds = bench::Now_Seconds() - start;
    platform::console_err() << "lines " << lines << ", words " << words << ", labels " << labels << ", " << seconds
                            << " s, " << static_cast<long>(words / (seconds > 0 ? seconds : 1))
                            << " words/s, peak memory " << bench::Peak_Kilobytes() << " kB (" << before
                            << " kB before the analysis)\n";
    cfg.reset();
    folder.Leave();
    return 0;
}
