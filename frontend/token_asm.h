// The assembler tokenizer: the statements of an IBM assembler source, cut into
// the words, numbers, quoted constants, separators and length attributes of its
// name, operation and operand fields, the remarks field and comment lines; COPY
// members are opened as they are named.
#pragma once
#include <cstdint>

#include "frontend/token.h"

class TokenAsm : public Token {
public:
    // Opens the analysed program's source and reads the first ten tokens.
    explicit TokenAsm(Common_Link1* cfg);
    ~TokenAsm() override;

    Token_Base Token_Built(Common_Link1* cfg) override;
    // Nothing is replaced in an assembler source.
    void Token_Replace(Common_Link1* cfg) override;

protected:
    // The field of the statement in which the current token lies: 1 name,
    // 2 operation, 3 operand, 4 remarks; 0 before the first token.
    uint8_t no_field = 0;

private:
    // Opens the member named by the last COPY statement.
    void Open_Asm_Member(Common_Link1* cfg);
    // Moves no_field on for the token just scanned: a token on a new line starts
    // the name or the operation field, one on the same line the next field; the
    // operand field ends at a blank.
    void Advance_Field(uint32_t noted_line, bool after_blank);
    // COPY and its member name.
    void Copy_Asm(Common_Link1* cfg);
    void Token_Comment(Common_Link1* cfg);
    void Token_Sep(Common_Link1* cfg);
    void Token_Number(Common_Link1* cfg);
    void Token_Word(Common_Link1* cfg);
    void Token_Literal(Common_Link1* cfg);

    // cnt_member_switch when the word COPY started: its member name must come
    // from the same member.
    uint32_t copy_switch = 0;
};
