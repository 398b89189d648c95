// The heap of large pages: once switched on, new and delete of the thread that
// switched it on serve blocks of the range that keep their bytes, are aligned,
// and come back after a free; memory from before, from other threads or too
// large for a block stays the ordinary allocator's, and a block freed by
// another thread comes back to the serving thread. The switch is for the rest
// of the process, so each case runs in a child.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/large_page_heap.h"
#include "foundation/node_pool.h"
#include "tests/support/run_child.h"

#if !defined(TV_NODE_POOL_OFF)
namespace {

char* Filled(std::size_t size, char mark) {
    char* p = new char[size];
    for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<char>(mark + i % 7);
    return p;
}

bool Holds_Fill(const char* p, std::size_t size, char mark) {
    for (std::size_t i = 0; i < size; ++i) {
        if (p[i] != static_cast<char>(mark + i % 7)) return false;
    }
    return true;
}

}  // namespace

TEST(LargePageHeapTest, BlocksOfEverySizeKeepTheirBytesAndComeBackAfterAFree) {
    EXPECT_EQ(0, tvtest::Checks_In_Child([](const std::function<void(bool)>& check) {
        char* before = Filled(3000, 'b');
        check(!large_page_heap::Holds(before));
        check(large_page_heap::Start());
        check(large_page_heap::Start());
        // Sizes about the steps of the classes, the largest block and one byte more.
        const std::vector<std::size_t> sizes = {0,    1,    15,    16,    17,    1000,  1008,      1009,
                                                1024, 1025, 4096,  16384, 20000, 65536, 1048560};
        std::vector<char*> blocks;
        for (std::size_t i = 0; i < sizes.size(); ++i) blocks.push_back(Filled(sizes[i], static_cast<char>(i)));
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            check(large_page_heap::Holds(blocks[i]));
            check(reinterpret_cast<std::uintptr_t>(blocks[i]) % alignof(std::max_align_t) == 0);
            check(Holds_Fill(blocks[i], sizes[i], static_cast<char>(i)));
        }
        char* too_large = Filled(1048561, 'x');
        check(!large_page_heap::Holds(too_large));
        delete[] too_large;
        // Memory from before the switch goes back to the ordinary allocator.
        check(Holds_Fill(before, 3000, 'b'));
        delete[] before;
        // The freed blocks serve the next objects of their classes.
        const std::set<char*> places(blocks.begin(), blocks.end());
        for (char* b : blocks) delete[] b;
        std::set<char*> again;
        for (std::size_t size : sizes) again.insert(new char[size]);
        check(again == places);
        for (char* b : again) delete[] b;
        // Texts and vectors that grow and shrink, as a program's do.
        std::vector<std::string> texts;
        for (int i = 0; i < 5000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 300), 'a' + i % 26));
        for (int i = 0; i < 5000; ++i) check(texts[i] == std::string(static_cast<std::size_t>(i % 300), 'a' + i % 26));
    }));
}

TEST(LargePageHeapTest, OtherThreadsKeepTheOrdinaryAllocatorAndTheirFreesComeBack) {
    EXPECT_EQ(0, tvtest::Checks_In_Child([](const std::function<void(bool)>& check) {
        check(large_page_heap::Start());
        char* mine = Filled(500, 'm');
        check(large_page_heap::Holds(mine));
        bool theirs_outside = false;
        bool mine_intact = false;
        std::thread other([&] {
            char* theirs = Filled(500, 't');
            theirs_outside = !large_page_heap::Holds(theirs) && Holds_Fill(theirs, 500, 't');
            delete[] theirs;
            mine_intact = Holds_Fill(mine, 500, 'm');
            delete[] mine;
            // The serving thread is the only one.
            check(!large_page_heap::Start());
        });
        other.join();
        check(theirs_outside);
        check(mine_intact);
        char* again = new char[500];
        check(again == mine);
        delete[] again;
    }));
}

#endif
