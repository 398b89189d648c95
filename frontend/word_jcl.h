// The JCL word object: the word chain of a job read through the word base's
// navigation. Its steps only trace; the driver analyses COBOL programs only, so
// nothing constructs it yet.
#pragma once
#include <cstdint>

#include "frontend/word.h"

class WordJcl : public Word {
public:
    // The word base alone: no tokenizer, no pass.
    WordJcl(Common_Link1* cfg, Word_Linkage2* lists) : Word(cfg, lists) {}

    // ---------------------------------------------------------- virtual steps
    // The skip test, the division switch and the statement cursor are the base's.
    // The word cursor's previous and origin words become its current one.
    void GetNext1_Sub(Common_Link1* cfg) override;
    // Every word is an ordinary word.
    char Word_Link1_Sub(Common_Link1* cfg, Token_Base* token, Word_Reserve* entry) override;
    Word_Reserve* Word_Reserve_Sub(Common_Link1* cfg, const Hashed_Text& word) override;
    void Word_Link2_Sub1(Common_Link1* cfg) override;
    void Word_Link2_Sub2(Common_Link1* cfg) override;
    // Both answer 1: the backward walk stops at its first word, the data-item
    // walk at its first item.
    int Word_Link2_Sub3(Common_Link1* cfg) override;
    int Word_Link2_Sub4(Common_Link1* cfg, Var_Node* item) override;
    int Word_Link3_Sub1(Common_Link1* cfg) override;
};
