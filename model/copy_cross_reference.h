// The cumulative COPY cross reference of a COPY cross-reference run, held in
// memory as pgmana10.dat shows it, for the run to write when it ends.
//
// The file holds its heading line, then one block per member in ascending
// member order (bytes compared unsigned): the "*1" line (the programs that use
// the member, in merge order), the "*2" line, then one data line per source
// line of the member that defines items, in line order. A data line holds six
// fields (member, position, name, line, length, PIC), the cumulative move and
// inq columns, then one move and inq pair for each program of its block,
// empty where that program adds nothing to the line.
//
// A column is a list of entries, each after a comma, the column's marker
// ("<M>" or "<I>") first when it holds it. A line that one program wrote holds
// that program's entries whole; when another program merges into the line,
// the entries the line holds are first split at every comma (empty pieces
// dropped), as the column's text reads, and the program's own entries are
// added whole.
//
// A merge takes time in the number of the program's records, whatever was
// merged before it. Each merge can be seen undone until the next one begins:
// the file as it was before the last merge is pgmana10w.dat, and a merge that
// stopped in the middle leaves the file as the merge before it did.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_set.h"

class Copy_Cross_Reference {
public:
    // One data line that a program's merge brings.
    struct Record {
        std::int32_t line = 0;          // the line in the member, from 1
        std::string fields;             // the six fields, each followed by its TAB
        std::vector<std::string> move;  // the move column's entries, each once
        std::vector<std::string> inq;   // the inq column's entries, each once
        std::string pair;               // the program's own two columns, each followed by its TAB
        bool long_name = false;         // marked by the caller, found again by First_Long_Name
    };

    // The file as it stands, or as it was before the last merge began.
    enum class View { Now, Before_Last_Merge };

    // The key of a line: its member and its line, 0 for the two heading lines
    // of a block.
    struct Line_Key {
        std::string member;
        std::int32_t line = 0;
    };

    Copy_Cross_Reference() = default;
    Copy_Cross_Reference(const Copy_Cross_Reference&) = delete;
    Copy_Cross_Reference& operator=(const Copy_Cross_Reference&) = delete;

    // Begins the merge of the next program; the merge before it is final.
    void Begin_Merge();
    // Adds the program's records of one member, in ascending line order, to
    // the member's block: the program gets its pair on every line of the block.
    // A line new to the block takes its record's texts.
    void Merge_Member(std::string_view member, std::string_view program, std::vector<Record> records);
    // The merge begun last is complete.
    void End_Merge() { in_merge_ = false; }

    // Whether a merge has begun in this run.
    bool Merged() const { return merges_ > 0; }
    // Whether the merge begun last is not complete.
    bool In_Merge() const { return in_merge_; }

    // The first line, in file order, of a record marked long_name: its name
    // field, and the key of the line before it. False when there is none.
    bool First_Long_Name(std::string& name, Line_Key& before) const;

    // The heading line and every block, each line ending with a line feed.
    void Write(std::ostream& out, View view) const;

private:
    using Text = Text_Set::Place;

    struct Column {
        std::set<std::string, std::less<>> entries;
        std::vector<std::string> whole;  // entries holding a comma, split when the line is merged again
    };
    // The columns of one program on a line.
    struct Pair {
        std::uint32_t program;  // its place in the block's programs
        Text text;
    };
    struct Line {
        std::string fields;
        Column move;
        Column inq;
        std::vector<Pair> pairs;  // by ascending program
        std::uint32_t made = 0;   // the merge that made the line
        bool long_name = false;   // its record was marked long_name
        // The merge that changed its cumulative columns last, and those
        // changes in the undo list.
        std::uint32_t changed = 0;
        std::size_t undo_from = 0;
        std::size_t undo_to = 0;
    };
    struct Block {
        std::vector<Text> programs;
        std::map<std::int32_t, Line> lines;
        std::uint32_t made = 0;      // the merge that made the block
        std::uint32_t extended = 0;  // the merge that added the last program
    };
    // A change of a cumulative column by the last merge: an entry added or taken away.
    struct Change {
        bool added;
        bool inq;
        std::string text;
    };

    // Adds the entry unless the column holds it.
    static void Add_Entry(Column& column, std::string entry);
    // Splits the entries of the line's column that hold a comma, then adds the
    // entries, each change noted in the undo list.
    void Merge_Column(Line& line, bool inq, const std::vector<std::string>& entries);
    // The entries of a column as they stood before the last merge.
    std::set<std::string, std::less<>> Column_Before(const Line& line, bool inq) const;
    void Write_Block(std::ostream& out, const std::string& member, const Block& block, View view) const;

    std::map<std::string, Block, std::less<>> blocks_;
    Text_Set texts_;             // the program names and the pairs
    std::vector<Change> undo_;   // the changes of the last merge to lines made before it
    std::uint32_t merges_ = 0;   // the merges begun; the last is the one undone
    bool in_merge_ = false;
    std::size_t long_names_ = 0;  // lines of records marked long_name
};
