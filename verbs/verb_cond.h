// Conditions and IF: the condition analyser, which splits a condition into its
// simple conditions and records each as IF references between its operands,
// and the IF analyser with its flow-chart node and its pairing of ELSE with
// nested IF statements.
#pragma once
#include <memory>

#include "verbs/verb.h"

class Word_Node;

// Stages of a condition analyser.
constexpr char Cond_Stage_Left = 1;        // left operands of the first simple condition
constexpr char Cond_Stage_Right = 2;       // right operands of the first simple condition
constexpr char Cond_Stage_Left_Next = 11;  // left operands of a later condition with its own subject
constexpr char Cond_Stage_Right_Next = 12; // right operands of a later (or abbreviated) condition
constexpr char Cond_Stage_Connective = 20; // right after AND or OR

// An OR that is no connective but part of a relation (GREATER THAN OR EQUAL,
// > OR =): the word before it is THAN, GREATER, LESS, ">" or "<".
bool Verb_Is_Relation_Or(const Word_Node* before);

// The condition analyser of IF, PERFORM UNTIL and SEARCH WHEN. It is never run
// by a statement loop; its owner hands it the words of the condition.
class Verb_Cond_Cob : public Verb {
public:
    // Stage 1, empty relation, the line of the word that opens the condition.
    Verb_Cond_Cob(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
    // Records the last simple condition.
    ~Verb_Cond_Cob() override;
    // The cursor's current word as the next word of the condition.
    int Inst_Cond(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);
};

// A new condition analyser for the cursor's word; line is the memory message's.
std::unique_ptr<Verb_Cond_Cob> Verb_New_Cond(int line, Common_Link1* cfg, Word_Linkage2* lists, WordCob* word,
                                             Word_Base* cursor);

class Verb_If_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    // Sets the flow node's range end and records the last simple condition.
    ~Verb_If_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
    // The first ELSE is the IF's own; a second one, a period, WHEN or a foreign
    // terminator ends it; END-IF is consumed.
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;

private:
    std::uint32_t wk_cnt_else = 0;
};
