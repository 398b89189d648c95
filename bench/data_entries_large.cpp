// Analyses a generated program of many data entries (100000 by default: records
// of groups with OCCURS, REDEFINES, COMP and COMP-3 items, condition names and a
// VALUE of its own on every elementary item) through the COBOL word object, and
// reports the time of its passes and the peak memory. Reading the entries, the
// position calculation and the literal nodes take time linear in the number of
// entries: run it with two sizes and compare.
//
//   bench_data_entries_large [entries]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

std::string Card(int n, const std::string& text) {
    std::string seq = std::to_string(n % 1000000);
    std::string line = std::string(6 - seq.size(), '0') + seq + text;
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + "BENCH   ";
}

void Write_Program(const std::string& name, int entries) {
    platform::TextOut out;
    out.open(name);
    int n = 1;
    out << Card(n++, " IDENTIFICATION DIVISION.") << "\n";
    out << Card(n++, " PROGRAM-ID. BENCHPGM.") << "\n";
    out << Card(n++, " DATA DIVISION.") << "\n";
    out << Card(n++, " WORKING-STORAGE SECTION.") << "\n";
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
            out << Card(n++, text) << "\n";
            ++made;
        }
    }
    out << Card(n++, " PROCEDURE DIVISION.") << "\n";
    out << Card(n++, "     STOP RUN.") << "\n";
}

// <chrono> cannot be compiled for the Shift-JIS execution character set.
double Now_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long Peak_Kilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    const fs::path source_dir = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("tvantorx-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "SRC");
    fs::current_path(dir);
    {
        platform::TextOut env;
        env.open("ENVDEF1.DAT");
        env << "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
               "FILE_INFO1_CBL_PATH SRC\n\n";
    }
    {
        platform::TextOut t;
        t.open("WORDDEF.DAT");
        for (const char* w : {"IDENTIFICATION", "PROGRAM-ID", "DATA", "DIVISION", "WORKING-STORAGE", "SECTION",
                              "PROCEDURE", "PIC", "VALUE", "OCCURS", "TIMES", "INDEXED", "BY", "REDEFINES", "COMP",
                              "COMP-3", "ALL", "RUN"}) {
            t << w << "\t\tR\tR\t\t\t\n";
        }
        t << "ZERO\t\tH\tH\t\t\t\nSTOP\t\tV\tV\t\t\t\n";
    }
    for (const char* table : {"PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) {
        platform::TextOut t;
        t.open(table);
    }
    Write_Program("SRC/BENCHPGM", entries);
    const long before = Peak_Kilobytes();

    auto cfg = std::make_unique<Common_Link1>();
    const std::string name = "BENCHPGM";
    cfg->pgm_name = &name;
    const double start = Now_Seconds();
    long items = 0;
    long literals = 0;
    long length = 0;
    {
        Word_Linkage2 lists;
        WordCob word(cfg.get(), &lists);
        for (Var_Node* v : lists.Get_Var_List()->Elements()) {
            ++items;
            if (v->Get_level() == 1) length += v->Get_length();
        }
        for (Var_Node* v : lists.Get_Literal_List()->Elements()) literals += v != nullptr ? 1 : 0;
    }
    const double seconds = Now_Seconds() - start;
    platform::console_err() << "entries " << entries << ", items " << items << ", literal nodes " << literals
                            << ", bytes of the records " << length << ", " << seconds << " s, "
                            << static_cast<long>(items / (seconds > 0 ? seconds : 1)) << " items/s, peak memory "
                            << Peak_Kilobytes() << " kB (" << before << " kB before the analysis)\n";
    cfg.reset();
    fs::current_path(source_dir);
    fs::remove_all(dir);
    return 0;
}
