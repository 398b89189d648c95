// EXEC blocks of the COBOL word object: which of their words name the
// program's data items and paragraphs, and the interface blocks that the
// CICS and DL/I translators add to a program.
//
// A translator reads its block itself: the command and option words of
// EXEC CICS and EXEC DLI and the tables, columns, cursors and keywords of
// EXEC SQL are its own words, whatever their case, and name nothing in the
// program. Only the words where the translator takes a program's name are
// references: in EXEC CICS the words within an option's parentheses
// (RIDFLD(WS-KEY), NOTFND(ERR-PARA)); in EXEC SQL the host variables after
// ':' (:A, :A OF B, :A.B, :HV:IND, :HV INDICATOR :IND) and the paragraph
// after GO TO of WHENEVER; in EXEC DLI the words within parentheses, but for
// the segment name of SEGMENT(name), the PSB name of PSB(name) (a name in
// double parentheses, SEGMENT((WS-SEG)), is a data name) and the field left
// of each relation in WHERE. The words are told apart by their place in the
// block; the reserved-word table is left as it is.
//
// The translators also give the program the records their commands read and
// set: EXEC CICS the execute interface block DFHEIBLK (EIBCALEN, EIBAID,
// EIBRESP, ...), EXEC DLI the DL/I interface block DLZDIB (DIBSTAT, ...).
// They are data items like any other, made at the end of the forward walk
// after every item of the program, so that no item's number or position
// moves. A program that defines the record itself keeps its own, and so
// does one that defines some of the fields: the first definition of a name
// is the one a reference finds.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/name_fold.h"
#include "foundation/string_pool.h"
#include "frontend/word.h"
#include "model/var_node.h"
#include "model/word_linkage2.h"

namespace {

inline bool Is(const Word_Node* w, std::string_view text) { return w != nullptr && std::string_view(*w->word) == text; }

// A keyword of a block compared as a name: a word that is not reserved keeps
// the case it is written in.
inline bool Is_Word(const Word_Node* w, std::string_view keyword, bool fold) {
    return w != nullptr && Same_Name(*w->word, keyword, fold);
}

// An ordinary word that the translator takes as its own.
inline void Mark_Own_Word(Word_Node* w) {
    if (w->attribute == Kind_Ordinary) w->Set_Link_Mark(Link_Mark_Exec_Word);
}

enum class Exec_Kind : std::uint8_t { Other, Cics, Sql, Dli };

Exec_Kind Exec_Kind_Of(const Word_Node* w, bool fold) {
    if (Is_Word(w, "CICS", fold)) return Exec_Kind::Cics;
    if (Is_Word(w, "SQL", fold)) return Exec_Kind::Sql;
    if (Is_Word(w, "DLI", fold)) return Exec_Kind::Dli;
    return Exec_Kind::Other;
}

// EXEC CICS: the words outside every parenthesis are the command and its
// options.
template <class Next>
void Mark_Cics_Block(Next& next) {
    int depth = 0;
    for (Word_Node* w = next(); w != nullptr; w = next()) {
        if (Is(w, "(")) {
            ++depth;
        } else if (Is(w, ")")) {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            Mark_Own_Word(w);
        }
    }
}

// EXEC SQL: a word names an item after ':', and after IN or OF that follow
// such a word; the word after GO TO (or GOTO) names a paragraph.
template <class Next>
void Mark_Sql_Block(Next& next, bool fold) {
    bool names = false;  // the next word names an item or a paragraph
    bool named = false;  // the word before named an item
    const Word_Node* before = nullptr;
    for (Word_Node* w = next(); w != nullptr; before = w, w = next()) {
        const bool naming = names;
        names = false;
        if (Is(w, ":") || (Is_Word(w, "TO", fold) && Is_Word(before, "GO", fold))) {
            names = true;
        } else if (Is_Word(w, "OF", fold) || Is_Word(w, "IN", fold)) {
            names = named;
        } else if (Is_Word(w, "GOTO", fold)) {
            Mark_Own_Word(w);
            names = true;
        } else if (w->attribute == Kind_Ordinary && naming) {
            // A host variable A.B: the item B of the host structure A.
            const std::size_t dot = w->word->find('.');
            if (dot != std::string::npos && dot > 0 && dot + 1 < w->word->size()) {
                w->Set_Link_Mark(Link_Mark_Host_Structure);
            }
        } else {
            Mark_Own_Word(w);
        }
        named = naming && w->attribute == Kind_Ordinary;
    }
}

// The relational operators of a DL/I qualification.
bool Is_Dli_Relation(const Word_Node* w, bool fold) {
    static constexpr std::string_view kRelations[] = {"=",  "<",  ">",  "<=", ">=", "=<", "=>", "^=",
                                                      "!=", "EQ", "NE", "LT", "LE", "GT", "GE"};
    for (std::string_view r : kRelations) {
        if (Is_Word(w, r, fold)) return true;
    }
    return false;
}

bool Is_Dli_Connector(const Word_Node* w, bool fold) {
    return Is_Word(w, "AND", fold) || Is_Word(w, "OR", fold) || Is(w, "&") || Is(w, "|");
}

// EXEC DLI: the words outside every parenthesis are the command and its
// options; within SEGMENT(...) and PSB(...) the name is the database's,
// within WHERE(...) the field left of each relation.
template <class Next>
void Mark_Dli_Block(Next& next, bool fold) {
    int depth = 0;
    bool own_name = false;  // within the parentheses of SEGMENT or PSB
    bool where = false;     // within the parentheses of WHERE
    bool value = false;     // in WHERE, past the relation
    const Word_Node* before = nullptr;
    for (Word_Node* w = next(); w != nullptr; before = w, w = next()) {
        if (Is(w, "(")) {
            if (depth == 0) {
                own_name = Is_Word(before, "SEGMENT", fold) || Is_Word(before, "PSB", fold);
                where = Is_Word(before, "WHERE", fold);
                value = false;
            }
            ++depth;
        } else if (Is(w, ")")) {
            if (depth > 0) --depth;
        } else if (depth == 0 || (depth == 1 && own_name)) {
            Mark_Own_Word(w);
        } else if (where && Is_Dli_Connector(w, fold)) {
            value = false;
            Mark_Own_Word(w);
        } else if (where && !value) {
            value = Is_Dli_Relation(w, fold);
            Mark_Own_Word(w);
        }
    }
}

// One field of an interface block.
struct Block_Field {
    std::string_view name;
    std::string_view pic;
    std::string_view usage;
};

// The execute interface block of the CICS translator, in IBM's documented
// layout (85 bytes; from offset 0, EIBCALEN stands at 24, EIBAID at 26,
// EIBRESP at 76).
constexpr Block_Field kEib[] = {
    {"EIBTIME", "S9(7)", "COMP-3"}, {"EIBDATE", "S9(7)", "COMP-3"}, {"EIBTRNID", "X(4)", ""},
    {"EIBTASKN", "S9(7)", "COMP-3"}, {"EIBTRMID", "X(4)", ""},      {"FILLER", "S9(4)", "COMP"},
    {"EIBCPOSN", "S9(4)", "COMP"},   {"EIBCALEN", "S9(4)", "COMP"}, {"EIBAID", "X", ""},
    {"EIBFN", "X(2)", ""},           {"EIBRCODE", "X(6)", ""},      {"EIBDS", "X(8)", ""},
    {"EIBREQID", "X(8)", ""},        {"EIBRSRCE", "X(8)", ""},      {"EIBSYNC", "X", ""},
    {"EIBFREE", "X", ""},            {"EIBRECV", "X", ""},          {"FILLER", "X", ""},
    {"EIBATT", "X", ""},             {"EIBEOC", "X", ""},           {"EIBFMH", "X", ""},
    {"EIBCOMPL", "X", ""},           {"EIBSIG", "X", ""},           {"EIBCONF", "X", ""},
    {"EIBERR", "X", ""},             {"EIBERRCD", "X(4)", ""},      {"EIBSYNRB", "X", ""},
    {"EIBNODAT", "X", ""},           {"EIBRESP", "S9(8)", "COMP"},  {"EIBRESP2", "S9(8)", "COMP"},
    {"EIBRLDBK", "X", ""},
};

// The DL/I interface block of EXEC DLI (40 bytes).
constexpr Block_Field kDib[] = {
    {"DIBVER", "X(2)", ""},   {"DIBSTAT", "X(2)", ""},  {"DIBSEGM", "X(8)", ""},        {"DIBFIL01", "X", ""},
    {"DIBFIL02", "X", ""},    {"DIBSEGLV", "X(2)", ""}, {"DIBKFBL", "S9(4)", "COMP"},   {"DIBDBDNM", "X(8)", ""},
    {"DIBDBORG", "X(8)", ""}, {"DIBFIL03", "X(6)", ""},
};

// Where the storage of the program's records ends: the next free absolute
// position.
std::int32_t Storage_End(const T_List_Save<Var_Node>& vars) {
    std::int64_t end = 1;
    for (const Var_Node* v : vars.Elements()) {
        if (v->Get_level() != 1 && v->Get_level() != 77) continue;
        const std::int64_t next = static_cast<std::int64_t>(v->Get_pos_abs()) + v->Get_length();
        if (next > end) end = next;
    }
    return end > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(end);
}

// Appends the record and its level-02 fields to the VAR LIST, unless an item
// of the record's name is there.
void Add_Interface_Block(Common_Link1* lk, T_List_Save<Var_Node>& vars, const std::string* member,
                         std::string_view record_name, std::span<const Block_Field> fields) {
    const bool fold = Names_Fold(lk);
    for (const Var_Node* v : vars.Elements()) {
        if (Same_Name(v->Name(), record_name, fold)) return;
    }
    String_Pool& pool = *lk->string_pool;
    const std::int32_t start = Storage_End(vars);
    Var_Node* record = vars.Add_New();
    const std::string* name = pool.Search_Add(record_name);
    record->Set_level(1);
    record->Set_name(name);
    record->Set_word_bef(name);
    record->Set_source(member);
    record->Set_pos(1);
    record->Set_pos_abs(start);
    record->Set_parent(record);
    std::int32_t offset = 0;
    for (const Block_Field& f : fields) {
        Var_Node* item = vars.Add_New();
        const std::string* field_name = pool.Search_Add(f.name);
        item->Set_level(2);
        item->Set_name(field_name);
        item->Set_word_bef(field_name);
        item->Set_pic(pool.Search_Add(f.pic));
        if (!f.usage.empty()) item->Set_attr(pool.Search_Add(f.usage));
        item->Set_source(member);
        // No trace of the length: the block is no entry of the source.
        item->Set_length(LenCalu(nullptr, *item->Get_pic(), *item->Get_attr()));
        item->Set_pos(1 + offset);
        item->Set_pos_abs(start + offset);
        item->Set_parent(record);
        offset += item->Get_length();
    }
    record->Set_length(offset);
}

}  // namespace

void WordCob::Mark_Exec_Block(Common_Link1* lk) {
    const Word_Node* exec = cursor1.Current();
    if (exec == nullptr) return;
    const bool fold = Names_Fold(lk);
    Word_Base look;
    look.place = cursor1.place;
    const std::string* member = File_Of(exec);
    // The next word of the block, comment lines passed over; null after its
    // last word. A block that lacks its END-EXEC ends at the next EXEC.
    const auto next = [&]() -> Word_Node* {
        for (;;) {
            Word_Node* w = Step_Forward(look);
            if (w == nullptr || Is(w, "END-EXEC") || Is(w, ".") || Is(w, "EXEC")) return nullptr;
            if (w->attribute == Kind_Comment) continue;
            if (File_Of(w) != member && *File_Of(w) != *member) return nullptr;
            return w;
        }
    };
    Word_Node* translator = next();
    switch (Exec_Kind_Of(translator, fold)) {
    case Exec_Kind::Cics:
        sw_exec_cics = 1;
        Mark_Own_Word(translator);
        Mark_Cics_Block(next);
        return;
    case Exec_Kind::Sql:
        Mark_Own_Word(translator);
        Mark_Sql_Block(next, fold);
        return;
    case Exec_Kind::Dli:
        sw_exec_dli = 1;
        Mark_Own_Word(translator);
        Mark_Dli_Block(next, fold);
        return;
    case Exec_Kind::Other:
        return;
    }
}

void WordCob::Add_Interface_Blocks(Common_Link1* lk) {
    if (lists == nullptr || (sw_exec_dli == 0 && sw_exec_cics == 0)) return;
    T_List_Save<Var_Node>& vars = *lists->Get_Var_List();
    // In the order of their sections: the DIB in WORKING-STORAGE, the EIB
    // in the LINKAGE SECTION.
    // The items keep the pooled name of the program's member, as its own
    // items do.
    const std::string* member = lk->string_pool->Search_Add(*pgm_name);
    if (sw_exec_dli != 0) Add_Interface_Block(lk, vars, member, "DLZDIB", kDib);
    if (sw_exec_cics != 0) Add_Interface_Block(lk, vars, member, "DFHEIBLK", kEib);
}
