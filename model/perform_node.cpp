// The PERFORM entries and the PERFORM tree: ranges taken from the LABEL LIST,
// the tree's expansion below each node, and its listing and drawing.
#include "model/perform_node.h"

#include <memory>

#include "foundation/fatal.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "model/excel.h"
#include "model/label_node.h"
#include "model/node_flow.h"
#include "model/print_util.h"
#include "model/rfflow.h"
#include "platform/console.h"

namespace {

using Label_List_Node = List_Node<Label_Node>;

// A LABEL LIST of at most this many labels is read through by a lookup: for
// the few PERFORM statements of a small program that costs less than the
// ordered index the list's own search builds for every program.
constexpr std::int32_t kLabels_Read_Through = 32;

// The first label of the LABEL LIST with the word's name; a name without a
// label ends the run (the message line tells the FROM and the THRU lookup apart).
// The list's cursor is left on the label's node, as its search leaves it. A
// word that the name resolution linked to its label is looked up by the
// label's own name: the resolution matched it, in whatever case it is written.
Label_Node* Find_Label(const Word_Node* word, T_List<Label_Node>* labels, int message_line) {
    const Label_Node* linked = word->Get_Link_Label();
    Label_Node* found = Search_Label_Name(labels, linked != nullptr ? linked->Get_Name() : word->word);
    if (found == nullptr) {
        Fatal_Exit("word", message_line, "  label not found at label list error  ; label : " + *word->word, true);
    }
    return found;
}

// The label that ends the procedure of the label at the node: the next label,
// or for a section the next section; null when none follows.
const Label_Node* Label_After_Node(const Label_List_Node* n, T_List<Label_Node>* labels) {
    if (n == nullptr) return nullptr;
    const Label_List_Node* tail = labels->Get_Tail();
    const bool section = n->element->Get_Section() != 0;
    for (n = n->next; n != tail; n = n->next) {
        if (!section || n->element->Get_Section() != 0) break;
    }
    return n == tail ? nullptr : n->element;
}

// The node a search has just left the list's cursor on, when it holds the
// label found: the label's first node. Null for a list that was held before
// the search (its search gives the current label wherever the cursor stands).
const Label_List_Node* Found_Node(const T_List<Label_Node>* labels, bool held, const Label_Node* found) {
    const Label_List_Node* n = labels->Get_Cursor();
    return held || n == nullptr || n->element != found ? nullptr : n;
}

// The same for a label: its first node in the list.
const Label_Node* Label_After(const Label_Node* label, T_List<Label_Node>* labels) {
    return Label_After_Node(labels->Find_Node(label), labels);
}

}  // namespace

Label_Node* Search_Label_Name(T_List<Label_Node>* labels, const std::string* name) {
    const std::string* text = Text_Or_Empty(name);
    if (labels->Get_Hold() || labels->Get_Count() > kLabels_Read_Through) {
        Label_Node key;
        key.Set_Name(text);
        return labels->Search(&key, 1);
    }
    // The walk of the list's search from the head: a node without a label
    // ends it there, and a name not found leaves the cursor on the tail.
    for (Label_List_Node* n : labels->Nodes()) {
        Label_Node* e = n->element;
        if (e == nullptr || e->Get_Name() == text || *e->Get_Name() == *text) {
            labels->Set_Position({n, e, 0});
            return e;
        }
    }
    labels->Set_Position({labels->Get_Tail(), nullptr, 0});
    return nullptr;
}

// ---------------------------------------------------------------- Perform_Node

Perform_Node::Perform_Node() : thru_name(Null_String()) {}

void Perform_Node::Set_Line(const Word_Node* word) {
    line = word->no_line;
    line_abs = word->no_line_abs;
}

void Perform_Node::Set_From_Label(const Word_Node* word, T_List<Label_Node>* labels) {
    const bool held = labels->Get_Hold();
    from_label = Find_Label(word, labels, 2749);
    // The label's first node, which Set_Range_End reads while the list keeps
    // its shape.
    from_node = Found_Node(labels, held, from_label);
    from_shape = labels->Get_Reshaped();
    from_line = from_label->Get_Line();
    range_start = from_label->Get_Line_Abs();
    if (flow_node != nullptr) flow_node->Set_Range_Start(from_line, range_start);
}

void Perform_Node::Set_Thru_Label(const Word_Node* word, T_List<Label_Node>* labels) {
    // The label's own spelling, which the result files print.
    const Label_Node* linked = word->Get_Link_Label();
    thru_name = linked != nullptr ? linked->Get_Name() : word->word;
    const bool held = labels->Get_Hold();
    Label_Node* thru = Find_Label(word, labels, 2775);
    const Label_List_Node* thru_node = Found_Node(labels, held, thru);
    thru_line = thru->Get_Line();
    range_end = thru->Get_Line_Abs();
    if (flow_node != nullptr) flow_node->Set_Range_End(thru_line, range_end);
    // The statements of the THRU procedure belong to the range: it ends where
    // that paragraph or section ends. The THRU line stays the label's own.
    const Label_Node* next = thru_node != nullptr ? Label_After_Node(thru_node, labels) : Label_After(thru, labels);
    if (next != nullptr) range_end = next->Get_Line_Abs() - 1;
}

void Perform_Node::Set_Range_End(T_List<Label_Node>* labels) {
    if (!thru_name->empty() || from_label == nullptr) return;
    // The front end closes the list with an end section after the last word,
    // so an end label always follows; without one the range stays as it is.
    const Label_Node* next = from_node != nullptr && from_shape == labels->Get_Reshaped()
                                 ? Label_After_Node(from_node, labels)
                                 : Label_After(from_label, labels);
    if (next == nullptr) return;
    thru_line = next->Get_Line() - 1;
    range_end = next->Get_Line_Abs() - 1;
}

std::string Perform_Node::Get_Until_Text() const {
    std::string text;
    for (auto* e : until_words.Elements()) {
        text += *e->word;
        text += ' ';
    }
    return text;
}

Perform_Node& Perform_Node::Data_Copy(const Perform_Node& other) {
    from_line = other.from_line;
    range_start = other.range_start;
    line = other.line;
    line_abs = other.line_abs;
    from_label = other.from_label;
    thru_name = other.thru_name;
    thru_line = other.thru_line;
    range_end = other.range_end;
    for (auto* e : other.until_words.Elements()) until_words.Add(e);
    flow_node = other.flow_node;
    return *this;
}

int Perform_Node::Compare1(const Perform_Node&, int) const {
    platform::console_out() << " Perform_Node Compare1 該当クラスの関数をコーディングする必要がある。";
    return 0;
}

int Perform_Node::Data_Change(int, const std::string&) {
    platform::console_out()
        << " dummy 関数が呼ばれた。 Perform_Node Data_Change 該当クラスの関数をコーディングする必要がある。\n";
    return 0;
}

void Perform_Node::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode != 1) return;
    put << "    ＜＜ perform　一覧 ＞＞  \n";
    put << "no\t line no\t abs\t from label\t line no\t abs\t thru label\t line no\t abs\t until\n";
}

void Perform_Node::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    Row_Out put(out);
    if (mode == 2) return;
    if (mode != 1) Fatal_Char("word", 2735, "  Perform_Node print1 no error  ; no  : ", static_cast<char>(mode));
    const std::string name = from_label != nullptr ? *from_label->Get_Name() : std::string();
    put << n << "\t " << line << "\t " << line_abs << "\t " << name << "\t " << from_line << "\t "
        << range_start << "\t " << *thru_name << "\t " << thru_line << "\t " << range_end << "\t ";
    for (auto* e : until_words.Elements()) e->Print_Row(2, out);
    put << "\n";
}

// ---------------------------------------------------------------- Perform_Node2

Perform_Node2& Perform_Node2::Data_Copy(const Perform_Node2& other) {
    // Every field is a value or a borrowed label pointer.
    *this = other;
    return *this;
}

void Perform_Node2::Set_From(std::int32_t from, std::int32_t from_abs, Label_Node* label) {
    from_line = from;
    range_start = from_abs;
    from_label = label;
}

void Perform_Node2::Set_Thru(std::int32_t thru, std::int32_t thru_abs) {
    thru_line = thru;
    range_end = thru_abs;
}

void Perform_Node2::Set_Perform(const Perform_Node& perform) {
    from_line = perform.Get_From_Line();
    range_start = perform.Get_From_Line_Abs();
    line = perform.Get_Line();
    from_label = perform.Get_From_Label();
    thru_name = perform.Get_Thru_Name();
    thru_line = perform.Get_Thru_Line();
    range_end = perform.Get_Thru_Line_Abs();
    until_text = perform.Get_Until_Text();
}

bool Perform_Node2::Range_On_Path(const Tree_Node* node) const {
    // The tree's root (level 0) holds no PERFORM; the path ends below it.
    for (; node != nullptr && node->Get_Level() > 0; node = node->Get_Parent()) {
        const Perform_Node2& e = *const_cast<Tree_Node*>(node)->Get_Element();
        if (e.range_start == range_start && e.range_end == range_end) return true;
    }
    return false;
}

void Perform_Node2::Linkx(int mode, Tree* tree, T_List<Perform_Node>* performs, Tree_Node* node) {
    T_List<Perform_Node> inside;
    for (auto* e : performs->Elements()) {
        const std::int32_t at = e->Get_Line_Abs();
        if (at >= range_start && at <= range_end) inside.Add(e);
    }
    Perform_Node2 work;
    for (auto* e : inside.Elements()) {
        work.Set_Perform(*e);
        // A range already performed on the way down stays a leaf.
        const bool repeats = work.Range_On_Path(node);
        Tree_Node* child = tree->Add(node, &work);
        if (!repeats) child->Get_Element()->Linkx(mode, tree, performs, child);
    }
}

std::string Perform_Node2::Get_From_Name() const {
    return from_label != nullptr ? *from_label->Get_Name() : std::string();
}

std::string Perform_Node2::Get_Comment() const {
    return from_label != nullptr ? from_label->Get_Comment() : std::string();
}

std::string Perform_Node2::Get_Box_Comment() const {
    const std::string comment = Get_Comment();
    if (comment.size() < 50) return comment;
    return Cut_Text(comment, 50, Char_Length(comment, 0));
}

void Perform_Node2::Print_Flow(int mode, void* a, int, void*, int level, int position, int width, int children,
                               int first_position, int first_width, int last_position, int last_width,
                               int total_width) {
    const std::string comment = Get_Box_Comment();
    if (mode == 2) {
        auto row = [total_width](int p, int w) { return total_width + 2 - (p + w); };
        const std::string text1 = std::to_string(line) + "\t" + std::to_string(from_line) + " " + Get_From_Name() +
                                  "\t" + std::to_string(thru_line) + " " + thru_name;
        Excel* excel = static_cast<Excel*>(a);
        excel->Put_Box(level, row(position, width), width, text1, comment, until_text);
        excel->Put_Line(level, row(position, width), width, children, row(first_position, first_width),
                        first_width, row(last_position, last_width), last_width);
        return;
    }
    if (mode == 1) {
        const std::string text = std::to_string(line) + "\\n1 " + std::to_string(from_line) + " " +
                                 Get_From_Name() + "\\n1 " + comment + "\\n1 " + std::to_string(thru_line) +
                                 " " + thru_name;
        Rfflow* chart = static_cast<Rfflow*>(a);
        chart->Put_Box(level, position, width, text);
        chart->Put_Connect(level, position, width, children, first_position, first_width, last_position,
                           last_width);
        if (!until_text.empty()) chart->Put_Label(level, position, width, until_text);
        return;
    }
    Fatal_Char("word", 3060, "  Perform_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
}

void Perform_Node2::Print_Flow_Header(int mode, void* a, void*, int) {
    if (mode == 1) static_cast<Rfflow*>(a)->Put_Title();
}

void Perform_Node2::print_header(int mode, std::ostream& out, const void*) const {
    Row_Out put(out);
    if (mode != 1) return;
    Put_Right(out, "    ＜＜ perform　tree 一覧 ＞＞  ", 80);
    put << "\n";
    put << Right_Field("<回数>", 5) << ' ' << Left_Field("line no", 5) << ' ' << Left_Field("from label<line no>", 15)
        << " - " << Left_Field("thru label<line no>", 15) << ' ' << Left_Field("until", 20) << "<comment>\n";
}

void Perform_Node2::print1(int mode, std::ostream& out, int, const void*, const void*, int) const {
    Row_Out put(out);
    if (mode != 1) Fatal_Char("word", 2964, "  Perform_Node2 print1 no error  ; no  : ", static_cast<char>(mode));
    put << Left_Field(std::to_string(line), 5) << Left_Field(Get_From_Name(), 15) << "<" << from_line << "> - "
        << Left_Field(thru_name, 15) << "<" << thru_line << "> " << Left_Field(until_text, 20) << " <" << Get_Comment()
        << ">\n";
}

int Perform_Node2::Compare1(const Perform_Node2& other, int key) const {
    if (key != 1) Fatal_Number("word", 2860, "  Perform_Node2 Compare1 no error  ; no  : ", key);
    if (range_start != other.range_start) return range_start < other.range_start ? 0 : 2;
    if (range_end != other.range_end) return range_end < other.range_end ? 0 : 2;
    return 1;
}

// ---------------------------------------------------------------- the tree

void Perform_Main_End(T_List<Perform_Node>& performs, std::int32_t& line, std::int32_t& line_abs) {
    if (line_abs != 0) return;
    std::int32_t smallest = 9999999;
    std::int32_t smallest_line = 9999999;
    for (auto* e : performs.Elements()) {
        if (e->Get_From_Line_Abs() < smallest) {
            smallest = e->Get_From_Line_Abs();
            smallest_line = e->Get_From_Line();
        }
    }
    if (smallest == 9999999) smallest = smallest_line = 0;
    line_abs = smallest;
    line = smallest_line;
}

void Make_Perform_Tree(T_Tree_List_Save<Perform_Node2>& tree, T_List<Perform_Node>& performs,
                       T_List<Label_Node>& labels, std::int32_t main_end_line, std::int32_t main_end_line_abs) {
    Perform_Main_End(performs, main_end_line, main_end_line_abs);
    Perform_Node2 main_line;
    if (Label_Node* first = labels.First()) main_line.Set_From(first->Get_Line(), first->Get_Line_Abs(), first);
    main_line.Set_Thru(main_end_line, main_end_line_abs);
    Perform_Node2::Tree_Node* top = tree.Add(nullptr, &main_line);
    top->Get_Element()->Linkx(1, &tree, &performs, top);
    top->Calc_Width(0);
}
