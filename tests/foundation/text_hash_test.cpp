// The text hash and the byte comparison the text indexes share.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/text_hash.h"

namespace {

// A text of n bytes, each differing from its neighbours, with bytes above 0x7F.
std::string Text_Of_Size(std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(0x41 + (i * 37) % 190);
    return t;
}

TEST(TextHash, DependsOnTheTextsBytesAloneWhereverTheyLie) {
    // Every size of the last piece, with and without whole pieces before it;
    // the same bytes at several places of buffers whose other bytes differ.
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string text = Text_Of_Size(n);
        const std::uint64_t h = Text_Hash(text);
        for (std::size_t at = 0; at < 9; ++at) {
            for (const char filler : {'\0', '\xff', 'A'}) {
                std::string buffer(at, filler);
                buffer += text;
                buffer.append(9, static_cast<char>(filler ^ 0x5a));
                ASSERT_EQ(Text_Hash(std::string_view(buffer).substr(at, n)), h) << n << " at " << at;
            }
        }
    }
}

TEST(TextHash, EveryByteAndTheSizeCount) {
    // A change of any one byte, a byte more or a byte less gives another hash
    // (a NUL byte more too, which a piece padded with zeros would hide).
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string text = Text_Of_Size(n);
        const std::uint64_t h = Text_Hash(text);
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = text;
            other[i] = static_cast<char>(other[i] ^ 0x01);
            ASSERT_NE(Text_Hash(other), h) << n << " byte " << i;
        }
        ASSERT_NE(Text_Hash(text + '\0'), h) << n;
        if (n > 0) {
            ASSERT_NE(Text_Hash(text.substr(0, n - 1)), h) << n;
        }
    }
}

TEST(SameText, TellsTextsApartByEveryByteAndBySize) {
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string text = Text_Of_Size(n);
        const std::string copy(text);  // other storage, the same bytes
        ASSERT_TRUE(Same_Text(text, copy)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = text;
            other[i] = static_cast<char>(other[i] ^ 0x80);
            ASSERT_FALSE(Same_Text(text, other)) << n << " byte " << i;
        }
        ASSERT_FALSE(Same_Text(text, text + ' ')) << n;
        ASSERT_FALSE(Same_Text(text + ' ', text)) << n;
    }
}

}  // namespace
