// The assembler word object: the word chain of an IBM assembler source read
// through the word base's navigation. Its steps fill no result list: apart from
// the skip test and the reserved-word lookup they only trace or do nothing. The
// driver analyses COBOL programs only, so nothing constructs it yet.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/word.h"

class WordAsm : public Word {
public:
    // The word base alone: no tokenizer, no pass.
    WordAsm(Common_Link1* cfg, Word_Linkage2* lists) : Word(cfg, lists) {}

    // Moves the word cursor on (GetNext1 without collecting comments) and answers
    // whether its new word starts a new field of the statement: 0 when it goes
    // on with the statement (in column 16 on another line than the word before,
    // a continuation, or right after the word before without a blank) or the
    // chain has ended; otherwise 1, and the next move delivers the word again.
    int Next_Field(Common_Link1* cfg);
    // The type of a constant or storage operand: the operand itself for DS;
    // for any other operation the pooled text before the operand's first quote
    // (3F for 3F'1', C for C'ABC', the empty text for 'A').
    const std::string* Get_Type(Common_Link1* cfg, const std::string* operation, const std::string* operand);

    // ---------------------------------------------------------- virtual steps
    // Skips the remarks words and the listing controls TITLE and EJECT (only the
    // keyword, not its operand).
    int Get_Sub(Common_Link1* cfg, Word_Base* cursor) override;
    void Sw_Set(Common_Link1* cfg, const std::string& text, std::int32_t column) override;
    // Every word gets the kind code 0.
    char Word_Link1_Sub(Common_Link1* cfg, Token_Base* token, Word_Reserve* entry) override;
    Word_Reserve* Word_Reserve_Sub(Common_Link1* cfg, const Hashed_Text& word) override;
    void Word_Link2_Sub1(Common_Link1* cfg) override;
    void Word_Link2_Sub2(Common_Link1* cfg) override;
    int Word_Link2_Sub3(Common_Link1* cfg) override;
    int Word_Link2_Sub4(Common_Link1* cfg, Var_Node* item) override;
    int Word_Link3_Sub1(Common_Link1* cfg) override;
    // The statement cursor, not moved.
    Word_Base* GetNext3(Common_Link1* cfg) override;
};
