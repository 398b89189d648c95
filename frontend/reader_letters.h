// The letters that pick a member's reader and the file it is read from: the
// language of the program, which the tokenizer keeps for every member it opens,
// and the sub-type of the member. Plain chars like the kind letters; these
// names only say what each one means.
#pragma once

// Language letters (Characte's lang, the tokenizer's sw_pgm_jcl, Word's language).
constexpr char Language_Cobol = 'C';      // a COBOL program and its COPY members
constexpr char Language_Assembler = 'A';  // an assembler program and its COPY members
constexpr char Language_Jcl = 'J';        // a job, its procedures and its SYSIN members

// Sub-types of a member (Characte's sub_type); with the language they pick the
// path and suffix slots of the file-name table.
constexpr char Sub_Type_Source = ' ';     // the analysed program's own source
constexpr char Sub_Type_Copy = 'C';       // a COPY member, or one of EXEC SQL INCLUDE
constexpr char Sub_Type_Procedure = 'P';  // a JCL procedure named by an EXEC statement
constexpr char Sub_Type_Sysin = 'S';      // a JCL member named in a SYSIN DD statement

// Answers of the reader's dialogues (a member that cannot be opened, quote
// counts that contradict the configuration): the first letter of a word typed.
constexpr char Answer_Go_On = 'Y';    // go on: open the member again, or read on
constexpr char Answer_End_Run = 'Z';  // end the run
