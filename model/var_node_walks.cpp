// The data-flow walks over the from and refer lists of the data items, and the
// area and loop marks. Every walk takes each element up at most once, so the
// cycles of the move graph end it; selections are made in post-order (the items
// behind an item are put out before the item itself).
#include <unordered_set>
#include <vector>

#include "foundation/fatal.h"
#include "model/if_node.h"
#include "model/var_node.h"

namespace {

bool Is_From_Mode(int mode) {
    switch (mode) {
        case 1: case 2: case 3: case 4: case 12: case 14: case 15:
            return true;
        default:
            return false;
    }
}

bool Is_Refer_Mode(int mode) {
    switch (mode) {
        case 5: case 6: case 7: case 8: case 16: case 17:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- Var_Walk

Var_Walk::Var_Walk(T_List<Var_Node>* visited, T_List<Var_Node>* out, T_List_Save<Pos_From_To_Node>* positions)
    : visited_(visited), out_(out), positions_(positions) {}

bool Var_Walk::Take(Var_Node* item) {
    if (visited_ != nullptr) {
        // The visited list keeps an identity index, so the test is not a linear
        // search however many items the walks have taken.
        if (visited_->Locate(item) != nullptr) return false;
        visited_->Add(item);
        return true;
    }
    return See(item);
}

bool Var_Walk::Take(const If_Node* entry) { return See(entry); }

bool Var_Walk::See(const void* element) {
    if (few_count_ <= kFew) {
        for (int i = 0; i < few_count_; ++i) {
            if (few_[i] == element) return false;
        }
        if (few_count_ < kFew) {
            few_[few_count_++] = element;
            return true;
        }
        seen_.insert(few_, few_ + kFew);
        few_count_ = kFew + 1;  // from now on the set holds them all
    }
    return seen_.insert(element).second;
}

void Var_Walk::Put(Var_Node* item) {
    if (out_ != nullptr) out_->Add(item);
}

void Var_Walk::Put_Count(Var_Node* item) {
    if (out_ == nullptr) return;
    if (item == nullptr) {
        out_->Add(item);
        return;
    }
    out_->Add_Or_Count_Same(item);
}

// ---------------------------------------------------------------- the step

void Var_Node::Check_Walk_Mode(int mode) {
    if (Is_From_Mode(mode) || Is_Refer_Mode(mode) || (mode >= 20 && mode <= 23)) return;
    Fatal_Char("word", 4385, "  Var_Node List_Process1 no error  ; no  : ", static_cast<char>(mode));
}

T_List<Var_Node>* Var_Node::Walk_List(int mode) const {
    if (Is_From_Mode(mode)) return from_list.get();
    if (Is_Refer_Mode(mode)) return refer_list.get();
    return nullptr;
}

namespace {

// A step of a walk: the item and the part of its list still to look at.
struct Walk_Frame {
    Var_Node* item;
    List_Node<Var_Node>* next;  // the next node of the item's list to look at
    List_Node<Var_Node>* tail;
};

// The frames of the walks, kept from one walk to the next so that a walk
// allocates nothing once the deepest chain has been met. A walk uses the frames
// above those in use when it began and leaves them as it found them.
std::vector<Walk_Frame>& Walk_Frames() {
    static std::vector<Walk_Frame> frames;
    return frames;
}

// Whether the two lists share an element other than the item itself.
bool Shares_Other_Than(const Var_Node* self, T_List<Var_Node>& from, T_List<Var_Node>& refer) {
    // Most items move from and into a few others: a look through the short
    // lists costs less than an index of them.
    if (static_cast<long>(from.Get_Count()) * refer.Get_Count() <= 256) {
        for (auto* e : from.Elements()) {
            if (e == self) continue;
            for (auto* t : refer.Elements()) {
                if (t == e) return true;
            }
        }
        return false;
    }
    std::unordered_set<const Var_Node*> targets;
    for (auto* e : refer.Elements()) targets.insert(e);
    for (auto* e : from.Elements()) {
        if (e != self && targets.count(e) != 0) return true;
    }
    return false;
}

}  // namespace

void Var_Node::Walk_From(Var_Node* start, int mode, Var_Walk& walk) {
    // The marking modes follow no list: the step on the item is the walk.
    if (mode >= 20 && mode <= 23) {
        start->Walk_Action(mode, walk);
        return;
    }
    Check_Walk_Mode(mode);
    // An item without a list to follow in this mode is its own walk.
    if (start->Walk_List(mode) == nullptr) {
        start->Walk_Action(mode, walk);
        return;
    }
    std::vector<Walk_Frame>& stack = Walk_Frames();
    const std::size_t base = stack.size();
    struct Restore {
        std::vector<Walk_Frame>& stack;
        std::size_t base;
        ~Restore() { stack.resize(base); }
    } restore{stack, base};
    auto push = [&](Var_Node* x) {
        T_List<Var_Node>* list = x->Walk_List(mode);
        if (list != nullptr) {
            stack.push_back(Walk_Frame{x, list->Get_Head()->next, list->Get_Tail()});
        } else {
            stack.push_back(Walk_Frame{x, nullptr, nullptr});
        }
    };
    push(start);
    while (stack.size() > base) {
        Walk_Frame& top = stack.back();
        if (top.next != nullptr && top.next != top.tail) {
            Var_Node* e = top.next->element;
            top.next = top.next->next;
            if (e != nullptr && walk.Take(e)) push(e);
            continue;
        }
        Var_Node* done = top.item;
        stack.pop_back();
        done->Walk_Action(mode, walk);
    }
}

void Var_Node::Walk_Each(T_List<Var_Node>& list, int mode, Var_Walk& walk) {
    for (Var_Node* e : list.Elements()) {
        if (e != nullptr && walk.Take(e)) Walk_From(e, mode, walk);
    }
}

void Var_Node::Walk_Action(int mode, Var_Walk& walk) {
    const bool literal = Is_Literal();
    switch (mode) {
        case 1:
        case 5:
            if (literal) walk.Put(this);
            break;
        case 2:
            if (!from_list || sw_from_var == 0 || literal) walk.Put(this);
            break;
        case 3:
        case 7:
            if (literal) walk.Put_Count(this);
            break;
        case 4:
            if (!from_list || sw_from_var == 0 || literal) walk.Put_Count(this);
            break;
        case 6:
            if (!refer_list || literal) walk.Put(this);
            break;
        case 8:
            if (!refer_list || literal || Has_Area_Mark()) walk.Put_Count(this);
            break;
        case 12:
        case 16:
            walk.Put(this);
            break;
        case 14:
        case 17:
            walk.Put_Count(this);
            break;
        case 15:
            if (literal || sw_from_var == 0 || Has_Area_Mark()) walk.Put_Count(this);
            break;
        case 20:
            if (T_List_Save<Pos_From_To_Node>* p = walk.Get_Positions()) {
                Pos_From_To_Node range(pos_abs, pos_abs + length - 1);
                p->Add_Copy_Or_Count(&range, 1);
            }
            break;
        case 21:
        case 22:
            if (T_List_Save<Pos_From_To_Node>* p = walk.Get_Positions()) {
                // Whether a stored range up to the list's first empty node
                // holds the item's storage, as the list's Search by key 2 finds
                // it; a walk of its own leaves the list's cursor alone, which
                // no one reads after the marks.
                const Pos_From_To_Node range(pos_abs, pos_abs + length - 1);
                for (const Pos_From_To_Node* e : p->Elements()) {
                    if (e == nullptr) break;
                    if (e->Compare1(range, 2) == 1) {
                        (mode == 21 ? sw_io_area : sw_linkage_area) = 1;
                        break;
                    }
                }
            }
            break;
        case 23:
            if (from_list && refer_list && Shares_Other_Than(this, *from_list, *refer_list)) sw_loop_move = 1;
            break;
        default:
            break;
    }
}

void Var_Node::List_Process1(int mode, T_List<Var_Node>& visited, T_List<Var_Node>* out,
                             T_List_Save<Pos_From_To_Node>* positions, void* /*unused*/) {
    Var_Walk walk(&visited, out, positions);
    Walk_From(this, mode, walk);
}

void Var_Node::List_Process1(int mode, Var_Walk& walk) { Walk_From(this, mode, walk); }

// ---------------------------------------------------------------- entry points

void Var_Node::Get_Literal_List_Move(int mode, T_List<Var_Node>& out) {
    T_List<Var_Node>* list = nullptr;
    if (Is_From_Mode(mode)) {
        list = from_list.get();
    } else if (Is_Refer_Mode(mode)) {
        list = refer_list.get();
    } else {
        Fatal_Number("word", 4045, "  Get_Literal_List_Move lk_1 no error  ; no  : ", mode);
    }
    if (list == nullptr) return;
    Var_Walk walk(nullptr, &out, nullptr);
    walk.Take(this);  // the start item is never selected
    Walk_Each(*list, mode, walk);
    out.Sort(1);
}

Var_Node* Var_Node::Get_Literal_List_Next(int mode) {
    if (!walk_cache) {
        walk_cache = std::make_unique<T_List<Var_Node>>();
        Get_Literal_List_Move(mode, *walk_cache);
        walk_cache->Top();
    }
    Var_Node* e = walk_cache->Next();
    if (e == nullptr) walk_cache.reset();
    return e;
}

void Var_Node::Get_If_List_Move(int mode, T_List<Var_Node>& out) {
    if (level == 88 && from_list && if_refer_list) {
        Var_Walk walk(nullptr, &out, nullptr);
        walk.Take(this);
        Walk_Each(*from_list, mode, walk);
    } else if (if_refer_list) {
        // The visited set holds the IF entries, not their partners: a partner
        // compared twice is stepped twice (its own sources only once).
        Var_Walk walk(nullptr, &out, nullptr);
        for (If_Node* e : if_refer_list->Elements()) {
            if (e != nullptr && walk.Take(e)) e->List_Process1(mode, walk);
        }
    }
}

void Var_Node::Get_Refer_List(int mode, T_List<Var_Node>& out) {
    if (!refer_list) return;
    for (Var_Node* e : refer_list->Elements()) {
        switch (mode) {
            case 1:
                if (e->Is_Literal()) out.Add(e);
                break;
            case 2:
                out.Add(e);
                break;
            case 3:
                if (e->Is_Literal()) out.Add_Or_Count(e, 104);
                break;
            case 4:
                out.Add_Or_Count(e, 104);
                break;
            default:
                break;
        }
    }
}
