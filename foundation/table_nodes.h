// The element classes of the tables and of the small name lists: String_Node,
// String_Node_P, Pos_From_To_Node, Word_Reserve (reserved-word table), Name_Node
// (COPY-member name table and base of the program information entry, whose
// class Name_Pgm_Node with its registration dialogue is in name_pgm_node.h),
// Node_C1 (resume table) and Int_Node.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/node_basis.h"
#include "foundation/template_lists.h"

// One text: the element of the string pool, of the COPY cross-reference control
// lists and of many small name lists.
class String_Node : public Node_Basis {
public:
    String_Node() = default;
    explicit String_Node(const std::string& text) : text(text) {}

    // Key 1: byte order of the texts. Key 2: this text is a wildcard pattern
    // that the other's text matches (1) or not (0).
    int Compare1(const String_Node& other, int key) const;
    // Key 1 is the byte order of the texts; key 2, a pattern match, is no order.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Code 2: lines without a leading '#'; code 3: lines with one, less the '#'.
    int Data_Change(int code, const std::string& line);
    // Mode 1: the text on the standard output; 2: number, tab, text on out;
    // 3: a comma before every text but the first, no line end.
    void Print1(int mode, std::ostream& out, int no);
    void print1(int mode, std::ostream& out, int no, const void* container, const void* aux, int count);
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void Get_info(String_Node& source, char mode, const std::string& path);

    std::string Get_String() const { return text; }
    const std::string* Get_String_P() const { return &text; }
    void Set_String(const std::string& s) { text = s; }
    void Set_String_Chars(const char* s) { text = s != nullptr ? s : ""; }
    // Removes every occurrence of the character.
    void Delete_Char(char c);
    // The spare counter, which nothing reads.
    void Count_Up_Spare() { ++spare_count; }

    // Every field, for the work file of a list (foundation/list_store.h).
    template <class Io>
    void Record_Fields(Io& io) {
        io(count);
        io(text);
    }

    std::int32_t spare_count = 0;  // before the text: it takes the room the base leaves
    std::string text;
};

// A pointer to a text that the string pool owns.
class String_Node_P : public Node_Basis {
public:
    String_Node_P() = default;
    explicit String_Node_P(const std::string* text_p) : text_p(text_p) {}

    // Key 1 only: byte order of the pointed-to texts.
    int Compare1(const String_Node_P& other, int key) const;
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Modes 1 (text, line end on out), 3 (the same on the standard output), 2 and
    // 4 (comma-separated run on out; 4 adds "{n} " for a count of 2 or more).
    void print1(int mode, std::ostream& out, int no, const void* container, const void* aux, int count) const;
    void print_header(int mode, std::ostream& out, const void* aux) const;
    int Data_Change(int code, const std::string& line);
    void Get_info(String_Node_P& source, char mode, const std::string& path);

    const std::string* Get_String_P() const { return text_p; }
    void Set_String_P(const std::string* p) { text_p = p; }
    // Counts the spare counter up and writes the text, " : " and the counter
    // with a line end on the standard output.
    void Count_Up_Spare();

    std::int32_t spare_count = 0;  // before the pointer: it takes the room the base leaves
    const std::string* text_p = nullptr;
};

// A range of positions (first and last) in a record area.
class Pos_From_To_Node : public Node_Basis {
public:
    Pos_From_To_Node() = default;
    Pos_From_To_Node(int32_t from, int32_t to) : from(from), to(to) {}

    // Key 1: by from, then to. Key 2: 1 when this range contains the other;
    // otherwise 2 when this from is less, else 0.
    int Compare1(const Pos_From_To_Node& other, int key) const;
    // Key 1 is an order; key 2, containment, is none.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Mode 1: from " : " to on out; mode 2: the same on the standard output.
    void print1(int mode, std::ostream& out, int no, const void* container, const void* aux, int count) const;
    void print_header(int mode, std::ostream& out, const void* aux) const;

    void Set_From(int32_t v) { from = v; }
    void Set_To(int32_t v) { to = v; }
    int32_t Get_From() const { return from; }
    int32_t Get_To() const { return to; }

    // The spare counter, which nothing reads.
    void Count_Up_Spare() { ++spare_count; }

    int32_t from = 0;
    int32_t to = 0;
    int32_t spare_count = 0;
};

// A reserved word with its class in each dialect and its use counts.
class Word_Reserve : public Node_Basis {
public:
    Word_Reserve() = default;

    int Compare1(const Word_Reserve& other, int key) const;
    // Key 1 is the byte order of the words.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Code 1: one WORDDEF.DAT line of tab-separated fields.
    int Data_Change(int code, const std::string& line);
    // The listing; mode is the least count a word with a blank switch needs.
    // Every program's listing walks the whole table, so the test of a word
    // that is not listed stays inline in the walk.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int, const void*, const void*, int) const {
        if (Is_Listed(mode)) Print_Row(out);
    }
    bool Is_Listed(int mode) const { return print_sw == 'Y' || (print_sw == ' ' && count >= mode); }
    // The word's row of the listing, line end included, added to the text: a
    // listing's rows can so go out together.
    void Append_Row(std::string& text) const;
    // The same row written at `at`, which has Row_Room() bytes of room; the
    // end of the row.
    char* Put_Row(char* at) const;
    std::size_t Row_Room() const { return word.size() + kRowRoomBeyondWord; }

    // The class in dialect 1 (IBM COBOL) to 5 (JCL); a blank for any other.
    // Asked for every reserved word of a program.
    char Get_Kind(int dialect) const {
        switch (dialect) {
            case 1: return kind_cob2;
            case 2: return kind_jis;
            case 3: return kind_exec;
            case 4: return kind_asm;
            case 5: return kind_jcl;
            default: return ' ';
        }
    }
    void Set_Word(const std::string& w) { word = w; }
    void Set_Word_Chars(const char* w) { word = w != nullptr ? w : ""; }
    const std::string& Get_Word() const { return word; }
    const std::string* Get_Word_P() const { return &word; }
    // Key 1 is the word alone (see Compare1): the text the table is hashed by.
    const std::string& Tree_Key() const { return word; }
    void Count_Up_Copy() { ++count; }
    void Count_Up() { ++own_count; }
    // The protocol's copy: says on the error stream that it is not written
    // out, then makes this entry a copy of the source.
    void Get_info(Word_Reserve& source, char mode, const std::string& path);
    // The word on the standard output, without a line end.
    void Print_Word() const;
    int32_t Get_Count() const { return count; }
    int32_t Get_Own_Count() const { return own_count; }
    void Set_Count(int32_t n) { count = n; }
    void Set_Own_Count(int32_t n) { own_count = n; }
    char Get_Print_Sw() const { return print_sw; }
    int8_t Get_Asm_No() const { return asm_no; }

    // The fields in an order that leaves no gap between them: a run holds the
    // whole table, some 800 words, in 64 bytes a word.
    std::string word;
    int32_t own_count = 0;
    // The word's place in the table's order, for the listing: set by the
    // listing for every word of the table it walks, and none (kNoPlace) before.
    static constexpr std::uint32_t kNoPlace = 0xFFFFFFFFu;
    std::uint32_t listing_place = kNoPlace;
    char print_sw = ' ';
    char kind_cob2 = ' ';
    char kind_jis = ' ';
    char kind_exec = ' ';
    char kind_asm = ' ';
    int8_t asm_no = 0;
    char kind_jcl = ' ';

private:
    // Two counts of at most 11 characters, the eight TABs, the five classes,
    // a comma and the assembler number of at most 4 characters, the line end.
    static constexpr std::size_t kRowRoomBeyondWord = 48;

    // The word's row of the listing.
    void Print_Row(std::ostream& out) const;
};

// A COPY member (or map) with its description; the base of the program entry.
class Name_Node : public Node_Basis {
public:
    Name_Node() = default;

    // Key 1 only: byte order of the names.
    int Compare1(const Name_Node& other, int key) const;
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Code 1: one COPYNAME.DAT line: name, comma, description.
    int Data_Change(int code, const std::string& line);
    // Makes this new entry a copy of the source after asking the analyst for
    // the source's description (one word read from the console; the end of
    // input ends the run); the entry is then new (new_sw 1).
    void Get_info(Name_Node& source, char mode, const std::string& path);
    // The line of a new entry: name, a comma, the description; empty for an
    // entry loaded from the file.
    std::string Make_Line() const;
    // The table in fixed columns: a heading, then no (5, right), the name
    // (20), the description (40) and the count (5, right), cut on character
    // boundaries.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int n, const void* container, const void* aux, int node_count) const;
    int32_t Get_Count() const { return count; }
    void Set_Count(int32_t n) { count = n; }

    const std::string* Get_Title() const { return &title; }
    const std::string& Get_Name() const { return name; }
    const std::string* Get_Name_P() const { return &name; }
    void Set_Title_Chars(const char* s) { title = s != nullptr ? s : ""; }
    void Set_Title(const std::string& s) { title = s; }
    void Set_Name_Chars(const char* s) { name = s != nullptr ? s : ""; }
    void Set_Name(const std::string& s) { name = s; }
    bool Get_New_Sw() const { return new_sw != 0; }

    std::string title;
    std::string name;
    uint8_t new_sw = 0;
};

// An element of the resume table: an identifier with its distinct strings.
class Node_C1 : public Node_Basis {
public:
    Node_C1();
    Node_C1(const Node_C1& other);
    Node_C1& operator=(const Node_C1& other);
    ~Node_C1() override;

    int Compare1(const Node_C1& other, int key) const;
    // Key 1 is the byte order of the identifiers.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Code 1: a record of pgmana21.dat, which may span lines.
    int Data_Change(int code, const std::string& line);
    // Modes 1 and 2: id, tab, the strings in ascending order, tab.
    void print_header(int mode, std::ostream& out, const void* aux) const;
    void print1(int mode, std::ostream& out, int no, const void* container, const void* aux, int count);
    void Get_info(Node_C1& source, char mode, const std::string& path);

    void Set_Id(int mode, const std::string& id);
    void Add_String(int mode, const std::string& text);
    const std::string& Get_Id() const { return id; }
    T_List_Save<String_Node>& Get_String_List() { return *string_list; }
    // A walk over the strings with the list's own cursor: the next string
    // (null after the last), and back before the first.
    String_Node* Next_String() { return string_list->Next(); }
    void Reset_String() { string_list->Top(); }

    std::string id;
    std::unique_ptr<T_List_Save<String_Node>> string_list;
    std::string item;
    uint8_t sw_record = 0;
};

// An element holding one integer.
class Int_Node : public Node_Basis {
public:
    Int_Node() = default;
    explicit Int_Node(int32_t v) : value(v) {}

    int Compare1(const Int_Node& other, int key) const;
    // Key 1 is the order of the values.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    void print1(int mode, std::ostream& out, int no, const void* container, const void* aux, int count) const;
    void print_header(int mode, std::ostream& out, const void* aux) const;

    int32_t Get_Value() const { return value; }
    void Set_Value(int32_t v) { value = v; }
    void Count_Up() { ++value_count; }
    int32_t Get_Value_Count() const { return value_count; }

    int32_t value = 0;
    int32_t value_count = 0;
};
