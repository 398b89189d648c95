// EXEC blocks of the COBOL word object: which of their words name the
// program's data items and paragraphs.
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

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/common1.h"
#include "foundation/name_fold.h"
#include "frontend/word.h"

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

}  // namespace

void WordCob::Mark_Exec_Block(Common_Link1* lk) {
    const Word_Node* exec = cursor1.Current();
    if (exec == nullptr) return;
    const bool fold = Names_Fold(lk);
    Word_Base look;
    look.place = cursor1.place;
    // The next word of the block, comment lines passed over; null after its
    // last word. A block that lacks its END-EXEC ends at the next EXEC.
    const auto next = [&]() -> Word_Node* {
        for (;;) {
            Word_Node* w = Step_Forward(look);
            if (w == nullptr || Is(w, "END-EXEC") || Is(w, ".") || Is(w, "EXEC")) return nullptr;
            if (w->attribute == Kind_Comment) continue;
            if (w->file != exec->file && *w->file != *exec->file) return nullptr;
            return w;
        }
    };
    Word_Node* translator = next();
    switch (Exec_Kind_Of(translator, fold)) {
    case Exec_Kind::Cics:
        Mark_Own_Word(translator);
        Mark_Cics_Block(next);
        return;
    case Exec_Kind::Sql:
        Mark_Own_Word(translator);
        Mark_Sql_Block(next, fold);
        return;
    case Exec_Kind::Dli:
        Mark_Own_Word(translator);
        Mark_Dli_Block(next, fold);
        return;
    case Exec_Kind::Other:
        return;
    }
}
