// EXEC CICS commands: the states of the EXEC analyser and what it records.
#include "verbs/verb_cics.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "frontend/word.h"
#include "model/map_node.h"
#include "model/pgm_node.h"
#include "model/word_linkage2.h"
#include "verbs/verb_call.h"
#include "verbs/verb_display.h"

namespace {

// Which of the options INTO and FROM the statement met last (wk_sw_into): the
// record they name is modified by INTO and read by FROM.
constexpr char Into_Phrase = 'I';
constexpr char From_Phrase = 'F';

// States of wk_sw_stage.
constexpr char kNone = 0;
constexpr char kProgram = 1;        // XCTL, LINK or RETURN seen
constexpr char kCallee = 2;         // PROGRAM or TRANSID seen; 3 its parenthesis
constexpr char kCommarea = 12;      // COMMAREA seen; 13 its parenthesis
constexpr char kMap = 21;           // SEND or RECEIVE seen
constexpr char kMapName = 22;       // MAP seen; 23 its parenthesis
constexpr char kMapset = 24;        // MAPSET seen; 25 its parenthesis
constexpr char kMapItem = 26;       // FROM or INTO of a map command; 27 its parenthesis
constexpr char kFile = 31;          // a file or queue command seen
constexpr char kFileName = 32;      // FILE, DATASET or QUEUE seen; 33 its parenthesis
constexpr char kLength = 34;        // LENGTH seen; 35 its parenthesis
constexpr char kRecord = 36;        // INTO or FROM of a file command; 37 its parenthesis

// The word is one of the keywords. Each keyword's length is known where it is
// written, so a word of another length is passed over without reading a byte.
template <std::size_t... N>
inline bool Is_Any(const Word_Node* w, const char (&... texts)[N]) {
    if (w == nullptr) return false;
    const std::string_view text(*w->word);
    return ((text.size() == N - 1 && text == std::string_view(texts, N - 1)) || ...);
}

}  // namespace

int Verb_Exec_Cob::Inst_Word(Common_Link1*, Word_Linkage2* lists, WordCob*, Word_Base* cursor) {
    Word_Node* w = cursor->Current();
    if (w == nullptr) return 0;
    // EXEC SQL INCLUDE reads its member as COPY does: the member is one of the program's COPY members.
    if (w->attribute == Kind_Copy_Name && lists != nullptr && Verb_Is(cursor->Previous(), "INCLUDE")) {
        wk_copy_node.Set_Name(Verb_Copy_Member_Name(*w->word));
        lists->Get_Copy_List()->Add_Copy_Or_Count(&wk_copy_node, 1);
        return 0;
    }
    Var_Node* item = w->Get_Link_Var();
    if (Verb_Is(w, "INTO")) wk_sw_into = Into_Phrase;
    if (Verb_Is(w, "FROM")) wk_sw_into = From_Phrase;
    Program_Steps(w, item);
    Map_Steps(w, item);
    File_Steps(w, item);
    return 0;
}

void Verb_Exec_Cob::Program_Steps(Word_Node* w, Var_Node* item) {
    if (wk_sw_stage == kCallee + 1) {
        wk_sw_stage = kProgram;
        if (item != nullptr && wk_p_pgm_node != nullptr) wk_p_pgm_node->Set_Var(item);
    }
    if (wk_sw_stage == kCallee) wk_sw_stage = kCallee + 1;
    if (Is_Any(w, "PROGRAM", "TRANSID") && wk_sw_stage == kProgram) wk_sw_stage = kCallee;
    if (Is_Any(w, "XCTL", "LINK", "RETURN")) {
        wk_sw_stage = kProgram;
        // A second transfer in one EXEC: the first one's entry is posted first.
        Verb_Post_Sub_Prog(lk_p2, wk_p_pgm_node);
        wk_p_pgm_node = Verb_New_Sub_Prog(1194, w);
    }
    if (wk_sw_stage == kCommarea + 1) {
        wk_sw_stage = kProgram;
        if (item != nullptr && wk_p_pgm_node != nullptr) wk_p_pgm_node->Add_Using_Var(item);
    }
    if (wk_sw_stage == kCommarea) wk_sw_stage = kCommarea + 1;
    if (Verb_Is(w, "COMMAREA") && wk_sw_stage == kProgram) wk_sw_stage = kCommarea;
}

void Verb_Exec_Cob::Map_Steps(Word_Node* w, Var_Node* item) {
    if (wk_sw_stage == kMapName + 1) {
        wk_sw_stage = kMap;
        if (item != nullptr && wk_p_map_node != nullptr) wk_p_map_node->Set_Var(item);
    }
    if (wk_sw_stage == kMapName) wk_sw_stage = kMapName + 1;
    if (Verb_Is(w, "MAP") && wk_sw_stage == kMap) wk_sw_stage = kMapName;
    if (wk_sw_stage == kMapset + 1) {
        wk_sw_stage = kMap;
        if (item != nullptr && wk_p_map_node != nullptr) wk_p_map_node->Set_Mapset(item);
    }
    if (wk_sw_stage == kMapset) wk_sw_stage = kMapset + 1;
    if (Verb_Is(w, "MAPSET") && wk_sw_stage == kMap) wk_sw_stage = kMapset;
    if (wk_sw_stage == kMapItem + 1) {
        wk_sw_stage = kMap;
        if (item != nullptr) {
            if (wk_p_map_node != nullptr) wk_p_map_node->Add_Var(item);
            Mark_Into_From(item);
        }
    }
    if (wk_sw_stage == kMapItem) wk_sw_stage = kMapItem + 1;
    if (Is_Any(w, "FROM", "INTO") && wk_sw_stage == kMap) wk_sw_stage = kMapItem;
    if (Is_Any(w, "RECEIVE", "SEND") && lk_p2 != nullptr) {
        wk_sw_stage = kMap;
        // Every SEND and RECEIVE is an entry of its own, with or without MAP.
        wk_p_map_node = lk_p2->Get_Map_List()->Add_New();
        wk_p_map_node->Set_Control(w->word);
        wk_p_map_node->Inc_Count();
    }
}

void Verb_Exec_Cob::File_Steps(Word_Node* w, Var_Node* item) {
    if (wk_sw_stage == kFileName + 1) File_Name(w, item);
    if (wk_sw_stage == kFileName) wk_sw_stage = kFileName + 1;
    if (Is_Any(w, "QUEUE", "FILE", "DATASET") && wk_sw_stage == kFile) wk_sw_stage = kFileName;
    if (wk_sw_stage == kLength + 1) wk_sw_stage = kFile;
    if (wk_sw_stage == kLength) wk_sw_stage = kLength + 1;
    if (Verb_Is(w, "LENGTH") && wk_sw_stage == kFile) wk_sw_stage = kLength;
    if (wk_sw_stage == kRecord + 1) {
        if (item != nullptr) {
            // An item before the FILE option belongs to no file yet.
            if (wk_p_dcb_node != nullptr) wk_p_dcb_node->Add_Record_Var(item);
            Mark_Into_From(item);
        }
        wk_sw_stage = kFile;
    }
    if (wk_sw_stage == kRecord) wk_sw_stage = kRecord + 1;
    if (Is_Any(w, "INTO", "FROM") && wk_sw_stage == kFile) wk_sw_stage = kRecord;
    if (Is_Any(w, "READQ", "READ", "READNEXT", "READPREV")) {
        wk_sw_mode = Open_Mode_Input;
        wk_sw_stage = kFile;
    } else if (Is_Any(w, "WRITE", "WRITEQ")) {
        wk_sw_mode = Open_Mode_Output;
        wk_sw_stage = kFile;
    } else if (Verb_Is(w, "REWRITE")) {
        wk_sw_mode = Open_Mode_Update;
        wk_sw_stage = kFile;
    }
}

void Verb_Exec_Cob::File_Name(Word_Node* w, Var_Node* item) {
    wk_sw_stage = kFile;
    // An undefined name was dropped from the operands, so the closing
    // parenthesis stands where the name should: it names no file.
    if (Verb_Is(w, ")") || lk_p2 == nullptr) {
        wk_p_dcb_node = nullptr;
        return;
    }
    // A data name is the item it names, whatever its case, and is written as
    // its definition writes it; a literal names a CICS resource, whose case
    // counts, and keeps its text.
    const std::string* name = item != nullptr && !item->Is_Literal() ? item->Get_name() : w->word;
    Dcb_Node key;
    key.Set_Internal_Name(name);
    T_List_Save<Dcb_Node>* dcbs = lk_p2->Get_Dcb_List();
    Dcb_Node* entry = dcbs->Search(&key, 1);
    if (entry == nullptr) {
        entry = dcbs->Add_New();
        entry->Set_Internal_Name(name);
        entry->Set_Source(lk_p3->File_Of(w));
    }
    wk_p_dcb_node = entry;
    entry->Set_Mode(wk_sw_mode);
}

void Verb_Exec_Cob::Mark_Into_From(Var_Node* item) const {
    if (wk_sw_into == Into_Phrase) item->Set_used(Used_Modified);
    if (wk_sw_into == From_Phrase) item->Set_used2(Used_Referenced);
}

Verb_Exec_Cob::~Verb_Exec_Cob() { Verb_Post_Sub_Prog(lk_p2, wk_p_pgm_node); }
