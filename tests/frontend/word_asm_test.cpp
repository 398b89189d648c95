// The assembler word object over a chain read by the assembler tokenizer: the
// skip test, the field test, the statement cursor, the type of an operand and
// the steps that only trace.
#include <functional>
#include <ostream>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "frontend/token_asm.h"
#include "frontend/word_asm.h"
#include "model/word_linkage2.h"
#include "platform/console.h"
#include "tests/frontend/frontend_test_head.h"

namespace {

// A WordAsm whose chain the first pass reads from the program's source through
// an assembler tokenizer.
using Asm_Chain = tvtest::Tokenized_Word<WordAsm, TokenAsm>;

// A word's text, the code of its kind and where it stands.
std::string Show(const Word_Node* w) {
    if (w == nullptr) return "null";
    return *w->word + " " + std::to_string(static_cast<int>(w->attribute)) + " " + std::to_string(w->no_line) + "/" +
           std::to_string(w->no_line_abs) + " " + std::to_string(w->column);
}

// Runs body in a child on the assembler source PGMA with a chain of it.
tvtest::Child_Result With_Asm_Chain(const std::string& source,
                                    const std::function<void(Common_Link1&, Asm_Chain&)>& body,
                                    const std::string& table = tvtest::Small_Word_Table()) {
    Word_Dir dir(table);
    dir.write("PGMA", source);
    return Run_Child(dir, "", [&body] {
        Common_Link1& cfg = Child_Config("PGMA");
        Word_Linkage2 lists;
        Asm_Chain word(&cfg, &lists);
        body(cfg, word);
    });
}

TEST(WordAsm, SkipsOnlyTheWordsTitleAndEject) {
    const std::string source = Lines({
        Card_At({{10, "TITLE"}, {16, "'PAYROLL'"}}),
        Card_At({{10, "EJECT"}}),
        Card_At({{10, "title"}, {16, "'X'"}}),  // lower case: not the listing control
        "* NOTE",                                // every word has the kind code 0: not skipped
        Card_At({{10, "MVC"}, {16, "A,B"}}),
    });
    auto r = With_Asm_Chain(source, [](Common_Link1& cfg, Asm_Chain& word) {
        for (Word_Node* w : word.Get_Word_List().Elements()) Put_Result(Show(w));
        Put_Result("moves");
        word.GetResetHead(&cfg);
        for (Word_Base* c = word.GetNext1(&cfg, 0);; c = word.GetNext1(&cfg, 0)) {
            Put_Result(Show(c->Current()) + " end " + std::to_string(c->End()));
            if (c->End() == 1) break;
        }
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"TITLE 0 1/1 10", "'PAYROLL' 0 1/1 16", "EJECT 0 2/2 10", "title 0 3/3 10",
                                        "'X' 0 3/3 16", "* NOTE 0 4/4 1", "MVC 0 5/5 10", "A 0 5/5 16", ", 0 5/5 17",
                                        "B 0 5/5 18", "moves", "'PAYROLL' 0 1/1 16 end 0", "title 0 3/3 10 end 0",
                                        "'X' 0 3/3 16 end 0", "* NOTE 0 4/4 1 end 0", "MVC 0 5/5 10 end 0",
                                        "A 0 5/5 16 end 0", ", 0 5/5 17 end 0", "B 0 5/5 18 end 0", "null end 1"}));
}

// The field test: a word right after the one before, or in column 16 of a
// continuation line, goes on with the field; any other word starts a new one
// and is delivered again by the next move.
TEST(WordAsm, NextFieldTellsWhereAFieldStarts) {
    const std::string source = Lines({
        Card_At({{1, "LABEL"}, {10, "MVC"}, {16, "A,B,"}, {72, "X"}}),
        Card_At({{16, "C"}}),
        Card_At({{10, "BR"}, {16, "14"}}),
    });
    auto r = With_Asm_Chain(source, [](Common_Link1& cfg, Asm_Chain& word) {
        word.GetResetHead(&cfg);
        Put_Result("move " + Show(word.GetNext1(&cfg, 0)->Current()));
        auto field = [&] {
            const int answer = word.Next_Field(&cfg);
            Put_Result("field " + std::to_string(answer) + " " + Show(word.Get_Cur_Cursor()->Current()));
            if (answer == 1) Put_Result("move " + Show(word.GetNext1(&cfg, 0)->Current()));
        };
        for (int i = 0; i < 9; ++i) field();
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"move LABEL 0 1/1 1", "field 1 MVC 0 1/1 10", "move MVC 0 1/1 10",
                                        "field 1 A 0 1/1 16", "move A 0 1/1 16", "field 0 , 0 1/1 17",
                                        "field 0 B 0 1/1 18", "field 0 , 0 1/1 19", "field 0 C 0 2/2 16",
                                        "field 1 BR 0 3/3 10", "move BR 0 3/3 10", "field 1 14 0 3/3 16",
                                        "move 14 0 3/3 16", "field 0 null"}));
}

TEST(WordAsm, StatementCursorTypeOfAnOperandAndReservedWords) {
    const std::string source = Lines({Card_At({{10, "MVC"}, {16, "A,B"}})});
    auto r = With_Asm_Chain(
        source,
        [](Common_Link1& cfg, Asm_Chain& word) {
            // GetNext3 does not move: twice the same cursor and word.
            word.GetNext1(&cfg, 0);
            Word_Base* first = word.GetNext3(&cfg);
            const Word_Node* first_word = first->Current();
            Word_Base* second = word.GetNext3(&cfg);
            Put_Result(std::string(first == second && first == word.Get_Cursor3() ? "same cursor" : "moved") + " " +
                       (second->Current() == first_word ? "same word" : "other word") + " '" +
                       *second->Current()->word + "'");
            auto& pool = *cfg.string_pool;
            auto type = [&](const char* operation, const char* operand) {
                const std::string op = operand;  // not pooled: the result tells whether it is the operand
                const std::string* t = word.Get_Type(&cfg, Search_add_String(pool, operation), &op);
                Put_Result(std::string(operation) + " " + operand + " -> '" + *t + "'" +
                           (t == &op ? " (the operand)" : t == Search_add_String(pool, *t) ? " (pooled)" : ""));
            };
            type("DC", "3F'1'");
            type("DS", "CL80");
            type("DC", "'A'");
            type("DC", "C'ABC'");
            type("DC", "F");
            for (const char* w : {"MVC", "XYZ"}) {
                Word_Reserve* e = word.Word_Reserve_Sub(&cfg, Hashed_Text(w));
                Put_Result(std::string(w) + (e != nullptr ? " reserved " + e->Get_Word() : " not reserved"));
            }
        },
        tvtest::Word_Table({"MVC\tV\tV"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r),
              (std::vector<std::string>{"same cursor same word ''", "DC 3F'1' -> '3F' (pooled)",
                                        "DS CL80 -> 'CL80' (the operand)", "DC 'A' -> '' (pooled)",
                                        "DC C'ABC' -> 'C' (pooled)", "DC F -> 'F' (pooled)", "MVC reserved MVC",
                                        "XYZ not reserved"}));
}

TEST(WordAsm, StepsTraceOrDoNothing) {
    Word_Dir dir;
    auto r = Run_Child(dir, "", [] {
        Common_Link1& cfg = Child_Config("PGMA");
        Word_Linkage2 lists;
        WordAsm word(&cfg, &lists);
        for (char mode : {'P', 'T'}) {
            cfg.exec_mode = mode;
            platform::console_out() << "mode " << mode << "\n";
            word.Sw_Set(&cfg, "CSECT", 1);
            word.Word_Link2_Sub1(&cfg);
            word.Word_Link2_Sub2(&cfg);
            const int sub3 = word.Word_Link2_Sub3(&cfg);
            const int sub4 = word.Word_Link2_Sub4(&cfg, nullptr);
            const int link3 = word.Word_Link3_Sub1(&cfg);
            const int skip = word.Get_Sub(&cfg, word.Get_Cursor1());  // the blank head word
            Put_Result(std::string("answers ") + std::to_string(sub3) + std::to_string(sub4) + std::to_string(link3) +
                       std::to_string(skip) + " kind " +
                       std::to_string(static_cast<int>(word.Word_Link1_Sub(&cfg, nullptr, nullptr))));
        }
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Result_Lines(r), (std::vector<std::string>{"answers 0110 kind 0", "answers 0110 kind 0"}));
    EXPECT_EQ(tvtest::Progress_Lines(r),
              "mode P\n"
              "mode T\n"
              "  WordAsm::Word_Link2_Sub2 : \n"
              "  WordAsm::Word_Link2_Sub2 : \n"
              "  WordAsm::Word_Link3_Sub1 : \n"
              "  WordAsm::Get_Sub : \n");
}

}  // namespace
