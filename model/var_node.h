// One data item of the analysed program, or one literal node (level 0, whose name
// is the literal's text with its quotes), with what the procedure division does
// with it: the items and literals moved into it (from list), the items it is moved
// into (refer list), the items whose storage overlaps it, the comparisons it takes
// part in (IF-refer list), the literal texts that reach it and its use marks.
//
// The VAR LIST and the LITERAL LIST of the program own the items; every other list
// that holds one only borrows it. The from and refer lists form a directed graph
// with cycles; the walks below take each element up at most once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/node_basis.h"
#include "foundation/node_pool.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/mark_letters.h"

class If_Node;
class Var_Node;

// The auxiliary argument of the item's print modes, taken from whatever the
// caller handed to the list print: an item (modes 8 and 13: the receiving item,
// the target of the moves) or a small number (mode 10: the view kind, 2 showing
// the compared values).
struct Var_Print_Aux {
    const Var_Node* item = nullptr;
    int number = -1;  // -1: no number given

    template <class A>
    static Var_Print_Aux From(A aux) {
        Var_Print_Aux r;
        if constexpr (std::is_convertible_v<A, const Var_Node*>) {
            r.item = aux;
        } else if constexpr (std::is_pointer_v<A>) {
            using P = std::remove_cv_t<std::remove_pointer_t<A>>;
            if constexpr (std::is_integral_v<P>) {
                if (aux != nullptr) r.number = static_cast<int>(*aux);
            }
        }
        return r;
    }
};

// The state of one walk over the from and refer lists: the visited elements (the
// list the caller passed, whose identity index keeps the visited test from being
// a linear search, or a set of the walk's own when there is none; IF references
// always in that set), the output list (whose identity index serves
// add-or-count) and the position list of the area modes.
class Var_Walk {
public:
    Var_Walk(T_List<Var_Node>* visited, T_List<Var_Node>* out, T_List_Save<Pos_From_To_Node>* positions);
    Var_Walk(const Var_Walk&) = delete;
    Var_Walk& operator=(const Var_Walk&) = delete;

    // Marks an element visited; false when it was visited already. Items are
    // also appended to the visited list.
    bool Take(Var_Node* item);
    bool Take(const If_Node* entry);

    // Appends the item to the output list (one node per item).
    void Put(Var_Node* item);
    // Add-or-count by identity: the item's node count + 1, or appended with 1.
    void Put_Count(Var_Node* item);

    T_List<Var_Node>* Get_Out() const { return out_; }
    T_List_Save<Pos_From_To_Node>* Get_Positions() const { return positions_; }

private:
    // Marks the element seen; false when it was already. Most walks take a
    // few elements, which a look through a small array finds faster than a
    // set is made; a walk that takes more moves them to the set.
    bool See(const void* element);

    static constexpr int kFew = 16;
    T_List<Var_Node>* visited_;
    T_List<Var_Node>* out_;
    T_List_Save<Pos_From_To_Node>* positions_;
    const void* few_[kFew];
    int few_count_ = 0;
    std::unordered_set<const void*> seen_;
};

// The items whose storage overlaps an item's, each once with the number of
// times it was related to the item, in the order they first were. The
// overlap pass writes them and neither the analysis nor a result file reads
// them back, while nearly every item of a record has some: each relation is
// only appended to an array, and the items with their counts are gathered
// into the list form when it is asked for.
class Var_Overlaps : public Pooled_Allocation {
public:
    // The items are not null.
    void Add(Var_Node* item) {
        if (list_) list_.reset();
        // Most items overlap a few others: room for some from the start.
        if (added_.capacity() == 0) added_.reserve(kFirstRoom);
        added_.push_back(item);
    }
    void Add(std::span<Var_Node* const> items) {
        if (list_) list_.reset();
        added_.insert(added_.end(), items.begin(), items.end());
    }
    // The items as a list with their counts, each once in the order it was
    // first added (T_List::Add_Or_Count_Same); an Add drops it.
    T_List<Var_Node>& As_List();

private:
    static constexpr std::size_t kFirstRoom = 4;
    std::vector<Var_Node*, Pool_Allocator<Var_Node*>> added_;  // every Add, in order
    std::unique_ptr<T_List<Var_Node>> list_;
};

// A program makes its items by the thousand, so they come from the node pool.
class Var_Node : public Node_Basis {
public:
    Var_Node();
    ~Var_Node() override;
    Var_Node(const Var_Node&) = delete;
    Var_Node& operator=(const Var_Node&) = delete;

    // Copies the data fields of another item (not its relation lists, walk state
    // or literal values): every relation list belongs to exactly one item.
    Var_Node& Data_Copy(const Var_Node& source);
    // Never loaded from a table: writes its dummy message and returns 0.
    int Data_Change(int code, const std::string& line);

    // Keys: 0 and 104 the same item; 1 names (byte order); 101 the other is this
    // item's record; 102 this item's absolute position lies inside the other's
    // storage; 103 source member, then line. Keys 0, 101, 102 and 104 give 1 or 0.
    int Compare1(const Var_Node& other, int key) const;
    // Keys 1 and 103 are orders (the name; the member, then the line); the
    // others test a relation and order nothing.
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 103; }
    // Sorts the entries of a list under key 1 or 103 on keys read once from
    // each item (T_List::Sort); false for the other keys.
    static bool Exchange_Sort_By_Keys(int key, std::vector<list_sort::Entry<Var_Node>>& entries);

    // ---- relations (each list made on first use)
    void Add_From_Var(Var_Node* source);
    void Add_Refer_Var(Var_Node* target);
    void Add_Overlap_Var(Var_Node* item) { Overlaps().Add(item); }
    // The same for each of the items, in their order.
    void Add_Overlap_Vars(std::span<Var_Node* const> items) { Overlaps().Add(items); }
    void Add_Literal(const std::string* text);
    // A new IF reference, always appended; partner may be null (a condition name
    // used alone), text may be null (recorded as one blank).
    void Add_If_Refer(Var_Node* partner, const std::string* text, char side, int32_t line);

    int32_t Inc_Count() { return ++ref_count; }
    void Set_Count(int32_t n) { ref_count = n; }
    int32_t Get_Count() const { return ref_count; }
    // 1 when: (1) a literal node, (2) the from list exists, (3) an item other than
    // itself and not a literal has been moved into it.
    int get_mode(int test) const;
    // Adds this item's record to the list (add-or-count by identity) and returns
    // its 1-based position there; 0 for a literal node.
    int Get_Parent_List(int key, T_List<Var_Node>& target);

    // Gives back the indexes of the relation lists (see T_List::Release_Indexes).
    void Release_Indexes();

    // Sorts of the item's own lists (nothing when the list was never made).
    void Sort_From_List(int key);
    void Sort_Refer_List(int key);
    void Sort_If_List(int key);
    void Sort_Literal_List(int key);
    int32_t Get_Literal_Count() const { return literal_list ? literal_list->Get_Count() : 0; }
    template <class A = std::nullptr_t>
    void Print_Literal_List(int mode, std::ostream& out, A aux = nullptr) {
        if (literal_list) literal_list->Print(mode, out, aux);
    }

    // A report or screen item's column; a plain item keeps the running position.
    virtual int Get_Column(int position) { return position; }

    // ---- data-flow walks
    // The element step of the walks (mode, visited list, output list, position
    // list, one more pointer that no mode uses): the recursive modes 1 to 8 and
    // 12 to 17 follow the from list or the refer list first (post-order) and then
    // select this item; modes 20 to 23 look at this item only.
    void List_Process1(int mode, T_List<Var_Node>& visited, T_List<Var_Node>* out,
                       T_List_Save<Pos_From_To_Node>* positions, void* unused = nullptr);
    // The same step inside a walk in progress.
    void List_Process1(int mode, Var_Walk& walk);
    // The step as the list's Append_Absent calls it.
    template <class A, class B, class C>
    void list_process1(int mode, T_List<Var_Node>& target, A a, B b, C /*c*/) {
        List_Process1(mode, target, Pointer_Of<T_List<Var_Node>>(a), Pointer_Of<T_List_Save<Pos_From_To_Node>>(b));
    }

    // Walks from this item (never selecting it) and sorts out by name.
    void Get_Literal_List_Move(int mode, T_List<Var_Node>& out);
    // One element of the Get_Literal_List_Move result per call, null after the
    // last (the collection is released then; the next call starts a new walk).
    Var_Node* Get_Literal_List_Next(int mode);
    // Walks from the partners of the item's IF references (for a level-88 item,
    // from its from list).
    void Get_If_List_Move(int mode, T_List<Var_Node>& out);
    // One level of the refer list, without recursion.
    void Get_Refer_List(int mode, T_List<Var_Node>& out);

    // ---- listings
    template <class A>
    void print_header(int mode, std::ostream& out, A /*aux*/) {
        Print_Header(mode, out);
    }
    template <class C, class A>
    void print1(int mode, std::ostream& out, int n, C* /*list*/, A aux, int count) {
        Print_Mode(mode, out, n, Var_Print_Aux::From(aux), count);
    }
    void Print_Header(int mode, std::ostream& out) const;
    void Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count);
    // The picture written one symbol per character position (record layouts).
    void Print_Picture(std::ostream& out) const;
    // "(" length "/" pos ")" for an item; nothing for a literal node.
    void Print_Len_Pos(std::ostream& out) const;

    // ---- accessors
    int32_t Get_length() const { return length; }
    void Set_length(int32_t v) { length = v; }
    uint8_t Get_level() const { return level; }
    void Set_level(uint8_t v) { level = v; }
    uint16_t Get_occurs() const { return occurs; }
    void Set_occurs(uint16_t v) { occurs = v; }
    const std::string* Get_attr() const { return attr; }
    void Set_attr(const std::string* v) { attr = Text_Or_Empty(v); }
    const std::string* Get_source() const { return source; }
    void Set_source(const std::string* v) { source = Text_Or_Empty(v); }
    T_List<Var_Node>* Get_From_Var_List() const { return from_list.get(); }
    T_List<Var_Node>* Get_Refer_Var_List() const { return refer_list.get(); }
    // The overlap partners in list form, made again after an Add_Overlap_Var.
    T_List<Var_Node>* Get_Overlap_Var_List() const { return overlaps ? &overlaps->As_List() : nullptr; }
    T_List_Save<If_Node>* Get_If_Refer_List() const { return if_refer_list.get(); }
    Var_Node* Get_parent() const { return parent; }
    void Set_parent(Var_Node* v) { parent = v; }
    const std::string* Get_pic() const { return pic; }
    void Set_pic(const std::string* v) { pic = Text_Or_Empty(v); }
    const std::string* Get_name() const { return name; }
    void Set_name(const std::string* v) { name = Text_Or_Empty(v); }
    const std::string* Get_word_bef() const { return word_bef; }
    void Set_word_bef(const std::string* v) { word_bef = Text_Or_Empty(v); }
    // The literal texts, the list made on first use; the one below is null
    // while no text has reached the item.
    T_List_Save<String_Node_P>& Get_Literal_List();
    T_List_Save<String_Node_P>* Get_Literal_List_If_Any() const { return literal_list.get(); }
    int32_t Get_pos() const { return pos; }
    void Set_pos(int32_t v) { pos = v; }
    int32_t Get_pos_abs() const { return pos_abs; }
    void Set_pos_abs(int32_t v) { pos_abs = v; }
    uint8_t Get_R1() const { return R1; }
    void Set_R1(uint8_t v) { R1 = v; }
    uint8_t Get_R2() const { return R2; }
    void Set_R2(uint8_t v) { R2 = v; }
    uint8_t Get_sw_io_area() const { return sw_io_area; }
    void Set_sw_io_area(uint8_t v) { sw_io_area = v; }
    uint8_t Get_sw_linkage_area() const { return sw_linkage_area; }
    void Set_sw_linkage_area(uint8_t v) { sw_linkage_area = v; }
    uint8_t Get_sw_loop_move() const { return sw_loop_move; }
    void Set_sw_loop_move(uint8_t v) { sw_loop_move = v; }
    uint8_t Get_sw_from_var() const { return sw_from_var; }
    char Get_used() const { return used; }
    // Stores the mark unless the item is already Used_Modified: once modified,
    // always modified.
    void Set_used(char mark) {
        if (used != Used_Modified) used = mark;
    }
    char Get_used2() const { return used2; }
    Var_Node* Set_used2(char mark) {
        used2 = mark;
        return this;
    }
    int32_t Get_line() const { return line; }
    void Set_line(int32_t v) { line = v; }

    // The name as a text (the empty text when none is set).
    const std::string& Name() const { return *name; }
    bool Is_Literal() const { return level == 0; }
    // Whether the IO-area, linkage-area or loop-move mark is set.
    bool Has_Area_Mark() const { return sw_io_area != 0 || sw_linkage_area != 0 || sw_loop_move != 0; }

private:
    // The overlap partners, made on first use.
    Var_Overlaps& Overlaps();
    template <class P, class A>
    static P* Pointer_Of(A a) {
        if constexpr (std::is_same_v<A, std::nullptr_t>) {
            return nullptr;
        } else {
            return a;
        }
    }

    // The list a recursive mode follows: the from list, the refer list, or none.
    T_List<Var_Node>* Walk_List(int mode) const;
    // This item's own selection or mark, after its list was followed.
    void Walk_Action(int mode, Var_Walk& walk);
    // Runs the step of start (its list first, then its action) without taking
    // start itself up; iterative, so a long chain of moves needs no deep stack.
    static void Walk_From(Var_Node* start, int mode, Var_Walk& walk);
    // Takes up every element of the list not visited yet and runs its step.
    static void Walk_Each(T_List<Var_Node>& list, int mode, Var_Walk& walk);
    static void Check_Walk_Mode(int mode);

    void Print_Relations(std::ostream& out);
    void Print_If_Rows(std::ostream& out, int n);
    void Print_Value(std::ostream& out, const Var_Node* receiver) const;
    void Print_Compared(std::ostream& out);

    int32_t ref_count = 0;
    int32_t length = 0;
    uint8_t level = 0;
    uint16_t occurs = 1;
    const std::string* attr;
    const std::string* source;
    std::unique_ptr<T_List<Var_Node>> from_list;
    std::unique_ptr<Var_Overlaps> overlaps;
    std::unique_ptr<T_List<Var_Node>> walk_cache;
    std::unique_ptr<T_List_Save<If_Node>> if_refer_list;
    Var_Node* parent = nullptr;
    const std::string* pic;
    std::unique_ptr<T_List<Var_Node>> refer_list;
    const std::string* name;
    const std::string* word_bef;
    // Most items never receive a literal text: the list is made with the first.
    std::unique_ptr<T_List_Save<String_Node_P>> literal_list;
    int32_t pos = 0;
    int32_t pos_abs = 0;
    uint8_t R1 = 0;
    uint8_t R2 = 0;
    uint8_t sw_io_area = 0;
    uint8_t sw_linkage_area = 0;
    uint8_t sw_loop_move = 0;
    uint8_t sw_from_var = 0;
    char used = ' ';
    char used2 = ' ';
    int32_t line = 0;
};

// An element of an operand-group list: refers to a list of items that it does
// not own.
class Var_Node_List : public Node_Basis {
public:
    Var_Node_List() = default;
    explicit Var_Node_List(T_List<Var_Node>* list) : var_list(list) {}

    T_List<Var_Node>* Get_Var_List() const { return var_list; }
    void Set_Var_List(T_List<Var_Node>* list) { var_list = list; }

    T_List<Var_Node>* var_list = nullptr;
};

// The name of an item or operand; the empty text when there is none.
inline const std::string& Name_Of_Item(const Var_Node* item) { return item != nullptr ? item->Name() : *Null_String(); }
