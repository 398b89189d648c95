// Report and screen items: the line and column calculation, the LINE order and
// the print modes of the record layouts and group headers.
#include "model/var_rep_node.h"

#include <climits>

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "foundation/text_order.h"
#include "model/usage.h"
#include "platform/console.h"

namespace {

// A clause word's number: its leading decimal digits, 0 without any.
int Number_Of(const std::string* word) { return static_cast<int>(Atoi_Saturated(*word, INT_MIN, INT_MAX)); }

// One step of the line calculation: NEXT skips a page of 66 lines, PLUS moves on
// by its operand, a number sets the line.
int Step_Line(int line, const std::string* word, const std::string* plus) {
    // Without a clause word the line stays as it is, so an item with neither NEXT GROUP nor LINE
    // prints on the current line.
    if (word->empty()) return line;
    // The sum is taken in 64 bits so that the limits below can be tested before narrowing back to
    // int.
    long long next = line;
    if (*word == "NEXT") {
        next += 66;
    } else if (*word == "PLUS") {
        next += Number_Of(plus);
    } else {
        // An absolute number ignores the line passed in; a word with no leading digits gives 0.
        return Number_Of(word);
    }
    // Absurd operands stop at the ends of the line range instead of wrapping.
    return static_cast<int>(next > INT_MAX ? INT_MAX : (next < INT_MIN ? INT_MIN : next));
}

}  // namespace

// ---------------------------------------------------------------- Var_Rep_Node

Var_Rep_Node::Var_Rep_Node()
    : LINE(Null_String()),
      LINE_PLUS(Null_String()),
      NEXT_GROUP(Null_String()),
      NEXT_GROUP_PLUS(Null_String()),
      TYPE(Null_String()),
      TYPE_Word2(Null_String()),
      TYPE_Control(Null_String()),
      COLUMN_NUMBER(Null_String()) {
    Set_name(Null_String());
}

int Var_Rep_Node::Line_Cal(int line) const {
    line = Step_Line(line, NEXT_GROUP, NEXT_GROUP_PLUS);
    return Step_Line(line, LINE, LINE_PLUS);
}

// A word without leading digits counts as 0 and so falls back to the position too: "12" gives 12,
// but "0" or "PLUS" gives the position passed in.
int Var_Rep_Node::Get_Column(int position) {
    if (!COLUMN_NUMBER->empty() && Number_Of(COLUMN_NUMBER) != 0) return Number_Of(COLUMN_NUMBER);
    return position;
}

int Var_Rep_Node::Compare1(const Var_Node& other, int key) const {
    if (key != 201) return Var_Node::Compare1(other, key);
    // Only report and screen items are ordered by line; a plain item has none.
    const auto* rep = dynamic_cast<const Var_Rep_Node*>(&other);
    // The result is 1 for equal, 0 when this item comes first and 2 when the other does. A plain
    // item is treated as one with an empty LINE.
    const std::string& mine = *LINE;
    const std::string& theirs = rep != nullptr ? *rep->LINE : *Null_String();
    if (mine.empty() && theirs.empty()) return 1;
    if (mine.empty()) return 0;
    if (theirs.empty()) return 2;
    // The padding makes one-digit lines sort before two-digit ones as texts: "9" becomes "09" and
    // comes before "10".
    const std::string a = mine.size() == 1 ? "0" + mine : mine;
    const std::string b = theirs.size() == 1 ? "0" + theirs : theirs;
    return Text_Order(a, b);
}

// Only the pointers to the pooled words are copied, so both items then share the same texts and
// neither owns them.
Var_Rep_Node& Var_Rep_Node::Data_Copy(const Var_Rep_Node& source) {
    Var_Node::Data_Copy(source);
    LINE = source.LINE;
    LINE_PLUS = source.LINE_PLUS;
    NEXT_GROUP = source.NEXT_GROUP;
    NEXT_GROUP_PLUS = source.NEXT_GROUP_PLUS;
    TYPE = source.TYPE;
    TYPE_Word2 = source.TYPE_Word2;
    TYPE_Control = source.TYPE_Control;
    COLUMN_NUMBER = source.COLUMN_NUMBER;
    return *this;
}

// True means the mode was dealt with here. False leaves it to the caller, which has its own forms
// of modes 1 and 9 and ends in the fatal message for the rest.
bool Var_Rep_Node::Print_Shared(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count) {
    Row_Out put(out);
    switch (mode) {
    case 7: {
        const std::string& pic = *Get_pic();
        // A double-byte picture takes two bytes a character, so a length of 20 is printed as 10.
        const bool national = Is_Double_Byte_Picture(pic);
        put << Name() << '\t' << Number_Of(COLUMN_NUMBER) << '\t' << (national ? Get_length() / 2 : Get_length())
            << '\t';
        // The tab is written even without a picture, so that the row keeps the same number of
        // fields.
        if (Name() == "FILLER" || Is_Binary_Or_Packed(*Get_attr()) || pic.empty()) {
            put << '\t';
            return true;
        }
        // A group's value clause: an unnamed item whose first source is a literal.
        if (Name().empty()) {
            T_List<Var_Node>* from = Get_From_Var_List();
            if (from != nullptr && from->First() != nullptr && from->First()->Is_Literal()) {
                put << '\t';
                return true;
            }
        }
        Print_Picture(out);
        put << '\t';
        return true;
    }
    case 10:
        // The comma goes before the name from the second item on: none for n = 1, one for n = 2.
        if (n >= 2) put << ',';
        put << Name();
        Print_Len_Pos(out);
        return true;
    case 11:
        put << Name();
        return true;
    case 12:
        put << Name();
        Print_Len_Pos(out);
        put << '\t';
        return true;
    case 99:
        // This mode writes to the console and leaves the stream passed in untouched.
        platform::console_out() << Name() << ' ';
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        Var_Node::Print_Mode(mode, out, n, aux, count);
        return true;
    default:
        return false;
    }
}

void Var_Rep_Node::Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count) {
    Row_Out put(out);
    if (Print_Shared(mode, out, n, aux, count)) return;
    if (mode == 9) {
        if (Name().empty()) {
            put << *TYPE << ' ' << *TYPE_Word2 << ' ' << *TYPE_Control;
            if (aux.number >= 0) put << aux.number;
        } else {
            put << Name();
        }
        put << '\t';
        return;
    }
    if (mode == 1) {
        // The data item's own output comes first, and the clause words follow it.
        Var_Node::Print_Mode(1, out, n, aux, count);
        put << " Var_Rep_Node , " << *LINE << '\t' << *LINE_PLUS << '\t' << *NEXT_GROUP << '\t'
            << *NEXT_GROUP_PLUS << '\t' << *TYPE << '\t' << *TYPE_Word2 << '\t' << *TYPE_Control << '\t'
            << *COLUMN_NUMBER << "\n";
        return;
    }
    Fatal_Char("word", 5238, "  Var_Rep_Node print1 no error  ; no  : ", static_cast<char>(mode));
}

// ---------------------------------------------------------------- Var_Screen_Node

Var_Screen_Node::Var_Screen_Node() : COLUMN_PLUS(Null_String()) {}

// The report part copies the data item's part in turn, which leaves only the screen item's own
// word to copy here.
Var_Screen_Node& Var_Screen_Node::Data_Copy(const Var_Screen_Node& source) {
    Var_Rep_Node::Data_Copy(source);
    COLUMN_PLUS = source.COLUMN_PLUS;
    return *this;
}

void Var_Screen_Node::Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count) {
    Row_Out put(out);
    if (Print_Shared(mode, out, n, aux, count)) return;
    if (mode == 9) {
        // An unnamed screen item is identified by its LINE words instead of TYPE, and unlike the
        // report form no tab follows.
        if (Name().empty()) {
            put << *LINE << ' ' << *LINE_PLUS << ' ';
            if (aux.number >= 0) put << aux.number;
        } else {
            put << Name();
        }
        return;
    }
    if (mode == 1) {
        // This calls the data item's print directly, because going through Var_Rep_Node would also
        // write the report item's row of clause words.
        Var_Node::Print_Mode(1, out, n, aux, count);
        put << " Var_Screen_Node , " << *LINE << '\t' << *LINE_PLUS << '\t' << *COLUMN_NUMBER << '\t'
            << *COLUMN_PLUS << "\n";
        return;
    }
    Fatal_Char("word", 5340, "  Var_Rep_Node print1 no error  ; no  : ", static_cast<char>(mode));
}
