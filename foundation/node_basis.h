// The root class of every element that the containers hold, and of the word
// classes. Its three virtual slots are the only virtual operations of an element;
// everything else the containers need of an element (Compare1, Data_Change,
// print_header, print1, list_process1, Set_Title, Data_Copy, Make_Line,
// Get_info) is called directly through the template parameter.
//
// Elements are made and freed by the thousand for every program (entries,
// keys, copies for the run's lists), so every element class takes its memory
// from the node pool.
#pragma once
#include <cstdint>

#include "foundation/node_pool.h"

class Node_Basis : public Pooled_Allocation {
public:
    Node_Basis() = default;
    Node_Basis(const Node_Basis&) = default;
    Node_Basis& operator=(const Node_Basis&) = default;
    // Virtual, so that an element deleted through its base is destroyed whole.
    virtual ~Node_Basis() = default;

    // Slot 0: expands the element (the call tree uses it to add callees).
    virtual void Linkx();

    // Slot 1: draws one node of a chart. a is the chart writer, b a pass-through
    // value; then the node's level, position and width, its number of children,
    // the position and width of its first and its last child, and the width of
    // the tree's first node.
    virtual void Print_Flow(int mode, void* a, int n, void* b, int level, int position, int width,
                            int children, int first_position, int first_width, int last_position,
                            int last_width, int total_width);

    // Slot 2: draws the heading of a chart.
    virtual void Print_Flow_Header(int mode, void* a, void* b, int total_width);

    // General occurrence count of the element classes; 0 at construction.
    int32_t count = 0;
};
