// The analyser of the EXEC statement: the EXEC CICS commands.
//
// Three groups of commands are recorded: the program transfers XCTL, LINK and
// RETURN (a called-program entry with the command word as its control, its
// PROGRAM or TRANSID operand as the callee and its COMMAREA as parameter), the
// map commands SEND and RECEIVE (a MAP LIST entry with its MAP, MAPSET and
// FROM or INTO items) and the file and queue commands READ, READNEXT,
// READPREV, READQ, WRITE, WRITEQ and REWRITE (the DCB LIST entry of their FILE,
// DATASET or QUEUE, found or added, with its open mode and record items).
// Every other word is passed over, so EXEC SQL records only where its words
// happen to equal these.
//
// The words are read by a state machine; every step of it is tried on every
// word in a fixed order, so one word may move it more than once. An option
// keyword is followed by its parenthesis and then its operand, of which only
// the first word counts.
#pragma once
#include "model/copy_node.h"

#include "verbs/verb.h"

class Verb_Exec_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    // Posts the pending called-program entry.
    ~Verb_Exec_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;

private:
    void Program_Steps(Word_Node* w, Var_Node* item);
    void Map_Steps(Word_Node* w, Var_Node* item);
    void File_Steps(Word_Node* w, Var_Node* item);
    // The file or queue name: its DCB LIST entry, found or added; item is
    // what the word names (null for an undefined name).
    void File_Name(Word_Node* w, Var_Node* item);
    // An item sent (FROM) or received (INTO) gets its mark.
    void Mark_Into_From(Var_Node* item) const;

    Copy_Node wk_copy_node;  // the key of an EXEC SQL INCLUDE member in the COPY LIST
};
