// tvantorx: the entry point. Builds the objects of the whole run, runs the mode
// that SW_INFO1_CROSS selects and ends the run: WARNING.DAT is opened when a
// warning was written, the configuration object shuts down, and the exit code
// is 0.
//
//   '1' program analysis: the analyst names one program; it and, down to the
//       CALL level limit, the programs it calls are analysed; the call tree and
//       the cross-program result files follow, then the configured files open.
//   '0' COPY cross reference: every program of the program list, each alone,
//       is merged into the run's cross reference, written to pgmana10.dat
//       when the run ends.
#include <memory>
#include <string>

#include "control/vantor.h"
#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/node_pool.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "frontend/pgmana10_files.h"
#include "model/copy_cross_reference.h"
#include "model/word_linkage1.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/opener.h"

namespace {

const char* const kModule = "tvantorx";

// File-name slots of the configuration that the entry point reads.
constexpr int kSlotObjectPgmFile = 1;   // FILE_INFO1_OBJECT_PGM_FILE
constexpr int kSlotCrossFile1 = 7;      // DISPATCH_INFO1_CROSS_FILE1
constexpr int kSlotCobFile1 = 17;       // DISPATCH_INFO1_COB_FILE1, ...FILE5 at 21

// The texts that the configuration object refers to while drivers run.
struct Run_Texts {
    std::string pgm_name;             // the program handed to a driver
    const std::string call_kind = "CALL";
};

void Set_Current_Program(Common_Link1& lk, Run_Texts& texts) {
    lk.pgm_name = &texts.pgm_name;
    lk.call_kind = &texts.call_kind;
}

// The START command of the command interpreter for one configured file.
void Start_File(Common_Link1& lk, const std::string& file) {
    if (!file.empty()) platform::open_with_associated_app(*lk.files, file);
}

// The program analysis mode: the analyst names the program on the console.
void Run_Program_Analysis(Common_Link1& lk, Word_Linkage1& wl1, Run_Texts& texts) {
    platform::console_err() << " ソース指定　: ";
    texts.pgm_name.clear();
    if (!platform::console_read_word(texts.pgm_name)) {
        // Input has ended: no program can be named, so the run cannot go on.
        platform::console_err() << "\n";
        Fatal_Exit(kModule, 146, "  program name not given : end of input ", false);
    }
    // The name becomes the path of the source member: it must name one file.
    if (!Is_Plain_Member_Name(texts.pgm_name)) {
        Fatal_Exit(kModule, 152, "  program name cannot name a member file  ; program : " + texts.pgm_name, false);
    }
    Set_Current_Program(lk, texts);
    wl1.Set_Level_Limit(lk.limit_level);
    // The run's relations wait in work files until the run's result files are written.
    wl1.Use_Work_Files(true);

    // The driver of the named program carries the call tree and the run's files.
    Vantor driver(&lk, &wl1);
    driver.Analyze_Pgm();
    // The programs' nodes are gone: the pages of the node slabs left empty
    // go back to the system before the call tree and the run's files take
    // their memory.
    node_pool_detail::Give_Back_Free_Slabs();
    driver.Make_Pgm_Tree(&lk);
    driver.Write_Run_Files(&lk);
    for (int slot = kSlotCobFile1; slot < kSlotCobFile1 + 5; ++slot) Start_File(lk, lk.file_name[slot]);
}

// pgmana10.dat made afresh with its header line, as the cross reference of a
// run that merged nothing; the run writes it again when it ends.
void Make_Pgmana10(platform::File_System& files, const Copy_Cross_Reference& cross) {
    Result_File out;
    out.Open(files, kModule, 226, "pgmana10.dat");
    cross.Write(out, Copy_Cross_Reference::View::Now);
    out.Close();
}

// The files of the cross reference written by a fatal end of the run.
struct Cross_Files_Hook {
    platform::File_System* files;
    const Copy_Cross_Reference* cross;
};

// The COPY cross-reference mode: every program of the program list, in
// ascending name order, each alone, merged into the run's cross reference,
// whose files are written when the run ends.
void Run_Copy_Cross_Reference(Common_Link1& lk, Word_Linkage1& wl1, T_List_Save<String_Node>& pgm_list,
                              Run_Texts& texts) {
    const Copy_Cross_Reference& cross = wl1.Get_Copy_Cross_Reference();
    Make_Pgmana10(*lk.files, cross);
    Pgmana10_Check_Files(*lk.files);
    // From here on an error that ends the run writes the files first, with
    // every merge done.
    Cross_Files_Hook hook{lk.files, &cross};
    Set_Fatal_Hook(Fatal_Rescue{.save =
                                    [](void* owner) {
                                        const auto* h = static_cast<Cross_Files_Hook*>(owner);
                                        Pgmana10_Write_Files(*h->files, *h->cross);
                                    },
                                .owner = &hook});
    wl1.Set_Level_Limit(1);
    Set_Current_Program(lk, texts);
    pgm_list.Load(*lk.files, 2, lk.file_name[kSlotObjectPgmFile]);
    pgm_list.Sort(1);
    for (auto* e : pgm_list.Elements()) {
        texts.pgm_name = e->Get_String();
        if (texts.pgm_name.empty()) continue;
        if (!Vantor::Accept_Name(&lk, nullptr, texts.pgm_name)) continue;
        Vantor driver(&lk, &wl1);
        driver.Analyze_Pgm();
    }
    Clear_Fatal_Hook(&hook);
    Pgmana10_Write_Files(*lk.files, cross);
    Start_File(lk, lk.file_name[kSlotCrossFile1]);
}

// The end of every run, before the configuration object shuts down.
void End_Run(Common_Link1& lk) {
    // A registered program that the program information file cannot take is
    // named in the warning file now, so that it counts as a warning of the run.
    lk.Warn_Unsaved_Programs();
    // The writer flushes every line, so the file is complete when it is opened.
    if (lk.warning->Get_Write_Sw() == 1) platform::open_with_associated_app(*lk.files, "WARNING.DAT");
}

int Run() {
    // Created in this order; released in the reverse order at the end of the
    // run. Every file of the run is found, read and written through its one
    // file system.
    platform::File_System files;
    Word_Linkage1 wl1;
    T_List_Save<String_Node> pgm_list;
    Run_Texts texts;
    Common_Link1 lk(files);
    if (lk.sw_cross == '1') {
        Run_Program_Analysis(lk, wl1, texts);
    } else {
        Run_Copy_Cross_Reference(lk, wl1, pgm_list, texts);
    }
    End_Run(lk);
    return 0;
}

}  // namespace

int main() {
    // The console's text goes out in blocks, not a write per line.
    platform::console_hold_text();
    Install_Memory_Handler(kModule, 60);
    const int code = Run();
    platform::console_flush();
    return code;
}
