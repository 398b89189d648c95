// The warning file: made afresh with a dated header, one flushed line per problem.
#include "foundation/warning.h"

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_util.h"

Warning::Warning(Common_Link1* lk) {
    write_sw = 0;
    // A failed write of a warning ends nothing: only the open can fail the run.
    if (!out.open(*lk->files, lk->file_name[5])) Fatal_Open("common1", 1218, lk->file_name[5]);
    out << "  WARNING FILE           DATE : " << lk->start_date << "\n";
    out.flush();
}

Warning::~Warning() { out.close(); }

void Warning::Write(Common_Link1* lk, const std::string& module, int line, const std::string& word,
                    const std::string& message) {
    write_sw = 1;
    const std::string& program = Text_Of(lk->pgm_name);
    out << program << ' ' << module << ' ' << line << ' ' << word << ' ' << message << "\n";
    out.flush();
}
