// The call tree's nodes: expanding a program into the programs it calls, their
// comparison keys and listing, and drawing each node as a box with its connectors.
#include "control/pgm_node3.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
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

// One CALL relation as the walk sees it: its calling and called programs (views
// of texts that outlive the walk) and its place in the list.
struct Relation_Ref {
    std::string_view program;
    std::string_view literal;
    std::size_t place;
};

// The relations of a list in list order, and their views.
std::vector<const Pgm_Node2*> Elements_Of(T_List<Pgm_Node2>& relations) {
    std::vector<const Pgm_Node2*> elements;
    for (const Pgm_Node2* r : relations.Elements()) elements.push_back(r);
    return elements;
}

std::vector<Relation_Ref> Refs_Of(const std::vector<const Pgm_Node2*>& elements) {
    std::vector<Relation_Ref> refs;
    refs.reserve(elements.size());
    for (const Pgm_Node2* r : elements) refs.push_back({r->Get_Program(), r->Get_Literal(), refs.size()});
    return refs;
}

// The views of relations held as their records: the texts lie in the records' bytes.
std::vector<Relation_Ref> Refs_Of(const T_List_Records<Pgm_Node2>& records) {
    struct Fields {
        Pgm_Node2 element;
        Relation_Ref ref;
    } fields;
    auto watch = [](void* context, const std::string& field, std::string_view bytes) {
        Fields& f = *static_cast<Fields*>(context);
        if (&field == &f.element.Get_Program()) f.ref.program = bytes;
        if (&field == &f.element.Get_Literal()) f.ref.literal = bytes;
    };
    std::vector<Relation_Ref> refs;
    refs.reserve(records.Size());
    for (std::size_t i = 0; i < records.Size(); ++i) {
        fields.ref = {{}, {}, i};
        records.Read(i, fields.element, watch, &fields);
        refs.push_back(fields.ref);
    }
    return refs;
}

// The expansion of a call tree node over the run's CALL relations, as a walk:
// below a program, one child per relation whose caller is that program (byte
// for byte), in list order, the whole subtree of each child before the next.
// A child that names a program on the path from the start node down to it
// stays a leaf, which ends every cycle of calls. Depth first with a stack of
// its own, in constant call-stack depth.
class Callee_Walk {
public:
    // The relations by their callers, each caller's in list order (by place,
    // which needs no room of a stable sort).
    explicit Callee_Walk(std::vector<Relation_Ref> refs) : by_caller_(std::move(refs)) {
        std::sort(by_caller_.begin(), by_caller_.end(), [](const Relation_Ref& a, const Relation_Ref& b) {
            return a.program != b.program ? a.program < b.program : a.place < b.place;
        });
    }

    // Walks below the last program of the path (the programs from the start
    // node down to the node expanded): child(relation, expanded) for each child
    // in preorder, expanded when its own children follow; end() when the
    // children of an expanded child, and at last those of the node, are done.
    template <class Child, class End>
    void Run(const std::vector<std::string_view>& path, Child child, End end) const {
        std::unordered_map<std::string_view, int> on_path;
        for (std::string_view p : path) ++on_path[p];
        std::vector<Frame> stack{Frame_Of(path.back())};
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.end) {
                if (stack.size() > 1) --on_path[top.program];
                stack.pop_back();
                end();
                continue;
            }
            const Relation_Ref& relation = *top.next++;
            int& seen = on_path[relation.literal];
            const bool expanded = seen == 0;
            child(relation, expanded);
            if (!expanded) continue;
            ++seen;
            stack.push_back(Frame_Of(relation.literal));
        }
    }

private:
    // The relations below one program still to walk.
    struct Frame {
        const Relation_Ref* next;
        const Relation_Ref* end;
        std::string_view program;
    };

    static bool By_Caller(const Relation_Ref& a, const Relation_Ref& b) { return a.program < b.program; }

    // The relations whose caller is the program, as a frame of the walk.
    Frame Frame_Of(std::string_view program) const {
        const auto range = std::equal_range(by_caller_.begin(), by_caller_.end(), Relation_Ref{program, {}, 0}, By_Caller);
        const Relation_Ref* base = by_caller_.data();
        return Frame{base + (range.first - by_caller_.begin()), base + (range.second - by_caller_.begin()), program};
    }

    std::vector<Relation_Ref> by_caller_;
};
}  // namespace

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
    // The programs on the path from the start node down to the node, the node's
    // own last; the top of the tree holds no program.
    std::vector<std::string_view> path;
    for (Tree_Node* p = node; p != nullptr && p->Get_Level() >= 1; p = p->Get_Parent())
        path.insert(path.begin(), p->Get_Element()->Get_Program());
    std::vector<Tree_Node*> parents{node};
    Pgm_Node3 work;
    const std::vector<const Pgm_Node2*> elements = Elements_Of(*relations);
    Callee_Walk(Refs_Of(elements)).Run(
        path,
        [&](const Relation_Ref& relation, bool expanded) {
            work.Set_Relation(*elements[relation.place]);
            Tree_Node* child = tree->Add(parents.back(), &work);
            if (expanded) parents.push_back(child);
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

// Draw_Call_Tree over the walk of the relations; relation_at gives the relation
// of a place in the list.
template <class Relation_At>
void Draw_Walk(void* writer, const Callee_Walk& walk, Relation_At relation_at, const std::string& program,
               const std::string& title, const std::string& control) {
    const std::vector<std::string_view> path{program};

    // The layout, by preorder number (the start node 0): the width of each
    // node's band of leaves, its number of children and the number of its last
    // child. A node's children share its band in their order.
    struct Layout {
        std::int32_t width = 0;
        std::int32_t children = 0;
        std::int32_t last_child = 0;
    };
    std::vector<Layout> layout(1);
    {
        std::vector<std::size_t> open{0};  // the nodes whose children are being walked
        auto add_child = [&](std::size_t parent, std::size_t child) {
            ++layout[parent].children;
            layout[parent].last_child = static_cast<std::int32_t>(child);
        };
        walk.Run(
            path,
            [&](const Relation_Ref&, bool expanded) {
                const std::size_t n = layout.size();
                layout.emplace_back();
                add_child(open.back(), n);
                if (expanded) {
                    open.push_back(n);
                } else {
                    layout[n].width = 1;
                    ++layout[open.back()].width;
                }
            },
            [&] {
                const std::size_t n = open.back();
                open.pop_back();
                if (layout[n].width == 0) layout[n].width = 1;
                if (!open.empty()) layout[open.back()].width += layout[n].width;
            });
    }

    // The drawing, in preorder: each node at the next free position of its
    // parent's band, one level below it.
    const int total_width = layout[0].width;
    std::size_t n = 0;
    Pgm_Node3 work;
    auto draw = [&](int level, int position) {
        const Layout& node = layout[n];
        int first_position = 0, first_width = 0, last_position = 0, last_width = 0;
        if (node.children > 1) {
            const Layout& last = layout[static_cast<std::size_t>(node.last_child)];
            first_position = position;
            first_width = layout[n + 1].width;
            last_position = position + node.width - last.width;
            last_width = last.width;
        }
        work.Print_Flow(2, writer, static_cast<int>(n) + 1, nullptr, level, position, node.width, node.children,
                        first_position, first_width, last_position, last_width, total_width);
    };
    struct Band {
        int level;
        int next_position;
    };
    work.Set_Data(1, program, program, title, control);
    draw(1, 0);
    std::vector<Band> bands{{1, 0}};
    walk.Run(
        path,
        [&](const Relation_Ref& relation, bool expanded) {
            ++n;
            Band& parent = bands.back();
            const int position = parent.next_position;
            parent.next_position += layout[n].width;
            const int level = parent.level + 1;
            work.Set_Relation(relation_at(relation.place));
            draw(level, position);
            if (expanded) bands.push_back({level, position});
        },
        [&] { bands.pop_back(); });
}

}  // namespace

void Draw_Call_Tree(void* writer, T_List<Pgm_Node2>& relations, const std::string& program, const std::string& title,
                    const std::string& control) {
    const std::vector<const Pgm_Node2*> elements = Elements_Of(relations);
    Draw_Walk(
        writer, Callee_Walk(Refs_Of(elements)), [&](std::size_t place) -> const Pgm_Node2& { return *elements[place]; },
        program, title, control);
}

void Draw_Call_Tree(void* writer, const T_List_Records<Pgm_Node2>& relations, const std::string& program,
                    const std::string& title, const std::string& control) {
    Pgm_Node2 element;
    Draw_Walk(
        writer, Callee_Walk(Refs_Of(relations)),
        [&](std::size_t place) -> const Pgm_Node2& {
            relations.Read(place, element);
            return element;
        },
        program, title, control);
}
