// The heap of large pages and the process's operators new and delete over it.
#include "foundation/large_page_heap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/node_pool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The address sanitizer build, and a system without the mapping calls, keep
// the ordinary operators and no range.
#if !defined(TV_NODE_POOL_OFF) && defined(__linux__)
#define TV_LARGE_PAGE_HEAP 1
#endif

#if defined(TV_LARGE_PAGE_HEAP)
namespace {

// A block is a header of kHeader bytes (its size class, and room that keeps
// what follows aligned for any type) and the object's bytes. Blocks of up to
// kSmallLimit bytes go in steps of 16; larger ones in four steps to each
// power of two, up to kLargestBlock; a larger object goes to the ordinary
// allocator.
constexpr std::size_t kHeader = 16;
static_assert(kHeader % alignof(std::max_align_t) == 0);
constexpr std::size_t kSmallLimit = 1024;
constexpr std::size_t kSmallClasses = kSmallLimit / 16;
constexpr int kFirstPower = 10;  // 2^10 == kSmallLimit
constexpr int kLastPower = 19;   // blocks up to 2^20 bytes
constexpr std::size_t kLargestBlock = std::size_t{1} << (kLastPower + 1);
constexpr std::size_t kClasses = kSmallClasses + 4 * (kLastPower - kFirstPower + 1);

// The range: reserved whole, its pages made only as blocks are cut, and
// advised for large pages from an address aligned to them.
constexpr std::size_t kLargePage = 2 * 1024 * 1024;
constexpr std::size_t kRangeBytes = 256 * 1024 * 1024;

struct Free_Block {
    Free_Block* next;
};

std::atomic<char*> range_begin{nullptr};
std::atomic<char*> range_end{nullptr};
char* cut_next = nullptr;  // the uncut rest of the range, for the serving thread
Free_Block* free_lists[kClasses] = {};
// Blocks that other threads freed, for the serving thread to take back.
std::atomic<Free_Block*> freed_elsewhere{nullptr};
thread_local bool serving = false;

// The size class of a block of the given bytes (header included) and the
// bytes of the blocks of that class.
struct Block_Class {
    std::size_t index;
    std::size_t bytes;
};
Block_Class Class_Of(std::size_t block) {
    if (block <= kSmallLimit) {
        const std::size_t steps = (block + 15) / 16;
        return {steps - 1, steps * 16};
    }
    const std::size_t b = block - 1;
    const int power = 63 - __builtin_clzll(b);  // 2^power <= b < 2^(power+1)
    const std::size_t quarter = (b >> (power - 2)) & 3;
    return {kSmallClasses + 4 * static_cast<std::size_t>(power - kFirstPower) + quarter,
            (4 + quarter + 1) << (power - 2)};
}

// A block's size class, after the free list's link: a free block keeps it too.
std::uint32_t& Class_Field(Free_Block* block) {
    return *reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(block) + sizeof(Free_Block*));
}

// The blocks other threads freed go on the lists of their classes.
bool Take_Back_Freed_Elsewhere() {
    Free_Block* b = freed_elsewhere.exchange(nullptr, std::memory_order_acquire);
    if (b == nullptr) return false;
    while (b != nullptr) {
        Free_Block* next = b->next;
        const std::uint32_t c = Class_Field(b);
        b->next = free_lists[c];
        free_lists[c] = b;
        b = next;
    }
    return true;
}

// A block of the given bytes, or null: too large, or the range is used up.
// Its class is written after the free list's link, where a header keeps it.
Free_Block* Take_Block(std::size_t block) noexcept {
    if (block > kLargestBlock) return nullptr;
    const Block_Class c = Class_Of(block);
    Free_Block* b = free_lists[c.index];
    if (b == nullptr && Take_Back_Freed_Elsewhere()) b = free_lists[c.index];
    if (b != nullptr) {
        free_lists[c.index] = b->next;
    } else {
        char* const end = range_end.load(std::memory_order_relaxed);
        if (static_cast<std::size_t>(end - cut_next) < c.bytes) return nullptr;
        b = reinterpret_cast<Free_Block*>(cut_next);
        cut_next += c.bytes;
    }
    Class_Field(b) = static_cast<std::uint32_t>(c.index);
    return b;
}

// A block for an object of the given size with its header, or null.
void* Take(std::size_t size) noexcept {
    if (size > kLargestBlock - kHeader) return nullptr;
    Free_Block* b = Take_Block(size + kHeader);
    return b == nullptr ? nullptr : reinterpret_cast<char*>(b) + kHeader;
}

// A block freed: on its class's list, or for the serving thread to take back.
void Give_Block(Free_Block* b) noexcept {
    if (serving) {
        const std::uint32_t c = Class_Field(b);
        b->next = free_lists[c];
        free_lists[c] = b;
        return;
    }
    Free_Block* head = freed_elsewhere.load(std::memory_order_relaxed);
    do {
        b->next = head;
    } while (!freed_elsewhere.compare_exchange_weak(head, b, std::memory_order_release, std::memory_order_relaxed));
}

// The bytes of the block, without a header, for an object of the given size:
// the smallest block holds the free list's link and the class.
std::size_t Sized_Block(std::size_t size) { return size < kHeader ? kHeader : size; }

void Give(void* p) noexcept { Give_Block(reinterpret_cast<Free_Block*>(static_cast<char*>(p) - kHeader)); }

// As the standard operator new: while memory is short the installed
// new-handler runs, without one bad_alloc.
void* Ordinary_New(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* New(std::size_t size) {
    if (serving) {
        if (void* p = Take(size)) return p;
    }
    return Ordinary_New(size);
}

void* New_Nothrow(std::size_t size) noexcept {
    try {
        return New(size);
    } catch (...) {
        return nullptr;
    }
}

void Delete(void* p) noexcept {
    if (p == nullptr) return;
    if (large_page_heap::Holds(p)) {
        Give(p);
        return;
    }
    std::free(p);
}

}  // namespace
#endif

namespace large_page_heap {

#if defined(TV_LARGE_PAGE_HEAP)
bool Holds(const void* p) noexcept {
    const auto q = reinterpret_cast<std::uintptr_t>(p);
    return q >= reinterpret_cast<std::uintptr_t>(range_begin.load(std::memory_order_acquire)) &&
           q < reinterpret_cast<std::uintptr_t>(range_end.load(std::memory_order_relaxed));
}

bool Serving() noexcept { return serving; }

void* Take_Sized(std::size_t size) noexcept {
    if (!serving) return nullptr;
    return Take_Block(Sized_Block(size));
}

void Give_Sized(void* p, std::size_t size) noexcept {
    // The object's bytes lay over the class: the size tells it again.
    auto* b = static_cast<Free_Block*>(p);
    Class_Field(b) = static_cast<std::uint32_t>(Class_Of(Sized_Block(size)).index);
    Give_Block(b);
}

bool Start() noexcept {
    if (serving) return true;
    // One serving thread for the process.
    if (range_begin.load(std::memory_order_acquire) != nullptr) return false;
    const std::size_t mapped = kRangeBytes + kLargePage;
    void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) return false;
    char* const base = static_cast<char*>(m);
    char* const begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + kLargePage - 1) &
                                                ~static_cast<std::uintptr_t>(kLargePage - 1));
#if defined(MADV_HUGEPAGE)
    madvise(begin, kRangeBytes, MADV_HUGEPAGE);
#endif
    cut_next = begin;
    range_end.store(begin + kRangeBytes, std::memory_order_relaxed);
    range_begin.store(begin, std::memory_order_release);
    serving = true;
    return true;
}
#else
bool Serving() noexcept { return false; }
bool Holds(const void*) noexcept { return false; }
void* Take_Sized(std::size_t) noexcept { return nullptr; }
void Give_Sized(void*, std::size_t) noexcept {}
bool Start() noexcept { return false; }
#endif

}  // namespace large_page_heap

// The process's operators new and delete: the range's blocks for the serving
// thread, the ordinary allocator otherwise.
#if defined(TV_LARGE_PAGE_HEAP)
void* operator new(std::size_t size) { return New(size); }
void* operator new[](std::size_t size) { return New(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return New_Nothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return New_Nothrow(size); }
void operator delete(void* p) noexcept { Delete(p); }
void operator delete[](void* p) noexcept { Delete(p); }
void operator delete(void* p, std::size_t) noexcept { Delete(p); }
void operator delete[](void* p, std::size_t) noexcept { Delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Delete(p); }
#endif
