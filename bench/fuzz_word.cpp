// Feeds generated COBOL-like sources (division and section headers, level
// numbers, paragraph names in Area A, statement words, qualifiers, subscripts,
// literals, comment and listing-control lines, COPY members and EXEC SQL
// INCLUDE, comment-entries, DFHRESP, TABs between words, stray periods and
// parentheses; every COPY names a member that exists) to the COBOL word object, each case in a child process with a
// time bound, and checks what comes out: no crash, no hang, running lines that
// never go back, labels that end with the end label after the last word, and a
// statement cursor that never delivers a comment, a listing-control word, a
// qualifier or an ordinary word that names nothing.
// Build it with the sanitizers to catch memory and undefined-behaviour faults.
//
//   bench_fuzz_word [cases] [first seed] [folder]
//
// A failing case is kept in <folder>/fail-<seed>/ and the run goes on.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
bool Chance(Rng& rng, int percent) { return Pick(rng, 100) < percent; }

const std::vector<std::string> kAreaA = {
    "IDENTIFICATION DIVISION.", "ID DIVISION.", "PROGRAM-ID. PGMA.", "ENVIRONMENT DIVISION.",
    "CONFIGURATION SECTION.", "SPECIAL-NAMES.", "DATA DIVISION.", "WORKING-STORAGE SECTION.",
    "LINKAGE SECTION.", "FILE SECTION.", "REPORT SECTION.", "SCREEN SECTION.", "PROCEDURE DIVISION.",
    "PROCEDURE DIVISION USING A.", "DECLARATIVES.", "END DECLARATIVES.", "MAIN SECTION.", "P-1.",
    "1000-INIT.", "100.", ".", "01 A PIC X(10).", "01 B.", "FD F1.", "SD S1.", "RD R1.", "SELECT F1", "COPY M1.",
    "AUTHOR. O'GRADY.", "SECURITY. NONE.", "DATE-WRITTEN.",
};
const std::vector<std::string> kAreaB = {
    "MOVE", "A", "B", "TAB(I)", "TO", "IN", "OF", "REC", "(", ")", "(1:2)", "'LIT'", "1", "1.5E+03", "ZERO",
    "SPACE", "=", "COMPUTE", "IF", "END-IF", "PERFORM", "1000-INIT", "THRU", "UNTIL", "EXEC", "CICS", "LINK",
    "PROGRAM('X')", "COMMAREA(A)", "END-EXEC", ".", "PIC", "PICTURE", "9(3)V99", "VALUE", "05", "88", "OCCURS",
    "COPY M1.", "M1", "SKIP1", "EJECT", "SECTION", "IS", "DECIMAL-POINT", "COMMA", "STOP", "RUN", "DISPLAY", "ALL",
    "USING", "GIVING", "AND", "OR", "NOT", "\"LIT\"", "DFHRESP(NORMAL)", "DFHVALUE(ACQUIRED)", "EXEC SQL INCLUDE M1 END-EXEC",
};

std::string Card(int n, const std::string& text) {
    char seq[8];
    std::snprintf(seq, sizeof seq, "%06d", n % 1000000);
    std::string line = std::string(seq) + text;
    if (line.size() > 72) line.resize(72);
    if (line.size() < 72) line.append(72 - line.size(), ' ');
    return line + "FUZZ    \n";
}

std::string Member_Text(Rng& rng, int lines) {
    std::string text;
    for (int l = 1; l <= lines; ++l) {
        if (Chance(rng, 10)) {
            text += Card(l, Chance(rng, 50) ? "* COMMENT" : "/");
        } else if (Chance(rng, 25)) {
            text += Card(l, " " + kAreaA[Pick(rng, static_cast<int>(kAreaA.size()))]);
        } else {
            std::string body = "    ";
            // Within column 72, so that no literal is cut open at the line's end.
            for (int n = Pick(rng, 8) + 1; n > 0 && body.size() < 50; --n)
                body += (Chance(rng, 10) ? "\t" : " ") + kAreaB[Pick(rng, static_cast<int>(kAreaB.size()))];
            text += Card(l, body);
        }
    }
    return text;
}

const char* kTable =
    "MOVE\t\tV\tV\t\t\t\nTO\t\tN\tN\tN\t\t\nIN\t\tR\tR\tR\t\t\nOF\t\tR\tR\tR\t\t\nCOMPUTE\t\tV\tV\t\t\t\n"
    "IF\t\tV\tV\t\t\t\nEND-IF\t\tC\tC\t\t\t\n=\t\tN\tN\t\t\t\nPERFORM\t\tV\tV\t\t\t\nTHRU\t\tR\tR\t\t\t\n"
    "UNTIL\t\tR\tR\t\t\t\nEXEC\t\tV\tV\t\t\t\nCICS\t\t\t\tX\t\t\nLINK\t\t\t\tX\t\t\nPROGRAM\t\tR\tR\tX\t\t\n"
    "COMMAREA\t\t\t\tX\t\t\nEND-EXEC\t\tC\tC\tC\t\t\nPIC\t\tR\tR\t\t\t\nPICTURE\t\tR\tR\t\t\t\n"
    "VALUE\t\tR\tR\t\t\t\nOCCURS\t\tR\tR\t\t\t\nCOPY\t\tV\tV\t\t\t\nSECTION\t\tR\tR\t\t\t\nIS\t\tN\tN\t\t\t\n"
    "DECIMAL-POINT\t\tH\tH\t\t\t\nCOMMA\t\tR\tR\t\t\t\nSTOP\t\tV\tV\t\t\t\nRUN\t\tR\tR\t\t\t\n"
    "DISPLAY\t\tV\tV\t\t\t\nALL\t\tR\tR\t\t\t\nUSING\t\tR\tR\t\t\t\nGIVING\t\tR\tR\t\t\t\nAND\t\tN\tN\t\t\t\n"
    "OR\t\tN\tN\t\t\t\nNOT\t\tN\tN\t\t\t\nZERO\t\tH\tH\t\t\t\nSPACE\t\tH\tH\t\t\t\nDIVISION\t\tR\tR\t\t\t\n"
    "PROCEDURE\t\tR\tR\t\t\t\nDATA\t\tR\tR\t\t\t\nIDENTIFICATION\t\tR\tR\t\t\t\nID\t\tR\tR\t\t\t\n"
    "DECLARATIVES\t\tR\tR\t\t\t\nEND\t\tR\tR\t\t\t\nFD\t\tR\tR\t\t\t\nSD\t\tR\tR\t\t\t\nRD\t\tR\tR\t\t\t\n"
    "SELECT\t\tR\tR\t\t\t\nWORKING-STORAGE\t\tR\tR\t\t\t\nLINKAGE\t\tR\tR\t\t\t\nFILE\t\tR\tR\t\t\t\n"
    "REPORT\t\tR\tR\t\t\t\nSCREEN\t\tR\tR\t\t\t\n";

void Write_Case(const fs::path& dir, Rng& rng) {
    fs::remove_all(dir);
    bench::Write_File(dir / "ENVDEF1.DAT",
               std::string("EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE "
                           "COPYCROSS.DAT\nFILE_INFO1_CBL_PATH SRC\nFILE_INFO1_CBL_CPY_PATH CPY\n") +
                   (Chance(rng, 30) ? "SW_INFO1_SHIFT 0\n" : "") + (Chance(rng, 30) ? "FILE_INFO1_IBM_JIS JIS\n" : "") +
                   "\n");
    bench::Write_File(dir / "WORDDEF.DAT", kTable);
    for (const char* t : {"PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) bench::Write_File(dir / t, "");
    bench::Write_File(dir / "SRC" / "PGMA", Member_Text(rng, Pick(rng, 60)));
    // The member always exists: a missing one would only ask the analyst to retry.
    bench::Write_File(dir / "CPY" / "M1", Member_Text(rng, Pick(rng, 10)));
    // Y to every dialogue: the quote check asks again each time a member
    // with the other quote character is read.
    std::string answers;
    for (int i = 0; i < 200; ++i) answers += "Y\n";
    bench::Write_File(dir / ".stdin", answers);
}

// The statement cursor's delivery, checked word by word in the child.
void Checking_Engine(Common_Link1* cfg, Word_Linkage2*, WordCob* w, Word_Base* c) {
    static Var_Node item;
    int n = 0;
    for (Word_Node* word : w->Get_Word_List().Elements()) {
        if (word->attribute == ' ' && (n++ % 2) == 0) word->Set_Link(&item);
    }
    for (long i = 0; c->End() == 0; ++i) {
        const Word_Node* d = c->Current();
        if (d == nullptr) platform::console_out() << "FAULT delivered null\n";
        if (d != nullptr && (d->attribute == 'M' || *d->word == "SKIP1" || *d->word == "EJECT"))
            platform::console_out() << "FAULT delivered skipped word " << *d->word << "\n";
        if (d != nullptr && d->attribute == ' ' && !d->Has_Link())
            platform::console_out() << "FAULT delivered unlinked " << *d->word << "\n";
        if (i > 10000000) {
            platform::console_out() << "FAULT runaway\n";
            break;
        }
        if (i % 7 == 3) w->GetSame1(cfg);
        c = w->GetNext3(cfg);
    }
}

void Child_Body() {
    platform::File_System files;
    auto cfg = std::make_unique<Common_Link1>(files);
    std::string pgm = "PGMA";
    cfg->pgm_name = &pgm;
    {
        Word_Linkage2 lists;
        WordCob word(cfg.get(), &lists, &Checking_Engine);
        std::int32_t last_abs = 0;
        const Word_Node* last = nullptr;
        for (Word_Node* w : word.Get_Word_List().Elements()) {
            if (w->no_line_abs < last_abs) platform::console_out() << "FAULT running line goes back\n";
            last_abs = w->no_line_abs;
            last = w;
        }
        T_List_Save<Label_Node>& labels = *lists.Get_Label_List();
        if (!labels.Is_Empty()) {
            const Label_Node* end = labels.Get_Tail()->previous->element;
            const Label_Node* first = labels.Get_Head()->next->element;
            if (end->Get_Section() != 1 || end->Get_Name() != first->Get_Name() || last == nullptr ||
                end->Get_Line_Abs() != last->no_line_abs + 1)
                platform::console_out() << "FAULT end label\n";
        }
        if (word.Get_All_Label() < word.Get_Label()) platform::console_out() << "FAULT label counts\n";
    }
    cfg.reset();
    platform::console_out() << "DONE\n";
    platform::exit_process(0);
}

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

Outcome Run_Case(const fs::path& dir, unsigned seconds) {
    Outcome o;
    o.status = bench::Run_In_Child(dir, seconds, Child_Body);
    o.out = bench::Read_File(dir / ".stdout");
    o.err = bench::Read_File(dir / ".stderr");
    return o;
}

// An FD or SD whose file has no SELECT entry ends the run with its own
// message and exit code 2: a clean refusal of such a source, not a fault. The
// generated pieces place FD and SD lines anywhere, so such cases come up.
bool Is_File_Entry_Refusal(const Outcome& o) {
    return WEXITSTATUS(o.status) == 2 && o.err.find("word : 8606 : wkl_p_dcb_node =  NULL  error") != std::string::npos &&
           o.out.find("FAULT") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    // A failure's line shows its one fault; the summary counts no kinds.
    return bench::Fuzz_Main(argc, argv, "fuzz_word", [](Rng& rng, const fs::path& work) {
        Write_Case(work, rng);
        const Outcome o = Run_Case(work, 20);
        std::string fault;
        if (!WIFEXITED(o.status)) {
            fault = "ended by signal " + std::to_string(WIFSIGNALED(o.status) ? WTERMSIG(o.status) : 0);
        } else if (Is_File_Entry_Refusal(o)) {
            // refused with its message: nothing more to check
        } else if (WEXITSTATUS(o.status) != 0) {
            fault = "exit code " + std::to_string(WEXITSTATUS(o.status));
        } else if (o.out.find("FAULT") != std::string::npos) {
            fault = o.out.substr(o.out.find("FAULT"), o.out.find('\n', o.out.find("FAULT")) - o.out.find("FAULT"));
        } else if (o.out.find("DONE") == std::string::npos) {
            fault = "no end";
        }
        bench::Fuzz_Verdict verdict;
        if (!fault.empty()) verdict.line = " " + fault;
        return verdict;
    });
}
