// The codes of the division and the section a scan stands in: the word object's
// Sw_Set keeps both, the COBOL tokenizer a division code of its own. Plain chars
// like the kind letters; these names only say what each one means.
#pragma once

// Area A of a line: columns 8 to 11, where divisions, sections, paragraphs
// and level-01 entries begin.
constexpr bool Is_Area_A(long long column) { return column >= 8 && column <= 11; }

// Division codes. The tokenizer uses Division_Environment for the data
// division as well: all it needs is whether ( ) : end a word there.
constexpr char Division_Identification = 'I';
constexpr char Division_Environment = 'E';
constexpr char Division_Data = 'D';
constexpr char Division_Procedure = 'P';

// Section codes of the word object (Sw_Set).
constexpr char Section_None = ' ';             // no section yet: the identification division
constexpr char Section_Configuration = 'C';    // CONFIGURATION SECTION
constexpr char Section_Special_Names = 'S';    // the SPECIAL-NAMES paragraph
constexpr char Section_Input_Output = 'I';     // INPUT-OUTPUT SECTION
constexpr char Section_File = 'F';             // FILE SECTION
constexpr char Section_Working_Storage = 'W';  // WORKING-STORAGE SECTION
constexpr char Section_Linkage = 'L';          // LINKAGE SECTION
constexpr char Section_Report = 'R';           // REPORT SECTION
constexpr char Section_Screen = 'N';           // SCREEN SECTION
constexpr char Section_Procedure = 'P';        // the procedure division
