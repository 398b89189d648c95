// The fatal-error frame: every run-ending message goes through these functions.
// A message starts with the module name, " : " and a fixed line number of that
// module; the process ends with exit code 2 unless another code is given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The console pause: " 何かkey-inして　enter-keyを押してください : " on the error
// stream, then one word read from standard input (returns at end of input).
void Key_In_Wait();

// Where a run-ending message goes and what follows it.
struct Fatal_Form {
    bool to_output = false;  // the standard output instead of the error stream
    bool line_end = true;    // a line end after the text
    bool pause = false;      // the console pause after the message
    int code = 2;            // the exit code
};

// The work of a run that a fatal end must not lose: the configuration object
// sets it once its tables are loaded, so that the programs the analyst has
// registered reach the program information file on any end of the run, and
// withdraws it when its own shutdown saves them.
struct Fatal_Rescue {
    void (*save)(void* owner) = nullptr;
    void* owner = nullptr;
};

// Sets the rescue of every later fatal end. There is one at a time: while one
// is set, another is refused (false), so the first owner keeps it until it
// withdraws it.
bool Set_Fatal_Rescue(const Fatal_Rescue& rescue);

// Withdraws the rescue when the owner is the one set.
void Clear_Fatal_Rescue(const void* owner);

// The run's own last step on a fatal end, in the same shape as the rescue:
// the COPY cross-reference mode sets it so that its result files are written
// with every merge done so far. It runs before the rescue, once, and is
// withdrawn before it runs, so that a fatal end inside it still runs the
// rescue. One at a time, as the rescue.
bool Set_Fatal_Hook(const Fatal_Rescue& hook);

// Withdraws the hook when the owner is the one set.
void Clear_Fatal_Hook(const void* owner);

// The frame itself: the text as it stands on the form's stream and the line
// end when the form asks for it, then the hook and the rescue when they are set, the console
// pause when the form asks for it, and the exit code. The rescue is withdrawn
// before it runs, so that a fatal end inside it ends the run without running
// it again. Every other function here ends the run through this one.
[[noreturn]] void Fatal_End(const std::string& text, const Fatal_Form& form);

// Ends the run with the code and no message (the analyst chose to stop).
[[noreturn]] void Fatal_Quiet(int code = 2);

// module " : " line, then the text as it stands and a line end, on the error stream;
// the console pause when asked; then the exit code.
[[noreturn]] void Fatal_Exit(const char* module, int line, const std::string& text, bool pause,
                             int code = 2);

// module " : " line and the text in the given form.
[[noreturn]] void Fatal_Exit(const char* module, int line, const std::string& text, const Fatal_Form& form);

// The same without " : " and the line number: the whole text is given.
[[noreturn]] void Fatal_Text(const std::string& text, bool pause, int code = 2);

// "module : line  memory get error  ; size : N", pause, exit code 2.
[[noreturn]] void Fatal_Memory(const char* module, int line, std::size_t size);

// The text, ": " and the C library's message for a memory shortage (as perror
// writes them) on the error stream, exit code 2, no pause.
[[noreturn]] void Fatal_Memory_Error(const std::string& text);

// Two lines, "module : line : Define_Open  " and "NAME cannot open ", exit code 2, no pause.
[[noreturn]] void Fatal_Open(const char* module, int line, const std::string& file_name);

// The same form for a result file whose writing failed: "module : line : Define_Write  "
// and "NAME cannot write ", exit code 2, no pause.
[[noreturn]] void Fatal_Write(const char* module, int line, const std::string& file_name);

// The same form for a source or COPY member whose reading failed: "module : line : Define_Read  "
// and "NAME cannot read ", exit code 2, no pause.
[[noreturn]] void Fatal_Read(const char* module, int line, const std::string& file_name);

// An unsupported comparison key, mode or code given as a number:
// "module : line" + text + the number in decimal, pause, exit code 2.
[[noreturn]] void Fatal_Number(const char* module, int line, const std::string& text, long long value);

// The same with the mode printed as one character.
[[noreturn]] void Fatal_Char(const char* module, int line, const std::string& text, char value);

// "  compare no error  ; no  : " with the key in decimal, pause, exit code 2.
[[noreturn]] void Fatal_Compare(const char* module, int line, long long key);

// "  print no error  ; no  : " with the mode printed as one character, pause,
// exit code 2.
[[noreturn]] void Fatal_Print(const char* module, int line, long long mode);

// The length checks of fixed buffers. When a + b exceeds the limit the run ends
// at once, without the pause, after these lines on the error stream:
//   "module : line : Define_Strcat length over "   (or Define_Strcpy)
//   " a : LEN(a) b : LEN(b) c : LIMIT"
//   " a : A"
//   " b : B"
void Define_Strcat_Check(const char* module, int line, const std::string& a, const std::string& b,
                         std::size_t limit);
void Define_Strcpy_Check(const char* module, int line, const std::string& text, std::size_t limit);

// Installs the handler that reports an allocation failure once, in the memory
// message form, instead of letting std::bad_alloc escape.
void Install_Memory_Handler(const char* module, int line);
