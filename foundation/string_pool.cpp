// Interning a text in the string pool: the pooled copy is found or added.
#include "foundation/string_pool.h"

const std::string* Search_add_String(T_Tree_Save<String_Node>& pool, const std::string& text) {
    String_Node key(text);
    String_Node* found = pool.Search(&key);
    if (found == nullptr) found = pool.Insert(&key);
    return found->Get_String_P();
}
