// The JCL tokenizer: the statements of an OS job, cut into words and one-character
// separators; in-stream data lines are one token each. The procedure named by an
// EXEC statement and the member named in a SYSIN DD statement are opened when
// their statement line is complete.
#pragma once
#include <cstdint>

#include "frontend/token.h"

class TokenJcl : public Token {
public:
    // Opens the analysed program's job source and reads the first ten tokens.
    explicit TokenJcl(Common_Link1* cfg);
    ~TokenJcl() override;

    Token_Base Token_Built(Common_Link1* cfg) override;
    // Gives the current token again without reading anything.
    Token_Base Token_Built2(Common_Link1* cfg) override;

private:
    // The member search of EXEC and SYSIN statements, on the token just scanned.
    void Member_State(Common_Link1* cfg);
    void Token_Sep(Common_Link1* cfg);
    void Token_Word(Common_Link1* cfg);
    void Token_Data(Common_Link1* cfg);

    // The phases of the member search through one statement; the base's COPY
    // phase stays Copy_None in a job.
    enum Member_Phase : uint8_t {
        Member_None = 0,       // no EXEC or SYSIN statement under way
        Member_Statement = 1,  // EXEC, or SYSIN in column 3, has been scanned
        Member_Dd = 2,         // the SYSIN statement's DD has been scanned
        Member_Name_Next = 3,  // the member name comes next
        Member_Pending = 4,    // the member opens once the rest of the statement line is empty
    };
    Member_Phase sw_member = Member_None;
    // cnt_member_switch when the EXEC or SYSIN word started: the statement's
    // member name must come from the same member.
    uint32_t copy_switch = 0;
};
