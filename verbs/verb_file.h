// The analysers of the file and sort statements: CLOSE, DELETE, OPEN, READ, RELEASE, RETURN,
// REWRITE, SEEK, SORT, START, USE and WRITE.
//
// The file statements record, on the file's entry of the DCB LIST, how the
// program uses it: OPEN the open modes, READ INTO, WRITE FROM and REWRITE FROM
// the items the record passes through (added to the entry's records, counted),
// WRITE its line advancing. A file or record name that finds no entry is a
// warning (" 該当DCB定義がない "); the statement then records nothing on a file,
// but its INTO or FROM item is still marked. SORT records its INPUT and OUTPUT
// PROCEDUREs as performed ranges in the PERFORM LIST, as PERFORM does. USE is
// a warning that the statement is not analysed. CLOSE, DELETE, START, SEEK,
// RETURN and RELEASE record nothing; the conditional phrases of DELETE, START,
// RETURN, READ, WRITE and REWRITE let the statements of their INVALID KEY, AT
// END and END-OF-PAGE phrases belong to them.
#pragma once

#include "model/dcb_node.h"
#include "verbs/verb.h"

// The entry of the DCB LIST whose internal name is the word's text (the first
// from the head), or null.
Dcb_Node* Verb_Find_Dcb_By_File(Common_Link1* cfg, Word_Linkage2* lists, const Word_Node* word);
// The first entry of the DCB LIST whose records hold an item named like the
// word's data item, or null (also for a word that names no data item).
Dcb_Node* Verb_Find_Dcb_By_Record(Word_Linkage2* lists, const Word_Node* word);
// The warning of a file or record name without a file entry: module "verb",
// the given line, the word and " 該当DCB定義がない ".
void Verb_Dcb_Warning(Common_Link1* cfg, int line, const Word_Node* word);

class Verb_Close_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Delete_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

// OPEN: each file name takes the mode of the last mode word before it (INPUT
// Open_Mode_Input, OUTPUT and EXTEND Open_Mode_Output, I-O Open_Mode_Update);
// a name before any mode word sets
// nothing.
class Verb_Open_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

// READ: the file after READ; the INTO item joins its records and is marked
// modified.
class Verb_Read_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Release_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

class Verb_Return_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

// WRITE and REWRITE: the file of the record after the statement word; the FROM
// item joins its records and gets the second use mark. WRITE also marks the
// file as written with line advancing.
class Verb_Record_Write_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;

protected:
    // The record name after the statement word and the FROM item; true when
    // the word was one of them.
    bool Record_And_From(Common_Link1* cfg, Word_Linkage2* lists, Word_Base* cursor, const char* statement,
                         int warning_line);
};

class Verb_Rewrite_Cob : public Verb_Record_Write_Cob {
public:
    using Verb_Record_Write_Cob::Verb_Record_Write_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Seek_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
};

// SORT: each INPUT or OUTPUT PROCEDURE makes one PERFORM LIST entry, from its
// procedure to its THRU procedure or, without THRU, to the line before the
// label that follows the procedure, and one flow-chart node. The keys and the
// USING and GIVING files are not recorded.
class Verb_Sort_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    // Closes the range of the last procedure when it has no THRU.
    ~Verb_Sort_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;

private:
    void Close_Open_Range();
};

class Verb_Start_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

// USE: one warning per statement, that it is not analysed.
class Verb_Use_Cob : public Verb_Ngen_Cob {
public:
    using Verb_Ngen_Cob::Verb_Ngen_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};

class Verb_Write_Cob : public Verb_Record_Write_Cob {
public:
    using Verb_Record_Write_Cob::Verb_Record_Write_Cob;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
};
