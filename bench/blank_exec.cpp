// Copies fixed-format COBOL members with their EXEC blocks blanked, so that
// `cobc -std=ibm -fsyntax-only` can check real sources that carry embedded
// CICS and SQL, as the generated application's CHECK copies let it check
// those (bench/gen_application.cpp):
//
//   bench_blank_exec <from-folder> <to-folder> [member-folder]
//
// Every file of the first folder is written under the same name into the
// second, line for line (the line count and every line outside the blocks stay
// as they were, so the compiler reads as many lines as the tool). From EXEC to
// END-EXEC, the block's text becomes blanks, and in its place stands:
//   - COPY <member> for EXEC SQL INCLUDE <member> when the member folder holds
//     that member (the period after END-EXEC ends the COPY statement): the
//     compiler then reads the record that the tool reads as a member too; a
//     member it lacks (SQLCA outside CICS, SQLDA) would end the compiler's
//     check of the file, and the block is blanked;
//   - nothing (and no period after END-EXEC) for a block before the file's PROCEDURE DIVISION header (a
//     member without one holds data: the corpora's members with EXEC blocks
//     declare tables) and for EXEC SQL DECLARE and BEGIN or END DECLARE
//     SECTION, which only declare;
//   - CONTINUE for every other block, a statement.
// DFHRESP(name) and DFHVALUE(name) outside the blocks become the number 0, as
// the CICS translator puts a number there. The compiler options that an IBM source may carry on its first lines (CBL
// and PROCESS lines before its IDENTIFICATION DIVISION), which cobc does not
// take, become blank lines as well. Comment lines (an asterisk or a slash in column 7) and the columns after 72
// are copied as they are; literals are skipped, so an EXEC inside one is left.
// Prints the number of files and blocks; a block whose statement finds no
// room on any of its lines ends the copy with a message and exit code 1.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kAreaStart = 7;  // column 8, 0-based
constexpr std::size_t kAreaEnd = 72;   // after column 72

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Word_Char(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '_' || c == '#' || c == '@' || c == '$' || u >= 0x80;
}

// A stretch of one line that a block covers: the place for its replacement.
struct Span {
    std::size_t line, from, to;  // columns from..to-1, 0-based
};

class Blanker {
public:
    Blanker(std::vector<std::string> lines, fs::path members) : lines_(std::move(lines)), members_(std::move(members)) {}

    // Returns false when a block's statement had no room.
    bool Run() {
        for (std::size_t n = 0; n < lines_.size(); ++n) {
            std::string& line = lines_[n];
            if (line.size() > kAreaStart - 1 && (line[kAreaStart - 1] == '*' || line[kAreaStart - 1] == '/')) continue;
            const std::size_t end = std::min(line.size(), kAreaEnd);
            if (!identified_ && !in_block_ && Options_Line(line, end)) {
                for (std::size_t k = kAreaStart; k < end; ++k) line[k] = ' ';
                continue;
            }
            std::size_t i = kAreaStart;
            if (in_block_) spans_.push_back({n, i, i});
            while (i < end) {
                const char c = line[i];
                if (c == '\'' || c == '"') {
                    std::size_t j = line.find(c, i + 1);
                    j = (j == std::string::npos || j >= end) ? end : j + 1;
                    if (in_block_) Blank(n, i, j);
                    i = j;
                    continue;
                }
                if (!Word_Char(c)) {
                    if (in_block_ && c != ' ') Blank(n, i, i + 1);
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < end && Word_Char(line[j])) ++j;
                const std::string word = Upper(line.substr(i, j - i));
                if (!in_block_) {
                    if (word == "EXEC") {
                        in_block_ = true;
                        words_.clear();
                        spans_.clear();
                        spans_.push_back({n, i, i});
                        Blank(n, i, j);
                    } else if ((word == "DFHRESP" || word == "DFHVALUE") && j < end && line[j] == '(' &&
                               line.find(')', j) < end) {
                        // The translator's numeric value for a condition name.
                        const std::size_t close = line.find(')', j);
                        for (std::size_t k = i; k <= close; ++k) line[k] = ' ';
                        line[i] = '0';
                        j = close + 1;
                    } else {
                        Watch_Division(word);
                    }
                } else {
                    Blank(n, i, j);
                    if (word == "END-EXEC") {
                        in_block_ = false;
                        bool statement = false;
                        if (!Replace(statement)) return false;
                        // A block that leaves nothing takes its period along:
                        // a period alone is no entry of the data division.
                        std::size_t k = j;
                        while (!statement && k < end && line[k] == ' ') ++k;
                        if (!statement && k < end && line[k] == '.') {
                            line[k] = ' ';
                            j = k + 1;
                        }
                    } else {
                        words_.push_back(word);
                    }
                }
                i = j;
            }
            // The rest of the line up to column 72 is free room for a statement.
            if (in_block_ && !spans_.empty() && spans_.back().line == n) spans_.back().to = std::max(spans_.back().to, end);
        }
        return true;
    }

    int Blocks() const { return blocks_; }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // A CBL or PROCESS line of compiler options.
    static bool Options_Line(const std::string& line, std::size_t end) {
        if (end <= kAreaStart) return false;
        std::size_t i = kAreaStart;
        while (i < end && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < end && Word_Char(line[j])) ++j;
        const std::string word = Upper(line.substr(i, j - i));
        return word == "CBL" || word == "PROCESS";
    }

    void Watch_Division(const std::string& word) {
        if (word == "IDENTIFICATION" || word == "ID") identified_ = true;
        if (previous_ == "PROCEDURE" && word == "DIVISION") procedure_ = true;
        previous_ = word;
    }

    void Blank(std::size_t n, std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) lines_[n][k] = ' ';
        Span& s = spans_.back();
        if (s.line != n) return;
        s.to = std::max(s.to, to);
    }

    // The block's replacement, in the first of its stretches long enough.
    bool Replace(bool& statement) {
        ++blocks_;
        std::string text;
        if (words_.size() >= 3 && words_[0] == "SQL" && words_[1] == "INCLUDE") {
            if (!members_.empty() && fs::is_regular_file(members_ / words_[2])) text = "COPY " + words_[2];
        } else if (!procedure_ || (words_.size() >= 2 && words_[0] == "SQL" &&
                                 (words_[1] == "DECLARE" || words_[1] == "BEGIN" || words_[1] == "END")))
            text.clear();
        else text = "CONTINUE";
        statement = !text.empty();
        if (text.empty()) return true;
        for (const Span& s : spans_) {
            if (s.to - s.from >= text.size() + (s.from > kAreaStart ? 0 : 4)) {
                // On a line of its own, the statement goes to area B (column 12).
                const std::size_t at = s.from > kAreaStart ? s.from : kAreaStart + 4;
                lines_[s.line].replace(at, text.size(), text);
                return true;
            }
        }
        std::cerr << "no room for " << text << " in the block at line " << spans_.front().line + 1 << "\n";
        return false;
    }

    std::vector<std::string> lines_;
    fs::path members_;
    bool in_block_ = false, procedure_ = false, identified_ = false;
    std::string previous_;
    std::vector<std::string> words_;
    std::vector<Span> spans_;
    int blocks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: bench_blank_exec <from-folder> <to-folder> [member-folder]\n";
        return 2;
    }
    const fs::path from = argv[1], to = argv[2];
    const fs::path members = argc == 4 ? fs::path(argv[3]) : fs::path();
    fs::create_directories(to);
    int files = 0, blocks = 0;
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::string> lines;
        std::vector<std::string> ends;
        std::string line;
        while (std::getline(in, line)) {
            // The line end as it was: CR LF or LF.
            const bool cr = !line.empty() && line.back() == '\r';
            if (cr) line.pop_back();
            lines.push_back(line);
            ends.push_back(cr ? "\r\n" : "\n");
        }
        Blanker b(std::move(lines), members);
        if (!b.Run()) {
            std::cerr << entry.path().string() << ": cannot blank its EXEC blocks\n";
            return 1;
        }
        std::ofstream out(to / entry.path().filename(), std::ios::binary);
        for (std::size_t n = 0; n < b.Lines().size(); ++n) out << b.Lines()[n] << ends[n];
        if (!out) {
            std::cerr << (to / entry.path().filename()).string() << ": cannot write\n";
            return 1;
        }
        ++files;
        blocks += b.Blocks();
    }
    std::printf("%d files, %d EXEC blocks blanked\n", files, blocks);
    return 0;
}
