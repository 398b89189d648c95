// Flow-chart nodes: one per IF, PERFORM or SORT procedure statement, with the
// statement's lines, the line range it covers and its condition words, kept in
// the program's flow list (which owns its nodes; each node owns its word list's
// nodes but not the words). Nothing reads the flow list yet: the nodes are
// built and kept until the program's list set goes.
#pragma once
#include <cstdint>
#include <string>

#include "foundation/templateV02.h"
#include "model/word_node.h"

// A program makes one node per IF or PERFORM, so they come from the node pool.
class Node_Flow : public Node_Basis {
public:
    Node_Flow() = default;
    Node_Flow(const Node_Flow&) = delete;
    Node_Flow& operator=(const Node_Flow&) = delete;

    void Set_Kind_Line(std::uint8_t kind_value, std::int32_t line_value, std::int32_t line_abs_value);
    void Set_Range_Start(std::int32_t line_value, std::int32_t line_abs_value);
    void Set_Range_End(std::int32_t line_value, std::int32_t line_abs_value);
    // Appends the word (borrowed) without a search.
    void Add_Word(Word_Node* word) { words.Add(word); }
    // Copies every number of the other node (not its words).
    void Copy_Numbers(const Node_Flow& other);

    std::uint8_t Get_Kind() const { return kind; }
    std::int32_t Get_Line() const { return line; }
    std::int32_t Get_Line_Abs() const { return line_abs; }
    std::int32_t Get_Range_Start_Line() const { return range_start_line; }
    std::int32_t Get_Range_Start_Line_Abs() const { return range_start_line_abs; }
    std::int32_t Get_Range_End_Line() const { return range_end_line; }
    std::int32_t Get_Range_End_Line_Abs() const { return range_end_line_abs; }
    T_List<Word_Node>& Get_Words() { return words; }

private:
    std::uint8_t kind = 0;
    std::int32_t line = 0;
    std::int32_t line_abs = 0;
    std::int32_t range_start_line = 0;
    std::int32_t range_start_line_abs = 0;
    std::int32_t range_end_line = 0;
    std::int32_t range_end_line_abs = 0;
    T_List<Word_Node> words;  // borrowed words
};

// The node of an IF statement: also where its THEN and ELSE branches stand.
class Node_Flow_If : public Node_Flow {
public:
    Node_Flow_If() = default;

    void Set_Then(std::int32_t line_value, std::int32_t line_abs_value);
    void Set_Else(std::int32_t line_value, std::int32_t line_abs_value);

    std::int32_t Get_Then_Line() const { return then_line; }
    std::int32_t Get_Then_Line_Abs() const { return then_line_abs; }
    std::int32_t Get_Else_Line() const { return else_line; }
    std::int32_t Get_Else_Line_Abs() const { return else_line_abs; }

private:
    std::int32_t then_line = 0;
    std::int32_t then_line_abs = 0;
    std::int32_t else_line = 0;
    std::int32_t else_line_abs = 0;
};

// The node of a PERFORM statement or of a SORT procedure: also the procedure
// names after PERFORM and after THRU or THROUGH.
class Node_Flow_Perform : public Node_Flow {
public:
    Node_Flow_Perform();

    // Pooled texts; a null pointer stands for the empty name.
    void Set_From_Name(const std::string* text);
    void Set_Thru_Name(const std::string* text);

    const std::string* Get_From_Name() const { return from_name; }
    const std::string* Get_Thru_Name() const { return thru_name; }

private:
    const std::string* from_name;
    const std::string* thru_name;
};
