// The program's PERFORM TREE as an RFFlow chart (PGMApgmana14.flo): a tree of a
// main line and one performed range, drawn in a working folder that holds our
// own chart template.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/common1.h"
#include "frontend/word.h"
#include "model/perform_node.h"
#include "model/word_linkage2.h"
#include "platform/files.h"
#include "tests/support/run_child.h"

namespace {

std::int32_t Word_At(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(u);
}

TEST(WordChart, ThePerformTreeAsAChartFile) {
    tvtest::WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
    dir.write("ENVDEF1.DAT",
              "EXEC_INFO1_MODE P\nFILE_INFO1_WARNING_FILE WARNING.DAT\nCOPY_CROSS_REFERENCE_FILE COPYCROSS.DAT\n\n");
    for (const char* name : {"WORDDEF.DAT", "PGMNAME.DAT", "COPYNAME.DAT", "COPYCROSS.DAT"}) dir.write(name, "");
    const tvtest::Child_Result r = tvtest::Run_Child(dir, "", [] {
        platform::File_System files;
        Common_Link1 lk(files);
        const std::string name = "PGMA";
        lk.pgm_name = &name;
        Word_Linkage2 lists;
        T_Tree_List_Save<Perform_Node2>& tree = *lists.Get_Perform_Tree();
        Perform_Node2 main_line, range;
        main_line.Set_From(10, 10, nullptr);
        main_line.Set_Thru(40, 40);
        range.Set_From(50, 50, nullptr);
        range.Set_Thru(60, 60);
        auto* top = tree.Add(nullptr, &main_line);
        tree.Add(top, &range);
        top->Calc_Width(0);
        Word word(&lk, &lists);
        word.Write_Pgmana14(&lk);
        tvtest::Put_Result(lk.start_date);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string tmpl = dir.read("rfflowcon.dat");
    const std::string chart = dir.read("PGMApgmana14.flo");
    ASSERT_GT(chart.size(), tmpl.size());
    EXPECT_EQ(chart.substr(0, 8), tmpl.substr(0, 8));
    EXPECT_EQ(chart.substr(16, tmpl.size() - 16), tmpl.substr(16));
    // The title, two boxes and the line between them; no label without UNTIL.
    EXPECT_EQ(Word_At(chart, 12), 5);
    const std::string prefix = "{}\\c1 \\s5 ";
    const std::string zero(1, '\0');
    // The date's line feed (it ends the result line here) stays one byte.
    const std::string date = r.result.substr(0, r.result.size() - 1);
    const std::string texts = zero + prefix + "PGMA  " + date + zero + prefix + "0\\n1 10 \\n1 \\n1 40 " + zero +
                              prefix + "0\\n1 50 \\n1 \\n1 60 " + zero;
    EXPECT_EQ(chart.substr(tmpl.size() + 4 * 160), texts);
    EXPECT_EQ(Word_At(chart, 8), static_cast<std::int32_t>(texts.size()));
}

}  // namespace
