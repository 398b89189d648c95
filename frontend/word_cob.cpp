// The COBOL word object: construction, classification of the words, the division
// and section switch, the skip test and the third pass (the statement cursor's
// step is in word.cpp, beside the word cursor's).
#include <new>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/name_fold.h"
#include "foundation/string_util.h"
#include "foundation/name_pgm_node.h"
#include "foundation/table_nodes.h"
#include "foundation/text_hash.h"
#include "frontend/reader_letters.h"
#include "frontend/token.h"
#include "frontend/word.h"
#include "frontend/word_link1.h"
#include "model/word_linkage2.h"
#include "platform/console.h"

namespace {

// Keyword tests compare views: a text of another length differs at once.
inline bool Is(const std::string& text, std::string_view keyword) { return std::string_view(text) == keyword; }

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A floating-point literal: digits, a decimal point (or comma) and digits, the
// exponent letter E, an optional sign and digits (1.5E+03).
bool Is_Float_Literal(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && Is_Digit(t[i])) ++i;
    if (i == 0 || i >= t.size() || (t[i] != '.' && t[i] != ',')) return false;
    ++i;
    while (i < t.size() && Is_Digit(t[i])) ++i;
    if (i >= t.size() || (t[i] != 'E' && t[i] != 'e')) return false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < t.size() && Is_Digit(t[i])) ++i;
    return i == t.size() && i > digits;
}

// A token the tokenizer classed as a literal because it starts with a digit,
// but which is a name: no quote, and a letter that is not the exponent letter of
// a floating-point literal (1000-INIT, 1ST-ITEM).
bool Is_Digit_Led_Name(const Token_Base& t) {
    const std::string& s = t.text;
    if (s.empty() || !Is_Digit(s[0])) return false;
    bool letter = false;
    // A byte below 0x80 is a character of its own: only a byte above it can
    // lead a double-byte character.
    for (std::size_t i = 0; i < s.size(); i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : Char_Length(s, i)) {
        const char c = s[i];
        if (c == '\'' || c == '"') return false;
        if (Is_Letter(c)) letter = true;
    }
    return letter && !Is_Float_Literal(s);
}

}  // namespace

WordCob::WordCob(Common_Link1* lk, Word_Linkage2* lists_in, Statement_Engine engine)
    : Word(lk, lists_in), statement_engine_(engine) {
    linkage_list.Set_Name(" ");
    TokenCob* t = new (std::nothrow) TokenCob(lk);
    if (t == nullptr) Fatal_Memory("word", 7898, sizeof(TokenCob));
    token.reset(t);
    giving_mark = Link_Mark_None;
    condition_mark = Link_Mark_None;
    language = Language_Cobol;
    if (lk->ibm_jis == "IBM") {
        dialect = 1;
    } else if (lk->ibm_jis == "JIS") {
        dialect = 2;
    } else {
        Fatal_Exit("word", 7914, "  lk_p1->ibm_jis error " + lk->ibm_jis, true);
    }
    division = Division_Identification;
    section = Section_None;
    if (lk->pgm_name_table) {
        Name_Pgm_Node key;
        key.Set_Name(*pgm_name);
        if (Name_Pgm_Node* entry = lk->pgm_name_table->Search(&key)) description = entry->Get_Title();
    }
    // Under upper-case folding a name matches its definition in whatever
    // case it is written.
    var_names.Set_Fold(Names_Fold(lk));
    label_names.Set_Fold(Names_Fold(lk));
    literal_names.Set_Fold(Names_Fold(lk));
    Word_Link1(lk);
    Word_Link2(lk);
    // Names are looked up only by the second pass's resolution: the indexes
    // go before the statements add their relations.
    var_names.Release();
    label_names.Release();
    literal_names.Release();
    Word_Link3(lk);
    // The analysis is done: what its searches indexed goes before the result
    // files are written.
    if (lists != nullptr) lists->Release_Indexes();
}

WordCob::~WordCob() {
    token.reset();
    linkage_list.Clear();
}

int WordCob::Kind_Column(Common_Link1* lk) const {
    return stmt_word == Stmt_Word_Exec && Is(lk->ibm_jis, "IBM") ? 3 : dialect;
}

// ---------------------------------------------------------------- first pass

// The division and section a word in Area A opens, as the codes of Sw_Set;
// the division or section code stays as it is where the word opens none.
// Kept out of Sw_Set, which is asked for every word and mostly answers at
// the column test: the keywords are told apart by their length first.
namespace {

[[gnu::noinline]] void Switch_Division(std::string_view text, char& division, char& section) {
    switch (text.size()) {
    case 4:
        if (text == "DATA") {
            division = Division_Data;
        } else if (text == "FILE") {
            section = Section_File;
        }
        return;
    case 6:
        if (text == "REPORT") {
            section = Section_Report;
        } else if (text == "SCREEN") {
            section = Section_Screen;
        }
        return;
    case 7:
        if (text == "LINKAGE") section = Section_Linkage;
        return;
    case 9:
        if (text == "PROCEDURE") {
            division = Division_Procedure;
            section = Section_Procedure;
        }
        return;
    case 11:
        if (text == "ENVIRONMENT") division = Division_Environment;
        return;
    case 12:
        if (text == "INPUT-OUTPUT") section = Section_Input_Output;
        return;
    case 13:
        if (text == "CONFIGURATION") {
            section = Section_Configuration;
        } else if (text == "SPECIAL-NAMES") {
            section = Section_Special_Names;
        }
        return;
    case 14:
        if (text == "IDENTIFICATION") {
            division = Division_Identification;
            section = Section_None;
        }
        return;
    case 15:
        if (text == "WORKING-STORAGE") section = Section_Working_Storage;
        return;
    default:
        return;
    }
}

// The letter of stmt_word for a statement word.
char Statement_Letter(std::string_view text) {
    switch (text.size()) {
    case 3:
        return text == "PIC" ? Stmt_Word_Picture : Stmt_Word_None;
    case 4:
        return text == "EXEC" ? Stmt_Word_Exec : text == "COPY" ? Stmt_Word_Copy : Stmt_Word_None;
    case 7:
        return text == "PICTURE" ? Stmt_Word_Picture : text == "COMPUTE" ? Stmt_Word_Compute : Stmt_Word_None;
    default:
        return Stmt_Word_None;
    }
}

}  // namespace

// The steps of the first pass below are compiled into its loop, which runs for
// every word of a program.
[[gnu::flatten]] void WordCob::Word_Link1(Common_Link1* lk) { Link1_As(*this, lk); }

void WordCob::Sw_Set(Common_Link1* lk, const std::string& text, std::int32_t column) {
    Trace(lk, " WordCob::Sw_Set : ");
    if (Is_Area_A(column)) Switch_Division(text, division, section);
}

char WordCob::Word_Link1_Sub(Common_Link1* lk, Token_Base* t, Word_Reserve* entry) {
    Trace(lk, "  WordCob::Word_Link1_Sub : ");
    if (t->kind == Kind_Comment) return Kind_Comment;
    // No class derives from WordCob: its own column rule, without a call.
    const int column = WordCob::Kind_Column(lk);
    if (column == 3) sw_exec = 1;
    char kind = entry != nullptr ? entry->Get_Kind(column) : Kind_Ordinary;
    if (kind == Kind_Ordinary) {
        // A digit-led name is a word like any other.
        const char token_kind = t->kind == Kind_Literal && Is_Digit_Led_Name(*t) ? Kind_Word : t->kind;
        kind = token_kind;
        // A label is a word in Area A of the procedure division; a separator
        // there (a stray period) is none.
        if (division == Division_Procedure && Is_Area_A(static_cast<std::int32_t>(t->column)) && token_kind != Kind_Separator) {
            kind = Kind_Label;
        } else if (token_kind == Kind_Word) {
            kind = Kind_Ordinary;
        }
        if (stmt_word == Stmt_Word_Copy) kind = Kind_Copy_Name;
        if (stmt_word == Stmt_Word_Picture) {
            kind = Kind_Picture;
            stmt_word = Stmt_Word_None;
        }
    } else {
        if (entry->Get_Count() == 0) Note_Counted(entry);
        entry->Count_Up_Copy();
        // The program's own source carries the program's name, mostly as the
        // same text: the bytes are compared only for another one.
        if (t->source != nullptr && (t->source == pgm_name || Same_Text(*t->source, *pgm_name))) entry->Count_Up();
        const std::string& text = t->text;
        if (Is(text, "=")) kind = stmt_word == Stmt_Word_Compute ? Kind_Compute_Equal : Kind_Relation;
        if (kind == Kind_Statement || Is(text, "COPY") || Is(text, "PIC") || Is(text, "WHEN") ||
            Is(text, "PICTURE")) {
            stmt_word = Statement_Letter(text);
        }
        if (Is(text, "END-EXEC")) stmt_word = Stmt_Word_None;
        // The member name of EXEC SQL INCLUDE is a member's name, as after COPY.
        if (stmt_word == Stmt_Word_Exec && Is(text, "INCLUDE")) stmt_word = Stmt_Word_Copy;
    }
    if (Is(t->text, ".")) stmt_word = Stmt_Word_None;
    return kind;
}

Word_Reserve* WordCob::Word_Reserve_Sub(Common_Link1* lk, const Hashed_Text& word) {
    if (!lk->reserve_word_table) return nullptr;
    return lk->reserve_word_table->Search_Text(word);
}

// ---------------------------------------------------------------- third pass

int WordCob::Word_Link3_Sub1(Common_Link1* lk) {
    Trace(lk, "  WordCob::Word_Link3_Sub1 : ");
    if (statement_engine_ != nullptr) {
        statement_engine_(lk, lists, this, cur_cursor);
    } else {
        while (GetNext3(lk)->End() == 0) {
        }
    }
    return 1;
}
