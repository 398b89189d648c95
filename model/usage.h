// The USAGE words of a data description and the storage class each one stands
// for. A data item keeps its usage word as written; every rule that depends on
// the usage (the length of an item, the record layouts) asks for its class here,
// so that BINARY, COMP-4 and COMP-5 count as COMP and PACKED-DECIMAL as COMP-3
// wherever the attribute is tested.
#pragma once
#include <string>

enum class Usage_Class {
    Display,        // no usage word, DISPLAY, DISPLAY-1, NATIONAL
    Binary,         // COMP, BINARY, COMP-4, COMP-5 and their long forms
    Packed,         // COMP-3, COMPUTATIONAL-3, PACKED-DECIMAL
    Float_Short,    // COMP-1: 4 bytes whatever the picture
    Float_Long,     // COMP-2: 8 bytes whatever the picture
    Address_Short,  // INDEX, POINTER, FUNCTION-POINTER: 4 bytes
    Address_Long,   // PROCEDURE-POINTER: 8 bytes
};

// True for a word that a data description records as its usage.
bool Is_Usage_Word(const std::string& word);

// The class of a recorded usage text; Display for the empty text and for any
// word that is not a usage word.
Usage_Class Usage_Of(const std::string& usage);

// The bytes an item of a fixed-size class takes whatever its picture (COMP-1,
// COMP-2, INDEX and the pointers); 0 for the classes whose size comes from the
// picture.
int Usage_Fixed_Size(Usage_Class usage);

// COMP and COMP-3 with their synonyms: items whose record layout shows no
// picture symbols.
inline bool Is_Binary_Or_Packed(const std::string& usage) {
    const Usage_Class c = Usage_Of(usage);
    return c == Usage_Class::Binary || c == Usage_Class::Packed;
}

// A double-byte picture: one that holds the symbol N or G (in either case)
// anywhere. Each of its symbols, N and G and the insertion symbols B, 0 and /
// among them, takes two bytes.
bool Is_Double_Byte_Picture(const std::string& pic);
