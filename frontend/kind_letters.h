// The kind letters that classify tokens and words. They are stored as a plain
// char (the kind of Token_Base, the attribute of a word), written into the
// listings and compared as letters; these names only say what each one means.
#pragma once

// Kinds of the COBOL tokenizer's tokens.
constexpr char Kind_None = ' ';         // no kind: the end-of-source token, an empty table entry
constexpr char Kind_Word = 'S';         // a word
constexpr char Kind_Literal = 'F';      // a quoted or national literal, or a number
constexpr char Kind_Separator = 'T';    // one of ( ) , . : ;
constexpr char Kind_Comment = 'M';      // a comment or debugging line, or a line of the REMARKS paragraph
constexpr char Kind_Remarks_End = 'D';  // ENVIRONMENT or DATA in column 8 that ends the REMARKS paragraph
constexpr char Kind_Pseudo_Text = 'G';  // a single '=', or a whole pseudo-text ==...==
