// One program's merge into the cumulative COPY cross reference of the COPY
// cross-reference mode: the program's data items of the selected COPY members
// become records, one per source line of a member, which the run's cross
// reference takes in (model/copy_cross_reference.h); the run writes
// pgmana10.dat from it when it ends (frontend/pgmana10_files.cpp).
//
// Every record is built, with its warnings and its checks, before the cross
// reference takes any of them, so that a merge that ends the run leaves the
// cross reference as the program before it left it.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/list_sort.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "model/copy_cross_reference.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/sjis.h"

namespace {

const char* const kModule = "word";

// The fixed buffers of the records.
constexpr std::size_t kFieldsLimit = 2000;  // the six fields of a line, with their TABs
constexpr std::size_t kMemberLimit = 8;
constexpr std::size_t kNameLimit = 80;      // the name field of a line, for the merges after the one that wrote it
constexpr std::size_t kKeyLimit = 14;       // member and line text
constexpr std::size_t kLineTextLimit = 6;   // the line text of a record

// Line numbers of the messages.
constexpr int kLineCut = 5965;
constexpr int kLineLongName = 5713;
constexpr int kLineLongMember = 5861;
constexpr int kLineNewLine = 5863;
constexpr int kLineNewKey = 5865;
constexpr int kLineNewFields = 5871;
constexpr int kLineNewHead = 5873;

const char* const kCutMessage = "長さ制限指定によりリテラルは短く切られて表示されます";
const char* const kCutMark = "注意";
const char* const kLongMemberMessage = "メンバ名が８バイトを超える為　COPYクロスリファレンスに出力されません";

// "000000" with the decimal digits of the value written into it from the right;
// a value of seven or more digits is written in full.
void Append_Six_Digits(std::string& out, std::int32_t value) {
    if (value >= 0 && value <= 999999) {
        char six[6];
        for (int k = 5; k >= 0; --k) {
            six[k] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        out.append(six, 6);
        return;
    }
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t size = static_cast<std::size_t>(end - digits);
    if (value >= 0 && size < 6) out.append(6 - size, '0');
    out.append(digits, size);
}

// The strongest use mark: blank, then Used_Referenced, then Used_Modified.
int Mark_Rank(char mark) { return mark == Used_Modified ? 2 : (mark == Used_Referenced ? 1 : 0); }

// Whether the key (member, line) lies before the other, members first, both
// as unsigned bytes; lines of six digits compare as their numbers.
bool Key_Before(std::string_view member, std::int32_t line, const Copy_Cross_Reference::Line_Key& other) {
    const int r = member.compare(other.member);
    return r < 0 || (r == 0 && line < other.line);
}

// Puts the items in the order in which the exchange sort of a list under key
// 103 (member, then line) leaves them, ties included, through the items' keyed
// sort.
void Sort_By_Member_And_Line(std::vector<Var_Node*>& items) {
    std::vector<list_sort::Entry<Var_Node>> entries;
    entries.reserve(items.size());
    for (Var_Node* item : items) entries.push_back({item, 0});
    Var_Node::Exchange_Sort_By_Keys(103, entries);
    for (std::size_t k = 0; k < items.size(); ++k) items[k] = entries[k].element;
}

}  // namespace

// A move or inq column: distinct texts. The texts are gathered as they come and
// put in ascending byte order, each once, when the set is first read; the
// strings of a cleared set keep their room for the next record.
class Pgmana10_Entry_Set {
public:
    // A TAB of an entry would start a new field of its line: it becomes a blank.
    void Add(std::string_view text) {
        if (size_ == entries_.size()) entries_.emplace_back();
        std::string& entry = entries_[size_++];
        entry.assign(text);
        std::replace(entry.begin(), entry.end(), '\t', ' ');
        if (size_ > 1 && sorted_ && !(entries_[size_ - 2] < entry)) sorted_ = false;
    }
    void Clear() {
        size_ = 0;
        sorted_ = true;
    }
    // The marker when the set holds it, then every other entry in ascending
    // byte order, each after a comma.
    void Write(std::string& out, std::string_view marker) const {
        if (size_ == 0) return;
        Settle();
        const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto at = std::lower_bound(entries_.begin(), end, marker,
                                         [](const std::string& e, std::string_view m) { return e < m; });
        const bool marked = at != end && *at == marker;
        if (marked) out += marker;
        for (auto e = entries_.begin(); e != end; ++e) {
            if (marked && e == at) continue;
            out += ',';
            out += *e;
        }
    }
    // The entries, each once, in ascending byte order.
    void Copy_To(std::vector<std::string>& out) const {
        Settle();
        out.assign(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(size_));
    }

private:
    void Settle() const {
        if (sorted_) return;
        const auto begin = entries_.begin();
        const auto end = begin + static_cast<std::ptrdiff_t>(size_);
        std::sort(begin, end);
        size_ = static_cast<std::size_t>(std::unique(begin, end) - begin);
        sorted_ = true;
    }

    // The first size_ strings are the entries; those behind them are room.
    mutable std::vector<std::string> entries_;
    mutable std::size_t size_ = 0;
    mutable bool sorted_ = true;  // the entries ascend, each once
};

// The state of one program's merge while its records are built.
struct Pgmana10_Merge {
    // The selected items, borrowed, in key-103 order, and the first item of
    // the next record.
    std::vector<Var_Node*> selected;
    std::size_t next_item = 0;

    // The record built last, its member and its line text; new_end once no
    // item is left.
    bool new_end = false;
    Copy_Cross_Reference::Record record;
    std::string new_member;
    std::string new_line;
    Pgmana10_Entry_Set move_set;
    Pgmana10_Entry_Set inq_set;
    // The record's fields and pair are built here, where the room of the
    // records before stays, and copied to the record at their length.
    std::string fields;
    std::string pair;

    // The member whose block heading was checked last.
    bool has_head = false;
    std::string head_member;
};

bool Word::Copy_Cross_Selected(Common_Link1* lk, const std::string& member) const {
    if (member == *pgm_name) return false;
    String_Node key(member);
    if (lk->copy_cross_list == nullptr || lk->copy_cross_list->Search(&key, 2) == nullptr) return false;
    return lk->copy_cross_exclude_list == nullptr || lk->copy_cross_exclude_list->Search(&key, 2) == nullptr;
}

void Word::Write_Pgmana10(Common_Link1* lk, Copy_Cross_Reference& cross) {
    cross.Begin_Merge();
    Pgmana10_Merge m;

    // 1. The selected items, in member and line order. Items with line 0 are the
    // name-only items (file and report names, mnemonic names): they have no line
    // of their own and would take the key of the block heading lines.
    // The items of a member come one after the other: the member's answer is
    // kept for the next item of the same text.
    const std::string* last_member = nullptr;
    bool last_selected = false;
    for (Var_Node* item : lists->Get_Var_List()->Elements()) {
        if (item == nullptr || item->Get_line() == 0) continue;
        const std::string* member = item->Get_source();
        if (last_member == nullptr || (member != last_member && *member != *last_member)) {
            last_member = member;
            last_selected = Copy_Cross_Selected(lk, *member);
        }
        if (last_selected) m.selected.push_back(item);
    }
    Sort_By_Member_And_Line(m.selected);
    m.next_item = 0;

    // 2. A line with a name field of more than 80 bytes, which an earlier
    // program wrote, ends the run in this merge: the merge stops once it has
    // built its first record that does not sort before the line ahead of the
    // long one, with the warnings of the records built so far.
    std::string long_name;
    Copy_Cross_Reference::Line_Key long_before;
    const bool long_ahead = cross.First_Long_Name(long_name, long_before);

    // 3. The records, grouped by member.
    struct Member_Records {
        std::string member;
        std::vector<Copy_Cross_Reference::Record> records;
    };
    std::vector<Member_Records> members;
    for (Pgmana10_Make_New(lk, m); !m.new_end; Pgmana10_Make_New(lk, m)) {
        if (members.empty() || members.back().member != m.new_member) members.push_back({m.new_member, {}});
        const std::int32_t line = m.record.line;
        members.back().records.push_back(std::move(m.record));
        if (long_ahead && !Key_Before(m.new_member, line, long_before)) {
            Define_Strcpy_Check(kModule, kLineLongName, long_name, kNameLimit);
        }
    }
    if (long_ahead) Define_Strcpy_Check(kModule, kLineLongName, long_name, kNameLimit);

    // 4. The cross reference takes them: the program's name heads a pair of
    // columns in every block it adds to.
    const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
    for (Member_Records& block : members) cross.Merge_Member(block.member, program, std::move(block.records));
    cross.End_Merge();
}

void Word::Pgmana10_Make_New(Common_Link1* lk, Pgmana10_Merge& m) {
    m.move_set.Clear();
    m.inq_set.Clear();
    m.record = Copy_Cross_Reference::Record{};

    // A member whose name does not fit the member field of a line is left
    // out, with one warning for its items.
    const std::size_t items = m.selected.size();
    while (m.next_item != items && m.selected[m.next_item]->Get_source()->size() > kMemberLimit) {
        const std::string& member = *m.selected[m.next_item]->Get_source();
        lk->warning->Write(lk, kModule, kLineLongMember, member, kLongMemberMessage);
        while (m.next_item != items && *m.selected[m.next_item]->Get_source() == member) ++m.next_item;
    }
    if (m.next_item == items) {
        m.new_end = true;
        m.new_member.clear();
        m.new_line.clear();
        return;
    }
    Var_Node* first = m.selected[m.next_item];
    const std::string& member = *first->Get_source();
    m.new_line.clear();
    Append_Six_Digits(m.new_line, first->Get_line());
    const std::string& line_text = m.new_line;
    // A line text of seven digits would sort before "100000".
    Define_Strcpy_Check(kModule, kLineNewLine, line_text, kLineTextLimit);
    Define_Strcat_Check(kModule, kLineNewKey, member, line_text, kKeyLimit);

    const std::string& name = first->Get_word_bef()->empty() ? *first->Get_name() : *first->Get_word_bef();
    std::string& fields = m.fields;
    fields.assign(member);
    fields += '\t';
    Append_Six_Digits(fields, first->Get_pos());
    fields += '\t';
    fields += name;
    fields += '\t';
    fields += line_text;
    fields += '\t';
    char length[16];
    fields.append(length, std::to_chars(length, length + sizeof length, first->Get_length()).ptr);
    fields += '\t';
    fields += *first->Get_pic();
    fields += '\t';
    Define_Strcpy_Check(kModule, kLineNewFields, fields, kFieldsLimit);
    m.record.fields.assign(fields);
    m.record.line = first->Get_line();
    m.record.long_name = name.size() > kNameLimit;
    m.new_member = member;
    // The "*1" heading line of the member's block, with this program's name.
    if (!m.has_head || m.head_member != member) {
        const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
        Define_Strcpy_Check(kModule, kLineNewHead,
                            member + "\t000000\t*1\t000000\t0\t0\t累積\t\t" + program + "\t\t", kFieldsLimit);
        m.has_head = true;
        m.head_member = member;
    }

    // The run of items of the same member and line.
    int rank = 0;
    bool referenced = false;
    T_List<Var_Node> moved;
    T_List<Var_Node> compared;
    while (m.next_item != items) {
        Var_Node* item = m.selected[m.next_item];
        if (*item->Get_source() != member || item->Get_line() != first->Get_line()) break;
        if (Mark_Rank(item->Get_used()) > rank) rank = Mark_Rank(item->Get_used());
        if (item->Get_used() == Used_Referenced || item->Get_used2() == Used_Referenced) referenced = true;
        item->Get_Literal_List_Move(3, moved);
        item->Get_If_List_Move(3, compared);
        ++m.next_item;
    }
    if (rank == 2) m.move_set.Add("<M>");
    if (referenced) m.inq_set.Add("<I>");
    if (lk->limit_length_literal == 0) {
        // No literal is cut, so none is warned of: the sets order their texts
        // themselves, whatever the order of the lists.
        for (Var_Node* literal : moved.Elements()) m.move_set.Add(literal->Name());
        for (Var_Node* literal : compared.Elements()) m.inq_set.Add(literal->Name());
    } else {
        // The warnings of cut literals go out in the order of the sorted lists.
        moved.Sort(1);
        compared.Sort(1);
        for (Var_Node* literal : moved.Elements()) m.move_set.Add(Literal_Limit_Cut(lk, literal->Name()));
        for (Var_Node* literal : compared.Elements()) m.inq_set.Add(Literal_Limit_Cut(lk, literal->Name()));
    }
    m.move_set.Copy_To(m.record.move);
    m.inq_set.Copy_To(m.record.inq);
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
}

std::string Word::Literal_Limit_Cut(Common_Link1* lk, const std::string& text) {
    const std::size_t limit = lk->limit_length_literal;
    if (limit == 0 || text.size() <= limit) return text;
    lk->warning->Write(lk, kModule, kLineCut, text, kCutMessage);
    std::string cut;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        cut.push_back(text[i]);
        // A double-byte character stays whole, so the cut may be one byte longer.
        if (platform::is_sjis_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            cut.push_back(text[++i]);
        }
    }
    return cut + kCutMark;
}

void Word::Pgmana10_Put_Usage(Common_Link1*, Pgmana10_Merge& m, const Pgmana10_Entry_Set& move_set,
                              const Pgmana10_Entry_Set& inq_set) {
    std::string& out = m.pair;
    out.clear();
    move_set.Write(out, "<M>");
    out += '\t';
    inq_set.Write(out, "<I>");
    out += '\t';
    m.record.pair.assign(out);
}
