// The tree lists of the container module: T_Tree_List_Save, an ordered tree
// whose Tree_List_Node nodes keep their children lists (the PERFORM tree and the
// program call tree), with the layout its charts use.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/node_basis.h"
#include "foundation/template_detail.h"
#include "foundation/template_lists.h"

template <class T>
class T_Tree_List_Save;

// One node of a tree list: its own copy of the element and its children in the
// order they were added (the children list does not own them). A tree has a
// node per PERFORM or call, so the nodes come from the node pool.
template <class T>
class Tree_List_Node : public Node_Basis {
public:
    using Node_Basis::Print_Flow;

    Tree_List_Node() = default;
    Tree_List_Node(const Tree_List_Node&) = delete;
    Tree_List_Node& operator=(const Tree_List_Node&) = delete;

    // Rewinds the child walk of this node and of every node below it.
    void Reset() {
        children_.Top();
        while (Tree_List_Node* c = children_.Next()) c->Reset();
        children_.Top();
    }

    // The preorder step: from is the node the walk comes from (null to advance).
    Tree_List_Node* Next(Tree_List_Node* from) {
        Tree_List_Node* node = this;
        for (;;) {
            if (node->parent_ != nullptr && node->parent_ == from) return node;
            Tree_List_Node* c = node->children_.Next();
            node->current_child_ = c;
            if (c != nullptr) return c;  // c is reached from node: it yields itself
            if (node->parent_ == nullptr) return nullptr;
            from = node;
            node = node->parent_;
        }
    }

    // Lays the subtree out from the given position; the result is the width.
    int Calc_Width(int position) {
        position_ = position;
        width_ = 0;
        for (Tree_List_Node* c : children_.Elements()) width_ += c->Calc_Width(position_ + width_);
        if (width_ == 0) width_ = 1;
        return width_;
    }

    // Deletes every node below this one; this node's children list keeps its
    // (now dangling) nodes until it is destroyed or cleared.
    void Delete_Children() {
        // Depth-first without recursion on the call stack: a degenerate tree of
        // any depth is freed in constant stack space.
        std::vector<Tree_List_Node*> pending;
        for (Tree_List_Node* c : children_.Elements()) pending.push_back(c);
        while (!pending.empty()) {
            Tree_List_Node* x = pending.back();
            pending.pop_back();
            for (Tree_List_Node* c : x->children_.Elements()) pending.push_back(c);
            delete x;
        }
    }

    template <class A = std::nullptr_t>
    void print_header(int mode, std::ostream& out, A aux = nullptr) {
        if (mode == 1) element_.print_header(mode, out, aux);
    }

    template <class A = std::nullptr_t>
    void print1(int mode, std::ostream& out, int n, T_Tree_List_Save<T>* tree, A aux, int count) {
        if (mode == 2) return;
        if (mode != 1) Fatal_Char(templatev02_detail::kModule, 1842, "  print no error  ; no  : ", static_cast<char>(mode));
        for (int i = 1; i < level_; ++i) out << "        ";
        out << "< ";
        if (repeat_count_ > 1) out << repeat_count_;
        out << " > ";
        element_.print1(mode, out, n, tree, aux, count);
    }

    // Hands the node with its layout to the element's chart output.
    void Print_Flow(int mode, void* a, int n, void* b, int total_width) {
        int first_position = 0, first_width = 0, last_position = 0, last_width = 0;
        if (children_.Get_Count() > 1) {
            Tree_List_Node* f = children_.First();
            Tree_List_Node* l = children_.Last();
            first_position = f->position_;
            first_width = f->width_;
            last_position = l->position_;
            last_width = l->width_;
        }
        if (mode != 1 && mode != 2) Fatal_Char(templatev02_detail::kModule, 1901, "  print no error  ; no  : ", static_cast<char>(mode));
        element_.Print_Flow(mode, a, n, b, level_, position_, width_, children_.Get_Count(), first_position,
                            first_width, last_position, last_width, total_width);
    }

    // Mode 1 forwards to the element's chart heading; other modes do nothing.
    void Print_Flow_Header(int mode, void* a, void* b, int total_width) override {
        if (mode == 1) element_.Print_Flow_Header(mode, a, b, total_width);
    }

    T* Get_Element() { return &element_; }
    int Get_Level() const { return level_; }
    int Get_Repeat_Count() const { return repeat_count_; }
    void Set_Repeat_Count(int n) { repeat_count_ = n; }
    int Get_Width() const { return width_; }
    int Get_Position() const { return position_; }
    Tree_List_Node* Get_Parent() const { return parent_; }
    T_List<Tree_List_Node>& Get_Children() { return children_; }
    int Get_Child_Count() const { return children_.Get_Count(); }
    Tree_List_Node* Get_Current_Child() const { return current_child_; }

private:
    friend class T_Tree_List_Save<T>;

    int32_t spare_ = 0;
    int32_t level_ = 0;
    int32_t repeat_count_ = 1;
    int32_t width_ = 0;
    Tree_List_Node* parent_ = nullptr;
    int32_t position_ = 0;
    T_List<Tree_List_Node> children_;
    T element_{};
    Tree_List_Node* current_child_ = nullptr;
};

// An ordered tree whose nodes keep their children lists: the PERFORM tree and
// the program call tree.
template <class T>
class T_Tree_List_Save {
public:
    using Node = Tree_List_Node<T>;

    T_Tree_List_Save() {
        walk_node_ = &root_;
        root_.Reset();
    }
    T_Tree_List_Save(const T_Tree_List_Save&) = delete;
    T_Tree_List_Save& operator=(const T_Tree_List_Save&) = delete;
    ~T_Tree_List_Save() {
        if (node_count_ != 0) root_.Delete_Children();
    }

    // A node holding a copy of the element, under the parent; the first node of
    // the tree always goes under the root.
    Node* Add(Node* parent, T* element) {
        Node* n = templatev02_detail::make<Node>(1979);
        templatev02_detail::copy_into(n->element_, *element);
        if (node_count_ == 0) {
            parent = &root_;
            first_node_ = n;
        } else if (parent == nullptr) {
            parent = &root_;
        }
        n->level_ = parent->level_ + 1;
        n->parent_ = parent;
        parent->children_.Add(n);
        ++node_count_;
        if (n->level_ > max_level_) max_level_ = n->level_;
        return n;
    }
    Node* Add_Node(T* element, Node* parent) { return Add(parent, element); }

    // Indented listing of every node in preorder.
    template <class A = std::nullptr_t>
    void Print(int mode, std::ostream& out, A aux = nullptr) {
        Start_Walk();
        if (walk_node_ != nullptr) walk_node_->print_header(mode, out, aux);
        int n = 1;
        while (walk_node_ != nullptr) {
            walk_node_->print1(mode, out, n, this, aux, 0);
            ++n;
            walk_node_ = walk_node_->Next(nullptr);
        }
    }

    // Chart output of every node in preorder.
    void Print_Flow(int mode, void* a, void* b = nullptr) {
        int w = first_node_ != nullptr ? first_node_->width_ : 0;
        Start_Walk();
        if (walk_node_ != nullptr) walk_node_->Print_Flow_Header(mode, a, b, w);
        int n = 1;
        while (walk_node_ != nullptr) {
            walk_node_->Print_Flow(mode, a, n, b, w);
            ++n;
            walk_node_ = walk_node_->Next(nullptr);
        }
    }

    Node* Get_Root() { return &root_; }
    Node* Get_First_Node() const { return first_node_; }
    int Get_Node_Count() const { return node_count_; }
    int Get_Max_Level() const { return max_level_; }
    const std::string& Get_Name() const { return name_; }
    void Set_Name(const std::string& name) { name_ = name; }
    Node* Get_Walk_Node() const { return walk_node_; }
    void Set_Walk_Node(Node* n) { walk_node_ = n; }

private:
    void Start_Walk() {
        walk_node_ = &root_;
        root_.Reset();
        walk_node_ = root_.Next(nullptr);
    }

    int32_t max_level_ = 0;
    int32_t node_count_ = 0;
    Node root_;
    std::string name_ = " ";
    Node* first_node_ = nullptr;
    Node* walk_node_ = nullptr;
};

