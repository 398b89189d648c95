// The assembler and JCL readers: statements on 80-column cards, columns 1 to 71
// kept, a non-blank column 72 marking that the statement goes on on the next
// card, columns 73 onward (the sequence field) dropped.
#pragma once
#include <cstdint>
#include <string>

#include "frontend/characte.h"
#include "frontend/reader_letters.h"

// What the two readers share: one Fill that appends at most one record a call.
// A continuation card is read from the column after continue_column: the
// characters up to and including the first one in columns continue_column to 72
// are dropped, on whatever card it stands.
class Characte_Card : public Characte {
protected:
    Characte_Card(Common_Link1* cfg, const std::string* member, char lang, char sub_type)
        : Characte(cfg, member, lang, sub_type) {}
    void Fill_Card(Common_Link1* cfg, uint32_t continue_column);
};

// The assembler reader: sub_type Sub_Type_Copy a COPY member, any other the source itself.
// A continuation card is read from column 16.
class Characte_Asm : public Characte_Card {
public:
    Characte_Asm(Common_Link1* cfg, const std::string* member, char sub_type)
        : Characte_Card(cfg, member, Language_Assembler, sub_type) {}
    void Fill(Common_Link1* cfg) override { Fill_Card(cfg, 15); }
};

// The JCL reader: sub_type Sub_Type_Procedure a procedure named by EXEC,
// Sub_Type_Sysin a member named in a SYSIN DD statement, any other the job
// itself. A continuation card is read from column 5: its column 4 is dropped
// with the columns before it.
class Characte_Jcl : public Characte_Card {
public:
    Characte_Jcl(Common_Link1* cfg, const std::string* member, char sub_type)
        : Characte_Card(cfg, member, Language_Jcl, sub_type) {}
    void Fill(Common_Link1* cfg) override { Fill_Card(cfg, 4); }
};
