// File descriptions of the COBOL word object: the SELECT entry that makes a
// file's DCB LIST entry, the FD or SD entry that records its lengths and report
// names, the level-01 records of the FILE SECTION, and the record lengths taken
// from the first record at the procedure division.
#include <string_view>

#include "foundation/common1.h"
#include "foundation/name_fold.h"
#include "foundation/warning.h"
#include "foundation/string_util.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/word_linkage2.h"

namespace {

// A view of the literal, so that a word of another length is told apart by its
// length alone.
bool Is(const Word_Node* w, std::string_view text) { return w != nullptr && *w->word == text; }

bool Is_Period(const Word_Node* w) { return Is(w, "."); }

// An integer of a BLOCK or RECORD clause: a literal or number that is not in
// quotes of either kind, read as atoi reads it, kept within 32 bits.
bool Is_Integer(const Word_Node* w) {
    return w->attribute == Kind_Literal && !w->word->empty() && (*w->word)[0] != '\'' && (*w->word)[0] != '"';
}

std::int32_t Integer_Of(const Word_Node* w) {
    return static_cast<std::int32_t>(Atoi_Saturated(*w->word, INT32_MIN, INT32_MAX));
}

}  // namespace

Word_Node* WordCob::Next_Word(Common_Link1* lk) {
    Word_Base* c = GetNext1(lk, 0);
    return c->End() != 0 ? nullptr : c->Current();
}

// ---------------------------------------------------------------- SELECT

void WordCob::MkDcbList1(Common_Link1* lk) {
    Trace(lk, "  WordCob::MkDcbList1: ");
    Word_Node* w = cursor1.Current();
    if (w == nullptr || lists == nullptr) return;
    Dcb_Node* entry = lists->Get_Dcb_List()->Add_New();
    entry->Set_Source(File_Of(w));
    while (w != nullptr && !Is_Period(w)) {
        if (Is(w, "SELECT")) {
            w = Next_Word(lk);
            if (Is(w, "OPTIONAL")) w = Next_Word(lk);
            if (w == nullptr || Is_Period(w)) break;
            entry->Set_Internal_Name(w->word);
        } else if (Is(w, "ASSIGN")) {
            w = Next_Word(lk);
            if (Is(w, "TO")) w = Next_Word(lk);
            if (w == nullptr || Is_Period(w)) break;
            entry->Set_Dd_Name(w->word);
        }
        w = Next_Word(lk);
    }
    // The forward walk goes on with the period.
    if (w != nullptr) GetSame1(lk);
}

// ---------------------------------------------------------------- FD and SD

Dcb_Node* WordCob::MkDcbList2(Common_Link1* lk) {
    Trace(lk, "  WordCob::MkDcbList2: ");
    if (lists == nullptr) return nullptr;
    Word_Node* w = Next_Word(lk);
    if (w == nullptr) return nullptr;
    MkVarList(lk, 3);
    Dcb_Node key;
    key.Set_Internal_Name(w->word);
    Dcb_Node* entry = lists->Get_Dcb_List()->Search(&key, Names_Fold(lk) ? 11 : 1);
    if (entry == nullptr) {
        // A file described without its SELECT (a misspelt name, mostly): the
        // description still makes a file, whose DD name and source, which
        // only SELECT gives, stay empty.
        lk->warning->Write(lk, "word", 8606, *w->word, " 該当DCB定義がない ");
        entry = lists->Get_Dcb_List()->Add_New();
        entry->Set_Internal_Name(w->word);
    }

    // Each clause scan ends on the word after the clause, which the next turn
    // looks at again.
    while (w != nullptr && !Is_Period(w)) {
        if (Is(w, "LABEL")) {
            do {
                w = Next_Word(lk);
            } while (w != nullptr && !Is_Period(w) && !Is(w, "RECORD") && !Is(w, "RECORDS"));
            if (w == nullptr || Is_Period(w)) break;
            w = Next_Word(lk);
            continue;
        }
        if (Is(w, "BLOCK") || Is(w, "RECORD")) {
            const bool block = Is(w, "BLOCK");
            int integers = 0;
            for (w = Next_Word(lk); w != nullptr && !Is_Period(w); w = Next_Word(lk)) {
                if (block ? Is(w, "RECORD") || Is(w, "RECORDS") || Is(w, "CHARACTERS")
                          : Is(w, "CHARACTERS") || Is(w, "BLOCK")) {
                    break;
                }
                if (!Is_Integer(w)) continue;
                const std::int32_t n = Integer_Of(w);
                if (block) {
                    integers++ == 0 ? entry->Set_Block_Length1(n) : entry->Set_Block_Length2(n);
                } else {
                    integers++ == 0 ? entry->Set_Record_Length1(n) : entry->Set_Record_Length2(n);
                }
            }
            continue;
        }
        if (Is(w, "REPORT") || Is(w, "REPORTS")) {
            // REPORT IS A and REPORTS ARE A B alike: every name becomes a report
            // of the file.
            w = Next_Word(lk);
            if (Is(w, "IS") || Is(w, "ARE")) w = Next_Word(lk);
            while (w != nullptr && (w->attribute == Kind_Ordinary || Is(w, ","))) {
                if (w->attribute == Kind_Ordinary) {
                    MkVarList(lk, 3);
                    entry->Add_Report_Name(w->word);
                }
                w = Next_Word(lk);
            }
            continue;
        }
        w = Next_Word(lk);
    }
    if (w != nullptr) GetSame1(lk);
    return entry;
}

// ---------------------------------------------------------------- records

void WordCob::MkDcbList3(Common_Link1* lk, char section_code, Dcb_Node* file, Var_Node* item) {
    Trace(lk, " WordCob::MkDcbList3 : ");
    if (section_code != Section_File || file == nullptr || item == nullptr || item->Get_level() != 1) return;
    file->Add_Record_Var(item);
    const std::string* member = item->Get_source();
    if (*member != *pgm_name && file->Find_Copy_Name(member) == nullptr) file->Add_Copy_Name(member);
}

void WordCob::MkDcbList4(Common_Link1* lk) {
    Trace(lk, " WordCob::MkDcbList4 : ");
    if (lists == nullptr) return;
    for (Dcb_Node* entry : lists->Get_Dcb_List()->Elements()) {
        if (entry == nullptr || entry->Get_Record_Length1() != 0) continue;
        entry->Reset_Record_Var_List();
        if (Var_Node* first = entry->Get_Record_Var_Next()) entry->Set_Record_Length1(first->Get_length());
    }
}

// ---------------------------------------------------------------- FD and SD after a SCREEN SECTION

void WordCob::MkNameList(Common_Link1* lk) {
    for (Word_Node* w = Next_Word(lk); w != nullptr && !Is_Period(w); w = Next_Word(lk)) {
        if (w->attribute == Kind_Ordinary) MkVarList(lk, 3);
    }
}
