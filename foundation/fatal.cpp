// The fatal-error frame: the message in the module's form, the console pause and the
// exit code, and the fixed messages built on it (open, write, length over, memory).
#include "foundation/fatal.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>

#include "platform/console.h"
#include "platform/process.h"

void Key_In_Wait() {
    platform::console_err() << " 何かkey-inして　enter-keyを押してください : ";
    std::string word;
    platform::console_read_word(word);
}

namespace {

// The one rescue of the run; empty until the tables are loaded and again once
// the shutdown has saved what it protects.
Fatal_Rescue g_rescue;
// The run's hook, set by the mode that has result files to write on any end.
Fatal_Rescue g_hook;

// Runs the step of the slot once; a fatal end inside it finds the slot empty.
// Where memory has run out, the step may fail to allocate: the run still ends
// as it began to.
void Run_Once(Fatal_Rescue& slot) {
    const Fatal_Rescue step = slot;
    slot = Fatal_Rescue{};
    if (step.save == nullptr) return;
    try {
        step.save(step.owner);
    } catch (const std::bad_alloc&) {
    }
}

bool Set_Slot(Fatal_Rescue& slot, const Fatal_Rescue& step) {
    if (slot.save != nullptr) return false;
    slot = step;
    return true;
}

void Clear_Slot(Fatal_Rescue& slot, const void* owner) {
    if (slot.owner == owner) slot = Fatal_Rescue{};
}

}  // namespace

bool Set_Fatal_Rescue(const Fatal_Rescue& rescue) { return Set_Slot(g_rescue, rescue); }

void Clear_Fatal_Rescue(const void* owner) { Clear_Slot(g_rescue, owner); }

bool Set_Fatal_Hook(const Fatal_Rescue& hook) { return Set_Slot(g_hook, hook); }

void Clear_Fatal_Hook(const void* owner) { Clear_Slot(g_hook, owner); }

void Fatal_End(const std::string& text, const Fatal_Form& form) {
    std::ostream& out = form.to_output ? platform::console_out() : platform::console_err();
    out << text;
    if (form.line_end) out << "\n";
    Run_Once(g_hook);
    Run_Once(g_rescue);
    if (form.pause) Key_In_Wait();
    platform::exit_process(form.code);
}

void Fatal_Quiet(int code) { Fatal_End(std::string(), Fatal_Form{.line_end = false, .code = code}); }

void Fatal_Text(const std::string& text, bool pause, int code) {
    Fatal_End(text, Fatal_Form{.pause = pause, .code = code});
}

void Fatal_Exit(const char* module, int line, const std::string& text, const Fatal_Form& form) {
    Fatal_End(std::string(module) + " : " + std::to_string(line) + text, form);
}

void Fatal_Exit(const char* module, int line, const std::string& text, bool pause, int code) {
    Fatal_Exit(module, line, text, Fatal_Form{.pause = pause, .code = code});
}

void Fatal_Memory(const char* module, int line, std::size_t size) {
    Fatal_Exit(module, line, "  memory get error  ; size : " + std::to_string(size), true);
}

void Fatal_Memory_Error(const std::string& text) { Fatal_Text(text + ": " + std::strerror(ENOMEM), false); }

void Fatal_Open(const char* module, int line, const std::string& file_name) {
    Fatal_Exit(module, line, " : Define_Open  \n" + file_name + " cannot open ", false);
}

void Fatal_Write(const char* module, int line, const std::string& file_name) {
    Fatal_Exit(module, line, " : Define_Write  \n" + file_name + " cannot write ", false);
}

void Fatal_Read(const char* module, int line, const std::string& file_name) {
    Fatal_Exit(module, line, " : Define_Read  \n" + file_name + " cannot read ", false);
}

void Fatal_Number(const char* module, int line, const std::string& text, long long value) {
    Fatal_Exit(module, line, text + std::to_string(value), true);
}

void Fatal_Char(const char* module, int line, const std::string& text, char value) {
    Fatal_Exit(module, line, text + std::string(1, value), true);
}

void Fatal_Compare(const char* module, int line, long long key) {
    Fatal_Number(module, line, "  compare no error  ; no  : ", key);
}

void Fatal_Print(const char* module, int line, long long mode) {
    Fatal_Char(module, line, "  print no error  ; no  : ", static_cast<char>(mode));
}

namespace {

[[noreturn]] void Length_Over(const char* module, int line, const char* what, const std::string& a,
                              const std::string& b, std::size_t limit) {
    Fatal_Exit(module, line,
               std::string(" : ") + what + " length over \n a : " + std::to_string(a.size()) +
                   " b : " + std::to_string(b.size()) + " c : " + std::to_string(limit) + "\n a : " + a +
                   "\n b : " + b,
               false);
}

const char* g_memory_module = "common1";
int g_memory_line = 0;

void On_Memory_Shortage() {
    std::set_new_handler(nullptr);
    Fatal_Memory(g_memory_module, g_memory_line, 0);
}

}  // namespace

void Define_Strcat_Check(const char* module, int line, const std::string& a, const std::string& b,
                         std::size_t limit) {
    if (a.size() + b.size() > limit) Length_Over(module, line, "Define_Strcat", a, b, limit);
}

void Define_Strcpy_Check(const char* module, int line, const std::string& text, std::size_t limit) {
    if (text.size() > limit) Length_Over(module, line, "Define_Strcpy", text, std::string(), limit);
}

void Install_Memory_Handler(const char* module, int line) {
    g_memory_module = module;
    g_memory_line = line;
    std::set_new_handler(On_Memory_Shortage);
}
