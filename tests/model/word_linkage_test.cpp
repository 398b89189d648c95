// The two list sets: one program's result lists (Word_Linkage2) and the lists a
// run gathers across its programs (Word_Linkage1), with the CALL level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/name_pgm_node.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "model/word_linkage1.h"
#include "model/word_linkage2.h"
#include "platform/files.h"
#include "tests/model/var_node_test_items.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::crlf;

// The configuration object of a small working folder: the merges take the
// current program's name from it, the title passes its name tables.
class Run_Config {
public:
    Run_Config() {
        dir.write("ENVDEF1.DAT", crlf("EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\n"
                                      "COPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n"));
        dir.write("WORDDEF.DAT", "");
        dir.write("COPYCROSS.DAT", "");
        dir.write("COPYNAME.DAT", crlf("MAPA,受注画面\n"));
        dir.write("PGMNAME.DAT", crlf("PGMA,C,Y,,,,受注入力\nPGMB,C,Y,,,,請求\nPGMC,C,Y,,,,元帳\n"));
        In_Folder here(dir);
        cfg = std::make_unique<Common_Link1>(files);
    }
    ~Run_Config() {
        In_Folder here(dir);
        cfg.reset();
    }
    // Makes the named program the current one, as run control does.
    Common_Link1* For(const std::string& program) {
        name = program;
        cfg->pgm_name = &name;
        return cfg.get();
    }

private:
    // The configuration object reads and writes its files in the current folder.
    struct In_Folder {
        explicit In_Folder(const tvtest::WorkDir& d) {
            char buf[4096];
            old = ::getcwd(buf, sizeof buf) != nullptr ? buf : ".";
            EXPECT_EQ(::chdir(d.path().c_str()), 0);
        }
        ~In_Folder() { EXPECT_EQ(::chdir(old.c_str()), 0); }
        In_Folder(const In_Folder&) = delete;
        std::string old;
    };

    tvtest::WorkDir dir;
    platform::File_System files;
    std::unique_ptr<Common_Link1> cfg;
    std::string name;
};

// The node counts of a list, in list order.
template <class T>
std::vector<int> Node_Counts(T_List<T>& list) {
    std::vector<int> counts;
    for (auto* n : list.Nodes()) counts.push_back(n->count);
    return counts;
}

template <class F>
std::string Printed(F&& print) {
    std::ostringstream out;
    print(out);
    return out.str();
}

// ------------------------------------------------------------ one program's lists

TEST(WordLinkage2, EveryListIsEmptyUnderItsName) {
    Word_Linkage2 wl;
    struct Case {
        std::string name;
        const std::string& actual;
        bool empty;
    };
    const Case cases[] = {
        {"ACCEPT  LIST", wl.Get_Accept_List()->Get_Name(), wl.Get_Accept_List()->Is_Empty()},
        {"COPY LIST", wl.Get_Copy_List()->Get_Name(), wl.Get_Copy_List()->Is_Empty()},
        {"DCB  LIST", wl.Get_Dcb_List()->Get_Name(), wl.Get_Dcb_List()->Is_Empty()},
        {"DISPLAY LIST", wl.Get_Display_List()->Get_Name(), wl.Get_Display_List()->Is_Empty()},
        {"ENTRY LIST", wl.Get_Entry_List()->Get_Name(), wl.Get_Entry_List()->Is_Empty()},
        {"LABEL LIST", wl.Get_Label_List()->Get_Name(), wl.Get_Label_List()->Is_Empty()},
        {"LITERAL LIST", wl.Get_Literal_List()->Get_Name(), wl.Get_Literal_List()->Is_Empty()},
        {"MAP LIST", wl.Get_Map_List()->Get_Name(), wl.Get_Map_List()->Is_Empty()},
        {"MAP LIST2", wl.Get_Map_List2()->Get_Name(), wl.Get_Map_List2()->Is_Empty()},
        {"PERFORM LIST", wl.Get_Perform_List()->Get_Name(), wl.Get_Perform_List()->Is_Empty()},
        {"PERFORM TREE", wl.Get_Perform_Tree()->Get_Name(), wl.Get_Perform_Tree()->Get_Node_Count() == 0},
        {" ", wl.Get_Flow_List()->Get_Name(), wl.Get_Flow_List()->Is_Empty()},
        {"SUB-PROG LIST", wl.Get_Sub_Prog_List()->Get_Name(), wl.Get_Sub_Prog_List()->Is_Empty()},
        {"SUB-PROG LIST2", wl.Get_Sub_Prog_List2()->Get_Name(), wl.Get_Sub_Prog_List2()->Is_Empty()},
        {" ", wl.Get_Report_List()->Get_Name(), wl.Get_Report_List()->Is_Empty()},
        {" ", wl.Get_Screen_List()->Get_Name(), wl.Get_Screen_List()->Is_Empty()},
        {"VAR LIST", wl.Get_Var_List()->Get_Name(), wl.Get_Var_List()->Is_Empty()},
        {"IO AREA POS FROM TO", wl.Get_Io_Area_List()->Get_Name(), wl.Get_Io_Area_List()->Is_Empty()},
        {"linkage AREA POS FROM TO", wl.Get_Linkage_Area_List()->Get_Name(),
         wl.Get_Linkage_Area_List()->Is_Empty()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.name);
        EXPECT_TRUE(c.empty) << c.name;
    }
    // The flow list is the one plain list that owns what it holds.
    EXPECT_TRUE(wl.Get_Flow_List()->Get_Owns_Elements());
    EXPECT_EQ(*wl.Get_Count(), 0);
}

// The literal nodes by name: the first node of a name counts each find, also
// when other code appended to the list in between or sorted it.
TEST(WordLinkage2, LiteralNodesAreFoundByNameWhateverWasAppendedBetween) {
    Word_Linkage2 set;
    T_List_Save<Var_Node>& list = *set.Get_Literal_List();
    const std::string a = "'A'", b = "'B'", c = "'C'";
    auto key = [](const std::string& name) {
        auto k = std::make_unique<Var_Node>();
        k->Set_name(&name);
        return k;
    };
    Var_Node* first_a = set.Find_Add_Literal(key(a).get());
    list.Add_Copy(key(b).get());  // appended without the index
    list.Add_Copy(key(a).get());  // a second node of the same name
    EXPECT_EQ(set.Find_Add_Literal(key(a).get()), first_a);
    Var_Node* first_b = set.Find_Add_Literal(key(b).get());
    EXPECT_EQ(first_b->Name(), b);
    Var_Node* first_c = set.Find_Add_Literal(key(c).get());
    list.Sort(1);
    EXPECT_EQ(set.Find_Add_Literal(key(c).get()), first_c);
    EXPECT_EQ(set.Find_Add_Literal(key(b).get()), first_b);
    std::vector<std::string> rows;
    for (auto* n = list.Get_Head()->next; n != list.Get_Tail(); n = n->next)
        rows.push_back(n->element->Name() + " " + std::to_string(n->count));
    EXPECT_EQ(rows, (std::vector<std::string>{"'A' 2", "'A' 1", "'B' 3", "'C' 2"}));
    list.Clear_And_Delete();
    Var_Node* again = set.Find_Add_Literal(key(a).get());
    EXPECT_EQ(list.Get_Count(), 1);
    EXPECT_EQ(again->Name(), a);
}

TEST(WordLinkage2, TheStatementCounterWrapsAfter256) {
    Word_Linkage2 wl;
    EXPECT_EQ(wl.Count_Up(), 1);
    for (int i = 1; i < 256; ++i) wl.Count_Up();
    EXPECT_EQ(*wl.Get_Count(), 0);
}

TEST(WordLinkage2, EachCallIsListedOnceAndCountedInTheSecondList) {
    vntest::Items items;
    Var_Node* pgmb = items.Literal("'PGMB'");
    Var_Node* rec_a = items.Record("REC-A", 1, 1);
    Var_Node* rec_b = items.Record("REC-B", 1, 1);
    const std::string* call = items.Text("CALL");
    auto statement = [&](Var_Node* parameter) {
        auto p = std::make_unique<Pgm_Node>();
        p->Set_Var(pgmb);
        p->Set_Control(call);
        p->Inc_Count();
        p->Add_Using_Var(parameter);
        return p;
    };
    Word_Linkage2 wl;
    // CALL 'PGMB' USING REC-A twice, then USING REC-B.
    for (Var_Node* parameter : {rec_a, rec_a, rec_b}) {
        auto p = statement(parameter);
        wl.Add_Sub_Prog2(p.get(), 2);
        wl.Add_Sub_Prog(p.get());
        EXPECT_NE(wl.Get_Sub_Prog_List()->Last(), p.get());
    }
    EXPECT_EQ(Node_Counts(*wl.Get_Sub_Prog_List()), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Node_Counts(*wl.Get_Sub_Prog_List2()), (std::vector<int>{2, 1}));
    // The copies take the USING list along.
    EXPECT_EQ(wl.Get_Sub_Prog_List()->Last()->Get_Using_List().First(), rec_b);

    // Merging the statements' list into the second list counts each entry once
    // more, by the same key.
    wl.Merge_Sub_Prog_List2(nullptr, wl.Get_Sub_Prog_List());
    EXPECT_EQ(Node_Counts(*wl.Get_Sub_Prog_List2()), (std::vector<int>{4, 2}));
}

// Three entries of one map: SEND 'MAPA' FROM REC-A twice and FROM REC-B once.
struct Map_Fixture {
    Map_Fixture() {
        Var_Node* mapa = items.Literal("'MAPA'");
        const std::string* send = items.Text("SEND");
        Var_Node* rec_a = items.Record("REC-A", 1, 1);
        for (Var_Node* from : {rec_a, rec_a, items.Record("REC-B", 1, 1)}) {
            auto* m = new Map_Node;
            m->Set_Var(mapa);
            m->Set_Control(send);
            m->Inc_Count();
            m->Add_Var(from);
            list.Add(m);
        }
    }
    vntest::Items items;
    T_List_Save<Map_Node> list;
};

TEST(WordLinkage2, MergingMapsCountsEveryEntryEachTime) {
    Map_Fixture maps;
    Word_Linkage2 wl;
    wl.Merge_Map_List2(nullptr, &maps.list);
    EXPECT_EQ(Node_Counts(*wl.Get_Map_List2()), (std::vector<int>{2, 1}));
    wl.Merge_Map_List2(nullptr, &maps.list);
    EXPECT_EQ(Node_Counts(*wl.Get_Map_List2()), (std::vector<int>{4, 2}));
}

TEST(WordLinkage2, AClearAndItsMergeLeaveExactlyTheGivenEntries) {
    vntest::Items items;
    Word_Linkage2 wl;
    // What the statement analysis left: two entries that the rebuild replaces.
    for (const char* name : {"OLD-1", "OLD-2"}) {
        auto* d = new Display_Node;
        d->Set_Var(items.Record(name, 1, 1));
        wl.Get_Display_List()->Add(d);
    }
    T_List_Save<Display_Node> rebuilt;
    const std::vector<int> counts{3, 1, 2};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto* d = new Display_Node;
        d->Set_Var(items.Record("NEW-" + std::to_string(i), 1, 1));
        rebuilt.Add(d);
        rebuilt.Get_New_Node()->count = counts[i];
    }
    wl.Clear_Display_List();
    EXPECT_TRUE(wl.Get_Display_List()->Is_Empty());
    wl.Merge_Display_List(nullptr, &rebuilt);
    EXPECT_EQ(Node_Counts(*wl.Get_Display_List()), counts);
    EXPECT_NE(wl.Get_Display_List()->First(), rebuilt.First());
    EXPECT_EQ(*wl.Get_Display_List()->First()->Get_Var()->Get_name(), "NEW-0");

    // A list merged with itself gains each entry once; the merge ends.
    wl.Merge_Display_List(nullptr, wl.Get_Display_List());
    EXPECT_EQ(Node_Counts(*wl.Get_Display_List()), (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

TEST(WordLinkage2, ASetGoesWithADeepPerformTreeAndItsFlowNodes) {
    auto wl = std::make_unique<Word_Linkage2>();
    Perform_Node2 element;
    auto* tree = wl->Get_Perform_Tree();
    auto* node = tree->Add(nullptr, &element);
    for (int level = 2; level <= 5; ++level) {
        tree->Add(node, &element);
        node = tree->Add(node, &element);
    }
    EXPECT_EQ(tree->Get_Node_Count(), 9);
    EXPECT_EQ(tree->Get_Max_Level(), 5);
    wl->Get_Flow_List()->Add(new Node_Flow_If);
    wl->Get_Flow_List()->Add(new Node_Flow_Perform);
    wl.reset();  // every node and flow node once (the sanitizer build checks it)
}

TEST(WordLinkage2, PrintAllWritesTheListsInItsOrder) {
    Word_Linkage2 wl;
    EXPECT_EQ(Printed([&](std::ostream& o) { wl.Print_All(2, o); }), "");
    Copy_Node copy;
    copy.Set_Name("CPYA");
    wl.Get_Copy_List()->Add_Copy(&copy);
    vntest::Items items;
    auto* accept = new Accept_Node;
    accept->Set_Var(items.Record("WS-DATE", 1, 1));
    wl.Get_Accept_List()->Add(accept);
    EXPECT_EQ(Printed([&](std::ostream& o) { wl.Print_All(2, o); }),
              "no\t変数\tfrom\n1\tWS-DATE\t\n"
              "no\tcopy\t名称\tcnt\n1\tCPYA\t\t1\n");
}

// ------------------------------------------------------------ the run's lists

TEST(WordLinkage1, TheLimitIsTheLowByteOfTheConfiguredValue) {
    const struct {
        long long configured;
        int limit;
    } cases[] = {{1, 1}, {0, 0}, {255, 255}, {256, 0}, {257, 1}, {-1, 255}, {-256, 0}, {2147483647, 255}};
    for (const auto& c : cases) {
        Word_Linkage1 wl;
        wl.Set_Level_Limit(c.configured);
        EXPECT_EQ(wl.Get_Level_Limit(), c.limit) << c.configured;
    }
}

TEST(WordLinkage1, ALevelBeyondTheLimitIsOver) {
    const struct {
        int level;
        long long limit;
        int over;
    } cases[] = {{1, 1, 0}, {2, 1, 1}, {0, 0, 0}, {1, 0, 1}, {3, 5, 0}, {255, 255, 0}, {256, 255, 1}, {256, -1, 1}};
    for (const auto& c : cases) {
        Word_Linkage1 wl;
        wl.Set_Level_Limit(c.limit);
        for (int i = 0; i < c.level; ++i) wl.Level_Up();
        EXPECT_EQ(wl.Level_Over(), c.over) << c.level << " " << c.limit;
    }
}

TEST(WordLinkage1, TheLevelFollowsTheDriversAndKeepsItsDeepest) {
    Word_Linkage1 wl;
    EXPECT_EQ(wl.Get_Level(), 0u);
    wl.Level_Down();
    EXPECT_EQ(wl.Get_Level(), 0u);
    for (int i = 0; i < 3; ++i) wl.Level_Up();
    wl.Level_Down();
    wl.Level_Down();
    EXPECT_EQ(wl.Get_Level(), 1u);
    EXPECT_EQ(wl.Get_Max_Level(), 3u);

    // With the widest limit, the driver at level 256 is over it, and its going
    // brings its caller back within the limit.
    Word_Linkage1 deep;
    deep.Set_Level_Limit(255);
    for (int i = 0; i < 256; ++i) deep.Level_Up();
    EXPECT_EQ(deep.Level_Over(), 1);
    deep.Level_Down();
    EXPECT_EQ(deep.Get_Level(), 255u);
    EXPECT_EQ(deep.Level_Over(), 0);
    EXPECT_EQ(deep.Get_Max_Level(), 256u);
}

TEST(WordLinkage1, AnalysedProgramsAreKeptInOrderAsGiven) {
    Word_Linkage1 wl;
    String_Node pgma("PGMA"), pgmb("PGMB");
    EXPECT_EQ(wl.Search_Name(&pgma, 1), nullptr);
    wl.Add_Name(&pgma);
    wl.Add_Name(&pgmb);
    wl.Add_Name(&pgma);
    String_Node* found = wl.Search_Name(&pgma, 1);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, &pgma);
    EXPECT_EQ(Printed([&](std::ostream& o) { wl.Print_Name_List(2, o); }), "1\tPGMA\n2\tPGMB\n3\tPGMA\n");
}

TEST(WordLinkage1, ARelationIsHeldPerProgramAndCountsItsEntries) {
    Run_Config run;
    Word_Linkage1 wl;
    T_List_Save<Copy_Node> copies;
    Copy_Node a;
    a.Set_Name("A");
    copies.Add_Copy(&a);
    wl.Merge_Copy_List2(run.For("PGMA"), &copies);
    wl.Merge_Copy_List2(run.For("PGMB"), &copies);
    EXPECT_EQ(Node_Counts(*wl.Get_Copy_List2()), (std::vector<int>{1, 1}));
    // A list that holds the member twice: the relation counts both, whatever
    // the source's own node counts.
    copies.Add_Copy(&a);
    copies.Get_New_Node()->count = 5;
    Word_Linkage1 twice;
    twice.Merge_Copy_List2(run.For("PGMC"), &copies);
    EXPECT_EQ(Node_Counts(*twice.Get_Copy_List2()), (std::vector<int>{2}));
    EXPECT_EQ(twice.Get_Copy_List2()->First()->Get_Program(), "PGMC");
}

TEST(WordLinkage1, CallRelationsAreDistinctByTheirCallWord) {
    Run_Config run;
    vntest::Items items;
    Var_Node* pgmb = items.Literal("'PGMB'");
    T_List_Save<Pgm_Node> calls;
    for (const char* word : {"CALL", "LINK", "CALL"}) {
        Pgm_Node p;
        p.Set_Var(pgmb);
        p.Set_Control(items.Text(word));
        calls.Add_Copy(&p);
    }
    Word_Linkage1 wl;
    wl.Merge_Pgm_List2(run.For("PGMA"), &calls);
    EXPECT_EQ(Node_Counts(*wl.Get_Pgm_List2()), (std::vector<int>{2, 1}));
    EXPECT_EQ(wl.Get_Pgm_List2()->Last()->Get_Control(), "LINK");
}

TEST(WordLinkage1, CallsAndMapsWithoutAnOperandAreOneRelationPerProgram) {
    Run_Config run;
    vntest::Items items;
    // A CALL and a SEND MAP whose operand was never set (a RETURN without
    // TRANSID, a SEND TEXT), in two programs, twice in the second.
    T_List_Save<Pgm_Node> calls;
    Pgm_Node call;
    call.Set_Control(items.Text("CALL"));
    call.Inc_Count();
    calls.Add_Copy(&call);
    T_List_Save<Map_Node> maps;
    Map_Node map;
    map.Set_Control(items.Text("SEND"));
    map.Inc_Count();
    maps.Add_Copy(&map);
    Word_Linkage1 wl;
    for (const char* program : {"PGMA", "PGMB", "PGMB"}) {
        wl.Merge_Pgm_List2(run.For(program), &calls);
        wl.Merge_Map_List2(run.For(program), &maps);
    }
    // Each program keeps its own relation, so the later caller does not lose it.
    EXPECT_EQ(Node_Counts(*wl.Get_Pgm_List2()), (std::vector<int>{1, 2}));
    EXPECT_EQ(wl.Get_Pgm_List2()->First()->Get_Program(), "PGMA");
    EXPECT_EQ(wl.Get_Pgm_List2()->Last()->Get_Program(), "PGMB");
    EXPECT_EQ(Node_Counts(*wl.Get_Map_List2()), (std::vector<int>{1, 2}));
    EXPECT_EQ(wl.Get_Map_List2()->First()->Get_Program(), "PGMA");
    EXPECT_EQ(wl.Get_Map_List2()->Last()->Get_Program(), "PGMB");
}

// ------------------------------------------------------------ a run of two programs

// One program's lists as its analysis leaves them.
struct Program_Fixture {
    vntest::Items items;
    Word_Linkage2 analysis;
    Word_Linkage2 condensed;

    Var_Node* literal(const std::string& written) { return items.Literal(written); }

    void Accept(Var_Node* item, const char* from) {
        auto* a = new Accept_Node;
        a->Set_Var(item);
        a->Set_From(items.Text(from));
        analysis.Get_Accept_List()->Add(a);
    }
    void Copy(const char* member) {
        Copy_Node key;
        key.Set_Name(member);
        analysis.Get_Copy_List()->Add_Copy_Or_Count(&key, 1);
    }
    void File(const char* name, const char* dd, char mode, int record_length) {
        auto* d = new Dcb_Node;
        d->Set_Internal_Name(items.Text(name));
        d->Set_Dd_Name(items.Text(dd));
        d->Set_Mode(mode);
        d->Set_Record_Length1(record_length);
        analysis.Get_Dcb_List()->Add(d);
    }
    void Display(Var_Node* operand) {
        auto* d = new Display_Node;
        d->Set_Var(operand);
        d->Inc_Count();
        analysis.Get_Display_List()->Add(d);
    }
    void Send_Map(Var_Node* map, Var_Node* mapset, Var_Node* from) {
        auto* m = new Map_Node;
        m->Set_Var(map);
        m->Set_Mapset(mapset);
        m->Add_Var(from);
        m->Set_Control(items.Text("SEND"));
        m->Inc_Count();
        analysis.Get_Map_List()->Add(m);
    }
    void Call(const char* word, Var_Node* callee) {
        Pgm_Node p;
        p.Set_Var(callee);
        p.Set_Control(items.Text(word));
        p.Inc_Count();
        analysis.Add_Sub_Prog2(&p, 2);
        analysis.Add_Sub_Prog(&p);
    }

    // What the per-program driver does after the analysis: the three lists
    // merged as they stand, the DISPLAY, MAP and SUB-PROG lists condensed into
    // the second set (with the literals moved into their operands), the maps
    // and calls titled, the calls sorted, and each merged in turn.
    void Merge_Into(Word_Linkage1& run, Common_Link1* cfg) {
        String_Node name(*cfg->pgm_name);
        ASSERT_EQ(run.Search_Name(&name, 1), nullptr);
        run.Add_Name(&name);
        run.Merge_Accept_List2(cfg, analysis.Get_Accept_List());
        run.Merge_Copy_List2(cfg, analysis.Get_Copy_List());
        run.Merge_Dcb_List2(cfg, analysis.Get_Dcb_List());
        {
            T_List<Display_Node> handled;
            analysis.Get_Display_List()->Append_Absent(1, handled, condensed.Get_Display_List());
        }
        run.Merge_Display_List2(cfg, condensed.Get_Display_List());
        {
            T_List<Map_Node> handled;
            analysis.Get_Map_List()->Append_Absent(1, handled, condensed.Get_Map_List());
        }
        condensed.Get_Map_List()->Set_Title(cfg->copy_name_table.get());
        run.Merge_Map_List2(cfg, condensed.Get_Map_List());
        {
            T_List<Pgm_Node> handled;
            analysis.Get_Sub_Prog_List()->Append_Absent(1, handled, condensed.Get_Sub_Prog_List());
        }
        condensed.Get_Sub_Prog_List()->Sort(1);
        condensed.Get_Sub_Prog_List()->Set_Title(cfg->pgm_name_table.get());
        run.Merge_Pgm_List2(cfg, condensed.Get_Sub_Prog_List());
    }
};

// The same listings whether the run keeps its relations in memory or puts each
// program's away into the work files once it is merged.
class WordLinkageRun : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(InMemoryAndInWorkFiles, WordLinkageRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "InWorkFiles" : "InMemory");
                         });

TEST_P(WordLinkageRun, TwoProgramsMergeIntoTheRunsListings) {
    Run_Config run_config;
    Word_Linkage1 run;
    run.Use_Work_Files(GetParam());

    // PGMA: MOVE 'HELLO' TO WS-X, MOVE 'PGMC' TO WS-PGM; ACCEPT WS-X FROM DATE;
    // COPY CPYA twice and CPYB; file FILE-A opened for input; DISPLAY 'HELLO'
    // and DISPLAY WS-X; SEND MAP('MAPA') MAPSET('SETA') FROM(WS-X);
    // CALL 'PGMB' twice, CALL WS-PGM and CALL 'PGMA'.
    Program_Fixture a;
    Var_Node* ws_x = a.items.Record("WS-X", 1, 5);
    Var_Node* ws_pgm = a.items.Record("WS-PGM", 6, 8);
    Var_Node* hello_a = a.literal("'HELLO'");
    a.items.Move(hello_a, ws_x);
    a.items.Move(a.literal("'PGMC'"), ws_pgm);
    a.Accept(ws_x, "DATE");
    a.Copy("CPYA");
    a.Copy("CPYA");
    a.Copy("CPYB");
    a.File("FILE-A", "DDA", 'I', 80);
    a.Display(hello_a);
    a.Display(ws_x);
    a.Send_Map(a.literal("'MAPA'"), a.literal("'SETA'"), ws_x);
    Var_Node* pgmb = a.literal("'PGMB'");
    a.Call("CALL", pgmb);
    a.Call("CALL", pgmb);
    a.Call("CALL", ws_pgm);
    a.Call("CALL", a.literal("'PGMA'"));
    a.Merge_Into(run, run_config.For("PGMA"));
    run.Put_Away();

    // PGMB, analysed next as PGMA's callee: COPY CPYA; FILE-A opened for output;
    // DISPLAY 'HELLO'; EXEC CICS LINK PROGRAM('PGMC').
    Program_Fixture b;
    b.Copy("CPYA");
    b.File("FILE-A", "DDB", 'O', 0);
    b.Display(b.literal("'HELLO'"));
    b.Call("LINK", b.literal("'PGMC'"));
    b.Merge_Into(run, run_config.For("PGMB"));
    run.Put_Away();
    // No program follows: the names wait for their file too.
    run.Put_Away_Names();

    // The run's writers sort with key 1 and print in mode 2.
    run.Sort_All(1);
    auto print = [&](void (Word_Linkage1::*list)(int, std::ostream&, const void*)) {
        return Printed([&](std::ostream& o) { (run.*list)(2, o, nullptr); });
    };
    EXPECT_EQ(print(&Word_Linkage1::Print_Dcb_List2),
              "no\t内部名\tdd 名\trecfm\tMACRF\tレコード長1\tレコード長2\tブロック長1\tブロック長2\tmode\tprogram\n"
              "1\tFILE-A\tDDA\t\t\t80\t0\t0\t0\tI  \tPGMA\n"
              "2\tFILE-A\tDDB\t\t\t0\t0\t0\t0\t  O\tPGMB\n");
    EXPECT_EQ(print(&Word_Linkage1::Print_Pgm_List2),
              "no\t変数\tリテラル\tCONTROL\t名称\tprogram\tcnt\n"
              "1\tWS-PGM\t\tCALL\t\tPGMA\t1\n"
              "2\t'PGMA'\tPGMA\xFF\tCALL\t受注入力\tPGMA\t1\n"
              "3\t'PGMB'\tPGMB\tCALL\t請求\tPGMA\t1\n"
              "4\t'PGMC'\tPGMC\tLINK\t元帳\tPGMB\t1\n"
              "5\tWS-PGM\tPGMC\tCALL\t元帳\tPGMA\t1\n");
    // The COPY relations count entries, not statements: CPYA stands once in
    // PGMA's COPY LIST. No title yet: the merges see the lists before the
    // program's post-processing titles them.
    EXPECT_EQ(print(&Word_Linkage1::Print_Copy_List2),
              "no\tcopy\t名称\tprogram\tcnt\n"
              "1\tCPYA\t\tPGMA\t1\n"
              "2\tCPYA\t\tPGMB\t1\n"
              "3\tCPYB\t\tPGMA\t1\n");
    EXPECT_EQ(print(&Word_Linkage1::Print_Map_List2),
              "no\tMAP\tリテラル\tMAPSET\tCONTROL\t名称\tprogram\tcnt\n"
              "1\t'MAPA'\tMAPA\t'SETA'\tSEND\t受注画面\tPGMA\t1\n");
    EXPECT_EQ(print(&Word_Linkage1::Print_Display_List2),
              "no\t変数\tリテラル\tprogram\tcnt\n"
              "1\tWS-X\t\tPGMA\t1\n"
              "2\t'HELLO'\tHELLO\tPGMA\t1\n"
              "3\t'HELLO'\tHELLO\tPGMB\t1\n"
              "4\tWS-X\tHELLO\tPGMA\t1\n");
    EXPECT_EQ(print(&Word_Linkage1::Print_Name_List), "1\tPGMA\n2\tPGMB\n");
    EXPECT_EQ(print(&Word_Linkage1::Print_Name_List), "1\tPGMA\n2\tPGMB\n");  // back after the print
    // The whole-set dump: the six lists in the order of the sort, ACCEPT first.
    EXPECT_EQ(print(&Word_Linkage1::Print_All),
              "   no\t                変数\t                from\t   program\n1\tWS-X\tDATE\tPGMA\n" +
                  print(&Word_Linkage1::Print_Copy_List2) + print(&Word_Linkage1::Print_Dcb_List2) +
                  print(&Word_Linkage1::Print_Display_List2) + print(&Word_Linkage1::Print_Map_List2) +
                  print(&Word_Linkage1::Print_Pgm_List2));
    // The ACCEPT relation is gathered too, though no file shows it.
    ASSERT_EQ(run.Get_Accept_List2()->Get_Count(), 1);
    EXPECT_EQ(run.Get_Accept_List2()->First()->Get_Variable(), "WS-X");
    EXPECT_EQ(run.Get_Accept_List2()->First()->Get_From(), "DATE");
}

}  // namespace
