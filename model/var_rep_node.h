// Report and screen items: data items of the REPORT SECTION and the SCREEN
// SECTION with their report clauses kept as words (LINE, NEXT GROUP, TYPE,
// COLUMN, and for a screen item COLUMN PLUS or MINUS). They work out the line
// and the column at which an item prints, order the items of a screen by line,
// and print themselves in the record-layout and group-header forms of the
// report and screen descriptions.
#pragma once
#include <ostream>
#include <string>

#include "model/var_node.h"

class Var_Rep_Node : public Var_Node {
public:
    Var_Rep_Node();

    // Each stores one clause word (a pooled text; null stands for none).
    void Set_LINE_NUMBER(const std::string* word) { LINE = Text_Or_Empty(word); }
    void Set_LINE_PLUS(const std::string* word) { LINE_PLUS = Text_Or_Empty(word); }
    void Set_NEXT_GROUP(const std::string* word) { NEXT_GROUP = Text_Or_Empty(word); }
    void Set_NEXT_GROUP_PLUS(const std::string* word) { NEXT_GROUP_PLUS = Text_Or_Empty(word); }
    void Set_TYPE(const std::string* word) { TYPE = Text_Or_Empty(word); }
    void Set_TYPE_Word2(const std::string* word) { TYPE_Word2 = Text_Or_Empty(word); }
    void Set_TYPE_Control(const std::string* word) { TYPE_Control = Text_Or_Empty(word); }
    void Set_COLUMN_NUMBER(const std::string* word) { COLUMN_NUMBER = Text_Or_Empty(word); }
    const std::string* Get_COLUMN_NUMBER() const { return COLUMN_NUMBER; }
    const std::string* Get_LINE_NUMBER() const { return LINE; }
    const std::string* Get_LINE_PLUS() const { return LINE_PLUS; }
    const std::string* Get_NEXT_GROUP() const { return NEXT_GROUP; }
    const std::string* Get_NEXT_GROUP_PLUS() const { return NEXT_GROUP_PLUS; }
    const std::string* Get_TYPE() const { return TYPE; }
    const std::string* Get_TYPE_Word2() const { return TYPE_Word2; }
    const std::string* Get_TYPE_Control() const { return TYPE_Control; }

    // The line at which the item prints, from the current line: NEXT GROUP
    // first, then LINE; "NEXT" adds 66, "PLUS" adds its operand, a number
    // replaces the line.
    int Line_Cal(int line) const;

    // The COLUMN number when there is one other than 0, else the position.
    int Get_Column(int position) override;

    // Key 201: by LINE (an item without LINE first; a one-character word sorts
    // as if it had a leading "0"). Every other key is the data item's.
    int Compare1(const Var_Node& other, int key) const;
    // Key 201 orders by the LINE text (the empty one first, the padded ones as
    // texts), as do the data item's ordering keys.
    static constexpr bool Compare1_Orders(int key) { return key == 201 || Var_Node::Compare1_Orders(key); }

    Var_Rep_Node& Data_Copy(const Var_Rep_Node& source);

    // Modes 7 (record layout fields), 9 (group header), 10, 11, 12, 99 and 1 of
    // their own; 2 to 6 and 8 are the data item's. For modes 9 the auxiliary
    // argument points at the current line (negative: none).
    template <class C, class A>
    void print1(int mode, std::ostream& out, int n, C* /*list*/, A aux, int count) {
        Print_Mode(mode, out, n, Var_Print_Aux::From(aux), count);
    }
    void Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count);

protected:
    // The modes a screen item shares; false for a mode neither has.
    bool Print_Shared(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count);

    const std::string* LINE;
    const std::string* LINE_PLUS;
    const std::string* NEXT_GROUP;
    const std::string* NEXT_GROUP_PLUS;
    const std::string* TYPE;
    const std::string* TYPE_Word2;
    const std::string* TYPE_Control;
    const std::string* COLUMN_NUMBER;
};

class Var_Screen_Node : public Var_Rep_Node {
public:
    Var_Screen_Node();

    void Set_COLUMN_PLUS(const std::string* word) { COLUMN_PLUS = Text_Or_Empty(word); }
    const std::string* Get_COLUMN_PLUS() const { return COLUMN_PLUS; }

    Var_Screen_Node& Data_Copy(const Var_Screen_Node& source);

    template <class C, class A>
    void print1(int mode, std::ostream& out, int n, C* /*list*/, A aux, int count) {
        Print_Mode(mode, out, n, Var_Print_Aux::From(aux), count);
    }
    void Print_Mode(int mode, std::ostream& out, int n, const Var_Print_Aux& aux, int count);

private:
    const std::string* COLUMN_PLUS;
};
