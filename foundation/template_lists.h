// The linked lists of the container module: T_List (never owns unless told),
// T_List_Save (owns and copies its elements) and T_Stack_Save (a stack of
// copies), with the cursor-free walks List_Walk over elements and nodes.
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/list_sort.h"
#include "foundation/node_pool.h"
#include "foundation/string_util.h"
#include "foundation/template_detail.h"

// An element class whose Compare1 under a key is a consistent order says so:
//   static constexpr bool Compare1_Orders(int key);
// true when, under that key, a compares before b exactly when b compares after
// a, and "before" and "equal" are both transitive (equal elements compare alike
// with every other). Its lists then sort by the faster way to the exchange
// sort's permutation (list_sort.h), and may search through an ordered index
// (T_List::Set_Search_Index); both give the results of the plain walks.
template <class T>
concept Has_Compare1_Order = requires(int key) {
    { T::Compare1_Orders(key) } -> std::convertible_to<bool>;
};

// Such a class may also read each element's part in Compare1 under a key into
// a key of its own, and sort the entries on those keys to the same permutation
// (list_sort::Keyed_Exchange_Order):
//   static bool Exchange_Sort_By_Keys(int key, std::vector<list_sort::Entry<T>>& entries);
// false, the entries untouched, for a key it reads no keys for.
template <class T>
concept Has_Keyed_Sort = requires(int key, std::vector<list_sort::Entry<T>>& entries) {
    { T::Exchange_Sort_By_Keys(key, entries) } -> std::convertible_to<bool>;
};

template <class T>
constexpr bool Compare1_Orders(int key) {
    if constexpr (Has_Compare1_Order<T>) {
        return T::Compare1_Orders(key);
    } else {
        (void)key;
        return false;
    }
}

// A list node comes from the node pool: a program's lists make and free them by
// the hundred thousand.
template <class T>
struct List_Node : Pooled_Allocation {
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

// A list made on its own (an item's relation lists are made on first use)
// comes from the node pool as well.
template <class T>
class T_List : public Pooled_Allocation {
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
        Set_Name(other.Get_Name());
        for (Node* n : other.Nodes()) {
            Add(n->element);
            Get_New_Node()->count = n->count;
        }
        return *this;
    }

    // ---- name, flags, counts
    const std::string& Get_Name() const { return name_ ? *name_ : *Blank_String(); }
    void Set_Name(const std::string& name) {
        if (name == " ") {
            name_.reset();
        } else if (name_) {
            *name_ = name;
        } else {
            name_ = std::make_unique<std::string>(name);
        }
    }
    int32_t Get_Count() const { return count_; }  // elements appended since construction or Clear
    bool Is_Empty() const { return Head_Sentinel()->next == Tail_Sentinel(); }
    void Set_Owns_Elements(bool on) { owns_elements_ = on ? 1 : 0; }
    bool Get_Owns_Elements() const { return owns_elements_ != 0; }
    void Set_Keep_Nodes(bool on) { keep_nodes_ = on ? 1 : 0; }
    // The next step yields the current element again.
    void Set_Hold() { hold_ = 1; }
    void Set_Hold(bool on) { hold_ = on ? 1 : 0; }
    bool Get_Hold() const { return hold_ != 0; }

    // ---- walking
    void Top() { cursor_ = Head_Sentinel(); }
    T* Next() {
        if (hold_) {
            hold_ = 0;
            return current_;
        }
        return Step(Tail_Sentinel(), &Node::next);
    }
    // Puts the cursor on the tail sentinel, so that Prev starts at the last element.
    void Bottom() { cursor_ = Tail_Sentinel(); }
    // One step backward, the mirror of Next without the hold flag, which it
    // neither reads nor changes: at the head the walk stays there with null.
    T* Prev() { return Step(Head_Sentinel(), &Node::previous); }
    T* First() {
        current_ = Is_Empty() ? nullptr : Head_Sentinel()->next->element;
        return current_;
    }
    T* Last() {
        current_ = Is_Empty() ? nullptr : Tail_Sentinel()->previous->element;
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
    // The node most recently appended: the last one, as appends are made at
    // the tail and no node is moved; null while the list is empty.
    Node* Get_New_Node() const { return Is_Empty() ? nullptr : Tail_Sentinel()->previous; }
    Node* Get_Head() const { return Head_Sentinel(); }
    Node* Get_Tail() const { return Tail_Sentinel(); }
    // Counts the changes other than appends at the tail (a sort, a clear, a push
    // or pop of a stack), so that an index over the list knows to start again.
    std::uint64_t Get_Reshaped() const { return reshaped_; }

    // Every element pointer from the head, and every node: walks that leave
    // the cursor, the current element and the hold flag alone.
    List_Walk<T, true> Elements() const { return List_Walk<T, true>(Head_Sentinel()->next, Tail_Sentinel()); }
    List_Walk<T, false> Nodes() const { return List_Walk<T, false>(Head_Sentinel()->next, Tail_Sentinel()); }

    Position Get_Position() const { return Position{cursor_, current_, hold_}; }
    void Set_Position(const Position& p) {
        cursor_ = p.cursor;
        current_ = p.current;
        hold_ = p.hold;
    }

    // ---- operations
    // Appends the element itself before the tail, occurrence count 1. The cursor
    // does not move; current becomes the element.
    void Add(T* e) { Link_Tail(templatev02_detail::make<Node>(353), e); }

    // With the search index on, Search (and Add_Or_Count, Add_List and
    // Add_Copy_Or_Count through it) finds the first equal element from the head
    // in an ordered index of the first node of every key, leaving the cursor and
    // the current element as the walk does, instead of reading the list. Only
    // for keys under which the element class's Compare1 orders (other keys walk
    // the list); the elements' fields that the key compares must not change
    // while they are in the list.
    void Set_Search_Index(bool on) {
        static_assert(Has_Compare1_Order<T>, "the search index needs an ordering Compare1");
        search_index_on_ = on ? 1 : 0;
        if (indexes_) indexes_->key.reset();
    }

    // Gives back the memory of the indexes; the searches that need one make
    // it again. Nothing else changes: for a list that is searched no more.
    void Release_Indexes() { indexes_.reset(); }

    // The first element from the head that compares equal to the key.
    T* Search(T* key, int keyno) {
        if constexpr (Has_Compare1_Order<T>) {
            if (search_index_on_ && !hold_ && key != nullptr && T::Compare1_Orders(keyno))
                return Search_Indexed(key, keyno);
        }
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
        Identity_Index* index = Identity_Index_If_Any();
        if (index == nullptr) {
            if (Short_For_Index()) return Locate_Walk(e);
            index = Build_Index();
        }
        const Identity* found = nullptr;
        if (e != nullptr) {
            auto it = index->identity.find(e);
            if (it != index->identity.end()) found = &it->second;
        }
        return Stop_At(*index, found);
    }

    // The first node from the head that holds this very pointer, or null. It
    // uses the identity index of Locate but leaves the cursor, the current
    // element and the hold flag alone, and a node without an element does not
    // end the search.
    Node* Find_Node(const T* e) {
        if (e == nullptr) return nullptr;
        Identity_Index* index = Identity_Index_If_Any();
        if (index == nullptr) {
            if (Short_For_Index()) {
                for (Node* n : Nodes()) {
                    if (n->element == e) return n;
                }
                return nullptr;
            }
            index = Build_Index();
        }
        auto it = index->identity.find(e);
        return it == index->identity.end() ? nullptr : it->second.node;
    }

    // Exchange sort: every pair i before j changes places (element and count)
    // when i compares after j. Not stable, on purpose: the listings depend on it.
    // For an element class whose Compare1 orders under the key, a faster way
    // gives the same permutation (list_sort.h).
    void Sort(int keyno) {
        Drop_Index();
        if constexpr (Has_Compare1_Order<T>) {
            if (T::Compare1_Orders(keyno) && Sort_Ordered(keyno)) return;
        }
        for (Node* i = Head_Sentinel()->next; i != Tail_Sentinel(); i = i->next) {
            for (Node* j = i->next; j != Tail_Sentinel(); j = j->next) {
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
        cursor_ = Tail_Sentinel();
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
                Get_New_Node()->count = n->count;
            }
        }
    }

    // Element-wise comparison of two lists; a shorter list sorts first.
    int Compare1(int keyno, T_List<T>& other) {
        if (this == &other) return 1;
        Node* a = Head_Sentinel()->next;
        Node* b = other.Head_Sentinel()->next;
        while (a != Tail_Sentinel() && b != other.Tail_Sentinel()) {
            int r = a->element->Compare1(*b->element, keyno);
            if (r != 1) return r;
            a = a->next;
            b = b->next;
        }
        if (a == Tail_Sentinel() && b == other.Tail_Sentinel()) return 1;
        return a == Tail_Sentinel() ? 0 : 2;
    }

protected:
    [[noreturn]] static void Null_Element(int line, const void* p) {
        Fatal_Exit(templatev02_detail::kModule, line,
                   "  T NODE POINTER null " + std::to_string(reinterpret_cast<std::uintptr_t>(p)), true);
    }
    bool Is_Element_Node(const Node* n) const { return n != nullptr && n != Head_Sentinel() && n != Tail_Sentinel(); }

    // Appends a node the caller made (Add takes it from the node pool) before
    // the tail with the element, occurrence count 1, as Add describes.
    void Link_Tail(Node* n, T* e) {
        n->element = e;
        n->previous = Tail_Sentinel()->previous;
        n->next = Tail_Sentinel();
        Tail_Sentinel()->previous->next = n;
        Tail_Sentinel()->previous = n;
        ++count_;
        current_ = e;
        if (indexes_) {
            if (indexes_->identity) Index_Node(n);
            if constexpr (Has_Compare1_Order<T>) {
                if (indexes_->key) Key_Index_Node(n);
            }
        }
    }

    // The identity index of Locate: the first node of every element pointer,
    // numbered in list order, and the first node without an element, where a
    // walk from the top stops. It stays valid while nodes are only appended at
    // the tail; whatever else changes the nodes drops it.
    // The index is made only for a list that is searched by identity, so that
    // the many lists that never are carry one pointer for it.
    struct Identity {
        Node* node;
        std::uint64_t ordinal;
    };
    // What both indexes keep beside their map: the nodes numbered in list order,
    // and the first node without an element, where a walk from the top stops.
    struct Index_Position : Pooled_Allocation {
        std::uint64_t appended = 0;
        Node* first_null_node = nullptr;
        std::uint64_t first_null_ordinal = UINT64_MAX;
        // The next node's number; the first node without an element is kept.
        std::uint64_t Number(Node* n) {
            const std::uint64_t ordinal = ++appended;
            if (n->element == nullptr && first_null_node == nullptr) {
                first_null_node = n;
                first_null_ordinal = ordinal;
            }
            return ordinal;
        }
    };
    struct Identity_Index : Index_Position {
        std::unordered_map<const T*, Identity, std::hash<const T*>, std::equal_to<const T*>,
                           Pool_Allocator<std::pair<const T* const, Identity>>>
            identity;
    };
    // Leaves the cursor where the walk from the top stops: on the found node when
    // it comes before the first node without an element, else on that node (or
    // the tail), with no current element.
    T* Stop_At(const Index_Position& index, const Identity* found) {
        if (found != nullptr && found->ordinal < index.first_null_ordinal) {
            cursor_ = found->node;
            current_ = cursor_->element;
            return current_;
        }
        cursor_ = index.first_null_node != nullptr ? index.first_null_node : Tail_Sentinel();
        current_ = nullptr;
        return nullptr;
    }
    // A list of at most this many appends is searched by identity through its
    // nodes: most lists that are searched so (the relation lists of an item)
    // hold a few elements, for which reading them costs less than making and
    // keeping a hash index.
    static constexpr int32_t kShortList = 8;
    bool Short_For_Index() const { return count_ <= kShortList; }
    // Locate's walk from the top through the nodes themselves.
    T* Locate_Walk(T* e) {
        for (Node* n : Nodes()) {
            if (n->element == nullptr || n->element == e) {
                cursor_ = n;
                current_ = n->element;
                return current_;
            }
        }
        cursor_ = Tail_Sentinel();
        current_ = nullptr;
        return nullptr;
    }
    void Drop_Index() {
        ++reshaped_;
        indexes_.reset();
    }
    Identity_Index* Build_Index() {
        Indexes_Made().identity.reset(templatev02_detail::make<Identity_Index>(371));
        for (Node* n : Nodes()) Index_Node(n);
        return indexes_->identity.get();
    }
    void Index_Node(Node* n) {
        Identity_Index& index = *indexes_->identity;
        const std::uint64_t ordinal = index.Number(n);
        if (n->element != nullptr) index.identity.try_emplace(n->element, Identity{n, ordinal});
    }

    // The search index: for one key, the first node of every key value in list
    // order (numbered as the identity index numbers them), and the first node
    // without an element, where a walk from the top stops.
    struct Key_Before {
        int keyno;
        bool operator()(T* a, T* b) const { return a->Compare1(*b, keyno) == 0; }
    };
    struct Key_Index : Index_Position {
        explicit Key_Index(int k) : keyno(k), first(Key_Before{k}) {}
        int keyno;
        std::map<T*, Identity, Key_Before, Pool_Allocator<std::pair<T* const, Identity>>> first;
    };
    void Key_Index_Node(Node* n) {
        Key_Index& index = *indexes_->key;
        const std::uint64_t ordinal = index.Number(n);
        if (n->element != nullptr) index.first.try_emplace(n->element, Identity{n, ordinal});
    }
    T* Search_Indexed(T* key, int keyno) {
        Key_Index* index = indexes_ ? indexes_->key.get() : nullptr;
        if (index == nullptr || index->keyno != keyno) {
            Indexes_Made().key = std::make_unique<Key_Index>(keyno);
            index = indexes_->key.get();
            for (Node* n : Nodes()) Key_Index_Node(n);
        }
        auto it = index->first.find(key);
        return Stop_At(*index, it != index->first.end() ? &it->second : nullptr);
    }

    // The indexes a list has made, together: most lists make none, and then
    // carry one pointer for them.
    struct Indexes : Pooled_Allocation {
        std::unique_ptr<Identity_Index> identity;
        std::unique_ptr<Key_Index> key;
    };
    Identity_Index* Identity_Index_If_Any() const { return indexes_ ? indexes_->identity.get() : nullptr; }
    Indexes& Indexes_Made() {
        if (!indexes_) indexes_.reset(templatev02_detail::make<Indexes>(371));
        return *indexes_;
    }

    // Sort for an ordering key: false (nothing done) when a node holds no
    // element, which the plain sort is left to meet.
    bool Sort_Ordered(int keyno) {
        std::vector<list_sort::Entry<T>> entries;
        for (Node* n : Nodes()) {
            if (n->element == nullptr) return false;
            entries.push_back({n->element, n->count});
        }
        bool keyed = false;
        if constexpr (Has_Keyed_Sort<T>) keyed = T::Exchange_Sort_By_Keys(keyno, entries);
        if (!keyed) {
            list_sort::Ordered_Exchange_Sort(entries, [keyno](T* a, T* b) { return a->Compare1(*b, keyno) == 2; });
        }
        std::size_t k = 0;
        for (Node* n : Nodes()) {
            n->element = entries[k].element;
            n->count = entries[k].count;
            ++k;
        }
        return true;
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
    // The two sentinels live in the list itself: a list costs no allocation
    // until it holds an element.
    void Make_Sentinels() {
        sentinels_[0] = Node{};
        sentinels_[1] = Node{};
        sentinels_[0].next = &sentinels_[1];
        sentinels_[1].previous = &sentinels_[0];
        cursor_ = &sentinels_[0];
        current_ = nullptr;
        hold_ = 0;
    }
    Node* Head_Sentinel() const { return &sentinels_[0]; }
    Node* Tail_Sentinel() const { return &sentinels_[1]; }
    void Free_Nodes() {
        Drop_Index();
        Node* n = Head_Sentinel()->next;
        while (n != nullptr && n != Tail_Sentinel()) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        // The sentinels link each other again, as in an empty list.
        sentinels_[0].next = &sentinels_[1];
        sentinels_[1].previous = &sentinels_[0];
        cursor_ = nullptr;
    }

    // A program makes its lists by the hundred thousand (each data item keeps
    // several), so a list keeps in itself only what every list needs: its name
    // only when it is not the usual " ", its indexes only once it makes one.
    std::unique_ptr<std::string> name_;  // null: " "
    int32_t count_ = 0;
    // Counts the reshapes of the list; the indexes over it compare it for
    // equality only, so that its wrapping around after 2^32 reshapes is no
    // concern.
    std::uint32_t reshaped_ = 0;
    uint8_t hold_ = 0;
    uint8_t keep_nodes_ = 0;
    uint8_t owns_elements_ = 0;
    uint8_t search_index_on_ = 0;
    T* current_ = nullptr;
    Node* cursor_ = nullptr;
    // The head and the tail sentinel, in the list itself: a list costs no
    // allocation until it holds an element.
    mutable Node sentinels_[2];
    std::unique_ptr<Indexes> indexes_;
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
            this->Get_New_Node()->count = n->count;
        }
    }

    // Add_Copy_Or_Count of every source element: each counts once.
    void Merge(T_List<T>& source, int keyno) {
        for (T* e : source.Elements()) Add_Copy_Or_Count(e, keyno);
    }

    // Appends, in file order, every element that the file's lines complete.
    void Load(platform::File_System& files, int code, const std::string& file_name) {
        // The element that a line completes is appended itself where it
        // equals the copy that Add_Copy would make of it; a fresh one takes the
        // next lines.
        T* p = templatev02_detail::make<T>(1034);
        const auto take = [&] {
            if constexpr (templatev02_detail::copy_is_assignment<T>) {
                work_ = p;
                p = nullptr;
            } else {
                work_ = templatev02_detail::make_copy<T>(918, *p);
            }
            this->Add(work_);
        };
        templatev02_detail::read_table(files, 1027, file_name, [&](const std::string& line) {
            if (p->Data_Change(code, line) == 1) {
                take();
                delete p;
                p = templatev02_detail::make<T>(1051);
            }
        });
        if (p->Data_Change(9999, std::string()) == 1) take();
        delete p;
    }

protected:
    T* work_ = nullptr;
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
        n->previous = this->Head_Sentinel();
        n->next = this->Head_Sentinel()->next;
        this->Head_Sentinel()->next->previous = n;
        this->Head_Sentinel()->next = n;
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
        Node* n = this->Head_Sentinel()->next;
        this->Head_Sentinel()->next = n->next;
        n->next->previous = this->Head_Sentinel();
        this->cursor_ = this->Head_Sentinel();
        templatev02_detail::copy_into(work_element_, *n->element);
        delete n->element;
        delete n;
        return &work_element_;
    }

    // The work element that Pop copies the removed element into.
    T& Get_Work_Element() { return work_element_; }

private:
    T work_element_{};
};
