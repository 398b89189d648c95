// One word of the word chain: its text, where it stands in the source, the
// kind letter that classifies it and the data item or label it names. Its
// source member's name and its text before COPY REPLACING are a pair that the
// chain numbers (see Word_Sources, Word_Chain::File_Of); the data item that a
// screen item's name relates to besides, which few words have, the chain keeps
// too (see Word_Chain::Set_Link2). The WORD LIST of the word object owns the
// word nodes; every other list that holds them (UNTIL words, comment words,
// flow-node words) only borrows them. A program makes one node per word, so a
// node is a plain record: no virtual operation, no count of its own, its
// one-byte fields together, and nothing to destroy (the chain frees its words
// in blocks).
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "foundation/node_pool.h"
#include "model/mark_letters.h"

class Var_Node;
class Label_Node;
class Word_Sources;

class Word_Node : public Pooled_Allocation {
public:
    Word_Node();

    // Kind letter: the reserved word's class letter, 'V' for a statement word,
    // 'M' a comment, 'L' a label in Area A of the procedure division, 'Y' a
    // word after COPY, 'P' a picture string, ' ' an ordinary word, or the
    // token's own kind letter ('F' for a literal or number).
    char attribute = ' ';
    std::uint8_t column = 0;         // column of the word's first character

private:
    char link_mark = 0;  // see Set_Link_Mark; beside the other one-byte fields
    // What the link holds: 0 nothing, Link_To_Item a data item, Link_To_Label a label.
    char link_kind = 0;

public:
    std::int32_t no_line = 0;        // line within its source member
    std::int32_t no_line_abs = 0;    // running line over the program and its COPY members
    // The number of the word's pair of source member name and text before
    // COPY REPLACING among its chain's pairs; 0 both empty.
    std::uint32_t source = 0;
    const std::string* word;         // pooled text

    // What the word names: a data item (or literal node) or a paragraph or
    // section label; at most one of them, none while unresolved.
    void Set_Link(Var_Node* item);
    void Set_Link(Label_Node* label);
    void Clear_Link();
    Var_Node* Get_Link_Var() const { return link_kind == Link_To_Item ? static_cast<Var_Node*>(link) : nullptr; }
    Label_Node* Get_Link_Label() const { return link_kind == Link_To_Label ? static_cast<Label_Node*>(link) : nullptr; }
    bool Has_Link() const { return link_kind != 0; }

    // The one-letter mark the name resolution leaves on a word that names
    // nothing: Link_Mark_Giving on a statement word whose statement has a
    // GIVING phrase, Link_Mark_Condition or Link_Mark_None on AND and OR; 0
    // while none was set.
    void Set_Link_Mark(char mark) { link_mark = mark; }
    char Get_Link_Mark() const { return link_mark; }

    const std::string& Get_Word() const { return *word; }

    // Element protocol. Compare1 is a stub (word nodes are never compared).
    int Compare1(const Word_Node& other, int key) const;
    Word_Node& Data_Copy(const Word_Node& other);
    // Heading of mode 1; other modes write nothing.
    void Print_Header_Mode(int mode, std::ostream& out) const;
    // Mode 1: the fixed-column row, its member name and text before
    // REPLACING taken from the pairs of the word's chain (both empty without
    // them); mode 2: the text and one blank, no line end.
    void Print_Row(int mode, std::ostream& out, const Word_Sources* sources = nullptr) const;

    template <class Aux>
    void print_header(int mode, std::ostream& out, Aux) const {
        Print_Header_Mode(mode, out);
    }
    // A list of words prints its rows with its chain's pairs as the extra.
    template <class Container, class Aux>
    void print1(int mode, std::ostream& out, int, Container*, Aux sources, int) const {
        Print_Row(mode, out, sources);
    }

private:
    // The one data item or label the word names (see link_kind): a program
    // makes one word node per word, so the two kinds share one field.
    void* link = nullptr;
};

// Four one-byte fields, two line numbers and the source pair's number, the
// text and the link: a chain of a million-line program holds millions.
static_assert(sizeof(Word_Node) == 32, "a word is 32 bytes");
