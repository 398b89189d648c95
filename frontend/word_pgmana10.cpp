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
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
inline int Key_Order(bool a_end, std::string_view a_member, std::string_view a_line, bool b_end, std::string_view b_member,
              std::string_view b_line) {
    if (a_end || b_end) return a_end == b_end ? 1 : (a_end ? 2 : 0);
    const int r = a_member.compare(b_member);
    if (r != 0) return r < 0 ? 0 : 2;
    const int s = a_line.compare(b_line);
    return s < 0 ? 0 : (s == 0 ? 1 : 2);
}

inline int Member_Order(bool a_end, std::string_view a_member, bool b_end, std::string_view b_member) {
    return Key_Order(a_end, a_member, {}, b_end, b_member, {});
}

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

// Looks through [p, end) for the TABs of a line's fields and its line end:
// the place of each TAB (counted from `base` at p) goes into tab[tabs++] until
// the sixth. Gives the place after the sixth TAB, the place of the line end,
// or end.
const char* Scan_Fields(const char* p, const char* const end, std::size_t base, std::size_t* tab, int& tabs_found) {
    // The count and the place of p stay in locals, kept in registers, until
    // the scan ends.
    int tabs = tabs_found;
    std::size_t at = base;
    const char* stop = end;
#if defined(__SSE2__)
    const __m128i tabs16 = _mm_set1_epi8('\t');
    const __m128i line_ends16 = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned tabs_at = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tabs16)));
        const unsigned ends_at = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_ends16)));
        // Only the TABs before the line end belong to the line.
        if (ends_at != 0) tabs_at &= (ends_at & (0u - ends_at)) - 1;
        while (tabs_at != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(tabs_at));
            tab[tabs] = at + k;
            if (++tabs == 6) {
                tabs_found = tabs;
                return p + k + 1;
            }
            tabs_at &= tabs_at - 1;
        }
        if (ends_at != 0) {
            tabs_found = tabs;
            return p + __builtin_ctz(ends_at);
        }
        p += 16;
        at += 16;
    }
#endif
    for (; p != end; ++p, ++at) {
        if (*p == '\n') {
            stop = p;
            break;
        }
        if (*p == '\t') {
            tab[tabs] = at;
            if (++tabs == 6) {
                stop = p + 1;
                break;
            }
        }
    }
    tabs_found = tabs;
    return stop;
}

// Bytes gathered for a file: appended without a call of the string class for
// every piece, since a merge adds a few pieces for every line of the file.
class Pending_Bytes {
public:
    explicit Pending_Bytes(std::size_t room)
        : data_(std::make_unique_for_overwrite<char[]>(room)), room_(room) {}
    std::size_t size() const { return size_; }
    const char* data() const { return data_.get(); }
    void clear() { size_ = 0; }
    void append(const char* p, std::size_t n) {
        if (room_ - size_ < n) Grow(n);
        std::memcpy(data_.get() + size_, p, n);
        size_ += n;
    }
    void append(std::size_t n, char c) {
        if (room_ - size_ < n) Grow(n);
        std::memset(data_.get() + size_, c, n);
        size_ += n;
    }
    Pending_Bytes& operator+=(std::string_view text) {
        append(text.data(), text.size());
        return *this;
    }
    Pending_Bytes& operator+=(char c) {
        if (size_ == room_) Grow(1);
        data_[size_++] = c;
        return *this;
    }

private:
    void Grow(std::size_t more) {
        const std::size_t room = std::max(room_ * 2, size_ + more);
        auto grown = std::make_unique_for_overwrite<char[]>(room);
        std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        room_ = room;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t room_;
};

// The strongest use mark: blank, then Used_Referenced, then Used_Modified.
int Mark_Rank(char mark) { return mark == Used_Modified ? 2 : (mark == Used_Referenced ? 1 : 0); }

// The work copy read in blocks: the merge looks at the bytes of the block in
// place and takes them off its front. Bytes not yet taken stay when the next
// block is read behind them.
class Block_Reader {
public:
    bool Open(platform::File_System& files, const std::string& name) { return Start(in_.open(files, name)); }
    // Takes the file `name` as the work copy by giving it the work copy's name
    // (see Input_File::open_moving); false, with nothing changed, when it cannot.
    bool Open_Moving(platform::File_System& files, const std::string& name, const std::string& work_name,
                     bool& exchanged) {
        return Start(in_.open_moving(files, name, work_name, &exchanged));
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

// A move or inq column: distinct texts. The texts are gathered as they come and
// put in ascending byte order, each once, when the set is first read; the
// strings of a cleared set keep their room for the next record.
class Pgmana10_Entry_Set {
public:
    // A TAB of an entry would start a new field of its line: it becomes a blank,
    // so an entry read back from the file equals the entry that was written.
    void Add(std::string_view text) {
        if (size_ == entries_.size()) entries_.emplace_back();
        std::string& entry = entries_[size_++];
        entry.assign(text);
        for (char& c : entry) {
            if (c == '\t') c = ' ';
        }
        // Entries read back from the file come in ascending order already.
        if (size_ > 1 && sorted_ && !(entries_[size_ - 2] < entry)) sorted_ = false;
    }
    void Clear() {
        size_ = 0;
        sorted_ = true;
    }
    // The marker when the set holds it, then every other entry in ascending
    // byte order, each after a comma.
    void Write(Pending_Bytes& out, std::string_view marker) const {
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

    // Write for the entries of both sets together: those of the two that are
    // equal count once.
    void Write_With(Pending_Bytes& out, std::string_view marker, const Pgmana10_Entry_Set& other) const {
        if (other.size_ == 0) return Write(out, marker);
        if (size_ == 0) return other.Write(out, marker);
        Settle();
        other.Settle();
        const bool marked = Holds(marker) || other.Holds(marker);
        if (marked) out += marker;
        auto a = entries_.begin();
        const auto a_end = a + static_cast<std::ptrdiff_t>(size_);
        auto b = other.entries_.begin();
        const auto b_end = b + static_cast<std::ptrdiff_t>(other.size_);
        while (a != a_end || b != b_end) {
            const std::string* next;
            if (b == b_end || (a != a_end && *a < *b)) {
                next = &*a++;
            } else if (a == a_end || *b < *a) {
                next = &*b++;
            } else {
                next = &*a++;
                ++b;
            }
            if (marked && *next == marker) continue;
            out += ',';
            out += *next;
        }
    }

private:
    // Whether the settled set holds the text.
    bool Holds(std::string_view text) const {
        const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto at = std::lower_bound(entries_.begin(), end, text,
                                         [](const std::string& e, std::string_view m) { return e < m; });
        return at != end && *at == text;
    }

    // Ascending byte order, each text once.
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

// The state of one merge.
struct Pgmana10_Merge {
    Block_Reader old_in;  // the work copy pgmana10w.dat
    Result_File out;       // pgmana10.dat written anew

    // The old record: the current line of the work copy, up to its sixth TAB.
    bool old_end = false;
    // The six fields with their TABs, as read: the current line's in one
    // buffer, the line's before it in the other, which the key of the
    // previous record below looks into.
    std::string fields_read[2];
    int fields_now = 0;
    std::string& Old_Fields() { return fields_read[fields_now]; }
    // The other buffer becomes the current line's, emptied.
    std::string& Next_Fields() {
        fields_now ^= 1;
        fields_read[fields_now].clear();
        return fields_read[fields_now];
    }
    // Where the block holds the current line's fields as they were read, when
    // all six were taken from it in one piece; null otherwise. Valid until the
    // block is read again.
    const char* fields_in_block = nullptr;
    // The places of the TABs in its fields, and how many they hold.
    std::size_t old_tab[6] = {};
    int old_tabs = 0;
    // Its member, name and line fields, inside its fields.
    std::string_view old_member;
    std::string_view old_name;
    std::string_view old_line;
    // The key of the previous old record, for the sequence check of the work
    // copy; the first record of a merge is not checked (the empty key sorts
    // before every other).
    std::string_view prev_member;
    std::string_view prev_line;

    // The new record: the run of selected items it stands for.
    T_List<Var_Node> selected;  // borrowed, in key-103 order
    List_Node<Var_Node>* next_item = nullptr;
    bool new_end = false;
    std::string new_fields;
    std::string new_member;
    std::string new_line;
    std::string new_member_before;
    // The two header lines of a member block new to the file, made for the
    // member head_member (the program is the same for the whole merge).
    bool has_head = false;
    std::string head_member;
    std::string head1;
    std::string head2;
    Pgmana10_Entry_Set move_set;
    Pgmana10_Entry_Set inq_set;
    // The cumulative columns of the old line where both sides hold the line.
    Pgmana10_Entry_Set move_all;
    Pgmana10_Entry_Set inq_all;

    // The member block whose "*1" line this merge extended last, and the number
    // of program pairs that line held before.
    bool has_block = false;
    std::string block_member;
    std::int32_t block_pairs = 0;

    // Bytes on their way to pgmana10.dat: written out in pieces, so a long rest
    // of a line is never held whole.
    static constexpr std::size_t kPendingLimit = 8192;
    Pending_Bytes pending{kPendingLimit + 256};
    void Put(std::string_view text) {
        pending += text;
        if (pending.size() >= kPendingLimit) Flush();
    }
    void Put_Repeat(char c, std::size_t n) {
        pending.append(n, c);
        if (pending.size() >= kPendingLimit) Flush();
    }
    // After bytes appended to pending directly.
    void Put_Done() {
        if (pending.size() >= kPendingLimit) Flush();
    }
    void Put(char c) {
        pending += c;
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
        out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        pending.clear();
    }

    // The current old line unchanged with its line end, as its fields and
    // the rest of the line after them give it, when the block holds the whole
    // line: the CR of its line end is left for the file's own. False, with
    // nothing done, otherwise.
    bool Put_Whole_Old_Line() {
        if (fields_in_block == nullptr) return false;
        const char* const rest = old_in.Begin();
        const void* const nl = std::memchr(rest, '\n', static_cast<std::size_t>(old_in.End() - rest));
        if (nl == nullptr) return false;
        const char* const line_end = static_cast<const char*>(nl);
        const char* const stop = line_end != rest && line_end[-1] == '\r' ? line_end - 1 : line_end;
        pending.append(fields_in_block, static_cast<std::size_t>(stop - fields_in_block));
        pending += '\n';
        if (pending.size() >= kPendingLimit) Flush();
        old_in.Take_To(line_end + 1);
        return true;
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
        if (last_selected) m.selected.Add(item);
    }
    m.selected.Sort(103);
    m.next_item = m.selected.Get_Head()->next;

    // 2. The work copy: pgmana10.dat as it stands, byte for byte. Where the
    // work copy is a file of its own, pgmana10.dat itself becomes the work copy
    // by its new name, and pgmana10.dat is the old work copy by the names'
    // exchange, written over, or else made anew: the same files as a copy
    // gives, without its bytes written and read again.
    platform::File_System& files = *lk->files;
    bool exchanged = false;
    const bool moved = m.old_in.Open_Moving(files, kFileName, kWorkName, exchanged);
    if (!moved) {
        platform::TextOut work;
        if (!work.open(files, kWorkName, false, true)) Fatal_Open(kModule, kLineOpenWorkOut, kWorkName);
        std::ifstream in;
        if (!files.Open_Input(in, kFileName)) Fatal_Open(kModule, kLineOpenFileIn, kFileName);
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
    if (moved && !exchanged) {
        m.out.Open_New(files, kModule, kLineOpenFileOut, kFileName);
    } else if (moved) {
        m.out.Open(files, kModule, kLineOpenFileOut, kFileName);
    } else {
        m.out.Open(files, kModule, kLineOpenFileOut, kFileName);
        if (!m.old_in.Open(files, kWorkName)) Fatal_Open(kModule, kLineOpenWorkIn, kWorkName);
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
                // The line as it stands, from the block in one piece where
                // its fields and its line end are both there.
                if (!m.Put_Whole_Old_Line()) {
                    m.Put(m.Old_Fields());
                    Pgmana10_Copy_Rest(lk, m, true);
                }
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
    std::string& fields = m.Next_Fields();
    Block_Reader& in = m.old_in;
    m.fields_in_block = nullptr;
    int tabs = 0;
    while (tabs < 6 && (in.Begin() != in.End() || in.Fill())) {
        // The bytes of the block up to the sixth TAB (taken with it) or up to
        // the line end. The line end stays for the rest of the line: a short
        // line is never read together with the next one, and the CR of its
        // line end is no byte of its fields.
        const char* const begin = in.Begin();
        const char* const end = in.End();
        const std::size_t before = fields.size();
        const char* const p = Scan_Fields(begin, end, before, m.old_tab, tabs);
        // Six fields taken in one piece still lie in the block before the
        // rest of their line.
        if (before == 0 && tabs == 6) m.fields_in_block = begin;
        const bool line_end = p != end && *p == '\n';
        fields.append(begin, static_cast<std::size_t>(p - begin));
        in.Take_To(p);
        if (fields.size() > kFieldsLimit) {
            // The fields as far as they were taken when the buffer ran over.
            fields.resize(kFieldsLimit + 1);
            Define_Strcpy_Check(kModule, kLineOldFields, fields, kFieldsLimit);
        }
        if (tabs < 6 && line_end) {
            if (!fields.empty() && fields.back() == '\r') fields.pop_back();
            break;
        }
    }
    m.old_tabs = tabs;
    return !fields.empty();
}

bool Word::Pgmana10_Read_Old(Common_Link1* lk, Pgmana10_Merge& m) {
    if (!Pgmana10_Read_Key(lk, m)) {
        // A line end alone is still a line: only the end of the file ends the side.
        if (m.old_in.Peek() == std::char_traits<char>::eof()) {
            m.prev_member = {};
            m.prev_line = {};
            m.old_end = true;
            m.old_member = {};
            m.old_name = {};
            m.old_line = {};
            return false;
        }
    }
    // The fields: member, position, name, line. A field behind the last TAB
    // runs to the end of the fields read; those after it are empty.
    const std::string_view fields = m.Old_Fields();
    const int tabs = fields.empty() ? 0 : m.old_tabs;
    const auto field = [&](int k) -> std::string_view {
        if (k > tabs) return {};
        const std::size_t from = k == 0 ? 0 : m.old_tab[k - 1] + 1;
        const std::size_t to = k < tabs ? m.old_tab[k] : fields.size();
        return fields.substr(from, to - from);
    };
    m.old_member = field(0);
    m.old_name = field(2);
    m.old_line = field(3);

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
                      std::to_string(kLineSequence) + "\n" + " prev : " + std::string(m.prev_member) + std::string(m.prev_line) + "\n" +
                      " current  : " + std::string(m.old_member) + std::string(m.old_line) + " : " +
                      std::string(m.old_name),
                  Fatal_Form{.pause = true, .code = 9});
    }
    // The key stays in the fields' buffer until the line after the next one is read.
    m.prev_member = m.old_member;
    m.prev_line = m.old_line;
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
    m.new_line.clear();
    Append_Six_Digits(m.new_line, first->Get_line());
    const std::string& line_text = m.new_line;
    Define_Strcpy_Check(kModule, kLineNewMember, member, kMemberLimit);
    // A line text of seven digits would sort before "100000".
    Define_Strcpy_Check(kModule, kLineNewLine, line_text, kLineTextLimit);
    Define_Strcat_Check(kModule, kLineNewKey, member, line_text, kKeyLimit);

    const std::string& name = first->Get_word_bef()->empty() ? *first->Get_name() : *first->Get_word_bef();
    std::string& fields = m.new_fields;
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
    Define_Strcpy_Check(kModule, kLineNewFields, m.new_fields, kFieldsLimit);
    m.new_member = member;
    // The header lines depend on the member alone within a merge.
    if (!m.has_head || m.head_member != member) {
        const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
        m.head1 = member + "\t000000\t*1\t000000\t0\t0\t累積\t\t" + program + "\t\t";
        m.head2 = member + "\t000000\t*2\t000000\t0\t0\tM\tI\tM\tI\t";
        Define_Strcpy_Check(kModule, kLineNewHead, m.head1, kFieldsLimit);
        m.has_head = true;
        m.head_member = member;
    }

    // The run of items of the same member and line.
    int rank = 0;
    bool referenced = false;
    T_List<Var_Node> moved;
    T_List<Var_Node> compared;
    while (m.next_item != m.selected.Get_Tail()) {
        Var_Node* item = m.next_item->element;
        if (*item->Get_source() != member || item->Get_line() != first->Get_line()) break;
        if (Mark_Rank(item->Get_used()) > rank) rank = Mark_Rank(item->Get_used());
        if (item->Get_used() == Used_Referenced || item->Get_used2() == Used_Referenced) referenced = true;
        item->Get_Literal_List_Move(3, moved);
        item->Get_If_List_Move(3, compared);
        m.next_item = m.next_item->next;
    }
    if (rank == 2) m.move_set.Add("<M>");
    if (referenced) m.inq_set.Add("<I>");
    if (lk->limit_length_literal == 0) {
        // No literal is cut, so none is warned of: the sets order their texts
        // themselves, whatever the order of the lists.
        for (Var_Node* literal : moved.Elements()) m.move_set.Add(literal->Name());
        for (Var_Node* literal : compared.Elements()) m.inq_set.Add(literal->Name());
        return;
    }
    // The warnings of cut literals go out in the order of the sorted lists.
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
    move_set.Write(m.pending, "<M>");
    m.pending += '\t';
    inq_set.Write(m.pending, "<I>");
    m.pending += '\t';
    m.Put_Done();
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
    std::string piece;  // an entry that runs over the end of a block
    for (Pgmana10_Entry_Set* set : {&move_set, &inq_set}) {
        piece.clear();
        bool column_end = false;
        while (!column_end && (in.Begin() != in.End() || in.Fill())) {
            const char* p = in.Begin();
            const char* const end = in.End();
            while (p != end) {
                const char* q = p;
                while (q != end && *q != ',' && *q != '\t' && *q != '\n' && *q != '\r') ++q;
                if (q == end) {
                    piece.append(p, q);
                    p = q;
                    break;
                }
                const char c = *q;
                // The line end is left for the rest of the line.
                if (c == '\n' || c == '\r') {
                    piece.append(p, q);
                    p = q;
                    column_end = true;
                    break;
                }
                // A comma or the TAB that ends the column.
                if (piece.empty()) {
                    if (q != p) set->Add(std::string_view(p, static_cast<std::size_t>(q - p)));
                } else {
                    piece.append(p, q);
                    set->Add(piece);
                    piece.clear();
                }
                p = q + 1;
                if (c == '\t') {
                    column_end = true;
                    break;
                }
            }
            in.Take_To(p);
        }
        if (!piece.empty()) set->Add(piece);
    }
}

void Word::Pgmana10_Merge_Same(Common_Link1* lk, Pgmana10_Merge& m) {
    // The old line's cumulative columns, then the program's own entries
    // written with them.
    Pgmana10_Entry_Set& move_old = m.move_all;
    Pgmana10_Entry_Set& inq_old = m.inq_all;
    move_old.Clear();
    inq_old.Clear();
    Pgmana10_Read_Cumulative(lk, m, move_old, inq_old);
    // Position, name, length and PIC stay as the old line has them.
    m.Put(m.Old_Fields());
    m.move_set.Write_With(m.pending, "<M>", move_old);
    m.pending += '\t';
    m.inq_set.Write_With(m.pending, "<I>", inq_old);
    m.pending += '\t';
    m.Put_Done();
    Pgmana10_Copy_Rest(lk, m, false);
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put('\n');
}

void Word::Pgmana10_Extend_Head1(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.Old_Fields());
    const int tabs = Pgmana10_Copy_Rest(lk, m, false, true);
    const std::string& program = lk->pgm_name != nullptr ? *lk->pgm_name : *pgm_name;
    m.Put(program + "\t\t\n");
    m.has_block = true;
    m.block_member = m.old_member;
    m.block_pairs = tabs > 2 ? (tabs - 2) / 2 : 0;
}

void Word::Pgmana10_Extend_Head2(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.Old_Fields());
    Pgmana10_Copy_Rest(lk, m, false);
    m.Put("M\tI\t\n");
}

void Word::Pgmana10_Extend_Old(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.Old_Fields());
    Pgmana10_Copy_Rest(lk, m, false);
    m.Put("\t\t\n");
}

void Word::Pgmana10_Insert_New(Common_Link1* lk, Pgmana10_Merge& m) {
    m.Put(m.new_fields);
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put_Repeat('\t', 2 * static_cast<std::size_t>(m.Pairs_Of(m.new_member)));
    Pgmana10_Put_Usage(lk, m, m.move_set, m.inq_set);
    m.Put('\n');
}
