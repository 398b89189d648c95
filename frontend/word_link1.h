// The first pass of a word object of class W: every token of the tokenizer
// becomes a word of the chain. Word's own Word_Link1 runs it with Word, whose
// steps are virtual; WordCob's with WordCob, whose steps (a final class) are
// called directly and compiled into the loop, which runs once per word of every
// program.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/common1.h"
#include "foundation/literal_text.h"
#include "foundation/name_fold.h"
#include "foundation/string_pool.h"
#include "foundation/string_util.h"
#include "foundation/table_nodes.h"
#include "foundation/template_trees.h"
#include "foundation/text_hash.h"
#include "frontend/token.h"
#include "frontend/word.h"

// Tags the pool's texts of the reserved words with their entries, unless it
// is tagged from this table already; a pool of no table has no tags. A text
// is looked up in the table once, when it comes into the pool: the words that
// the programs never use take no room in it.
inline void Tag_Reserved_Words(String_Pool& pool, T_Tree_Save<Word_Reserve>* table) {
    if (pool.Get_Tag_Source() == table) return;
    pool.Clear_Tags();
    if (table == nullptr) return;
    pool.Set_Tagger(table, [](const void* source, const Hashed_Text& text) -> void* {
        return static_cast<const T_Tree_Save<Word_Reserve>*>(source)->Find_Text(text);
    });
}

// The name of a CICS constant function: DFHRESP or DFHVALUE, in capitals as
// the translator takes it (after the run's folding, when it folds).
inline bool Is_Cics_Value_Name(const std::string& text, bool fold) {
    if (text.size() != 7 && text.size() != 8) return false;
    return Same_Name(text, "DFHRESP", fold) || Same_Name(text, "DFHVALUE", fold);
}

// The tokens after DFHRESP or DFHVALUE, read ahead: with "(", a word and ")"
// they are one operand, whose text is theirs as written without the blanks
// between them; otherwise each goes into the chain as it came.
struct Cics_Value {
    Token_Base tokens[4];
    std::size_t count = 0;

    void Read(Token* token, Common_Link1* lk, const Token_Base& name) {
        tokens[count++] = name;
        while (count < 4) {
            const Token_Base& next = *token->Token_Next(lk);
            tokens[count++] = next;
            if (next.eof == 1 || (count == 2 && next.text != "(") || (count == 3 && next.text == ")")) return;
        }
    }
    bool At_End() const { return tokens[count - 1].eof == 1; }
    bool Is_Value() const {
        return count == 4 && tokens[3].eof != 1 && tokens[1].text == "(" && tokens[3].text == ")" &&
               tokens[2].kind == Kind_Word;
    }
    // The operand: a literal at the place of the name.
    Token_Base& Joined() {
        Token_Base& joined = tokens[0];
        joined.text += tokens[1].text + tokens[2].text + tokens[3].text;
        joined.before.clear();
        joined.kind = Kind_Literal;
        return joined;
    }
};

template <class W>
void Word::Link1_As(W& self, Common_Link1* lk) {
    Trace(lk, "  Word::Word_Link1 : ");
    if (!self.token) return;
    // Each token is read where the tokenizer holds it, until the next one is
    // asked for. A run that folds words to capitals folds a word's letters
    // into a buffer of its own, used again for every word; a word without a
    // small letter is its own folded form.
    const bool shift = lk->sw_shift == '0';
    String_Pool& pool = *lk->string_pool;
    std::string folded_text;
    // A token with the folded text, for a folded word that is reserved in its
    // column: the only words whose text is not the token's own.
    Token_Base upper;
    // A literal delimited by the other quote, taken over in the configured one.
    Token_Base literal;
    // The fields of the next word; it names nothing yet, as constructed.
    Word_Node work;
    // The pooled name of the member the last word came from: the words of a
    // member follow one another, so the pool is asked only when it changes.
    const std::string* pooled_source = nullptr;
    // The tokenizer's name of the last word's member: a member's tokens carry
    // the same name, so the same one needs no comparison of bytes.
    const std::string* last_source = nullptr;
    // A COBOL word object finds a word's reserved-word entry as the tag of
    // its pooled text (the entry is looked up by the text's bytes, after the
    // folding); the pool is tagged from the table once for the run. A folded
    // word whose letters changed is looked up in the table itself, since it
    // is pooled as written where it is not reserved.
    constexpr bool tagged = std::is_same_v<W, WordCob>;
    if constexpr (tagged) Tag_Reserved_Words(pool, lk->reserve_word_table.get());
    // A COBOL word object of a run that keeps the words' letters and shows no
    // trace (nearly every run) takes a loop of its own, without the tests of
    // the folding and of the trace in every turn: its division switch is asked
    // for the words in Area A alone, the only ones it reacts to.
    bool plain = false;
    if constexpr (std::is_same_v<W, WordCob>) plain = !shift && !Tracing(lk);
    const auto each_word = [&](auto plain_run) {
        constexpr bool kPlain = decltype(plain_run)::value;
        const bool folding = !kPlain && shift;
        const auto one_word = [&](Token_Base* next) {
            if constexpr (std::is_same_v<W, WordCob>) {
                // A nonnumeric literal is one word whichever quote delimits it:
                // the word takes it written with the configured quote.
                if (next->kind == Kind_Literal && Literal_Needs_Quote(next->text, lk->quotation)) {
                    literal = *next;
                    literal.text = Literal_With_Quote(next->text, lk->quotation);
                    next = &literal;
                }
            }
            // The word's text after the run's folding.
            const bool folded = folding && Fold_Upper_Into(next->text, folded_text);
            const std::string& text = folded ? folded_text : next->text;
            if (!kPlain || Is_Area_A(static_cast<std::int32_t>(next->column))) {
                self.Sw_Set(lk, text, static_cast<std::int32_t>(next->column));
            }
            // Hashed once for the reserved-word table and the string pool.
            const Hashed_Text word_text(text);
            Word_Reserve* entry;
            const std::string* pooled = nullptr;
            if (tagged && !folded) {
                // The pooled text carries its reserved-word entry: one look-up.
                void* tag;
                pooled = pool.Search_Add(word_text, tag);
                entry = static_cast<Word_Reserve*>(tag);
            } else {
                entry = self.Word_Reserve_Sub(lk, word_text);
            }
            // A word keeps its letters as written unless it is reserved in the
            // column that classifies it; it is then pooled by a hash of its own.
            const bool as_written =
                folded && (entry == nullptr || entry->Get_Kind(static_cast<Word&>(self).Kind_Column(lk)) == Kind_Ordinary);
            Token_Base* t = next;
            if (folded && !as_written) {
                upper = *next;
                upper.text = folded_text;
                t = &upper;
            }
            const std::string& source = Text_Of(t->source);
            // The member of the word before (the empty name before the first
            // word), asked once for both tests below.
            const bool same_member =
                (t->source == last_source && t->source != nullptr) || Same_Text(source, Text_Of(pooled_source));
            last_source = t->source;
            // A word a REPLACING to-operand added after its run stands at the
            // place of the run's last word, on its line.
            if ((t->line != static_cast<std::uint32_t>(work.no_line) || work.column >= t->column || !same_member) &&
                t->added == 0) {
                ++self.cnt_line_abs;
            }
            if (pooled == nullptr) pooled = as_written ? pool.Search_Add(next->text) : pool.Search_Add(word_text);
            work.word = pooled;
            const std::string* before = pool.Search_Add(t->before);
            work.no_line = static_cast<std::int32_t>(t->line);
            work.no_line_abs = self.cnt_line_abs;
            work.column = static_cast<std::uint8_t>(t->column);
            work.attribute = self.Word_Link1_Sub(lk, t, entry);
            // The member name is pooled, so that it outlives the tokenizer in the
            // entries that keep it.
            if (pooled_source == nullptr || !same_member) pooled_source = pool.Search_Add(source);
            self.word_list.Set_Source(work, pooled_source, before);
            // Copied in its construction: the same fields as Add_Copy's copy,
            // without first filling a new node with the defaults.
            self.word_list.Add_New(work);
        };
        for (Token_Base* next = self.token->Token_Next(lk); next->eof != 1; next = self.token->Token_Next(lk)) {
            if constexpr (std::is_same_v<W, WordCob>) {
                if (Is_Cics_Value_Name(next->text, shift)) {
                    // DFHRESP(NORMAL) and DFHVALUE(ACQUIRED), which the CICS
                    // translator turns into numbers, become one literal word.
                    Cics_Value ahead;
                    ahead.Read(self.token.get(), lk, *next);
                    if (ahead.Is_Value()) {
                        one_word(&ahead.Joined());
                        continue;
                    }
                    for (std::size_t i = 0; i < ahead.count; ++i) {
                        if (ahead.tokens[i].eof != 1) one_word(&ahead.tokens[i]);
                    }
                    if (ahead.At_End()) break;
                    continue;
                }
            }
            one_word(next);
        }
    };
    if (plain) {
        each_word(std::true_type{});
    } else {
        each_word(std::false_type{});
    }
    self.cnt_line = static_cast<std::int32_t>(self.token->cnt_line_member);
    self.cnt_all_line = static_cast<std::int32_t>(self.token->cnt_line_all);
    self.cnt_comment = static_cast<std::int32_t>(self.token->cnt_comment);
    self.cnt_all_comment = static_cast<std::int32_t>(self.token->cnt_comment_all);
}
