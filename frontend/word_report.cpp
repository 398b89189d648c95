// Report and screen descriptions of the COBOL word object: the RD entry with
// its page layout and the file that writes the report, the screen of a SCREEN
// SECTION, and the clauses that only report and screen items have (TYPE, LINE,
// NEXT GROUP and COLUMN), which the data-description reader hands over word by
// word.
#include "foundation/common1.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "model/dcb_node.h"
#include "model/report_node.h"
#include "model/var_rep_node.h"
#include "model/word_linkage2.h"

namespace {

bool Is(const Word_Node* w, const char* text) { return w != nullptr && *w->word == text; }

// The type words that make a one-word TYPE clause.
bool Is_One_Word_Type(const Word_Node* w) {
    return Is(w, "PH") || Is(w, "PF") || Is(w, "RH") || Is(w, "RF") || Is(w, "DE") || Is(w, "DETAIL");
}

}  // namespace

// ---------------------------------------------------------------- RD

Report_Node* WordCob::MkRdList(Common_Link1* lk) {
    Trace(lk, "  WordCob::MkDcbList1: ");
    if (lists == nullptr) return nullptr;
    Word_Node* w = Next_Word(lk);
    Report_Node* report = lists->Get_Report_List()->Add_New();
    if (w == nullptr) {
        report_file = nullptr;
        return report;
    }
    report->Set_Name(w->word);

    // The file whose FD names this report in its REPORT clause.
    Dcb_Node key;
    key.Add_Report_Name(w->word);
    report_file = lists->Get_Dcb_List()->Search(&key, 3);
    if (report_file == nullptr) lk->warning->Write(lk, "word", 8807, *w->word, "DCBに該当RD定義がない");

    // Each check reads the word current when it runs; a period met inside a
    // clause ends the entry too.
    while (w != nullptr && !Is(w, ".")) {
        if (Is(w, "PAGE")) {
            w = Next_Word(lk);
            if (Is(w, "LIMIT") || Is(w, "LIMITS")) w = Next_Word(lk);
            if (Is(w, "IS") || Is(w, "ARE")) w = Next_Word(lk);
            if (w != nullptr) report->Set_PAGE_LIMIT(w->word);
        }
        if (Is(w, "HEADING")) {
            w = Next_Word(lk);
            if (w != nullptr) report->Set_HEADING(w->word);
        }
        if (Is(w, "FIRST")) {
            w = Next_Word(lk);
            if (Is(w, "DETAIL")) w = Next_Word(lk);
            if (w != nullptr) report->Set_FIRST_DETAIL(w->word);
        }
        if (Is(w, "LAST")) {
            w = Next_Word(lk);
            if (Is(w, "DETAIL")) w = Next_Word(lk);
            if (w != nullptr) report->Set_LAST_DETAIL(w->word);
        }
        if (Is(w, "FOOTING")) {
            w = Next_Word(lk);
            if (w != nullptr) report->Set_FOOTING(w->word);
        }
        if (w == nullptr || Is(w, ".")) break;
        w = Next_Word(lk);
    }
    // The forward walk goes on with the period.
    if (w != nullptr) GetSame1(lk);
    return report;
}

// ---------------------------------------------------------------- SCREEN SECTION

Screen_Node* WordCob::MkScreenList(Common_Link1* lk) {
    Trace(lk, "  WordCob::MkScreenList: ");
    const Word_Node* w = cursor1.Current();
    if (lists == nullptr || w == nullptr) return nullptr;
    Screen_Node* screen = lists->Get_Screen_List()->Add_New();
    screen->Set_Name(w->word);
    return screen;
}

// ---------------------------------------------------------------- report item clauses

void WordCob::MkRepClause(Common_Link1* lk, Var_Rep_Node* item) {
    Word_Node* w = cursor1.Current();
    if (item == nullptr || w == nullptr) return;

    if (Is(w, "TYPE")) {
        w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        const Word_Node* type = w;
        item->Set_TYPE(type->word);
        if (!Is_One_Word_Type(type)) {
            w = Next_Word(lk);
            if (w == nullptr) return;
            if (!Is(type, "CH") && !Is(type, "CF")) {
                // PAGE, REPORT or CONTROL followed by HEADING or FOOTING.
                item->Set_TYPE_Word2(w->word);
                if (Is(type, "CONTROL")) {
                    w = Next_Word(lk);
                    if (w == nullptr) return;
                }
            }
            if (!Is(type, "PAGE") && !Is(type, "REPORT")) item->Set_TYPE_Control(w->word);
        }
    }
    if (Is(w, "LINE")) {
        w = Next_Word(lk);
        if (Is(w, "NUMBER")) w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        item->Set_LINE_NUMBER(w->word);
        if (Is(w, "PLUS") || Is(w, "NEXT")) {
            w = Next_Word(lk);
            if (w == nullptr) return;
            item->Set_LINE_PLUS(w->word);
        }
    }
    if (Is(w, "NEXT")) {
        w = Next_Word(lk);
        if (Is(w, "GROUP")) w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        item->Set_NEXT_GROUP(w->word);
        if (Is(w, "PLUS") || Is(w, "NEXT")) {
            w = Next_Word(lk);
            if (w == nullptr) return;
            item->Set_NEXT_GROUP_PLUS(w->word);
        }
    }
    if (Is(w, "COLUMN")) {
        w = Next_Word(lk);
        if (Is(w, "NUMBER")) w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        item->Set_COLUMN_NUMBER(w->word);
    }
}

// ---------------------------------------------------------------- screen item clauses

void WordCob::MkScreenClause(Common_Link1* lk, Var_Screen_Node* item) {
    Word_Node* w = cursor1.Current();
    if (item == nullptr || w == nullptr) return;

    if (Is(w, "LINE")) {
        w = Next_Word(lk);
        if (Is(w, "NUMBER")) w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        item->Set_LINE_NUMBER(w->word);
        if (Is(w, "PLUS") || Is(w, "MINUS")) {
            w = Next_Word(lk);
            if (w == nullptr) return;
            item->Set_LINE_PLUS(w->word);
        }
    }
    if (Is(w, "COLUMN") || Is(w, "COL")) {
        w = Next_Word(lk);
        if (Is(w, "NUMBER")) w = Next_Word(lk);
        if (Is(w, "IS")) w = Next_Word(lk);
        if (w == nullptr) return;
        item->Set_COLUMN_NUMBER(w->word);
        if (Is(w, "PLUS") || Is(w, "MINUS")) {
            w = Next_Word(lk);
            if (w == nullptr) return;
            item->Set_COLUMN_PLUS(w->word);
        }
    }
}
