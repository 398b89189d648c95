// Names folded and compared ignoring the case of a to z, Shift-JIS trail bytes
// left alone, for names shorter and longer than a piece of eight bytes and
// double-byte characters on either side of a piece's edge.
#include "foundation/name_fold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fold_Case {
    std::string text;
    bool has_small;
    std::string folded;
};

TEST(NameFold, TellsAndFoldsTheSingleByteLettersOnly) {
    const Fold_Case cases[] = {
        {"", false, ""},
        {"a", true, "A"},
        {"ws-a1", true, "WS-A1"},
        {"\x83\x61", false, "\x83\x61"},  // the trail byte 0x61 is no letter
        {"WORKING", false, "WORKING"},
        {"WORKINg", true, "WORKING"},
        {"working-storage", true, "WORKING-STORAGE"},
        {"WORKING-STORAGE", false, "WORKING-STORAGE"},
        {"WORKING-STORAGe", true, "WORKING-STORAGE"},
        {"working-storage-x", true, "WORKING-STORAGE-X"},
        {"{`}@[~-working", true, "{`}@[~-WORKING"},
        {"WS-LONG-NAME-\x83\x61\x83\x7A", false, "WS-LONG-NAME-\x83\x61\x83\x7A"},
        {"ws-long-name-\x83\x61\x83\x7A", true, "WS-LONG-NAME-\x83\x61\x83\x7A"},
        // A double-byte character across the edge of the first piece.
        {"ABCDEFG\x83" "aBCDEFGH", false, "ABCDEFG\x83" "aBCDEFGH"},
        {"abcdefg\x83" "abcdefgh", true, "ABCDEFG\x83" "aBCDEFGH"},
        // A trail byte a-z inside the piece that ends the text.
        {"ab-c\x83" "adefghij", true, "AB-C\x83" "aDEFGHIJ"},
        {"ab-cdefghij\x83" "a", true, "AB-CDEFGHIJ\x83" "a"},
    };
    for (const Fold_Case& c : cases) {
        EXPECT_EQ(Name_Has_Small_Letter(c.text), c.has_small) << c.text;
        EXPECT_EQ(Folded_Name(c.text), c.folded) << c.text;
    }
    // Folding from a byte on leaves the bytes before it.
    std::string text = "ab-cdefghij-klm";
    Fold_Name_In_Place(text, 3);
    EXPECT_EQ(text, "ab-CDEFGHIJ-KLM");
}

struct Same_Case {
    std::string a, b;
    bool same_folded;
};

TEST(NameFold, SameNameFoldsOnlyWhenAsked) {
    const Same_Case cases[] = {
        {"WS-A", "WS-A", true},
        {"ws-a", "WS-A", true},
        {"ws-a", "WS-B", false},
        {"ws-a", "WS-AB", false},
        {"\x83\x61", "\x83\x41", false},  // trail bytes match only themselves
        {"working-storage-x", "WORKING-STORAGE-X", true},
        {"working-storage-x", "WORKING-STORAGE-Y", false},
        {"working-{", "WORKING-[", false},  // 0x7B and 0x5B are no letters
        {"working-`", "WORKING-@", false},
        {"WORKING-STORAGE-\x83\x61", "working-storage-\x83\x61", true},
        {"WORKING-STORAGE-\x83\x61", "working-storage-\x83\x41", false},
        {"ABCDEFG\x83" "aBCDEFGH", "abcdefg\x83" "abcdefgh", true},
        {"ABCDEFG\x83" "aBCDEFGH", "abcdefg\x83" "Abcdefgh", false},
    };
    for (const Same_Case& c : cases) {
        EXPECT_EQ(Same_Name(c.a, c.b, true), c.same_folded) << c.a << " " << c.b;
        EXPECT_EQ(Same_Name(c.a, c.b, false), c.a == c.b) << c.a << " " << c.b;
    }
}

}  // namespace
