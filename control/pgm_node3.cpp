// The call tree's nodes: expanding a program into the programs it calls, their
// comparison keys and listing, and drawing each node as a box with its connectors.
#include "control/pgm_node3.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/text_order.h"
#include "model/excel.h"
#include "model/pgm_node.h"
#include "model/print_util.h"
#include "model/rfflow.h"

namespace {

const char* const kModule = "vantor";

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
    // The relations of each caller in list order, so that a node finds its
    // callees without walking the whole list again.
    std::unordered_map<std::string, std::vector<Pgm_Node2*>> by_caller;
    for (Pgm_Node2* r : relations->Elements()) by_caller[r->Get_Program()].push_back(r);
    const std::vector<Pgm_Node2*> none;
    auto callees_of = [&](Tree_Node* n) -> const std::vector<Pgm_Node2*>& {
        const auto found = by_caller.find(n->Get_Element()->Get_Program());
        return found != by_caller.end() ? found->second : none;
    };

    // The programs on the path from the start node down to the node being
    // expanded; the top of the tree holds no program.
    std::unordered_map<std::string, int> on_path;
    for (Tree_Node* p = node; p != nullptr && p->Get_Level() >= 1; p = p->Get_Parent())
        ++on_path[p->Get_Element()->Get_Program()];

    // Depth first with a stack of its own: the whole subtree of one child is
    // built before the next child is added, in constant call-stack depth.
    struct Frame {
        Tree_Node* node;
        const std::vector<Pgm_Node2*>* callees;
        std::size_t next;
    };
    std::vector<Frame> path{{node, &callees_of(node), 0}};
    Pgm_Node3 work;
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.callees->size()) {
            if (path.size() > 1) --on_path[top.node->Get_Element()->Get_Program()];
            path.pop_back();
            continue;
        }
        work.Set_Relation(*(*top.callees)[top.next++]);
        Tree_Node* child = tree->Add(top.node, &work);
        int& seen = on_path[work.program];
        if (seen > 0) continue;  // a program already on the path stays a leaf
        ++seen;
        path.push_back({child, &callees_of(child), 0});
    }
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
