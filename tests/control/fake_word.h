// A word object that analyses nothing, for the driver's tests: each program's
// "analysis" fills its lists from a script, so the callee walk and what the
// driver hands on are seen without COBOL sources.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/vantor.h"
#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "frontend/word.h"
#include "model/word_linkage1.h"
#include "model/word_linkage2.h"
#include "tests/support/run_child.h"

namespace vantor_fake {

using tvtest::Put_Result;
using tvtest::WorkDir;

// One statement that calls: the call word and the called operand, a quoted
// literal or a data item (none when empty: EXEC CICS RETURN without TRANSID,
// SEND TEXT); for a data item, the literals moved into it. The words DISPLAY,
// SEND, ACCEPT and COPY make an entry of their own list instead.
struct Call {
    std::string control;
    std::string callee;
    std::vector<std::string> moved = {};
};
using Script = std::map<std::string, std::vector<Call>>;

// A word object that analyses nothing: its construction puts the program's
// scripted calls into the SUB-PROG LIST, as the statement analysis would.
class Fake_Word : public Word {
public:
    Fake_Word(Common_Link1* lk, Word_Linkage2* lists, const std::vector<Call>& calls) : Word(lk, lists) {
        auto pooled = [&](const std::string& t) { return Search_add_String(*lk->string_pool, t); };
        for (const Call& c : calls) {
            Var_Node* operand = nullptr;
            if (c.callee.empty()) {
            } else if (c.callee[0] == '\'') {
                operand = lists->Get_Literal_List()->Add_New();
            } else {
                operand = lists->Get_Var_List()->Add_New();
                operand->Set_level(1);
            }
            if (operand != nullptr) operand->Set_name(pooled(c.callee));
            for (const std::string& m : c.moved) {
                Var_Node* literal = lists->Get_Literal_List()->Add_New();
                literal->Set_name(pooled(m));
                operand->Add_From_Var(literal);
            }
            if (c.control == "DISPLAY") {
                Display_Node entry;
                entry.Set_Var(operand);
                lists->Get_Display_List()->Add_Copy(&entry);
            } else if (c.control == "SEND") {
                Map_Node entry;
                entry.Set_Var(operand);
                entry.Set_Control(pooled(c.control));
                lists->Get_Map_List()->Add_Copy(&entry);
            } else if (c.control == "ACCEPT") {
                Accept_Node entry;
                entry.Set_Var(operand);
                lists->Get_Accept_List()->Add_Copy(&entry);
            } else if (c.control == "COPY") {
                Copy_Node entry;
                entry.Set_Name(c.callee);
                lists->Get_Copy_List()->Add_Copy(&entry);
            } else {
                Pgm_Node entry;
                entry.Set_Var(operand);
                entry.Set_Control(pooled(c.control));
                lists->Add_Sub_Prog(&entry);
            }
        }
    }
};

// The steps the driver runs on its word object, each put on the result.
class Fake_Steps : public Vantor_Word_Steps {
public:
    Fake_Steps(Script script, Word_Linkage1& wl1) : script_(std::move(script)), wl1_(wl1) {}
    std::unique_ptr<Word> Make_Word(Common_Link1* lk, Word_Linkage2* lists) override {
        Put_Result("analyse " + *lk->pgm_name + " " + *lk->call_kind + " " + std::to_string(wl1_.Get_Level()));
        return std::make_unique<Fake_Word>(lk, lists, script_[*lk->pgm_name]);
    }
    void Write_Pgmana10(Word* word, Common_Link1*, Copy_Cross_Reference&) override {
        Put_Result("pgmana10 " + *word->Get_Pgm_Name());
    }
    void Make_Result(Word* word, Common_Link1*) override { Put_Result("result " + *word->Get_Pgm_Name()); }

private:
    Script script_;
    Word_Linkage1& wl1_;
};

// A working folder: ENVDEF1.DAT with the given lines, the program table.
class Driver_Dir : public WorkDir {
public:
    Driver_Dir(const std::string& envdef, const std::string& pgmname) {
        write("ENVDEF1.DAT",
              "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n" +
                  envdef + "\n");
        write("PGMNAME.DAT", pgmname);
        for (const char* name : {"WORDDEF.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) write(name, "");
    }
};

// Sets a run up as the entry point does for the named program: the fake steps
// run on every driver, the configuration names the program with the call kind
// "CALL", and the CALL level limit is set. The name must outlive the run.
inline void Set_Up_Run(Common_Link1& lk, Word_Linkage1& wl1, Fake_Steps& steps, std::string& name,
                       long long limit) {
    static const std::string call = "CALL";
    Vantor::Set_Word_Steps(&steps);
    lk.pgm_name = &name;
    lk.call_kind = &call;
    wl1.Set_Level_Limit(limit);
}

}  // namespace vantor_fake
