// The records of COPY members and REPLACING that the tokenizer keeps: one
// REPLACING pair of a COPY statement and one entry of the member nesting stack.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/char_replace.h"
#include "foundation/node_basis.h"
#include "foundation/templateV02.h"

class Characte;

// A word of a pseudo-text to-operand after the from-operand's count of words:
// its text and the kind its scan gave it.
struct Repl_Word {
    std::string text;
    char kind = 0;
};

// One REPLACING pair. A pseudo-text from-operand of n words gives n word pairs,
// word k replaced by word k of the to-operand (an empty text when the to-operand
// has fewer words); the to-operand's words after the n-th follow the run as
// tokens of their own. A single word or literal stands for itself in pair 0.
class Array_Char_Repl : public Node_Basis {
public:
    // The longest from-operand matched: its run must still be in the token
    // table, none of it delivered, when its last token is read. A pair with a
    // longer from-operand gets a warning and replaces nothing.
    static constexpr int Max_Words = 100;

    int32_t cnt_word = 0;             // words of the from-operand; 0 for an empty pseudo-text
    std::vector<Char_Replace> pair;   // word k of the from-operand and its replacement, cnt_word of them
    std::vector<char> kinds;          // the kind of word k of a pseudo-text to-operand, Kind_None past its end
    std::vector<Repl_Word> more;      // the to-operand's words after the cnt_word-th, in order
    uint32_t from_pos = 0;            // window index of the from-operand's first character
    uint32_t to_pos = 0;              // the same for the to-operand
    uint32_t from_base = 0;           // records slid out of the window when it was delivered
    uint32_t to_base = 0;
    uint32_t from_records = 0;        // character records of the operand as scanned
    uint32_t to_records = 0;
    // 1 for a partial-word pair: a pseudo-text from-operand of one piece that
    // begins with ( or : and ends with ) or :, held whole in pair 0 with the
    // to-operand's text.
    uint8_t sw_tag = 0;
};

// One entry of the nesting stack: the including member's reader, with its whole
// state, and the pairs in force for it. While the entry is on the stack it holds
// them; the tokenizer takes them back when the member ends, or deletes them when
// it is itself deleted first.
class Wk_Nest : public Node_Basis {
public:
    Characte* reader = nullptr;
    T_List_Save<Array_Char_Repl>* repl = nullptr;
};
