// The flow-chart nodes' setters and copy: kind and lines, range, the IF branches and
// the procedure names of a PERFORM node.
#include "model/node_flow.h"

#include "foundation/string_util.h"

void Node_Flow::Set_Kind_Line(std::uint8_t kind_value, std::int32_t line_value, std::int32_t line_abs_value) {
    kind = kind_value;
    line = line_value;
    line_abs = line_abs_value;
}

void Node_Flow::Set_Range_Start(std::int32_t line_value, std::int32_t line_abs_value) {
    range_start_line = line_value;
    range_start_line_abs = line_abs_value;
}

void Node_Flow::Set_Range_End(std::int32_t line_value, std::int32_t line_abs_value) {
    range_end_line = line_value;
    range_end_line_abs = line_abs_value;
}

// Branch lines of an IF node and names of a PERFORM node are not touched, since only the fields of
// this base class are assigned.
void Node_Flow::Copy_Numbers(const Node_Flow& other) {
    kind = other.kind;
    line = other.line;
    line_abs = other.line_abs;
    range_start_line = other.range_start_line;
    range_start_line_abs = other.range_start_line_abs;
    range_end_line = other.range_end_line;
    range_end_line_abs = other.range_end_line_abs;
}

void Node_Flow_If::Set_Then(std::int32_t line_value, std::int32_t line_abs_value) {
    then_line = line_value;
    then_line_abs = line_abs_value;
}

void Node_Flow_If::Set_Else(std::int32_t line_value, std::int32_t line_abs_value) {
    else_line = line_value;
    else_line_abs = line_abs_value;
}

// Both names start at the empty text, so a getter's result can be dereferenced before any setter
// has run.
Node_Flow_Perform::Node_Flow_Perform() : from_name(Null_String()), thru_name(Null_String()) {}

void Node_Flow_Perform::Set_From_Name(const std::string* text) {
    from_name = Text_Or_Empty(text);
}

// Only the pointer is kept, so the text must outlive the node.
void Node_Flow_Perform::Set_Thru_Name(const std::string* text) {
    thru_name = Text_Or_Empty(text);
}
