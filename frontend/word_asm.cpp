// The assembler word object's steps, its field test and the type of an operand.
#include "frontend/word_asm.h"

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "model/word_node.h"

int WordAsm::Next_Field(Common_Link1* lk) {
    cur_cursor = GetNext1(lk, 0);
    const Word_Node* w = cur_cursor->Current();
    if (w == nullptr) return 0;
    // The first word of the chain has no word before it, so neither test applies and it counts as
    // a new field.
    if (const Word_Node* o = cur_cursor->Origin()) {
        if (w->column == 16 && w->no_line != o->no_line) return 0;  // a continuation line
        // A three-letter word in column 10 is continued by one in column 13; one in column 14
        // leaves a blank and starts a field.
        if (static_cast<std::size_t>(w->column) == o->column + o->word->size()) return 0;
    }
    // Reached only for a new field: after a 0 the continuing word stays consumed.
    GetSame1(lk);
    return 1;
}

const std::string* WordAsm::Get_Type(Common_Link1* lk, const std::string* operation, const std::string* operand) {
    if (operand == nullptr) return Null_String();
    if (operation != nullptr && *operation == "DS") return operand;
    // Without a quote find gives npos, so substr keeps the whole operand. Pooling gives the caller
    // a pointer that outlives the temporary substring.
    return Search_add_String(*lk->string_pool, operand->substr(0, operand->find('\'')));
}

int WordAsm::Get_Sub(Common_Link1* lk, Word_Base* cursor) {
    Trace(lk, "  WordAsm::Get_Sub : ");
    const Word_Node* w = cursor != nullptr ? cursor->Current() : nullptr;
    // Tested before the kind, so a remarks word with empty text is not skipped.
    if (w == nullptr || w->word->empty()) return 0;
    return w->attribute == Kind_Comment || *w->word == "TITLE" || *w->word == "EJECT" ? 1 : 0;
}

void WordAsm::Sw_Set(Common_Link1*, const std::string&, std::int32_t) {}

char WordAsm::Word_Link1_Sub(Common_Link1*, Token_Base*, Word_Reserve*) { return '\0'; }

Word_Reserve* WordAsm::Word_Reserve_Sub(Common_Link1* lk, const Hashed_Text& word) {
    if (!lk->reserve_word_table) return nullptr;
    return lk->reserve_word_table->Search_Text(word);
}

void WordAsm::Word_Link2_Sub1(Common_Link1*) {}

void WordAsm::Word_Link2_Sub2(Common_Link1* lk) { Trace(lk, "  WordAsm::Word_Link2_Sub2 : "); }

int WordAsm::Word_Link2_Sub3(Common_Link1*) { return 0; }

int WordAsm::Word_Link2_Sub4(Common_Link1* lk, Var_Node*) {
    Trace(lk, "  WordAsm::Word_Link2_Sub2 : ");
    return 1;
}

int WordAsm::Word_Link3_Sub1(Common_Link1* lk) {
    Trace(lk, "  WordAsm::Word_Link3_Sub1 : ");
    return 1;
}

// Since nothing moves here, a loop waiting for End, like the one in WordCob::Word_Link3_Sub1,
// would make no progress.
Word_Base* WordAsm::GetNext3(Common_Link1*) { return &cursor3; }
