// Report and screen descriptions of the COBOL word object: the RD entry with
// its page layout and the file that writes the report, the screen of a SCREEN
// SECTION, and the clauses that only report and screen items have (TYPE, LINE,
// NEXT GROUP and COLUMN), which the data-description reader hands over word by
// word.
#include "foundation/common1.h"
#include "foundation/name_fold.h"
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

// A LINE, NEXT GROUP or COLUMN clause: the noise word that may follow its
// keyword (NUMBER or GROUP), the setter of its value and, when the value is one
// of the two sign words, the setter of the increment that follows (none when
// the clause takes no increment).
template <class Item>
struct Position_Clause {
    using Setter = void (Item::*)(const std::string*);
    const char* noise;
    Setter set_value;
    const char* sign1;
    const char* sign2;
    Setter set_increment;
};

using Report_Clause = Position_Clause<Var_Rep_Node>;
using Screen_Clause = Position_Clause<Var_Screen_Node>;
constexpr Report_Clause kReportLine{"NUMBER", &Var_Rep_Node::Set_LINE_NUMBER, "PLUS", "NEXT",
                                    &Var_Rep_Node::Set_LINE_PLUS};
constexpr Report_Clause kReportNextGroup{"GROUP", &Var_Rep_Node::Set_NEXT_GROUP, "PLUS", "NEXT",
                                         &Var_Rep_Node::Set_NEXT_GROUP_PLUS};
constexpr Report_Clause kReportColumn{"NUMBER", &Var_Rep_Node::Set_COLUMN_NUMBER, nullptr, nullptr, nullptr};
constexpr Screen_Clause kScreenLine{"NUMBER", &Var_Screen_Node::Set_LINE_NUMBER, "PLUS", "MINUS",
                                    &Var_Screen_Node::Set_LINE_PLUS};
constexpr Screen_Clause kScreenColumn{"NUMBER", &Var_Screen_Node::Set_COLUMN_NUMBER, "PLUS", "MINUS",
                                      &Var_Screen_Node::Set_COLUMN_PLUS};

// Reads one such clause from the word after its keyword on: the noise word and
// IS are passed over, the value is set, and a sign word as the value sets the
// word after it as the increment. The result is the word the clause ends on,
// null when the words ended inside it.
template <class Next, class Item>
Word_Node* Read_Position_Clause(Next&& next, Item* item, const Position_Clause<Item>& clause) {
    Word_Node* w = next();
    if (Is(w, clause.noise)) w = next();
    if (Is(w, "IS")) w = next();
    if (w == nullptr) return nullptr;
    (item->*clause.set_value)(w->word);
    if (clause.set_increment != nullptr && (Is(w, clause.sign1) || Is(w, clause.sign2))) {
        w = next();
        if (w == nullptr) return nullptr;
        (item->*clause.set_increment)(w->word);
    }
    return w;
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
    report_file = lists->Get_Dcb_List()->Search(&key, Names_Fold(lk) ? 13 : 3);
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
    auto next = [&] { return Next_Word(lk); };
    if (Is(w, "LINE")) {
        w = Read_Position_Clause(next, item, kReportLine);
        if (w == nullptr) return;
    }
    if (Is(w, "NEXT")) {
        w = Read_Position_Clause(next, item, kReportNextGroup);
        if (w == nullptr) return;
    }
    if (Is(w, "COLUMN")) Read_Position_Clause(next, item, kReportColumn);
}

// ---------------------------------------------------------------- screen item clauses

void WordCob::MkScreenClause(Common_Link1* lk, Var_Screen_Node* item) {
    Word_Node* w = cursor1.Current();
    if (item == nullptr || w == nullptr) return;

    auto next = [&] { return Next_Word(lk); };
    if (Is(w, "LINE")) {
        w = Read_Position_Clause(next, item, kScreenLine);
        if (w == nullptr) return;
    }
    if (Is(w, "COLUMN") || Is(w, "COL")) Read_Position_Clause(next, item, kScreenColumn);
}
