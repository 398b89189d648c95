// The per-program result files of the word object: one writer per file kind.
// A file is named after the program being analysed (the configuration's current
// program name) followed directly by its suffix, in the working folder; it is
// made afresh, and its lines end with CR LF. The layouts are the print modes of
// the lists' element classes, so a writer only chooses the lists and the modes;
// the few headings of their own are written here.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/common1.h"
#include "foundation/result_file.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "frontend/word.h"
#include "model/excel.h"
#include "model/node1_basis.h"
#include "model/perform_node.h"
#include "model/report_node.h"
#include "model/word_linkage2.h"

namespace {

const char* const kModule = "word";

// The stream of the program's files: the files are written one after the
// other, and setting up a stream costs more than many a small file's bytes.
Result_File& Program_File() {
    static Result_File out;
    return out;
}

// Opens the program's file with the suffix (a file that cannot be made ends the
// run with the writer's line), lets the writer fill it and closes it.
template <class Body>
void Write_Result_File(Common_Link1* cfg, int line, const char* suffix, Body&& body) {
    Result_File& out = Program_File();
    out.Open(*cfg->files, kModule, line, Text_Of(cfg->pgm_name) + suffix);
    body(out);
    out.Close();
}

// The same for a file of data-flow description blocks: the calls, files and
// maps of a program often pass the same storage, whose block is written again
// as it came out the first time (Flow_Block_Reuse).
template <class Body>
void Write_Block_File(Common_Link1* cfg, int line, const char* suffix, Body&& body) {
    Flow_Block_Reuse reuse;
    Write_Result_File(cfg, line, suffix, body);
}

// The program's VAR LIST as the auxiliary argument of the description modes.
T_List<Var_Node>* Var_List_Of(Word_Linkage2* lists) { return lists->Get_Var_List(); }

// The description reports of the files, of the maps as the statements recorded
// them (MAP LIST2) and of the screens, in the given modes, over the VAR LIST.
void Put_File_Map_Screen_Descriptions(std::ostream& out, Word_Linkage2* lists, int dcb_mode, int map_mode,
                                      int screen_mode) {
    T_List<Var_Node>* vars = Var_List_Of(lists);
    lists->Get_Dcb_List()->Print(dcb_mode, out, vars);
    lists->Get_Map_List2()->Print(map_mode, out, vars);
    lists->Get_Screen_List()->Print(screen_mode, out, vars);
}

// The words of the reserved-word listing, by their places in the table's
// order: the places of the table's words are set once, when the listing first
// walks the table, and the places of the words with the switch 'Y' (listed
// whatever their counts) are kept. The table does not change once it is
// loaded; a table of other elements (or more of them) has its places set
// afresh, as its own elements come without one.
struct Listing_Places {
    const Word_Reserve* first = nullptr;
    const Word_Reserve* last = nullptr;
    std::size_t size = 0;
    std::vector<std::uint64_t> always;  // a bit for every place of a word with the switch 'Y'
    std::vector<std::uint64_t> listed;  // the places of one listing
};

Listing_Places& Places() {
    static Listing_Places places;
    return places;
}

bool Places_Set(const Listing_Places& places, const std::vector<Word_Reserve*>& words) {
    return places.size == words.size() && places.first == words.front() && places.last == words.back() &&
           words.front()->listing_place == 0 && words.back()->listing_place == words.size() - 1;
}

void Set_Places(Listing_Places& places, const std::vector<Word_Reserve*>& words) {
    places.first = words.front();
    places.last = words.back();
    places.size = words.size();
    places.always.assign((words.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i]->listing_place = static_cast<std::uint32_t>(i);
        if (words[i]->Get_Print_Sw() == 'Y') places.always[i / 64] |= std::uint64_t{1} << (i % 64);
    }
}

// The rows of the listed words (Word_Reserve::Is_Listed in mode 1) in the
// order of words. The table's counts are this program's alone (the words
// the program before counted were reset with it), so that only the words the
// program counted can hold one: the listed words are those of the switch 'Y'
// and the counted ones with the switch blank.
void Put_Listed_Words(std::ostream& out, const std::vector<Word_Reserve*>& words,
                      const std::vector<Word_Reserve*>& counted) {
    Listing_Places& places = Places();
    bool set_now = !Places_Set(places, words);
    if (set_now) Set_Places(places, words);
    places.listed = places.always;
    for (std::size_t i = 0; i < counted.size(); ++i) {
        const Word_Reserve* w = counted[i];
        const std::uint32_t place = w->listing_place;
        if (place < words.size() && words[place] == w) {
            places.listed[place / 64] |= std::uint64_t{1} << (place % 64);
        } else if (!set_now) {
            // A word whose place is not the one set: the places are set
            // afresh and the counted words looked at again.
            Set_Places(places, words);
            set_now = true;
            places.listed = places.always;
            i = static_cast<std::size_t>(-1);
        }
        // A word that is not in the table at all has no row.
    }
    // The rows go together in a block of their own and out in one piece.
    char block[4096];
    char* at = block;
    Row_Out put(out);
    for (std::size_t k = 0; k < places.listed.size(); ++k) {
        for (std::uint64_t bits = places.listed[k]; bits != 0; bits &= bits - 1) {
            const Word_Reserve* w = words[k * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            if (!w->Is_Listed(1)) continue;
            if (static_cast<std::size_t>(block + sizeof block - at) < w->Row_Room()) {
                put << std::string_view(block, static_cast<std::size_t>(at - block));
                at = block;
                if (w->Row_Room() > sizeof block) {
                    std::string row;
                    w->Append_Row(row);
                    put << row;
                    continue;
                }
            }
            at = w->Put_Row(at);
        }
    }
    put << std::string_view(block, static_cast<std::size_t>(at - block));
}

const char* const kStarLine = "*  ***************************************************** *";

// The two heading lines of the program's name and description: neither ends its
// line, so the star line after them continues the description's line.
void Put_Program_Lines(std::ostream& out, Common_Link1* cfg, const std::string* description) {
    out << "*  program : " << Text_Of(cfg->pgm_name) << "           * ";
    out << "*          : " << Text_Of(description) << "           *";
}

}  // namespace

void Word::Write_Pgmana03(Common_Link1* cfg) {
    Write_Result_File(cfg, 6461, "pgmana03.dat", [&](std::ostream& out) {
        // Every data item, then the literal nodes that carry a level or an OCCURS
        // count; the list only borrows them.
        T_List<Var_Node> items;
        for (Var_Node* v : lists->Get_Var_List()->Elements()) items.Add(v);
        for (Var_Node* v : lists->Get_Literal_List()->Elements()) {
            if (v->Get_level() != 0 || v->Get_occurs() != 0) items.Add(v);
        }
        items.Print(5, out);
    });
}

void Word::Write_Pgmana04(Common_Link1* cfg) {
    Write_Result_File(cfg, 6499, "pgmana04.dat", [&](std::ostream& out) {
        Row_Out put(out);
        put << Text_Of(cfg->pgm_name) << '\t' << Text_Of(description);
        for (std::int32_t n : {cnt_line, cnt_all_line, cnt_comment, cnt_all_comment, cnt_label, cnt_all_label,
                               cnt_variable, cnt_all_variable}) {
            put << '\t' << n;
        }
        put << '\n';
    });
}

void Word::Write_Pgmana05(Common_Link1* cfg) {
    Write_Result_File(cfg, 6523, "pgmana05.dat", [&](std::ostream& out) { lists->Get_Dcb_List()->Print(2, out); });
}

void Word::Write_Pgmana06(Common_Link1* cfg) {
    Write_Result_File(cfg, 6532, "pgmana06.dat",
                      [&](std::ostream& out) { lists->Get_Sub_Prog_List()->Print(2, out); });
}

void Word::Write_Pgmana07(Common_Link1* cfg) {
    Write_Result_File(cfg, 6541, "pgmana07.dat", [&](std::ostream& out) { lists->Get_Copy_List()->Print(2, out); });
}

void Word::Write_Pgmana08(Common_Link1* cfg) {
    Write_Result_File(cfg, 6550, "pgmana08.dat", [&](std::ostream& out) { lists->Get_Map_List()->Print(2, out); });
}

void Word::Write_Pgmana09(Common_Link1* cfg) {
    Write_Result_File(cfg, 6559, "pgmana09.dat", [&](std::ostream& out) {
        lists->Get_Display_List()->Print(2, out, Var_List_Of(lists));
    });
}

void Word::Write_Pgmana12(Common_Link1* cfg) {
    // The output side: files opened for update or output, SEND maps, screens.
    Write_Block_File(cfg, 6720, "pgmana12.dat",
                      [&](std::ostream& out) { Put_File_Map_Screen_Descriptions(out, lists, 101, 102, 101); });
}

void Word::Write_Pgmana15(Common_Link1* cfg) {
    Write_Result_File(cfg, 6760, "pgmana15.dat", [&](std::ostream& out) {
        // The table's Print in mode 1, over its array of elements: the rows of
        // the words with the switch 'Y' and of the words this program counted,
        // in the table's order.
        const std::vector<Word_Reserve*>& words = cfg->reserve_word_table->In_Order();
        if (words.empty()) return;
        words.front()->print_header(1, out, nullptr);
        Put_Listed_Words(out, words, counted_words);
    });
}

void Word::Write_Pgmana16(Common_Link1* cfg) {
    Write_Result_File(cfg, 6769, "pgmana16.dat", [&](std::ostream& out) {
        T_List<Var_Node>* vars = Var_List_Of(lists);
        lists->Get_Dcb_List()->Print(102, out, vars);
        lists->Get_Report_List()->Print(102, out, vars);
        lists->Get_Screen_List()->Print(102, out, vars);
    });
}

void Word::Write_Pgmana17(Common_Link1* cfg) {
    Write_Block_File(cfg, 6780, "pgmana17.dat", [&](std::ostream& out) {
        lists->Get_Sub_Prog_List2()->Print(101, out, Var_List_Of(lists));
    });
}

void Word::Write_Pgmana18(Common_Link1* cfg) {
    Write_Block_File(cfg, 6789, "pgmana18.dat", [&](std::ostream& out) {
        lists->Get_Entry_List()->Print(2, out, Var_List_Of(lists));
    });
}

void Word::Write_Pgmana19(Common_Link1* cfg) {
    // The input side: files opened for input, RECEIVE maps, screens.
    Write_Block_File(cfg, 6798, "pgmana19.dat",
                      [&](std::ostream& out) { Put_File_Map_Screen_Descriptions(out, lists, 103, 101, 103); });
}

void Word::Write_Pgmana20(Common_Link1* cfg) {
    // The drawing script of the PERFORM tree.
    Write_Result_File(cfg, 6810, "pgmana20.dat", [&](std::ostream& out) {
        // Box height 2, box width 1, horizontal gap 2, vertical gap 1: the sizes
        // of the run's call-tree script.
        Excel excel(cfg, out, 2, 1, 2, 1);
        lists->Get_Perform_Tree()->Print_Flow(2, &excel, nullptr);
    });
}

void Word::Write_Pgmana0y(Common_Link1* cfg) {
    Write_Result_File(cfg, 6989, "pgmana0y.dat", [&](std::ostream& out) {
        lists->Get_Var_List()->Print(14, out);
        lists->Get_Literal_List()->Print(15, out);
    });
}

// ---------------------------------------------------------------- files no run writes

void Word::Write_Pgmana01(Common_Link1* cfg) {
    Write_Result_File(cfg, 6415, "pgmana01.dat", [&](std::ostream& out) {
        out << kStarLine << "\n";
        out << "*  program 分析資料   100 %の精度は保証しない                 *\n";
        out << "*  作成日  : " << cfg->start_date << "           *\n";
        Put_Program_Lines(out, cfg, description);
        out << kStarLine << "\n";
        out << "          program  spec  \n";
        out << "\n";
        out << " LINE        : " << cnt_line << "   " << " ALL LINE    : " << cnt_all_line << "   "
            << " COMMENT     : " << cnt_comment << "   " << " ALL COMMENT : " << cnt_all_comment << "   "
            << " LABEL       : " << cnt_label << "   " << " ALL LABEL   : " << cnt_all_label << "   "
            << " VARIABLE    : " << cnt_variable << "   " << " ALL VARIABLE : " << cnt_all_variable << "\n";
        lists->Print_All(1, out);
    });
}

void Word::Write_Pgmana02(Common_Link1* cfg) {
    Write_Result_File(cfg, 6441, "pgmana02.dat", [&](std::ostream& out) {
        out << kStarLine << "\n";
        out << "*  このクロスリファレンスは 100 %の精度は保証しない      *\n";
        out << "*  対応している命令は IF , EVALUATE  ， MOVE             *\n";
        out << "*  作成日 ： " << cfg->start_date << "           *\n";
        Put_Program_Lines(out, cfg, description);
        out << kStarLine << "\n";
        lists->Get_Perform_List()->Print(1, out);
    });
}

void Word::Write_Pgmana13(Common_Link1* cfg) {
    Write_Result_File(cfg, 6732, "pgmana13.dat", [&](std::ostream& out) { lists->Get_Perform_Tree()->Print(1, out); });
}

void Word::Write_Pgmana0x(Common_Link1* cfg) {
    Write_Result_File(cfg, 6972, "pgmana0x.dat", [&](std::ostream& out) {
        out << kStarLine << "\n";
        out << "*  test 設計資料   100 %の精度は保証しない                 *\n";
        out << "*  変数一覧　　　　　                       *\n";
        out << "*  作成日 ： " << cfg->start_date << "                          *\n";
        Put_Program_Lines(out, cfg, description);
        out << kStarLine << "\n";
        lists->Get_Var_List()->Print(1, out);
        lists->Get_Literal_List()->Print(1, out);
    });
}
