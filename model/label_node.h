// A paragraph or section label of the procedure division: the entry of the
// program's LABEL LIST. The label step of the data-division pass appends one
// entry per word that starts in Area A of the procedure division, in source
// order (the word PROCEDURE of the division header first), with the comment
// lines that stand before the label, and closes the list with an end entry: a
// section named like the first label, one line after the program's last word.
// The backward linking pass counts the references; the PERFORM entries take
// their ranges from the list and the PERFORM tree shows each label's comment.
#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "foundation/node_pool.h"
#include "foundation/templateV02.h"
#include "model/word_node.h"

class Label_Node : public Node_Basis {
public:
    Label_Node();
    // A label with its name (a pooled text; null: the empty name), so that it
    // enters a list already named.
    explicit Label_Node(const std::string* text);
    Label_Node(const Label_Node&) = delete;
    Label_Node& operator=(const Label_Node&) = delete;

    // ---- filled by the front end
    // A pooled text; a null pointer stands for the empty name.
    void Set_Name(const std::string* text);
    void Set_Line(std::int32_t n) { line = n; }
    void Set_Line_Abs(std::int32_t n) { line_abs = n; }
    void Set_Section(std::uint8_t flag) { section = flag; }
    // Appends every word of the list, in order, to the comment words (borrowed);
    // a null entry is left out.
    void Set_Comment(T_List<Word_Node>& words);
    void Set_used(char mark) { used = mark; }
    // Adds 1 and returns the new count.
    std::int32_t Inc_Refer_Count() { return ++refer_count; }
    void Set_Refer_Count(std::int32_t n) { refer_count = n; }

    // ---- readers
    const std::string* Get_Name() const { return name; }
    std::int32_t Get_Line() const { return line; }
    std::int32_t Get_Line_Abs() const { return line_abs; }
    std::uint8_t Get_Section() const { return section; }
    char Get_used() const { return used; }
    std::int32_t Get_Refer_Count() const { return refer_count; }
    T_List<Word_Node>& Get_Comment_List();
    // The comment lines joined: each line with its runs of blanks, hyphens and
    // asterisks shrunk to one character, followed by one blank.
    std::string Get_Comment() const;
    // Walk over the comment words: after the reset the next call gives the
    // first word; null at the end.
    void Reset_Comment();
    Word_Node* Get_Comment_Next();

    // ---- element protocol
    // Key 1: the names as byte strings. Any other key ends the run.
    int Compare1(const Label_Node& other, int key) const;
    // Key 1 is the byte order of the names: a list of labels may search by it
    // through an ordered index.
    static constexpr bool Compare1_Orders(int key) { return key == 1; }
    // Labels are never loaded from a table.
    int Data_Change(int code, const std::string& line);

    // Mode 1: the fixed-column heading; other modes write nothing.
    void print_header(int mode, std::ostream& out, const void* aux = nullptr) const;
    // Mode 1: the fixed-column row and the comment lines; mode 2 nothing; any
    // other mode ends the run.
    void print1(int mode, std::ostream& out, int n, const void* list = nullptr, const void* aux = nullptr,
                int count = 0) const;


private:
    std::int32_t refer_count = 0;
    // The comment words, borrowed; made with the first (most labels have none).
    std::unique_ptr<T_List<Word_Node>> comment_words;
    std::uint8_t section = 0;
    std::int32_t line = 0;
    std::int32_t line_abs = 0;
    const std::string* name;
    char used = ' ';
    Word_Node* current_comment = nullptr;
};
