// The letters of the statement word in effect while the COBOL word object
// classifies the words of a program (Word::stmt_word): the statement words whose
// operands the classification treats apart. Plain chars like the kind letters;
// these names only say what each one means.
#pragma once

constexpr char Stmt_Word_None = ' ';     // none: at the start, after a period, or another statement word or WHEN
constexpr char Stmt_Word_Exec = 'E';     // EXEC, up to its END-EXEC
constexpr char Stmt_Word_Copy = 'C';     // COPY, or INCLUDE in an EXEC statement: a member name follows
constexpr char Stmt_Word_Picture = 'P';  // PIC or PICTURE: the picture string follows
constexpr char Stmt_Word_Compute = 'M';  // COMPUTE: its "=" is the equal sign of the statement
