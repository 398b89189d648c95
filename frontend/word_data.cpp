// Data description entries and the position calculation.
//
// MkVarList reads one entry of the data division into a data item of the VAR
// LIST (level, name, picture, usage, OCCURS, REDEFINES marks, the literals of
// its value lists, the data names of its SOURCE/SUM/FROM/USING/TO phrases and
// the index name of INDEXED BY); in mode 1 it makes the literal node of a
// procedure-division literal, in mode 3 a name-only item. At the entry's period
// the item gets its length (LenCalu), its position in its record (Pos_Cal1) and
// its absolute position (Pos_Cal2), and joins the running length of its group
// (Occurs_Process).
//
// Storage follows the IBM dialect's compiler: the usage class decides the size
// (binary 2, 4 or 8 bytes by digits, packed n / 2 + 1, COMP-1 4, COMP-2 8,
// INDEX and the pointers 4, PROCEDURE-POINTER 8); S, V and P take no storage;
// every symbol of a picture holding N or G takes two bytes;
// SIGN ... SEPARATE adds a byte; a group's usage applies to the items under it;
// OCCURS m TO n reserves n. Lengths and positions are worked out in 64 bits and
// kept at the largest 32-bit value, so no source overflows them.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/literal_text.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "frontend/word.h"
#include "model/usage.h"
#include "model/var_node.h"
#include "model/var_rep_node.h"
#include "model/word_linkage2.h"

// What one entry's clauses leave for its period.
struct Entry_Clauses {
    bool sign_separate = false;         // SIGN ... SEPARATE
    bool occurs_count_read = false;     // the turn before read the integer of OCCURS
    Var_Node* last_node = nullptr;      // the node the latest value list or INDEXED BY made
    std::vector<Word_Node*> all_words;  // literals after ALL, in source order
    // The word the latest clause was told by and its key: the next clause
    // reads it again as the word before, and is not classified twice.
    const Word_Node* keyed_word = nullptr;
    std::uint8_t keyed_key = 0;
};

namespace {

// A view of the literal, so that a word of another length is told apart by its
// length alone.
inline bool Is(const Word_Node* w, std::string_view text) { return w != nullptr && *w->word == text; }

std::int32_t Clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// The decimal number at the start of text[from, to): leading blanks skipped, an
// optional sign, the digits up to the first other character; 0 without digits.
// Its size is held within +-limit.
std::int64_t Decimal_Of(const std::string& text, std::size_t from, std::size_t to, std::int64_t limit) {
    if (to > text.size()) to = text.size();
    std::size_t i = from;
    while (i < to && text[i] == ' ') ++i;
    bool negative = false;
    if (i < to && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t v = 0;
    for (; i < to && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > limit) v = limit;
    }
    return negative ? -v : v;
}

// A level number as the items keep it (8 bits): a larger number is held at 255,
// so that no level number turns into another one (344 into 88, say).
int Level_Of(const std::string& word) {
    const std::int64_t v = Decimal_Of(word, 0, word.size(), 255);
    return v < 0 ? 0 : static_cast<int>(v);
}

// The level that the position rules work with: 77 counts as 1; for the level
// tables and the REDEFINES stack 0 counts as 1 and a level above 99 as 99.
int Position_Level(int level) {
    if (level == 77 || level <= 0) return 1;
    return level > 99 ? 99 : level;
}

// The words a clause of an entry starts with or is told by, read once per
// word by their length first: the entry's reader asks for every word.
enum class Clause_Key : std::uint8_t { None, Picture, Occurs, Redefines, Separate, To, Value, Indexed };

[[gnu::always_inline]] inline Clause_Key Clause_Key_Of(const Word_Node* w) {
    if (w == nullptr) return Clause_Key::None;
    const std::string_view t(*w->word);
    switch (t.size()) {
    case 2:
        return t == "TO" ? Clause_Key::To : Clause_Key::None;
    case 3:
        if (t == "PIC") return Clause_Key::Picture;
        return t == "SUM" ? Clause_Key::Value : Clause_Key::None;
    case 4:
        return t == "FROM" ? Clause_Key::Value : Clause_Key::None;
    case 5:
        return t == "VALUE" || t == "USING" ? Clause_Key::Value : Clause_Key::None;
    case 6:
        if (t == "OCCURS") return Clause_Key::Occurs;
        return t == "VALUES" || t == "SOURCE" ? Clause_Key::Value : Clause_Key::None;
    case 7:
        if (t == "PICTURE") return Clause_Key::Picture;
        return t == "INDEXED" ? Clause_Key::Indexed : Clause_Key::None;
    case 8:
        return t == "SEPARATE" ? Clause_Key::Separate : Clause_Key::None;
    case 9:
        return t == "REDEFINES" ? Clause_Key::Redefines : Clause_Key::None;
    default:
        return Clause_Key::None;
    }
}

// The item takes its value from the literal: both ways recorded.
void Relate_Value(Var_Node* item, Var_Node* node) {
    item->Add_From_Var(node);
    item->Set_used(Used_Modified);
    node->Add_Refer_Var(item);
}

}  // namespace

// ---------------------------------------------------------------- lengths

std::int32_t LenCalu(Common_Link1* lk, const std::string& pic, const std::string& usage) {
    Trace(lk, " test LenCalu : ");
    const Usage_Class usage_class = Usage_Of(usage);
    if (const int fixed = Usage_Fixed_Size(usage_class)) return fixed;
    if (pic.empty()) return 0;

    // Symbols that take storage; a repeat factor repeats the symbol before it,
    // so it adds nothing after S, V or P.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t n = 0;
    bool last_counts = false;
    for (std::size_t i = 0; i < pic.size(); i += static_cast<unsigned char>(pic[i]) < 0x80 ? 1 : Char_Length(pic, i)) {
        // A byte below 0x80 is a character of its own: only a byte above it
        // can lead a double-byte character.
        const char c = pic[i];
        if (c == '(') {
            const std::size_t close = pic.find(')', i + 1);
            const std::size_t end = close == std::string::npos ? pic.size() : close;
            if (last_counts) n += Decimal_Of(pic, i + 1, end, kLimit) - 1;
            if (close == std::string::npos) break;
            i = close;
            continue;
        }
        last_counts = !(c == 'S' || c == 's' || c == 'V' || c == 'v' || c == 'P' || c == 'p');
        if (last_counts) ++n;
    }
    if (n < 0) n = 0;
    if (n > kLimit) n = kLimit;

    switch (usage_class) {
    case Usage_Class::Packed:
        n = n / 2 + 1;
        break;
    case Usage_Class::Binary:
        n = n <= 4 ? 2 : (n <= 9 ? 4 : 8);
        break;
    default:
        break;
    }
    if (Is_Double_Byte_Picture(pic)) n *= 2;
    return Clamp32(n);
}

// ---------------------------------------------------------------- data description entries

Var_Node* WordCob::MkVarList(Common_Link1* lk, int mode) {
    Trace(lk, "  WordCob::MkVarList: ");
    if (lists == nullptr || cursor1.Current() == nullptr) return nullptr;
    switch (mode) {
    case 1:
        return Var_Find_Add(lk, &cursor1);
    case 3: {
        const Word_Node* w = cursor1.Current();
        Var_Node* item = lists->Get_Var_List()->Add_New();
        item->Set_name(w->word);
        item->Set_source(File_Of(w));
        return item;
    }
    default:
        return Make_Entry(lk, mode);
    }
}

[[gnu::flatten]] Var_Node* WordCob::Make_Entry(Common_Link1* lk, int mode) {
    const Word_Node* level_word = cursor1.Current();
    Var_Node* item = nullptr;
    switch (mode) {
    case 4: {
        auto* r = new (std::nothrow) Var_Rep_Node();
        if (r == nullptr) Fatal_Memory("word", 8976, sizeof(Var_Rep_Node));
        item = r;
        break;
    }
    case 5: {
        auto* r = new (std::nothrow) Var_Screen_Node();
        if (r == nullptr) Fatal_Memory("word", 8984, sizeof(Var_Screen_Node));
        item = r;
        break;
    }
    default:
        item = lists->Get_Var_List()->Add_New();
        break;
    }
    // The VAR LIST owns what it holds: the report and screen items too.
    if (mode == 4 || mode == 5) lists->Get_Var_List()->Add(item);

    ++cnt_all_variable;
    if (*File_Of(level_word) == *pgm_name) ++cnt_variable;
    const int level = Level_Of(*level_word->word);
    item->Set_level(static_cast<std::uint8_t>(level));
    item->Set_line(level_word->no_line);
    item->Set_source(File_Of(level_word));
    if (level > level_min) {
        item->Set_R2(1);
    } else {
        level_min = 9999;
    }

    Entry_Clauses entry;
    Word_Node* w = GetNext1(lk, 0)->Current();
    if (w != nullptr && (w->attribute == Kind_Ordinary || Is(w, "FILLER"))) {
        item->Set_name(w->word);
        item->Set_word_bef(Before_Of(w));
    }
    // Clauses in any order up to the period; an entry that reaches the end of
    // the chain is completed as at a period.
    while (w != nullptr && !Is(w, ".")) {
        Read_Clause(lk, mode, item, entry);
        w = GetNext1(lk, 0)->Current();
    }
    Complete_Entry(lk, mode, item, entry);
    return item;
}

void WordCob::Read_Clause(Common_Link1* lk, int mode, Var_Node* item, Entry_Clauses& entry) {
    const bool after_occurs_count = entry.occurs_count_read;
    entry.occurs_count_read = false;

    Word_Node* w = cursor1.Current();
    // The word before tells a picture string or the integer of OCCURS; past
    // the IS of a picture the word before is IS.
    const Word_Node* origin = cursor1.Origin();
    const Clause_Key before = origin != nullptr && origin == entry.keyed_word
                                  ? static_cast<Clause_Key>(entry.keyed_key)
                                  : Clause_Key_Of(origin);
    if (before == Clause_Key::Picture) {
        if (Is(w, "IS")) w = GetNext1(lk, 0)->Current();
        if (w == nullptr) return;
        item->Set_pic(w->word);
    } else if (before == Clause_Key::Occurs) {
        item->Set_occurs(static_cast<std::uint16_t>(std::max<std::int64_t>(0, Decimal_Of(*w->word, 0, w->word->size(), 65535))));
        entry.occurs_count_read = true;
    }
    // A word that tells a clause is no usage word.
    const Clause_Key key = Clause_Key_Of(w);
    if (key == Clause_Key::None && Is_Usage_Word(*w->word)) item->Set_attr(w->word);
    entry.keyed_word = w;
    entry.keyed_key = static_cast<std::uint8_t>(key);
    if (key == Clause_Key::Redefines) {
        item->Set_R1(1);
        if (item->Get_level() < level_min) level_min = item->Get_level();
    }
    if (key == Clause_Key::Separate) entry.sign_separate = true;

    if (key == Clause_Key::To && after_occurs_count) {
        // OCCURS m TO n DEPENDING ON: the compiler reserves n occurrences.
        w = GetNext1(lk, 0)->Current();
        if (w != nullptr) {
            item->Set_occurs(static_cast<std::uint16_t>(std::max<std::int64_t>(0, Decimal_Of(*w->word, 0, w->word->size(), 65535))));
        }
        return;
    }
    if (key == Clause_Key::Value || key == Clause_Key::To) {
        Read_Value_List(lk, item, *w->word, entry);
        // The next turn examines the word that ended the list.
        GetSame1(lk);
        return;
    }
    if (key == Clause_Key::Indexed) {
        w = GetNext1(lk, 0)->Current();
        if (Is(w, "BY")) w = GetNext1(lk, 0)->Current();
        if (w != nullptr) entry.last_node = Make_Index_Node(w);
    }
    // The report and screen clauses (LINE, COLUMN, TYPE and the like).
    switch (mode) {
    case 4:
        MkRepClause(lk, static_cast<Var_Rep_Node*>(item));
        break;
    case 5:
        MkScreenClause(lk, static_cast<Var_Screen_Node*>(item));
        break;
    default:
        break;
    }
}

void WordCob::Read_Value_List(Common_Link1* lk, Var_Node* item, const std::string& keyword, Entry_Clauses& entry) {
    for (;;) {
        Word_Base* c = GetNext1(lk, 0);
        Word_Node* w = c->Current();
        if (w == nullptr) return;
        // A THRU range gives its two end literals.
        if (Is(w, "ALL") || Is(w, "IS") || Is(w, "ARE") || Is(w, "THRU") || Is(w, "THROUGH")) continue;
        const char kind = w->attribute;
        if (kind == Kind_Literal || kind == Kind_Operand_I || kind == Kind_Operand_H) {
            // The word delivered before, so that a comment line between ALL and
            // its literal does not part them.
            if (kind == Kind_Literal && Is(c->Origin(), "ALL")) {
                entry.all_words.push_back(w);
                continue;
            }
            Var_Node* node = Var_Find_Add(lk, c);
            Relate_Value(item, node);
            entry.last_node = node;
            continue;
        }
        // Any other word ends the list; a data name is related to the item.
        if (kind == Kind_Ordinary) {
            if (keyword == "FROM" || keyword == "SOURCE" || keyword == "SUM" || keyword == "USING") w->Set_Link(item);
            if (keyword == "TO" || keyword == "USING") word_list.Set_Link2(w, item);
        }
        return;
    }
}

void WordCob::Complete_Entry(Common_Link1* lk, int mode, Var_Node* item, Entry_Clauses& entry) {
    const int level = item->Get_level();
    if (level == 88) {
        // A condition name lies where the item before it lies; the ALL literals
        // of its values are not recorded. Without an item before it, it keeps
        // length and positions 0.
        if (last_item != nullptr) {
            last_item->Add_Refer_Var(item);
            item->Add_Refer_Var(last_item);
        }
        item->Set_pos(last_pos);
        item->Set_pos_abs(last_pos_abs);
        item->Set_length(last_length);
        return;
    }
    last_item = item;

    const bool group = item->Get_pic()->empty() && (level == 66 || Next_Entry_Is_Deeper(lk, level));
    group_entry = group ? item : nullptr;
    std::int32_t length = 0;
    if (!group) {
        // The usage of the enclosing group applies to an item without its own.
        if (item->Get_attr()->empty()) {
            if (const std::string* usage = Inherited_Usage(level)) item->Set_attr(usage);
        }
        length = LenCalu(lk, *item->Get_pic(), *item->Get_attr());
        if (entry.sign_separate && !item->Get_pic()->empty() &&
            Usage_Of(*item->Get_attr()) == Usage_Class::Display) {
            length = Clamp32(static_cast<std::int64_t>(length) + 1);
        }
    }
    item->Set_length(length);
    if (mode == 5 && item->Get_pic()->empty() && entry.last_node != nullptr) {
        // A screen item with a column and a value but no picture shows its
        // value: the length of the literal's value (any other text less two
        // bytes, as if it were quoted).
        const std::string* column = static_cast<Var_Screen_Node*>(item)->Get_COLUMN_NUMBER();
        if (column != nullptr && !column->empty()) {
            Literal_Parts parts;
            const std::string& text = entry.last_node->Name();
            const std::size_t shown =
                Split_Literal(text, parts) ? parts.value.size() : (text.size() >= 2 ? text.size() - 2 : 0);
            item->Set_length(static_cast<std::int32_t>(shown));
            item->Set_pic(Blank_String());
        }
    }

    item->Set_pos(Pos_Cal1(lk, item));
    item->Set_pos_abs(Pos_Cal2(lk));
    if (level == 1 || level == 77) current_record = item;
    item->Set_parent(current_record);
    if (level == 1 && section == Section_Linkage) linkage_list.Add(item);
    if (section == Section_Report || section == Section_Screen) item->Set_sw_io_area(1);
    last_pos = item->Get_pos();
    last_pos_abs = item->Get_pos_abs();
    last_length = item->Get_length();
    Occurs_Process(lk, item);
    for (Word_Node* w : entry.all_words) Make_All_Literal(w, item);
    group_entry = nullptr;
}

Var_Node* WordCob::Make_Index_Node(Word_Node* name) {
    Var_Node key;
    key.Set_name(name->word);
    key.Set_source(File_Of(name));
    Var_Node* node = lists->Find_Add_Literal(&key);
    node->Set_level(1);
    node->Set_parent(node);
    name->Set_Link(node);
    return node;
}

void WordCob::Make_All_Literal(Word_Node* literal, Var_Node* item) {
    Var_Node key;
    key.Set_name(Search_add_String(*cfg->string_pool, Get_Literal_Text(*literal->word, item->Get_length())));
    key.Set_source(File_Of(literal));
    key.Set_used(Used_Referenced);
    key.Set_used2(Used_Referenced);
    Var_Node* node = lists->Find_Add_Literal(&key);
    literal->Set_Link(node);
    Relate_Value(item, node);
}

bool WordCob::Next_Entry_Is_Deeper(Common_Link1* lk, int level) {
    Word_Base look;
    look.place = cursor1.place;
    const Word_Node* before = cursor1.Current();
    for (;;) {
        look.p_word_node_cur = Step_Forward(look);
        const Word_Node* w = look.p_word_node_cur;
        if (w == nullptr) return false;
        if (Get_Sub(lk, &look) == 1) continue;
        if (Is(w, "PROCEDURE") && Is_Area_A(w->column)) return false;
        if (before != nullptr && !w->word->empty() && (*w->word)[0] >= '0' && (*w->word)[0] <= '9' &&
            Ends_Entry(before)) {
            const int next = Level_Of(*w->word);
            if (next != 88 && next != 66) return Position_Level(next) > Position_Level(level);
        }
        before = w;
    }
}

const std::string* WordCob::Inherited_Usage(int level) {
    const int l = Position_Level(level);
    for (Occurs_Stack_Node* e : occurs_stack.Elements()) {
        const Var_Node* g = e->item;
        if (g == nullptr || Position_Level(g->Get_level()) >= l) continue;  // a group this item closes
        if (!g->Get_attr()->empty()) return g->Get_attr();
    }
    return nullptr;
}

// ---------------------------------------------------------------- positions and OCCURS

Var_Node* WordCob::Close_Top_Group(int level) {
    if (occurs_stack.Is_Empty()) return nullptr;
    const Occurs_Stack_Node* top = occurs_stack.Get_Head()->next->element;
    if (top->item == nullptr || Position_Level(top->item->Get_level()) < level) return nullptr;
    const Occurs_Stack_Node closed = *occurs_stack.Pop();
    Var_Node* g = closed.item;
    const std::int32_t length = Clamp32(static_cast<std::int64_t>(g->Get_occurs()) * closed.length);
    g->Set_length(length);
    // A group with REDEFINES shares the storage of the item it redefines.
    if (!occurs_stack.Is_Empty() && g->Get_R1() == 0) {
        Occurs_Stack_Node* outer = occurs_stack.Get_Head()->next->element;
        outer->length = Clamp32(static_cast<std::int64_t>(outer->length) + length);
    }
    return g;
}

std::int32_t WordCob::Pos_Cal1(Common_Link1* lk, Var_Node* item) {
    Trace(lk, " WordCob::Pos_Cal1 : ");
    std::int32_t p = item->Get_Column(pos_next);
    std::int32_t a = pos_abs_next;
    const int level = item->Get_level();
    const int l = Position_Level(level);

    // The groups this item ends: the next item starts after each of them.
    while (const Var_Node* g = Close_Top_Group(l)) {
        p = Clamp32(static_cast<std::int64_t>(g->Get_pos()) + g->Get_length());
        a = Clamp32(static_cast<std::int64_t>(g->Get_pos_abs()) + g->Get_length());
    }
    // The redefinitions this item ends: it starts where the redefined region ended.
    while (redefines_depth > 0 && redefines_level[redefines_depth] >= l) {
        p = redefines_pos[redefines_depth];
        a = redefines_pos_abs[redefines_depth];
        redefines_level[redefines_depth] = 0;
        redefines_pos[redefines_depth] = 0;
        redefines_pos_abs[redefines_depth] = 0;
        --redefines_depth;
    }
    if (level != 66) {
        if (l == 1) {
            // A record starts at position 1; the absolute position runs on.
            p = 1;
            level_pos[1] = 1;
            for (int d = 1; d <= redefines_depth; ++d) {
                redefines_level[d] = 0;
                redefines_pos[d] = 0;
                redefines_pos_abs[d] = 0;
            }
            redefines_depth = 0;
            for (int i = 2; i < 100; ++i) level_pos[i] = 0;
        }
        if (item->Get_R1() == 1) {
            // Levels on the REDEFINES stack strictly increase from the sentinel's
            // 0, so with levels 1 to 99 it never grows past 99.
            if (redefines_depth < 99) ++redefines_depth;
            redefines_level[redefines_depth] = l;
            redefines_pos[redefines_depth] = p;
            redefines_pos_abs[redefines_depth] = a;
            p = level_pos[l];
            a = level_pos_abs[l];
        } else {
            level_pos[l] = p;
            level_pos_abs[l] = a;
        }
    }
    pos_next = p;
    pos_abs_next = a;
    pos_item = p;
    pos_abs_item = a;
    const std::int64_t size = static_cast<std::int64_t>(item->Get_length()) * item->Get_occurs();
    pos_next = Clamp32(pos_next + size);
    pos_abs_next = Clamp32(pos_abs_next + size);
    return p;
}

std::int32_t WordCob::Pos_Cal2(Common_Link1* lk) {
    Trace(lk, " WordCob::Pos_Cal2 : ");
    return pos_abs_item;
}

void WordCob::Occurs_Process(Common_Link1* lk, Var_Node* item) {
    Trace(lk, " WordCob::Occurs_Process : ");
    const bool group = item->Get_pic()->empty() && (item->Get_level() == 66 || item == group_entry);
    if (group) {
        Occurs_Stack_Node entry;
        entry.item = item;
        entry.length = 0;
        occurs_stack.Push(entry);
        return;
    }
    if (occurs_stack.Is_Empty()) return;
    Occurs_Stack_Node* top = occurs_stack.Get_Head()->next->element;
    const Var_Node* g = top->item;
    const bool item_mark = item->Get_R1() != 0 || item->Get_R2() != 0;
    const bool item_one_mark = (item->Get_R1() != 0) != (item->Get_R2() != 0);
    const bool group_mark = g != nullptr && (g->Get_R1() != 0 || g->Get_R2() != 0);
    // Redefining storage counts only inside the redefining group.
    if ((!item_mark && !group_mark) || (item_one_mark && group_mark)) {
        top->length = Clamp32(static_cast<std::int64_t>(top->length) +
                              static_cast<std::int64_t>(item->Get_length()) * item->Get_occurs());
    }
}

void WordCob::Close_Open_Groups(Common_Link1*) {
    while (Close_Top_Group(0) != nullptr) {
    }
}
