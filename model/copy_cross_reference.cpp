// The cumulative COPY cross reference in memory: the merge of a program's
// records and the file written from the blocks.
#include "model/copy_cross_reference.h"

#include <tuple>
#include <utility>

#include "foundation/result_file.h"

namespace {

using Entries = std::set<std::string, std::less<>>;

// Merges programs one at a time into blocks kept in member and line order, and notes in an undo
// list what it changes on lines that were there before. Begin_Merge comes first because its
// counter is the stamp that Merge_Member puts on new blocks, new lines and changed lines;
// End_Merge closes the merge. Write compares those stamps with the counter: the current view
// prints the sets as they stand, while the earlier view leaves out what the last merge made and
// takes its noted changes back.
const char* const kHeading = " copy\t pos\t 変数\t 順番\t len\t pic\t move \t inq\t";
const char* const kHead1 = "\t000000\t*1\t000000\t0\t0\t累積\t\t";
const char* const kHead2 = "\t000000\t*2\t000000\t0\t0\tM\tI\t";

// A column: the marker when the set holds it, then every other entry in
// ascending byte order, each after a comma.
void Put_Column(Row_Out& row, const Entries& entries, std::string_view marker) {
    // The marker has no comma before it, the other entries do: {"<M>", "A", "B"} gives "<M>,A,B",
    // {"A", "B"} gives ",A,B", and an empty set leaves just the TAB.
    const bool marked = entries.find(marker) != entries.end();
    if (marked) row << marker;
    for (const std::string& entry : entries) {
        if (marked && entry == marker) continue;
        row << ',' << entry;
    }
    row << '\t';
}

}  // namespace

void Copy_Cross_Reference::Begin_Merge() {
    // The merge before this one can no longer be undone: its changes go.
    std::vector<Change>().swap(undo_);
    // The first merge is number 1, so the 0 in a line's changed field matches no merge. Once the
    // counter moves on, older stamps no longer match and the undo ranges on those lines, which
    // point into the discarded list, are not read.
    ++merges_;
    in_merge_ = true;
}

// Call this at most once per member in a merge, with each line number once. Every call appends a
// program while the earlier view drops a single one, and a repeated line would restart its undo
// range and lose the changes noted first.
void Copy_Cross_Reference::Merge_Member(std::string_view member, std::string_view program,
                                        std::vector<Record> records) {
    auto found = blocks_.find(member);
    if (found == blocks_.end()) {
        found = blocks_.emplace(std::string(member), Block{}).first;
        found->second.made = merges_;
    }
    Block& block = found->second;
    // Taken before the program is appended, so it is the program's own place: the third program of
    // a block gets 2. The pairs below refer to it.
    const std::uint32_t index = static_cast<std::uint32_t>(block.programs.size());
    block.programs.push_back(texts_.Place_Of(program));
    // Noted once the program is there: a merge stopped before finds the block as it was.
    block.extended = merges_;

    for (Record& record : records) {
        // One search serves both cases: it finds the line itself or the place where a new one is
        // inserted.
        auto at = block.lines.lower_bound(record.line);
        const Text pair = texts_.Place_Of(record.pair);
        if (at == block.lines.end() || at->first != record.line) {
            // A line new to the block: its cumulative columns are the program's.
            Line& fresh =
                block.lines.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(record.line), std::tuple<>())
                    ->second;
            fresh.fields = std::move(record.fields);
            // Nothing goes to the undo list for a new line, since this stamp alone hides the whole
            // line from the earlier view. Its entries stay whole: "A,B" is one entry until another
            // program reaches the line.
            fresh.made = merges_;
            fresh.long_name = record.long_name;
            for (std::string& entry : record.move) Add_Entry(fresh.move, std::move(entry));
            for (std::string& entry : record.inq) Add_Entry(fresh.inq, std::move(entry));
            fresh.pairs.push_back(Pair{index, pair});
            if (record.long_name) ++long_names_;
            continue;
        }
        Line& line = at->second;
        line.changed = merges_;
        // The range starts empty at the end of the list and grows with each note. Both columns
        // share it, which is why a change also records whether it belongs to inq.
        line.undo_from = line.undo_to = undo_.size();
        Merge_Column(line, false, record.move);
        Merge_Column(line, true, record.inq);
        line.pairs.push_back(Pair{index, pair});
    }
}

void Copy_Cross_Reference::Add_Entry(Column& column, std::string entry) {
    // Tested before the insert, which moves the text away. A repeated entry is not listed for
    // splitting a second time.
    const bool whole = entry.find(',') != std::string::npos;
    const auto [at, added] = column.entries.insert(std::move(entry));
    if (added && whole) column.whole.push_back(*at);
}

// With "A,B" and "C" held, merging "B" and "D,E" notes the removal of "A,B", then the additions of
// "A", "B" and "D,E". The column ends as A, B, C and "D,E", the last waiting to be split by the
// next merge into the line.
void Copy_Cross_Reference::Merge_Column(Line& line, bool inq, const std::vector<std::string>& entries) {
    Column& column = inq ? line.inq : line.move;
    // Each change is noted before it is made, so that a merge stopped in
    // between is undone as far as it went.
    const auto note = [&](bool added, std::string_view text) {
        undo_.push_back(Change{added, inq, std::string(text)});
        line.undo_to = undo_.size();
    };
    std::vector<std::string> whole;
    // Emptied before the new entries are added, because Add_Entry fills it again with those of
    // this program that hold a comma.
    whole.swap(column.whole);
    for (const std::string& entry : whole) {
        note(false, entry);
        column.entries.erase(entry);
        std::size_t from = 0;
        // The bound includes the size so that a trailing comma ends cleanly: "A," yields "A" and
        // then an empty piece at 2, which is dropped.
        while (from <= entry.size()) {
            std::size_t to = entry.find(',', from);
            if (to == std::string::npos) to = entry.size();
            const std::string_view piece(entry.data() + from, to - from);
            if (!piece.empty() && column.entries.find(piece) == column.entries.end()) {
                note(true, piece);
                column.entries.emplace(piece);
            }
            from = to + 1;
        }
    }
    for (const std::string& entry : entries) {
        // An entry already held must not be noted, or undoing the merge would take away what was
        // there before it.
        if (column.entries.find(entry) != column.entries.end()) continue;
        note(true, entry);
        Add_Entry(column, entry);
    }
}

Entries Copy_Cross_Reference::Column_Before(const Line& line, bool inq) const {
    Entries entries = inq ? line.inq.entries : line.move.entries;
    // Backwards matters when a text is both removed and added. If "A,B" is split and the new
    // program brings "A,B" again, the last step is undone first and the removal last, so "A,B" is
    // back; forwards it would be lost.
    for (std::size_t k = line.undo_to; k > line.undo_from; --k) {
        const Change& change = undo_[k - 1];
        if (change.inq != inq) continue;
        if (change.added) {
            entries.erase(change.text);
        } else {
            entries.insert(change.text);
        }
    }
    return entries;
}

bool Copy_Cross_Reference::First_Long_Name(std::string& name, Line_Key& before) const {
    if (long_names_ == 0) return false;
    for (const auto& [member, block] : blocks_) {
        std::int32_t previous = 0;  // the heading lines
        for (const auto& [number, line] : block.lines) {
            if (line.long_name) {
                // The name is the third field.
                const std::size_t first = line.fields.find('\t');
                // For "M\t10\tNAME\t5\t" the TABs are at 1 and 4, the next one at 9, so the name
                // starts at 5 and has 9 - 4 - 1 = 4 bytes.
                const std::size_t second = line.fields.find('\t', first + 1);
                name = line.fields.substr(second + 1, line.fields.find('\t', second + 1) - second - 1);
                before.member = member;
                before.line = previous;
                return true;
            }
            previous = number;
        }
    }
    return false;
}

void Copy_Cross_Reference::Write(std::ostream& out, View view) const {
    Row_Out(out) << kHeading << '\n';
    for (const auto& [member, block] : blocks_) Write_Block(out, member, block, view);
}

void Copy_Cross_Reference::Write_Block(std::ostream& out, const std::string& member, const Block& block,
                                       View view) const {
    const bool before = view == View::Before_Last_Merge;
    if (before && block.made == merges_) return;
    std::size_t programs = block.programs.size();
    // Programs are appended, so the last merge's program is the last one, and leaving it out of
    // the count removes its columns from both heading lines and the data lines.
    if (before && block.extended == merges_) --programs;

    Row_Out row(out);
    row << member << kHead1;
    for (std::size_t p = 0; p < programs; ++p) row << texts_.At(block.programs[p]) << "\t\t";
    row << '\n' << member << kHead2;
    for (std::size_t p = 0; p < programs; ++p) row << "M\tI\t";
    row << '\n';
    for (const auto& [number, line] : block.lines) {
        if (before && line.made == merges_) continue;
        row << line.fields;
        if (before && line.changed == merges_) {
            Put_Column(row, Column_Before(line, false), "<M>");
            Put_Column(row, Column_Before(line, true), "<I>");
        } else {
            Put_Column(row, line.move.entries, "<M>");
            Put_Column(row, line.inq.entries, "<I>");
        }
        // Keeps the pairs under their programs: with four programs and pairs for 0 and 2, the line
        // gets text, two TABs, text, two TABs.
        std::size_t next = 0;
        for (const Pair& pair : line.pairs) {
            // Pairs stand in ascending program order, so the first one past the count ends the
            // walk; in the earlier view that is the last program's pair.
            if (pair.program >= programs) break;
            for (; next < pair.program; ++next) row << "\t\t";
            row << texts_.At(pair.text);
            ++next;
        }
        for (; next < programs; ++next) row << "\t\t";
        row << '\n';
    }
}
