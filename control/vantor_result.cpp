// The run's call tree and cross-program result files, written through the
// driver of the named program at the end of the program analysis mode. Every
// file is made afresh in the working folder and checked when it is closed: a
// file that cannot be opened or whose bytes do not all reach it ends the run
// with the writer's line number.
#include "control/vantor.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "model/excel.h"
#include "model/word_linkage1.h"
#include "platform/files.h"

namespace {

const char* const kModule = "vantor";

}  // namespace

const std::string& Vantor::Program_Title() const {
    static const std::string none;
    return pgm_info != nullptr ? *pgm_info->Get_Title() : none;
}

void Vantor::Write_List_File(Result_File& out, int line, const char* name,
                             void (Word_Linkage1::*print)(int, std::ostream&, const void*)) {
    out.Open(*lk_p1.files, kModule, line, name);
    (wl1_p.*print)(2, out, nullptr);
    out.Close();
}

namespace {

// An output stream into a work file, in blocks of its own buffer, that counts
// the bytes written; a write that fails ends the run with the message of the
// given line.
class Work_File_Buf : public std::streambuf {
public:
    Work_File_Buf(platform::Work_File& file, std::size_t& written, int line) : file_(file), written_(written), line_(line) {
        setp(block_, block_ + sizeof block_);
    }
    ~Work_File_Buf() override { sync(); }

protected:
    int_type overflow(int_type ch) override {
        sync();
        if (ch != traits_type::eof()) sputc(traits_type::to_char_type(ch));
        return traits_type::not_eof(ch);
    }
    int sync() override {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        if (n != 0 && !file_.Write(block_, n)) Fatal_Write(kModule, line_, "work file of pgmana20.dat");
        written_ += n;
        setp(block_, block_ + sizeof block_);
        return 0;
    }

private:
    platform::Work_File& file_;
    std::size_t& written_;
    int line_;
    char block_[4096];
};

// The drawing-script writer of pgmana20.dat: box height 2, box width 1,
// horizontal gap 2, vertical gap 1, as the PERFORM trees of the programs are
// drawn. Its header line goes out at once.
Excel Pgmana20_Writer(const Common_Link1* lk, std::ostream& out) { return Excel(lk, out, 2, 1, 2, 1); }

}  // namespace

void Vantor::Make_Pgm_Tree(Common_Link1* lk) {
    // No program is analysed any more: the analysed programs wait for
    // pgmana15.dat, and neither their texts, nor the listing of the working
    // folder's thousands of result files, nor the block left for the next
    // result file stay while the tree is drawn and the few last files made.
    wl1_p.Put_Away_Names();
    lk->files->Free_Listings_And_Blocks();
    // The tree is drawn now, in the order the relations were merged, and only
    // its script waits for pgmana20.dat: the tree itself is never held whole.
    if (!pgm_tree_script.Open() || !pgm_tree_script.Empty()) Fatal_Write(kModule, 271, "work file of pgmana20.dat");
    {
        pgm_tree_script_size = 0;
        Work_File_Buf buf(pgm_tree_script, pgm_tree_script_size, 271);
        std::ostream script(&buf);
        Excel excel = Pgmana20_Writer(lk, script);
        // The relations come from their work file one at a time into the table.
        Call_Table relations;
        wl1_p.For_Each_Pgm_Relation([&relations](const Pgm_Node2& relation, std::int32_t) { relations.Add(relation); });
        Draw_Call_Tree(&excel, relations, pgm_name, Program_Title(), pgm_control);
    }
    pgm_tree_drawn = true;
    wl1_p.Put_Away();
}

void Vantor::Write_Pgmana04(Common_Link1*) {
    out_pgmana04.Open(*lk_p1.files, kModule, 178, "pgmana04.dat");
    out_pgmana04 << Text_Of(lk_p1.pgm_name) << '\t' << Program_Title() << "\n";
    // Every later file lists the run's relations sorted.
    wl1_p.Sort_All(1);
    out_pgmana04.Close();
}

void Vantor::Write_Pgmana05(Common_Link1*) {
    Write_List_File(out_pgmana05, 187, "pgmana05.dat", &Word_Linkage1::Print_Dcb_List2);
}

void Vantor::Write_Pgmana06(Common_Link1*) {
    out_pgmana06.Open(*lk_p1.files, kModule, 194, "pgmana06.dat");
    // The relations are still in the order pgmana04.dat's writer sorted them in.
    wl1_p.Print_Pgm_List2(2, out_pgmana06);
    out_pgmana06.Close();
}

void Vantor::Write_Pgmana07(Common_Link1*) {
    Write_List_File(out_pgmana07, 202, "pgmana07.dat", &Word_Linkage1::Print_Copy_List2);
}

void Vantor::Write_Pgmana08(Common_Link1*) {
    Write_List_File(out_pgmana08, 209, "pgmana08.dat", &Word_Linkage1::Print_Map_List2);
}

void Vantor::Write_Pgmana09(Common_Link1*) {
    Write_List_File(out_pgmana09, 216, "pgmana09.dat", &Word_Linkage1::Print_Display_List2);
}

void Vantor::Write_Pgmana15(Common_Link1*) {
    Write_List_File(out_pgmana15, 261, "pgmana15.dat", &Word_Linkage1::Print_Name_List);
}

void Vantor::Write_Run_Files(Common_Link1* lk) {
    Write_Pgmana04(lk);
    Write_Pgmana05(lk);
    Write_Pgmana06(lk);
    Write_Pgmana07(lk);
    Write_Pgmana08(lk);
    Write_Pgmana09(lk);
    Write_Pgmana15(lk);
    Write_Pgmana20(lk);
}

void Vantor::Write_Pgmana20(Common_Link1* lk) {
    out_pgmana20.Open(*lk_p1.files, kModule, 271, "pgmana20.dat");
    if (pgm_tree_drawn) {
        if (!pgm_tree_script.Start_Reading()) Fatal_Write(kModule, 271, "work file of pgmana20.dat");
        char block[4096];
        std::size_t copied = 0;
        while (const std::size_t n = pgm_tree_script.Read(block, sizeof block)) {
            out_pgmana20.write(block, static_cast<std::streamsize>(n));
            copied += n;
        }
        // A script that does not come back whole is never taken for the tree's.
        if (copied != pgm_tree_script_size) Fatal_Write(kModule, 271, "work file of pgmana20.dat");
    } else {
        // No tree was made: the script's header alone.
        Pgmana20_Writer(lk, out_pgmana20);
    }
    out_pgmana20.Close();
}

void Vantor::Write_Pgmana0x(Common_Link1*) {
    out_pgmana0x.Open(*lk_p1.files, kModule, 251, "pgmana0x.dat");
    out_pgmana0x << "  分析プログラム　: " << '\t' << Text_Of(lk_p1.pgm_name) << '\t' << Program_Title() << "\n";
    wl1_p.Print_All(2, out_pgmana0x);
    out_pgmana0x.Close();
}
