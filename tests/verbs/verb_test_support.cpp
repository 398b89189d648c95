// The statement-engine test support: the stand-in for name resolution, the
// analysis of one program, and its comparisons, flow nodes and IF ranges as text.
#include "tests/verbs/verb_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/common1.h"
#include "foundation/string_pool.h"
#include "frontend/word.h"
#include "model/if_node.h"
#include "model/label_node.h"
#include "model/node_flow.h"
#include "model/word_linkage2.h"
#include "verbs/verb.h"

namespace tvtest {

namespace {

// Resolving_Engine has a fixed parameter list with no place for the items, so With_Statements
// leaves them here before the engine starts. Each call replaces the items of the one before.
std::vector<Verb_Item> g_items;

// Looks among the existing items first, so an item made by an earlier step or for an earlier word
// is reused and a name never gets a second entry here. Only a name listed in g_items is made, at
// its first use, which is why the list order follows the program text. Returns null for any other
// name.
Var_Node* Item_Of(Common_Link1* cfg, Word_Linkage2* lists, const std::string& name) {
    for (Var_Node* v : lists->Get_Var_List()->Elements()) {
        if (v->Name() == name) return v;
    }
    for (const Verb_Item& it : g_items) {
        if (it.name != name) continue;
        Var_Node* v = lists->Get_Var_List()->Add_New();
        v->Set_name(Search_add_String(*cfg->string_pool, name));
        // The level is kept because Resolving_Engine treats a word linked to a level 88 item as a
        // condition name.
        v->Set_level(static_cast<std::uint8_t>(it.level));
        return v;
    }
    return nullptr;
}

// Asked only after Item_Of has found nothing, so a data item wins over a label of the same name. A
// label without a name is passed over.
Label_Node* Label_Of(Word_Linkage2* lists, const std::string& name) {
    for (Label_Node* l : lists->Get_Label_List()->Elements()) {
        if (l->Get_Name() != nullptr && *l->Get_Name() == name) return l;
    }
    return nullptr;
}

bool Is(const Word_Node* w, const char* text) { return w != nullptr && *w->word == text; }

// Links and marks what name resolution has not, then runs the engine.
void Resolving_Engine(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor) {
    // The words from the PROCEDURE header on, the header included. Words of kind 'M' are left out,
    // so they are neither linked nor seen when the words after an AND or OR are searched.
    std::vector<Word_Node*> chain;
    bool procedure = false;
    for (Word_Node* w : word->Get_Word_List().Elements()) {
        // Columns 8 to 11 are Area A, where the division header starts. The same word further
        // right does not open the chain.
        if (Is(w, "PROCEDURE") && w->column >= 8 && w->column <= 11) procedure = true;
        if (procedure && w->attribute != 'M') chain.push_back(w);
    }
    for (Word_Node* w : chain) {
        // A link set by an earlier step stays as it is; only ordinary words, of kind ' ', are
        // looked up.
        if (w->attribute == ' ' && !w->Has_Link()) {
            if (Var_Node* v = Item_Of(cfg, lists, *w->word)) {
                w->Set_Link(v);
            } else if (Label_Node* l = Label_Of(lists, *w->word)) {
                // A procedure name: a label word.
                w->Set_Link(l);
                // The kind changes before the marking loop below, so a label word no longer counts
                // there as the ordinary word of a class test.
                w->attribute = 'L';
            }
        }
    }
    // Runs after the whole chain is linked, because the condition name check reads the level of
    // the linked item.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        Word_Node* w = chain[i];
        if ((!Is(w, "AND") && !Is(w, "OR")) || w->Get_Link_Mark() != 0) continue;
        // A blank is a mark too and differs from 0. It stays when the search finds no condition:
        // in IF A = 1 OR 2 MOVE X TO Y, the search after OR passes 2 and stops at the statement
        // word MOVE. In IF A = 1 AND B = 2, it reaches the second relational word and AND gets
        // 'C'.
        char mark = ' ';
        for (std::size_t j = i + 1; j < chain.size(); ++j) {
            const Word_Node* n = chain[j];
            if (Is(n, "AND") || Is(n, "OR") || Is(n, "WHEN") || Is(n, "ALSO") || Is(n, ".") || n->attribute == 'V') break;
            const bool condition_name = n->Get_Link_Var() != nullptr && n->Get_Link_Var()->Get_level() == 88;
            // A class test is seen from its operand, so the next word is read as well; the size
            // check keeps the last word of the chain from reading past the end.
            const bool class_test = n->attribute == ' ' && j + 1 < chain.size() && chain[j + 1]->attribute == 'H';
            if (n->attribute == 'N' || condition_name || class_test) {
                mark = 'C';
                break;
            }
        }
        w->Set_Link_Mark(mark);
    }
    Verb_Run_Program(cfg, lists, word, cursor);
}

std::string Name_Of(const Var_Node* v) { return v != nullptr ? v->Name() : std::string("-"); }

// The heading is written even when the list is empty. Analyse sorts the lines by these headings,
// so a heading changed here or in a caller must change there too.
void Put_Section(const char* heading, const std::vector<std::string>& lines) {
    Put_Result(heading);
    for (const auto& l : lines) Put_Result(l);
}

}  // namespace

// The name PGMA must agree with the PROGRAM-ID that Program writes and with the name that
// With_Statements analyses.
Verb_Dir::Verb_Dir(const std::string& source, const std::string& extra) : Word_Dir(Sample_Word_Table(), extra) {
    this->source("PGMA", source);
}

// Writes four header lines, one line for each data entry and the PROCEDURE header. Tests work out
// line numbers from this count, so a line added to the head would shift them all.
std::string Program(const std::vector<std::string>& data, const std::vector<std::string>& procedure) {
    std::vector<std::string> head = {" IDENTIFICATION DIVISION.", " PROGRAM-ID. PGMA.", " DATA DIVISION.",
                                     " WORKING-STORAGE SECTION."};
    for (const auto& d : data) head.push_back(" " + d);
    head.push_back(" PROCEDURE DIVISION.");
    return Program_With_Head(head, procedure);
}

std::string Program_With_Head(const std::vector<std::string>& head, const std::vector<std::string>& procedure) {
    std::vector<std::string> lines;
    for (const auto& h : head) lines.push_back(Card(h));
    for (const auto& p : procedure) {
        // The text given to Card starts in column 7: one blank in front puts a paragraph name in
        // column 8, five put a statement in column 12, and a comment keeps its '*' in column 7.
        // Each entry gives exactly one line, an empty one included, so the line numbers hold.
        if (!p.empty() && p[0] == '|') {
            lines.push_back(Card(" " + p.substr(1)));
        } else if (!p.empty() && p[0] == '*') {
            lines.push_back(Card(p));
        } else {
            lines.push_back(Card("     " + p));
        }
        // Text past column 72 is the identification area, which the reader
        // drops: a statement written that far would be analysed cut short.
        if (lines.back().size() > 80) ADD_FAILURE() << "procedure line passes column 72: " << p;
    }
    return Lines(lines);
}

void With_Statements(const std::vector<Verb_Item>& items,
                     const std::function<void(Common_Link1&, WordCob&, Word_Linkage2&)>& body) {
    // Must come before With_Word, since the engine reads the items while that call runs.
    g_items = items;
    With_Word("PGMA", body, &Resolving_Engine);
}

std::vector<std::string> If_Refers(Word_Linkage2& lists) {
    std::vector<std::string> out;
    for (auto* list : {lists.Get_Var_List(), lists.Get_Literal_List()}) {
        for (Var_Node* v : list->Elements()) {
            // An item may have no reference list at all, so the null check comes before the loop.
            if (v->Get_If_Refer_List() == nullptr) continue;
            for (If_Node* e : v->Get_If_Refer_List()->Elements()) {
                out.push_back(v->Name() + " " + e->Get_Side() + " " + Name_Of(e->Get_Var()) + "|" + e->Get_Text() +
                              "|" + std::to_string(e->Get_Line()));
            }
        }
    }
    // Compares only the text before the first blank, the item's name, and the stable sort keeps an
    // item's references in recorded order. Literals and variables mix here, digits before letters:
    // "1 R A" comes before "A L 1", and "A L 1" stays ahead of a later "A L 2".
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(' ')) < b.substr(0, b.find(' '));
    });
    return out;
}

// The lines are not sorted: the variables come first, then the literals, each in list order. An
// arrow appears only when the item has that list, and "+text" only when its literal count is above
// 0.
std::vector<std::string> Flows(Word_Linkage2& lists) {
    std::vector<std::string> out;
    for (auto* list : {lists.Get_Var_List(), lists.Get_Literal_List()}) {
        for (Var_Node* v : list->Elements()) {
            std::string s = v->Name() + " " + v->Get_used() + v->Get_used2();
            if (v->Get_From_Var_List() != nullptr) {
                s += " <-";
                for (Var_Node* f : v->Get_From_Var_List()->Elements()) s += " " + f->Name();
            }
            if (v->Get_Refer_Var_List() != nullptr) {
                s += " ->";
                for (Var_Node* r : v->Get_Refer_Var_List()->Elements()) s += " " + r->Name();
            }
            if (v->Get_Literal_Count() > 0) s += " +text";
            out.push_back(s);
        }
    }
    return out;
}

std::vector<std::string> If_Ranges(Word_Linkage2& lists) {
    std::vector<std::string> out;
    for (Node_Flow* n : lists.Get_Flow_List()->Elements()) {
        // The flow list is shared by other kinds of node, for which the cast gives null. The IF
        // nodes keep their order in the list.
        auto* f = dynamic_cast<Node_Flow_If*>(n);
        if (f == nullptr) continue;
        out.push_back("IF " + std::to_string(f->Get_Range_Start_Line()) + "-" + std::to_string(f->Get_Range_End_Line()) +
                      " then " + std::to_string(f->Get_Then_Line()) + " else " + std::to_string(f->Get_Else_Line()));
    }
    return out;
}

Verb_Result Analyse(const std::string& source, const std::vector<Verb_Item>& items, const std::string& extra) {
    Verb_Dir dir(source, extra);
    // The lists exist only in the child, so they are turned into text there and come back as
    // result lines.
    auto r = Run_Child(dir, "", [&items] {
        With_Statements(items, [](Common_Link1&, WordCob&, Word_Linkage2& lists) {
            Put_Section("# if", If_Refers(lists));
            Put_Section("# flow", Flows(lists));
            Put_Section("# range", If_Ranges(lists));
        });
    });
    Verb_Result out;
    out.exit_code = r.exit_code;
    out.err = r.err;
    out.out = r.out;
    // Points to the list of the last heading read. It is null until the first one, so result lines
    // before "# if" are dropped.
    std::vector<std::string>* into = nullptr;
    for (const std::string& line : Result_Lines(r)) {
        if (line == "# if") {
            into = &out.if_refers;
        } else if (line == "# flow") {
            into = &out.flows;
        } else if (line == "# range") {
            into = &out.ranges;
        } else if (into != nullptr) {
            into->push_back(line);
        }
    }
    return out;
}

}  // namespace tvtest
