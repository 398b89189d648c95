// The run's work files: bytes written come back in order, after a pause of the
// reading, and a file emptied starts afresh; a work file takes little memory.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/work_file.h"

namespace {

std::string Read_All(platform::Work_File& file) {
    std::string got;
    char block[700];
    while (const std::size_t n = file.Read(block, sizeof block)) got.append(block, n);
    return got;
}

// Records of a few hundred bytes, as a run's lists put theirs away after each program.
std::string Records(int count, char mark) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += std::string(static_cast<std::size_t>(50 + i * 37 % 400), mark) + '\n';
    return bytes;
}

TEST(WorkFile, BytesComeBackInOrderAcrossPausesAndAfterEmptying) {
    platform::Work_File file;
    EXPECT_FALSE(file.Write("x", 1));  // not made yet
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Open());  // made once
    std::string expected;
    for (char mark : {'a', 'b', 'c'}) {
        const std::string bytes = Records(40, mark);
        for (std::size_t at = 0; at < bytes.size(); at += 173)
            ASSERT_TRUE(file.Write(bytes.data() + at, std::min<std::size_t>(173, bytes.size() - at)));
        expected += bytes;
        ASSERT_TRUE(file.Start_Reading());
        EXPECT_EQ(Read_All(file), expected) << mark;
        ASSERT_TRUE(file.Resume_Writing());
    }
    ASSERT_TRUE(file.Empty());
    const std::string after = Records(3, 'z');
    ASSERT_TRUE(file.Write(after.data(), after.size()));
    ASSERT_TRUE(file.Start_Reading());
    EXPECT_EQ(Read_All(file), after);
}

// A run keeps about seven work files open, each written a few hundred bytes
// at a time: a work file's stream and buffer together take less than the
// 4 KB buffer that a stream takes by default.
TEST(WorkFile, AWorkFileWrittenTakesLessThanAPageOfMemory) {
    const std::string bytes = Records(20, 'r');
    platform::Work_File first;  // whatever the first stream of a process sets up
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(first.Write(bytes.data(), 100));
    const std::size_t before = mallinfo2().uordblks;
    platform::Work_File file;
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write(bytes.data(), 100));
    EXPECT_LT(mallinfo2().uordblks - before, 2048u);
    ASSERT_TRUE(file.Write(bytes.data() + 100, bytes.size() - 100));
    ASSERT_TRUE(file.Start_Reading());
    EXPECT_EQ(Read_All(file), bytes);
}

}  // namespace
