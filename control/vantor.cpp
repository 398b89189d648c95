// The per-program driver: the program's entry in the information table, its
// analysis, the merge of its lists into the run's lists and the walk of its callees.
#include "control/vantor.h"

#include <optional>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "foundation/name_pgm_node.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "frontend/characte.h"
#include "frontend/reader_letters.h"
#include "frontend/word.h"
#include "model/word_linkage1.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "verbs/verb.h"

namespace {

const char* const kModule = "vantor";

// Said of a program name that cannot name one member file.
const char* const kRefusedNameMessage = "プログラム名がメンバ名として使えない為　分析処理skip";

Vantor_Word_Steps g_real_steps;
Vantor_Word_Steps* g_steps = &g_real_steps;

}  // namespace

// ---------------------------------------------------------------- condensed lists

// The three lists a program's analysis condenses before the merge, named as
// the program's own; no other list of a set is condensed.
struct Condensed_Lists {
    Condensed_Lists() {
        display.Set_Name("DISPLAY LIST");
        map.Set_Name("MAP LIST");
        sub_prog.Set_Name("SUB-PROG LIST");
    }
    T_List_Save<Display_Node> display;
    T_List_Save<Map_Node> map;
    T_List_Save<Pgm_Node> sub_prog;
};

// ---------------------------------------------------------------- word steps

std::unique_ptr<Word> Vantor_Word_Steps::Make_Word(Common_Link1* lk, Word_Linkage2* lists) {
    return std::make_unique<WordCob>(lk, lists, &Verb_Run_Program);
}

void Vantor_Word_Steps::Write_Pgmana10(Word* word, Common_Link1* lk, Copy_Cross_Reference& cross) {
    word->Write_Pgmana10(lk, cross);
}

void Vantor_Word_Steps::Make_Result(Word* word, Common_Link1* lk) { word->Make_Result(lk); }

Vantor_Word_Steps* Vantor::Set_Word_Steps(Vantor_Word_Steps* steps) {
    Vantor_Word_Steps* previous = g_steps;
    g_steps = steps != nullptr ? steps : &g_real_steps;
    return previous;
}

// ---------------------------------------------------------------- Vantor

Vantor::Vantor(Common_Link1* lk, Word_Linkage1* wl1)
    : pgm_name(Text_Of(lk->pgm_name)),
      pgm_control(Text_Of(lk->call_kind)),
      lk_p1(*lk),
      wl1_p(*wl1) {}

Vantor::~Vantor() { wl1_p.Level_Down(); }

bool Vantor::Accept_Name(Common_Link1* lk, const std::string* program, const std::string& name) {
    if (Is_Plain_Member_Name(name)) return true;
    // The warning line names the program in whose run the name came up.
    const std::string* current = lk->pgm_name;
    lk->pgm_name = program;
    lk->warning->Write(lk, kModule, 128, name, kRefusedNameMessage);
    lk->pgm_name = current;
    return false;
}

int Vantor::Analyze_Pgm() {
    // What the program pools goes when its analysis is done, before its callees
    // run: only the run's relations, the program table and the callees taken
    // out of its lists (copies of its texts) outlive the analysis, so the pool
    // holds the texts of one program at a time.
    String_Pool* pool = lk_p1.string_pool;
    const std::size_t pool_mark = pool != nullptr ? pool->Mark() : 0;
    std::optional<std::vector<Callee>> callees;
    std::string source_name;
    const int result = Analyze_This_Pgm(callees, source_name);
    if (pool != nullptr) pool->Release_To(pool_mark);
    if (callees) Follow_Callees(*callees, source_name);
    return result;
}

// Kept out of Analyze_Pgm: its frame holds the program's two list sets, which
// must be gone before the callees run, each a call level deeper.
[[gnu::noinline]] int Vantor::Analyze_This_Pgm(std::optional<std::vector<Callee>>& callees,
                                               std::string& source_name) {
    // The program's lists live as long as this call (the callees run after
    // it), so they stand here rather than apart.
    Word_Linkage2 analysis;
    Condensed_Lists condensed;
    wl1_p.Level_Up();

    Name_Pgm_Node key;
    key.Set_Name(pgm_name);
    key.files = lk_p1.files;
    source_name = Characte::Make_File_Path(&lk_p1, Language_Cobol, Sub_Type_Source, pgm_name);
    // A program missing from the table is registered here, before any skip test.
    pgm_info = lk_p1.pgm_name_table->Search_add(lk_p1.sw_cross, &key, source_name);

    if (pgm_info->Get_Analyse_Sw() == 'N' || wl1_p.Level_Over() == 1 || pgm_info->Get_Language() != Language_Cobol) {
        auto& out = platform::console_out();
        out << "vantor : 分析不要指定又はコボル以外又はCALLレベルoverの為　分析処理skip : プログラム" << "\n";
        out << "vantor : " << pgm_name << "\n";
        return 1;
    }

    // Each program is analysed once per run, in the order its analysis began.
    String_Node name_entry(pgm_name);
    if (wl1_p.Search_Name(&name_entry, 1) != nullptr) return 0;
    wl1_p.Add_Name(&name_entry);

    // The construction of the word object analyses the program.
    std::unique_ptr<Word> word = g_steps->Make_Word(&lk_p1, &analysis);
    if (lk_p1.sw_cross == '0') {
        g_steps->Write_Pgmana10(word.get(), &lk_p1, wl1_p.Get_Copy_Cross_Reference());
        return 0;
    }
    Merge_Lists(analysis, condensed);
    // The run's relations of this program are complete: only the run's end reads them again.
    wl1_p.Put_Away();
    g_steps->Make_Result(word.get(), &lk_p1);
    word.reset();

    // The callees of the condensed SUB-PROG LIST in its order, as texts: the
    // program's lists go before the callees run.
    callees.emplace();
    for (Pgm_Node* entry : condensed.sub_prog.Elements())
        callees->push_back({entry->Get_Literal(), entry->Get_Control() != nullptr ? *entry->Get_Control() : std::string()});
    return 0;
}

void Vantor::Merge_Lists(Word_Linkage2& analysis, Condensed_Lists& condensed) {
    // The cross-program entries name the configuration's current program, which
    // is this program here.
    wl1_p.Merge_Accept_List2(&lk_p1, analysis.Get_Accept_List());
    wl1_p.Merge_Copy_List2(&lk_p1, analysis.Get_Copy_List());
    wl1_p.Merge_Dcb_List2(&lk_p1, analysis.Get_Dcb_List());

    // Each entry once, and once more for every literal that reaches its operand;
    // the temporary list only borrows the entries already handled.
    {
        T_List<Display_Node> handled;
        analysis.Get_Display_List()->Append_Absent(1, handled, &condensed.display);
    }
    wl1_p.Merge_Display_List2(&lk_p1, &condensed.display);

    {
        T_List<Map_Node> handled;
        analysis.Get_Map_List()->Append_Absent(1, handled, &condensed.map);
    }
    condensed.map.Set_Title(lk_p1.copy_name_table.get());
    wl1_p.Merge_Map_List2(&lk_p1, &condensed.map);

    {
        T_List<Pgm_Node> handled;
        analysis.Get_Sub_Prog_List()->Append_Absent(1, handled, &condensed.sub_prog);
    }
    condensed.sub_prog.Sort(1);
    condensed.sub_prog.Set_Title(lk_p1.pgm_name_table.get());
    wl1_p.Merge_Pgm_List2(&lk_p1, &condensed.sub_prog);
}

void Vantor::Follow_Callees(const std::vector<Callee>& callees, const std::string& source_name) {
    // While the callees run, warnings and registrations name the callee.
    lk_p1.pgm_name = &callee_pgm;
    lk_p1.call_kind = &callee_control;
    for (const Callee& entry : callees) {
        callee_pgm = entry.program;
        callee_control = entry.control;
        if (callee_control == "RETURN" && !callee_pgm.empty()) {
            // A transaction id: the table names the program that it starts.
            Name_Pgm_Node key;
            key.Set_Name(callee_pgm);
            Name_Pgm_Node* transaction = lk_p1.pgm_name_table->Search_add('1', &key, source_name);
            callee_pgm = *transaction->Get_Title();
        }
        if (callee_pgm.empty() || callee_pgm == pgm_name) continue;
        if (!Accept_Name(&lk_p1, &pgm_name, callee_pgm)) continue;
        Vantor child(&lk_p1, &wl1_p);
        child.Analyze_Pgm();
    }
    lk_p1.pgm_name = &pgm_name;
    lk_p1.call_kind = &pgm_control;
}
