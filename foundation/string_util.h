// Shared texts and the small text operations of the table readers and of COPY
// REPLACING. Texts are Shift-JIS bytes: every operation here steps over whole
// characters, so a trail byte is never taken for a blank, a delimiter or the start
// of a match, and the double-byte blank (0x81 0x40) counts only where it starts a
// character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/char_replace.h"
#include "foundation/name_fold.h"
#include "foundation/text_hash.h"

class Common_Link1;

// Bytes of the character that starts at pos: 2 for a lead byte with a byte after
// it, else 1.
std::size_t Char_Length(std::string_view text, std::size_t pos);

// Bytes of the text from start that fit into width without splitting a
// double-byte character (start must be a character boundary).
std::size_t Fit_Length(const std::string& text, std::size_t start, std::size_t width);

// The text from start, at most width bytes, cut on a character boundary.
std::string Cut_Text(const std::string& text, std::size_t width, std::size_t start = 0);

// The shared empty string and the shared one-blank string; they live until the
// process ends, so their addresses can be kept like pooled texts. The empty
// one is set up before any code runs and named without a call: nodes of every
// kind start out naming it.
namespace string_util_detail {
extern const std::string null_string;
}
inline const std::string* Null_String() { return &string_util_detail::null_string; }
const std::string* Blank_String();

// The null-text fallbacks: the pooled text itself, or the shared empty text when
// there is none, as a pointer and as the text.
inline const std::string* Text_Or_Empty(const std::string* text) { return text != nullptr ? text : Null_String(); }
inline const std::string& Text_Of(const std::string* text) { return *Text_Or_Empty(text); }

// The places of the occurrences of what in the text, left to right, each one
// found after the one before it ends; they start and end on character
// boundaries. With fold_case the letters a to z match their capitals. An
// empty what occurs nowhere.
std::vector<std::size_t> Find_All(const std::string& text, const std::string& what, bool fold_case);

// Replaces every occurrence of pair.from in the source by pair.to (erases it when
// pair.to is empty); the search goes on after the text put in, so the replacing
// text is never searched again. Occurrences start and end on character
// boundaries only. result receives the text after replacement, or the empty
// string when that equals the source (nothing found, or every occurrence replaced
// by itself). Returns true when the text changed, so that a replacement that
// empties the text is told from no change; an empty pair.from changes nothing.
// With fold_case, the letters a to z of the source and of pair.from match their
// capitals; pair.to goes in as written.
bool Replace_All(Common_Link1* lk, const std::string& source, const Char_Replace& pair,
                 std::string& result, bool fold_case = false);

// 1 when the name matches the pattern, else 0. An asterisk means something only at
// the two ends of the pattern: "**..." and "*" match every name; "ABC*" the names
// that begin with ABC; "*ABC*" the names that contain ABC; "*ABC" the names longer
// than ABC that end with it; a pattern without an end asterisk only itself.
int Wild_Compare(const std::string& name, const std::string& pattern);

// Copies the field that starts at pos, up to the delimiter or the end of the line,
// into field with every blank and double-byte blank dropped, and leaves pos one
// past the delimiter (or one past the end of the line). At or past the end of the
// line the field is empty.
void Get_Field(const std::string& line, unsigned& pos, char delimiter, std::string& field);

// Get_Field_First for a field that starts before the end of the line and is
// not empty at once.
char Get_Field_First_Rest(const std::string& line, unsigned& pos, char delimiter);

// The first byte of the field Get_Field would copy, a blank when that field is
// empty; pos moves as Get_Field moves it. Nothing is copied. A field past the
// end of the line and an empty one, as most fields of the tables are, are told
// here without a call.
inline char Get_Field_First(const std::string& line, unsigned& pos, char delimiter) {
    if (pos >= line.size()) {
        pos = static_cast<unsigned>(line.size() + 1);
        return ' ';
    }
    if (line[pos] == delimiter) {
        ++pos;
        return ' ';
    }
    return Get_Field_First_Rest(line, pos, delimiter);
}

// Removes trailing blanks and double-byte blanks, in any mix.
void Trim_Right(std::string& text);

// Folds the single-byte letters a-z to upper case; double-byte characters are
// left whole.
std::string To_Upper(const std::string& text);

// Folds the single-byte letters a-z of text to upper case into out, reusing
// out's room; the trail byte of a double-byte character stays as it is. False,
// with out left alone, when text has no letter to fold: the text is then its
// own folded form. For texts that are mostly in capitals already (the words of
// a program), the bytes are looked at eight at a time.
inline bool Fold_Upper_Into(std::string_view text, std::string& out) {
    if (!Name_Has_Small_Letter(text)) return false;
    out.assign(text);
    Fold_Name_In_Place(out);
    return true;
}

// True when the text is not empty and every byte is a digit 0-9.
bool Is_All_Digits(const std::string& text);

// -1, 0 or 1 as the number is below, at or above zero.
int Sign(long long value);

// The bytes of a C string before its terminating zero; 0 for none.
std::size_t C_String_Length(const char* text);

// True when the text holds a character that the set does not: a single-byte
// character outside the set's bytes, or a double-byte one that the set does
// not hold whole.
bool Has_Char_Outside(const std::string& text, const std::string& set);

// The text copied into the one buffer of 200 characters shared by every call,
// with every single-byte character from replaced by to (a trail byte is never
// taken for one). The result stays until the next call. A text of 200
// characters or more ends the run with " common1 : String_Repl2 : size over "
// and the text, exit code 99.
const char* String_Repl2(const std::string& text, char from, char to);

// True when a program name can name a member file of one folder and nothing
// else: not empty, not "." or "..", no byte below 0x21, no 0x7F, '/' or ',',
// and no backslash except as the trail byte of a double-byte character.
// Names taken from outside text (the analyst, the program list, the literals of
// calls) become paths only when this holds.
bool Is_Plain_Member_Name(const std::string& name);

// Reads a number as the C library's atoi does (leading white space, an optional
// sign, the digits that follow; 0 when there are none), but a value outside
// [low, high] saturates at the nearer bound instead of overflowing.
long long Atoi_Saturated(const std::string& text, long long low, long long high);
