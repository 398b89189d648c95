// The second pass of the COBOL word object: the per-word dispatch of the forward
// walk, the paragraph and section labels and the end of the forward walk. The
// backward walk and the VAR LIST walk live in word_resolve.cpp, the file, report
// and screen builders in word_file.cpp and word_report.cpp.
#include <string_view>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/word_linkage2.h"
#include "platform/console.h"

namespace {

// A view of the literal, so that a word of another length is told apart by its
// length alone.
inline bool Is(const Word_Node* w, std::string_view text) { return w != nullptr && *w->word == text; }

}  // namespace

// ---------------------------------------------------------------- forward walk

void WordCob::Word_Link2_Sub1(Common_Link1* lk) {
    Trace(lk, "  WordCob::Word_Link2_Sub1 : ");
    Word_Node* w = cursor1.Current();
    const Word_Node* before = cursor1.Origin();
    // The first word of the chain comes after the blank head word: no word
    // was delivered before it.
    if (w == nullptr || before == nullptr || before == &head_word || division == Division_Identification) return;
    // The words of an EXEC block that name nothing of the program are marked
    // for the name resolution; the walk goes on through the block.
    if (w->attribute == Kind_Statement && Is(w, "EXEC")) Mark_Exec_Block(lk);

    if (division == Division_Procedure) {
        if (Is_Area_A(w->column)) {
            // A paragraph or section name, or the division header; a reserved
            // word or a separator in Area A makes no label.
            if (w->attribute == Kind_Label || Is(w, "PROCEDURE")) {
                MkLabel(lk, comment_list);
                return;
            }
        }
        const char k = w->attribute;
        if (k == Kind_Literal || k == Kind_Pseudo_Text || k == Kind_Operand_I ||
            k == Kind_Operand_H) {
            current_item = MkVarList(lk, 1);
            return;
        }
    } else if (!w->word->empty() && (*w->word)[0] >= '0' && (*w->word)[0] <= '9' && Ends_Entry(before)) {
        // A level number.
        if (section == Section_Report) {
            current_item = MkVarList(lk, 4);
            if (current_item != nullptr && current_item->Get_level() == 1) {
                if (current_report != nullptr) {
                    if (auto* item = dynamic_cast<Var_Rep_Node*>(current_item)) current_report->Add_Rep_Var(item);
                }
                if (report_file != nullptr) report_file->Append_Record_Var(current_item);
            }
        } else if (section == Section_Screen) {
            current_item = MkVarList(lk, 5);
            if (current_item != nullptr && current_item->Get_level() == 1 && current_screen != nullptr) {
                if (auto* item = dynamic_cast<Var_Screen_Node*>(current_item)) current_screen->Add_Screen_Var(item);
            }
        } else {
            current_item = MkVarList(lk, 2);
        }
    }

    // Each check reads the word that is current when it runs: a builder before
    // it may have moved the cursor.
    w = cursor1.Current();
    if (Is(w, "REPORT") && Is_Area_A(w->column)) {
        sw_report = 1;
        sw_screen = 0;
    }
    // SELECT makes a file entry in the environment division alone, where it
    // can only open an entry of FILE-CONTROL (also when a lenient dialect
    // leaves out the INPUT-OUTPUT SECTION header). The SELECT of embedded
    // SQL in the data or procedure division is a query: read as a file entry
    // it would list a column as a file and swallow the words up to the
    // period.
    w = cursor1.Current();
    if (division == Division_Environment && Is(w, "SELECT")) MkDcbList1(lk);
    w = cursor1.Current();
    if (Is(w, "FD") || Is(w, "SD")) {
        if (sw_screen == 1) {
            MkNameList(lk);
        } else {
            current_file = MkDcbList2(lk);
        }
        current_item = nullptr;
    }
    w = cursor1.Current();
    if (w != nullptr && w->column < 12) {
        if (Is(w, "RD")) {
            current_report = MkRdList(lk);
            current_item = nullptr;
        } else if (Is(w, "SCREEN")) {
            sw_screen = 1;
            sw_report = 0;
            current_screen = MkScreenList(lk);
            current_item = nullptr;
        } else if (Is(w, "WORKING-STORAGE") || Is(w, "LINKAGE")) {
            sw_report = 0;
            sw_screen = 0;
        }
    }
    // Both act in their own section alone; the trace shows every call.
    const bool traced = Tracing(lk);
    if (traced || section == Section_File) MkDcbList3(lk, section, current_file, current_item);
    if (section == Section_Special_Names) MkSpecialNames(lk, section);
}

void WordCob::MkSpecialNames(Common_Link1* lk, char section_code) {
    const Word_Node* w = cursor1.Current();
    if (section_code != Section_Special_Names || w == nullptr || w->attribute != Kind_Operand_H) return;
    for (;;) {
        Word_Base* c = GetNext1(lk, 0);
        if (c->End() != 0 || Is(c->Current(), ".")) return;
        // The word delivered before, so that a comment line between IS and the
        // name does not hide it.
        if (Is(c->Origin(), "IS")) current_item = MkVarList(lk, 3);
    }
}

void WordCob::MkLabel(Common_Link1* lk, T_List<Word_Node>& comments) {
    Trace(lk, "  WordCob::MkLabel : ");
    Word_Node* w = cursor1.Current();
    if (w == nullptr || lists == nullptr) return;
    if (!Is(w, "PROCEDURE")) {
        ++cnt_all_label;
        if (*File_Of(w) == *pgm_name) ++cnt_label;
    }
    Label_Node* label = lists->Get_Label_List()->Add_New(w->word);
    label->Set_Line(w->no_line);
    label->Set_Line_Abs(w->no_line_abs);
    label->Set_Comment(comments);
    Word_Base* c = GetNext1(lk, 0);
    if (Is(c->Current(), "SECTION")) label->Set_Section(1);
    GetSame1(lk);
}

void WordCob::MkLabel_End(Common_Link1*) {
    if (lists == nullptr) return;
    T_List_Save<Label_Node>& labels = *lists->Get_Label_List();
    // Without a first label there is nothing to name the end label after.
    if (labels.Is_Empty()) return;
    const Label_Node* first = labels.Get_Head()->next->element;
    const Word_Node* last = word_list.Last();
    Label_Node* end = labels.Add_New(first->Get_Name());
    end->Set_Line(last != nullptr ? last->no_line + 1 : 1);
    end->Set_Line_Abs(last != nullptr ? last->no_line_abs + 1 : 1);
    end->Set_Section(1);
}

void WordCob::Word_Link2_Sub2(Common_Link1* lk) {
    Trace(lk, " WordCob::Word_Link2_Sub2 : ");
    Close_Open_Groups(lk);
    Add_Interface_Blocks(lk);
    MkLabel_End(lk);
}
