// The cumulative COPY cross reference pgmana10.dat of the COPY cross-reference
// mode: one program's data items of the selected COPY members merged into the
// file that the programs merged before it have built.
//
// The file holds one block per member, in ascending member order: the "*1" line
// (the programs that use the member, in merge order), the "*2" line, then one
// data line per source line of the member that defines items, in line order.
// Every line has six fields (member, position, name, line, length, PIC), then
// the cumulative move and inq columns, then one move and inq pair per program
// of the "*1" line. The key of a line is its member, then its line text; both
// compare as unsigned bytes, the member first.
//
// A merge gives the file the name pgmana10w.dat (or copies it there when that
// name holds no plain file of the run's own) and then reads that work copy
// once from its head while it writes pgmana10.dat anew: only the first six
// fields of a line are held, the rest is streamed, so memory is bounded by a
// line and a block of the file, and the time is linear in the file's size. The file is
// read in large blocks and the rest of a line is passed on as a run of bytes:
// every program of a run merges the whole file again, so its bytes are the
// cost that grows with the run.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

const char* const kModule = "word";

const char* const kFileName = "pgmana10.dat";
const char* const kWorkName = "pgmana10w.dat";

// The fixed buffers of the records.
constexpr std::size_t kFieldsLimit = 2000;  // the six fields of a line, with their TABs
constexpr std::size_t kMemberLimit = 8;
constexpr std::size_t kNameLimit = 80;       // the name field of an old line
constexpr std::size_t kKeyLimit = 14;        // member and line text
constexpr std::size_t kLineTextLimit = 6;    // the line text of a new record
constexpr std::size_t kBlockSize = 16 * 1024;  // a read of the file or of its work copy

// Line numbers of the messages.
constexpr int kLineOpenWorkOut = 6625;
constexpr int kLineOpenFileIn = 6626;
constexpr int kLineOpenFileOut = 6638;
constexpr int kLineOpenWorkIn = 6639;
constexpr int kLineSequence = 5749;
constexpr int kLineCut = 5965;
constexpr int kLineOldFields = 5701;
constexpr int kLineOldMember = 5711;
constexpr int kLineOldName = 5713;
constexpr int kLineOldKey = 5715;
constexpr int kLineNewMember = 5861;
constexpr int kLineNewLine = 5863;
constexpr int kLineNewKey = 5865;
constexpr int kLineNewFields = 5871;
constexpr int kLineNewHead = 5873;

const char* const kCutMessage = "長さ制限指定によりリテラルは短く切られて表示されます";
const char* const kCutMark = "注意";

// Member first, then line text, as unsigned bytes: 0 before, 1 equal, 2 after.
// An exhausted side sorts after every member.
int Key_Order(bool a_end, std::string_view a_member, std::string_view a_line, bool b_end, std::string_view b_member,
              std::string_view b_line) {
    if (a_end || b_end) return a_end == b_end ? 1 : (a_end ? 2 : 0);
    const int r = a_member.compare(b_member);
    if (r != 0) return r < 0 ? 0 : 2;
    const int s = a_line.compare(b_line);
    return s < 0 ? 0 : (s == 0 ? 1 : 2);
}

int Member_Order(bool a_end, std::string_view a_member, bool b_end, std::string_view b_member) {
    return Key_Order(a_end, a_member, {}, b_end, b_member, {});
}

// "000000" with the decimal digits of the value written into it from the right;
// a value of seven or more digits is written in full.
std::string Six_Digits(std::int32_t value) {
    std::string digits = std::to_string(value);
    if (value >= 0 && digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// The strongest use mark: blank, then 'I', then 'M'.
int Mark_Rank(char mark) { return mark == 'M' ? 2 : (mark == 'I' ? 1 : 0); }

// The work copy read in blocks: the merge looks at the bytes of the block in
// place and takes them off its front. Bytes not yet taken stay when the next
// block is read behind them.
class Block_Reader {
public:
    bool Open(const std::string& name) { return Start(in_.open(name)); }
    // Takes the file `name` as the work copy by giving it the work copy's name
    // (see Input_File::open_moving); false, with nothing changed, when it cannot.
    bool Open_Moving(const std::string& name, const std::string& work_name) {
        return Start(in_.open_moving(name, work_name));
    }
    void Close() { in_.close(); }
    // True once a read of the file failed.
    bool Failed() const { return in_.failed(); }

    // The bytes not yet taken: [Begin(), End()).
    const char* Begin() const { return pos_; }
    const char* End() const { return end_; }
    void Take_To(const char* p) { pos_ = p; }
    // Reads the next bytes of the file behind those not yet taken; false at the
    // end of the file, when no byte came.
    bool Fill() {
        const std::size_t left = static_cast<std::size_t>(end_ - pos_);
        if (left > 0 && pos_ != block_.get()) std::memmove(block_.get(), pos_, left);
        pos_ = block_.get();
        end_ = pos_ + left;
        if (left == kBlockSize) return true;
        const std::size_t n = in_.read(block_.get() + left, kBlockSize - left);
        if (n == 0) return false;
        end_ += n;
        return true;
    }
    // The next byte, or EOF.
    int Peek() {
        if (pos_ == end_ && !Fill()) return std::char_traits<char>::eof();
        return static_cast<unsigned char>(*pos_);
    }
    void Skip() { ++pos_; }

private:
    bool Start(bool opened) {
        if (!opened) return false;
        block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
        pos_ = end_ = block_.get();
        return true;
    }

    platform::Input_File in_;
    std::unique_ptr<char[]> block_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
};

}  // namespace

// A move or inq column: distinct texts, each with a count that is never written.
class Pgmana10_Entry_Set {
public:
    // A TAB of an entry would start a new field of its line: it becomes a blank,
    // so an entry read back from the file equals the entry that was written.
    void Add(const std::string& text) {
        std::string entry = text;
        for (char& c : entry) {
            if (c == '\t') c = ' ';
        }
        ++entries_[entry];
    }
    void Clear() { entries_.clear(); }
    // The marker when the set holds it, then every other entry in ascending
    // byte order, each after a comma.
    void Write(std::string& out, const char* marker) const {
        const bool marked = entries_.count(marker) != 0;
        if (marked) out += marker;
        for (const auto& [text, count] : entries_) {
            if (marked && text == marker) continue;
            out += ',';
            out += text;
        }
    }

private:
    std::map<std::string, std::int32_t> entries_;
};

// The state of one merge.
struct Pgmana10_Merge {
    Block_Reader old_in;  // the work copy pgmana10w.dat
    Result_File out;       // pgmana10.dat written anew

    // The old record: the current line of the work copy, up to its sixth TAB.
    bool old_end = false;
    std::string old_fields;  // the six fields with their TABs, as read
    // Its member, name and line fields, inside old_fields.
    std::string_view old_member;
    std::string_view old_name;
    std::string_view old_line;
    // The key of the previous old record, for the sequence check of the work
    // copy; the first record of a merge is not checked (the empty key sorts
    // before every other).
    std::string prev_member;
    std::string prev_line;

    // The new record: the run of selected items it stands for.
    T_List<Var_Node> selected;  // borrowed, in key-103 order
    List_Node<Var_Node>* next_item = nullptr;
    bool new_end = false;
    std::string new_fields;
    std::string new_member;
    std::string new_line;
    std::string new_member_before;
    std::string head1;
    std::string head2;
    Pgmana10_Entry_Set move_set;
    Pgmana10_Entry_Set inq_set;

    // The member block whose "*1" line this merge extended last, and the number
    // of program pairs that line held before.
    bool has_block = false;
    std::string block_member;
    std::int32_t block_pairs = 0;

    // Bytes on their way to pgmana10.dat: written out in pieces, so a long rest
    // of a line is never held whole.
    static constexpr std::size_t kPendingLimit = 8192;
    std::string pending;
    void Put(const std::string& text) {
        pending += text;
        if (pending.size() >= kPendingLimit) Flush();
    }
    void Put(char c) {
        pending.push_back(c);
        if (pending.size() >= kPendingLimit) Flush();
    }
    // The bytes as Put of each byte in turn would hold and write them.
    void Put_Bytes(const char* p, std::size_t n) {
        while (n > 0) {
            const std::size_t k = std::min(n, kPendingLimit - pending.size());
            pending.append(p, k);
            p += k;
            n -= k;
            if (pending.size() >= kPendingLimit) Flush();
        }
    }
    void Flush() {
        out << pending;
        pending.clear();
    }

    // P for a record of the member: the pairs of its "*1" line, or none when the
    // block had no "*1" line in this merge.
    std::int32_t Pairs_Of(const std::string& member) const {
        return has_block && block_member == member ? block_pairs : 0;
    }
};

bool Word::Copy_Cross_Selected(Common_Link1* lk, const std::string& member) const {
    if (member == *pgm_name) return false;
    String_Node key(member);
    if (lk->copy_cross_list == nullptr || lk->copy_cross_list->Search(&key, 2) == nullptr) return false;
    return lk->copy_cross_exclude_list == nullptr || lk->copy_cross_exclude_list->Search(&key, 2) == nullptr;
}

void Word::Write_Pgmana10(Common_Link1* lk) {
    Pgmana10_Merge m;

    // 1. The selected items, in member and line order. Items with line 0 are the
    // name-only items (file and report names, mnemonic names): they have no line
    // of their own and would take the key of the block header lines.
    m.selected.Set_Name("PGMANA10 LIST");
    for (Var_Node* item : lists->Get_Var_List()->Elements()) {
        if (item == nullptr || item->Get_line() == 0) continue;
        if (Copy_Cross_Selected(lk, *item->Get_source())) m.selected.Add(item);
    }
    m.selected.Sort(103);
    m.next_item = m.selected.Get_Head()->next;

    // 2. The work copy: pgmana10.dat as it stands, byte for byte. Where the
    // work copy is a file of its own, pgmana10.dat itself becomes the work copy
    // by its new name and pgmana10.dat is made anew: the same files as a copy
    // gives, without its bytes written and read again.
    const bool moved = m.old_in.Open_Moving(kFileName, kWorkName);
    if (!moved) {
        platform::TextOut work;
        if (!work.open(kWorkName, false, true)) Fatal_Open(kModule, kLineOpenWorkOut, kWorkName);
        std::ifstream in;
        if (!platform::open_input(in, kFileName)) Fatal_Open(kModule, kLineOpenFileIn, kFileName);
        const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
        while (in) {
            in.read(block.get(), static_cast<std::streamsize>(kBlockSize));
            const std::streamsize n = in.gcount();
            if (n > 0 && !work.write(block.get(), n)) break;
        }
        const bool written = in.eof() && work.close();
        if (!written) Fatal_Write(kModule, kLineOpenWorkOut, kWorkName);
    }

    // 3. The merge reads the work copy and writes pgmana10.dat.
    if (moved) {
        m.out.Open_New(kModule, kLineOpenFileOut, kFileName);
    } else {
        m.out.Open(kModule, kLineOpenFileOut, kFileName);
        if (!m.old_in.Open(kWorkName)) Fatal_Open(kModule, kLineOpenWorkIn, kWorkName);
    }

    // 4. and 5.
    Pgmana10_Read_Old(lk, m);
    Pgmana10_Make_New(lk, m);
    while (!m.old_end || !m.new_end) {
        const int members = Member_Order(m.old_end, m.old_member, m.new_end, m.new_member);
        if (members == 0) {
            // a. A line before the new records' member.
            if (m.has_block && m.old_member == m.block_member) {
                Pgmana10_Extend_Old(lk, m);
            } else {
                m.Put(m.old_fields);
                Pgmana10_Copy_Rest(lk, m, true);
            }
            Pgmana10_Read_Old(lk, m);
        } else if (members == 2) {
            // b. A new record before the old line's member.
            if (m.has_block && m.new_member == m.block_member) {
                Pgmana10_Insert_New(lk, m);
            } else {
                // A member the old file does not hold.
                if (m.new_member != m.new_member_before) {
                    m.Put(m.head1);
                    m.Put('\n');
                    m.Put(m.head2);
                    m.Put('\n');
                }
                m.Put(m.new_fields);
                Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
                Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
                m.Put('\n');
            }
            Pgmana10_Make_New(lk, m);
        } else {
            const int keys = Key_Order(false, m.old_member, m.old_line, false, m.new_member, m.new_line);
            if (keys == 0) {
                // c. A line of the member that this program adds nothing to.
                if (m.old_name == "*1") {
                    Pgmana10_Extend_Head1(lk, m);
                } else if (m.old_name == "*2") {
                    Pgmana10_Extend_Head2(lk, m);
                } else {
                    Pgmana10_Extend_Old(lk, m);
                }
                Pgmana10_Read_Old(lk, m);
            } else if (keys == 1) {
                // d. The same source line in both.
                Pgmana10_Merge_Same(lk, m);
                Pgmana10_Read_Old(lk, m);
                Pgmana10_Make_New(lk, m);
            } else {
                // e. A new line inside a block of the old file.
                Pgmana10_Insert_New(lk, m);
                Pgmana10_Make_New(lk, m);
            }
        }
    }

    // 6. A file read only in part is never taken for the whole old file: the
    // copy would have ended the run so.
    m.Flush();
    if (moved && m.old_in.Failed()) Fatal_Write(kModule, kLineOpenWorkOut, kWorkName);
    m.old_in.Close();
    m.out.Close();
}

bool Word::Pgmana10_Read_Key(Common_Link1*, Pgmana10_Merge& m) {
    m.old_fields.clear();
    Block_Reader& in = m.old_in;
    int tabs = 0;
    while (tabs < 6 && (in.Begin() != in.End() || in.Fill())) {
        // The bytes of the block up to the sixth TAB (taken with it) or up to
        // the line end. The line end stays for the rest of the line: a short
        // line is never read together with the next one, and the CR of its
        // line end is no byte of its fields.
        const char* p = in.Begin();
        const char* const end = in.End();
        const char* const line_end = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* const limit = line_end != nullptr ? line_end : end;
        while (tabs < 6) {
            const char* tab = static_cast<const char*>(std::memchr(p, '\t', static_cast<std::size_t>(limit - p)));
            if (tab == nullptr) {
                p = limit;
                break;
            }
            p = tab + 1;
            ++tabs;
        }
        m.old_fields.append(in.Begin(), p);
        in.Take_To(p);
        if (m.old_fields.size() > kFieldsLimit) {
            // The fields as far as they were taken when the buffer ran over.
            m.old_fields.resize(kFieldsLimit + 1);
            Define_Strcpy_Check(kModule, kLineOldFields, m.old_fields, kFieldsLimit);
        }
        if (tabs < 6 && line_end != nullptr) {
            if (!m.old_fields.empty() && m.old_fields.back() == '\r') m.old_fields.pop_back();
            break;
        }
    }
    return !m.old_fields.empty();
}

bool Word::Pgmana10_Read_Old(Common_Link1* lk, Pgmana10_Merge& m) {
    if (!Pgmana10_Read_Key(lk, m)) {
        // A line end alone is still a line: only the end of the file ends the side.
        if (m.old_in.Peek() == std::char_traits<char>::eof()) {
            m.prev_member.clear();
            m.prev_line.clear();
            m.old_end = true;
            m.old_member = {};
            m.old_name = {};
            m.old_line = {};
            return false;
        }
    }
    // The fields: member, position, name, line.
    std::string_view* const field[4] = {&m.old_member, nullptr, &m.old_name, &m.old_line};
    const std::string_view fields = m.old_fields;
    int tabs = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = fields.find('\t', from);
        const std::size_t to = tab == std::string_view::npos ? fields.size() : tab;
        if (tabs < 4 && field[tabs] != nullptr) *field[tabs] = fields.substr(from, to - from);
        if (tab == std::string_view::npos) break;
        ++tabs;
        from = tab + 1;
    }
    for (int i = tabs + 1; i < 4; ++i) {
        if (field[i] != nullptr) *field[i] = {};
    }

    // A line without its six fields is no record of this file: whatever it was
    // meant to be, merging it would misplace its columns.
    const bool short_line = tabs < 6;
    if (!short_line) {
        if (m.old_member.size() > kMemberLimit) {
            Define_Strcpy_Check(kModule, kLineOldMember, std::string(m.old_member), kMemberLimit);
        }
        if (m.old_name.size() > kNameLimit) {
            Define_Strcpy_Check(kModule, kLineOldName, std::string(m.old_name), kNameLimit);
        }
        if (m.old_member.size() + m.old_line.size() > kKeyLimit) {
            Define_Strcat_Check(kModule, kLineOldKey, std::string(m.old_member), std::string(m.old_line), kKeyLimit);
        }
    }

    // The sequence check.
    if (short_line ||
        Key_Order(false, m.prev_member, m.prev_line, false, m.old_member, m.old_line) == 2) {
        Fatal_End(" Word : 004 : pgmana10 file seql error : " + std::string(kModule) + " : " +
                      std::to_string(kLineSequence) + "\n" + " prev : " + m.prev_member + m.prev_line + "\n" +
                      " current  : " + std::string(m.old_member) + std::string(m.old_line) + " : " +
                      std::string(m.old_name),
                  Fatal_Form{.pause = true, .code = 9});
    }
    m.prev_member.assign(m.old_member);
    m.prev_line.assign(m.old_line);
    return true;
}

void Word::Pgmana10_Make_New(Common_Link1* lk, Pgmana10_Merge& m) {
    m.new_member_before = m.new_member;
    m.move_set.Clear();
    m.inq_set.Clear();

    if (m.next_item == m.selected.Get_Tail()) {
        m.new_end = true;
        m.new_fields.clear();
        m.new_member.clear();
        m.new_line.clear();
        return;
    }
    Var_Node* first = m.next_item->element;
    const std::string& member = *first->Get_source();
    const std::string line_text = Six_Digits(first->Get_line());
    Define_Strcpy_Check(kModule, kLineNewMember, member, kMemberLimit);
    // A line text of seven digits would sort before "100000".
    Define_Strcpy_Check(kModule, kLineNewLine, line_text, kLineTextLimit);
    Define_Strcat_Check(kModule, kLineNewKey, member, line_text, kKeyLimit);

    const std::string& name = first->Get_word_bef()->empty() ? *first->Get_name() : *first->Get_word_bef();
    m.new_fields = member + "\t" + Six_Digits(first->Get_pos()) + "\t" + name + "\t" + line_text + "\t" +
                   std::to_string(first->Get_length()) + "\t" + *first->Get_pic() + "\t";
    Define_Strcpy_Check(kModule, kLineNewFields, m.new_fields, kFieldsLimit);
    m.new_member = member;
    m.new_line = line_text;
    const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
    m.head1 = member + "\t000000\t*1\t000000\t0\t0\t累積\t\t" + program + "\t\t";
    m.head2 = member + "\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t";
    Define_Strcpy_Check(kModule, kLineNewHead, m.head1, kFieldsLimit);

    // The run of items of the same member and line.
    int rank = 0;
    bool referenced = false;
    T_List<Var_Node> moved;
    T_List<Var_Node> compared;
    while (m.next_item != m.selected.Get_Tail()) {
        Var_Node* item = m.next_item->element;
        if (*item->Get_source() != member || item->Get_line() != first->Get_line()) break;
        if (Mark_Rank(item->Get_used()) > rank) rank = Mark_Rank(item->Get_used());
        if (item->Get_used() == 'I' || item->Get_used2() == 'I') referenced = true;
        item->Get_Literal_List_Move(3, moved);
        item->Get_If_List_Move(3, compared);
        m.next_item = m.next_item->next;
    }
    if (rank == 2) m.move_set.Add("<M>");
    if (referenced) m.inq_set.Add("<I>");
    moved.Sort(1);
    compared.Sort(1);
    for (Var_Node* literal : moved.Elements()) m.move_set.Add(Literal_Limit_Cut(lk, literal->Name()));
    for (Var_Node* literal : compared.Elements()) m.inq_set.Add(Literal_Limit_Cut(lk, literal->Name()));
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
    std::string columns;
    move_set.Write(columns, "<M>");
    columns += '\t';
    inq_set.Write(columns, "<I>");
    columns += '\t';
    m.Put(columns);
}

int Word::Pgmana10_Copy_Rest(Common_Link1*, Pgmana10_Merge& m, bool with_line_end, bool count_tabs) {
    Block_Reader& in = m.old_in;
    int tabs = 0;
    auto put = [&](const char* from, const char* to) {
        if (count_tabs) tabs += static_cast<int>(std::count(from, to, '\t'));
        m.Put_Bytes(from, static_cast<std::size_t>(to - from));
    };
    for (;;) {
        const char* const begin = in.Begin();
        const char* const end = in.End();
        const void* nl = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
        if (nl != nullptr) {
            // The CR of the line end: the line end is written as the file's own.
            const char* const line_end = static_cast<const char*>(nl);
            put(begin, line_end != begin && line_end[-1] == '\r' ? line_end - 1 : line_end);
            in.Take_To(line_end + 1);
            break;
        }
        // A CR at the end of the block may be that of the line end: it waits
        // for the next byte.
        const char* const held = end != begin && end[-1] == '\r' ? end - 1 : end;
        put(begin, held);
        in.Take_To(held);
        if (!in.Fill()) {
            // The last line ends without a line end; a CR at its end is its own.
            put(in.Begin(), in.End());
            in.Take_To(in.End());
            break;
        }
    }
    if (with_line_end) m.Put('\n');
    return tabs;
}

void Word::Pgmana10_Read_Cumulative(Common_Link1*, Pgmana10_Merge& m, Pgmana10_Entry_Set& move_set,
                                    Pgmana10_Entry_Set& inq_set) {
    Block_Reader& in = m.old_in;
    for (Pgmana10_Entry_Set* set : {&move_set, &inq_set}) {
        std::string piece;
        for (;;) {
            const int c = in.Peek();
            // The line end is left for the rest of the line.
            if (c == std::char_traits<char>::eof() || c == '\n' || c == '\r') break;
            in.Skip();
            if (c == ',' || c == '\t') {
                if (!piece.empty()) set->Add(piece);
                piece.clear();
                if (c == '\t') break;
                continue;
            }
            piece.push_back(static_cast<char>(c));
        }
        if (!piece.empty()) set->Add(piece);
    }
}

void Word::Pgmana10_Merge_Same(Common_Link1* lk, Pgmana10_Merge& m) {
    Pgmana10_Entry_Set move_all = m.move_set;
    Pgmana10_Entry_Set inq_all = m.inq_set;
    Pgmana10_Read_Cumulative(lk, m, move_all, inq_all);
    // Position, name, length and PIC stay as the old line has them.
    m.Put(m.old_fields);
    Pgmana10_Put_Usage(lk, m, move_all, inq_all);
    Pgmana10_Copy_Rest(lk, m, false);
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put('\n');
}

void Word::Pgmana10_Extend_Head1(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.old_fields);
    const int tabs = Pgmana10_Copy_Rest(lk, m, false, true);
    const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
    m.Put(program + "\t\t\n");
    m.has_block = true;
    m.block_member = m.old_member;
    m.block_pairs = tabs > 2 ? (tabs - 2) / 2 : 0;
}

void Word::Pgmana10_Extend_Head2(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.old_fields);
    Pgmana10_Copy_Rest(lk, m, false);
    m.Put("M\tI\t\n");
}

void Word::Pgmana10_Extend_Old(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.old_fields);
    Pgmana10_Copy_Rest(lk, m, false);
    m.Put("\t\t\n");
}

void Word::Pgmana10_Insert_New(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.new_fields);
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put(std::string(2 * static_cast<std::size_t>(m.Pairs_Of(m.new_member)), '\t'));
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put('\n');
}
