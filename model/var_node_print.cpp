// The print modes of a data item: whole listing lines, fields that other
// printers place in their own lines, and the headings of the listings.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/fatal.h"
#include "foundation/literal_text.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/if_node.h"
#include "model/node1_basis.h"
#include "model/print_util.h"
#include "model/usage.h"
#include "model/var_node.h"
#include "platform/console.h"

namespace {

// The fields of a row put together in a buffer of their own and handed to the
// stream in one piece when the buffer goes (or fills up): for the rows that
// are many short fields, every item of a data-flow block has one. Numbers and
// characters come out as Row_Out writes them.
class Field_Buffer {
public:
    explicit Field_Buffer(std::ostream& out) : out_(out) {}
    ~Field_Buffer() { Flush(); }
    Field_Buffer(const Field_Buffer&) = delete;
    Field_Buffer& operator=(const Field_Buffer&) = delete;

    [[gnu::always_inline]] Field_Buffer& operator<<(char c) {
        if (at_ == End()) Flush();
        *at_++ = c;
        return *this;
    }
    [[gnu::always_inline]] Field_Buffer& operator<<(const std::string& text) { return Put(text.data(), text.size()); }
    Field_Buffer& operator<<(std::string_view text) { return Put(text.data(), text.size()); }
    Field_Buffer& operator<<(const char* text) { return Put(text, std::strlen(text)); }
    template <class N>
        requires(std::is_integral_v<N> && !std::is_same_v<N, bool> && sizeof(N) > 1)
    [[gnu::always_inline]] Field_Buffer& operator<<(N n) {
        if (Room() < kNumberRoom) Flush();
        // Most numbers of a row are a single digit.
        if (static_cast<unsigned long long>(n) < 10) {
            *at_++ = static_cast<char>('0' + n);
        } else {
            at_ = std::to_chars(at_, at_ + kNumberRoom, n).ptr;
        }
        return *this;
    }
    // The text times over; a single character fills the buffer in runs.
    void Repeat(std::string_view text, long long times) {
        if (text.size() != 1) {
            for (; times > 0; --times) Put(text.data(), text.size());
            return;
        }
        while (times > 0) {
            if (at_ == End()) Flush();
            const std::size_t run = static_cast<std::size_t>(std::min<long long>(times, static_cast<long long>(Room())));
            std::memset(at_, text[0], run);
            at_ += run;
            times -= static_cast<long long>(run);
        }
    }
    void Flush() {
        if (at_ == text_) return;
        Row_Out(out_) << std::string_view(text_, static_cast<std::size_t>(at_ - text_));
        at_ = text_;
    }

private:
    static constexpr std::size_t kNumberRoom = 24;

    [[gnu::always_inline]] Field_Buffer& Put(const char* text, std::size_t size) {
        // An empty field may come as no text at all: nothing to copy.
        if (size == 0) return *this;
        if (size > Room()) {
            Flush();
            if (size > sizeof text_) {
                Row_Out(out_) << std::string_view(text, size);
                return *this;
            }
        }
        std::memcpy(at_, text, size);
        at_ += size;
        return *this;
    }
    char* End() { return text_ + sizeof text_; }
    std::size_t Room() const { return static_cast<std::size_t>(text_ + sizeof text_ - at_); }

    std::ostream& out_;
    char text_[256];
    char* at_ = text_;
};

// The largest repeat factor a picture is expanded with: a factor beyond it is
// bad input, and writing it out whole would not end in reasonable time.
constexpr long long kMaxRepeat = 16777215;

// "label" followed by every element's name and " , "; with counts, "{n} " before
// an element whose node count is not 1.
void Print_Name_Run(std::ostream& out, const char* label, T_List<Var_Node>& list, bool counts) {
    Row_Out put(out);
    put << label;
    for (auto* n : list.Nodes()) {
        if (counts && n->count != 1) put << "{" << n->count << "} ";
        put << n->element->Name() << " , ";
    }
}

// The print of a target's list of sources in mode 13, whose heading is empty
// and whose rows are those of the sources moved more than once: the others
// are passed over without a call. The list's walk ends as its print leaves it.
void Print_Moved_Often(std::ostream& out, T_List<Var_Node>& list, const Var_Node* target) {
    // A list held on an element prints that element first: the list's own print.
    if (list.Get_Hold()) {
        list.Print(13, out, target);
        return;
    }
    const Var_Print_Aux aux{target};
    T_List<Var_Node>::Position end = list.Get_Position();
    end.cursor = list.Get_Tail();
    end.current = nullptr;
    int n = 1;
    for (List_Node<Var_Node>* node : list.Nodes()) {
        if (node->element == nullptr) {
            // The print ends at an empty node, its walk left there.
            end.cursor = node;
            break;
        }
        if (node->count >= 2) node->element->Print_Mode(13, out, n, aux, node->count);
        ++n;
    }
    list.Set_Position(end);
}

}  // namespace

void Var_Node::Print_Header(int mode, std::ostream& out) const {
    Row_Out put(out);
    switch (mode) {
        case 1:
            put << "    ＜＜ 変数　一覧 ＞＞  " << "\n";
            put << "no\t変数\tレベル\tPIC\t属性\t配列\t長さ\t位置\t位置ABS\tline no\tR1\tR2\tused\tused2\tソース"
                   "\tsw_io_area\tsw_linkage_area\tsw_loop_move\n";
            put << Right_Field(" R1 は　REDEFINE指定の有無　", 80) << "\n";
            put << Right_Field(" R2 は　上位REDEFINE有無　　", 80) << "\n";
            break;
        case 4:
            put << "no\t変数\tlevel\tpic\tattr\t配列\tlen\tpos \tref\t";
            break;
        case 5:
            put << "no\t変数\tpic\tattr\tlen\tpos \tno2\t比較 \tline \t対象 \tリテラル識別\n";
            break;
        case 14:
            put << "移送先変数\tカウント\t移送元変数\n";
            break;
        default:
            break;
    }
}

void Var_Node::Print_Len_Pos(std::ostream& out) const {
    if (!Is_Literal()) Field_Buffer(out) << '(' << length << '/' << pos << ')';
}

void Var_Node::Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count) {
    Row_Out put(out);
    const unsigned lv = level;
    switch (mode) {
        case 1:
            put << n << '\t' << Name() << '\t' << lv << '\t' << *pic << '\t' << *attr << '\t' << occurs << '\t'
                << length << '\t' << pos << '\t' << pos_abs << '\t' << line << '\t' << int{R1} << '\t' << int{R2}
                << '\t' << used << '\t' << used2 << '\t' << *source << '\t' << int{sw_io_area} << '\t'
                << int{sw_linkage_area} << '\t' << int{sw_loop_move} << '\n';
            Print_Relations(out);
            break;
        case 2:
            put << n << '\t' << Name() << '\t' << lv << '\t' << *pic << '\t' << *attr << '\t' << occurs << '\t'
                << length << '\t' << pos << '\t' << int{R1} << '\t' << int{R2} << '\t' << used << '\t' << *source
                << '\t' << "#";
            if (from_list) {
                for (Var_Node* e : from_list->Elements()) put << e->Name() << '\t';
            }
            put << '\t' << "#";
            if (refer_list) Print_Name_Run(out, "  refer variable , ", *refer_list, false);
            put << '\n';
            break;
        case 3:
            Field_Buffer(out) << n << '\t' << Name() << '\t' << lv << '\t' << *pic << '\t' << *attr << '\t' << occurs
                              << '\t' << length << '\t' << pos << '\t' << used << '\t';
            break;
        case 4: {
            Field_Buffer row(out);
            if (n >= 2) row << ',';
            row << Name();
            if (!Is_Literal()) row << '(' << length << '/' << pos << ')';
            break;
        }
        case 5:
            Print_If_Rows(out, n);
            break;
        case 6:
            put << Name();
            if (Is_Literal()) {
                put << '\t' << "L";
            } else {
                Print_Len_Pos(out);
            }
            break;
        case 7: {
            // n is the base position of the record the item is laid out in.
            int shown = length;
            if (Is_Double_Byte_Picture(*pic)) shown = length / 2;
            put << Name() << '\t' << (pos - n) << '\t' << shown << '\t';
            if (Name() == "FILLER" || Is_Binary_Or_Packed(*attr) || pic->empty()) {
                put << '\t';
                break;
            }
            Print_Picture(out);
            put << '\t';
            break;
        }
        case 8:
            Print_Value(out, aux.item);
            break;
        case 9:
            put << Name() << '\t';
            break;
        case 10:
            {
                Field_Buffer row(out);
                if (n >= 2) row << ',';
                row << Name();
                if (!Is_Literal()) row << '(' << length << '/' << pos << ')';
            }
            if (aux.number == 2 && if_refer_list) Print_Compared(out);
            break;
        case 11:
            put << Name();
            break;
        case 12: {
            Field_Buffer row(out);
            row << Name();
            if (!Is_Literal()) row << '(' << length << '/' << pos << ')';
            row << '\t';
            break;
        }
        case 13:
            if (count < 2) break;
            put << Name_Of_Item(aux.item) << '\t' << count << '\t';
            Print_Mode(12, out, 0, Var_Print_Aux{}, 0);
            put << '\n';
            break;
        case 14:
        case 15:
            if (from_list) Print_Moved_Often(out, *from_list, this);
            break;
        case 99:
            platform::console_out() << Name() << " ";
            break;
        default:
            Fatal_Char("word", 4887, "  Var_Node print1 no error  ; no  : ", static_cast<char>(mode));
    }
}

void Var_Node::Print_Relations(std::ostream& out) {
    Row_Out put(out);
    if (from_list) {
        Print_Name_Run(out, "  from variable , ", *from_list, true);
        put << '\n';
    }
    if (refer_list) {
        Print_Name_Run(out, "  refer variable , ", *refer_list, true);
        put << '\n';
    }
    if (if_refer_list) {
        put << " IF refer variable , ";
        for (If_Node* e : if_refer_list->Elements()) put << e->Other_Name() << " , ";
        put << '\n';
    }
}

void Var_Node::Print_If_Rows(std::ostream& out, int n) {
    if (!if_refer_list) return;
    // A condition name keeps its references in the order they were recorded.
    if (level != 88) if_refer_list->Sort(1);
    // The fields every row of the item begins with, put together once.
    const std::string& name = Name();
    // The numbers go together in a buffer of their own: each takes at most 11
    // characters and its TAB.
    char numbers[3][12];
    std::size_t sizes[3];
    const int values[3] = {n, length, pos};
    for (int k = 0; k < 3; ++k) {
        char* const end = std::to_chars(numbers[k], numbers[k] + 11, values[k]).ptr;
        *end = '\t';
        sizes[k] = static_cast<std::size_t>(end - numbers[k]) + 1;
    }
    std::string prefix;
    prefix.reserve(name.size() + pic->size() + attr->size() + sizes[0] + sizes[1] + sizes[2] + 3);
    prefix.append(numbers[0], sizes[0]).append(name).append(1, '\t').append(*pic).append(1, '\t').append(*attr);
    prefix.append(1, '\t').append(numbers[1], sizes[1]).append(numbers[2], sizes[2]);
    if_refer_list->Print(1, out, &prefix);
}

void Var_Node::Print_Compared(std::ostream& out) {
    Row_Out put(out);
    put << ",  ";
    Sort_Noting_Change(*if_refer_list, 2);
    T_List<If_Node> merged;
    merged.Add_List(*if_refer_list, 2);
    merged.Print(3, out);
}

void Var_Node::Print_Picture(std::ostream& out) const {
    const std::string& p = *pic;
    const bool national = Is_Double_Byte_Picture(p);
    // The symbols go out through a small buffer: a picture is mostly a few
    // symbols repeated many times over.
    Field_Buffer put(out);
    std::string_view last;  // the symbol a repeat factor repeats; none before the first
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == 'S' || c == 'V') {
            ++i;
            continue;
        }
        if (c == '(') {
            // A factor without its closing parenthesis runs to the end of the picture.
            std::size_t close = p.find(')', i + 1);
            std::size_t end = close == std::string::npos ? p.size() : close;
            long long k = Atoi_Saturated(p.substr(i + 1, end - i - 1), 0, kMaxRepeat);
            if (k > 1) put.Repeat(last, k - 1);
            i = close == std::string::npos ? p.size() : close + 1;
            continue;
        }
        const std::size_t len = Char_Length(p, i);
        last = national ? std::string_view("漢") : std::string_view(p).substr(i, len);
        put << last;
        i += len;
    }
}

void Var_Node::Print_Value(std::ostream& out, const Var_Node* receiver) const {
    Row_Out put(out);
    const std::string& nm = Name();
    if (nm == "SPACE" || nm == "SPACES") {
        put << " ";
    } else if (nm == "ZERO" || nm == "ZEROS") {
        put << "0";
    } else {
        std::size_t limit = std::string::npos;
        if (receiver != nullptr) limit = receiver->length > 0 ? static_cast<std::size_t>(receiver->length) : 0;
        if (nm == "PAGE-COUNTER") limit = 12;
        // The value of a nonnumeric literal, without its prefix and quotes (a
        // doubled quote read as one), where two hexadecimal digits of an X
        // literal make one byte of the item; any other name as it stands. A
        // double-byte character is never cut in half.
        Literal_Parts parts;
        if (Split_Literal(nm, parts)) {
            if (parts.prefix == "X" && limit != std::string::npos) limit *= 2;
            put << Cut_Text(parts.value, limit);
        } else {
            put << Cut_Text(nm, limit);
        }
    }
    put << '\t';
}
