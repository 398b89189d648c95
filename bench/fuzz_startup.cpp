// Fuzz driver of start-up and the tables: generated and mutated inputs for the
// table-line readers, the string helpers, the print helpers, and whole runs of
// the real program with odd ENVDEF1.DAT files, table files and console answers.
// Build it in a sanitizer build folder; it stops at the first fault it finds and
// leaves the failing run's folder behind.
//
//   bench_fuzz_startup <seed> <rounds> [path of tvantorx for whole runs]
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/string_util.h"
#include "foundation/name_pgm_node.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/print_util.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

// Shared by all stages and seeded once in main. The stages draw from it in turn, so the same build
// repeats its inputs only with the same seed and the same number of rounds. A draw added or
// removed anywhere shifts the inputs that come after it. Forked children only hold a copy and do
// not move the parent's sequence.
std::mt19937 rng;

// Gives 0 to n - 1, so n must be above zero. The remainder is taken unsigned, which keeps the
// result from being negative.
int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

// The input goes out as hexadecimal because it may hold NUL and control bytes. The exit happens
// before the caller reaches its remove_all, and that is what leaves the case's folder on disk.
[[noreturn]] void Fault(const std::string& what, const std::string& input) {
    std::cerr << "FAULT: " << what << "\ninput (" << input.size() << " bytes):";
    for (unsigned char c : input) std::fprintf(stderr, " %02X", c);
    std::cerr << "\n";
    std::exit(1);
}

// A byte chosen to hit the cases the readers treat apart.
char Odd_Byte() {
    static const unsigned char bytes[] = {' ', '\t', ',', '@', '#', '*', '\r', '\0', '\\', 0x81, 0x40, 0x9F,
                                          0xE0, 0xFC, 0x5C, 0x7F, 0xA0, 'A', 'z', '0', '9', '-', '+', '\'', '"'};
    // sizeof equals the number of entries only because an entry is one byte wide. A byte added to
    // the list is picked up without another change.
    return static_cast<char>(bytes[Pick(sizeof bytes)]);
}

// A text of single-byte and double-byte characters, lone lead bytes and odd bytes.
std::string Random_Text(int max_len) {
    // max_len bounds the drawn target, not the result. The length is tested before a piece is
    // added, so a target of 3 met by two two-byte pieces gives 4 bytes. Callers must not rely on
    // max_len as a hard limit.
    std::string s;
    const int n = Pick(max_len + 1);
    while (static_cast<int>(s.size()) < n) {
        switch (Pick(6)) {
            case 0: s += Odd_Byte(); break;
            case 1: s += " 何"; break;          // a double-byte character
            case 2: s += "\x81\x40"; break;    // the double-byte blank
            case 3: s += "\x95\x5C"; break;    // a trail byte that is a backslash
            case 4: s += static_cast<char>(Pick(256)); break;
            default: s += static_cast<char>('A' + Pick(26)); break;
        }
    }
    return s;
}

// Character starts can only be found by walking from the beginning, since a trail byte may look
// like a single-byte character. If the first character is two bytes long, cut 1 is stepped over
// (0, then 2) and gives true, while cut 2 is met exactly and gives false. The cut must not lie
// beyond the text.
bool Splits_Character(const std::string& text, std::size_t cut) {
    std::size_t i = 0;
    while (i < cut) i += Char_Length(text, i);
    return i != cut;
}

// ---------------------------------------------------------------- in-process

void Check_Pieces(const std::string& line) {
    std::string joined;
    // Offset in the line of the piece being checked. It moves on only after the checks, so a
    // piece's end is tested as the start of the piece that follows.
    std::size_t at = 0;
    templatev02_detail::for_each_piece(line, [&](const std::string& piece) {
        if (piece.size() > templatev02_detail::kTableLine) Fault("piece longer than a table line", line);
        // An empty line may be delivered as one empty piece; a line with content may not produce
        // any.
        if (!line.empty() && piece.empty()) Fault("empty piece of a non-empty line", line);
        if (Splits_Character(line, at)) Fault("piece starts inside a character", line);
        joined += piece;
        at += piece.size();
    });
    if (joined != line) Fault("pieces do not give back the line", line);
}

void Check_Field_Reader(const std::string& line) {
    unsigned pos = 0;
    std::string field;
    int guard = 0;
    // The bound includes line.size(), so a line ending in a comma is also read once at its very
    // end, for the empty last field. Get_Field has to accept that position and move pos past it,
    // or the loop would not finish.
    while (pos <= line.size()) {
        const unsigned before = pos;
        Get_Field(line, pos, ',', field);
        if (pos <= before) Fault("Get_Field does not advance", line);
        // Steps by whole characters, so only a byte that begins a character is compared with the
        // blank.
        for (std::size_t i = 0; i < field.size(); i += Char_Length(field, i))
            if (field[i] == ' ') Fault("field keeps a blank", line);
        if (++guard > 100000) Fault("Get_Field loops", line);
    }
    std::string t = line;
    Trim_Right(t);
    std::string t2 = t;
    Trim_Right(t2);
    // Two properties are checked: a second trim changes nothing, and the trimmed text is still the
    // beginning of the line, so bytes were removed only at the right end.
    if (t != t2 || line.compare(0, t.size(), t) != 0) Fault("Trim_Right not stable", line);
}

void Check_Atoi(const std::string& text) {
    const long long v = Atoi_Saturated(text, INT32_MIN, INT32_MAX);
    errno = 0;
    // The reference value is read in 64 bits and then clamped to the 32-bit range, so 3000000000
    // becomes 2147483647. Digits beyond 64 bits saturate inside strtoll first and end at the same
    // limits.
    long long ref = std::strtoll(text.c_str(), nullptr, 10);
    if (ref < INT32_MIN) ref = INT32_MIN;
    if (ref > INT32_MAX) ref = INT32_MAX;
    // strtoll stops at a NUL, which the text may hold.
    if (text.find('\0') == std::string::npos && v != ref) Fault("Atoi_Saturated differs from atoi", text);
}

// The results of the first three readers are dropped: they run so that the sanitizers can see a
// bad memory access. Only the String_Node pair is compared, where modes 2 and 3 must split the
// lines between them.
void Check_Table_Lines(const std::string& line) {
    Word_Reserve w;
    w.Data_Change(1, line);
    std::ostringstream s;
    w.Set_Count(1);
    w.print1(1, s, 0, nullptr, nullptr, 0);
    Name_Node n;
    n.Data_Change(1, line);
    Name_Pgm_Node p;
    p.Data_Change(1, line);
    String_Node a, b;
    const int in_list = a.Data_Change(2, line);
    const int excluded = b.Data_Change(3, line);
    // The two results must add up to 1. A sum of 0 means neither mode took the line, a sum of 2
    // means both did.
    if (in_list + excluded != 1) Fault("control line neither taken nor left out", line);
    // Only the absence of a memory fault matters here, so the match result is ignored. The pattern
    // is random in the first call and text from the line itself in the second.
    Wild_Compare(Random_Text(12), a.text);
    Wild_Compare(a.text, b.text);
}

// A registered program's saved line loads back as the same entry.
void Check_Saved_Line() {
    Name_Pgm_Node e;
    // One name in three is drawn with the long target, and the description likewise on its own
    // draw, so that the limits of the saved line are reached as well as ordinary entries.
    e.name = Random_Text(Pick(3) == 0 ? 220 : 12);
    e.title = Random_Text(Pick(3) == 0 ? 260 : 30);
    // A typed line never holds a line feed.
    for (char& c : e.name) if (c == '\n') c = 'n';
    for (char& c : e.title) if (c == '\n') c = 'n';
    Trim_Right(e.title);
    e.language = Pick(2) ? 'C' : 'A';
    e.analyse_sw = Pick(2) ? 'Y' : 'N';
    e.new_sw = 1;
    const std::string line = e.Make_Line();
    const std::string input = e.name + "|" + e.title;
    // An empty line is how Make_Line refuses an entry. That is accepted only if Name_Can_Be_Saved
    // refuses the name too, so the two have to agree.
    if (line.empty()) {
        if (e.Name_Can_Be_Saved()) Fault("a name that can be saved gives no line", input);
        return;
    }
    if (line.size() > templatev02_detail::kTableLine) Fault("saved line longer than a table line", input);
    if (line.find('\n') != std::string::npos) Fault("saved line holds a line feed", input);
    Name_Pgm_Node back;
    std::vector<std::string> pieces;
    templatev02_detail::for_each_piece(line, [&](const std::string& piece) { pieces.push_back(piece); });
    // The line is cut the way for_each_piece cuts a table line and must come back as a single
    // piece, because a second piece would be read as an entry of its own.
    if (pieces.size() != 1 || back.Data_Change(1, pieces[0]) != 1) Fault("saved line does not load", input);
    if (back.name != e.name || back.language != e.language || back.analyse_sw != e.analyse_sw)
        Fault("saved line loads back another entry", input);
    // The description may come back shortened to fit the line, so only a common beginning is asked
    // for. Name, language and switch must match in full.
    if (e.title.compare(0, back.title.size(), back.title) != 0) Fault("saved description is not the typed one", input);
}

void Check_Print_Util(const std::string& text) {
    const std::size_t width = static_cast<std::size_t>(Pick(12));
    // Starts at 0 or where Fit_Length stops for a limit of 0 to 7. A start chosen freely could
    // fall inside a character, and the split check below would then blame Cut_Text for it.
    const std::size_t start = Pick(2) ? 0 : Fit_Length(text, 0, static_cast<std::size_t>(Pick(8)));
    const std::string cut = Cut_Text(text, width, start);
    if (cut.size() > width) Fault("Cut_Text over the width", text);
    if (start < text.size() && Splits_Character(text, start + cut.size())) Fault("Cut_Text splits a character", text);
    // The two _Cut forms must give exactly width bytes, padding or cutting as needed. The plain
    // forms may run over the width but must not fall short of it.
    if (Right_Field_Cut(text, width).size() != width) Fault("Right_Field_Cut not the width", text);
    if (Left_Field_Cut(text, width).size() != width) Fault("Left_Field_Cut not the width", text);
    if (Right_Field(text, width).size() < width || Left_Field(text, width).size() < width)
        Fault("field narrower than its width", text);
}

void Run_In_Process(int rounds) {
    for (int r = 0; r < rounds; ++r) {
        std::string line = Random_Text(Pick(4) == 0 ? 600 : 60);
        // A quarter of the non-empty lines get a leading @ or #, which random text alone would
        // rarely put in first place.
        if (Pick(4) == 0 && !line.empty()) line[0] = Pick(2) ? '@' : '#';
        Check_Pieces(line);
        Check_Field_Reader(line);
        Check_Atoi(Random_Text(14));
        // The product stays within about 4.3e14 on either side of zero, so it cannot overflow 64
        // bits, yet it is mostly far outside 32 bits and makes the clamping work.
        Check_Atoi(std::to_string(static_cast<long long>(rng()) * (Pick(2) ? 1 : -1) * Pick(100000)));
        Check_Table_Lines(line);
        Check_Saved_Line();
        Check_Print_Util(line);
    }
    std::cout << "in-process: " << rounds << " rounds without a fault\n";
}

// ---------------------------------------------------------------- dialogue

void Write_File(const fs::path& p, const std::string& bytes) {
    // Creates missing parent folders, then replaces any earlier content. Binary mode keeps the
    // generated bytes and line ends as they are.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string Read_File(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so a result that was not written
    // shows up as a mismatch in the caller's comparison.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}


// What the registration dialogue should make of the answers: the first line that
// starts with A or C, the next line as the description, then the first word that
// starts with Y or N. False when the input ends first.
bool Expected_Dialogue(const std::string& input, Name_Pgm_Node& e) {
    // One read position serves both the line reads and the later word scan, so the scan starts
    // right behind the description line.
    std::size_t at = 0;
    // Fails only when no byte is left. A last line without a line end still counts, and a final
    // line feed does not add an empty line after it. One carriage return before the line end is
    // dropped.
    auto next_line = [&](std::string& line) {
        if (at >= input.size()) return false;
        std::size_t nl = input.find('\n', at);
        if (nl == std::string::npos) nl = input.size();
        line = input.substr(at, nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = nl < input.size() ? nl + 1 : nl;
        return true;
    };
    std::string line;
    // Only the first byte decides: "Cobol" is taken as C, while "c" is passed over. The test for
    // an empty line has to come before line[0] is looked at.
    do {
        if (!next_line(line)) return false;
    } while (line.empty() || (line[0] != 'A' && line[0] != 'C'));
    e.language = line[0];
    // An empty line is a valid description; only the end of the input fails here.
    if (!next_line(e.title)) return false;
    Trim_Right(e.title);
    // Words are separated by any whitespace, line ends and lone carriage returns included, and
    // count by their first byte. For "C", an empty line, "no", "Yes" the result is C, no
    // description, then "no" is skipped and Y is taken.
    for (;;) {
        while (at < input.size() && std::isspace(static_cast<unsigned char>(input[at]))) ++at;
        if (at >= input.size()) return false;
        const char first = input[at];
        while (at < input.size() && !std::isspace(static_cast<unsigned char>(input[at]))) ++at;
        if (first == 'Y' || first == 'N') {
            e.analyse_sw = first;
            return true;
        }
    }
}

void Run_Dialogue(int rounds) {
    // The process number in the folder name keeps drivers running at the same time out of each
    // other's files.
    const fs::path base = fs::temp_directory_path() / ("zf-dialogue-" + std::to_string(::getpid()));
    fs::create_directories(base);
    for (int r = 0; r < rounds; ++r) {
        std::string input;
        // Zero lines is a wanted case: the input is empty and the dialogue must end with code 2.
        const int lines = Pick(8);
        static const char* const answers[] = {"C", "A", "c", "Cobol", "Y", "N", "y", "", " ", "\t", "  N  ",
                                              "C x", "\r", "Y\rN"};
        for (int i = 0; i < lines; ++i) {
            // The 14 is the number of entries in answers and has to change with it.
            input += Pick(3) ? answers[Pick(14)] : Random_Text(Pick(4) == 0 ? 300 : 20);
            if (i + 1 < lines || Pick(2)) input += Pick(4) ? "\n" : "\r\n";
        }
        const fs::path in_file = base / "in", out_file = base / "out";
        Write_File(in_file, input);
        // Without this, a child that ended without writing would be judged by the result of the
        // round before.
        fs::remove(out_file);
        std::cout.flush();
        std::fflush(nullptr);  // a child must not write out what the parent buffered
        const pid_t pid = ::fork();
        if (pid == 0) {
            // 120 and 121 differ from the two accepted codes, 0 and 2, so a failed set-up cannot
            // pass for a dialogue's result. The child leaves through _exit so that the parent's
            // exit handlers do not run in it.
            if (std::freopen(in_file.c_str(), "rb", stdin) == nullptr) ::_exit(120);
            if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(121);
            ::alarm(10);
            Name_Pgm_Node e;
            e.name = "PGM" + std::to_string(r);
            e.Key_In();
            std::ofstream out(out_file, std::ios::binary);
            out << e.language << e.analyse_sw << int{e.new_sw} << e.title;
            // Has to be closed by hand: _exit runs no destructors, and the buffered text would be
            // lost.
            out.close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Name_Pgm_Node want;
        const bool ends_well = Expected_Dialogue(input, want);
        // A child ended by a signal, the alarm after ten seconds included, becomes -1 and so
        // matches neither accepted code.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != (ends_well ? 0 : 2)) Fault("dialogue ended with " + std::to_string(code) + " status " +
                                                   std::to_string(status), input);
        if (ends_well) {
            const std::string got = Read_File(out_file);
            // Begins with a one-character string so that the switch is appended as text and not
            // added as a number. Language C, switch Y and description PAY give "CY1PAY", where the
            // 1 is the new_sw that Key_In must have set.
            const std::string expected = std::string(1, want.language) + want.analyse_sw + "1" + want.title;
            if (got != expected) Fault("dialogue stored " + got + " instead of " + expected, input);
        }
    }
    fs::remove_all(base);
    std::cout << "dialogue: " << rounds << " dialogues without a fault\n";
}

// ---------------------------------------------------------------- registration cycle

std::string Random_Table(char delimiter);

// Bytes as hexadecimal digits, "-" for none, so that any text is one word.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    // The "-" keeps an empty text readable as a word. With nothing written, the >> reads in
    // Run_Registration would take the following column in its place.
    std::string s = bytes.empty() ? "-" : "";
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The single "-" is too short for a pair, so it gives back the empty string. "4159" gives "AY".
std::string Unhex(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        s += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return s;
}

// Programs registered in a run are appended to the program information file and
// load back in the next run as they were registered; the lines already in the
// file stay as they were.
void Run_Registration(int rounds) {
    const fs::path base = fs::temp_directory_path() / ("zf-register-" + std::to_string(::getpid()));
    for (int r = 0; r < rounds; ++r) {
        const fs::path dir = base / std::to_string(r);
        fs::create_directories(dir);
        Write_File(dir / "ENVDEF1.DAT",
                   "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE CTL.DAT\n");
        Write_File(dir / "CTL.DAT", "");
        Write_File(dir / "WORDDEF.DAT", "");
        Write_File(dir / "COPYNAME.DAT", "");
        const std::string old_table = Random_Table(',');
        // The table is written under either spelling, so the program has to find it whatever the
        // case of its name. The check further down looks it up by the upper-cased name for the
        // same reason.
        Write_File(dir / (Pick(2) ? "PGMNAME.DAT" : "PgmName.dat"), old_table);
        std::vector<std::string> names;
        std::string answers;
        const int n = Pick(5) + 1;
        for (int i = 0; i < n; ++i) {
            std::string name = Random_Text(Pick(6) == 0 ? 200 : 10);
            // Single-byte whitespace and NUL become x, so a name holds no line end or plain blank.
            // Double-byte blanks and lone lead bytes stay in.
            for (char& c : name)
                if (std::isspace(static_cast<unsigned char>(c)) || c == '\0') c = 'x';
            if (name.empty()) name = "P";
            names.push_back(name);
            std::string title = Random_Text(Pick(4) == 0 ? 250 : 20);
            // A line end inside the description would cut it in two, and the rest would be read as
            // the next answer. The answers would then get out of step and could run out before the
            // last name.
            for (char& c : title)
                if (c == '\n' || c == '\r') c = 'r';
            // There is a full set of three lines for each name, so the input cannot run out even
            // if all names are new. Names already known may leave answers over, which does no
            // harm.
            answers += std::string(Pick(2) ? "A" : "C") + "\n" + title + "\n" + (Pick(2) ? "Y" : "N") + "\n";
        }
        Write_File(dir / ".stdin", answers);
        std::cout.flush();
        std::fflush(nullptr);  // a child must not write out what the parent buffered
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            if (std::freopen(".stdin", "rb", stdin) == nullptr) ::_exit(121);
            if (std::freopen(".stdout", "w", stdout) == nullptr) ::_exit(122);
            if (std::freopen(".stderr", "w", stderr) == nullptr) ::_exit(123);
            ::alarm(20);
            {
                // The inner block makes the destructors run before _exit, which would skip them.
                // Within it, files is declared before lk so that it outlives lk, and seen is
                // flushed as it goes.
                platform::File_System files;
                Common_Link1 lk(files);
                std::ofstream seen(".registered", std::ios::binary);
                for (const std::string& name : names) {
                    Name_Pgm_Node key;
                    key.name = name;
                    Name_Pgm_Node* e = lk.pgm_name_table->Search_add('1', &key, "");
                    // Saved: new, name, language, analyse switch, description.
                    seen << int{e->new_sw} << ' ' << Hex(e->name) << ' ' << Hex(std::string{e->language, e->analyse_sw})
                         << ' ' << Hex(e->title) << " .\n";
                }
            }
            std::fflush(nullptr);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string input = old_table + "\n====\n" + answers;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Fault("registration run ended with status " + std::to_string(status) + " in " + dir.string(), input);
        std::string table_name;
        for (const auto& f : fs::directory_iterator(dir))
            if (To_Upper(f.path().filename().string()) == "PGMNAME.DAT") table_name = f.path().string();
        const std::string after = Read_File(table_name);
        // Random_Table sometimes leaves out the last line feed, so the old content may end in the
        // middle of a line. Even then its bytes must be the unchanged beginning of the new file.
        if (after.compare(0, old_table.size(), old_table) != 0) Fault("old lines of the table changed", input);
        platform::File_System reload_files;
        // Loaded into a fresh table in the parent, so the comparison depends on what is in the
        // file and not on the child's memory.
        T_Tree_Save<Name_Pgm_Node> reloaded;
        reloaded.Load(reload_files, 1, table_name);
        std::stringstream seen(Read_File(dir / ".registered"));
        std::string is_new, name, switches, title, end;
        // A record counts only when all five words are there, the closing dot last. "1 50 4359 -
        // ." is a new program P with language C, switch Y and no description.
        while (seen >> is_new >> name >> switches >> title >> end) {
            if (is_new != "1") continue;  // found in the old table
            Name_Pgm_Node key;
            key.name = Unhex(name);
            // A name that cannot be written as a table line is not expected back.
            if (!key.Name_Can_Be_Saved()) continue;
            Name_Pgm_Node* back = reloaded.Search(&key);
            if (back == nullptr) Fault("registered program " + key.name + " does not load back", input);
            const std::string sw = Unhex(switches), typed = Unhex(title);
            if (back->language != sw[0] || back->analyse_sw != sw[1] ||
                typed.compare(0, back->title.size(), back->title) != 0)
                Fault("registered program " + key.name + " loads back changed", input);
        }
        // Setting ZF_KEEP to anything, even an empty value, keeps the folders of good runs for
        // inspection.
        if (std::getenv("ZF_KEEP") == nullptr) fs::remove_all(dir);
    }
    if (std::getenv("ZF_KEEP") == nullptr) fs::remove_all(base);
    std::cout << "registration: " << rounds << " cycles without a fault\n";
}

// ---------------------------------------------------------------- whole runs

const char* const kKeys[] = {"EXEC_INFO1_MODE", "FILE_INFO1_OBJECT_PGM_FILE", "COPY_CROSS_REFERENCE_FILE",
                             "FILE_INFO1_WARNING_FILE", "FILE_INFO1_RESERVE_WORD_FILE", "SW_INFO1_CROSS",
                             "SW_INFO1_SHIFT", "LIMIT_LEVEL_ANALYSIS", "FILE_INFO1_IBM_JIS", "RFFLOW_INFO1_SIZE",
                             "EXCEL_FLOW_INFO1_SIZE", "FILE_INFO1_QUATATION",
                             "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE", "FILE_INFO1_CBL_PATH",
                             "FILE_INFO1_CBL_PGM_NAME_FILE", "FILE_INFO1_CBL_COPY_NAME_FILE"};

std::string Random_Value() {
    switch (Pick(8)) {
        // Far beyond 32 bits in most draws, but at most about 4.3e15, so the product itself fits
        // in 64 bits.
        case 0: return std::to_string(static_cast<long long>(rng()) * 1000003LL);
        case 1: return "P";
        case 2: return "1";
        case 3: return "-" + std::to_string(rng());
        case 4: return "sub\\表\\x.dat";
        default: return Random_Text(40);
    }
}

std::string Random_Envdef(const std::string& warning, const std::string& control) {
    std::string s;
    // The two names without a default first, so that most runs get past start-up.
    if (Pick(10) != 0) s += "FILE_INFO1_WARNING_FILE " + warning + "\r\n";
    // Either required name is left out in one of ten files, so about 81 in 100 have both. The rest
    // exercise the start-up errors.
    if (Pick(10) != 0) s += "COPY_CROSS_REFERENCE_FILE " + control + "\n";
    s += "EXEC_INFO1_MODE P\n";
    const int n = Pick(12);
    for (int i = 0; i < n; ++i) {
        const std::string key = kKeys[Pick(sizeof kKeys / sizeof kKeys[0])];
        std::string line = key;
        // Zero values leaves the key alone on its line. The same key may also come up again and
        // follow an earlier, good setting.
        const int values = Pick(11);
        for (int v = 0; v < values; ++v) {
            std::string value = Random_Value();
            // The keys that check their value mostly get a good one, so that runs go on.
            if (Pick(8) != 0) {
                if (key == "EXEC_INFO1_MODE") value = Pick(2) ? "P" : "Test";
                if (key == "SW_INFO1_CROSS") value = Pick(4) ? "1" : "0";
                if (key == "SW_INFO1_SHIFT") value = Pick(2) ? "1" : "0";
                if (key == "FILE_INFO1_QUATATION") value = Pick(2) ? "'" : "\"";
                if (key == "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE") value = std::to_string(rng());
            }
            line += std::string(Pick(3) + 1, Pick(5) ? ' ' : '\t') + value;
        }
        if (Pick(10) == 0) line = Random_Text(400);
        s += line + (Pick(5) ? "\n" : "\r\n");
    }
    // Removes a single byte: a file ending in "\r\n" is left with its carriage return.
    if (Pick(3) == 0 && !s.empty()) s.pop_back();  // no line end at the end
    return s;
}

std::string Random_Table(char delimiter) {
    std::string s;
    const int n = Pick(8);
    for (int i = 0; i < n; ++i) {
        std::string line;
        const int fields = Pick(9);
        // A delimiter follows each field, the last one too: AB and C give "AB,C,". No fields give
        // an empty line. Since the random text can hold delimiters and line feeds itself, the
        // fields a reader sees may differ from the number drawn.
        for (int f = 0; f < fields; ++f) line += Random_Text(f == 0 ? 10 : 30) + delimiter;
        if (Pick(8) == 0) line = Random_Text(500);
        if (Pick(8) == 0) line = "@" + line;
        s += line + (Pick(4) ? "\n" : "\r\n");
    }
    if (Pick(3) == 0 && !s.empty()) s.pop_back();
    return s;
}

std::string Random_Answers() {
    static const char* const answers[] = {"C", "A", "c", "cobol", "Y", "N", "y", "", " ", "\t", "  N  ", "C x"};
    std::string s = Pick(2) ? Random_Text(10) : "PGM" + std::to_string(Pick(5));
    s += "\n";
    const int n = Pick(10);
    // The 12 must match the number of entries in answers. There may be no lines at all after the
    // first, so a run can meet the end of its input in the middle of a question.
    for (int i = 0; i < n; ++i) s += std::string(Pick(3) ? answers[Pick(12)] : Random_Text(220)) + "\n";
    if (Pick(3) == 0) s.pop_back();
    return s;
}

void Run_Whole(int rounds, const std::string& exe) {
    const fs::path base = fs::temp_directory_path() / ("zf-fuzz-" + std::to_string(::getpid()));
    int ended_well = 0, ended_fatal = 0;
    for (int r = 0; r < rounds; ++r) {
        const fs::path dir = base / std::to_string(r);
        fs::create_directories(dir);
        const std::string warning = Pick(4) ? "WARNING.DAT" : "sub\\Warn.dat";
        // The file is written as CTL.DAT in either case, so the lower-case setting tests a lookup
        // that differs only in case.
        const std::string control = Pick(4) ? "CTL.DAT" : "ctl.dat";
        Write_File(dir / (Pick(2) ? "ENVDEF1.DAT" : "envdef1.dat"), Random_Envdef(warning, control));
        fs::create_directories(dir / "sub");
        // Each of the four tables is missing in one run of eight, to reach the paths for a file
        // that is not there.
        if (Pick(8)) Write_File(dir / "CTL.DAT", Random_Table(','));
        if (Pick(8)) Write_File(dir / "WORDDEF.DAT", Random_Table('\t'));
        if (Pick(8)) Write_File(dir / "pgmname.dat", Random_Table(','));
        if (Pick(8)) Write_File(dir / "COPYNAME.DAT", Random_Table(','));
        Write_File(dir / ".stdin", Random_Answers());
        // Exit code 97 sets a sanitizer report apart from the program's own 0 and 2. A run killed
        // after 20 seconds ends with neither of them, so a hang is reported as a fault too.
        const std::string cmd = "cd '" + dir.string() +
                                "' && LC_ALL=C TVANTORX_NO_OPEN=1 TVANTORX_EPOCH=1765700000 TZ=UTC "
                                "ASAN_OPTIONS=exitcode=97 UBSAN_OPTIONS=halt_on_error=1:exitcode=97 "
                                "timeout -s KILL 20 '" + exe + "' < .stdin > .stdout 2> .stderr";
        const int status = std::system(cmd.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string err = Read_File(dir / ".stderr");
        // The error text is searched as well, so a report counts even if the exit code looks
        // ordinary.
        const bool sanitizer = err.find("runtime error") != std::string::npos ||
                               err.find("AddressSanitizer") != std::string::npos;
        if ((code != 0 && code != 2) || sanitizer) {
            std::cerr << "FAULT in whole run " << r << ": exit " << code << " (status " << status << "), folder "
                      << dir << "\n" << err.substr(0, 3000) << "\n";
            std::exit(1);
        }
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // chosen one.
        ++(code == 0 ? ended_well : ended_fatal);
        if (std::getenv("ZF_KEEP") == nullptr) fs::remove_all(dir);
    }
    if (std::getenv("ZF_KEEP") == nullptr) fs::remove_all(base);
    std::cout << "whole runs: " << rounds << " runs without a fault (" << ended_well << " exit 0, " << ended_fatal
              << " exit 2)\n";
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 1;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10000;
    rng.seed(seed);
    // The console passes bytes through unchanged only in a locale that is not UTF-8.
    ::setenv("LC_ALL", "C", 1);
    Run_In_Process(rounds);
    // The slower stages get a share of the rounds, and the added 1 gives them at least one even
    // for a small number. With 10000 rounds there are 501 dialogues and 201 registration cycles.
    Run_Dialogue(rounds / 20 + 1);
    Run_Registration(rounds / 50 + 1);
    // Each whole run starts in its own folder: a relative path of the
    // executable is taken from where the driver was started.
    if (argc > 3) Run_Whole(rounds / 50 + 1, fs::absolute(argv[3]).string());
    return 0;
}
