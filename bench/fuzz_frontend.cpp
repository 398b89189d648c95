// Feeds generated and mutated COBOL sources and COPY members to the character
// reader and the COBOL tokenizer, each case in a child process with a time
// bound, and checks what comes out: no crash, no hang, a clear message when the
// run ends early, and tokens that account for every character the reader
// delivers, in their own member, without a split double-byte character.
// Build it with the sanitizers to catch memory and undefined-behaviour faults.
//
//   bench_fuzz_frontend [cases] [first seed] [folder]
//
// A failing case is kept in <folder>/fail-<seed>/ (ENVDEF1.DAT, SRC, CPY, the
// child's output) and the run goes on.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <strings.h>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "frontend/characte.h"
#include "frontend/token.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

using Rng = std::mt19937;

// Gives 0 to n-1, so n must be above zero: zero would divide by zero. The plain remainder of a
// std::mt19937 draw is fixed by the standard, while the standard distributions may map the same
// draw differently in each library.
int Pick(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
// With percent 30 the draws 0 to 29 are true and 30 to 99 false, so 0 never succeeds and 100
// always does.
bool Chance(Rng& rng, int percent) { return Pick(rng, 100) < percent; }

// The names that generated COPY and INCLUDE items refer to and the files Write_Case puts in CPY.
// Item picks an index with a literal 4, so a name added here is not chosen there until that number
// changes too.
const std::vector<std::string> kMembers = {"M1", "M2", "M3", "M4"};

// A length of zero gives an empty word. Digits and hyphens may stand anywhere, so a word can start
// or end with a hyphen.
std::string Random_Word(Rng& rng, std::size_t length) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";
    std::string w;
    for (std::size_t i = 0; i < length; ++i) w.push_back(chars[Pick(rng, static_cast<int>(chars.size()))]);
    return w;
}

// One item of a line's text.
std::string Item(Rng& rng) {
    // The NUL entry is built with a count because a plain "\0" literal would turn into an empty
    // string. The lone quotes, lone lead byte and unpaired == marks are there to open things that
    // the rest of the line may not close.
    static const std::vector<std::string> words = {
        "MOVE", "A", "B", "TO", "PIC", "X(10)", "9(4)", "VALUE", "DATA", "DIVISION", "PROCEDURE", "ENVIRONMENT",
        "REMARKS", "IDENTIFICATION", "SECTION", "01", "05", "1,000", "9.99", ".5", "-1", "+", "-", "A.B", "OF",
        "LIB", "IN", "REPLACING", "BY", "by", "copy", "COPY", "AA", "BB", "AA-BB", "==AA==", "==AA BB==", "==",
        "=", "====", "==A", "A==", "(", ")", ".", ",", ";", ":", "'ABC'", "'IT''S'", "'", "\"", "\"ABC\"", "N'AB'",
        "G'漢字'", "N'", "漢字", "かな", "　", "ＡＢＣ", "\x82", "\x1A", std::string(1, '\0'), "\t", "\r", "\n",
        "'ABC'X", "X'00'", "*", "/", "D", "==", "AUTHOR.", "SECURITY.", "DATE-WRITTEN.", "INSTALLATION.",
        "DATE-COMPILED.", "AUTHOR", "O'GRADY", "DFHRESP(NORMAL)", "DFHVALUE(ACQUIRED)"};
    // Six of the 21 draws build something and the other 15 take a word from the table, so about 71
    // percent of items are table words.
    switch (Pick(rng, 21)) {
    case 0:
        return kMembers[Pick(rng, 4)];
    case 1:
        return "'" + kMembers[Pick(rng, 4)] + "'";
    case 2:
        // The inner choice sets the range: 1 to 30 characters in nine cases of ten, 1 to 240 in
        // the tenth, which can run past column 72 by itself.
        return Random_Word(rng, 1 + Pick(rng, Chance(rng, 10) ? 240 : 30));
    case 3:
        // The literal may be empty, and in 30 percent of cases it has no closing quote, so the
        // text after it on the line falls inside the literal.
        return "'" + Random_Word(rng, Pick(rng, Chance(rng, 10) ? 240 : 20)) + (Chance(rng, 70) ? "'" : "");
    case 4: {
        std::string s = "COPY " + kMembers[Pick(rng, 4)];
        if (Chance(rng, 50)) {
            s += " REPLACING";
            // Operands come from Item again, so a COPY can stand inside a REPLACING phrase. The
            // recursion dies out quickly: half the COPY items have the phrase, with two pairs on
            // average, which makes two calls per COPY item, and one item in 21 is a COPY, so each
            // call leads to about 0.1 further COPY items.
            for (int n = Pick(rng, 3) + 1; n > 0; --n) s += " " + Item(rng) + " BY " + Item(rng);
        }
        if (Chance(rng, 80)) s += ".";
        return s;
    }
    case 5:
        // EXEC SQL INCLUDE reads its member as COPY does.
        return "EXEC SQL INCLUDE " + kMembers[Pick(rng, 4)] + (Chance(rng, 80) ? " END-EXEC" : "");
    default:
        return words[Pick(rng, static_cast<int>(words.size()))];
    }
}

// CR LF comes up seven times in ten. LF CR is the awkward one: Model_Records counts it as two line
// ends, because a CR ends a line whatever stands before it.
std::string Line_End(Rng& rng) {
    switch (Pick(rng, 10)) {
    case 0:
        return "\n";
    case 1:
        return "\r";
    case 2:
        return "\n\r";
    default:
        return "\r\n";
    }
}

// All 256 values can come up, NUL, CR and LF included, so what a caller adds as one line may
// really hold several. A count of zero gives an empty string.
std::string Random_Bytes(Rng& rng, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(Pick(rng, 256)));
    return s;
}

// A member of fixed-form lines.
std::string Member_Text(Rng& rng, int lines) {
    std::string text;
    for (int l = 0; l < lines; ++l) {
        std::string line;
        if (Chance(rng, 3)) {
            line = Random_Bytes(rng, Pick(rng, 7));  // a line shorter than the sequence area
        } else {
            // Six digits and the terminator fit in eight bytes. Make_Case asks for at most 1399
            // lines, so the largest number is 139900.
            char seq[8];
            std::snprintf(seq, sizeof seq, "%06d", (l + 1) * 100);
            line = Chance(rng, 5) ? Random_Bytes(rng, 6) : std::string(seq);
            static const char indicators[] = "       *-D/-";
            // This byte is column 7. Subtracting one from sizeof keeps the terminating NUL out of
            // the choice, and the hyphen is listed twice so that continuation lines come up more
            // often than the other marks.
            line.push_back(Chance(rng, 3) ? static_cast<char>(Pick(rng, 256))
                                          : indicators[Pick(rng, sizeof indicators - 1)]);
            // Text starts in column 11 with these blanks and in column 8 without them.
            if (Chance(rng, 60)) line += "   ";
            for (int n = Pick(rng, 8); n > 0; --n) {
                line += Item(rng);
                // One blank in 80 percent of cases, two in 10 and none in 10. With none,
                // neighbouring items run together, so 'ABC' followed by TO becomes one run of
                // characters.
                line += Chance(rng, 80) ? " " : Chance(rng, 50) ? "  " : "";
            }
            // Padding to 72 bytes puts whatever the next step adds at column 73 or later, outside
            // the columns that Model_Records keeps. A short line left unpadded gets the same bytes
            // inside its text area instead.
            if (line.size() < 72 && Chance(rng, 50)) line.append(72 - line.size(), ' ');
            if (Chance(rng, 30)) line += Chance(rng, 50) ? "IDENT'\"=" : Random_Bytes(rng, Pick(rng, 12));
        }
        text += line;
        // The last line goes without a line end in 30 percent of cases, which exercises the open
        // last line that the line count in Check treats separately.
        if (l + 1 < lines || Chance(rng, 70)) text += Line_End(rng);
    }
    return text;
}

std::string Mutate(Rng& rng, std::string s) {
    // The explicit length of 17 is needed because the list starts with a NUL: without it the
    // string would be empty. It must change together with the list.
    static const std::string interesting = std::string("\0\x1A\x81\x82\xE0\xFC'\"=-*.\r\n \t(", 17);
    for (int n = Pick(rng, 6) + 1; n > 0; --n) {
        // The position may equal the size, which only the insertion can use, to append. The other
        // three edits test for it and do nothing, so an empty text can only grow by insertion.
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        const char b = Chance(rng, 50) ? interesting[Pick(rng, static_cast<int>(interesting.size()))]
                                       : static_cast<char>(Pick(rng, 256));
        switch (Pick(rng, 4)) {
        case 0:
            s.insert(at, 1, b);
            break;
        case 1:
            if (at < s.size()) s[at] = b;
            break;
        case 2:
            if (at < s.size()) s.erase(at, 1 + Pick(rng, 20));
            break;
        default:
            // Repeats a run of 1 to 80 bytes in place; substr shortens the run at the end of the
            // text. A copied run may hold line ends or half of a double-byte character.
            if (at < s.size()) s.insert(at, s.substr(at, 1 + Pick(rng, 80)));
            break;
        }
    }
    return s;
}

// A name without an entry in members stands for a COPY member that does not exist on disk, which
// differs from an entry with empty text.
struct Case {
    std::string envdef;
    std::string source;
    std::map<std::string, std::string> members;
};

Case Make_Case(Rng& rng) {
    Case c;
    c.envdef = "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"
               "FILE_INFO1_CBL_PATH SRC\nFILE_INFO1_CBL_CPY_PATH CPY\n";
    c.envdef += std::string("FILE_INFO1_QUATATION ") + (Chance(rng, 70) ? "'" : "\"") + "\n";
    c.envdef += std::string("SW_INFO1_SHIFT ") + (Chance(rng, 50) ? "0" : "1") + "\n";
    // Check finds the mode again by searching envdef for "SW_INFO1_CROSS 1", so the spelling and
    // the single blank here must stay in step with that search.
    c.envdef += std::string("SW_INFO1_CROSS ") + (Chance(rng, 80) ? "1" : "0") + "\n\n";
    // One case in twenty has 200 to 1399 lines, the others 0 to 39. Zero lines gives an empty
    // program, a case of its own for the line count.
    const int lines = Chance(rng, 5) ? 200 + Pick(rng, 1200) : Pick(rng, 40);
    c.source = Member_Text(rng, lines);
    if (Chance(rng, 40)) c.source = Mutate(rng, c.source);
    // Replaces the text built above instead of adding to it, so the earlier draws for this case
    // are thrown away.
    if (Chance(rng, 5)) c.source = Random_Bytes(rng, Pick(rng, 6000));  // no fixed form at all
    for (const auto& m : kMembers) {
        if (Chance(rng, 25)) continue;  // missing
        std::string t = Member_Text(rng, Chance(rng, 5) ? 300 + Pick(rng, 600) : Pick(rng, 12));
        if (Chance(rng, 40)) t = Mutate(rng, t);
        if (Chance(rng, 5)) t = Random_Bytes(rng, Pick(rng, 3000));
        c.members[m] = t;
    }
    return c;
}

// Deletes the whole folder first, so that members, output or a dump from the case before cannot be
// taken for this one's. Pass only a scratch folder.
void Write_Case(const fs::path& dir, const Case& c) {
    fs::remove_all(dir);
    fs::create_directories(dir / "SRC");
    fs::create_directories(dir / "CPY");
    bench::Write_File(dir / "ENVDEF1.DAT", c.envdef);
    for (const char* t : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) bench::Write_File(dir / t, "");
    bench::Write_File(dir / "SRC" / "PGMA", c.source);
    for (const auto& [name, text] : c.members) bench::Write_File(dir / "CPY" / name, text);
    // The supply of answers is limited on purpose: a dialogue that keeps asking about a member
    // that will not open uses up the 40 lines and the run ends, which Check accepts when the
    // message is there.
    std::string answers;
    for (int i = 0; i < 40; ++i) answers += "Y\n";
    bench::Write_File(dir / ".stdin", answers);
}

// Keeps each text a single field without blanks, since Parse reads the dump with >>. An empty text
// becomes "-" so that later fields do not move up; a real hyphen is written as 2D, so the two
// cannot be confused. The loop variable is unsigned so that bytes above 7F give a valid index.
std::string Hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : s) {
        h.push_back(digits[c >> 4]);
        h.push_back(digits[c & 15]);
    }
    return h.empty() ? "-" : h;
}

// The inverse of Hex: "4120" gives an A and a blank. An odd last digit, as a cut-off dump might
// leave, is dropped.
std::string Unhex(const std::string& h) {
    if (h == "-") return "";
    std::string s;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) s.push_back(static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return s;
}

// ------------------------------------------------------------------ the child

void Child_Body(const fs::path& dir) {
    // The child works in two passes: it reads each file through a reader of its own and dumps the
    // records, then runs the tokenizer over the program and dumps the tokens. Check compares the
    // first pass with its model and the second pass with the first.
    std::ofstream dump(dir / ".dump", std::ios::binary);
    platform::File_System files;
    auto cfg = std::make_unique<Common_Link1>(files);
    std::string pgm = "PGMA";
    // cfg keeps a pointer to this local string, so pgm must outlive every use of cfg; it is
    // declared in the same scope, and cfg is released before the exit.
    cfg->pgm_name = &pgm;
    // The records of each file as the reader delivers them.
    std::vector<std::pair<std::string, char>> members = {{"PGMA", ' '}};
    for (const auto& m : kMembers) {
        // Members left out of the case get no reader of their own; they matter only when the
        // tokenizer meets a COPY for them.
        if (fs::exists(dir / "CPY" / m)) members.push_back({m, 'C'});
    }
    for (auto& [name, sub] : members) {
        auto r = std::make_unique<Characte_Cob>(cfg.get(), &name, sub);
        dump << "file " << name << "\n";
        for (int i = 0;; ++i) {
            Char_Base* c = r->Next_Char(cfg.get());
            if (c->eof == 1) break;
            dump << "rec " << c->line << " " << c->column << " " << Hex(c->Text()) << "\n";
            // Bounds the dump if the reader never reports its end, so the loop stops by itself
            // even when the time bound has not yet struck.
            if (i > 10000000) {
                dump << "runaway\n";
                break;
            }
        }
        dump << "lines " << r->cnt_line << "\n";
        // Flushing after each part keeps it on disk if the process dies or exits in a later one.
        dump.flush();
    }
    dump << "tokens\n";
    dump.flush();
    // Marks the console output at the point where the second pass starts. The readers of the first
    // pass announce themselves too, and Check must count only the starts after this mark.
    platform::console_out() << "#tokens\n";
    {
        auto tok = std::make_unique<TokenCob>(cfg.get());
        for (int i = 0;; ++i) {
            Token_Base* t = tok->Token_Next(cfg.get());
            if (t->eof == 1) break;
            // The order of these fields is the order in which Parse extracts them, so change both
            // together. added is cast to int so that it is written as a number, and a missing
            // source name becomes "?" to hold its place.
            dump << "tok " << t->line << " " << t->column << " " << t->kind << " " << t->gap << " "
                 << static_cast<int>(t->added) << " " << (t->source != nullptr ? *t->source : std::string("?")) << " "
                 << Hex(t->text) << " " << Hex(t->before) << "\n";
            if (i > 10000000) {
                dump << "runaway\n";
                break;
            }
        }
        // Written only once the token loop is over; Parse takes this line as the sign that the
        // token list can be checked.
        dump << "counts " << tok->cnt_line_member << " " << tok->cnt_line_all << "\n";
        dump.flush();
    }
    dump << "end\n";
    dump.flush();
    // Destroys cfg here because its scope ends only after the exit call, so faults in its
    // destructor can still show in this run.
    cfg.reset();
    platform::exit_process(0);
}

// status is the raw wait status, to be taken apart with the WIF macros, not an exit code.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
    std::string dump;
};

Outcome Run_Case(const fs::path& dir, unsigned seconds) {
    Outcome o;
    // The child takes its current folder as the case folder, so it relies on being started inside
    // dir; the dump is then read back from that same place.
    o.status = bench::Run_In_Child(dir, seconds, [] { Child_Body(fs::current_path()); });
    o.out = bench::Read_File(dir / ".stdout");
    o.err = bench::Read_File(dir / ".stderr");
    o.dump = bench::Read_File(dir / ".dump");
    return o;
}

// ------------------------------------------------------------------ the checks

struct Rec {
    // Both count from 1, and column counts bytes: it is the position of the first byte, so a
    // double-byte character moves the next record on by two.
    uint32_t line, column;
    std::string text;
};

// The records a fixed-form file gives when it holds no continuation line:
// columns 7 to 72 of each line, a NUL as a blank, a lead byte with the byte after
// it unless that is a line end or the end.
std::vector<Rec> Model_Records(const std::string& b, bool& has_continuation, uint32_t& line_ends, bool& last_open) {
    std::vector<Rec> out;
    uint32_t line = 1, column = 0;
    unsigned char prev = ' ';
    has_continuation = false;
    line_ends = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        unsigned char c = b[i];
        if (c == '\r' || c == '\n') {
            // A CR always ends a line, an LF only when no CR stands just before it. CR LF
            // therefore counts once, while LF CR and CR CR LF each count twice.
            if (c == '\r' || prev != '\r') {
                ++line;
                ++line_ends;
                column = 0;
            }
            prev = c;
            continue;
        }
        ++column;
        Rec r{line, column, std::string(1, c == 0 ? ' ' : static_cast<char>(c))};
        prev = c;
        // A lead byte before a line end or at the end of the text stays a record of one byte, so
        // the line end is still seen as such.
        if (platform::is_sjis_lead(c) && i + 1 < b.size() && b[i + 1] != '\r' && b[i + 1] != '\n') {
            r.text.push_back(b[i + 1] == 0 ? ' ' : b[i + 1]);
            ++i;
            prev = b[i];
            ++column;
        }
        if (r.column == 7 && c == '-') has_continuation = true;
        // A pair counts by its first byte: one that starts in column 72 is kept whole although its
        // second byte is in column 73, and one that starts in column 6 is dropped whole, leaving
        // no record for column 7.
        if (r.column >= 7 && r.column <= 72) out.push_back(r);
    }
    // True when bytes follow the last line end. Text that ends in a line end, or is empty, leaves
    // column at 0.
    last_open = column != 0;
    return out;
}

// Works on bytes, so a blank or tab that is the second half of a pair goes too. That does no harm,
// because Check filters the token side and the reader side in the same way.
std::string Non_Blank(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c != ' ' && c != '\t') r.push_back(c);
    }
    return r;
}

// tokens_done and ended tell how far the child got, so that Check does not judge a partial token
// list as if it were complete.
struct Parsed {
    std::map<std::string, std::vector<Rec>> recs;
    std::map<std::string, uint32_t> lines;
    struct Tok {
        uint32_t line, column;
        char kind;
        int gap;
        std::string source, text, before;
        int added;
    };
    std::vector<Tok> toks;
    uint32_t cnt_line_member = 0, cnt_line_all = 0;
    bool tokens_done = false, ended = false;
};

Parsed Parse(const std::string& dump) {
    Parsed p;
    std::istringstream in(dump);
    std::string line, file;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        if (tag == "file") {
            l >> file;
            // Creates the entry even when no records follow, as for an empty file.
            p.recs[file];
        } else if (tag == "rec") {
            Rec r{};
            std::string h;
            l >> r.line >> r.column >> h;
            r.text = Unhex(h);
            p.recs[file].push_back(r);
        } else if (tag == "lines") {
            l >> p.lines[file];
        } else if (tag == "tok") {
            Parsed::Tok t{};
            std::string th, bh;
            l >> t.line >> t.column >> t.kind >> t.gap >> t.added >> t.source >> th >> bh;
            t.text = Unhex(th);
            t.before = Unhex(bh);
            p.toks.push_back(t);
        } else if (tag == "counts") {
            l >> p.cnt_line_member >> p.cnt_line_all;
            p.tokens_done = true;
        } else if (tag == "end") {
            p.ended = true;
        }
    }
    return p;
}

// Whether a text splits a double-byte character: a lead byte as its last byte.
bool Ends_Inside_Character(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Walks from the start and steps over second bytes, because a second byte can itself have
        // the value of a lead byte. Bytes 82 81 form one whole character, while 41 82 ends inside
        // one.
        if (platform::is_sjis_lead(static_cast<unsigned char>(s[i]))) {
            if (i + 1 == s.size()) return true;
            ++i;
        }
    }
    return false;
}

std::vector<std::string> Check(const Case& c, const Outcome& o) {
    std::vector<std::string> faults;
    if (WIFSIGNALED(o.status)) {
        faults.push_back(WTERMSIG(o.status) == SIGALRM ? "hang (time bound)" : "signal " + std::to_string(WTERMSIG(o.status)));
    }
    // Searched whatever the exit status, since the undefined-behaviour sanitizer can report an
    // error and let the program run on to a normal exit.
    if (o.err.find("runtime error") != std::string::npos || o.err.find("Sanitizer") != std::string::npos)
        faults.push_back("sanitizer report");
    // After a crash or a sanitizer report the rest of the output proves nothing, so these faults
    // stand alone.
    if (!faults.empty()) return faults;
    const int code = WEXITSTATUS(o.status);
    if (code == 2) {
        // The run may end on the token text limit (a pseudo-text left open
        // over a long member), on a member that never opens (the answers run
        // out) or on a quote dialogue; any other end is a fault.
        const bool known = o.err.find("length over") != std::string::npos ||
                           o.out.find("cannot open") != std::string::npos ||
                           o.err.find("引用符指定誤り") != std::string::npos;
        if (!known) faults.push_back("exit 2 without a known message");
        return faults;
    }
    if (code != 0) {
        faults.push_back("exit " + std::to_string(code));
        return faults;
    }
    Parsed p = Parse(o.dump);
    if (!p.ended) faults.push_back("child did not finish");
    // The reader against the model.
    std::map<std::string, std::string> texts = c.members;
    texts["PGMA"] = c.source;
    std::map<std::string, uint32_t> model_lines;
    const bool mode1 = c.envdef.find("SW_INFO1_CROSS 1") != std::string::npos;
    for (const auto& [name, bytes] : texts) {
        bool cont = false, open = false;
        uint32_t ends = 0;
        std::vector<Rec> m = Model_Records(bytes, cont, ends, open);
        // With the cross switch on, a last line counts only if it holds bytes; with it off, there
        // is one line more than there are line ends. A member of one line closed by CR LF gives 1
        // and 2, an empty one 0 and 1, and text without a final line end gives the same count
        // either way.
        model_lines[name] = mode1 ? ends + (open ? 1 : 0) : ends + 1;
        if (p.lines[name] != model_lines[name])
            faults.push_back(name + ": line count " + std::to_string(p.lines[name]) + " expected " +
                             std::to_string(model_lines[name]));
        const auto& got = p.recs[name];
        // Model_Records does not join continued lines, so with a continuation mark the records are
        // only checked for being non-empty and free of line ends.
        if (cont) {
            for (const auto& r : got) {
                if (r.text.empty() || r.text.find_first_of("\r\n") != std::string::npos)
                    faults.push_back(name + ": bad record");
            }
            continue;
        }
        if (got.size() != m.size()) {
            faults.push_back(name + ": " + std::to_string(got.size()) + " records, expected " + std::to_string(m.size()));
            continue;
        }
        for (std::size_t i = 0; i < m.size(); ++i) {
            if (got[i].line != m[i].line || got[i].column != m[i].column || got[i].text != m[i].text) {
                faults.push_back(name + ": record " + std::to_string(i) + " differs");
                // One difference tends to shift all later records, so the first is enough.
                break;
            }
        }
    }
    if (!p.tokens_done) return faults;
    // The tokens: each one well formed, in its member's order.
    // REMARKS lines are comments wherever they start, and so are the lines of
    // the comment-entry after AUTHOR. and its like.
    bool remarks = false;
    for (const auto& [name, bytes] : texts) {
        std::string upper = bytes;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (const char* w : {"REMARKS", "AUTHOR", "INSTALLATION", "DATE-WRITTEN", "DATE-COMPILED", "SECURITY"}) {
            // A plain search of the raw bytes of all texts, so a word in a literal or past column
            // 72 counts too. A hit only relaxes the column rule for kind M below.
            if (upper.find(w) != std::string::npos) remarks = true;
        }
    }
    // A member read twice goes back in its own order.
    std::string upper_source = c.source;
    for (char& ch : upper_source) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // If either word occurs anywhere in the program, the order check is switched off for the
    // tokens of every source.
    const bool includes =
        upper_source.find("COPY") != std::string::npos || upper_source.find("INCLUDE") != std::string::npos;
    std::map<std::string, std::string> token_chars;
    std::map<std::string, std::pair<uint32_t, uint32_t>> last_pos;
    for (std::size_t i = 0; i < p.toks.size(); ++i) {
        const auto& t = p.toks[i];
        // A word a to-operand adds after the run it replaced holds no
        // character of its member.
        if (t.added != 0) continue;
        // before holds the scanned text of a token that REPLACING changed and is empty for the
        // others, so orig is what stood in the member. The character account below has to use it,
        // not the replacement.
        const std::string& orig = t.before.empty() ? t.text : t.before;
        const std::string where = "token " + std::to_string(i) + " (" + t.source + " " + std::to_string(t.line) +
                                  ":" + std::to_string(t.column) + ")";
        if (std::string("SFTMDG").find(t.kind) == std::string::npos) faults.push_back(where + ": kind");
        if (orig.empty()) faults.push_back(where + ": empty text");
        if (orig.size() > Token::Token_Text_Limit) faults.push_back(where + ": over the token text limit");
        if (orig.find_first_of("\r\n") != std::string::npos) faults.push_back(where + ": line end in text");
        if (t.line == 0 || t.column == 0) faults.push_back(where + ": no position");
        // The kind agrees with the text as scanned, or with the word of a
        // to-operand that replaced it.
        const auto kind_fits = [&](const std::string& x) {
            // An empty text gives a NUL here, which is in none of the lists below, so kinds T, G
            // and F do not fit it.
            const unsigned char f0 = x.empty() ? 0 : x[0];
            const bool national = (f0 == 'G' || f0 == 'N') && x.size() > 1 && (x[1] == '\'' || x[1] == '"');
            // By these rules "," fits T, 9.99 fits F by its first digit, and N'AB' fits F as a
            // national literal. M has to start in column 7 unless a comment-entry word was found.
            return !((t.kind == 'T' && (x.size() != 1 || std::string("(),.:;").find(x[0]) == std::string::npos)) ||
                     (t.kind == 'G' && f0 != '=') ||
                     (t.kind == 'F' && !national &&
                      std::string("0123456789.+-'\"").find(static_cast<char>(f0)) == std::string::npos) ||
                     (t.kind == 'M' && t.column != 7 && !remarks));
        };
        if (!kind_fits(orig) && (t.before.empty() || !kind_fits(t.text)))
            faults.push_back(where + ": kind " + t.kind + " for its text");
        // A comment line between a continued line and its continuation comes
        // after the continuation line: comments stand outside the order.
        auto it = last_pos.find(t.source);
        // Pairs compare by line first, then column, and a repeated position is a fault as well. A
        // source name that is not a key of texts, such as "?" or one in another letter case, is
        // left out.
        if (t.kind != 'M' && it != last_pos.end() && std::make_pair(t.line, t.column) <= it->second &&
            texts.count(t.source) && !includes)
            faults.push_back(where + ": out of order");
        if (t.kind != 'M') last_pos[t.source] = {t.line, t.column};
        token_chars[t.source] += Non_Blank(orig);
        if (Ends_Inside_Character(orig)) {
            // Only a lone lead byte of the file itself may end a text.
            bool lone = false;
            for (const auto& r : p.recs[t.source]) {
                if (r.text.size() == 1 && platform::is_sjis_lead(static_cast<unsigned char>(r.text[0]))) lone = true;
            }
            if (!lone) faults.push_back(where + ": splits a double-byte character");
        }
    }
    // Every character the reader delivers is in a token of its own member, once
    // per time the member is read.
    std::map<std::string, int> opens;
    {
        // Without the mark the stream stays empty, so no member counts as opened.
        const std::size_t at = o.out.find("#tokens\n");
        std::istringstream in(at == std::string::npos ? std::string() : o.out.substr(at));
        std::string l;
        // Has to match the reader's start message byte for byte, blanks included, because the rest
        // of the line is taken as the member name.
        const std::string start = " *** program  characte start **** ";
        while (std::getline(in, l)) {
            if (l.rfind(start, 0) == 0) ++opens[l.substr(start.size())];
        }
    }
    uint32_t all = 0;
    for (const auto& [name, n] : opens) {
        std::string file = name;
        if (!texts.count(file)) {
            for (const auto& [k, v] : texts) {
                // The name announced may differ from the file's in letter case, so m1 finds M1.
                // Its tokens are still looked up under the announced name.
                if (strcasecmp(k.c_str(), name.c_str()) == 0) file = k;
            }
        }
        std::string expect;
        for (int k = 0; k < n; ++k) {
            // Expects what the reader delivered in the first pass, not the model, so members with
            // continuation lines are covered here too.
            for (const auto& r : p.recs[file]) expect += Non_Blank(r.text);
        }
        // Each opening counts the whole member again: a program of 10 lines that reads a member of
        // 3 lines twice gives 16.
        all += n * model_lines[file];
        // Compares content and order, not just length, so the two sizes in the message can be
        // equal when bytes differ or have changed places.
        if (token_chars[name] != expect) {
            faults.push_back(name + ": tokens hold " + std::to_string(token_chars[name].size()) +
                             " non-blank bytes, the reader delivered " + std::to_string(expect.size()));
        }
    }
    for (const auto& [name, s] : token_chars) {
        // The opposite direction of the check above: a token that names a source without a start
        // message would otherwise go unnoticed.
        if (!opens.count(name)) faults.push_back("tokens of a member never opened: " + name);
    }
    if (p.cnt_line_member != model_lines["PGMA"]) faults.push_back("cnt_line_member");
    if (p.cnt_line_all != all) faults.push_back("cnt_line_all " + std::to_string(p.cnt_line_all) + " expected " + std::to_string(all));
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    // A failure's line shows its first four faults; the first is its kind.
    return bench::Fuzz_Main(argc, argv, "fuzz_frontend", [](Rng& rng, const fs::path& work) {
        Case c = Make_Case(rng);
        Write_Case(work, c);
        Outcome o = Run_Case(work, 20);
        std::vector<std::string> faults = Check(c, o);
        bench::Fuzz_Verdict verdict;
        if (faults.empty()) return verdict;
        // Since the first fault names the kind, the order of the tests in Check decides under
        // which kind a case with several faults is reported.
        verdict.kind = faults[0];
        for (std::size_t k = 0; k < faults.size() && k < 4; ++k) verdict.line += " [" + faults[k] + "]";
        return verdict;
    });
}
