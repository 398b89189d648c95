// The operand entries' base and the data-flow description blocks.
#include "model/node1_basis.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/literal_text.h"
#include "foundation/result_file.h"
#include "foundation/text_order.h"
#include "model/if_node.h"

namespace {

// The value of a literal without a prefix; false for any other text.
bool Quoted_Value(const std::string& text, std::string& value) {
    Literal_Parts parts;
    if (!Split_Literal(text, parts) || !parts.prefix.empty()) return false;
    value = std::move(parts.value);
    return true;
}

// n TABs: the empty columns of a row go out as pieces of a run of TABs.
void Put_Tabs(Row_Out& put, std::size_t n) {
    static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    while (n > 0) {
        const std::size_t k = std::min(n, kTabs.size());
        put << kTabs.substr(0, k);
        n -= k;
    }
}


}  // namespace

// ---------------------------------------------------------------- Node1_Basis

Node1_Basis::Node1_Basis() : operand(&own_item), item(&own_item), title(Null_String()) {}

Node1_Basis::Node1_Basis(const Node1_Basis& other) : Node1_Basis() { Data_Copy(other); }

Node1_Basis& Node1_Basis::operator=(const Node1_Basis& other) {
    if (this != &other) Data_Copy(other);
    return *this;
}

void Node1_Basis::Set_Var(Var_Node* operand_item) {
    operand = operand_item;
    item = operand_item;
}

Node1_Basis& Node1_Basis::Data_Copy(const Node1_Basis& source) {
    count = source.count;
    title = source.title;
    operand = source.operand == &source.own_item ? &own_item : source.operand;
    item = source.item == &source.own_item ? &own_item : source.item;
    return *this;
}

int Node1_Basis::compare1(const Node1_Basis& other, int key) const {
    if (key != 1) Fatal_Number("word", 2523, "  Node1_Basis compare1 no error  ; no  : ", key);
    return Text_Order({{Name_Of_Item(item), Name_Of_Item(other.item)}, {Name_Of_Item(operand), Name_Of_Item(other.operand)}});
}

std::string Node1_Basis::Get_Literal() {
    const std::string text = item != nullptr ? item->Name() : literal;
    literal.clear();
    if (!Quoted_Value(text, literal)) return literal;
    // Blanks at the end of the value go; a double-byte character stays whole.
    std::size_t end = 0;
    for (std::size_t i = 0; i < literal.size();) {
        const std::size_t len = Char_Length(literal, i);
        if (len != 1 || literal[i] != ' ') end = i + len;
        i += len;
    }
    literal.resize(end);
    return literal;
}

bool Node1_Basis::Title_Key(std::string& key_name) const {
    if (!Quoted_Value(Name_Of_Item(item), key_name)) return false;
    // The value up to its first blank.
    std::size_t end = 0;
    while (end < key_name.size() && !(Char_Length(key_name, end) == 1 && key_name[end] == ' ')) {
        end += Char_Length(key_name, end);
    }
    key_name.resize(end);
    return true;
}

// ---------------------------------------------------------------- Put_Sub1

namespace {

// The text a block's rows are built in: a stream buffer that keeps every
// byte written to it in one growing piece, until it is emptied for the next
// block. Rows are read back as pieces of it, so a row costs no text of its own.
class Row_Text : public std::streambuf {
public:
    std::size_t Size() const { return static_cast<std::size_t>(pptr() - pbase()); }
    std::string_view Piece(std::size_t from, std::size_t to) const { return {pbase() + from, to - from}; }
    void Clear() { setp(pbase(), epptr()); }
    // Empties the text; a room grown beyond kKeptRoom is given back, a smaller
    // one is kept for the next writer, which would only make it again.
    void Release() {
        if (room_ <= kKeptRoom) {
            Clear();
            return;
        }
        text_.reset();
        room_ = 0;
        setp(nullptr, nullptr);
    }

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        Room(1);
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= 0) return 0;
        const std::size_t size = static_cast<std::size_t>(n);
        Room(size);
        std::memcpy(pptr(), s, size);
        Advance(size);
        return n;
    }

private:
    void Room(std::size_t more) {
        if (static_cast<std::size_t>(epptr() - pptr()) >= more) return;
        const std::size_t used = Size();
        const std::size_t room = std::max({room_ * 2, used + more, std::size_t{4096}});
        auto text = std::make_unique_for_overwrite<char[]>(room);
        if (used != 0) std::memcpy(text.get(), text_.get(), used);
        text_ = std::move(text);
        room_ = room;
        setp(text_.get(), text_.get() + room_);
        Advance(used);
    }
    void Advance(std::size_t n) {
        // pbump takes an int: a long text is moved on in steps.
        while (n > 0) {
            const int step = static_cast<int>(std::min<std::size_t>(n, INT_MAX));
            pbump(step);
            n -= static_cast<std::size_t>(step);
        }
    }

    static constexpr std::size_t kKeptRoom = 64 * 1024;

    std::unique_ptr<char[]> text_;  // room_ bytes, the put area
    std::size_t room_ = 0;
};

struct Flow_Row {
    std::size_t from, to;  // the row in the text, up to its last column, without the line end
    std::size_t columns;   // how many columns it has
};

// What a block builds its rows with besides the text, kept from one block to
// the next as the text is: the record columns of the row being built (every
// one empty between rows), the columns filled so far in it, the block's rows,
// and the lists a row collects its walk and its literal texts in (empty
// between rows).
struct Block_Room {
    std::vector<std::unique_ptr<T_List<Var_Node>>> columns;
    std::vector<std::size_t> filled;
    std::vector<Flow_Row> rows;
    T_List<Var_Node> met;
    T_List<String_Node_P> texts;
};

// One block of the data-flow description: its rows are built first, because
// the heading names the records that the rows' walks meet.
class Flow_Block {
public:
    // row: the stream the rows are built in, over text, which the block empties.
    Flow_Block(uint8_t walk_mode, uint8_t kind, std::ostream& row, Row_Text& text, Block_Room& room)
        : walk_mode_(walk_mode), kind_(kind), target_view_(kind == 2), row_(row), text_(text), room_(room) {
        text_.Clear();
        room_.rows.clear();
    }

    void Add_Row(Var_Node& item, int row_no);
    void Write(std::ostream& out, Var_Node& entry);

private:
    // Columns 0 to max(19, records so far): a column per record besides
    // column 0 for the literal nodes.
    std::size_t Column_Count() const {
        return std::max<std::size_t>(20, static_cast<std::size_t>(records_.Get_Count()) + 1);
    }
    T_List<Var_Node>& Column(std::size_t k) {
        std::vector<std::unique_ptr<T_List<Var_Node>>>& columns = room_.columns;
        while (columns.size() <= k) columns.push_back(std::make_unique<T_List<Var_Node>>());
        return *columns[k];
    }

    uint8_t walk_mode_;
    uint8_t kind_;
    bool target_view_;
    std::ostream& row_;
    Row_Text& text_;
    Block_Room& room_;
    T_List<Var_Node> records_;
};

void Flow_Block::Add_Row(Var_Node& item, int row_no) {
    std::ostream& r = row_;
    const std::size_t from = text_.Size();
    Row_Out put(r);
    item.Print_Mode(3, r, row_no, Var_Print_Aux{}, 0);
    if (T_List_Save<If_Node>* refs = item.Get_If_Refer_List(); refs != nullptr && item.Get_level() != 88) {
        Sort_Noting_Change(*refs, 2);
        T_List<If_Node> merged;
        merged.Add_List(*refs, 2);
        merged.Print(2, r);
    }
    put << '\t';

    T_List<String_Node_P>& texts = room_.texts;
    if (!target_view_) {
        if (kind_ > 3) Fatal_Number("word", 86, " Put_Sub1 linkage parea 6 error  ; no  : ", kind_);
        if (T_List_Save<String_Node_P>* own = item.Get_Literal_List_If_Any()) {
            Sort_Noting_Change(*own, 1);
            texts.Add_List(*own, 1);
        }
    }

    // The columns the row fills; the target view has no column 0, and the
    // literal nodes that would go there are not kept.
    const std::size_t first = target_view_ ? 1 : 0;
    std::vector<std::size_t>& filled = room_.filled;
    T_List<Var_Node>& met_items = room_.met;
    item.Get_Literal_List_Move(walk_mode_, met_items);
    for (Var_Node* met : met_items.Elements()) {
        const bool qualifies = target_view_
                                   ? met->Get_level() != 88
                                   : (met->Is_Literal() || met->Get_sw_from_var() == 0 || met->Has_Area_Mark());
        if (qualifies) {
            const std::size_t at = static_cast<std::size_t>(met->Get_Parent_List(1, records_));
            if (at >= first) {
                T_List<Var_Node>& column = Column(at);
                if (column.Is_Empty()) filled.push_back(at);
                // A walk yields every item once, so the column never holds it yet.
                column.Add(met);
            }
        }
        if (!target_view_) {
            if (T_List_Save<String_Node_P>* reached = met->Get_Literal_List_If_Any()) texts.Add_List(*reached, 1);
        }
    }
    if (!met_items.Is_Empty()) met_items.Clear();

    if (!target_view_) {
        texts.Print(4, r);
        if (!texts.Is_Empty()) texts.Clear();
        put << '\t';
        if (T_List<Var_Node>* refer = item.Get_Refer_Var_List()) {
            Sort_Noting_Change(*refer, 1);
            refer->Print(10, r);
        }
        put << '\t';
    } else {
        if (T_List<Var_Node>* from_items = item.Get_From_Var_List()) {
            Sort_Noting_Change(*from_items, 1);
            from_items->Print(10, r);
        }
        put << '\t';
    }

    // Every column is its TAB, after its items for a filled one; the TABs of
    // a run of empty columns go out at once.
    const std::size_t count = Column_Count();
    std::sort(filled.begin(), filled.end());
    std::size_t last = first;
    for (const std::size_t k : filled) {
        Put_Tabs(put, k - last);
        T_List<Var_Node>& column = *room_.columns[k];
        column.Sort(1);
        column.Print(10, r, &kind_);
        column.Clear();
        last = k;
    }
    filled.clear();
    Put_Tabs(put, count - last);
    room_.rows.push_back(Flow_Row{from, text_.Size(), count});
}

void Flow_Block::Write(std::ostream& out, Var_Node& entry) {
    Row_Out put(out);
    entry.Print_Header(4, out);
    put << "if 参照\t";
    if (!target_view_) put << "演算式\t";
    put << (target_view_ ? "set 変数/定数\t" : "参照変数\t");
    if (!target_view_) put << "リテラル\t";
    records_.Print(12, out);
    put << '\n';
    // Rows written before a later row met a new record get its empty columns,
    // so that every row lines up with the heading.
    const std::size_t count = Column_Count();
    for (const Flow_Row& row : room_.rows) {
        put << text_.Piece(row.from, row.to);
        Put_Tabs(put, count - row.columns);
        put << '\n';
    }
    put << '\n';
}

// The stream the blocks build their rows in, with its text. Setting up a
// stream costs more than most blocks' rows, so the blocks take turns with one;
// a block built while another one is (which no print mode does) gets a stream
// of its own.
class Row_Stream {
public:
    Row_Stream() {
        if (Busy()) {
            own_ = std::make_unique<Text_Stream>();
        } else {
            Busy() = true;
        }
    }
    Row_Stream(const Row_Stream&) = delete;
    Row_Stream& operator=(const Row_Stream&) = delete;
    // The shared text is emptied (Row_Text::Release) once no block is being
    // built: at the end of the description, or of the writer while a
    // Flow_Block_Reuse lives (whose end empties it).
    ~Row_Stream() {
        if (own_) return;
        if (!flow_block_detail::Reuse_On()) Shared().text.Release();
        Busy() = false;
    }
    static void Release_Shared() { Shared().text.Release(); }
    std::ostream& Get() { return (own_ ? *own_ : Shared()).stream; }
    Row_Text& Text() { return (own_ ? *own_ : Shared()).text; }
    Block_Room& Room() { return (own_ ? *own_ : Shared()).room; }
    // Whether this is the one stream the blocks take turns with.
    bool Is_Shared() const { return !own_; }

private:
    struct Text_Stream {
        Row_Text text;
        std::ostream stream{&text};
        Block_Room room;
    };
    static bool& Busy() {
        static bool busy = false;
        return busy;
    }
    static Text_Stream& Shared() {
        static Text_Stream shared;
        return shared;
    }
    std::unique_ptr<Text_Stream> own_;
};

// The blocks written while a Flow_Block_Reuse lives, by what a block is made
// from; a block's text is kept only while the texts kept stay small.
struct Block_Key {
    const T_List<Var_Node>* items;
    const Var_Node* entry;
    uint8_t walk_mode;
    uint8_t kind;
    bool operator==(const Block_Key&) const = default;
};
struct Block_Key_Hash {
    std::size_t operator()(const Block_Key& k) const {
        const std::size_t a = std::hash<const void*>()(k.items);
        const std::size_t b = std::hash<const void*>()(k.entry);
        return a ^ (b * 0x9E3779B97F4A7C15ULL) ^ (static_cast<std::size_t>(k.walk_mode) << 8 | k.kind);
    }
};
struct Block_Text {
    std::uint64_t changes;  // the order changes seen before the block was built
    std::string text;
};
struct Block_Texts {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    int scopes = 0;
    std::uint64_t changes = 0;
    std::size_t bytes = 0;
    std::unordered_map<Block_Key, Block_Text, Block_Key_Hash> texts;
    std::vector<std::pair<const void*, int32_t>> order_before;
    // The stream a block to keep is written in first.
    Row_Text capture;
    std::ostream capture_stream{&capture};
};
Block_Texts& Kept_Blocks() {
    static Block_Texts kept;
    return kept;
}

}  // namespace

bool flow_block_detail::Reuse_On() { return Kept_Blocks().scopes > 0; }
void flow_block_detail::Note_Order_Change() { ++Kept_Blocks().changes; }
std::vector<std::pair<const void*, int32_t>>& flow_block_detail::Order_Before() { return Kept_Blocks().order_before; }

Flow_Block_Reuse::Flow_Block_Reuse() { ++Kept_Blocks().scopes; }

Flow_Block_Reuse::~Flow_Block_Reuse() {
    Block_Texts& kept = Kept_Blocks();
    if (--kept.scopes != 0) return;
    kept.texts.clear();
    kept.bytes = 0;
    kept.order_before.clear();
    kept.capture.Release();
    Row_Stream::Release_Shared();
}

void Put_Sub1(uint8_t walk_mode, std::ostream& out, int /*number*/, T_List<Var_Node>* item_list,
              T_List<Var_Node>* entry_list, uint8_t kind) {
    if (entry_list == nullptr) return;
    Row_Stream rows;
    Block_Texts& kept = Kept_Blocks();
    const bool reuse = kept.scopes > 0 && rows.Is_Shared();
    for (Var_Node* entry : entry_list->Elements()) {
        if (entry == nullptr) continue;
        const Block_Key key{item_list, entry, walk_mode, kind};
        if (reuse) {
            if (auto found = kept.texts.find(key); found != kept.texts.end()) {
                if (found->second.changes == kept.changes) {
                    Row_Out(out) << found->second.text;
                    continue;
                }
                kept.bytes -= found->second.text.size();
                kept.texts.erase(found);
            }
        }
        const std::uint64_t changes_before = kept.changes;
        Flow_Block block(walk_mode, kind, rows.Get(), rows.Text(), rows.Room());
        int row_no = 1;
        if (item_list != nullptr) {
            for (Var_Node* item : item_list->Elements()) {
                if (item != nullptr && item->Compare1(*entry, 102) == 1) block.Add_Row(*item, row_no++);
            }
        }
        // A block whose own sorts changed an order may have read a list before
        // it was sorted: it is not kept.
        if (!reuse || kept.changes != changes_before || kept.bytes >= Block_Texts::kMaxBytes) {
            block.Write(out, *entry);
            continue;
        }
        kept.capture.Clear();
        block.Write(kept.capture_stream, *entry);
        const std::string_view text = kept.capture.Piece(0, kept.capture.Size());
        Row_Out(out) << text;
        kept.bytes += text.size();
        kept.texts.emplace(key, Block_Text{changes_before, std::string(text)});
    }
}
