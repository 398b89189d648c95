// One comparison in which a data item takes part: the other operand, the
// relation text as written and the side on which the owning item stands. Each
// data item keeps a list of them (its IF-refer list), which owns them; the
// partner is borrowed.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>

#include "foundation/node_basis.h"
#include "foundation/node_pool.h"
#include "foundation/templateV02.h"
#include "model/var_node.h"

class If_Node : public Node_Basis {
public:
    If_Node() = default;

    // The four fields; a null text is recorded as one blank.
    void Set_Data(Var_Node* other, const std::string* text, char side, int32_t line);
    If_Node& Data_Copy(const If_Node& source);
    // Never loaded from a table: writes its dummy message and returns 0.
    int Data_Change(int code, const std::string& line);

    Var_Node* Get_Var() const { return other; }
    const std::string& Get_Text() const { return text; }
    char Get_Side() const { return side; }
    int32_t Get_Line() const { return line; }
    // The partner's name; the empty text for a reference without partner.
    const std::string& Other_Name() const;

    // Key 1: the partners by name. Key 2: the side ('L' before 'R'), then the
    // relation text, then the partners by name. A missing partner compares as
    // the empty name.
    int Compare1(const If_Node& other_entry, int key) const;
    // Both keys order: 1 by the other name, 2 by side, text and other name.
    static constexpr bool Compare1_Orders(int key) { return key == 1 || key == 2; }

    // The walk step: runs the partner's step in the same walk (nothing for a
    // reference without partner). The IF-refer list is walked by
    // Var_Node::Get_If_List_Move, whose one visited set holds the entries taken
    // up and the items their partners' steps take up, so that the sources behind
    // two partners are taken up once.
    void List_Process1(int mode, Var_Walk& walk);

    // Mode 1: one row of the IF cross reference behind the prefix text the
    // caller built; modes 2 and 3: the reference as it reads in the condition,
    // separated by "," or ",  ". The heading is empty.
    template <class A>
    void print_header(int /*mode*/, std::ostream& /*out*/, A /*aux*/) {}
    template <class C, class A>
    void print1(int mode, std::ostream& out, int n, C* /*list*/, A aux, int count) {
        const std::string* prefix = nullptr;
        if constexpr (std::is_convertible_v<A, const std::string*>) prefix = aux;
        Print_Mode(mode, out, n, prefix, count);
    }
    void Print_Mode(int mode, std::ostream& out, int n, const std::string* prefix, int count) const;

    int32_t line = 0;
    Var_Node* other = nullptr;
    std::string text;
    char side = ' ';
};
