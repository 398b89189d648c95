// The statement dispatcher: the dispatch table and Verb_Cob::Inst_Make.
#include "verbs/verb_dispatch.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/warning.h"
#include "frontend/word.h"
#include "verbs/verb_call.h"
#include "verbs/verb_cics.h"
#include "verbs/verb_cond.h"
#include "verbs/verb_display.h"
#include "verbs/verb_evaluate.h"
#include "verbs/verb_file.h"
#include "verbs/verb_move.h"
#include "verbs/verb_perform.h"

namespace {

// Turns the statement word under the cursor into the analyser object for that statement. Inst_Make
// looks the word up through Verb_Dispatch_Find, calls the entry's make function, which is an
// instance of this template, and gives the result its scope terminator and statement word. The
// lookup runs on an index built from kTable on first use, so a new statement needs only a table
// row, provided its word starts with a capital letter and fits kLongest.
template <class T>
std::unique_ptr<Verb> Make(int line, Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    return Verb_New<T>(line, cfg, lists, word, cursor);
}

// Alphabetical, except that INITIATE comes before INITIALIZE; the line of
// entry n is 221 + 5 * (n - 1).
const Verb_Dispatch_Entry kTable[] = {
    {"ACCEPT", "", 221, &Make<Verb_Accept_Cob>},
    {"ADD", "END-ADD", 226, &Make<Verb_Add_Cob>},
    {"ALTER", "", 231, &Make<Verb_Alter_Cob>},
    {"CALL", "END-CALL", 236, &Make<Verb_Call_Cob>},
    {"CANCEL", "", 241, &Make<Verb_Cancel_Cob>},
    {"CLOSE", "", 246, &Make<Verb_Close_Cob>},
    {"COMPUTE", "END-COMPUTE", 251, &Make<Verb_Compute_Cob>},
    {"CONTINUE", "", 256, &Make<Verb_Continue_Cob>},
    {"COPY", "", 261, &Make<Verb_Copy_Cob>},
    {"DELETE", "END-DELETE", 266, &Make<Verb_Delete_Cob>},
    {"DISPLAY", "", 271, &Make<Verb_Display_Cob>},
    {"DIVIDE", "END-DIVIDE", 276, &Make<Verb_Divide_Cob>},
    {"EVALUATE", "", 281, &Make<Verb_Evaluate_Cob>},
    {"EXEC", "END-EXEC", 286, &Make<Verb_Exec_Cob>},
    {"EXIT", "", 291, &Make<Verb_Exit_Cob>},
    {"GENERATE", "", 296, &Make<Verb_Generate_Cob>},
    {"GO", "", 301, &Make<Verb_Go_Cob>},
    {"GOBACK", "", 306, &Make<Verb_Goback_Cob>},
    {"IF", "", 311, &Make<Verb_If_Cob>},
    {"INITIATE", "", 316, &Make<Verb_Initiate_Cob>},
    {"INITIALIZE", "", 321, &Make<Verb_Initialize_Cob>},
    {"INSPECT", "", 326, &Make<Verb_Inspect_Cob>},
    {"MOVE", "", 331, &Make<Verb_Move_Cob>},
    {"MULTIPLY", "END-MULTIPLY", 336, &Make<Verb_Multiply_Cob>},
    {"NOTE", "", 341, &Make<Verb_Note_Cob>},
    {"OPEN", "", 346, &Make<Verb_Open_Cob>},
    {"PERFORM", "END-PERFORM", 351, &Make<Verb_Perform_Cob>},
    {"PROCEDURE", "", 356, &Make<Verb_Procedure_Cob>},
    {"READ", "END-READ", 361, &Make<Verb_Read_Cob>},
    {"RECEIVE", "END-RECEIVE", 366, &Make<Verb_Receive_Cob>},
    {"RELEASE", "", 371, &Make<Verb_Release_Cob>},
    {"RETURN", "END-RETURN", 376, &Make<Verb_Return_Cob>},
    {"REWRITE", "END-REWRITE", 381, &Make<Verb_Rewrite_Cob>},
    {"SEARCH", "", 386, &Make<Verb_Search_Cob>},
    {"SEEK", "", 391, &Make<Verb_Seek_Cob>},
    {"SET", "", 396, &Make<Verb_Set_Cob>},
    {"SORT", "", 401, &Make<Verb_Sort_Cob>},
    {"START", "END-START", 406, &Make<Verb_Start_Cob>},
    {"STOP", "", 411, &Make<Verb_Stop_Cob>},
    {"STRING", "END-STRING", 416, &Make<Verb_String_Cob>},
    {"SUBTRACT", "END-SUBTRACT", 421, &Make<Verb_Subtract_Cob>},
    {"TERMINATE", "", 426, &Make<Verb_Terminate_Cob>},
    {"UNSTRING", "END-UNSTRING", 431, &Make<Verb_Unstring_Cob>},
    {"USE", "", 436, &Make<Verb_Use_Cob>},
    {"WRITE", "END-WRITE", 441, &Make<Verb_Write_Cob>},
};

}  // namespace

// The count is derived from the array, so it follows the table when rows are added; the returned
// pointer refers to static storage and stays valid.
const Verb_Dispatch_Entry* Verb_Dispatch_Table(std::size_t& count) {
    count = sizeof(kTable) / sizeof(kTable[0]);
    return kTable;
}

namespace {

// The table's words by length and first letter: every statement of a program
// looks its word up, and a word is compared only with the few of its length
// and letter, in the table's order (so the first equal entry wins).
class Dispatch_Words {
public:
    Dispatch_Words() {
        // For each length and letter, the address of the link that ends its chain, or null while
        // the chain is empty. It is needed only while building, since the finished chains hold
        // entry numbers and no pointers.
        std::uint8_t* last[kLongest + 1][26] = {};
        for (std::size_t i = 0; i < kCount; ++i) {
            const std::string_view w = kTable[i].word;
            next_[i] = 0;
            // A row skipped here can never be found, and its statement would end in the fatal exit
            // of Inst_Make.
            if (w.size() > kLongest || !Is_Upper(w[0])) continue;
            // Appending at the tail keeps table order. The words of four letters starting with S
            // are entries 35, 37 and 39 (SEEK, SORT, STOP): first_[4][18] holds 35, next_[34]
            // holds 37, next_[36] holds 39 and next_[38] stays 0.
            std::uint8_t*& link = last[w.size()][w[0] - 'A'];
            *(link != nullptr ? link : &first_[w.size()][w[0] - 'A']) = static_cast<std::uint8_t>(i + 1);
            link = &next_[i];
        }
    }
    const Verb_Dispatch_Entry* Find(std::string_view word) const {
        // These tests also keep both subscripts of first_ in range. The lookup is case-sensitive:
        // a word starting with a small letter finds nothing.
        if (word.empty() || word.size() > kLongest || !Is_Upper(word[0])) return nullptr;
        // The entries of a chain have the word's length: only their bytes are compared.
        for (std::uint8_t i = first_[word.size()][word[0] - 'A']; i != 0; i = next_[i - 1]) {
            if (std::memcmp(word.data(), kTable[i - 1].word, word.size()) == 0) return &kTable[i - 1];
        }
        return nullptr;
    }

private:
    // The length of INITIALIZE, the longest word in the table; a longer statement word needs a
    // larger value here.
    static constexpr std::size_t kLongest = 10;
    static constexpr std::size_t kCount = sizeof(kTable) / sizeof(kTable[0]);
    // Links store the entry number plus one in a byte, with 0 reserved for the end of a chain, so
    // the table has to stay below this size.
    static_assert(kCount < 255);
    static bool Is_Upper(char c) { return c >= 'A' && c <= 'Z'; }
    // Entry numbers plus one; 0 ends a chain.
    std::uint8_t first_[kLongest + 1][26] = {};
    std::uint8_t next_[kCount] = {};
};

}  // namespace

const Verb_Dispatch_Entry* Verb_Dispatch_Find(const std::string& word) {
    // Built once, on the first call, and shared by all later lookups.
    static const Dispatch_Words words;
    return words.Find(word);
}

std::unique_ptr<Verb> Verb_Cob::Inst_Make(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    const Word_Node* w = cursor != nullptr ? cursor->Current() : nullptr;
    // Null tells the caller that no statement starts here. PROCEDURE is let through by its
    // spelling because it has a table row even when its attribute is not Kind_Statement.
    if (w == nullptr || (w->attribute != Kind_Statement && !Verb_Is(w, "PROCEDURE"))) return nullptr;
    wk_p_verb = nullptr;
    std::unique_ptr<Verb> nested;
    if (const Verb_Dispatch_Entry* e = Verb_Dispatch_Find(*w->word)) {
        nested = e->make(e->line, cfg, lists, word, cursor);
        // An empty terminator does not mean that the statement has none: the rows of IF, EVALUATE
        // and SEARCH leave it empty, and their own Inst_Term recognises END-IF, END-EVALUATE and
        // END-SEARCH.
        nested->Set_End_Word(e->end_word);
    } else {
        // The warning needs a configuration with a warning object, but the fatal exit is taken
        // either way. It must not return, because nested is still empty and is used right below.
        if (cfg != nullptr && cfg->warning) cfg->warning->Write(cfg, "verb", 445, *w->word, "該当命令クラスがない");
        Fatal_Exit("verb", 450, "  memory get error   or  該当命令クラスがない  " + *w->word, true);
    }
    nested->Set_Verb_Word(w->word);
    return nested;
}
