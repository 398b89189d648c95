// The JCL word object's steps.
#include "frontend/word_jcl.h"

#include "foundation/common1.h"
#include "foundation/table_nodes.h"

// Fills in the word base's steps with next to no work: the word cursor is the only state changed
// here, and the Link2 and Link3 steps add nothing to the lists.
void WordJcl::GetNext1_Sub(Common_Link1* lk) {
    Trace(lk, "  WordJcl::GetNext1_Sub : ");
    cursor1.p_word_node_prev = cursor1.p_word_node_cur;
    cursor1.p_word_node_origin = cursor1.p_word_node_cur;
}

// The entry is ignored, so Link1_As stores Kind_Ordinary even for a word found in the
// reserved-word table.
char WordJcl::Word_Link1_Sub(Common_Link1*, Token_Base*, Word_Reserve*) { return Kind_Ordinary; }

Word_Reserve* WordJcl::Word_Reserve_Sub(Common_Link1* lk, const Hashed_Text& word) {
    // Without a table no word has an entry; on null, Link1_As pools a folded word with its letters
    // as written.
    if (!lk->reserve_word_table) return nullptr;
    return lk->reserve_word_table->Search_Text(word);
}

void WordJcl::Word_Link2_Sub1(Common_Link1* lk) { Trace(lk, "  Word::Word_Link2_Sub1 : "); }

void WordJcl::Word_Link2_Sub2(Common_Link1* lk) { Trace(lk, "  Word::Word_Link2_Sub2 : "); }

int WordJcl::Word_Link2_Sub3(Common_Link1* lk) {
    Trace(lk, "  Word::Word_Link2_Sub3 : ");
    return 1;
}

int WordJcl::Word_Link2_Sub4(Common_Link1* lk, Var_Node*) {
    Trace(lk, "  Word::Word_Link2_Sub2 : ");
    return 1;
}

int WordJcl::Word_Link3_Sub1(Common_Link1* lk) {
    Trace(lk, "  WordJcl::Word_Link3_Sub1 : ");
    return 1;
}
