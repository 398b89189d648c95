// The console of the tool: a Shift-JIS (CP932) console.
// In a UTF-8 locale what the tool writes is converted from CP932 to UTF-8 and what
// it reads from UTF-8 to CP932; in every other locale bytes pass unchanged.
#pragma once
#include <ostream>
#include <string>

namespace platform {

// Standard output and standard error of the console. Every write goes out at
// once, unless console_hold_text() was called.
std::ostream& console_out();
std::ostream& console_err();

// From now on, text into a file or a pipe (not a terminal) is held and goes out
// in large blocks: before the console is read, before the other stream's next
// text (so their order is kept when they share one file), before a fork and
// when the process ends. The tool's run asks for it; on a terminal every write
// still goes out at once, so the analyst sees the progress.
void console_hold_text();

// Reads one blank-delimited word (leading white space skipped). The rest of the
// line stays unread. Returns false when input ended before a word was read.
bool console_read_word(std::string& word);

// Reads one whole line without its line end (a CR before LF is dropped).
// Returns false at end of input when nothing was read.
bool console_read_line(std::string& line);

// True once standard input has reached its end or failed.
bool console_input_ended();

// How many times the console was read so far: each read is an answer of the
// analyst, who may have changed the working folders before giving it.
unsigned long long console_reads();

// Writes what both console streams hold down to the file descriptors.
void console_flush();

// Whether the console converts (true in a UTF-8 locale); decided once.
bool console_is_utf8();

// Conversions used by the console, exposed for tests.
std::string cp932_to_utf8(const std::string& bytes);
std::string utf8_to_cp932(const std::string& bytes);

}  // namespace platform
