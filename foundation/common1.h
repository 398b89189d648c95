// The configuration object of the run: the settings of ENVDEF1.DAT, the start
// date, the current program and call kind, the warning writer, the string pool and
// the loaded tables. The entry point builds exactly one; its construction does the
// whole start-up of the foundation and either completes or ends the process.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <class T> class T_Tree_Save;
class String_Pool;
template <class T> class T_List_Save;
class String_Node;
class Word_Reserve;
class Name_Pgm_Node;
class Name_Node;
class Node_C1;
class Warning;
namespace platform {
class File_System;
}

// Values of EXEC_INFO1_MODE (Common_Link1::exec_mode).
constexpr char Exec_Mode_Trace = 'T';  // each step writes its trace line to the console
constexpr char Exec_Mode_Plain = 'P';  // no trace lines

class Common_Link1 {
public:
    // Start-up: the member defaults, ENVDEF1.DAT with its echo, checks and
    // defaults, the warning file, then the string pool and the tables, all
    // through the run's file system, which outlives the object.
    explicit Common_Link1(platform::File_System& files);
    // The same start-up (the file read is still "envdef1.dat"); then the given
    // name of a configuration file is kept in config_file_name.
    Common_Link1(platform::File_System& files, const std::string& config_file_name);
    // Shutdown: saves the programs registered during the run, closes the warning
    // file and releases the containers in member order. A run that ends on a
    // fatal error after start-up saves the registered programs in the same way
    // before the process ends (the fatal frame's rescue).
    ~Common_Link1();
    Common_Link1(const Common_Link1&) = delete;
    Common_Link1& operator=(const Common_Link1&) = delete;

    // Reads "envdef1.dat" of the working folder into the settings, echoing every
    // value on the standard output; an invalid value ends the run with code 2.
    void Read_Envdef();

    // Writes a warning for every program registered during the run whose name a
    // line of the program information file could not hold as itself (it is used
    // for this run only and not appended). Runs once; the end of the run calls it
    // before it asks the warning writer whether a warning was written, and the
    // destructor calls it for a run that ends otherwise.
    void Warn_Unsaved_Programs();

    // Copies the start date, the trace switch, the current program and call
    // kind, the file-name table and the string pool into the other object,
    // which then uses this object's pool without owning it (its own stays
    // with it, unused): this object must outlive the other's use of it.
    void Copy_Into(Common_Link1& other) const;

    // The run's file system: every file of the run is opened through it.
    platform::File_System* files = nullptr;
    std::string start_date;                  // ctime text of the start, with its line feed
    char exec_mode = Exec_Mode_Plain;        // EXEC_INFO1_MODE: trace lines or none
    const std::string* pgm_name = nullptr;   // current program, set by run control
    const std::string* call_kind = nullptr;  // CALL, LINK, XCTL or RETURN, set by run control
    std::int32_t limit_level = 1;            // LIMIT_LEVEL_ANALYSIS
    char quotation = '\'';                   // FILE_INFO1_QUATATION
    std::uint32_t limit_length_literal = 0;  // LIMIT_LENGTH_LITERAL_CROSS_REFERENCE, 0 no limit
    std::unique_ptr<Warning> warning;
    char sw_cross = '1';                     // SW_INFO1_CROSS: '1' one program and its callees, '0' COPY cross reference
    char sw_shift = '1';                     // SW_INFO1_SHIFT: '0' folds words to upper case
    std::string ibm_jis = "IBM";             // FILE_INFO1_IBM_JIS
    std::array<std::string, 80> file_name;   // the file-name table by slot
    std::array<std::int32_t, 7> rfflow_size{};      // RFFLOW_INFO1_SIZE
    std::array<std::int32_t, 7> excel_flow_size{};  // EXCEL_FLOW_INFO1_SIZE
    String_Pool* string_pool = nullptr;      // the pool in use: own_string_pool, or another object's
    std::unique_ptr<String_Pool> own_string_pool;
    std::unique_ptr<T_Tree_Save<Word_Reserve>> reserve_word_table;
    std::unique_ptr<T_Tree_Save<Name_Pgm_Node>> pgm_name_table;
    std::unique_ptr<T_Tree_Save<Name_Node>> copy_name_table;
    std::unique_ptr<T_List_Save<String_Node>> copy_cross_list;
    std::unique_ptr<T_List_Save<String_Node>> copy_cross_exclude_list;
    std::unique_ptr<T_Tree_Save<Node_C1>> resume_table;
    std::unique_ptr<T_List_Save<String_Node>> copy_out_list;
    std::string config_file_name;            // the name given to the constructor, empty for none

private:
    bool unsaved_programs_warned_ = false;

    // The registered programs appended to the program information file in
    // name order, then the warnings of Warn_Unsaved_Programs.
    void Save_Registered_Programs();

    // The steps of start-up, in the order the constructor runs them.
    void Set_Member_Defaults();
    void Create_Warning();

    // Parts of Read_Envdef.
    void Read_Envdef_Line(const std::string& line);
    void Apply_Envdef_Defaults();
    void Set_Rfflow_Size(const std::vector<std::string>& values);
    void Set_Excel_Flow_Size(const std::vector<std::string>& values);
};

// Whether the run writes a trace line for each step (EXEC_INFO1_MODE T).
inline bool Tracing(const Common_Link1* cfg) { return cfg != nullptr && cfg->exec_mode == Exec_Mode_Trace; }
// A step's trace line on the console.
void Trace_Line(const char* text);
// The trace line of a step when the run traces. Inline: nearly every step of
// the analysis asks, and a run without the trace only tests the mode.
inline void Trace(const Common_Link1* cfg, const char* text) {
    if (Tracing(cfg)) Trace_Line(text);
}
