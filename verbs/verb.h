// The statement engine (module "verb"): the base of every statement analyser,
// the statement loop and its scope rules, and the operations that record data
// flow and comparisons in the program's result lists.
//
// The third pass of the word object runs one Verb_Top_Cob over the whole word
// chain. Every statement word that an open statement meets makes a nested
// analyser (the dispatcher, Inst_Make), which sees the words of its statement
// until its scope rule (Inst_Term) ends it, and then is deleted: its destructor
// records the statement's results, so the innermost statement records first.
//
// The open analysers live on an explicit stack of the loop, not on the C++ call
// stack: a long run of nested statements without terminators (or a damaged
// source) nests as deep as it likes.
//
// Scope codes of Inst_Term for the word just fetched:
//   0  the word belongs to this statement and is analysed by it;
//   1  the word is this statement's own terminator and is consumed with it;
//   2  the statement has ended before the word, which goes back to the
//      enclosing statement (Word::GetSame1).
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/inline_list.h"
#include "foundation/node_pool.h"
#include "foundation/templateV02.h"
#include "frontend/division_codes.h"
#include "frontend/kind_letters.h"
#include "model/mark_letters.h"
#include "model/var_node.h"
#include "model/word_node.h"

class Common_Link1;
class Word_Linkage2;
class WordCob;
class Word_Base;
class Entry_Node;
class Dcb_Node;
class Display_Node;
class Map_Node;
class Perform_Node;
class Pgm_Node;
class Node_Flow;
class Verb_Cond_Cob;

// Scope codes.
constexpr int Scope_Go_On = 0;
constexpr int Scope_Consumed = 1;
constexpr int Scope_Ended = 2;

// The operands an analyser gathers for one relation: data items and literal
// nodes, borrowed, in the order added (an item added twice is there twice).
// A statement names a few operands, so they sit in the analyser itself, with
// room elsewhere only for a longer list.
using Verb_Operands = Inline_List<Var_Node, 4>;

// An analyser lives for one statement, so its memory comes from the node
// pool: the next statement of the same kind takes the block again. The base
// keeps only what most statements use; the key and entry records that one
// family needs (an ACCEPT entry, a COPY key, the EVALUATE groups) live in that
// family's class, so that the thousands of other analysers do not build them.
class Verb : public Pooled_Allocation {
public:
    // Stores the four borrowed objects; writes " Verb::Verb  : " when tracing.
    Verb(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
    Verb(const Verb&) = delete;
    Verb& operator=(const Verb&) = delete;
    virtual ~Verb();

    // The dispatcher: a new analyser for the cursor's statement word (null when
    // this analyser dispatches nothing). The statement loop runs and deletes it.
    virtual std::unique_ptr<Verb> Inst_Make(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word,
                                            Word_Base* cursor);
    // The analysis of one word of the statement; the result is 0 and unread.
    virtual int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
    // The scope rule for the word just fetched: a scope code.
    virtual int Inst_Term(Common_Link1* cfg, Word_Base* cursor);
    // True for the imperative statements without a terminator: the first word
    // after the statement word goes through the scope rule like every later
    // one, so "GOBACK." or "EXIT END-IF" leaves the period or END-IF to the
    // enclosing statement.
    virtual bool Term_First_Word() const { return false; }

    // The statement loop: this analyser sees the cursor's word, then the words
    // of its statement (nested statements run on their own analysers) until its
    // scope rule ends it. Runs to the end of the chain for the top level.
    void Inst_Exec(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);

    void Set_Verb_Word(const std::string* text);
    const std::string* Get_Verb_Word() const { return p_word_verb; }
    // The terminator's text lives as long as the program (the dispatch table's).
    void Set_End_Word(std::string_view text) { wk_end_word = text; }
    std::string_view Get_End_Word() const { return wk_end_word; }

    // Conditional phrases: once one is seen, wk_sw_cond stays 1.
    // The current word equals the keyword.
    void Set_Cond_Phrase(Word_Base* cursor, std::string_view keyword);
    // The current word equals the second keyword and the previous word the first.
    void Set_Cond_Phrase2(Word_Base* cursor, std::string_view first, std::string_view second);

    // Records that every source of from is moved into every target of to (with
    // wk_text as a literal value of each target when set), then clears both.
    void Link_From_To(Verb_Operands& from, Verb_Operands& to);
    // Records one comparison between every left and every right operand; a
    // condition name alone gets a reference without a partner. The lists stay.
    // The left list is an analyser's or an EVALUATE subject's.
    void Cond_Relate(const Verb_Operands& left, const Verb_Operands& right, const std::string& relation,
                     std::int32_t line);
    void Cond_Relate(const T_List<Var_Node>& left, const Verb_Operands& right, const std::string& relation,
                     std::int32_t line);
    // A mutual reference between the item and every element of the list.
    void Relate_Mutual(const Verb_Operands& list, Var_Node* item);

    // The stage and conditional-phrase switch, for the tests and the families.
    char Get_Stage() const { return wk_sw_stage; }
    char Get_Cond() const { return wk_sw_cond; }

protected:
    // The consistency message of an operand in an unexpected stage (not fatal):
    // "verb : LINE VERB * 001-E * PROGRAM LOGIC ERORR wk_sw_stage : " and the
    // stage as one byte.
    void Logic_Error(int line) const;
    // The relation's pooled text, for the comparisons Cond_Relate records.
    const std::string* Relation_Text(const std::string& relation) const;
    // Adds the word's data item or literal node to the list (an analyser's or
    // an EVALUATE subject's); a word without a link adds nothing.
    template <class List>
    static void Add_Link(List& list, const Word_Node* word) {
        if (word != nullptr && word->Get_Link_Var() != nullptr) list.Add(word->Get_Link_Var());
    }

    const std::string* p_word_verb;
    std::uint32_t wk_cnt = 0;
    Entry_Node* wk_p_entry_node = nullptr;
    Verb_Operands wk_list_from;
    Verb_Operands wk_list_right;
    std::uint32_t wk_no_line = 0;
    std::string wk_relation;
    Dcb_Node* wk_p_dcb_node = nullptr;
    Display_Node* wk_p_display_node = nullptr;
    Map_Node* wk_p_map_node = nullptr;
    Perform_Node* wk_p_perform_node = nullptr;
    Pgm_Node* wk_p_pgm_node = nullptr;
    Var_Node_List* wk_p_group = nullptr;
    T_List<Var_Node>* wk_p_subject_list = nullptr;
    Verb* wk_p_verb = nullptr;  // the nested analyser while it runs
    std::string_view wk_end_word;
    char wk_sw_mode = Open_Mode_None;
    char wk_sw_giving = Link_Mark_None;
    char wk_sw_into = ' ';  // the CICS statement's latest INTO or FROM option (verb_cics.cpp)
    char wk_sw_stage = 0;
    char wk_sw_cond = 0;
    Verb_Operands wk_list_to;
    Verb_Operands wk_list_work;
    std::string wk_text;
    Common_Link1* lk_p1;
    Word_Linkage2* lk_p2;
    WordCob* lk_p3;
    Word_Base* wk_p_word_base;
    Word_Node* wk_p_word_all = nullptr;
};

// The COBOL base: its Inst_Make is the dispatcher.
class Verb_Cob : public Verb {
public:
    Verb_Cob(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
    ~Verb_Cob() override;
    std::unique_ptr<Verb> Inst_Make(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word,
                                    Word_Base* cursor) override;

protected:
    char wk_sw_move = 0;
    std::unique_ptr<Verb_Cond_Cob> wk_p_cond;  // the statement's condition analyser
    Node_Flow* wk_p_flow = nullptr;            // owned by the program's flow list
};

// The top level of one program: runs to the end of the chain.
class Verb_Top_Cob : public Verb_Cob {
public:
    using Verb_Cob::Verb_Cob;
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;
};

// Statements with an END- terminator or conditional phrases, and the
// procedure-division header.
class Verb_Gen_Cob : public Verb_Cob {
public:
    using Verb_Cob::Verb_Cob;
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;
};

// Imperative statements without a terminator.
class Verb_Ngen_Cob : public Verb_Cob {
public:
    using Verb_Cob::Verb_Cob;
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;
    bool Term_First_Word() const override { return true; }
};

// A new analyser (or other object of the engine) owned by the caller; one that
// cannot be created ends the run with the memory message of module "verb" and
// the given line, after the console pause.
template <class T, class... Args>
std::unique_ptr<T> Verb_New(int line, Args&&... args) {
    T* p = new (std::nothrow) T(std::forward<Args>(args)...);
    if (p == nullptr) Fatal_Memory("verb", line, sizeof(T));
    return std::unique_ptr<T>(p);
}

// ---------------------------------------------------------------- word tests
// Shared by the scope rules and the analysers.

// The word's text is the keyword; a keyword of another length differs by its
// length alone.
inline bool Verb_Is(const Word_Node* word, std::string_view text) {
    return word != nullptr && std::string_view(*word->word) == text;
}
// A scope terminator: kind Kind_Terminator and starting with "END-". In line,
// as the scope rules ask it of every word they see.
inline bool Verb_Is_End_Word(const Word_Node* word) {
    return word != nullptr && word->attribute == Kind_Terminator && word->word->size() >= 4 &&
           std::memcmp(word->word->data(), "END-", 4) == 0;
}
// An operand word: a literal, of operand class H or I, or an ordinary word.
inline bool Verb_Is_Operand(const Word_Node* word) {
    if (word == nullptr) return false;
    const char k = word->attribute;
    return k == Kind_Literal || k == Kind_Operand_H || k == Kind_Operand_I || k == Kind_Ordinary;
}
// The word in Area A (columns 8 to 11).
inline bool Verb_Is_Area_A(const Word_Node* word) { return word != nullptr && Is_Area_A(word->column); }
// Whether the statement loop starts a statement at the word: "PROCEDURE" in
// Area A always; any other statement word once the program's procedure
// division has begun, and before it only COPY and EXEC (so that USAGE DISPLAY
// or a DISPLAY clause of a data description makes no DISPLAY statement).
bool Verb_Starts_Statement(const WordCob* word, const Word_Node* w);

// The statement engine of the word object's third pass: one Verb_Top_Cob over
// the chain from the cursor's word.
void Verb_Run_Program(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
