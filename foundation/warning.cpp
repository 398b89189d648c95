// The warning file: made afresh with a dated header, one flushed line per problem.
#include "foundation/warning.h"

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_util.h"

namespace {

// The module and line of the file's messages: a file that cannot be made and
// one whose bytes do not reach it are named alike, as a result file is.
const char* const kModule = "common1";
constexpr int kLine = 1218;

}  // namespace

Warning::Warning(Common_Link1* lk) : file_name(lk->file_name[5]) {
    write_sw = 0;
    if (!out.open(*lk->files, file_name)) Fatal_Open(kModule, kLine, file_name);
    out << "  WARNING FILE           DATE : " << lk->start_date << "\n";
    Flush_Line();
}

Warning::~Warning() { out.close(); }

void Warning::Write(Common_Link1* lk, const std::string& module, int line, const std::string& word,
                    const std::string& message) {
    // The run is ending on this file: what the ending itself would warn about
    // has nowhere to go.
    if (failed) return;
    write_sw = 1;
    const std::string& program = Text_Of(lk->pgm_name);
    out << program << ' ' << module << ' ' << line << ' ' << word << ' ' << message << "\n";
    Flush_Line();
}

void Warning::Flush_Line() {
    out.flush();
    if (out) return;
    // A lost warning would leave a file that reads as complete: the run ends
    // at the first write that fails, as at a result file's.
    failed = true;
    Fatal_Write(kModule, kLine, file_name);
}
