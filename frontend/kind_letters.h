// The kind letters that classify tokens and words. They are stored as a plain
// char (the kind of Token_Base, the attribute of a word), written into the
// listings and compared as letters; these names only say what each one means.
#pragma once

// Kinds of the COBOL tokenizer's tokens.
constexpr char Kind_None = ' ';         // no kind: the end-of-source token, an empty table entry
constexpr char Kind_Word = 'S';         // a word
constexpr char Kind_Literal = 'F';      // a nonnumeric literal (X, G or N before its quote too), or a number
constexpr char Kind_Separator = 'T';    // one of ( ) , . : ;
constexpr char Kind_Comment = 'M';      // a comment or debugging line, or a line of the REMARKS paragraph
constexpr char Kind_Remarks_End = 'D';  // ENVIRONMENT or DATA in column 8 that ends the REMARKS paragraph
constexpr char Kind_Pseudo_Text = 'G';  // a single '=', or a whole pseudo-text ==...==

// Kinds that only the assembler and JCL tokenizers give; they also give words,
// separators, numbers and quoted constants (Kind_Literal) and, in the assembler,
// comment lines and the tokens of the remarks field (Kind_Comment).
constexpr char Kind_Length_Attribute = 'U';  // L' of an assembler length attribute reference L'FLD
constexpr char Kind_Data_Line = 'I';         // a JCL in-stream data line

// Kinds of the words of the word chain (Word_Node::attribute). A word carries a
// token kind above, a class letter of the reserved-word table, or one of these.
// Class letters reach the chain unchanged; these are the ones the analysis acts on.
constexpr char Kind_Ordinary = ' ';       // a word token that is not reserved in the column in effect
constexpr char Kind_Statement = 'V';      // a statement word: starts a statement
constexpr char Kind_Label = 'L';          // a non-reserved word in Area A of the procedure division
constexpr char Kind_Copy_Name = 'Y';      // a non-reserved word while COPY is the statement word in effect
constexpr char Kind_Picture = 'P';        // the picture string after PIC or PICTURE
constexpr char Kind_Compute_Equal = 'C';  // "=" in a COMPUTE statement
constexpr char Kind_Terminator = 'C';     // table class of the END- scope terminators and END-EXEC
constexpr char Kind_Relation = 'N';       // "=" elsewhere; the table class of the relational words
constexpr char Kind_Operand_H = 'H';      // operand class recorded like a literal; opens a SPECIAL-NAMES clause
constexpr char Kind_Operand_I = 'I';      // operand class recorded like a literal (figurative constants)
