// The file entries Dcb_Node and Dcb_Node2: open modes, COPY and report names,
// search keys, the list steps over the records, the listings and record layouts.
#include "model/dcb_node.h"

#include "foundation/fatal.h"
#include "foundation/name_fold.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/mark_letters.h"
#include "model/node1_basis.h"
#include "model/print_util.h"
#include "foundation/text_order.h"

namespace {

// Describes the files a program uses: names, lengths, open modes, and lists of COPY names, record
// items and report names. Dcb_Node is filled through its setters and Add methods, searched and
// ordered through Compare1, and printed either as a listing row or as descriptions that combine
// its records with an item list from the caller. Dcb_Node2 takes the plain fields from a Dcb_Node,
// adds the program's name and prints rows for a list across programs. The open modes decide which
// descriptions an entry writes.
const char* const kDcbTitle = "    ＜＜ 使用　ファイル　一覧 ＞＞  ";

// The texts of a list's elements joined by ",".
template <class T, class Text>
std::string Join(const T_List<T>& list, Text text) {
    std::string joined;
    // Empty for the first element and a comma from then on, so "A" and "B" give "A,B" and an empty
    // list gives an empty text.
    const char* separator = "";
    for (auto* e : list.Elements()) {
        joined += separator;
        joined += text(*e);
        separator = ",";
    }
    return joined;
}

const std::string& Name_Text(const String_Node_P& name) { return *name.Get_String_P(); }
const std::string& Item_Name(const Var_Node& item) { return item.Name(); }

// Each pooled text of a name list followed by one blank.
void Put_Names(std::ostream& out, const T_List<String_Node_P>& names) {
    Row_Out put(out);
    for (auto* e : names.Elements()) put << *e->Get_String_P() << " ";
}

// The held entry whose text equals the given one.
String_Node_P* Find_Name(T_List<String_Node_P>& names, const std::string* text) {
    // The key lives just for this search. What is returned is the list's own element, so it stays
    // valid after the key is gone, for as long as the list keeps it.
    String_Node_P key(Text_Or_Empty(text));
    return names.Search(&key, 1);
}

}  // namespace

// ---------------------------------------------------------------- Dcb_Node

Dcb_Node::Dcb_Node()
    : dd_name(Null_String()),
      macrf(Null_String()),
      recfm(Null_String()),
      source(Null_String()),
      internal_name(Null_String()) {}

// The fields hold pointers which the comparisons and listings dereference without a test. That is
// why these setters pass their argument through Text_Or_Empty, and the constructor starts the
// fields on Null_String.
void Dcb_Node::Set_Internal_Name(const std::string* text) { internal_name = Text_Or_Empty(text); }
void Dcb_Node::Set_Dd_Name(const std::string* text) { dd_name = Text_Or_Empty(text); }
void Dcb_Node::Set_Macrf(const std::string* text) { macrf = Text_Or_Empty(text); }
void Dcb_Node::Set_Recfm(const std::string* text) { recfm = Text_Or_Empty(text); }

Dcb_Node* Dcb_Node::Set_Source(const std::string* text) {
    source = Text_Or_Empty(text);
    // Returned so that the caller can go on with the same entry in one expression.
    return this;
}

// Each open mode has its own place, 0 for input, 1 for update and 2 for output, so a file opened
// in several ways keeps them together and the order of the calls does not matter. Any other
// character changes nothing.
void Dcb_Node::Set_Mode(char mode) {
    switch (mode) {
    case Open_Mode_Input:
        modes[0] = Open_Mode_Input;
        break;
    case Open_Mode_Update:
        modes[1] = Open_Mode_Update;
        break;
    case Open_Mode_Output:
        modes[2] = Open_Mode_Output;
        break;
    default:
        break;
    }
}

void Dcb_Node::Add_Copy_Name(const std::string* text) {
    // The same scratch node serves both name lists and is loaded anew for each name. No search is
    // made first, so a name given twice is handed to the list twice.
    work_name.Set_String_P(Text_Or_Empty(text));
    copy_names.Add_Copy(&work_name);
}

void Dcb_Node::Add_Report_Name(const std::string* text) {
    work_name.Set_String_P(Text_Or_Empty(text));
    report_names.Add_Copy(&work_name);
}

const std::string* Dcb_Node::Find_Copy_Name(const std::string* text) {
    // Both name searches share last_found, so it reflects the latest one and is null after a miss.
    // Compare1 with key 3 also comes through Find_Report_Name, so even a comparison can change it.
    last_found = Find_Name(copy_names, text);
    return last_found != nullptr ? last_found->Get_String_P() : nullptr;
}

const std::string* Dcb_Node::Find_Report_Name(const std::string* text) {
    last_found = Find_Name(report_names, text);
    return last_found != nullptr ? last_found->Get_String_P() : nullptr;
}

// Key 1 gives an order; the other keys answer 1 for a match and 0 for none, so they serve searches
// and not sorting. In keys 2, 3 and 13 the other entry is the search pattern, and just the first
// element of its list counts.
int Dcb_Node::Compare1(const Dcb_Node& other, int key) {
    switch (key) {
    case 1:
        return Text_Order(*internal_name, *other.internal_name);
    case 2: {
        // The list's head is a node in front of the first element, hence head->next below. An
        // empty list has no first element to read, so it is answered here as no match.
        if (other.records.Is_Empty()) return 0;
        const Var_Node& first = *other.records.Get_Head()->next->element;
        for (auto* e : records.Elements()) {
            if (e->Compare1(first, 1) == 1) return 1;
        }
        return 0;
    }
    case 3:
        if (other.report_names.Is_Empty()) return 0;
        return Find_Report_Name(other.report_names.Get_Head()->next->element->Get_String_P()) != nullptr ? 1 : 0;
    // Keys 11 and 13 compare with Same_Name where keys 1 and 3 go by Text_Order and the list's own
    // search.
    case 11:
        return Same_Name(*internal_name, *other.internal_name, true) ? 1 : 0;
    case 13: {
        if (other.report_names.Is_Empty()) return 0;
        const std::string& wanted = *other.report_names.Get_Head()->next->element->Get_String_P();
        // Walks the names itself instead of calling Find_Report_Name, so last_found is left as it
        // was.
        for (auto* e : report_names.Elements()) {
            if (Same_Name(*e->Get_String_P(), wanted, true)) return 1;
        }
        return 0;
    }
    default:
        Fatal_Number("word", 783, "  Dcb_Node compare1 no error  ; no  : ", key);
    }
}

void Dcb_Node::list_process1(int mode, T_List<Dcb_Node>&, const void*, T_List_Save<Pos_From_To_Node>* positions,
                             const void*) {
    switch (mode) {
    case 1:
        records.Sort(1);
        return;
    case 2: {
        // Local to the call, so it starts empty for each file entry and nothing carries over from
        // one entry to the next.
        T_List<Var_Node> visited;
        records.Append_Absent(20, visited, nullptr, positions);
        return;
    }
    default:
        Fatal_Char("word", 822, "  dcb_node list_process1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Dcb_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kDcbTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("内部名", 20) << " " << Left_Field("dd 名", 15) << " "
            << Left_Field("recfm", 8) << " " << Left_Field("macrf", 8) << " " << Right_Field("ﾚｺｰﾄﾞ長1", 8) << " "
            << Right_Field("ﾚｺｰﾄﾞ長2", 8) << " " << Right_Field("ﾌﾞﾛｯｸ長1", 8) << " " << Right_Field("ﾌﾞﾛﾂｸ長2", 8)
            << " " << Left_Field("mode", 5) << " " << Left_Field("ｿｰｽ", 8) << " " << Right_Field("copy", 10)
            << Right_Field("01 変数", 5) << "\n";
        return;
    case 2:
        put << "no\t内部名\tdd 名\trecfm\tmacrf\tﾚｺｰﾄﾞ長1\tﾚｺｰﾄﾞ長2\tﾌﾞﾛｯｸ長1\tﾌﾞﾛﾂｸ長2\tmode\tｿｰｽ\tcopy\t01 変数\t 報告書名\n";
        return;
    default:
        // Modes from 100 up are the descriptions of print1, which have no column heading, so they
        // pass silently; an unknown mode below 100 ends the run.
        if (mode < 100) Fatal_Char("word", 883, "  Dcb_Node print1 no error  ; no  : ", static_cast<char>(mode));
        return;
    }
}

// Modes 1 and 2 write one row per file. Modes 101 to 103 write descriptions and depend on the open
// modes: an entry opened for update alone writes under 101 and nothing under 102 or 103.
void Dcb_Node::print1(int mode, std::ostream& out, int n, const void*, T_List<Var_Node>* items, int) {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(*internal_name, 20) << " " << Left_Field(*dd_name, 15) << " "
            << Left_Field(*recfm, 8) << " " << Left_Field(*macrf, 8) << " " << Right_Field(record_length1, 8) << " "
            << Right_Field(record_length2, 8) << " " << Right_Field(block_length1, 8) << " "
            << Right_Field(block_length2, 8) << " " << Left_Field(modes, 5) << " " << Left_Field(*source, 8) << " ";
        // The three lists follow one another without padding, a blank after each name: COPY names
        // A and B with record R and no report give "A B R ". Mode 2 keeps them apart as "A,B", "R"
        // and an empty field.
        Put_Names(out, copy_names);
        for (auto* e : records.Elements()) put << e->Name() << " ";
        Put_Names(out, report_names);
        put << "\n";
        return;
    case 2:
        put << n << "\t" << *internal_name << "\t" << *dd_name << "\t" << *recfm << "\t" << *macrf << "\t"
            << record_length1 << "\t" << record_length2 << "\t" << block_length1 << "\t" << block_length2 << "\t"
            << modes << "\t" << *source << "\t" << Join(copy_names, Name_Text) << "\t" << Join(records, Item_Name) << "\t"
            << Join(report_names, Name_Text) << "\n";
        return;
    case 101:
        // Returns just when neither mode is set; either one is enough for the description.
        if (modes[1] != Open_Mode_Update && modes[2] != Open_Mode_Output) return;
        put << *internal_name << "  update or write set description \n";
        Put_Sub1(12, out, n, items, &records, 0);
        return;
    case 102:
        // Output mode alone is not enough here: advancing must be non-zero as well, and update
        // mode does not count.
        if (modes[2] == Open_Mode_Output && advancing != 0) Print_Layout(out, items);
        return;
    case 103:
        if (modes[0] != Open_Mode_Input) return;
        put << *internal_name << "  read  description \n";
        Put_Sub1(17, out, n, items, &records, 2);
        return;
    default:
        Fatal_Char("word", 1081, "  Dcb_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

// One line per item stored inside each record: the record, the item's place in
// the record layout, the values that reach it, and the item again.
void Dcb_Node::Print_Layout(std::ostream& out, T_List<Var_Node>* items) {
    Row_Out put(out);
    // Checked before the loops, which dereference the list; without items there is no layout to
    // write.
    if (items == nullptr) return;
    const Var_Print_Aux none;
    for (Var_Node* record : records.Elements()) {
        for (Var_Node* item : items->Elements()) {
            // Key 102 decides whether the item belongs to this record. The test is made for each
            // pair of record and item, so an item that matches two records gets a line under both.
            if (item->Compare1(*record, 102) != 1) continue;
            put << *internal_name << "\t";
            record->Print_Mode(9, out, 0, none, 0);
            // The record's position goes along as the number, because the item's place is wanted
            // within this record.
            item->Print_Mode(7, out, record->Get_pos(), none, 0);
            // Tells the printing of each value which item receives it; the other calls use the
            // empty one.
            Var_Print_Aux receiver;
            receiver.item = item;
            bool any = false;
            // Each call hands out the next value and null ends the list. The item itself keeps
            // track of the position, so another walk over the same list must not be started inside
            // this loop.
            while (Var_Node* value = item->Get_Literal_List_Next(1)) {
                value->Print_Mode(8, out, 0, receiver, 0);
                any = true;
            }
            // Keeps the values column in place when no value reaches the item, so that the closing
            // repeat of the item does not slide into it.
            if (!any) put << "\t";
            item->Print_Mode(9, out, 0, none, 0);
            put << "\n";
        }
    }
}

// ---------------------------------------------------------------- Dcb_Node2

void Dcb_Node2::Set_Data(const Dcb_Node& entry, const std::string* program_name) {
    // Dereferences the pooled texts into fields of its own. The source and the lists of COPY
    // names, records and reports are not taken over, so rows printed from this type cannot show
    // them.
    internal_name = *entry.Get_Internal_Name();
    // Set_Mode fills places 0 to 2; the fourth character is copied too because the listings print
    // the array as text and need its end.
    for (int i = 0; i < 4; ++i) modes[i] = entry.Get_Mode()[i];
    record_length1 = entry.Get_Record_Length1();
    record_length2 = entry.Get_Record_Length2();
    block_length1 = entry.Get_Block_Length1();
    block_length2 = entry.Get_Block_Length2();
    dd_name = *entry.Get_Dd_Name();
    macrf = *entry.Get_Macrf();
    recfm = *entry.Get_Recfm();
    program = program_name != nullptr ? *program_name : std::string();
}

// Assigns the whole object, inherited part included, unlike Data_Copy of the COPY entries. A new
// field is therefore copied without a change here.
Dcb_Node2& Dcb_Node2::Data_Copy(const Dcb_Node2& other) {
    *this = other;
    return *this;
}

int Dcb_Node2::Compare1(const Dcb_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 1193, "  Dcb_Node2 compare1 no error  ; no  : ", key);
    // An entry without an internal name comes first, and two such entries are equal whatever their
    // programs. Otherwise the name decides and then the program: "F1" in "P1" and "F1" in "P2"
    // remain two entries.
    if (internal_name.empty()) return other.internal_name.empty() ? 1 : 0;
    if (other.internal_name.empty()) return 2;
    return Text_Order({{internal_name, other.internal_name}, {program, other.program}});
}

void Dcb_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(kDcbTitle, 80) << "\n";
        put << Right_Field("no", 5) << " " << Left_Field("内部名", 20) << " " << Left_Field("dd 名", 15) << " "
            << Left_Field("recfm", 8) << " " << Left_Field("MACRF", 8) << " " << Left_Field("レコード長1", 8) << " "
            << Left_Field("レコード長2", 8) << " " << Left_Field("ブロック長1", 8) << " "
            << Left_Field("ブロック長2", 8) << " " << Left_Field("mode", 5) << " " << Left_Field("program", 8) << "\n";
        return;
    case 2:
        put << "no\t内部名\tdd 名\trecfm\tMACRF\tレコード長1\tレコード長2\tブロック長1\tブロック長2\tmode\tprogram\n";
        return;
    default:
        // There are no description modes for this type, so modes from 100 up end the run here as
        // well.
        Fatal_Char("word", 1273, "  Dcb_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Dcb_Node2::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    switch (mode) {
    case 1:
        put << Right_Field(n, 5) << " " << Left_Field(internal_name, 20) << " " << Left_Field(dd_name, 15) << " "
            << Left_Field(recfm, 8) << " " << Left_Field(macrf, 8) << " "
            << Left_Field(std::to_string(record_length1), 8) << " " << Left_Field(std::to_string(record_length2), 8)
            << " " << Left_Field(std::to_string(block_length1), 8) << " "
            << Left_Field(std::to_string(block_length2), 8) << " " << Left_Field(modes, 5) << " "
            << Left_Field(program, 8) << "\n";
        return;
    case 2:
        // Eleven fields in the order of the mode 2 heading; the two must be changed together,
        // since a TAB-separated row has nothing else to tie a value to its column.
        put << n << "\t" << internal_name << "\t" << dd_name << "\t" << recfm << "\t" << macrf << "\t" << record_length1
            << "\t" << record_length2 << "\t" << block_length1 << "\t" << block_length2 << "\t" << modes << "\t"
            << program << "\n";
        return;
    default:
        Fatal_Char("word", 1334, "  Dcb_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    }
}
