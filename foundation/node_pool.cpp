// The size-class pools behind Pooled_Allocation.
#include "foundation/node_pool.h"

#include <cstddef>
#include <cstdlib>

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
        void* slab = std::aligned_alloc(kSlabAlign, kSlabBytes);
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
