// The call tree's nodes: expanding a program into the programs it calls, their
// comparison keys and listing, and drawing each node as a box with its connectors.
#include "control/pgm_node3.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/list_store.h"
#include "foundation/text_order.h"
#include "model/excel.h"
#include "model/pgm_node.h"
#include "model/print_util.h"
#include "model/rfflow.h"

namespace {

const char* const kModule = "vantor";

// The expansion of a call tree node over the CALL relations of a table, as a
// walk: below a program, one child per relation whose caller is that program
// (byte for byte), in list order, the whole subtree of each child before the
// next. A child that names a program on the path from the start node down to
// it stays a leaf, which ends every cycle of calls. Depth first with a stack
// of its own, in constant call-stack depth. The programs (every calling
// program and literal) are numbered, so that the relations of a caller and
// the programs on the path are found by number.
class Callee_Walk {
public:
    explicit Callee_Walk(const Call_Table& table) : table_(table) {
        for (std::size_t i = 0; i < table.Size(); ++i) {
            programs_.push_back(table[i].program);
            programs_.push_back(table[i].literal);
        }
        std::sort(programs_.begin(), programs_.end());
        programs_.erase(std::unique(programs_.begin(), programs_.end()), programs_.end());
        programs_.shrink_to_fit();
        // The relations by their callers' numbers, each caller's in list order.
        first_.assign(programs_.size() + 1, 0);
        for (std::size_t i = 0; i < table.Size(); ++i) ++first_[Number_Of_Named(table[i].program) + 1];
        for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
        by_caller_.resize(table.Size());
        std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
        for (std::size_t i = 0; i < table.Size(); ++i)
            by_caller_[next[Number_Of_Named(table[i].program)]++] = static_cast<std::uint32_t>(i);
    }

    // Walks below the last program of the path (the places of the programs
    // from the start node down to the node expanded): child(row, opens) for
    // each child in preorder, opens when its own children follow; end() when
    // the children of an opened child, and at last those of the node, are done.
    template <class Child, class End>
    void Run(const std::vector<Call_Table::Place>& path, Child child, End end) const {
        std::vector<std::int32_t> on_path(programs_.size(), 0);
        for (Call_Table::Place p : path) {
            const std::int32_t k = Number_Of(p);
            if (k >= 0) ++on_path[static_cast<std::size_t>(k)];
        }
        std::vector<Frame> stack{Frame_Of(Number_Of(path.back()))};
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.end) {
                if (stack.size() > 1) --on_path[static_cast<std::size_t>(top.program)];
                stack.pop_back();
                end();
                continue;
            }
            const std::size_t row = *top.next++;
            const std::size_t callee = Number_Of_Named(table_[row].literal);
            std::int32_t& seen = on_path[callee];
            const Frame below = seen == 0 ? Frame_Of(static_cast<std::int32_t>(callee)) : Frame{};
            // A callee on the path, or one without relations of its own, stays a leaf.
            const bool opens = below.next != below.end;
            child(row, opens);
            if (!opens) continue;
            ++seen;
            stack.push_back(below);
        }
    }

private:
    // The relations below one program still to walk.
    struct Frame {
        const std::uint32_t* next = nullptr;
        const std::uint32_t* end = nullptr;
        std::int32_t program = -1;
    };

    // The number of a program that a relation names.
    std::size_t Number_Of_Named(Call_Table::Place place) const {
        return static_cast<std::size_t>(std::lower_bound(programs_.begin(), programs_.end(), place) - programs_.begin());
    }
    // The number of a program, -1 for a text that no relation names as a program.
    std::int32_t Number_Of(Call_Table::Place place) const {
        const auto it = std::lower_bound(programs_.begin(), programs_.end(), place);
        return it != programs_.end() && *it == place ? static_cast<std::int32_t>(it - programs_.begin()) : -1;
    }

    // The relations whose caller is the program, as a frame of the walk.
    Frame Frame_Of(std::int32_t program) const {
        if (program < 0) return Frame{};
        const std::uint32_t* base = by_caller_.data();
        const std::size_t k = static_cast<std::size_t>(program);
        return Frame{base + first_[k], base + first_[k + 1], program};
    }

    const Call_Table& table_;
    std::vector<Call_Table::Place> programs_;  // the programs' places, ascending: a program's number is its index
    std::vector<std::uint32_t> first_;        // by number: the first of its relations in by_caller_
    std::vector<std::uint32_t> by_caller_;    // the rows by their callers' numbers, in list order
};

// The texts of a table's row as a call tree node's element.
class Node_Texts {
public:
    void Set(Pgm_Node3& element, const Call_Table& table, const Call_Table::Row& row) {
        var_.assign(table.Text(row.var));
        program_.assign(table.Text(row.literal));
        title_.assign(table.Text(row.title));
        control_.assign(table.Text(row.control));
        element.Set_Data(row.count, var_, program_, title_, control_);
    }

private:
    std::string var_, program_, title_, control_;
};

void Fill_Table(Call_Table& table, T_List<Pgm_Node2>& relations) {
    for (const Pgm_Node2* r : relations.Elements()) table.Add(*r);
}

}  // namespace

void Call_Table::Add(const Pgm_Node2& relation) {
    rows_.push_back({relation.Get_Count(), Place_Of(relation.Get_Program()), Place_Of(relation.Get_Literal()),
                     Place_Of(relation.Get_Var()), Place_Of(relation.Get_Title()), Place_Of(relation.Get_Control())});
}

void Pgm_Node3::Set_Data(std::int32_t count_value, const std::string& var_text, const std::string& program_name,
                         const std::string& title_text, const std::string& control_text) {
    count = count_value;
    var = var_text;
    program = program_name;
    title = title_text;
    control = control_text;
}

void Pgm_Node3::Set_Relation(const Pgm_Node2& relation) {
    Set_Data(relation.Get_Count(), relation.Get_Var(), relation.Get_Literal(), relation.Get_Title(),
             relation.Get_Control());
}

void Pgm_Node3::Linkx(int, Tree* tree, T_List<Pgm_Node2>* relations, Tree_Node* node) {
    Call_Table table;
    Fill_Table(table, *relations);
    // The programs on the path from the start node down to the node, the node's
    // own last; the top of the tree holds no program.
    std::vector<Call_Table::Place> path;
    for (Tree_Node* p = node; p != nullptr && p->Get_Level() >= 1; p = p->Get_Parent())
        path.insert(path.begin(), table.Place_Of(p->Get_Element()->Get_Program()));
    table.Done();
    std::vector<Tree_Node*> parents{node};
    Pgm_Node3 work;
    Node_Texts texts;
    Callee_Walk(table).Run(
        path,
        [&](std::size_t row, bool opens) {
            texts.Set(work, table, table[row]);
            Tree_Node* child = tree->Add(parents.back(), &work);
            if (opens) parents.push_back(child);
        },
        [&] { parents.pop_back(); });
}

void Pgm_Node3::Print_Flow(int mode, void* a, int, void*, int level, int position, int width, int children,
                           int first_position, int first_width, int last_position, int last_width,
                           int total_width) {
    if (mode == 2) {
        // Rows count from the far end of the bands: the start node has row 2,
        // and of two siblings the earlier one has the higher rows.
        auto row = [total_width](int p, int w) { return total_width + 2 - (p + w); };
        Excel* excel = static_cast<Excel*>(a);
        excel->Put_Box(level, row(position, width), width, var + "\t" + program + "\t" + title + "\t" + control, "",
                       "");
        excel->Put_Line(level, row(position, width), width, children, row(first_position, first_width), first_width,
                        row(last_position, last_width), last_width);
        return;
    }
    if (mode == 1) {
        Rfflow* chart = static_cast<Rfflow*>(a);
        chart->Put_Box(level, position, width, var + "\\n1 " + program + "\\n1 " + title);
        chart->Put_Connect(level, position, width, children, first_position, first_width, last_position, last_width);
        return;
    }
    Fatal_Char(kModule, 511, "  print no error  ; no  : ", static_cast<char>(mode));
}

void Pgm_Node3::Print_Flow_Header(int mode, void* a, void*, int) {
    if (mode == 1) static_cast<Rfflow*>(a)->Put_Title();
}

int Pgm_Node3::Compare1(const Pgm_Node3& other, int key) const {
    if (key != 1 && key != 2) Fatal_Char(kModule, 337, "  compare no error  ; no  : ", static_cast<char>(key));
    int r;
    if (var.empty() && other.var.empty()) {
        r = 1;
    } else if (var.empty()) {
        r = 0;
    } else if (other.var.empty()) {
        r = 2;
    } else {
        r = Text_Order({{program, other.program}, {var, other.var}});
    }
    if (r != 1 || key == 1) return r;
    return Text_Order(control, other.control);
}

void Pgm_Node3::print_header(int mode, std::ostream& out, const void*) const {
    if (mode != 1) return;
    Put_Right(out, "    ＜＜ program　一覧 ＞＞  ", 80);
    out << "\n"
        << Right_Field("no", 5) << ' ' << Left_Field("変数", 10) << ' ' << Left_Field("リテラル", 10) << ' '
        << Left_Field("name", 30) << ' ' << ' ' << Right_Field("cnt", 10) << "\n";
}

void Pgm_Node3::print1(int mode, std::ostream& out, int n, const void*, const void*, int) const {
    switch (mode) {
    case 1:
        out << Right_Field(n, 5) << ' ' << Left_Field(var, 10) << ' ' << Left_Field(program, 10) << ' '
            << Left_Field(title, 30) << ' ' << Left_Field(std::to_string(count), 10) << "\n";
        return;
    case 2:
        out << n << '\t' << var << '\t' << program << '\t' << title << '\t' << count << "\n";
        return;
    default:
        Fatal_Char(kModule, 444, "  print no error  ; no  : ", static_cast<char>(mode));
    }
}

void Make_Call_Tree(Pgm_Node3::Tree& tree, T_List<Pgm_Node2>& relations, const std::string& program,
                    const std::string& title, const std::string& control) {
    tree.Set_Name("PGM_Node3 TREE");
    Pgm_Node3 root;
    root.Set_Data(1, program, program, title, control);
    // The tree is empty: the start node goes under its top at level 1.
    Pgm_Node3::Tree_Node* start = tree.Add(nullptr, &root);
    start->Get_Element()->Linkx(1, &tree, &relations, start);
    start->Calc_Width(0);
}

namespace {

// The layout of a node with children, by their preorder: the width of its band
// of leaves, its number of children and the widths of its first and last child.
// A node's children share its band in their order; a leaf has width 1.
struct Layout {
    std::int32_t width = 0;
    std::int32_t children = 0;
    std::int32_t first_width = 0;
    std::int32_t last_width = 0;
};

}  // namespace

void Draw_Call_Tree(void* writer, Call_Table& table, const std::string& program, const std::string& title,
                    const std::string& control) {
    const std::vector<Call_Table::Place> path{table.Place_Of(program)};
    table.Done();
    const Callee_Walk walk(table);

    // The layout of the start node and of every node with children, in preorder.
    std::deque<Layout> layout(1);
    {
        std::vector<std::size_t> open{0};  // the nodes whose children are being walked
        auto add_child = [&](std::int32_t width) {
            Layout& parent = layout[open.back()];
            parent.width += width;
            if (parent.children == 1) parent.first_width = width;
            parent.last_width = width;
        };
        walk.Run(
            path,
            [&](std::size_t, bool opens) {
                ++layout[open.back()].children;
                if (opens) {
                    open.push_back(layout.size());
                    layout.emplace_back();
                } else {
                    add_child(1);
                }
            },
            [&] {
                const std::size_t n = open.back();
                open.pop_back();
                if (layout[n].width == 0) layout[n].width = 1;
                if (!open.empty()) add_child(layout[n].width);
            });
    }

    // The drawing, in preorder: each node at the next free position of its
    // parent's band, one level below it.
    const int total_width = layout[0].width;
    int number = 0;
    Pgm_Node3 work;
    auto draw = [&](int level, int position, const Layout& node) {
        int first_position = 0, first_width = 0, last_position = 0, last_width = 0;
        if (node.children > 1) {
            first_position = position;
            first_width = node.first_width;
            last_position = position + node.width - node.last_width;
            last_width = node.last_width;
        }
        work.Print_Flow(2, writer, ++number, nullptr, level, position, node.width, node.children, first_position,
                        first_width, last_position, last_width, total_width);
    };
    struct Band {
        int level;
        int next_position;
    };
    const Layout leaf{1, 0, 0, 0};
    std::size_t opened = 0;
    work.Set_Data(1, program, program, title, control);
    draw(1, 0, layout[0]);
    std::vector<Band> bands{{1, 0}};
    Node_Texts texts;
    walk.Run(
        path,
        [&](std::size_t row, bool opens) {
            const Layout& node = opens ? layout[++opened] : leaf;
            Band& parent = bands.back();
            const int position = parent.next_position;
            parent.next_position += node.width;
            const int level = parent.level + 1;
            texts.Set(work, table, table[row]);
            draw(level, position, node);
            if (opens) bands.push_back({level, position});
        },
        [&] { bands.pop_back(); });
}

void Draw_Call_Tree(void* writer, T_List<Pgm_Node2>& relations, const std::string& program, const std::string& title,
                    const std::string& control) {
    Call_Table table;
    Fill_Table(table, relations);
    Draw_Call_Tree(writer, table, program, title, control);
}

