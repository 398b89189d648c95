// The statement dispatcher: one analyser class per statement word, with its
// family and terminator, the trace of its creation, and the end of the run at
// a statement word without an analyser.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/verbs/verb_test_support.h"
#include "verbs/verb_cond.h"
#include "verbs/verb_dispatch.h"
#include "verbs/verb_evaluate.h"

namespace {

using tvtest::Program;

// The words, terminators and families of the dispatcher in its order: G Gen,
// N Ngen (the first word after the statement word goes through the scope
// rule), O a rule of its own.
struct Expected_Entry {
    const char* word;
    const char* end_word;
    char family;
};
const std::vector<Expected_Entry> kExpected = {
    {"ACCEPT", "", 'N'},     {"ADD", "END-ADD", 'G'},         {"ALTER", "", 'N'},
    {"CALL", "END-CALL", 'G'}, {"CANCEL", "", 'N'},           {"CLOSE", "", 'N'},
    {"COMPUTE", "END-COMPUTE", 'G'}, {"CONTINUE", "", 'N'},   {"COPY", "", 'N'},
    {"DELETE", "END-DELETE", 'G'}, {"DISPLAY", "", 'N'},      {"DIVIDE", "END-DIVIDE", 'G'},
    {"EVALUATE", "", 'O'},   {"EXEC", "END-EXEC", 'G'},       {"EXIT", "", 'N'},
    {"GENERATE", "", 'N'},   {"GO", "", 'N'},                 {"GOBACK", "", 'N'},
    {"IF", "", 'O'},         {"INITIATE", "", 'N'},           {"INITIALIZE", "", 'N'},
    {"INSPECT", "", 'N'},    {"MOVE", "", 'N'},               {"MULTIPLY", "END-MULTIPLY", 'G'},
    {"NOTE", "", 'N'},       {"OPEN", "", 'N'},               {"PERFORM", "END-PERFORM", 'G'},
    {"PROCEDURE", "", 'G'},  {"READ", "END-READ", 'G'},       {"RECEIVE", "END-RECEIVE", 'G'},
    {"RELEASE", "", 'N'},    {"RETURN", "END-RETURN", 'G'},   {"REWRITE", "END-REWRITE", 'G'},
    {"SEARCH", "", 'O'},     {"SEEK", "", 'N'},               {"SET", "", 'N'},
    {"SORT", "", 'N'},       {"START", "END-START", 'G'},     {"STOP", "", 'N'},
    {"STRING", "END-STRING", 'G'}, {"SUBTRACT", "END-SUBTRACT", 'G'}, {"TERMINATE", "", 'N'},
    {"UNSTRING", "END-UNSTRING", 'G'}, {"USE", "", 'N'},      {"WRITE", "END-WRITE", 'G'},
};

TEST(Dispatch, OneAnalyserPerStatementWordInTheTableOrder) {
    std::size_t count = 0;
    const Verb_Dispatch_Entry* table = Verb_Dispatch_Table(count);
    ASSERT_EQ(count, kExpected.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Verb_Dispatch_Entry& e = table[i];
        SCOPED_TRACE(e.word);
        EXPECT_EQ(std::string(e.word), kExpected[i].word);
        EXPECT_EQ(std::string(e.end_word), kExpected[i].end_word);
        EXPECT_EQ(e.line, 221 + 5 * static_cast<int>(i));
        EXPECT_EQ(Verb_Dispatch_Find(e.word), &e);
        std::unique_ptr<Verb> v = e.make(e.line, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(v, nullptr);
        const bool own = dynamic_cast<Verb_If_Cob*>(v.get()) != nullptr ||
                         dynamic_cast<Verb_Evaluate_Cob*>(v.get()) != nullptr ||
                         dynamic_cast<Verb_Search_Cob*>(v.get()) != nullptr;
        const char family = own ? 'O'
                            : dynamic_cast<Verb_Ngen_Cob*>(v.get()) != nullptr ? 'N'
                            : dynamic_cast<Verb_Gen_Cob*>(v.get()) != nullptr  ? 'G'
                                                                                : '?';
        EXPECT_EQ(family, kExpected[i].family);
        EXPECT_EQ(v->Term_First_Word(), family == 'N');
    }
    // The comparison is on the whole word.
    EXPECT_EQ(Verb_Dispatch_Find("GOBAC"), nullptr);
    EXPECT_EQ(Verb_Dispatch_Find("INITIAL"), nullptr);
}

// The trace line of every analyser made and of the rules of IF, EVALUATE and
// SEARCH; the statement words of the data division start no statement.
TEST(Dispatch, TraceShowsEveryAnalyserMadeAndStatementsStartOnlyInTheProcedureDivision) {
    std::vector<std::string> procedure;
    for (const Expected_Entry& e : kExpected) {
        const std::string w = e.word;
        if (w == "IF") {
            procedure.push_back("IF A CONTINUE.");
        } else if (w == "EVALUATE") {
            procedure.push_back("EVALUATE A WHEN 1 CONTINUE.");
        } else if (w == "SEARCH") {
            procedure.push_back("SEARCH A WHEN A = 1 CONTINUE.");
        } else if (w != "PROCEDURE" && w != "COPY") {
            procedure.push_back(w + ".");
        }
    }
    // USAGE DISPLAY and a DISPLAY clause in the data division start nothing.
    const std::string source = Program({"01  A PIC X USAGE DISPLAY.", "01  B PIC X DISPLAY."}, procedure);
    tvtest::Verb_Dir dir(source, "EXEC_INFO1_MODE T\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({{"A"}}, [](Common_Link1&, WordCob&, Word_Linkage2&) {});
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto count = [&r](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
        return n;
    };
    // The top level, PROCEDURE, the 43 statements, the three CONTINUE and the
    // condition analysers of IF (one) and SEARCH (at SEARCH and at WHEN).
    EXPECT_EQ(count(" Verb::Verb  : \n"), 1u + 1u + 43u + 3u + 3u);
    // IF: CONTINUE and the period; EVALUATE: WHEN, 1, CONTINUE, the period;
    // SEARCH: WHEN, A, =, 1, CONTINUE, the period.
    EXPECT_EQ(count("  Verb_If_Cob::Inst_Term : \n"), 2u + 4u + 6u);
    EXPECT_GT(count(" Verb_Top_Cob::Inst_Term  : \n"), 0u);
    EXPECT_GT(count("  Verb_Gen_Cob::Inst_Term : \n"), 0u);
    EXPECT_GT(count("  Verb_Ngen_Cob::Inst_Term : \n"), 0u);
}

TEST(Dispatch, UnknownStatementWordEndsTheRun) {
    const std::string table = tvtest::Sample_Word_Table() + "FROBNICATE\t\tV\tV\t\t\t\r\n";
    tvtest::Word_Dir dir(table);
    dir.source("PGMA", Program({}, {"FROBNICATE X."}));
    auto r = tvtest::Run_Child(dir, "", [] { tvtest::With_Statements({}, [](Common_Link1&, WordCob&, Word_Linkage2&) {}); });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("verb : 450  memory get error   or  該当命令クラスがない  FROBNICATE\n"), std::string::npos) << r.err;
    EXPECT_NE(dir.read("WARNING.DAT").find("verb 445 FROBNICATE 該当命令クラスがない"), std::string::npos);
}

}  // namespace

namespace {

std::size_t Analysers_Made(const std::string& source) {
    tvtest::Verb_Dir dir(source, "EXEC_INFO1_MODE T\n");
    auto r = tvtest::Run_Child(dir, "", [] {
        tvtest::With_Statements({{"A"}, {"B"}}, [](Common_Link1&, WordCob&, Word_Linkage2&) {});
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::size_t n = 0;
    const std::string text = " Verb::Verb  : \n";
    for (std::size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
}

// Before the PROCEDURE header only EXEC (and COPY) start statements; without
// a header in Area A nothing else is analysed.
TEST(Dispatch, BeforeTheProcedureHeaderOnlyExecStartsAStatement) {
    using tvtest::Card;
    const std::vector<std::string> head = {Card(" IDENTIFICATION DIVISION."), Card(" PROGRAM-ID. PGMA."),
                                           Card(" DATA DIVISION."), Card(" WORKING-STORAGE SECTION."),
                                           Card("     EXEC SQL INCLUDE SQLCA END-EXEC."),
                                           Card(" 01  A PIC X USAGE DISPLAY."), Card(" 01  B PIC X.")};
    auto with = [&head](const std::vector<std::string>& rest) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), rest.begin(), rest.end());
        return tvtest::Lines(lines);
    };
    // The top level, EXEC, PROCEDURE, MOVE and DISPLAY.
    EXPECT_EQ(Analysers_Made(with({Card(" PROCEDURE DIVISION."), Card("     MOVE A TO B DISPLAY B.")})), 5u);
    // PROCEDURE outside Area A is no header: the top level and EXEC only.
    EXPECT_EQ(Analysers_Made(with({Card("     PROCEDURE DIVISION."), Card("     MOVE A TO B DISPLAY B.")})), 2u);
}

}  // namespace
