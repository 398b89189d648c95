// The callee walk of the real tool on small working folders: which programs a
// run analyses and in which order, down to the CALL level limit, through CALL,
// EXEC CICS LINK, XCTL and RETURN TRANSID, with a callee reached through a data
// item, registered through the dialogue, calling itself or named by a text that
// cannot name a member.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::crlf;
using tvtest::RunResult;

using tvtest::kReaderStart;
using tvtest::kRefused;
using tvtest::kSkip;

// A program in fixed columns: WORKING-STORAGE items (from column 8) and
// procedure lines (from column 12) after a first paragraph.
std::string Source(const std::string& name, const std::vector<std::string>& data,
                   const std::vector<std::string>& procedure) {
    std::vector<std::string> lines = {"IDENTIFICATION DIVISION.", "PROGRAM-ID. " + name + ".", "DATA DIVISION.",
                                      "WORKING-STORAGE SECTION."};
    for (const auto& d : data) lines.push_back(d);
    lines.push_back("PROCEDURE DIVISION.");
    lines.push_back("MAIN-PARA.");
    for (const auto& p : procedure) lines.push_back("    " + p);
    lines.push_back("    GOBACK.");
    std::string text;
    int number = 100;
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 65u) << l;  // columns 8 to 72
        char seq[16];
        std::snprintf(seq, sizeof seq, "%06d", number);
        number += 100;
        text += std::string(seq) + " " + l + "\n";
    }
    return crlf(text);
}

// The programs of a folder: name -> (data lines, procedure lines).
struct Pgm {
    std::vector<std::string> data;
    std::vector<std::string> procedure;
};

// A folder of whole runs with the program table (LF lines, written with CR LF)
// and the programs.
class Walk_Dir : public tvtest::Tool_Dir {
public:
    Walk_Dir(const std::string& envdef, const std::string& pgmname, const std::map<std::string, Pgm>& programs)
        : Tool_Dir(envdef, crlf(pgmname)) {
        for (const auto& [name, p] : programs) write("SRC/" + name, Source(name, p.data, p.procedure));
    }
};

// What the run did with each program, in order: "NAME" for an analysis (the
// source reader starting on it), "-NAME" for a skip.
std::string Walk(const std::string& out) {
    std::string walk;
    std::size_t at = 0;
    for (;;) {
        const auto read = out.find(kReaderStart, at);
        const auto skip = out.find(kSkip, at);
        if (read == std::string::npos && skip == std::string::npos) break;
        if (read < skip) {
            at = read + kReaderStart.size();
            walk += out.substr(at, out.find('\n', at) - at) + " ";
        } else {
            at = skip + kSkip.size() + std::string("vantor : ").size();
            walk += "-" + out.substr(at, out.find('\n', at) - at) + " ";
        }
    }
    return walk;
}

const std::string kRelationsHeading = "no\t変数\tリテラル\tCONTROL\t名称\tprogram\tcnt\n";

const std::string kTable = "PGMA,C,Y,,,,A\nPGMB,C,Y,,,,B\nPGMC,C,Y,,,,C\nPGMD,C,Y,,,,D\n";

// PGMA calls PGMC and PGMB (listed in the order of their names), PGMB calls PGMD
// and PGMA back, PGMC calls PGMB again.
const std::map<std::string, Pgm> kTree = {
    {"PGMA", {{}, {"CALL 'PGMC'.", "CALL 'PGMB'.", "CALL 'PGMC'."}}},
    {"PGMB", {{}, {"CALL 'PGMD'.", "CALL 'PGMA'."}}},
    {"PGMC", {{}, {"CALL 'PGMB'."}}},
    {"PGMD", {{}, {"DISPLAY 'D'."}}},
};

TEST(CalleeWalk, TheLevelLimitDecidesHowDeepTheWalkGoes) {
    struct Case {
        const char* limit;
        const char* walk;
        const char* analysed;  // pgmana15.dat: the analysed programs in their order
        const char* relations; // pgmana06.dat: the CALL relations of the analysed programs
    };
    const std::string all_relations = "1\t'PGMA'\tPGMA\tCALL\tA\tPGMB\t1\n2\t'PGMB'\tPGMB\tCALL\tB\tPGMA\t1\n"
                                      "3\t'PGMB'\tPGMB\tCALL\tB\tPGMC\t1\n4\t'PGMC'\tPGMC\tCALL\tC\tPGMA\t1\n"
                                      "5\t'PGMD'\tPGMD\tCALL\tD\tPGMB\t1\n";
    const Case cases[] = {
        // absent: 1, the callees are skipped
        {"", "PGMA -PGMB -PGMC ", "1\tPGMA\n",
         "1\t'PGMB'\tPGMB\tCALL\tB\tPGMA\t1\n2\t'PGMC'\tPGMC\tCALL\tC\tPGMA\t1\n"},
        // The callees of PGMB and PGMC lie over it: each is reported as skipped,
        // PGMA and PGMB too, since the level is tested before the analysed list.
        {"LIMIT_LEVEL_ANALYSIS 2\n", "PGMA PGMB -PGMA -PGMD PGMC -PGMB ", "1\tPGMA\n2\tPGMB\n3\tPGMC\n",
         all_relations.c_str()},
        {"LIMIT_LEVEL_ANALYSIS 3\n", "PGMA PGMB PGMD PGMC ", "1\tPGMA\n2\tPGMB\n3\tPGMD\n4\tPGMC\n",
         all_relations.c_str()},
        // 255
        {"LIMIT_LEVEL_ANALYSIS -1\n", "PGMA PGMB PGMD PGMC ", "1\tPGMA\n2\tPGMB\n3\tPGMD\n4\tPGMC\n",
         all_relations.c_str()},
    };
    for (const Case& c : cases) {
        Walk_Dir dir(c.limit, kTable, kTree);
        const RunResult r = dir.run("PGMA\n");
        EXPECT_EQ(r.exit_code, 0) << c.limit << r.err;
        // Depth first in name order; each program once, the call back to PGMA and
        // the second call of PGMC and of PGMB analyse nothing again.
        EXPECT_EQ(Walk(r.out), c.walk) << c.limit;
        EXPECT_EQ(dir.read("pgmana15.dat"), crlf(c.analysed)) << c.limit;
        // A relation made twice in one program (PGMA calls PGMC twice) counts once.
        EXPECT_EQ(dir.read("pgmana06.dat"), crlf(kRelationsHeading + c.relations)) << c.limit;
        EXPECT_EQ(dir.warnings(), "") << c.limit;
    }
}

TEST(CalleeWalk, ACalleeThroughADataItemIsEachLiteralMovedIntoIt) {
    Walk_Dir dir("LIMIT_LEVEL_ANALYSIS 2\n", kTable + "T001,C,Y,,,,PGMD\n",
                 {{"PGMA",
                   {{"01  WS-PGM PIC X(8).", "01  WS-NEXT PIC X(8).", "01  WS-NONE PIC X(8)."},
                    {"MOVE 'PGMC' TO WS-PGM.", "MOVE 'PGMB' TO WS-PGM.", "CALL WS-PGM.", "CALL WS-NONE.",
                     "MOVE 'PGMD' TO WS-NEXT.", "EXEC CICS XCTL PROGRAM(WS-NEXT) END-EXEC."}}},
                  {"PGMB", {}},
                  {"PGMC", {}},
                  {"PGMD", {}}});
    const RunResult r = dir.run("PGMA\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // WS-NONE receives no literal: no callee.
    EXPECT_EQ(Walk(r.out), "PGMA PGMB PGMC PGMD ");
}

TEST(CalleeWalk, CicsLinkXctlAndReturnTransidThroughTheProgramTable) {
    Walk_Dir dir("LIMIT_LEVEL_ANALYSIS 2\n", kTable + "T001,C,Y,,,,PGMD\nT002,C,Y,,,,PGMA\nT003,C,Y,,,,\n",
                 {{"PGMA",
                   {{"01  CA PIC X(10)."},
                    {"EXEC CICS LINK PROGRAM('PGMC') COMMAREA(CA) END-EXEC.",
                     "EXEC CICS XCTL PROGRAM('PGMB') END-EXEC.",
                     "EXEC CICS RETURN TRANSID('T001') COMMAREA(CA)", "END-EXEC.",
                     "EXEC CICS RETURN TRANSID('T002') END-EXEC.",
                     "EXEC CICS RETURN TRANSID('T003') END-EXEC.", "EXEC CICS RETURN END-EXEC."}}},
                  {"PGMB", {}},
                  {"PGMC", {}},
                  {"PGMD", {}}});
    const RunResult r = dir.run("PGMA\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // T001 starts PGMD; T002 names the program itself and T003 no program.
    EXPECT_EQ(Walk(r.out), "PGMA PGMB PGMC PGMD ");
    EXPECT_EQ(dir.read("PGMNAME.DAT"), crlf(kTable + "T001,C,Y,,,,PGMD\nT002,C,Y,,,,PGMA\nT003,C,Y,,,,\n"));
}

TEST(CalleeWalk, AnUnregisteredCalleeAndTransidAreAnsweredThroughTheDialogue) {
    Walk_Dir dir("LIMIT_LEVEL_ANALYSIS 2\n", "PGMA,C,Y,,,,A\n",
                 {{"PGMA", {{}, {"CALL 'PGMN'.", "EXEC CICS RETURN TRANSID('TNEW') END-EXEC."}}},
                  {"PGMN", {}},
                  {"PGMT", {}}});
    // The first answer is the rest of the line of the program name; then PGMN,
    // then the transaction TNEW, which starts PGMT.
    const RunResult r = dir.run("PGMA\n\nC\nnew one\nY\nC\nPGMT\nY\n\nC\nprogram of TNEW\nY\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Walk(r.out), "PGMA PGMN PGMT ");
    // The registered lines are appended in the order of their names.
    EXPECT_EQ(dir.read("PGMNAME.DAT"),
              crlf("PGMA,C,Y,,,,A\nPGMN,C,Y,,,,new one\nPGMT,C,Y,,,,program of TNEW\nTNEW,C,Y,,,,PGMT\n"));
}

TEST(CalleeWalk, ASelfCallIsNotFollowedAndARefusedNameIsWarned) {
    Walk_Dir dir("LIMIT_LEVEL_ANALYSIS 2\n", kTable,
                 {{"PGMA", {{}, {"CALL 'PGMA'.", "CALL 'SUB\\PGMB'.", "CALL '../PGMB'.", "CALL 'PGMB'."}}},
                  {"PGMB", {}}});
    const RunResult r = dir.run("PGMA\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Walk(r.out), "PGMA PGMB ");
    // The self-call is the relation whose literal carries the byte 0xFF.
    EXPECT_EQ(dir.read("pgmana06.dat"),
              crlf(kRelationsHeading + "1\t'../PGMB'\t../PGMB\tCALL\t\tPGMA\t1\n2\t'PGMA'\tPGMA\xFF\tCALL\tA\tPGMA\t1\n"
                   "3\t'PGMB'\tPGMB\tCALL\tB\tPGMA\t1\n4\t'SUB\\PGMB'\tSUB\\PGMB\tCALL\t\tPGMA\t1\n"));
    // Refused before registration: neither asked for nor added to the table.
    EXPECT_EQ(dir.read("PGMNAME.DAT"), crlf(kTable));
    EXPECT_EQ(dir.warnings(), "PGMA vantor 128 ../PGMB " + kRefused + "\r\nPGMA vantor 128 SUB\\PGMB " + kRefused + "\r\n");
}

}  // namespace
