// EVALUATE and SEARCH: the two multi-branch statements. EVALUATE relates the
// objects of each WHEN phrase with the subjects in the same position; SEARCH
// gives each WHEN condition a condition analyser of its own.
#pragma once
#include <memory>
#include <vector>

#include "verbs/verb.h"

class Verb_Evaluate_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    // Records the last WHEN phrase, then releases the subject lists.
    ~Verb_Evaluate_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
    // WHEN and statement words belong to the EVALUATE; a period, ELSE or a
    // foreign terminator ends it; END-EVALUATE is consumed.
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;

private:
    // A new subject: its list and the group that refers to it.
    void New_Subject(int line);
    // The group after wk_p_group; null after the last or when there is none.
    Var_Node_List* Next_Group();
    // The current objects against the subject of wk_p_group (left out when the
    // objects outnumber the subjects).
    void Relate_Subject();

    T_List_Save<Var_Node_List> wk_list_group;                       // owns its groups
    std::vector<std::unique_ptr<T_List<Var_Node>>> subject_lists;  // the groups' lists, owned
};

class Verb_Search_Cob : public Verb_Gen_Cob {
public:
    using Verb_Gen_Cob::Verb_Gen_Cob;
    // Records the last WHEN condition.
    ~Verb_Search_Cob() override;
    int Inst_Word(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) override;
    // The EVALUATE rule with END-SEARCH.
    int Inst_Term(Common_Link1* cfg, Word_Base* cursor) override;
};
