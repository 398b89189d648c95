// The report and screen descriptions Report_Node and Screen_Node: PAGE numbers,
// comparison keys, the record layouts and the data-flow descriptions.
#include "model/report_node.h"

#include <climits>

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/node1_basis.h"
#include "model/column_row.h"
#include "model/print_util.h"
#include "foundation/text_order.h"

namespace {

// A null word gives 0, the same as a written 0. The value is held within the int limits before the
// cast, so an overlong number ends at the limit.
std::int32_t Number_Of(const std::string* word) {
    return word != nullptr ? static_cast<std::int32_t>(Atoi_Saturated(*word, INT_MIN, INT_MAX)) : 0;
}

// An item in one of its print modes, as its own class prints it: the items of
// the VAR LIST inside a report or screen entry are report or screen items.
void Print_Item(Var_Node* item, int mode, std::ostream& out, int number) {
    Var_Print_Aux aux;
    aux.number = number;
    // The item arrives as a Var_Node pointer, so the casts select the class whose Print_Mode runs;
    // an item of neither kind uses the one of Var_Node.
    if (auto* screen = dynamic_cast<Var_Screen_Node*>(item)) {
        screen->Print_Mode(mode, out, 0, aux, 0);
    } else if (auto* rep = dynamic_cast<Var_Rep_Node*>(item)) {
        rep->Print_Mode(mode, out, 0, aux, 0);
    } else {
        item->Print_Mode(mode, out, 0, aux, 0);
    }
}

// Only a report item can move the line; for another kind the line passes through unchanged, so the
// running number survives it.
int Line_Of(Var_Node* item, int line) {
    auto* rep = dynamic_cast<Var_Rep_Node*>(item);
    return rep != nullptr ? rep->Line_Cal(line) : line;
}

// The value columns of a layout row: every literal that reaches the item, each
// cut to the item's length, or one TAB when none does.
void Print_Values(Var_Node* item, std::ostream& out) {
    Row_Out put(out);
    Var_Print_Aux receiver;
    // The literal prints itself, but the cut depends on the item that receives it, so the item
    // travels along in the auxiliary data.
    receiver.item = item;
    bool any = false;
    // The call is given no position, so the place in the literals is kept outside this function;
    // the loop runs on until null comes back.
    while (Var_Node* literal = item->Get_Literal_List_Next(1)) {
        literal->Print_Mode(8, out, 0, receiver, 0);
        any = true;
    }
    // The single TAB holds the place of the value, so that the columns printed after it do not
    // move to the left.
    if (!any) put << '\t';
}

// Every item of the VAR LIST stored inside the entry item (the entry included),
// in list order.
template <class F>
void For_Each_Inside(T_List<Var_Node>* var_list, const Var_Node& entry, F&& f) {
    // Without a VAR LIST nothing is visited, and the layouts built on this function print no rows.
    if (var_list == nullptr) return;
    for (auto* e : var_list->Elements()) {
        if (e->Compare1(entry, 102) == 1) f(e);
    }
}

}  // namespace

// ---------------------------------------------------------------- Report_Node

Report_Node::Report_Node() : name(Null_String()) {}

// compare1 and the print modes read the name through its pointer without a check, so it has to
// point to a text from construction on.
void Report_Node::Set_Name(const std::string* word) { name = Text_Or_Empty(word); }
// This and the four setters below convert through Number_Of: a null word sets the number to 0
// rather than keeping the earlier value.
void Report_Node::Set_PAGE_LIMIT(const std::string* word) { page_limit = Number_Of(word); }
void Report_Node::Set_HEADING(const std::string* word) { heading = Number_Of(word); }
void Report_Node::Set_FIRST_DETAIL(const std::string* word) { first_detail = Number_Of(word); }
void Report_Node::Set_LAST_DETAIL(const std::string* word) { last_detail = Number_Of(word); }
void Report_Node::Set_FOOTING(const std::string* word) { footing = Number_Of(word); }

Report_Node& Report_Node::Data_Copy(const Report_Node& other) {
    report_items = other.report_items;
    data_items = other.data_items;
    // Only the pointer is copied, so both entries share one name text.
    name = other.name;
    page_limit = other.page_limit;
    heading = other.heading;
    first_detail = other.first_detail;
    last_detail = other.last_detail;
    footing = other.footing;
    return *this;
}

// Two reports with the same name compare equal even when their page numbers or items differ.
int Report_Node::compare1(const Report_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 3505, "  Report_Node compare1 no error  ; no  : ", key);
    return Text_Order(*name, *other.name);
}

void Report_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ Report_Node　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"報告書名", 20}, {"PAGE LIMIT", 10}, {"HEADING POS", 10},
                          {"FIRST DETAIL POS", 15}, {"LAST DETAIL POS", 10}, {"FOOTING POS", 10}, {"", 0}});
    } else if (mode == 2) {
        put << "no\t報告書名\tPAGE LIMIT\tHEADING POS\tFIRST DETAIL POS\tLAST DETAIL POS\tFOOTING POS\n";
    }
}

void Report_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* var_list, int) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        Put_Columns(out, {{n, 5}, {*name, 20}, {page_limit, 10, true}, {heading, 10, true}, {first_detail, 15, true},
                          {last_detail, 10, true}, {footing, 10, true}});
        return;
    case 2:
        put << n << '\t' << *name << '\t' << page_limit << '\t' << heading << '\t' << first_detail << '\t'
            << last_detail << '\t' << footing << "\n";
        return;
    case 102:
        Print_Layout(out, var_list);
        return;
    default:
        Fatal_Char("word", 3628, "  Report_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Report_Node::Print_Layout(std::ostream& out, T_List<Var_Node>* var_list) {
    Row_Out put(out);
    for (Var_Rep_Node* group : report_items.Elements()) {
        int line = 0;  // every report group starts from line 0
        For_Each_Inside(var_list, *group, [&](Var_Node* item) {
            put << *name << '\t';
            // The line must be worked out before the group is printed, since the group's columns
            // show it. It is captured by reference, so each item continues from the line of the
            // one before it in the list.
            line = Line_Of(item, line);
            Print_Item(group, 9, out, line);
            Print_Item(item, 7, out, -1);
            Print_Values(item, out);
            Print_Item(item, 9, out, -1);
            put << "\n";
        });
    }
}

// ---------------------------------------------------------------- Screen_Node

Screen_Node::Screen_Node() : name(Null_String()) {}

void Screen_Node::Set_Name(const std::string* word) { name = Text_Or_Empty(word); }

Screen_Node& Screen_Node::Data_Copy(const Screen_Node& other) {
    screen_items = other.screen_items;
    data_items = other.data_items;
    name = other.name;
    return *this;
}

int Screen_Node::compare1(const Screen_Node& other, int key) const {
    if (key != 1) Fatal_Number("word", 3700, "  Screen_Node compare1 no error  ; no  : ", key);
    return Text_Order(*name, *other.name);
}

void Screen_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode == 1) {
        Put_Right(out, "    ＜＜ Screen_Node　一覧 ＞＞  ", 80);
        put << "\n";
        Put_Columns(out, {{"no", 5, false}, {"ＳＣＲＥＥＮ名", 20}, {"", 0}});
    } else if (mode == 2) {
        put << "no\tSCREN名\n";
    }
}

void Screen_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* var_list, int) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        Put_Columns(out, {{n, 5}, {*name, 20}});
        return;
    case 2:
        put << n << '\t' << *name << "\n";
        return;
    case 101:
        // Modes 101 and 103 share one block writer and differ only in the title and the two codes
        // handed on to Put_Sub1.
        Print_Flow_Block(out, var_list, "  update or write set description ", 12, 0);
        return;
    case 102:
        Print_Layout(out, var_list);
        return;
    case 103:
        Print_Flow_Block(out, var_list, "  read  description ", 17, 2);
        return;
    default:
        Fatal_Char("word", 3805, "  Screen_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Screen_Node::Print_Flow_Block(std::ostream& out, T_List<Var_Node>* var_list, const char* title,
                                   std::uint8_t walk, std::uint8_t kind) {
    Row_Out(out) << *name << title << "\n";
    // Put_Sub1 works on a list of Var_Node, and a list of Var_Screen_Node is an unrelated type in
    // C++ although its elements convert. The pointers are therefore gathered in a temporary list
    // of the base type.
    T_List<Var_Node> entries;
    for (auto* e : screen_items.Elements()) entries.Add(e);
    Put_Sub1(walk, out, 0, var_list, &entries, kind);
}

void Screen_Node::Print_Layout(std::ostream& out, T_List<Var_Node>* var_list) {
    Row_Out put(out);
    // The rows of every screen item so far, ordered by line: the rows of the
    // earlier items are written again under each later one.
    T_List<Var_Screen_Node> rows;
    for (Var_Screen_Node* screen_item : screen_items.Elements()) {
        // The line restarts for every screen item because the loop below writes all gathered rows
        // again from the first. With three fields in the first item and two in the second, the
        // output has 3 and then 5 rows, 8 in all.
        int line = 0;
        For_Each_Inside(var_list, *screen_item, [&](Var_Node* item) {
            // Items inside the entry that are not screen items are left out, unlike in the report
            // layout, which gives each item a row.
            if (auto* field = dynamic_cast<Var_Screen_Node*>(item)) rows.Add(field);
        });
        // Sorting has to follow the gathering and precede the loop, because Line_Cal carries the
        // line from one row to the next and new fields are added at the end of the list.
        rows.Sort(201);
        for (Var_Screen_Node* item : rows.Elements()) {
            put << *name << '\t';
            line = item->Line_Cal(line);
            // The first columns describe the current screen item, even on rows gathered for an
            // earlier one, and show the line of the row's field.
            Print_Item(screen_item, 9, out, line);
            Print_Item(item, 9, out, line);
            put << '\t';
            Print_Item(item, 7, out, -1);
            Print_Values(item, out);
            Print_Item(item, 9, out, -1);
            put << "\n";
        }
    }
}
