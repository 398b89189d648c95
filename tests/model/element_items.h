// Small hand-made data items for the tests of the result-list elements: the
// items own their texts here, as the string pool would keep them, and the list
// stands for the program's VAR LIST (or LITERAL LIST).
#pragma once
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>

#include "foundation/templateV02.h"
#include "model/var_node.h"
#include "var_node_test_items.h"

// What the list print writes in the mode.
template <class T, class A = std::nullptr_t>
std::string Print_List(T_List<T>& list, int mode, A aux = nullptr) {
    std::ostringstream out;
    list.Print(mode, out, aux);
    return out.str();
}

// The ranges of a position list as "from-to x count" items.
inline std::string Range_Text(T_List<Pos_From_To_Node>& ranges) {
    std::string text;
    for (auto* n : ranges.Nodes())
        text += std::to_string(n->element->Get_From()) + "-" + std::to_string(n->element->Get_To()) + "x" +
                std::to_string(n->count) + " ";
    return text;
}

class Element_Items {
public:
    const std::string* text(const std::string& t) { return &texts.emplace_back(t); }

    // A data item of the VAR LIST: level, absolute position, length, picture;
    // its position inside its record is given separately where it matters.
    Var_Node* item(const std::string& name, int level = 1, int pos_abs = 1, int length = 1,
                   const std::string& pic = "X", int pos = 1) {
        auto* v = new Var_Node;
        v->Set_name(text(name));
        v->Set_level(static_cast<uint8_t>(level));
        v->Set_pos_abs(pos_abs);
        v->Set_pos(pos);
        v->Set_length(length);
        v->Set_pic(text(pic));
        vars.Add(v);
        return v;
    }

    // A literal node (level 0) of the LITERAL LIST.
    Var_Node* literal(const std::string& written) {
        auto* v = new Var_Node;
        v->Set_name(text(written));
        literals.Add(v);
        return v;
    }

    // MOVE source TO target, as the move analysis records it.
    static void move(Var_Node* source, Var_Node* target) {
        target->Add_From_Var(source);
        source->Add_Refer_Var(target);
    }

    T_List_Save<Var_Node> vars;
    T_List_Save<Var_Node> literals;

private:
    std::deque<std::string> texts;
};
