// One-letter marks that the analysis leaves on data items and words and that
// are not kinds of words. Like the kinds they are plain chars, written into the
// listings and compared as letters; these names only say what each one means.
#pragma once

// Use marks of a data item (Var_Node::Set_used and Set_used2) and of a label.
constexpr char Used_Modified = 'M';    // the item receives a value; once set, Set_used keeps it
constexpr char Used_Referenced = 'I';  // the item's value is read

// Marks that the name resolution leaves on a word that names nothing
// (Word_Node::Set_Link_Mark).
constexpr char Link_Mark_None = ' ';       // no mark: no GIVING phrase, no relation before AND or OR
constexpr char Link_Mark_Giving = 'G';     // a statement word whose statement has a GIVING phrase
constexpr char Link_Mark_Condition = 'C';  // AND or OR that joins whole relation conditions
// Marks that the forward walk leaves on the ordinary words of an EXEC block,
// for the name resolution.
constexpr char Link_Mark_Exec_Word = 'X';       // a command, option, table, column or cursor word: names nothing
constexpr char Link_Mark_Host_Structure = 'Q';  // an SQL host variable A.B: the item B of the host structure A

// Side of a data item in an IF reference (Var_Node::Add_If_Refer).
constexpr char If_Side_Left = 'L';   // the subject of the relation, or a condition name alone
constexpr char If_Side_Right = 'R';  // the object of the relation

// Open modes of a file (Dcb_Node::Set_Mode); blank where no mode was met.
constexpr char Open_Mode_None = ' ';    // a name before any mode word
constexpr char Open_Mode_Input = 'I';   // INPUT, or a reading statement
constexpr char Open_Mode_Output = 'O';  // OUTPUT or EXTEND, or a writing statement
constexpr char Open_Mode_Update = 'U';  // I-O, or REWRITE

// What a word's link holds (Word_Node::Set_Link); 0 while it holds nothing.
constexpr char Link_To_Item = 'V';   // a data item, or a literal's node
constexpr char Link_To_Label = 'L';  // a paragraph or section label
