// Tokenizes a generated large program (200000 lines by default, with a COPY
// member of 2000 lines included every 20000 lines, continuation lines and
// REPLACING) and reports the time and the peak memory: reading a program takes
// fixed memory whatever its length.
//
//   bench_tokenize_large [lines]
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "frontend/token.h"
#include "platform/console.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// The card has 80 columns: six digits of sequence number, the text from column 7 on, blanks up to
// column 72 and eight characters of identification. A text over 66 characters is not cut and would
// make the card longer.
std::string Card(int n, const std::string& text) {
    // The remainder keeps the number within six digits, as a seventh would make the count of zeros
    // below wrap around; card 1000000 gets 000000.
    std::string seq = std::to_string(n % 1000000);
    std::string line = std::string(6 - seq.size(), '0') + seq + text;
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + "BENCH   ";
}

// Without main_source no COPY card is written, so the member does not include itself. A continued
// item takes two cards and can pass the limit by one: 2000 lines end with n at 2000 and give 2001
// cards.
void Write_Member(const std::string& name, int lines, bool main_source) {
    platform::File_System out_files;
    platform::TextOut out;
    out.open(out_files, name);
    int n = 1;
    if (main_source) {
        out << Card(n++, " IDENTIFICATION DIVISION.") << "\n";
        out << Card(n++, " DATA DIVISION.") << "\n";
        out << Card(n++, " WORKING-STORAGE SECTION.") << "\n";
    }
    while (n <= lines) {
        // Tested before the continuation case, because a multiple of 20000 is also one of 50. The
        // default 200000 lines give ten COPY cards.
        if (main_source && n % 20000 == 0) {
            out << Card(n++, "     COPY BENCHCPY REPLACING ==PFX== BY ==WS== OLD BY NEW.") << "\n";
        } else if (n % 50 == 0) {
            out << Card(n++, "     05  A-VERY-LONG-DATA-NAME-THAT-IS-CONTIN") << "\n";
            // The hyphen in column 7 joins UED to the CONTIN of the card before, making one data
            // name.
            out << Card(n++, "-        UED PIC X(10) VALUE 'LITERAL TEXT'.") << "\n";
        } else {
            const std::string text = "     05  PFX-FIELD-" + std::to_string(n) + " PIC X(10) VALUE OLD.";
            out << Card(n++, text) << "\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    // The process number keeps runs at the same time in separate folders.
    const fs::path dir = fs::temp_directory_path() / ("tvantorx-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "SRC");
    fs::create_directories(dir / "CPY");
    fs::current_path(dir);
    {
        platform::File_System env_files;
        platform::TextOut env;
        env.open(env_files, "ENVDEF1.DAT");
        env << "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
               "FILE_INFO1_CBL_PATH SRC\nFILE_INFO1_CBL_CPY_PATH CPY\n\n";
    }
    for (const char* table : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) {
        platform::File_System t_files;
        platform::TextOut t;
        t.open(t_files, table);
    }
    Write_Member("SRC/BENCHPGM", lines, true);
    Write_Member("CPY/BENCHCPY", 2000, false);
    // A peak does not fall again, so the figure from generating the sources is kept to tell what
    // tokenizing added.
    const long before = bench::Peak_Kilobytes();

    platform::File_System files;
    auto cfg = std::make_unique<Common_Link1>(files);
    const std::string name = "BENCHPGM";
    cfg->pgm_name = &name;
    const double start = bench::Now_Seconds();
    long tokens = 0;
    uint32_t lines_all = 0;
    {
        TokenCob tok(cfg.get());
        while (tok.Token_Next(cfg.get())->eof != 1) ++tokens;
        lines_all = tok.cnt_line_all;
    }
    const double seconds = bench::Now_Seconds() - start;
    platform::console_err() << "lines " << lines_all << ", tokens " << tokens << ", " << seconds << " s, "
                            << static_cast<long>(tokens / (seconds > 0 ? seconds : 1)) << " tokens/s, peak memory "
                            << bench::Peak_Kilobytes() << " kB (" << before << " kB before tokenizing)\n";
    // Released here because it points to name, which is declared after it and would otherwise be
    // destroyed first.
    cfg.reset();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return 0;
}
