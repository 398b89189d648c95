// The string pool: a sorted tree of texts in which words and names are interned.
// Each text is held once; a pooled text is never changed or removed while the
// pool lives, so two pooled texts are equal exactly when their addresses are.
#pragma once
#include <string>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"

// The address of the one pooled copy of the text; the text is added when the
// pool does not hold it yet. The address stays valid as long as the pool.
const std::string* Search_add_String(T_Tree_Save<String_Node>& pool, const std::string& text);
