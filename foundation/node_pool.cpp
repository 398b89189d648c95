// The size-class pools behind Pooled_Allocation.
#include "foundation/node_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace node_pool_detail {
namespace {

// Blocks are multiples of 8 bytes cut one after the other from a slab that is
// aligned for any type: a block holds the free list's link, and an object whose
// size is a multiple of 16 (as every object aligned to 16 has) gets blocks at
// multiples of 16.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kSlabAlign = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestPooled / kGrain;
// Each slab holds this many bytes of blocks of one size class (at least 16
// blocks of the largest size). A slab's pages are touched only as its blocks
// are cut, so a size class of a few live objects costs a few pages.
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(kSlabBytes / kLargestPooled >= 16);

// A large program makes its nodes by the million, and the first touch of each
// fresh page of their slabs costs a page fault. Once the slabs handed out
// reach kLargeAfter bytes, further slabs are cut from regions of kRegionBytes
// that the system may back with large pages (one fault for the whole region).
// A program whose nodes stay below that keeps the ordinary slabs, so that its
// memory grows page by page as before.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
constexpr std::size_t kLargeAfter = 16 * 1024 * 1024;
static_assert(kRegionBytes % kSlabBytes == 0);

struct Free_Block {
    Free_Block* next;
};

struct Size_Class {
    Free_Block* free = nullptr;  // blocks given back, most recent first
    char* next = nullptr;        // the uncut rest of the newest slab
    char* end = nullptr;
};

// The pools are plain static data, made before any node and never torn down:
// a node freed while the process ends finds its pool still there, and the
// slabs go back to the system with the process.
Size_Class pools[kClasses];

std::size_t Class_Of(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

std::size_t slab_bytes_given = 0;  // bytes of every slab handed out so far
char* region_next = nullptr;       // the uncut rest of the newest region
char* region_end = nullptr;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// A region aligned to its size, so that a large page can back it whole; null
// when the system gives none.
char* New_Region() {
    const std::size_t mapped = 2 * kRegionBytes;
    void* m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* base = static_cast<char*>(m);
    char* start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + kRegionBytes - 1) &
                                          ~static_cast<std::uintptr_t>(kRegionBytes - 1));
    if (start > base) munmap(base, static_cast<std::size_t>(start - base));
    char* end = start + kRegionBytes;
    if (end < base + mapped) munmap(end, static_cast<std::size_t>(base + mapped - end));
    madvise(start, kRegionBytes, MADV_HUGEPAGE);
    return start;
}
#else
char* New_Region() { return nullptr; }
#endif

// A fresh slab of kSlabBytes, aligned for any type; null when memory is short.
void* New_Slab() {
    if (slab_bytes_given >= kLargeAfter) {
        if (region_next == region_end) {
            if (char* region = New_Region()) {
                region_next = region;
                region_end = region + kRegionBytes;
            }
        }
        if (region_next != region_end) {
            void* slab = region_next;
            region_next += kSlabBytes;
            slab_bytes_given += kSlabBytes;
            return slab;
        }
    }
    void* slab = std::aligned_alloc(kSlabAlign, kSlabBytes);
    if (slab != nullptr) slab_bytes_given += kSlabBytes;
    return slab;
}

}  // namespace

void* Take(std::size_t size) noexcept {
    const std::size_t c = Class_Of(size);
    Size_Class& pool = pools[c];
    if (Free_Block* b = pool.free) {
        pool.free = b->next;
        return b;
    }
    const std::size_t block = (c + 1) * kGrain;
    if (pool.next == nullptr || static_cast<std::size_t>(pool.end - pool.next) < block) {
        // The rest of a slab too short for a block stays unused (less than one block).
        void* slab = New_Slab();
        if (slab == nullptr) return nullptr;
        pool.next = static_cast<char*>(slab);
        pool.end = pool.next + kSlabBytes - kSlabBytes % block;
    }
    void* p = pool.next;
    pool.next += block;
    return p;
}

void Give(void* block, std::size_t size) noexcept {
    Size_Class& pool = pools[Class_Of(size)];
    Free_Block* b = static_cast<Free_Block*>(block);
    b->next = pool.free;
    pool.free = b;
}

}  // namespace node_pool_detail
