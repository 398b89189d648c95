// The usage words with their storage classes, and the double-byte pictures.
#include "model/usage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Usage_Of answers Display for the words below that name no usage, the same class as for DISPLAY
// itself. A row therefore holds both answers: "COMP-6" and "DISPLAY" share the class and differ in
// is_usage, so a caller needs Is_Usage_Word to tell them apart.
struct Usage_Case {
    const char* word;
    bool is_usage;
    Usage_Class usage_class;
};

TEST(Usage, WordsAndClasses) {
    const Usage_Case cases[] = {
        {"DISPLAY", true, Usage_Class::Display},
        {"DISPLAY-1", true, Usage_Class::Display},
        {"NATIONAL", true, Usage_Class::Display},
        {"COMP", true, Usage_Class::Binary},
        {"BINARY", true, Usage_Class::Binary},
        {"COMP-4", true, Usage_Class::Binary},
        {"COMP-5", true, Usage_Class::Binary},
        {"COMPUTATIONAL", true, Usage_Class::Binary},
        {"COMPUTATIONAL-5", true, Usage_Class::Binary},
        {"COMP-3", true, Usage_Class::Packed},
        {"COMPUTATIONAL-3", true, Usage_Class::Packed},
        {"PACKED-DECIMAL", true, Usage_Class::Packed},
        {"COMP-1", true, Usage_Class::Float_Short},
        {"COMPUTATIONAL-1", true, Usage_Class::Float_Short},
        {"COMP-2", true, Usage_Class::Float_Long},
        {"COMPUTATIONAL-2", true, Usage_Class::Float_Long},
        {"INDEX", true, Usage_Class::Address_Short},
        {"POINTER", true, Usage_Class::Address_Short},
        {"FUNCTION-POINTER", true, Usage_Class::Address_Short},
        {"PROCEDURE-POINTER", true, Usage_Class::Address_Long},
        // Words of a usage word's length and first letter that are none.
        {"COMP-6", false, Usage_Class::Display},
        {"CUST-3", false, Usage_Class::Display},
        {"BINARX", false, Usage_Class::Display},
        {"COMPUTATIONAL-6", false, Usage_Class::Display},
        {"comp", false, Usage_Class::Display},
        {"COM", false, Usage_Class::Display},
        {"PROCEDURE-POINTERS", false, Usage_Class::Display},
        {"", false, Usage_Class::Display},
    };
    for (const Usage_Case& c : cases) {
        // The rows share the two checks below, so a failure's line number does not say which word
        // was wrong; the trace does.
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Is_Usage_Word(c.word), c.is_usage);
        EXPECT_EQ(Usage_Of(c.word), c.usage_class);
    }
}

// The picture has to be read by character, not searched by byte: in "X\x83N" the lead byte 0x83
// takes N as its second byte and no N is left, while "\x83N" "N" has a further N standing on its
// own. Lower case counts here, as "x(3)g" shows, whereas the usage word "comp" above is refused.
TEST(Usage, DoubleBytePictureHoldsNOrGAsACharacter) {
    const struct {
        std::string pic;
        bool double_byte;
    } cases[] = {
        {"N(10)", true},
        {"x(3)g", true},
        {"X(10)", false},
        {"S9(4)V99", false},
        {"", false},
        // A double-byte character whose second byte is N or G is neither.
        {"X\x83N", false},
        {"\x83G(2)", false},
        // N after a double-byte character, and a lead byte at the end.
        {"\x83N" "N", true},
        {"X\x83", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pic);
        EXPECT_EQ(Is_Double_Byte_Picture(c.pic), c.double_byte);
    }
}

}  // namespace
