// tvantorx: the entry point. Builds the configuration object, runs the mode that
// SW_INFO1_CROSS selects and ends the run: WARNING.DAT is opened when a warning
// was written, the configuration object shuts down, and the exit code is 0.
#include <string>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/warning.h"
#include "platform/console.h"
#include "platform/opener.h"

namespace {

const char* const kModule = "tvantorx";

// The program analysis mode: the analyst names the program on the console.
void Run_Program_Analysis(Common_Link1& lk, std::string& pgm_name_text, const std::string& call_kind_text) {
    platform::console_err() << " ソース指定　: ";
    pgm_name_text.clear();
    if (!platform::console_read_word(pgm_name_text)) {
        // Input has ended: no program can be named, so the run cannot go on.
        platform::console_err() << "\n";
        Fatal_Exit(kModule, 146, "  program name not given : end of input ", false);
    }
    lk.pgm_name = &pgm_name_text;
    lk.call_kind = &call_kind_text;
}

// The end of every run, before the configuration object shuts down.
void End_Run(Common_Link1& lk) {
    // A registered program that the program information file cannot take is
    // named in the warning file now, so that it counts as a warning of the run.
    lk.Warn_Unsaved_Programs();
    // The writer flushes every line, so the file is complete when it is opened.
    if (lk.warning->Get_Write_Sw() == 1) platform::open_with_associated_app("WARNING.DAT");
}

int Run() {
    std::string pgm_name_text;
    const std::string call_kind_text = "CALL";
    Common_Link1 lk;
    if (lk.sw_cross == '1') Run_Program_Analysis(lk, pgm_name_text, call_kind_text);
    End_Run(lk);
    return 0;
}

}  // namespace

int main() {
    Install_Memory_Handler(kModule, 60);
    const int code = Run();
    platform::console_flush();
    return code;
}
