// The JCL word object over a chain read by the JCL tokenizer: ordinary words,
// the steps that only trace, the word cursor's GetNext1_Sub and the base's
// statement cursor.
#include <ostream>

#include "foundation/common1.h"
#include "foundation/table_nodes.h"
#include "frontend/token_jcl.h"
#include "frontend/word_jcl.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// A WordJcl whose chain the first pass reads from the job PGMA through a JCL
// tokenizer.
using Jcl_Chain = tvtest::Tokenized_Word<WordJcl, TokenJcl>;

std::string Text(const Word_Node* w) { return w != nullptr ? *w->word : "null"; }

// What follows the marker line in a child's standard output, up to and with the
// end line when there is one.
std::string After_Mark(const std::string& out) {
    const std::size_t at = out.find("MARK\n");
    if (at == std::string::npos) return "no mark";
    const std::size_t end = out.find("END\n", at);
    return out.substr(at + 5, end == std::string::npos ? std::string::npos : end + 4 - (at + 5));
}

TEST(WordJcl, ChainOfOrdinaryWordsAndTheSecondPassSteps) {
    Word_Dir dir(tvtest::Word_Table({"EXEC\tV\tV"}));
    dir.write("PGMA", Lines({"//STEP1 EXEC PGM=X", "DATA"}));
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Word_Linkage2 lists;
        Jcl_Chain word(&cfg, &lists);
        tvtest::Put_Word_Chain(word, "PGMA");
        Put_Result(word.Word_Reserve_Sub(&cfg, Hashed_Text("EXEC")) != nullptr ? "EXEC reserved" : "EXEC not reserved");
        // The previous and origin words become the current one.
        word.GetResetHead(&cfg);
        word.GetNext1(&cfg, 0);
        Word_Base* c = word.GetNext1(&cfg, 0);
        word.GetNext1_Sub(&cfg);
        Put_Result(Text(c->Current()) + " prev " + Text(c->Previous()) + " origin " + Text(c->Origin()));
        cfg.exec_mode = 'T';
        platform::console_out() << "MARK\n";
        word.Word_Link2(&cfg);
        const int sub4 = word.Word_Link2_Sub4(&cfg, nullptr);
        const int link3 = word.Word_Link3_Sub1(&cfg);
        Put_Result("sub4 " + std::to_string(sub4) + " link3 " + std::to_string(link3));
        word.GetNext1_Sub(&cfg);
        platform::console_out() << "END\n";
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"/ [ ] 1/1 1", "/ [ ] 1/1 2", "STEP1 [ ] 1/1 3", "EXEC [ ] 1/1 9",
                                        "PGM [ ] 1/1 14", "= [ ] 1/1 17", "X [ ] 1/1 18", "DATA [ ] 2/2 1",
                                        "EXEC reserved", "/ prev / origin /", "sub4 1 link3 1"}));
    // Forward walk over the eight words, the end step, a backward walk that its
    // first step ends, no data item to visit.
    std::string forward;
    for (int i = 0; i < 8; ++i) forward += "  Word::Word_Link2_Sub1 : \n  Word::GetNext1 : \n";
    EXPECT_EQ(After_Mark(r.out), "  Word::Word_Link2 : \n"
                                 "  Word::GetResetHead : \n"
                                 "  Word::GetNext1 : \n" +
                                     forward +
                                     "  Word::Word_Link2_Sub2 : \n"
                                     "  Word::GetResetTail : \n"
                                     "  Word::GetPrev1 : \n"
                                     "  Word::Word_Link2_Sub3 : \n"
                                     "  Word::GetPrev1 : \n"
                                     "  Word::GetResetHead : \n"
                                     "  Word::Word_Link2_Sub2 : \n"
                                     "  WordJcl::Word_Link3_Sub1 : \n"
                                     "  WordJcl::GetNext1_Sub : \n"
                                     "END\n");
}

// The statement cursor is the base's: a third pass cannot run.
TEST(WordJcl, ThirdPassEndsTheRunInTheBaseStatementCursor) {
    Word_Dir dir;
    dir.write("PGMA", Lines({"//STEP1 EXEC PGM=X"}));
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Word_Linkage2 lists;
        Jcl_Chain word(&cfg, &lists);
        platform::console_out() << "MARK\n";
        word.Word_Link3(&cfg);
    });
    EXPECT_EQ(r.exit_code, 99);
    EXPECT_EQ(After_Mark(r.out), "  word :  GETNEXT3 CODING NESESSARY \n");
}

}  // namespace
