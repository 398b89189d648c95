// The per-program driver (module "vantor"): takes one program through the
// analysis. It finds the program in the program information table (the analyst
// registers a missing one), decides whether to analyse it, has the COBOL word
// object analyse it, hands the results on and, in the program analysis mode,
// follows the program's static calls with one child driver per callee. The
// drivers of the current CALL path form a chain on the call stack.
//
// The driver of the program that the entry point hands over also carries the
// run's call tree and the streams of the cross-program result files.
#pragma once
#include <cstddef>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "control/pgm_node3.h"
#include "foundation/result_file.h"
#include "platform/work_file.h"

class Common_Link1;
class Copy_Cross_Reference;
class Word;
class Word_Linkage1;
class Word_Linkage2;
struct Condensed_Lists;
class Name_Pgm_Node;

// What the driver does with the word object of one program. The real steps make
// the COBOL word object, whose construction analyses the program into the list
// set, and run its own result operations; the driver's unit tests put in steps of
// their own, which fill the list set as an analysis would.
class Vantor_Word_Steps {
public:
    virtual ~Vantor_Word_Steps() = default;
    // The word object of the configuration's current program, its analysis done.
    virtual std::unique_ptr<Word> Make_Word(Common_Link1* lk, Word_Linkage2* lists);
    // COPY cross-reference mode: the program's items merged into the run's
    // cross reference.
    virtual void Write_Pgmana10(Word* word, Common_Link1* lk, Copy_Cross_Reference& cross);
    // Program analysis mode: post-processing and the per-program result files.
    virtual void Make_Result(Word* word, Common_Link1* lk);
};

class Vantor {
public:
    // The program is the configuration's current program and the call kind its
    // current call kind, as they stand now; the streams are closed.
    Vantor(Common_Link1* lk, Word_Linkage1* wl1);
    // Lowers the CALL level by one (never below 0).
    ~Vantor();
    Vantor(const Vantor&) = delete;
    Vantor& operator=(const Vantor&) = delete;

    // Analyses the program and, in the program analysis mode, the programs it
    // calls: 1 when it was skipped (marked not to be analysed, over the CALL level
    // limit, or not COBOL), 0 when it was analysed now or earlier in the run.
    int Analyze_Pgm();

    // The run's call tree and cross-program result files, built on the driver of
    // the named program after its analysis. pgmana04.dat sorts the run's lists,
    // after the call tree has taken the relations in the order they were merged.
    void Make_Pgm_Tree(Common_Link1* lk);
    void Write_Pgmana04(Common_Link1* lk);
    void Write_Pgmana05(Common_Link1* lk);
    void Write_Pgmana06(Common_Link1* lk);
    void Write_Pgmana07(Common_Link1* lk);
    void Write_Pgmana08(Common_Link1* lk);
    void Write_Pgmana09(Common_Link1* lk);
    void Write_Pgmana15(Common_Link1* lk);
    void Write_Pgmana20(Common_Link1* lk);
    // The run's result files in the order a run writes them: pgmana04 to 09,
    // 15 and 20.
    void Write_Run_Files(Common_Link1* lk);
    // The run's lists in one file; no run writes it.
    void Write_Pgmana0x(Common_Link1* lk);

    // Whether a program name may be analysed: a name that is not a plain member
    // name gets one warning line, which names the given program (none: empty) as
    // the program in whose run the name came up, and is neither registered nor
    // followed.
    static bool Accept_Name(Common_Link1* lk, const std::string* program, const std::string& name);

    // The steps every driver runs on its word object; the previous steps are
    // given back. Only the driver's unit tests change them.
    static Vantor_Word_Steps* Set_Word_Steps(Vantor_Word_Steps* steps);

    const std::string& pgm_name;     // this driver's program (not owned, unchanged while it exists)
    std::string callee_pgm;          // callee of the SUB-PROG entry being followed
    std::string callee_control;      // its call kind: CALL, LINK, XCTL or RETURN
    const std::string& pgm_control;  // the call kind under which this program was reached
    Common_Link1& lk_p1;
    Word_Linkage1& wl1_p;
    // The program's entry in the program information table, set also for a
    // skipped program.
    Name_Pgm_Node* pgm_info = nullptr;
    // The stream of the cross-program result files. The run writes them one
    // after the other, each opened and closed by its own step, so one stream
    // serves them all; the names say which file a step writes. Every driver of
    // the CALL path lies on the call stack, and only the first writes these
    // files: one stream instead of nine keeps each driver small.
    Result_File run_file;
    Result_File& out_pgmana04 = run_file;
    Result_File& out_pgmana05 = run_file;
    Result_File& out_pgmana06 = run_file;
    Result_File& out_pgmana07 = run_file;
    Result_File& out_pgmana08 = run_file;
    Result_File& out_pgmana09 = run_file;
    Result_File& out_pgmana15 = run_file;
    Result_File& out_pgmana20 = run_file;
    Result_File& out_pgmana0x = run_file;
    // The drawing script of the run's call tree for pgmana20.dat, drawn by
    // Make_Pgm_Tree while the relations stand in the order they were merged; it
    // waits in a work file, not in memory, while the run's lists are written.
    platform::Work_File pgm_tree_script;
    std::size_t pgm_tree_script_size = 0;
    bool pgm_tree_drawn = false;

private:
    // A callee of the condensed SUB-PROG LIST: its literal and its call kind.
    struct Callee {
        std::string program;
        std::string control;
    };
    // Analyze_Pgm up to its callees, which it hands back when the program was
    // analysed now (none when it was skipped or analysed before).
    int Analyze_This_Pgm(std::optional<std::vector<Callee>>& callees, std::string& source_name);
    // One of the run's lists in print mode 2 as the whole file: opened with the
    // line number of its messages, printed, closed and checked.
    void Write_List_File(Result_File& out, int line, const char* name,
                         void (Word_Linkage1::*print)(int, std::ostream&, const void*));
    // The description of the program information entry (empty without one).
    const std::string& Program_Title() const;
    // The merges and condensing of the program analysis mode, steps 1 to 4 of
    // the hand-over: the condensed lists receive the DISPLAY, MAP and SUB-PROG lists.
    void Merge_Lists(Word_Linkage2& analysis, Condensed_Lists& condensed);
    // Follows the callees in their order, depth first.
    void Follow_Callees(const std::vector<Callee>& callees, const std::string& source_name);
};
