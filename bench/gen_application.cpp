// Writes a generated application as a working folder, for the whole-application
// benchmarks:
//
//   bench_gen_application <folder> <programs> [[+]lines ...]
//
// The folder gets ENVDEF1.DAT (trace off), the program information table, the
// COPY-member name table, the COPY cross-reference control file, the program
// list of mode '0', the source members in SRC and the shared COPY members in
// CPY. The reserved-word table is not written: copy one (sample/WORDDEF.DAT)
// into the folder. CHECK holds the same sources with every EXEC block replaced
// by CONTINUE, so that `cobc -std=ibm -fsyntax-only -I CPY CHECK/*` can check
// them.
//
// The programs form one call tree under APTOP: each program is called from
// one place of one caller, so every callee is reached along one path. They are
// of three kinds by turn: batch programs with files, a SORT and a report;
// CICS programs with maps, LINK, XCTL through a data item and RETURN TRANSID
// (PGMNAME.DAT maps the transaction to its program); subprograms with a
// linkage section. Callers call through literals and through data items. Every
// program includes shared COPY members, one with REPLACING, with level-88
// conditions, REDEFINES and OCCURS, and uses nested PERFORM THRU and EVALUATE.
//
// Each further number writes one more program of about that many lines, named
// BIG followed by the thousands and K (BIG10K, BIG1000K); it is registered but
// not called, so it is analysed by naming it. A number written with a leading
// + (+100000) makes APTOP call that program too, after its own callees, so that
// the application's run includes it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFanOut = 4;          // callees of one caller
constexpr int kProgramsPerCopy = 8; // programs sharing one record member

// One source member in its two forms: with EXEC blocks, and with CONTINUE in
// their place for the compiler check. Lines are fixed-format cards: sequence
// number in columns 1-6, the text from column 7, at most column 72.
class Source {
public:
    void Line(const std::string& text) {
        Put(real_, real_lines_, text);
        Put(check_, check_lines_, text);
    }
    // An EXEC block whose last line ends with tail (a period, say).
    void Exec(const std::vector<std::string>& lines, const std::string& tail, const std::string& indent) {
        for (size_t i = 0; i < lines.size(); ++i)
            Put(real_, real_lines_, i + 1 == lines.size() ? lines[i] + tail : lines[i]);
        Put(check_, check_lines_, indent + "CONTINUE" + tail);
    }
    int Lines() const { return real_lines_; }
    const std::string& Real() const { return real_; }
    const std::string& Check() const { return check_; }

private:
    static void Put(std::string& out, int& count, const std::string& text) {
        ++count;
        char seq[16];
        std::snprintf(seq, sizeof seq, "%06d", (count * 10) % 1000000);
        std::string card = seq + text;
        if (card.size() > 72) {
            std::cerr << "generated line longer than 72 columns: " << card << "\n";
            std::exit(1);
        }
        out += card;
        out += "\r\n";
    }
    std::string real_, check_;
    int real_lines_ = 0, check_lines_ = 0;
};

void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

std::string Num(int n, int width) {
    std::string s = std::to_string(n);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

std::string Pad(const std::string& s, size_t width) { return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' '); }

// "      05  NAME" padded so that the clause starts in a fixed column.
std::string Item(const std::string& lead, const std::string& clause) { return Pad(lead, 32) + clause; }

std::string Program_Name(int i) { return i == 0 ? "APTOP" : "AP" + Num(i, 6); }

// A transaction id of four characters for program i.
std::string Transid(int i) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string t = "T";
    for (int k = 0, v = i; k < 3; ++k, v /= 36) t.insert(1, 1, digits[v % 36]);
    return t;
}

enum class Kind { Batch, Cics, Sub };

Kind Kind_Of(int i) {
    if (i == 0) return Kind::Batch;
    switch (i % 3) {
        case 0: return Kind::Batch;
        case 1: return Kind::Cics;
        default: return Kind::Sub;
    }
}

// How a caller reaches callee i: by its place among its caller's callees.
enum class Call { Literal, Item, Link, Xctl, Return };

Call Call_Of(int i, Kind caller) {
    const int place = (i - 1) % kFanOut;
    if (caller == Kind::Cics) {
        static const Call forms[] = {Call::Link, Call::Xctl, Call::Return, Call::Link};
        return forms[place];
    }
    return place % 2 == 0 ? Call::Literal : Call::Item;
}

std::vector<int> Callees(int i, int n) {
    std::vector<int> c;
    for (int k = i * kFanOut + 1; k <= i * kFanOut + kFanOut && k < n; ++k) c.push_back(k);
    return c;
}

// The shared record member k: its items are named Rkk-..., its 01 level
// REC-AREA is renamed by the including program's REPLACING.
std::string Copy_Record(int k) {
    const std::string p = "R" + Num(k, 2) + "-";
    Source s;
    s.Line(" 01  REC-AREA.");
    s.Line(Item("     05  " + p + "KEY", "PIC X(8)."));
    s.Line(Item("     05  " + p + "STATUS", "PIC X."));
    s.Line(Item("         88  " + p + "ACTIVE", "VALUE 'A'."));
    s.Line(Item("         88  " + p + "CLOSED", "VALUE 'C' 'D'."));
    s.Line(Item("     05  " + p + "AMOUNTS.", ""));
    s.Line(Item("         10  " + p + "AMT", "PIC S9(7)V99 COMP-3 OCCURS 12."));
    s.Line(Item("     05  " + p + "DATE", "PIC 9(8)."));
    s.Line("     05  " + p + "DATE-R REDEFINES " + p + "DATE.");
    s.Line(Item("         10  " + p + "YEAR", "PIC 9(4)."));
    s.Line(Item("         10  " + p + "MONTH", "PIC 99."));
    s.Line(Item("         10  " + p + "DAY", "PIC 99."));
    s.Line(Item("     05  " + p + "NAME", "PIC X(20)."));
    return s.Real();
}

// The work member every program includes as it is.
std::string Copy_Work() {
    Source s;
    s.Line(" 01  WK-AREA.");
    s.Line(Item("     05  WK-TOTAL", "PIC S9(9)V99 COMP-3 VALUE ZERO."));
    s.Line(Item("     05  WK-IX", "PIC S9(4) COMP VALUE ZERO."));
    s.Line(Item("     05  WK-MODE", "PIC X VALUE SPACE."));
    s.Line(Item("         88  WK-INQUIRY", "VALUE 'I'."));
    s.Line(Item("         88  WK-UPDATE", "VALUE 'U' 'A'."));
    s.Line(Item("     05  WK-MSG", "PIC X(40) VALUE SPACE."));
    return s.Real();
}

// The procedures every kind shares: nested PERFORM THRU and EVALUATE.
void Common_Procedures(Source& s, const std::string& p) {
    s.Line(" CHECK-PARA.");
    s.Line("     EVALUATE TRUE");
    s.Line("         WHEN " + p + "ACTIVE");
    s.Line("             PERFORM CALC-PARA THRU CALC-EXIT");
    s.Line("         WHEN " + p + "CLOSED");
    s.Line("             MOVE 'CLOSED' TO " + p + "NAME");
    s.Line("         WHEN OTHER");
    s.Line("             MOVE SPACE TO " + p + "NAME");
    s.Line("     END-EVALUATE.");
    s.Line(" CHECK-EXIT.");
    s.Line("     EXIT.");
    s.Line(" CALC-PARA.");
    s.Line("     PERFORM VARYING WK-IX FROM 1 BY 1 UNTIL WK-IX > 12");
    s.Line("         ADD " + p + "AMT (WK-IX) TO WK-TOTAL");
    s.Line("     END-PERFORM.");
    s.Line("     IF WK-TOTAL > 1000 AND " + p + "MONTH = 12");
    s.Line("         MOVE 'YEAR END' TO WK-MSG");
    s.Line("     ELSE");
    s.Line("         MOVE 'NORMAL' TO WK-MSG");
    s.Line("     END-IF.");
    s.Line(" CALC-EXIT.");
    s.Line("     EXIT.");
}

// The statements that reach each callee of a batch program or a subprogram.
void Batch_Calls(Source& s, const std::vector<int>& callees, Kind kind, const std::string& rec) {
    for (int c : callees) {
        const int place = (c - 1) % kFanOut + 1;
        if (Call_Of(c, kind) == Call::Literal) {
            s.Line("     CALL '" + Program_Name(c) + "' USING " + rec + ".");
        } else {
            s.Line("     MOVE '" + Program_Name(c) + "' TO WS-PGM-" + std::to_string(place) + ".");
            s.Line("     CALL WS-PGM-" + std::to_string(place) + " USING " + rec + ".");
        }
    }
}

void Callee_Items(Source& s) {
    for (int place = 1; place <= kFanOut; ++place)
        s.Line(Item(" 01  WS-PGM-" + std::to_string(place), "PIC X(8) VALUE SPACE."));
}

// The BIG programs that APTOP calls after its own callees.
std::vector<std::string> g_top_calls;

std::string Copy_Of(int i) { return "CPYREC" + Num((i / kProgramsPerCopy) % 100, 2); }
std::string Prefix_Of(int i) { return "R" + Num((i / kProgramsPerCopy) % 100, 2) + "-"; }

Source Batch_Program(int i, int n) {
    const std::string name = Program_Name(i), p = Prefix_Of(i);
    Source s;
    s.Line(" IDENTIFICATION DIVISION.");
    s.Line(" PROGRAM-ID. " + name + ".");
    s.Line("*    バッチ　集計処理：入力を読み、並べ替え、帳票を書く");
    s.Line(" ENVIRONMENT DIVISION.");
    s.Line(" INPUT-OUTPUT SECTION.");
    s.Line(" FILE-CONTROL.");
    s.Line("     SELECT IN-FILE ASSIGN TO INFILE.");
    s.Line("     SELECT WORK-FILE ASSIGN TO WORKFILE.");
    s.Line("     SELECT RPT-FILE ASSIGN TO RPTFILE.");
    s.Line("     SELECT SRT-FILE ASSIGN TO SORTWK1.");
    s.Line(" DATA DIVISION.");
    s.Line(" FILE SECTION.");
    s.Line(" FD  IN-FILE.");
    s.Line(Item(" 01  IN-REC", "PIC X(80)."));
    s.Line(" FD  WORK-FILE.");
    s.Line(Item(" 01  WORK-REC", "PIC X(80)."));
    s.Line(" FD  RPT-FILE.");
    s.Line(Item(" 01  RPT-LINE", "PIC X(132)."));
    s.Line(" SD  SRT-FILE.");
    s.Line(" 01  SRT-REC.");
    s.Line(Item("     05  SRT-KEY", "PIC X(8)."));
    s.Line(Item("     05  SRT-DATA", "PIC X(72)."));
    s.Line(" WORKING-STORAGE SECTION.");
    s.Line(Item(" 01  WS-EOF", "PIC X VALUE 'N'."));
    s.Line(Item("     88  END-OF-FILE", "VALUE 'Y'."));
    s.Line(Item(" 01  WS-COUNT", "PIC 9(7) COMP-3 VALUE ZERO."));
    s.Line(" 01  WS-HEAD.");
    s.Line(Item("     05  FILLER", "PIC X(10) VALUE 'REPORT'."));
    s.Line(Item("     05  WS-HEAD-PGM", "PIC X(8) VALUE '" + name + "'."));
    s.Line(Item("     05  WS-HEAD-COUNT", "PIC ZZZ,ZZ9."));
    Callee_Items(s);
    s.Line("     COPY " + Copy_Of(i) + " REPLACING ==REC-AREA== BY ==WS-REC==.");
    s.Line("     COPY CPYWORK.");
    s.Line(" PROCEDURE DIVISION.");
    s.Line(" MAIN-PARA.");
    s.Line("     OPEN INPUT IN-FILE OUTPUT RPT-FILE.");
    s.Line("     PERFORM READ-PARA THRU READ-EXIT.");
    s.Line("     PERFORM PROCESS-PARA THRU PROCESS-EXIT UNTIL END-OF-FILE.");
    s.Line("     CLOSE IN-FILE RPT-FILE.");
    s.Line("     SORT SRT-FILE ON ASCENDING KEY SRT-KEY");
    s.Line("         USING IN-FILE GIVING WORK-FILE.");
    Batch_Calls(s, Callees(i, n), Kind::Batch, "WS-REC");
    if (i == 0)
        for (const std::string& name : g_top_calls) s.Line("     CALL '" + name + "' USING WS-REC.");
    s.Line(i == 0 ? "     STOP RUN." : "     GOBACK.");
    s.Line(" READ-PARA.");
    s.Line("     READ IN-FILE INTO WS-REC");
    s.Line("         AT END SET END-OF-FILE TO TRUE");
    s.Line("     END-READ.");
    s.Line(" READ-EXIT.");
    s.Line("     EXIT.");
    s.Line(" PROCESS-PARA.");
    s.Line("     ADD 1 TO WS-COUNT.");
    s.Line("     PERFORM CHECK-PARA THRU CHECK-EXIT.");
    s.Line("     MOVE WS-COUNT TO WS-HEAD-COUNT.");
    s.Line("     WRITE RPT-LINE FROM WS-HEAD AFTER ADVANCING 1 LINE.");
    s.Line("     PERFORM READ-PARA THRU READ-EXIT.");
    s.Line(" PROCESS-EXIT.");
    s.Line("     EXIT.");
    Common_Procedures(s, p);
    return s;
}

Source Sub_Program(int i, int n) {
    const std::string name = Program_Name(i), p = Prefix_Of(i);
    Source s;
    s.Line(" IDENTIFICATION DIVISION.");
    s.Line(" PROGRAM-ID. " + name + ".");
    s.Line(" DATA DIVISION.");
    s.Line(" WORKING-STORAGE SECTION.");
    Callee_Items(s);
    s.Line("     COPY CPYWORK.");
    s.Line(" LINKAGE SECTION.");
    s.Line("     COPY " + Copy_Of(i) + " REPLACING ==REC-AREA== BY ==LK-REC==.");
    s.Line(" PROCEDURE DIVISION USING LK-REC.");
    s.Line(" MAIN-PARA.");
    s.Line("     PERFORM CHECK-PARA THRU CHECK-EXIT.");
    s.Line("     IF " + p + "KEY = SPACE");
    s.Line("         MOVE 'NO KEY' TO WK-MSG");
    s.Line("         GO TO MAIN-EXIT");
    s.Line("     END-IF.");
    Batch_Calls(s, Callees(i, n), Kind::Sub, "LK-REC");
    s.Line(" MAIN-EXIT.");
    s.Line("     GOBACK.");
    Common_Procedures(s, p);
    return s;
}

Source Cics_Program(int i, int n) {
    const std::string name = Program_Name(i), p = Prefix_Of(i), ind = "     ";
    const std::string map = "M" + Num(i, 6), mapset = "S" + Num(i, 6);
    Source s;
    s.Line(" IDENTIFICATION DIVISION.");
    s.Line(" PROGRAM-ID. " + name + ".");
    s.Line(" DATA DIVISION.");
    s.Line(" WORKING-STORAGE SECTION.");
    s.Line(Item(" 01  WS-RESP", "PIC S9(8) COMP VALUE ZERO."));
    s.Line(" 01  WS-MAP-AREA.");
    s.Line(Item("     05  WS-MAP-KEY", "PIC X(8)."));
    s.Line(Item("     05  WS-MAP-ACTION", "PIC X."));
    s.Line(Item("         88  WS-MAP-ENTER", "VALUE 'E'."));
    s.Line(Item("         88  WS-MAP-END", "VALUE 'X'."));
    s.Line(Item("     05  WS-MAP-MSG", "PIC X(40)."));
    s.Line(Item("     05  WS-MAP-MSG-R REDEFINES WS-MAP-MSG", "PIC X OCCURS 40."));
    for (int place = 1; place <= kFanOut; ++place)
        s.Line(Item(" 01  WS-NEXT-" + std::to_string(place), "PIC X(8) VALUE SPACE."));
    s.Line("     COPY " + Copy_Of(i) + " REPLACING ==REC-AREA== BY ==WS-COMMAREA==.");
    s.Line("     COPY CPYWORK.");
    s.Line(" LINKAGE SECTION.");
    s.Line(Item(" 01  DFHCOMMAREA", "PIC X(100)."));
    s.Line(" PROCEDURE DIVISION.");
    s.Line(" MAIN-PARA.");
    s.Exec({ind + "EXEC CICS RECEIVE MAP('" + map + "') MAPSET('" + mapset + "')",
            ind + "     INTO(WS-MAP-AREA) RESP(WS-RESP)", ind + "END-EXEC"},
           ".", ind);
    s.Line("     IF WS-RESP NOT = ZERO");
    s.Line("         MOVE 'RECEIVE ERROR' TO WS-MAP-MSG");
    s.Line("         PERFORM SEND-PARA THRU SEND-EXIT");
    s.Line("     END-IF.");
    s.Line("     PERFORM CHECK-PARA THRU CHECK-EXIT.");
    s.Line("     EVALUATE TRUE");
    s.Line("         WHEN WS-MAP-END");
    s.Exec({ind + "    EXEC CICS RETURN END-EXEC"}, "", ind + "    ");
    s.Line("         WHEN WS-MAP-ENTER");
    s.Line("             PERFORM SEND-PARA THRU SEND-EXIT");
    s.Line("         WHEN OTHER");
    s.Line("             CONTINUE");
    s.Line("     END-EVALUATE.");
    for (int c : Callees(i, n)) {
        const std::string place = std::to_string((c - 1) % kFanOut + 1);
        switch (Call_Of(c, Kind::Cics)) {
            case Call::Link:
                s.Exec({ind + "EXEC CICS LINK PROGRAM('" + Program_Name(c) + "')",
                        ind + "     COMMAREA(WS-COMMAREA) END-EXEC"},
                       ".", ind);
                break;
            case Call::Xctl:
                s.Line("     IF WS-MAP-KEY = '" + Program_Name(c) + "'");
                s.Line("         MOVE '" + Program_Name(c) + "' TO WS-NEXT-" + place);
                s.Exec({ind + "    EXEC CICS XCTL PROGRAM(WS-NEXT-" + place + ")",
                        ind + "         COMMAREA(WS-COMMAREA) END-EXEC"},
                       "", ind + "    ");
                s.Line("     END-IF.");
                break;
            default:
                s.Line("     IF WS-MAP-KEY = '" + Transid(c) + "'");
                s.Exec({ind + "    EXEC CICS RETURN TRANSID('" + Transid(c) + "')",
                        ind + "         COMMAREA(WS-COMMAREA) END-EXEC"},
                       "", ind + "    ");
                s.Line("     END-IF.");
                break;
        }
    }
    s.Line("     PERFORM SEND-PARA THRU SEND-EXIT.");
    s.Exec({ind + "EXEC CICS RETURN TRANSID('" + Transid(i) + "')", ind + "     COMMAREA(WS-COMMAREA) END-EXEC"}, ".",
           ind);
    s.Line("     GOBACK.");
    s.Line(" SEND-PARA.");
    s.Exec({ind + "EXEC CICS SEND MAP('" + map + "') MAPSET('" + mapset + "')",
            ind + "     FROM(WS-MAP-AREA) ERASE END-EXEC"},
           ".", ind);
    s.Line(" SEND-EXIT.");
    s.Line("     EXIT.");
    Common_Procedures(s, p);
    return s;
}

// A single program of about the given number of lines: blocks of data items
// (level 88, REDEFINES, OCCURS) and of paragraphs; the main paragraph performs
// every 50th paragraph, which performs the 49 after it through their exits.
Source Big_Program(const std::string& name, int lines) {
    constexpr int kUnitLines = 8 + 19;  // data lines + procedure lines of one unit
    const int units = lines > 200 ? (lines - 60) / (kUnitLines + 1) : 4;
    Source s;
    s.Line(" IDENTIFICATION DIVISION.");
    s.Line(" PROGRAM-ID. " + name + ".");
    s.Line(" DATA DIVISION.");
    s.Line(" WORKING-STORAGE SECTION.");
    s.Line("     COPY CPYWORK.");
    for (int k = 0; k < units; ++k) {
        const std::string g = "G" + std::to_string(k) + "-";
        s.Line(" 01  " + g + "AREA.");
        s.Line(Item("     05  " + g + "KEY", "PIC X(8) VALUE SPACE."));
        s.Line(Item("     05  " + g + "FLAG", "PIC X VALUE 'N'."));
        s.Line(Item("         88  " + g + "ON", "VALUE 'Y'."));
        s.Line(Item("     05  " + g + "TAB OCCURS 5.", ""));
        s.Line(Item("         10  " + g + "VAL", "PIC 9(5) VALUE ZERO."));
        s.Line(Item("     05  " + g + "NUM", "PIC 9(8) VALUE ZERO."));
        s.Line(Item("     05  " + g + "NUM-R REDEFINES " + g + "NUM", "PIC X(8)."));
    }
    s.Line(" PROCEDURE DIVISION.");
    s.Line(" MAIN-PARA.");
    for (int k = 0; k < units; k += 50) s.Line("     PERFORM P" + std::to_string(k) + "-START THRU P" + std::to_string(k) + "-END.");
    s.Line("     STOP RUN.");
    for (int k = 0; k < units; ++k) {
        const std::string g = "G" + std::to_string(k) + "-", q = "P" + std::to_string(k) + "-";
        s.Line(" " + q + "START.");
        s.Line("     MOVE 'K" + std::to_string(k % 1000) + "' TO " + g + "KEY.");
        s.Line("     IF " + g + "ON");
        if (k % 50 == 0) {
            const int last = std::min(k + 49, units - 1);
            if (last > k)
                s.Line("         PERFORM P" + std::to_string(k + 1) + "-START THRU P" + std::to_string(last) + "-END");
            else
                s.Line("         MOVE 1 TO " + g + "VAL (1)");
        } else {
            s.Line("         ADD 1 TO WK-TOTAL");
        }
        s.Line("     ELSE");
        s.Line("         MOVE ZERO TO " + g + "NUM");
        s.Line("     END-IF.");
        s.Line("     EVALUATE " + g + "KEY");
        s.Line("         WHEN 'A'");
        s.Line("             MOVE 1 TO " + g + "VAL (1)");
        s.Line("         WHEN 'B'");
        s.Line("             ADD " + g + "NUM TO " + g + "VAL (2)");
        s.Line("         WHEN OTHER");
        s.Line("             CONTINUE");
        s.Line("     END-EVALUATE.");
        s.Line("     COMPUTE " + g + "NUM = " + g + "VAL (1) * 2 + " + g + "VAL (2).");
        s.Line("     MOVE " + g + "NUM-R TO WK-MSG.");
        s.Line(" " + q + "END.");
        s.Line("     EXIT.");
    }
    while (s.Lines() < lines) s.Line("*    生成された注釈行");
    return s;
}

std::string Big_Name(int lines) { return "BIG" + std::to_string(lines / 1000) + "K"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_gen_application <folder> <programs> [[+]lines ...]\n";
        return 1;
    }
    const fs::path dir = argv[1];
    const int n = std::atoi(argv[2]);
    if (n < 1 || n > 99999) {
        std::cerr << "programs: 1 to 99999\n";
        return 1;
    }
    std::vector<int> big;
    for (int a = 3; a < argc; ++a) {
        const bool called = argv[a][0] == '+';
        const int lines = std::atoi(argv[a] + (called ? 1 : 0));
        if (lines < 1000 || lines > 9999999) {
            std::cerr << "lines: 1000 to 9999999\n";
            return 1;
        }
        big.push_back(lines);
        if (called) g_top_calls.push_back(Big_Name(lines));
    }

    std::vector<int> level(n, 1);
    int depth = 1;
    for (int i = 1; i < n; ++i) {
        level[i] = level[(i - 1) / kFanOut] + 1;
        depth = std::max(depth, level[i]);
    }

    std::string pgmname = "@ program information: name,language,analyse,,,,description\r\n";
    std::string pgmlist, copyname = "@ COPY member and map descriptions\r\n";
    for (int i = 0; i < n; ++i) {
        const std::string name = Program_Name(i);
        Source s = Kind_Of(i) == Kind::Batch ? Batch_Program(i, n)
                   : Kind_Of(i) == Kind::Cics ? Cics_Program(i, n)
                                              : Sub_Program(i, n);
        Write(dir / "SRC" / name, s.Real());
        Write(dir / "CHECK" / name, s.Check());
        static const char* const kinds[] = {"batch report", "CICS transaction", "subprogram"};
        pgmname += name + ",C,Y,,,," + kinds[static_cast<int>(Kind_Of(i))] + " " + std::to_string(i) + "\r\n";
        if (Kind_Of(i) == Kind::Cics) {
            pgmname += Transid(i) + ",C,Y,,,," + name + "\r\n";
            copyname += "S" + Num(i, 6) + ",map set of " + name + "\r\n";
        }
        // A callee reached by RETURN TRANSID is started by its own transaction id.
        if (i > 0 && Kind_Of((i - 1) / kFanOut) == Kind::Cics && Call_Of(i, Kind::Cics) == Call::Return &&
            Kind_Of(i) != Kind::Cics)
            pgmname += Transid(i) + ",C,Y,,,," + name + "\r\n";
        pgmlist += name + "\r\n";
    }
    const int copies = std::min(100, (n + kProgramsPerCopy - 1) / kProgramsPerCopy);
    for (int k = 0; k < copies; ++k) {
        Write(dir / "CPY" / ("CPYREC" + Num(k, 2)), Copy_Record(k));
        copyname += "CPYREC" + Num(k, 2) + ",shared record " + std::to_string(k) + "\r\n";
    }
    Write(dir / "CPY" / "CPYWORK", Copy_Work());
    copyname += "CPYWORK,work fields\r\n";
    for (int lines : big) {
        const std::string name = Big_Name(lines);
        Source s = Big_Program(name, lines);
        Write(dir / "SRC" / name, s.Real());
        Write(dir / "CHECK" / name, s.Check());
        pgmname += name + ",C,Y,,,,single program of " + std::to_string(s.Lines()) + " lines\r\n";
    }
    Write(dir / "PGMNAME.DAT", pgmname);
    Write(dir / "PGMLIST.DAT", pgmlist);
    Write(dir / "COPYNAME.DAT", copyname);
    Write(dir / "COPYCROSS.DAT", "CPY*\r\n#CPYWORK\r\n");
    Write(dir / "ENVDEF1.DAT",
          "* generated application: " + std::to_string(n) + " programs, call depth " + std::to_string(depth) +
              "\r\nEXEC_INFO1_MODE P\r\nSW_INFO1_CROSS 1\r\nLIMIT_LEVEL_ANALYSIS " + std::to_string(std::min(depth, 255)) +
              "\r\nFILE_INFO1_IBM_JIS IBM\r\nFILE_INFO1_QUATATION '\r\nFILE_INFO1_WARNING_FILE WARNING.DAT\r\n"
              "FILE_INFO1_RESERVE_WORD_FILE WORDDEF.DAT\r\nFILE_INFO1_CBL_PGM_NAME_FILE PGMNAME.DAT\r\n"
              "FILE_INFO1_CBL_COPY_NAME_FILE COPYNAME.DAT\r\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\r\n"
              "FILE_INFO1_OBJECT_PGM_FILE PGMLIST.DAT\r\nFILE_INFO1_CBL_PATH SRC\r\nFILE_INFO1_CBL_CPY_PATH CPY\r\n"
              "LIMIT_LENGTH_LITERAL_CROSS_REFERENCE 0\r\n\r\n");
    std::cout << n << " programs (call depth " << depth << ")";
    for (int lines : big) std::cout << ", " << Big_Name(lines);
    std::cout << " in " << dir.string() << "\n";
    return 0;
}
