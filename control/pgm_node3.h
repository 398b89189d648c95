// The program call tree of a run (module "vantor"). Each node is a Pgm_Node3:
// the named program at the start node, below each program the programs it
// calls, built from the run's cross-program CALL relations (Pgm_Node2). A node
// gets a column (its level) and a band of rows (its leaves) and draws itself as
// a box with its connectors: through the drawing-script writer in mode 2 (the
// run's pgmana20.dat) or through the RFFlow chart writer in mode 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/node_basis.h"
#include "foundation/templateV02.h"
#include "foundation/text_set.h"

class Pgm_Node2;

class Pgm_Node3 : public Node_Basis {
public:
    using Tree = T_Tree_List_Save<Pgm_Node3>;
    using Tree_Node = Tree_List_Node<Pgm_Node3>;

    Pgm_Node3() = default;

    // Count, variable text, program name, title and call kind.
    void Set_Data(std::int32_t count, const std::string& var, const std::string& program, const std::string& title,
                  const std::string& control);
    // Takes the fields of a CALL relation: its count, operand name, literal,
    // title and call word.
    void Set_Relation(const Pgm_Node2& relation);
    void Inc_Count() { ++count; }

    // Expands the given node, whose element this is: one child per relation of
    // the list whose caller is this program (byte for byte), in list order, each
    // expanded before the next child is added. A child that names a program on
    // the path from the start node down to the node stays a leaf, which ends
    // every cycle of calls; so does a child without a caller's relations. A
    // callee reached from k places is expanded k times. The mode is 1.
    void Linkx(int mode, Tree* tree, T_List<Pgm_Node2>* relations, Tree_Node* node);

    // Mode 2: the box (variable text, program name, title and call kind as one
    // text of four TAB-separated fields) and its connectors through the
    // drawing-script writer, rows counted from the far end of the bands. Mode 1:
    // the box (variable text, program name and title on three lines) and its
    // connectors through the RFFlow chart writer. Any other mode ends the run.
    void Print_Flow(int mode, void* a, int n, void* b, int level, int position, int width, int children,
                    int first_position, int first_width, int last_position, int last_width,
                    int total_width) override;
    // Mode 1: the chart title; other modes draw nothing.
    void Print_Flow_Header(int mode, void* a, void* b, int total_width) override;

    // Key 1: an element without variable text first (two such are equal), then
    // program name and variable text. Key 2: key 1, then call kind. Any other
    // key ends the run.
    int Compare1(const Pgm_Node3& other, int key) const;
    // Both keys order: an entry without a variable first, then program and
    // variable; key 2 then the control.
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }

    // Mode 1: the fixed-column listing heading; other modes write nothing.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    // Mode 1 fixed columns, mode 2 TAB-separated; any other mode ends the run.
    void print1(int mode, std::ostream& out, int n, const void* tree, const void* aux, int row_count) const;

    std::int32_t Get_Count() const { return count; }
    const std::string& Get_Var() const { return var; }
    const std::string& Get_Program() const { return program; }
    const std::string& Get_Title() const { return title; }
    const std::string& Get_Control() const { return control; }

private:
    std::string var;
    std::string program;
    std::string title;
    std::string control;
};

// The CALL relations as the call tree needs them, in list order: each text
// once, and each relation as its count and the places of its calling program,
// literal, operand name, title and call word among the texts (24 bytes).
class Call_Table {
public:
    using Place = Text_Set::Place;
    struct Row {
        std::int32_t count;
        Place program;
        Place literal;
        Place var;
        Place title;
        Place control;
    };

    Call_Table() = default;
    Call_Table(const Call_Table&) = delete;
    Call_Table& operator=(const Call_Table&) = delete;

    // Appends a relation after those added before.
    void Add(const Pgm_Node2& relation);
    // The place of a text, added when it is not held yet.
    Place Place_Of(std::string_view text) { return texts_.Place_Of(text); }
    // Ends the adding: the index of the texts goes, their places stay.
    void Done() { texts_.Free_Index(); }

    std::size_t Size() const { return rows_.size(); }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    std::string_view Text(Place place) const { return texts_.At(place); }

private:
    Text_Set texts_;
    std::deque<Row> rows_;  // in blocks: a long table needs no large piece of memory
};

// Draws, in mode 2 through the drawing-script writer, the call tree that
// Make_Call_Tree builds over the same relations, byte for byte as the built
// tree's Print_Flow draws it, without building it: one walk lays out the bands
// (each node's width, its number of children and its last child), a second
// walk draws the nodes in preorder. What it holds grows with the relations
// and a few bytes a node, not with the tree's nodes and their texts.
void Draw_Call_Tree(void* writer, T_List<Pgm_Node2>& relations, const std::string& program, const std::string& title,
                    const std::string& control);
// The same over the relations of a table (which takes the start program's
// text): what it holds is the table, a few bytes a program, and a few bytes a
// node that has children.
void Draw_Call_Tree(void* writer, Call_Table& relations, const std::string& program, const std::string& title,
                    const std::string& control);

// Builds the call tree of a run into an empty tree: the start node holds the
// root program (count 1, the program name as variable text and program name,
// its description and call kind), is expanded over the relations and laid out
// from position 0.
void Make_Call_Tree(Pgm_Node3::Tree& tree, T_List<Pgm_Node2>& relations, const std::string& program,
                    const std::string& title, const std::string& control);
