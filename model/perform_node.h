// The two PERFORM structures of a program.
//
// Perform_Node: one PERFORM statement that names a procedure (or one INPUT or
// OUTPUT procedure of a SORT), with the range of absolute source lines that it
// performs, kept in the PERFORM LIST in source order.
//
// Perform_Node2: the element of the PERFORM TREE. The tree's first node is the
// program's main line; below every node stand the PERFORM statements that lie
// inside the range it performs, recursively, each with its own subtree, so a
// paragraph performed from two places stands under both. A PERFORM whose range
// equals the range of a node on its path from the top is added but not
// expanded: a recursive PERFORM gives a leaf, and the tree stays finite.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/templateV02.h"
#include "model/word_node.h"

class Label_Node;
class Node_Flow_Perform;

class Perform_Node : public Node_Basis {
public:
    Perform_Node();
    Perform_Node(const Perform_Node&) = delete;
    Perform_Node& operator=(const Perform_Node&) = delete;

    // ---- filled by the PERFORM and SORT analysers while they read the statement
    // The statement word's line and absolute line.
    void Set_Line(const Word_Node* word);
    void Set_Node_Flow(Node_Flow_Perform* flow) { flow_node = flow; }
    // Looks the procedure name up in the LABEL LIST (the first label of that
    // name); the label's lines start the range. A name without a label ends the
    // run.
    void Set_From_Label(const Word_Node* word, T_List<Label_Node>* labels);
    // The THRU procedure: its label's line is the THRU line, and the range ends
    // where that procedure ends, by the rule of Set_Range_End (the flow node
    // gets the label's own lines).
    void Set_Thru_Label(const Word_Node* word, T_List<Label_Node>* labels);
    void Add_Until_Word(Word_Node* word) { until_words.Add(word); }
    // Without THRU: the range ends one line before the next label (after a
    // section, before the next section).
    void Set_Range_End(T_List<Label_Node>* labels);

    // ---- readers
    std::int32_t Get_From_Line() const { return from_line; }
    std::int32_t Get_From_Line_Abs() const { return range_start; }
    std::int32_t Get_Line() const { return line; }
    std::int32_t Get_Line_Abs() const { return line_abs; }
    Label_Node* Get_From_Label() const { return from_label; }
    std::string Get_Thru_Name() const { return *thru_name; }
    std::int32_t Get_Thru_Line() const { return thru_line; }
    std::int32_t Get_Thru_Line_Abs() const { return range_end; }
    Node_Flow_Perform* Get_Node_Flow() const { return flow_node; }
    // The UNTIL words, each followed by one blank.
    std::string Get_Until_Text() const;

    // ---- element protocol
    // Every field; the UNTIL words by appending the other's word pointers.
    Perform_Node& Data_Copy(const Perform_Node& other);
    int Compare1(const Perform_Node& other, int key) const;  // stub: never compared
    int Data_Change(int code, const std::string& line);      // stub: never loaded
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* list, const void* aux, int count) const;

private:
    std::int32_t from_line = 0;
    std::int32_t range_start = 0;
    std::int32_t line = 0;
    std::int32_t line_abs = 0;
    Label_Node* from_label = nullptr;
    const std::string* thru_name;
    std::int32_t thru_line = 0;
    std::int32_t range_end = 0;
    T_List<Word_Node> until_words;  // borrowed words
    Node_Flow_Perform* flow_node = nullptr;
    // The LABEL LIST node of from_label and the list's shape count when it was
    // found: while the count stays, the node needs no second search.
    const List_Node<Label_Node>* from_node = nullptr;
    std::uint64_t from_shape = 0;
};

// T_List::Search(key, 1) over a LABEL LIST by name (a pooled text; null: the
// empty name): the first label from the head with that name, or null, with the
// list's cursor left where that search leaves it.
Label_Node* Search_Label_Name(T_List<Label_Node>* labels, const std::string* name);

class Perform_Node2 : public Node_Basis {
public:
    using Tree = T_Tree_List_Save<Perform_Node2>;
    using Tree_Node = Tree_List_Node<Perform_Node2>;
    using Node_Basis::Linkx;

    Perform_Node2() = default;

    Perform_Node2& Data_Copy(const Perform_Node2& other);
    // The main line: from the procedure division header ...
    void Set_From(std::int32_t line, std::int32_t line_abs, Label_Node* label);
    // ... up to its end.
    void Set_Thru(std::int32_t line, std::int32_t line_abs);
    // Takes over what a PERFORM LIST entry holds.
    void Set_Perform(const Perform_Node& perform);

    // Builds the subtree below the given node, whose element this is: one child
    // for every PERFORM LIST entry whose statement lies in this element's range,
    // in list order, each expanded before the next is made. The mode is 1 and
    // has no effect.
    void Linkx(int mode, Tree* tree, T_List<Perform_Node>* performs, Tree_Node* node);

    // Chart output of one node: mode 2 through the drawing-script writer (a is
    // an Excel), mode 1 through the RFFlow writer (a is an Rfflow).
    void Print_Flow(int mode, void* a, int n, void* b, int level, int position, int width, int children,
                    int first_position, int first_width, int last_position, int last_width,
                    int total_width) override;
    void Print_Flow_Header(int mode, void* a, void* b, int total_width) override;

    // Text listing of the tree.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* tree, const void* aux, int count) const;

    // Key 1: range start, then range end.
    int Compare1(const Perform_Node2& other, int key) const;
    // Key 1 orders by range start, then range end.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }

    std::int32_t Get_From_Line() const { return from_line; }
    std::int32_t Get_Range_Start() const { return range_start; }
    std::int32_t Get_Line() const { return line; }
    Label_Node* Get_From_Label() const { return from_label; }
    const std::string& Get_Thru_Name() const { return thru_name; }
    std::int32_t Get_Thru_Line() const { return thru_line; }
    std::int32_t Get_Range_End() const { return range_end; }
    const std::string& Get_Until_Text() const { return until_text; }
    // The FROM label's name and comment; empty without a label.
    std::string Get_From_Name() const;
    std::string Get_Comment() const;
    // The comment as a chart box shows it: whole below 50 bytes, else at most
    // 50 bytes from the second byte on, never splitting a double-byte character.
    std::string Get_Box_Comment() const;

private:
    // Whether a node on the path from the given node up to the top performs the
    // same range as this element.
    bool Range_On_Path(const Tree_Node* node) const;

    std::int32_t from_line = 0;
    std::int32_t range_start = 0;
    std::int32_t line = 0;
    Label_Node* from_label = nullptr;
    std::string thru_name;
    std::int32_t thru_line = 0;
    std::int32_t range_end = 0;
    std::string until_text;
};

// The end of the main line when the program has no GOBACK or STOP (line_abs 0):
// the start of the first performed range of the PERFORM LIST (the label line and
// absolute line of the smallest range start, the first of equals), or 0 and 0
// for an empty list. A line_abs already set is kept.
void Perform_Main_End(T_List<Perform_Node>& performs, std::int32_t& line, std::int32_t& line_abs);

// Builds and lays out the PERFORM TREE of a program. The main line runs from the
// first label of the LABEL LIST (the procedure division header) to the given end:
// the first GOBACK or STOP, or, when main_end_line_abs is 0, what
// Perform_Main_End finds. Without any label the main line starts at line 0 and
// its box shows no label. The tree must be empty.
void Make_Perform_Tree(T_Tree_List_Save<Perform_Node2>& tree, T_List<Perform_Node>& performs,
                       T_List<Label_Node>& labels, std::int32_t main_end_line, std::int32_t main_end_line_abs);
