// Analyses a generated program of many data entries (100000 by default: records
// of groups with OCCURS, REDEFINES, COMP and COMP-3 items, condition names and a
// VALUE of its own on every elementary item) through the COBOL word object, and
// reports the time of its passes and the peak memory. Reading the entries, the
// position calculation and the literal nodes take time linear in the number of
// entries: run it with two sizes and compare.
//
//   bench_data_entries_large [entries]
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

void Write_Program(const std::string& name, int entries) {
    platform::File_System out_files;
    platform::TextOut out;
    out.open(out_files, name);
    int n = 1;
    out << bench::Card(n++, " IDENTIFICATION DIVISION.") << "\n";
    out << bench::Card(n++, " PROGRAM-ID. BENCHPGM.") << "\n";
    out << bench::Card(n++, " DATA DIVISION.") << "\n";
    out << bench::Card(n++, " WORKING-STORAGE SECTION.") << "\n";
    int made = 0;
    for (int r = 0; made < entries; ++r) {
        const std::string k = std::to_string(r);
        const char* lines[] = {
            " 01  REC-%.",
            "     05  A-% PIC X(10) VALUE 'A%'.",
            "         88  A-%-ON VALUE 'Y%'.",
            "     05  B-% OCCURS 5 TIMES INDEXED BY I-%.",
            "         10  B1-% PIC S9(7) COMP-3 VALUE %.",
            "         10  B2-% PIC 9(4) COMP VALUE ZERO.",
            "     05  C-% REDEFINES B-% PIC X(40).",
            "     05  D-% PIC X(3) VALUE ALL '*'.",
        };
        for (const char* l : lines) {
            std::string text = l;
            for (std::size_t p = text.find('%'); p != std::string::npos; p = text.find('%', p + k.size())) {
                text.replace(p, 1, k);
            }
            out << bench::Card(n++, text) << "\n";
            ++made;
        }
    }
    out << bench::Card(n++, " PROCEDURE DIVISION.") << "\n";
    out << bench::Card(n++, "     STOP RUN.") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::string table;
    for (const char* w : {"IDENTIFICATION", "PROGRAM-ID", "DATA", "DIVISION", "WORKING-STORAGE", "SECTION",
                          "PROCEDURE", "PIC", "VALUE", "OCCURS", "TIMES", "INDEXED", "BY", "REDEFINES", "COMP",
                          "COMP-3", "ALL", "RUN"}) {
        table += std::string(w) + "\t\tR\tR\t\t\t\n";
    }
    table += "ZERO\t\tH\tH\t\t\t\nSTOP\t\tV\tV\t\t\t\n";
    bench::Work_Folder folder(table);
    Write_Program("SRC/BENCHPGM", entries);
    const long before = bench::Peak_Kilobytes();

    platform::File_System files;

    auto cfg = std::make_unique<Common_Link1>(files);
    const std::string name = "BENCHPGM";
    cfg->pgm_name = &name;
    const double start = bench::Now_Seconds();
    long items = 0;
    long literals = 0;
    long length = 0;
    {
        Word_Linkage2 lists;
        WordCob word(cfg.get(), &lists, nullptr);
        for (Var_Node* v : lists.Get_Var_List()->Elements()) {
            ++items;
            if (v->Get_level() == 1) length += v->Get_length();
        }
        for (Var_Node* v : lists.Get_Literal_List()->Elements()) literals += v != nullptr ? 1 : 0;
    }
    const double seconds = bench::Now_Seconds() - start;
    platform::console_err() << "entries " << entries << ", items " << items << ", literal nodes " << literals
                            << ", bytes of the records " << length << ", " << seconds << " s, "
                            << static_cast<long>(items / (seconds > 0 ? seconds : 1)) << " items/s, peak memory "
                            << bench::Peak_Kilobytes() << " kB (" << before << " kB before the analysis)\n";
    cfg.reset();
    folder.Leave();
    return 0;
}
