// The floor of a COPY cross reference: only the work that no analysis of the
// same working folder can do without, for the bench to hold mode 0 against.
// Run in a working folder of tvantorx, it reads ENVDEF1.DAT for the folders,
// the suffixes, the reserved-word table and the program list; then, for each
// program of the list, it reads the source and each COPY member at each COPY
// (and each member of an EXEC SQL INCLUDE), takes columns 8 to 72 of every
// line that is not a comment line, splits the words on the COBOL separators
// (blanks, commas, semicolons, parentheses, colons, a period before a blank or
// the end of the line), keeping literals and double-byte characters whole,
// folds each word to upper case, looks it up in a hash set of the reserved
// words, and writes one line per data item (member, line, level, name) to
// floor.out. Member names are matched ignoring case, as the tool matches
// them, through one listing of each folder.
//
//   bench_floor            (in the working folder)
//
// Prints "programs P members M lines L words W reserved R items D": the lines
// read, COPY lines counted at each COPY.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

bool Read_File(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// The lines of a text, each without its CR LF or LF.
template <class Each>
void Each_Line(std::string_view text, Each&& each) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = Upper(c);
    return u;
}

// The lead byte of a double-byte character of Shift-JIS.
bool Lead_Byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool Separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '(' || c == ')' || c == ':' || c == '\0';
}

struct Text_Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A folder's files by their names in upper case.
class Folder {
public:
    Folder(std::string path, std::string suffix) : path_(std::move(path)), suffix_(std::move(suffix)) {
        for (char& c : path_) c = c == '\\' ? '/' : c;
        if (DIR* d = ::opendir(path_.empty() ? "." : path_.c_str())) {
            while (dirent* e = ::readdir(d)) files_.emplace(Upper(e->d_name), e->d_name);
            ::closedir(d);
        }
    }
    // The path of the member, or empty when the folder has none of that name.
    std::string Find(std::string_view member) const {
        std::string name = Upper(member);
        if (!suffix_.empty()) name += "." + Upper(suffix_);
        const auto at = files_.find(name);
        if (at == files_.end()) return {};
        return path_.empty() ? at->second : path_ + "/" + at->second;
    }

private:
    std::string path_;
    std::string suffix_;
    std::unordered_map<std::string, std::string> files_;
};

class Floor {
public:
    Floor(std::unordered_set<std::string, Text_Hash, std::equal_to<>> reserved, const Folder& copies)
        : reserved_(std::move(reserved)), copies_(copies), texts_(Deepest) {}

    void Program(const std::string& path, std::string_view name) {
        data_division_ = false;
        Member(path, name, 0);
    }

    std::string out;
    long members = 0, lines = 0, words = 0, reserved_words = 0, items = 0;

private:
    std::unordered_set<std::string, Text_Hash, std::equal_to<>> reserved_;
    const Folder& copies_;
    static constexpr std::size_t Deepest = 50;  // COPY nesting beyond it is not read
    std::vector<std::string> texts_;  // the text of each member being read, by depth
    std::string word_;                // the word folded to upper case
    bool data_division_ = false;
    bool entry_start_ = false;        // the next word starts a data description entry
    bool level_read_ = false;         // the word before is that entry's level number
    std::string level_;
    std::string previous_, before_previous_;

    void Member(const std::string& path, std::string_view name, std::size_t depth) {
        if (depth >= Deepest) return;
        if (!Read_File(path, texts_[depth])) return;
        ++members;
        const std::string member(name);
        long line_no = 0;
        Each_Line(texts_[depth], [&](std::string_view line) {
            ++lines;
            ++line_no;
            if (line.size() < 8) return;
            if (line[6] == '*' || line[6] == '/') return;
            Words(line.substr(7, 65), member, line_no, depth);
        });
    }

    void Words(std::string_view t, const std::string& member, long line_no, std::size_t depth) {
        std::size_t i = 0;
        const std::size_t n = t.size();
        while (i < n) {
            const char c = t[i];
            if (Separator(c)) {
                ++i;
                continue;
            }
            if (c == '.' && (i + 1 == n || t[i + 1] == ' ')) {
                ++i;
                entry_start_ = data_division_;
                level_read_ = false;
                continue;
            }
            std::size_t j = i + 1;
            if (c == '\'' || c == '"') {
                while (j < n) {
                    if (t[j] == c) {
                        if (j + 1 < n && t[j + 1] == c) {
                            j += 2;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    j += Lead_Byte(static_cast<unsigned char>(t[j])) ? 2 : 1;
                }
            } else {
                j = i;
                while (j < n) {
                    const char d = t[j];
                    if (Lead_Byte(static_cast<unsigned char>(d))) {
                        j += 2;
                        continue;
                    }
                    if (Separator(d) || d == '\'' || d == '"' || (d == '.' && (j + 1 == n || t[j + 1] == ' '))) break;
                    ++j;
                }
            }
            j = std::min(j, n);
            Word(t.substr(i, j - i), member, line_no, depth);
            i = j;
        }
    }

    void Word(std::string_view w, const std::string& member, long line_no, std::size_t depth) {
        ++words;
        word_.assign(w);
        for (char& c : word_) c = Upper(c);
        if (reserved_.find(std::string_view(word_)) != reserved_.end()) ++reserved_words;

        if (level_read_) {
            out += member + '\t' + std::to_string(line_no) + '\t' + level_ + '\t' + std::string(w) + "\r\n";
            ++items;
            level_read_ = false;
        } else if (entry_start_ && w.size() <= 2 && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            level_ = w;
            level_read_ = true;
        }
        entry_start_ = false;

        if (previous_ == "COPY" || (previous_ == "INCLUDE" && before_previous_ == "SQL")) {
            std::string name(w);
            if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"')) name = name.substr(1, name.size() - 2);
            const std::string path = copies_.Find(name);
            before_previous_.clear();
            previous_.clear();
            if (!path.empty()) Member(path, name, depth + 1);
            return;
        }
        if (word_ == "DIVISION") {
            if (previous_ == "DATA") {
                data_division_ = true;
            } else if (previous_ == "PROCEDURE") {
                data_division_ = false;
            }
        }
        before_previous_.swap(previous_);
        previous_ = word_;
    }
};

}  // namespace

int main() {
    std::string text;
    if (!Read_File("ENVDEF1.DAT", text)) {
        std::fprintf(stderr, "bench_floor: no ENVDEF1.DAT in this folder\n");
        return 2;
    }
    std::unordered_map<std::string, std::string> keys;
    bool ended = false;
    Each_Line(text, [&](std::string_view line) {
        if (ended) return;
        if (line.empty()) {
            ended = true;
            return;
        }
        if (line.front() == '*') return;
        const std::size_t key_end = line.find_first_of(" \t");
        if (key_end == std::string_view::npos) return;
        const std::size_t value_at = line.find_first_not_of(" \t", key_end);
        if (value_at == std::string_view::npos) return;
        const std::size_t value_end = line.find_first_of(" \t", value_at);
        keys.emplace(std::string(line.substr(0, key_end)), std::string(line.substr(value_at, value_end - value_at)));
    });
    auto key = [&keys](const char* name, const char* fallback) {
        const auto at = keys.find(name);
        return at == keys.end() ? std::string(fallback) : at->second;
    };

    std::unordered_set<std::string, Text_Hash, std::equal_to<>> reserved;
    if (Read_File(key("FILE_INFO1_RESERVE_WORD_FILE", "WORDDEF.DAT"), text)) {
        Each_Line(text, [&](std::string_view line) {
            if (line.empty() || line.front() == '@') return;
            const std::size_t end = line.find_first_of("\t, ");
            if (end != 0) reserved.emplace(line.substr(0, end));
        });
    }

    std::vector<std::string> programs;
    if (Read_File(key("FILE_INFO1_OBJECT_PGM_FILE", ""), text)) {
        Each_Line(text, [&](std::string_view line) {
            if (line.empty() || line.front() == '#') return;
            const std::size_t end = line.find_first_of("\t, ");
            if (end != 0) programs.emplace_back(line.substr(0, end));
        });
    }
    std::sort(programs.begin(), programs.end());

    const Folder sources(key("FILE_INFO1_CBL_PATH", ""), key("FILE_INFO1_CBL_SUFFIX", ""));
    const Folder copies(key("FILE_INFO1_CBL_CPY_PATH", ""), key("FILE_INFO1_CBL_CPY_SUFFIX", ""));
    Floor floor(std::move(reserved), copies);
    long analysed = 0;
    for (const std::string& name : programs) {
        const std::string path = sources.Find(name);
        if (path.empty()) continue;
        floor.Program(path, name);
        ++analysed;
    }

    const int fd = ::open("floor.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, floor.out.data(), floor.out.size()) != static_cast<ssize_t>(floor.out.size())) {
        std::fprintf(stderr, "bench_floor: floor.out cannot be written\n");
        return 2;
    }
    ::close(fd);
    std::printf("programs %ld members %ld lines %ld words %ld reserved %ld items %ld\n", analysed, floor.members,
                floor.lines, floor.words, floor.reserved_words, floor.items);
    return 0;
}
