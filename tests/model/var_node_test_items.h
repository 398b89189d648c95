// Small hand-made data items for the tests of the data item classes: the items
// own nothing but their relation lists, so the helper keeps the texts and the
// items alive for the test.
#pragma once
#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/var_node.h"

namespace vntest {

class Items {
public:
    const std::string* Text(const std::string& s) {
        texts_.push_back(s);
        return &texts_.back();
    }

    // A record (level 1): its own parent, position 1.
    Var_Node* Record(const std::string& name, int pos_abs, int length) {
        Var_Node* v = Item(name, 1, pos_abs, length, nullptr, 1);
        v->Set_parent(v);
        return v;
    }

    // A subordinate item of the record at the given position inside it.
    Var_Node* Field(const std::string& name, int level, Var_Node* record, int pos, int length,
                    const std::string& pic = "") {
        Var_Node* v = Item(name, level, record->Get_pos_abs() + pos - 1, length, record, pos);
        if (!pic.empty()) v->Set_pic(Text(pic));
        return v;
    }

    // A literal node: level 0, its text as the name, no record.
    Var_Node* Literal(const std::string& text) {
        auto v = std::make_unique<Var_Node>();
        v->Set_name(Text(text));
        all_.push_back(std::move(v));
        return all_.back().get();
    }

    // A move of a into b, recorded as the move analysis records it.
    void Move(Var_Node* a, Var_Node* b) {
        b->Add_From_Var(a);
        a->Add_Refer_Var(b);
        b->Set_used('M');
        a->Set_used2('I');
        if (a->Is_Literal()) b->Add_Literal(a->Get_name());
    }

    // One comparison l op r, recorded on both operands.
    void Compare(Var_Node* l, const std::string& op, Var_Node* r, int line) {
        const std::string* t = Text(op);
        r->Add_If_Refer(l, t, 'R', line);
        l->Add_If_Refer(r, t, 'L', line);
    }

private:
    Var_Node* Item(const std::string& name, int level, int pos_abs, int length, Var_Node* parent, int pos) {
        auto v = std::make_unique<Var_Node>();
        v->Set_name(Text(name));
        v->Set_level(static_cast<uint8_t>(level));
        v->Set_pos_abs(pos_abs);
        v->Set_pos(pos);
        v->Set_length(length);
        v->Set_parent(parent);
        all_.push_back(std::move(v));
        return all_.back().get();
    }

    std::deque<std::string> texts_;
    std::vector<std::unique_ptr<Var_Node>> all_;
};

// The names of a list's elements joined by blanks, with "{n}" after an element
// whose node count is not 1.
inline std::string Names(T_List<Var_Node>& list) {
    std::string s;
    list.Top();
    while (Var_Node* e = list.Next()) {
        if (!s.empty()) s += " ";
        s += e->Name();
        if (list.Get_Node_Count() != 1) s += "{" + std::to_string(list.Get_Node_Count()) + "}";
    }
    return s;
}

// What an item writes in one print mode.
template <class A = std::nullptr_t>
std::string Printed(Var_Node* v, int mode, int n = 1, A aux = nullptr, int count = 1) {
    std::ostringstream out;
    v->print1(mode, out, n, static_cast<T_List<Var_Node>*>(nullptr), aux, count);
    return out.str();
}

// Runs a call that ends the run: without standard input the console pause
// before the exit returns at once.
template <class F>
void Without_Input(F f) {
    std::freopen("/dev/null", "r", stdin);
    f();
}

}  // namespace vntest
