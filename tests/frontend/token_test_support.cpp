// The character-reader and tokenizer test support: the working folder, cards in fixed
// columns, the runs in a child process and the records, tokens and lines they report.
#include "tests/frontend/token_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/token.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace tvtest {

Front_Dir::Front_Dir(const std::string& extra) {
    // Extra goes after the fixed settings and gets its own line feed, so text that already ends in
    // one, or is empty, leaves a blank line at the end of the file.
    write("ENVDEF1.DAT",
          "EXEC_INFO1_MODE P\n"
          "FILE_INFO1_WARNING_FILE WARNING.DAT\n"
          "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
          "FILE_INFO1_CBL_PATH SRC\n"
          "FILE_INFO1_CBL_CPY_PATH CPY\n" +
              extra + "\n");
    write("WORDDEF.DAT", "");
    write("PGMNAME.DAT", "");
    write("COPYNAME.DAT", "");
    write("COPYCROSS.DAT", "");
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

std::string Card(const std::string& from_column7, const std::string& ident) {
    std::string line = "000100" + from_column7;
    // Text of up to 66 characters is padded so that ident starts in column 73. Longer text is not
    // cut and pushes ident to the right.
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + ident;
}

Common_Link1& Child_Config(const std::string& pgm_name) {
    // The configuration keeps a pointer to the name and is built on the file system object, so all
    // three are static and last as long as the process. It is built on the first call only. A
    // later call changes the program name for everyone already holding the reference.
    static platform::File_System files;
    static std::unique_ptr<Common_Link1> cfg;
    static std::string name;
    if (!cfg) cfg = std::make_unique<Common_Link1>(files);
    name = pgm_name;
    cfg->pgm_name = &name;
    return *cfg;
}

Child_Result Run_On_Source(const std::string& source, const std::function<void(Common_Link1&)>& body,
                           const std::string& extra, const std::string& input, unsigned seconds) {
    Front_Dir dir(extra);
    dir.source("PGMA", source);
    return Run_Child(
        dir, input, [&body] { body(Child_Config("PGMA")); }, seconds);
}

std::string Show(const Token_Base& t, const std::string& pgm_name) {
    std::string s = t.text + " " + std::to_string(t.line) + ":" + std::to_string(t.column) + " " + t.kind + " " +
                    std::to_string(t.gap);
    if (!t.before.empty()) s += " <" + t.before;
    if (t.source != nullptr && *t.source != pgm_name) s += " @" + *t.source;
    return s;
}

void Put_Token_Stream(const std::string& pgm_name) {
    Common_Link1& cfg = Child_Config(pgm_name);
    auto tok = std::make_unique<TokenCob>(&cfg);
    Put_Stream(*tok, cfg, pgm_name);
}

void Put_Stream(Token& tok, Common_Link1& cfg, const std::string& pgm_name) {
    // The bound ends the loop even if no end-of-source token ever comes. The counts are put in
    // either case, after the last token has been read.
    for (int i = 0; i < 1000000; ++i) {
        Token_Base* t = tok.Token_Next(&cfg);
        if (t->eof == 1) break;
        Put_Result(Show(*t, pgm_name));
    }
    Put_Result("lines " + std::to_string(tok.cnt_line_member) + " " + std::to_string(tok.cnt_line_all) +
               " comments " + std::to_string(tok.cnt_comment) + " " + std::to_string(tok.cnt_comment_all));
}

void Put_Records(Characte& reader, Common_Link1& cfg, bool joined) {
    std::string run;
    std::string all;
    uint32_t line = 0;
    uint32_t next_column = 0;
    for (int i = 0; i < 10000000; ++i) {
        Char_Base* r = reader.Next_Char(&cfg);
        if (r->eof == 1) {
            // The last run is still pending here, since a run is put only when the next one
            // starts.
            if (!run.empty() && !joined) Put_Result(run);
            if (joined) Put_Result(all);
            Put_Result("eof " + std::to_string(r->line) + ":" + std::to_string(r->column) + " lines " +
                       std::to_string(reader.cnt_line));
            return;
        }
        // A new run starts on another line or after a gap: characters in columns 8 and 9 share a
        // run, and one in column 12 then opens "1:12|".
        if (r->line != line || r->column != next_column) {
            if (!run.empty() && !joined) Put_Result(run);
            run = std::to_string(r->line) + ":" + std::to_string(r->column) + "|";
        }
        run += r->Text();
        all += r->Text();
        line = r->line;
        // A double-byte character fills two columns, so after one in column 8 the adjacent
        // character is in column 10.
        next_column = r->column + (r->ch2 != 0 ? 2 : 1);
    }
    Put_Result("no end");
}

std::string Card_At(const std::vector<std::pair<int, std::string>>& fields) {
    std::string line;
    for (const auto& [column, text] : fields) {
        // Fields must come in ascending column order. For MVC at 10 and A,B at 16, nine blanks go
        // first, then three after MVC. A column already passed gets no blanks, and its text
        // follows directly.
        if (line.size() < static_cast<std::size_t>(column - 1)) line.append(column - 1 - line.size(), ' ');
        line += text;
    }
    return line;
}

std::vector<std::string> Warning_Lines(const WorkDir& dir) {
    std::vector<std::string> lines;
    std::istringstream in(dir.read("WARNING.DAT"));
    std::string l;
    int n = 0;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The first two lines are counted but not kept, so a file with no warnings gives an empty
        // list.
        if (++n > 2) lines.push_back(l);
    }
    return lines;
}

namespace {

// The line with "characte Mmm dd yyyy" at its end (the reader's end line with
// its build date) ending in "characte DATE" instead.
std::string Without_Run_Date(const std::string& line) {
    const std::string head = "characte ";
    const std::size_t length = head.size() + 11;
    // Without this test the subtraction below would wrap around for a short line.
    if (line.size() < length) return line;
    const std::size_t at = line.size() - length;
    const std::string date = line.substr(at + head.size());
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The day is two places wide with a blank before a single digit, as in "Jan  5 2024", so
    // position 4 may be a blank or 1 to 3.
    const bool is_date = upper(date[0]) && lower(date[1]) && lower(date[2]) && date[3] == ' ' &&
                         (date[4] == ' ' || (date[4] >= '1' && date[4] <= '3')) && digit(date[5]) &&
                         date[6] == ' ' && digit(date[7]) && digit(date[8]) && digit(date[9]) && digit(date[10]);
    if (line.compare(at, head.size(), head) != 0 || !is_date) return line;
    return line.substr(0, at) + "characte DATE";
}

}  // namespace

std::string Progress_Lines(const Child_Result& r) {
    std::string progress;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
        // Comparing at position 0 drops only lines that begin with the echo's mark, not those that
        // contain it further on.
        if (line.rfind(" <common1>", 0) == 0) continue;
        progress += Without_Run_Date(line) + "\n";
    }
    return progress;
}

std::vector<std::string> Result_Lines(const Child_Result& r) {
    std::vector<std::string> lines;
    std::istringstream in(r.result);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

}  // namespace tvtest
