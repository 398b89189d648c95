// The sorted trees of the container module: T_Tree (an ordered set of element
// pointers by Compare1 key 1) and T_Tree_Save (owns its elements, loads a table
// file and appends the lines of new elements to one).
#pragma once
#include <cstddef>
#include <ostream>
#include <concepts>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/template_detail.h"
#include "foundation/text_index.h"

// An element whose key 1 is one text, compared byte by byte: Tree_Key gives
// that text, and two elements compare equal under key 1 exactly when their
// texts are the same bytes.
template <class T>
concept Text_Keyed_Element = requires(const T& e) {
    { e.Tree_Key() } -> std::convertible_to<std::string_view>;
};

// The text of a text-keyed element, for the tree's index.
struct Tree_Key_Of {
    template <class T>
    std::string_view operator()(const T& e) const {
        return std::string_view(e.Tree_Key());
    }
};

// The element order of a tree: Compare1 with key 1.
template <class T>
struct Tree_Order {
    bool operator()(T* a, T* b) const { return a->Compare1(*b, 1) == 0; }
};

// The sorted tree keeps its elements on a standard ordered container, so that
// lookups stay logarithmic whatever the order of the table file. What callers
// see: an in-order walk by Compare1 key 1, no two equal elements (the first one
// stays), element addresses that never move, and a walk that restarts after
// every Insert. A tree of text-keyed elements also finds an element by a hash
// of its text, so that the lookup of every word of a program in the
// reserved-word table is one probe; the ordered set still gives the walks.
template <class T>
class T_Tree {
public:
    // The ordered set of the elements. Its nodes come from the system's
    // allocator, not the node pool: the trees live for the whole run, and with
    // their nodes in the pool's slabs a run over 1000 programs and then one of
    // 100,000 lines peaked 2 MB above that long program alone.
    using Element_Set = std::set<T*, Tree_Order<T>>;

    T_Tree() { Top(); }
    T_Tree(const T_Tree&) = delete;
    T_Tree& operator=(const T_Tree&) = delete;
    ~T_Tree() = default;  // the nodes go; the elements are not this tree's

    // The stored element equal to the key (key 1), or null.
    T* Search(T* key) {
        if constexpr (Text_Keyed_Element<T>) {
            current_ = by_text_.Find(std::string_view(key->Tree_Key()));
        } else {
            auto it = elements_.find(key);
            current_ = it == elements_.end() ? nullptr : *it;
        }
        return current_;
    }

    // The stored element whose text (key 1) is the given one, or null, as
    // Search gives it for a key of that text; for text-keyed elements only.
    T* Search_Text(const Hashed_Text& text)
        requires Text_Keyed_Element<T>
    {
        current_ = Find_Text(text);
        return current_;
    }
    // The same without making it the current element.
    T* Find_Text(const Hashed_Text& text) const
        requires Text_Keyed_Element<T>
    {
        return by_text_.Find(text);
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
    const Element_Set& Elements() const { return elements_; }

    // Every element in ascending order in one array, made again only after an
    // Insert added an element: a tree walked whole over and over, as the
    // reserved-word table is for every program's listing, is then walked
    // without stepping from node to node of the ordered set. Leaves the tree's
    // own walk and current element alone.
    const std::vector<T*>& In_Order() const {
        if (in_order_.size() != elements_.size()) in_order_.assign(elements_.begin(), elements_.end());
        return in_order_;
    }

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
    // likely_last: the element probably sorts after every stored one (a table
    // file in ascending order), which one comparison then confirms.
    T* Link(T* e, bool& inserted, bool likely_last = false) {
        bool ok = false;
        typename Element_Set::iterator it;
        if (likely_last) {
            const std::size_t before = elements_.size();
            it = elements_.insert(elements_.end(), e);
            ok = elements_.size() != before;
        } else {
            const auto result = elements_.insert(e);
            it = result.first;
            ok = result.second;
        }
        inserted = ok;
        if (ok) in_order_.clear();
        if constexpr (Text_Keyed_Element<T>) {
            if (ok && !index_later_) by_text_.Add(e);
        }
        current_ = *it;
        Top();
        return current_;
    }

    Element_Set elements_;
    // Text-keyed elements only: each stored element by its text (the
    // element's own text, which no one changes while the element is stored).
    Text_Index<T, Tree_Key_Of> by_text_;
    // While a table file is loaded, the index waits for the last element and
    // is then made once (Index_All).
    bool index_later_ = false;
    void Index_All() {
        index_later_ = false;
        if constexpr (Text_Keyed_Element<T>) {
            by_text_.Clear_For(elements_.size());
            for (T* e : elements_) by_text_.Add(e);
        }
    }
    typename Element_Set::iterator walk_;
    T* current_ = nullptr;
    // In_Order's array; emptied whenever an element is added.
    mutable std::vector<T*> in_order_;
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
    T* Insert(T* e) { return Insert_Copy(e, false); }

    // Reads a table file: every element a line completes goes in by Insert (a
    // repeated key keeps its first line).
    void Load(platform::File_System& files, int code, const std::string& file_name) {
        // The element that a line completes goes in itself where it equals
        // the copy that Insert would make of it; a fresh one takes the next lines.
        T* p = templatev02_detail::make<T>(1621);
        this->index_later_ = true;
        templatev02_detail::read_table(files, 1614, file_name, [&](const std::string& line) {
            if (p->Data_Change(code, line) == 1) {
                if constexpr (templatev02_detail::copy_is_assignment<T>) {
                    bool inserted = false;
                    this->Link(p, inserted, true);
                    work_ = inserted ? p : nullptr;
                    if (!inserted) delete p;
                } else {
                    Insert_Copy(p, true);
                    delete p;
                }
                p = templatev02_detail::make<T>(1638);
            }
        });
        p->Data_Change(9999, std::string());
        delete p;
        this->Index_All();
    }

    // Appends the non-empty Make_Line of every element, in ascending order. The
    // file is opened only when there is a line to write; when it does not end
    // with a line end, one is written first, so that the new line stays a line.
    void Save(platform::File_System& files, const std::string& file_name) {
        std::string lines;
        this->Top();
        while (T* e = this->Next()) {
            std::string line = e->Make_Line();
            if (!line.empty()) lines += line + "\n";
        }
        if (lines.empty()) return;
        templatev02_detail::append_table_lines(files, 1662, file_name, lines);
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
    T* Insert_Copy(T* e, bool likely_last) {
        work_ = templatev02_detail::make_copy<T>(1575, *e);
        bool inserted = false;
        T* stored = this->Link(work_, inserted, likely_last);
        if (!inserted) {
            delete work_;
            work_ = nullptr;
        }
        return stored;
    }

    T* work_ = nullptr;
};
