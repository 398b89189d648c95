// The container module: linked lists (T_List, T_List_Save), stacks of copies
// (T_Stack_Save), sorted trees (T_Tree, T_Tree_Save) and tree lists
// (T_Tree_List_Save with Tree_List_Node).
//
// The containers call the element protocol directly through the template
// parameter; a member that is never called is never instantiated, so an element
// class needs only what its containers' used members call:
//   int  Compare1(const T& other, int key)        0 before, 1 equal, 2 after
//   int  Data_Change(int code, const std::string& line)   1: the element is complete
//   void print_header(int mode, std::ostream& out, A aux)
//   void print1(int mode, std::ostream& out, int n, C* container, A aux, int count)
//   void list_process1(int mode, T_List<T>& target, A a, B b, C c)
//   void Set_Title(Table* table)
//   T&   Data_Copy(const T& source)      (operator= is used when the class has none)
//   std::string Make_Line()              the line a table save appends; empty: none
//   void Get_info(T& source, char mode, const std::string& path)
// Elements are handed over as pointers, lists and trees as references.
#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <new>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/node_basis.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace templatev02_detail {

inline constexpr const char* kModule = "templateV02";
// Longest piece of a table line handed to Data_Change.
inline constexpr std::size_t kTableLine = 199;

// new that reports a shortage in the module's memory message.
template <class X, class... Args>
X* make(int line, Args&&... args) {
    X* p = new (std::nothrow) X(std::forward<Args>(args)...);
    if (p == nullptr) Fatal_Memory(kModule, line, sizeof(X));
    return p;
}

// The element's own copy operation, or its assignment when it has none.
template <class T>
void copy_into(T& target, const T& source) {
    if constexpr (requires(T& t, const T& s) { t.Data_Copy(s); }) {
        target.Data_Copy(source);
    } else {
        target = source;
    }
}

// A new element copied from the source (default construction, then the copy).
template <class T>
T* make_copy(int line, const T& source) {
    T* p = make<T>(line);
    copy_into(*p, source);
    return p;
}

// Cuts one line of a table file into the pieces handed to Data_Change: at most
// 199 bytes each, never splitting a double-byte character. An empty line is one
// empty piece.
template <class F>
void for_each_piece(const std::string& line, F&& f) {
    if (line.empty()) {
        f(line);
        return;
    }
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end = pos;
        while (end < line.size()) {
            unsigned char c = static_cast<unsigned char>(line[end]);
            // A lead byte that ends the line has no trail byte: it is one byte, as
            // every reader of the line counts it, so a line of 199 bytes stays whole.
            bool lead = platform::is_sjis_lead(c);
            std::size_t len = lead && end + 1 < line.size() ? 2 : 1;
            if (end + len - pos > kTableLine) break;
            end += len;
        }
        if (end == pos) end = pos + 1;  // cannot happen with a limit above 1
        f(line.substr(pos, end - pos));
        pos = end;
    }
}

// The table-file failure: " :  dat file  cannot open " and the file name, no
// pause, exit code 2.
[[noreturn]] void open_failure(int line, const std::string& file_name);

// Opens a table file; a failure ends the run at once with the module's message.
void open_table(std::ifstream& in, int line, const std::string& file_name);

// True when the file exists, is not empty and its last byte is not a line feed.
bool ends_without_line_end(const std::string& file_name);

// Reads a table file and hands every piece of every line to f, then the closing
// call with code 9999 is the caller's.
template <class F>
void read_table(int line, const std::string& file_name, F&& f) {
    std::ifstream in;
    open_table(in, line, file_name);
    std::string text;
    while (platform::read_text_line(in, text)) for_each_piece(text, f);
}

}  // namespace templatev02_detail

// ---------------------------------------------------------------- lists

template <class T>
struct List_Node {
    int32_t count = 1;  // occurrence count of the element in this list
    T* element = nullptr;
    List_Node* next = nullptr;
    List_Node* previous = nullptr;
};

// A saved walk position of a list: what a caller keeps around a call that may
// walk the same list.
template <class T>
struct List_Position {
    List_Node<T>* cursor = nullptr;
    T* current = nullptr;
    uint8_t hold = 0;
};

// A read-only walk between a list's sentinels, as a range for a range-for: it
// holds its own node and never touches the list's cursor, current element or
// hold flag, so it may run inside any other walk of the same list. The
// elements yields the element pointers (null where a node holds none), the
// nodes range the nodes themselves (count, element). A node may not be
// removed while a walk stands on it; appending at the tail is safe, and the
// new nodes are walked too.
template <class T, bool Elements>
class List_Walk {
public:
    using Node = List_Node<T>;
    class Iterator {
    public:
        explicit Iterator(Node* n) : node_(n) {}
        auto operator*() const {
            if constexpr (Elements) {
                return node_->element;
            } else {
                return node_;
            }
        }
        Iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }
        bool operator!=(const Iterator& other) const { return node_ != other.node_; }

    private:
        Node* node_;
    };
    List_Walk(Node* first, Node* end) : first_(first), end_(end) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(end_); }

private:
    Node* first_;
    Node* end_;
};

template <class T>
class T_List {
public:
    using Node = List_Node<T>;
    using Position = List_Position<T>;

    T_List() { Make_Sentinels(); }
    // A copy holds the same element pointers with their counts (see operator=).
    T_List(const T_List& other) : T_List() { *this = other; }
    ~T_List() {
        if (keep_nodes_) return;
        if (owns_elements_) {
            for (T* e : Elements()) delete e;
        }
        Free_Nodes();
    }

    // Takes the other's name and appends every element pointer of the other list
    // with its occurrence count.
    T_List& operator=(const T_List& other) {
        if (this == &other) return *this;
        name_ = other.name_;
        for (Node* n : other.Nodes()) {
            Add(n->element);
            new_node_->count = n->count;
        }
        return *this;
    }

    // ---- name, flags, counts
    const std::string& Get_Name() const { return name_; }
    void Set_Name(const std::string& name) { name_ = name; }
    int32_t Get_Count() const { return count_; }  // elements appended since construction or Clear
    bool Is_Empty() const { return head_->next == tail_; }
    void Set_Owns_Elements(bool on) { owns_elements_ = on ? 1 : 0; }
    bool Get_Owns_Elements() const { return owns_elements_ != 0; }
    void Set_Keep_Nodes(bool on) { keep_nodes_ = on ? 1 : 0; }
    // The next step yields the current element again.
    void Set_Hold() { hold_ = 1; }
    void Set_Hold(bool on) { hold_ = on ? 1 : 0; }
    bool Get_Hold() const { return hold_ != 0; }

    // ---- walking
    void Top() { cursor_ = head_; }
    T* Next() {
        if (hold_) {
            hold_ = 0;
            return current_;
        }
        return Step(tail_, &Node::next);
    }
    // Puts the cursor on the tail sentinel, so that Prev starts at the last element.
    void Bottom() { cursor_ = tail_; }
    // One step backward, the mirror of Next without the hold flag, which it
    // neither reads nor changes: at the head the walk stays there with null.
    T* Prev() { return Step(head_, &Node::previous); }
    T* First() {
        current_ = Is_Empty() ? nullptr : head_->next->element;
        return current_;
    }
    T* Last() {
        current_ = Is_Empty() ? nullptr : tail_->previous->element;
        return current_;
    }
    T* Get_Current() const { return current_; }
    Node* Get_Cursor() const { return cursor_; }
    // The occurrence count of the node the cursor stands on (0 on a sentinel).
    int32_t Get_Node_Count() const { return Is_Element_Node(cursor_) ? cursor_->count : 0; }
    // Raises the occurrence count of the node the cursor stands on.
    void Add_Node_Count(int32_t n) {
        if (Is_Element_Node(cursor_)) cursor_->count += n;
    }
    // The node most recently made by an append.
    Node* Get_New_Node() const { return new_node_; }
    Node* Get_Head() const { return head_; }
    Node* Get_Tail() const { return tail_; }

    // Every element pointer from the head, and every node: walks that leave
    // the cursor, the current element and the hold flag alone.
    List_Walk<T, true> Elements() const { return List_Walk<T, true>(head_->next, tail_); }
    List_Walk<T, false> Nodes() const { return List_Walk<T, false>(head_->next, tail_); }

    Position Get_Position() const { return Position{cursor_, current_, hold_}; }
    void Set_Position(const Position& p) {
        cursor_ = p.cursor;
        current_ = p.current;
        hold_ = p.hold;
    }

    // ---- operations
    // Appends the element itself before the tail, occurrence count 1. The cursor
    // does not move; current becomes the element.
    void Add(T* e) {
        Node* n = templatev02_detail::make<Node>(353);
        n->element = e;
        n->previous = tail_->previous;
        n->next = tail_;
        tail_->previous->next = n;
        tail_->previous = n;
        new_node_ = n;
        ++count_;
        current_ = e;
        if (indexed_) Index_Node(n);
    }

    // The first element from the head that compares equal to the key.
    T* Search(T* key, int keyno) {
        current_ = nullptr;
        Top();
        while (T* e = Next()) {
            if (e->Compare1(*key, keyno) == 1) return e;
        }
        return nullptr;
    }

    // From the cursor on, the next element that compares equal to the key.
    T* Search_Next(int keyno, T* key) {
        if (hold_) {
            hold_ = 0;
            return current_;
        }
        while (T* e = Next()) {
            if (e->Compare1(*key, keyno) == 1) return e;
        }
        return nullptr;
    }

    // 1-based position of the first equal element, 0 when none.
    int Search_Position(T* key, int keyno) {
        int pos = 0;
        Top();
        while (T* e = Next()) {
            ++pos;
            if (e->Compare1(*key, keyno) == 1) return pos;
        }
        return 0;
    }

    // The element that is this very pointer, with the cursor on it: the walk
    // from the top that stops at the first node holding the pointer, or at the
    // end or at a node without an element (null, cursor on that node). The
    // list keeps an identity index for it from its first call on, so the test
    // takes constant time however long the list grows at its tail.
    T* Locate(T* e) {
        Top();
        if (hold_) {
            // The first step of the walk gives the current element again.
            hold_ = 0;
            if (current_ == nullptr || current_ == e) return current_;
        }
        if (!indexed_) Build_Index();
        if (e != nullptr) {
            auto it = identity_.find(e);
            if (it != identity_.end() && it->second.ordinal < first_null_ordinal_) {
                cursor_ = it->second.node;
                current_ = e;
                return e;
            }
        }
        cursor_ = first_null_node_ != nullptr ? first_null_node_ : tail_;
        current_ = nullptr;
        return nullptr;
    }

    // The first node from the head that holds this very pointer, or null. It
    // uses the identity index of Locate but leaves the cursor, the current
    // element and the hold flag alone, and a node without an element does not
    // end the search.
    Node* Find_Node(const T* e) {
        if (e == nullptr) return nullptr;
        if (!indexed_) Build_Index();
        auto it = identity_.find(e);
        return it == identity_.end() ? nullptr : it->second.node;
    }

    // Exchange sort: every pair i before j changes places (element and count)
    // when i compares after j. Not stable, on purpose: the listings depend on it.
    void Sort(int keyno) {
        Drop_Index();
        for (Node* i = head_->next; i != tail_; i = i->next) {
            for (Node* j = i->next; j != tail_; j = j->next) {
                if (i->element->Compare1(*j->element, keyno) == 2) {
                    std::swap(i->element, j->element);
                    std::swap(i->count, j->count);
                }
            }
        }
    }

    template <class A = std::nullptr_t>
    void Print(int mode, std::ostream& out, A aux = nullptr) {
        Top();
        T* e = Next();
        if (e != nullptr && mode < 100) e->print_header(mode, out, aux);
        int n = 1;
        while (e != nullptr) {
            e->print1(mode, out, n, this, aux, cursor_->count);
            ++n;
            e = Next();
        }
    }

    // Frees every node, sentinels included, without touching the elements.
    void Clear() {
        Free_Nodes();
        Make_Sentinels();
        count_ = 0;
    }

    // Deletes every element, then frees the nodes as Clear does: for a list
    // whose elements nothing else owns. Each element must be held once.
    void Clear_And_Delete() {
        for (T* e : Elements()) delete e;
        Clear();
    }

    // Add-or-count by identity: the first node that holds the element has its
    // count raised, otherwise the element is appended with count 1. The identity
    // index finds the node, so a long list is not read; the cursor stays.
    void Add_Or_Count_Same(T* e) {
        if (e == nullptr) Null_Element(481, e);
        if (Node* n = Find_Node(e)) {
            ++n->count;
            return;
        }
        Add(e);
    }

    void Add_Or_Count(T* e, int keyno) {
        if (e == nullptr) Null_Element(481, e);
        if (Search(e, keyno) != nullptr) {
            ++cursor_->count;
        } else {
            Add(e);
        }
    }

    // Appends every element that the target does not hold (the same pointer) and
    // runs its list_process1 with the target.
    template <class A = std::nullptr_t, class B = std::nullptr_t, class C = std::nullptr_t>
    void Append_Absent(int mode, T_List<T>& target, A a = nullptr, B b = nullptr, C c = nullptr) {
        for (T* e : Elements()) {
            if (target.Locate(e) == nullptr) {
                target.Add(e);
                e->list_process1(mode, target, a, b, c);
            }
        }
        cursor_ = tail_;
        current_ = nullptr;
    }

    template <class Table>
    void Set_Title(Table* table) {
        Top();
        while (T* e = Next()) e->Set_Title(table);
    }

    // Adds the source's elements (by pointer) with their counts; an element equal
    // to one held raises that node's count instead.
    void Add_List(T_List<T>& source, int keyno) {
        for (Node* n : source.Nodes()) {
            T* e = n->element;
            if (e == nullptr) Null_Element(506, e);
            if (Search(e, keyno) != nullptr) {
                cursor_->count += n->count;
            } else {
                Add(e);
                new_node_->count = n->count;
            }
        }
    }

    // Element-wise comparison of two lists; a shorter list sorts first.
    int Compare1(int keyno, T_List<T>& other) {
        if (this == &other) return 1;
        Node* a = head_->next;
        Node* b = other.head_->next;
        while (a != tail_ && b != other.tail_) {
            int r = a->element->Compare1(*b->element, keyno);
            if (r != 1) return r;
            a = a->next;
            b = b->next;
        }
        if (a == tail_ && b == other.tail_) return 1;
        return a == tail_ ? 0 : 2;
    }

protected:
    [[noreturn]] static void Null_Element(int line, const void* p) {
        Fatal_Exit(templatev02_detail::kModule, line,
                   "  T NODE POINTER null " + std::to_string(reinterpret_cast<std::uintptr_t>(p)), true);
    }
    bool Is_Element_Node(const Node* n) const { return n != nullptr && n != head_ && n != tail_; }

    // The identity index of Locate: the first node of every element pointer,
    // numbered in list order, and the first node without an element, where a
    // walk from the top stops. It stays valid while nodes are only appended at
    // the tail; whatever else changes the nodes drops it.
    struct Identity {
        Node* node;
        std::uint64_t ordinal;
    };
    void Drop_Index() {
        if (!indexed_) return;
        identity_.clear();
        indexed_ = false;
    }
    void Build_Index() {
        identity_.clear();
        indexed_ = true;
        appended_ = 0;
        first_null_node_ = nullptr;
        first_null_ordinal_ = UINT64_MAX;
        for (Node* n : Nodes()) Index_Node(n);
    }
    void Index_Node(Node* n) {
        const std::uint64_t ordinal = ++appended_;
        if (n->element == nullptr) {
            if (first_null_node_ == nullptr) {
                first_null_node_ = n;
                first_null_ordinal_ = ordinal;
            }
            return;
        }
        identity_.try_emplace(n->element, Identity{n, ordinal});
    }
    // One step of a walk towards the given sentinel along the given link: when the
    // cursor is that sentinel or the next node that way is, current becomes null
    // and the cursor stays on the sentinel; else the cursor moves and current
    // becomes that node's element.
    T* Step(Node* end, Node* Node::*link) {
        if (cursor_ == end || cursor_->*link == end) {
            current_ = nullptr;
            cursor_ = end;
        } else {
            cursor_ = cursor_->*link;
            current_ = cursor_->element;
        }
        return current_;
    }
    void Make_Sentinels() {
        head_ = templatev02_detail::make<Node>(353);
        tail_ = templatev02_detail::make<Node>(353);
        head_->next = tail_;
        tail_->previous = head_;
        cursor_ = head_;
        current_ = nullptr;
        hold_ = 0;
        new_node_ = nullptr;
    }
    void Free_Nodes() {
        Drop_Index();
        Node* n = head_;
        while (n != nullptr) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        head_ = tail_ = cursor_ = new_node_ = nullptr;
    }

    std::string name_ = " ";
    int32_t count_ = 0;
    uint8_t hold_ = 0;
    uint8_t keep_nodes_ = 0;
    uint8_t owns_elements_ = 0;
    Node* new_node_ = nullptr;
    T* current_ = nullptr;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* cursor_ = nullptr;
    std::unordered_map<const T*, Identity> identity_;
    bool indexed_ = false;
    std::uint64_t appended_ = 0;
    Node* first_null_node_ = nullptr;
    std::uint64_t first_null_ordinal_ = UINT64_MAX;
};

// A list that owns every element it holds and makes copies of elements.
template <class T>
class T_List_Save : public T_List<T> {
public:
    using Node = typename T_List<T>::Node;

    T_List_Save() = default;
    T_List_Save(const T_List_Save&) = delete;
    T_List_Save& operator=(const T_List_Save&) = delete;
    ~T_List_Save() {
        for (T* e : this->Elements()) delete e;
        this->owns_elements_ = 0;
    }

    // Deletes every element and frees the nodes; the pointer to the element
    // most recently made goes with them.
    void Clear_And_Delete() {
        T_List<T>::Clear_And_Delete();
        work_ = nullptr;
    }

    // The element most recently made by a copy.
    T* Get_Work() const { return work_; }
    // The embedded work element (Pop copies the removed element into it).
    T& Get_Work_Element() { return work_element_; }

    // Appends a copy of the element, occurrence count 1.
    // Appends a new element, built in the list with the given constructor
    // arguments, at the tail with node count 1 and returns it. The element may be
    // of a class derived from T (a report item in the VAR LIST, say); the list
    // owns it like every other element.
    template <class U = T, class... Args>
    U* Add_New(Args&&... args) {
        static_assert(std::is_base_of_v<T, U>, "the new element must be a T");
        U* e = templatev02_detail::make<U>(918, std::forward<Args>(args)...);
        work_ = e;
        this->Add(work_);
        return e;
    }

    void Add_Copy(T* e) {
        work_ = templatev02_detail::make_copy<T>(918, *e);
        this->Add(work_);
    }

    // An equal element raises its count; otherwise a copy is appended. The result
    // is the element found or the new copy, which is also the current element.
    T* Add_Copy_Or_Count(T* e, int keyno) {
        T* found = this->Search(e, keyno);
        if (found == nullptr) {
            work_ = templatev02_detail::make_copy<T>(918, *e);
            found = work_;
        }
        this->Add_Or_Count(found, keyno);
        return found;
    }

    // Appends a copy of every source element with the source node's count.
    void Append_Copy(T_List<T>& source, int keyno = 0) {
        (void)keyno;
        for (Node* n : source.Nodes()) {
            work_ = templatev02_detail::make_copy<T>(918, *n->element);
            this->Add(work_);
            this->new_node_->count = n->count;
        }
    }

    // Add_Copy_Or_Count of every source element: each counts once.
    void Merge(T_List<T>& source, int keyno) {
        for (T* e : source.Elements()) Add_Copy_Or_Count(e, keyno);
    }

    // Appends, in file order, every element that the file's lines complete.
    void Load(int code, const std::string& file_name) {
        T* p = templatev02_detail::make<T>(1034);
        templatev02_detail::read_table(1027, file_name, [&](const std::string& line) {
            if (p->Data_Change(code, line) == 1) {
                work_ = templatev02_detail::make_copy<T>(918, *p);
                this->Add(work_);
                delete p;
                p = templatev02_detail::make<T>(1051);
            }
        });
        if (p->Data_Change(9999, std::string()) == 1) {
            work_ = templatev02_detail::make_copy<T>(918, *p);
            this->Add(work_);
        }
        delete p;
    }

protected:
    T* work_ = nullptr;
    T work_element_{};
};

// A stack of copies; the top is the first element after the head.
template <class T>
class T_Stack_Save : public T_List_Save<T> {
public:
    using Node = typename T_List<T>::Node;

    void Push(T& e) {
        this->Drop_Index();
        this->work_ = templatev02_detail::make_copy<T>(918, e);
        Node* n = templatev02_detail::make<Node>(353);
        n->element = this->work_;
        n->previous = this->head_;
        n->next = this->head_->next;
        this->head_->next->previous = n;
        this->head_->next = n;
        this->new_node_ = n;
        ++this->count_;
        this->current_ = this->work_;
    }

    // Removes the top element; its contents stay in the work element until the
    // next Pop. Null when the stack is empty.
    T* Pop() {
        if (this->Is_Empty()) {
            this->current_ = nullptr;
            return nullptr;
        }
        this->Drop_Index();
        Node* n = this->head_->next;
        this->head_->next = n->next;
        n->next->previous = this->head_;
        if (this->new_node_ == n) this->new_node_ = nullptr;
        this->cursor_ = this->head_;
        templatev02_detail::copy_into(this->work_element_, *n->element);
        delete n->element;
        delete n;
        return &this->work_element_;
    }
};

// ---------------------------------------------------------------- sorted trees

// The element order of a tree: Compare1 with key 1.
template <class T>
struct Tree_Order {
    bool operator()(T* a, T* b) const { return a->Compare1(*b, 1) == 0; }
};

// The sorted tree keeps its elements on a standard ordered container, so that
// lookups stay logarithmic whatever the order of the table file. What callers
// see: an in-order walk by Compare1 key 1, no two equal elements (the first one
// stays), element addresses that never move, and a walk that restarts after
// every Insert.
template <class T>
class T_Tree {
public:
    T_Tree() { Top(); }
    T_Tree(const T_Tree&) = delete;
    T_Tree& operator=(const T_Tree&) = delete;
    ~T_Tree() = default;  // the nodes go; the elements are not this tree's

    // The stored element equal to the key (key 1), or null.
    T* Search(T* key) {
        auto it = elements_.find(key);
        current_ = it == elements_.end() ? nullptr : *it;
        return current_;
    }

    void Top() { walk_ = elements_.begin(); }

    // The next element in ascending order; null after the last until Top.
    T* Next() {
        current_ = nullptr;
        if (walk_ != elements_.end()) {
            current_ = *walk_;
            ++walk_;
        }
        return current_;
    }

    // Every element in ascending order, as a range for a range-for: a walk
    // that leaves the tree's own walk and current element alone.
    const std::set<T*, Tree_Order<T>>& Elements() const { return elements_; }

    T* Get_Current() const { return current_; }
    std::size_t Get_Size() const { return elements_.size(); }
    bool Is_Empty() const { return elements_.empty(); }

    template <class A = std::nullptr_t>
    void Print(int mode, std::ostream& out, A aux = nullptr) {
        Top();
        T* e = Next();
        if (e != nullptr) e->print_header(mode, out, aux);
        int n = 1;
        while (e != nullptr) {
            e->print1(mode, out, n, this, aux, 0);
            ++n;
            e = Next();
        }
    }

    // Sets the count of every element to 0.
    void Clear_Count() {
        Top();
        while (T* e = Next()) e->count = 0;
    }

protected:
    // Links an element in unless an equal one is there; the stored element.
    T* Link(T* e, bool& inserted) {
        auto [it, ok] = elements_.insert(e);
        inserted = ok;
        current_ = *it;
        Top();
        return current_;
    }

    std::set<T*, Tree_Order<T>> elements_;
    typename std::set<T*, Tree_Order<T>>::iterator walk_;
    T* current_ = nullptr;
};

// A tree that owns its elements, loads a table file and appends to one.
template <class T>
class T_Tree_Save : public T_Tree<T> {
public:
    T_Tree_Save() = default;
    ~T_Tree_Save() {
        for (T* e : this->elements_) delete e;
        this->elements_.clear();
    }

    T* Get_Work() const { return work_; }

    // Puts a copy of the element in unless an equal one is there; the result is
    // the element now in the tree for that key. Restarts the walk.
    T* Insert(T* e) {
        work_ = templatev02_detail::make_copy<T>(1575, *e);
        bool inserted = false;
        T* stored = this->Link(work_, inserted);
        if (!inserted) {
            delete work_;
            work_ = nullptr;
        }
        return stored;
    }

    // Reads a table file: every element a line completes goes in by Insert (a
    // repeated key keeps its first line).
    void Load(int code, const std::string& file_name) {
        T* p = templatev02_detail::make<T>(1621);
        templatev02_detail::read_table(1614, file_name, [&](const std::string& line) {
            if (p->Data_Change(code, line) == 1) {
                Insert(p);
                delete p;
                p = templatev02_detail::make<T>(1638);
            }
        });
        p->Data_Change(9999, std::string());
        delete p;
    }

    // Appends the non-empty Make_Line of every element, in ascending order. The
    // file is opened only when there is a line to write; when it does not end
    // with a line end, one is written first, so that the new line stays a line.
    void Save(const std::string& file_name) {
        std::string lines;
        this->Top();
        while (T* e = this->Next()) {
            std::string line = e->Make_Line();
            if (!line.empty()) lines += line + "\n";
        }
        if (lines.empty()) return;
        bool needs_line_end = templatev02_detail::ends_without_line_end(file_name);
        platform::TextOut out;
        if (!out.open(file_name, true)) templatev02_detail::open_failure(1662, file_name);
        if (needs_line_end) out << "\n";
        out << lines;
        // Lines that did not all reach the file (a full disk) are lost
        // registrations: the run ends instead of reporting success.
        if (!out.close()) Fatal_Write(templatev02_detail::kModule, 1662, file_name);
    }

    // Find-or-add: the stored element for the key's name; a missing one is built
    // by the element's Get_info (mode, path) and inserted.
    T* Search_add(char mode, T* key, const std::string& path) {
        T* found = this->Search(key);
        if (mode != '0' && mode != '1' && mode != '2') {
            Fatal_Exit(templatev02_detail::kModule, 1699,
                       " Search_add linkage parea 1 error  ; no  : " + std::string(1, mode), false);
        }
        if (found != nullptr) return found;
        T fresh;
        fresh.Get_info(*key, mode, path);
        return Insert(&fresh);
    }

private:
    T* work_ = nullptr;
};

// ---------------------------------------------------------------- tree lists

template <class T>
class T_Tree_List_Save;

// One node of a tree list: its own copy of the element and its children in the
// order they were added (the children list does not own them).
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
