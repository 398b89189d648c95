// The configuration object's start-up and shutdown: reading ENVDEF1.DAT key by
// key with its console echo, the defaults, and the creation of the warning writer and tables.
#include "foundation/common1.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <new>
#include <ostream>
#include <utility>

#include "foundation/fatal.h"
#include "foundation/string_util.h"
#include "foundation/name_pgm_node.h"
#include "foundation/node_pool.h"
#include "foundation/string_pool.h"
#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "foundation/warning.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// How the value of a key is checked and stored.
enum class Key_Kind { Character, Slot, Level, Dialect, Rfflow, Excel_Flow, Literal_Limit };

struct Envdef_Key {
    const char* key;
    Key_Kind kind;
    int slot;                        // Slot: the file-name slot
    char Common_Link1::*character;   // Character: the member set
    const char* accepted;            // Character: the first characters accepted
    const char* invalid;             // the text printed before a line with an invalid value
    const char* echo;                // the text printed before the value stored
};

// The keys in the order they are tested.
const Envdef_Key kKeys[] = {
    {"EXEC_INFO1_MODE", Key_Kind::Character, 0, &Common_Link1::exec_mode, "PT",
     " <common1> : EXEC_INFO1_MODE invalid  : ", " <common1> : EXEC_INFO1_MODE : "},
    {"FILE_INFO1_OBJECT_PGM_FILE", Key_Kind::Slot, 1, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_OBJECT_PGM_FILE     : "},
    {"COPY_CROSS_REFERENCE_FILE", Key_Kind::Slot, 4, nullptr, nullptr, nullptr,
     " <common1> : COPY_CROSS_REFERENCE_FILE      : "},
    {"FILE_INFO1_WARNING_FILE", Key_Kind::Slot, 5, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_WARNING_FILE        : "},
    {"FILE_INFO1_RESERVE_WORD_FILE", Key_Kind::Slot, 6, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_RESERVE_WORD_FILE   : "},
    {"DISPATCH_INFO1_CROSS_FILE1", Key_Kind::Slot, 7, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_CROSS_FILE1     : "},
    {"DISPATCH_INFO1_CROSS_FILE2", Key_Kind::Slot, 8, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_CROSS_FILE2     : "},
    {"SW_INFO1_CROSS", Key_Kind::Character, 0, &Common_Link1::sw_cross, "01",
     " <common1> : SW_INFO1_CROSS invalid   : ", " <common1> : SW_INFO1_CROSS                 : "},
    {"SW_INFO1_SHIFT", Key_Kind::Character, 0, &Common_Link1::sw_shift, "01",
     " <common1> : SW_INFO1_SHIFT invalid  : ", " <common1> : SW_INFO1_SHIFT                 : "},
    {"LIMIT_LEVEL_ANALYSIS", Key_Kind::Level, 0, nullptr, nullptr, nullptr,
     " <common1> : limit level (analysis program) : "},
    {"FILE_INFO1_IBM_JIS", Key_Kind::Dialect, 0, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_IBM_JIS             : "},
    {"RFFLOW_INFO1_SIZE", Key_Kind::Rfflow, 0, nullptr, nullptr, nullptr, nullptr},
    {"EXCEL_FLOW_INFO1_SIZE", Key_Kind::Excel_Flow, 0, nullptr, nullptr, nullptr, nullptr},
    {"FILE_INFO1_QUATATION", Key_Kind::Character, 0, &Common_Link1::quotation, "'\"",
     " <common1> : FILE_INFO1_QUATATION invalid  : ", " <common1> : FILE_INFO1_QUATATION : "},
    {"LIMIT_LENGTH_LITERAL_CROSS_REFERENCE", Key_Kind::Literal_Limit, 0, nullptr, nullptr,
     " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   invalid  : ",
     " <common1> : LIMIT_LENGTH_LITERAL_CROSS_REFERENCE   : "},
    {"FILE_INFO1_CBL_PATH", Key_Kind::Slot, 10, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_PATH data       : "},
    {"FILE_INFO1_CBL_SUFFIX", Key_Kind::Slot, 11, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_SUFFIX data     : "},
    {"FILE_INFO1_CBL_CPY_PATH", Key_Kind::Slot, 12, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_CPY_PATH data   : "},
    {"FILE_INFO1_CBL_CPY_SUFFIX", Key_Kind::Slot, 13, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_CPY_SUFFIX data : "},
    {"FILE_INFO1_CBL_PGM_NAME_FILE", Key_Kind::Slot, 14, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_PGM_NAME_FILE   : "},
    {"FILE_INFO1_CBL_COPY_NAME_FILE", Key_Kind::Slot, 15, nullptr, nullptr, nullptr,
     " <common1> : FILE_INFO1_CBL_COPY_NAME_FILE  : "},
    {"DISPATCH_INFO1_COB_FILE1", Key_Kind::Slot, 17, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_COB_FILE1       : "},
    {"DISPATCH_INFO1_COB_FILE2", Key_Kind::Slot, 18, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_COB_FILE2       : "},
    {"DISPATCH_INFO1_COB_FILE3", Key_Kind::Slot, 19, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_COB_FILE3       : "},
    {"DISPATCH_INFO1_COB_FILE4", Key_Kind::Slot, 20, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_COB_FILE4       : "},
    {"DISPATCH_INFO1_COB_FILE5", Key_Kind::Slot, 21, nullptr, nullptr, nullptr,
     " <common1> : DISPATCH_INFO1_COB_FILE5       : "},
};

// A line of ENVDEF1.DAT holds a key and at most this many values.
constexpr std::size_t kMaxValues = 9;

const char* const kRfflowLabels[7] = {
    "FLOW START X POS",           "FLOW START Y POS",          "FLOW SQUARE VERTICAL SIZE",
    "FLOW SQUARE HORIZENTAL SIZE", "FLOW VERTICAL BETWEEN SIZE", "FLOW HORIZENTAL BETWEEN SIZE",
    "FLOW CHARACTER SIZE"};
const char* const kExcelFlowLabels[3] = {"FLOW SQUARE HORIZENTAL SIZE", "FLOW SQUARE VERTICAL SIZE",
                                         "FLOW CHARACTER SIZE"};
// The entries of excel_flow_size that take the three values.
const int kExcelFlowEntries[3] = {2, 4, 6};

// The pieces of a line between blanks; only the blank separates.
std::vector<std::string> Split_At_Blanks(const std::string& line) {
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < line.size() && pieces.size() < 1 + kMaxValues) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) pieces.push_back(line.substr(start, i - start));
    }
    return pieces;
}

std::int32_t Read_Int(const std::string& text) {
    return static_cast<std::int32_t>(Atoi_Saturated(text, INT32_MIN, INT32_MAX));
}

std::string Pad_Right(const char* text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// The invalid text and the line on the standard output, then the end of the run.
[[noreturn]] void Invalid_Value(const char* invalid, const std::string& line) {
    Fatal_End(invalid + line, Fatal_Form{.to_output = true});
}

// A container of the configuration object; a shortage ends the run with the
// memory message of the given line.
template <class X, class... Args>
std::unique_ptr<X> Create(int line, Args&&... args) {
    std::unique_ptr<X> p(new (std::nothrow) X(std::forward<Args>(args)...));
    if (!p) Fatal_Memory("common1", line, sizeof(X));
    return p;
}

}  // namespace

Common_Link1::Common_Link1(platform::File_System& files_in) : files(&files_in) {
    Set_Member_Defaults();
    Read_Envdef();
    Create_Warning();
    own_string_pool = Create<String_Pool>(862);
    string_pool = own_string_pool.get();
    reserve_word_table = Create<T_Tree_Save<Word_Reserve>>(871);
    reserve_word_table->Load(*files, 1, file_name[6]);
    pgm_name_table = Create<T_Tree_Save<Name_Pgm_Node>>(881);
    pgm_name_table->Load(*files, 1, file_name[14]);
    copy_name_table = Create<T_Tree_Save<Name_Node>>(891);
    copy_name_table->Load(*files, 1, file_name[15]);
    // The control file is read twice: the member patterns to take, then those
    // marked with '#' to leave out.
    copy_cross_list = Create<T_List_Save<String_Node>>(901);
    copy_cross_list->Load(*files, 2, file_name[4]);
    copy_cross_exclude_list = Create<T_List_Save<String_Node>>(910);
    copy_cross_exclude_list->Load(*files, 3, file_name[4]);
    resume_table = Create<T_Tree_Save<Node_C1>>(919);
    copy_out_list = Create<T_List_Save<String_Node>>(928);
    // From here on the analyst may register programs: a run that ends on a
    // fatal error saves them first, as the shutdown does.
    Set_Fatal_Rescue(Fatal_Rescue{
        .save = [](void* self) { static_cast<Common_Link1*>(self)->Save_Registered_Programs(); },
        .owner = this});
}

Common_Link1::Common_Link1(platform::File_System& files_in, const std::string& config_file_name)
    : Common_Link1(files_in) {
    this->config_file_name = config_file_name;
}

void Common_Link1::Copy_Into(Common_Link1& other) const {
    other.start_date = start_date;
    other.exec_mode = exec_mode;
    other.pgm_name = pgm_name;
    other.call_kind = call_kind;
    other.file_name = file_name;
    other.string_pool = string_pool;
}

Common_Link1::~Common_Link1() {
    // The shutdown saves the registered programs itself; a fatal end from
    // here on must not save them again.
    Clear_Fatal_Rescue(this);
    if (pgm_name_table) Save_Registered_Programs();
    warning.reset();
    string_pool = nullptr;
    own_string_pool.reset();
    reserve_word_table.reset();
    pgm_name_table.reset();
    copy_name_table.reset();
    copy_cross_list.reset();
    copy_cross_exclude_list.reset();
    resume_table.reset();
    copy_out_list.reset();
}

void Common_Link1::Save_Registered_Programs() {
    // The programs registered during the run go to the end of the program
    // information file; the file is opened only when there is one to write.
    // They are saved before the names the file cannot take are warned about:
    // a warning file that fails then ends the run with the programs saved.
    pgm_name_table->Save(*files, file_name[14]);
    Warn_Unsaved_Programs();
}

void Common_Link1::Warn_Unsaved_Programs() {
    if (unsaved_programs_warned_ || !pgm_name_table || !warning) return;
    unsaved_programs_warned_ = true;
    // The run is over: no program is current any more.
    pgm_name = nullptr;
    for (Name_Pgm_Node* e : pgm_name_table->Elements()) {
        if (e->Get_New_Sw() && !e->Name_Can_Be_Saved())
            warning->Write(this, "common1", 2250, e->Get_Name(), kUnsavedPgmNameMessage);
    }
}

void Common_Link1::Set_Member_Defaults() {
    start_date = platform::ctime_now();
    exec_mode = Exec_Mode_Plain;
    limit_level = 1;
    pgm_name = nullptr;
    call_kind = nullptr;
    for (auto& slot : file_name) slot.clear();
    rfflow_size.fill(0);
    excel_flow_size.fill(0);
}

void Common_Link1::Create_Warning() { warning = Create<Warning>(853, this); }

void Common_Link1::Read_Envdef() {
    std::ifstream in;
    if (!files->Open_Input(in, "envdef1.dat")) Fatal_Open("common1", 80, "envdef1.dat");
    exec_mode = ' ';
    sw_cross = ' ';
    sw_shift = ' ';
    limit_level = 1;
    ibm_jis = "IBM";
    quotation = '\'';
    limit_length_literal = 0;
    // A line is read whole whatever its length, so a long line never turns into a
    // second line that could look like another key.
    std::string line;
    while (platform::read_text_line(in, line) && !line.empty()) Read_Envdef_Line(line);
    in.close();
    Apply_Envdef_Defaults();
}

void Common_Link1::Read_Envdef_Line(const std::string& line) {
    if (line[0] == '*') return;
    const std::vector<std::string> pieces = Split_At_Blanks(line);
    if (pieces.size() < 2) return;
    const std::vector<std::string> values(pieces.begin() + 1, pieces.end());
    const std::string& value = values[0];
    auto& out = platform::console_out();
    for (const Envdef_Key& k : kKeys) {
        if (pieces[0] != k.key) continue;
        switch (k.kind) {
        case Key_Kind::Character:
            if (std::string(k.accepted).find(value[0]) == std::string::npos) Invalid_Value(k.invalid, line);
            this->*k.character = value[0];
            out << k.echo << value[0] << "\n";
            break;
        case Key_Kind::Slot:
            file_name[k.slot] = value;
            out << k.echo << value << "\n";
            break;
        case Key_Kind::Level:
            limit_level = Read_Int(value);
            out << k.echo << limit_level << "\n";
            break;
        case Key_Kind::Dialect:
            ibm_jis = value;
            out << k.echo << ibm_jis << "\n";
            break;
        case Key_Kind::Rfflow:
            Set_Rfflow_Size(values);
            break;
        case Key_Kind::Excel_Flow:
            Set_Excel_Flow_Size(values);
            break;
        case Key_Kind::Literal_Limit:
            if (!Is_All_Digits(value)) Invalid_Value(k.invalid, line);
            limit_length_literal = static_cast<std::uint32_t>(Atoi_Saturated(value, 0, UINT32_MAX));
            out << k.echo << limit_length_literal << "\n";
            break;
        }
        return;
    }
}

void Common_Link1::Set_Rfflow_Size(const std::vector<std::string>& values) {
    auto& out = platform::console_out();
    for (std::size_t e = 0; e < rfflow_size.size(); ++e) {
        rfflow_size[e] = e < values.size() ? Read_Int(values[e]) : 0;
        out << " <common1> : RFFLOW_INFO1_SIZE " << Pad_Right(kRfflowLabels[e], 31) << " : " << rfflow_size[e]
            << "\n";
    }
}

void Common_Link1::Set_Excel_Flow_Size(const std::vector<std::string>& values) {
    auto& out = platform::console_out();
    excel_flow_size[0] = 10;
    excel_flow_size[1] = 10;
    excel_flow_size[3] = 1;
    excel_flow_size[5] = 1;
    for (std::size_t v = 0; v < 3; ++v) {
        const int e = kExcelFlowEntries[v];
        excel_flow_size[e] = v < values.size() ? Read_Int(values[v]) : 0;
        out << " <common1> : EXCEL_FLOW_INFO1_SIZE " << Pad_Right(kExcelFlowLabels[v], 27) << " : "
            << excel_flow_size[e] << "\n";
    }
}

void Common_Link1::Apply_Envdef_Defaults() {
    auto& out = platform::console_out();
    auto default_slot = [&](int slot, const char* name, const char* echo) {
        if (!file_name[slot].empty()) return;
        file_name[slot] = name;
        out << echo << name << "\n";
    };
    default_slot(14, "PGMNAME.DAT", " <common1> : FILE_INFO1_CBL_PGM_NAME_FILE default set : ");
    default_slot(15, "COPYNAME.DAT", " <common1> : FILE_INFO1_CBL_COPY_NAME_FILE default set : ");
    default_slot(6, "WORDDEF.DAT", " <common1> : FILE_INFO1_RESERVE_WORD_FILE default set : ");

    auto default_char = [&](char& member, char value, const char* echo) {
        if (member != ' ') return;
        member = value;
        out << echo << value << "\n";
    };
    default_char(exec_mode, Exec_Mode_Trace, " <common1> : EXEC_INFO1_MODE default set : ");
    default_char(sw_cross, '1', " <common1> : out sw  default set: ");
    default_char(sw_shift, '1', " <common1> : out sw  default set: ");

    auto default_size = [&](int entry, std::int32_t value, const char* echo) {
        if (rfflow_size[entry] != 0) return;
        rfflow_size[entry] = value;
        out << echo << value << "\n";
    };
    default_size(2, 8, " <common1> : flow square vertical length default set: ");
    default_size(3, 12, " <common1> : flow square horizental length default set: ");
    default_size(4, 6, " <common1> : flow square vertical between length default set: ");
    default_size(5, 6, " <common1> : flow square horizental between length default set: ");
    default_size(6, 5, " <common1> : flow character size default set: ");
}

void Trace_Line(const char* text) { platform::console_out() << text << "\n"; }
