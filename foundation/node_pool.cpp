// The size-class pools behind Pooled_Allocation.
#include "foundation/node_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace node_pool_detail {
namespace {

// Blocks are multiples of kGrain (8) bytes cut one after the other from a slab
// that is aligned to its own size: a block holds the free list's link, an
// object whose size is a multiple of 16 (as every object aligned to 16 has)
// gets blocks at multiples of 16, and the slab of a block is the block's
// address with the low bits cleared.
// Each slab holds this many bytes of blocks of one size class (at least 16
// blocks of the largest size). A slab's pages are touched only as its blocks
// are cut, so a size class of a few live objects costs a few pages.
constexpr std::size_t kSlabBytes = 64 * 1024;
static_assert(kSlabBytes / kLargestPooled >= 16);
static_assert((kSlabBytes & (kSlabBytes - 1)) == 0 && kSlabBytes % alignof(std::max_align_t) == 0);

// Slabs are cut from regions of kRegionBytes mapped apart from the heap, so
// that a slab starts on a page and its pages can go back to the system whole.
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
static_assert(kRegionBytes % kSlabBytes == 0);

// The slab that holds the block (or, for an address in no slab, the multiple
// of kSlabBytes below it).
char* Slab_Of(const void* p) {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(p) & ~static_cast<std::uintptr_t>(kSlabBytes - 1));
}

char* region_next = nullptr;       // the uncut rest of the newest region
char* region_end = nullptr;

// Every slab in use with its size class, so that the free blocks of a slab can
// be counted; the slabs given back wait on a list of their own for their next use.
struct Slab_Entry {
    char* base;
    std::uint32_t size_class;
    std::uint32_t free_blocks;
    bool mapped;  // cut from a region, not from the ordinary allocator
};
Slab_Entry* slabs = nullptr;
std::size_t slab_count = 0;
std::size_t slab_room = 0;
char** spare_slabs = nullptr;
std::size_t spare_count = 0;
std::size_t spare_room = 0;

// Room for one more entry of a growing array of plain data; false when memory is short.
template <class T>
bool Room_For_One(T*& items, std::size_t count, std::size_t& room) {
    if (count < room) return true;
    const std::size_t more = room == 0 ? 64 : room * 2;
    void* grown = std::realloc(items, more * sizeof(T));
    if (grown == nullptr) return false;
    items = static_cast<T*>(grown);
    room = more;
    return true;
}

#if defined(__linux__)
// A region of kRegionBytes, page aligned; null when the system gives none.
// The slabs start at its first multiple of kSlabBytes (the pages before it
// are never touched).
char* New_Region() {
    void* m = mmap(nullptr, kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return m == MAP_FAILED ? nullptr : static_cast<char*>(m);
}
#endif

// A fresh slab of kSlabBytes for the size class, aligned for any type and, on
// Linux, to a page; null when memory is short.
char* New_Slab(std::size_t size_class) {
    if (!Room_For_One(slabs, slab_count, slab_room)) return nullptr;
    char* slab = nullptr;
    bool mapped = true;
    if (spare_count != 0) {
        slab = spare_slabs[--spare_count];
    } else {
#if defined(__linux__)
        if (static_cast<std::size_t>(region_end - region_next) < kSlabBytes) {
            if (char* region = New_Region()) {
                region_next = Slab_Of(region + kSlabBytes - 1);
                region_end = region + kRegionBytes;
            }
        }
        if (static_cast<std::size_t>(region_end - region_next) >= kSlabBytes) {
            slab = region_next;
            region_next += kSlabBytes;
        }
#endif
        if (slab == nullptr) {
            slab = static_cast<char*>(std::aligned_alloc(kSlabBytes, kSlabBytes));
            mapped = false;
        }
        if (slab == nullptr) return nullptr;
    }
    slabs[slab_count++] = {slab, static_cast<std::uint32_t>(size_class), 0, mapped};
    return slab;
}

// The bytes of a slab that hold whole blocks of the size.
std::size_t Cut_Limit(std::size_t block) { return kSlabBytes - kSlabBytes % block; }

}  // namespace

// The slabs go back to the system with the process.
Size_Class pools[kClasses];

namespace {

// The large objects freed and kept, the last one kept at the end.
struct Large_Block {
    std::size_t size;
    void* block;
};
Large_Block large_kept[kLargeKept];
std::size_t large_count = 0;

}  // namespace

void* Take_Large(std::size_t size) noexcept {
    for (std::size_t i = large_count; i-- > 0;) {
        if (large_kept[i].size != size) continue;
        void* block = large_kept[i].block;
        large_kept[i] = large_kept[--large_count];
        return block;
    }
    return ::operator new(size, std::nothrow);
}

void Give_Large(void* block, std::size_t size) noexcept {
    if (large_count < kLargeKept) {
        large_kept[large_count++] = Large_Block{size, block};
        return;
    }
    ::operator delete(block);
}

void Give_To_System(void* block) noexcept { ::operator delete(block); }

void* Take_From_New_Slab(std::size_t size) noexcept {
    const std::size_t c = Class_Of(size);
    Size_Class& pool = pools[c];
    if (Free_Block* b = pool.free) {
        pool.free = b->next;
        return b;
    }
    const std::size_t block = (c + 1) * kGrain;
    if (pool.next == nullptr || static_cast<std::size_t>(pool.end - pool.next) < block) {
        // The rest of a slab too short for a block stays unused (less than one block).
        char* slab = New_Slab(c);
        if (slab == nullptr) return nullptr;
        pool.next = slab;
        pool.end = slab + Cut_Limit(block);
    }
    void* p = pool.next;
    pool.next += block;
    return p;
}

#if !defined(NDEBUG)
void Check_One_Thread() noexcept {
    // A forked child goes on in the thread that forked, under the same handle.
    static const pthread_t owner = pthread_self();
    if (pthread_equal(owner, pthread_self()) == 0) {
        std::fputs("node pool : used from a second thread\n", stderr);
        std::abort();
    }
}
#endif

void Give_Back_Free_Slabs() noexcept {
    while (large_count > 0) ::operator delete(large_kept[--large_count].block);
    if (slab_count == 0) return;
    // Room on the spare list for every slab, or nothing goes back.
    while (spare_room < spare_count + slab_count) {
        if (!Room_For_One(spare_slabs, spare_room, spare_room)) return;
    }
    // The slabs by size class and address: the order in which the slabs that
    // stay are kept and the free ones wait for their next use.
    std::sort(slabs, slabs + slab_count, [](const Slab_Entry& a, const Slab_Entry& b) {
        return a.size_class != b.size_class ? a.size_class < b.size_class : a.base < b.base;
    });
    // A block finds its slab through an open-addressing table of the slabs by
    // address, so that a pool of millions of free blocks is read in a few
    // steps per block.
    std::size_t table_size = 16;
    while (table_size < 2 * slab_count) table_size *= 2;
    auto* table = static_cast<std::uint32_t*>(std::calloc(table_size, sizeof(std::uint32_t)));
    if (table == nullptr) return;
    const auto slot_of = [table_size](const char* base) {
        const std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(base) / kSlabBytes);
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (table_size - 1);
    };
    for (std::size_t i = 0; i < slab_count; ++i) {
        std::size_t slot = slot_of(slabs[i].base);
        while (table[slot] != 0) slot = (slot + 1) & (table_size - 1);
        table[slot] = static_cast<std::uint32_t>(i + 1);  // 0 marks a free slot
    }
    auto slab_of = [&](std::size_t c, const void* block) -> Slab_Entry* {
        const char* base = Slab_Of(block);
        for (std::size_t slot = slot_of(base); table[slot] != 0; slot = (slot + 1) & (table_size - 1)) {
            Slab_Entry& e = slabs[table[slot] - 1];
            if (e.base == base) return e.size_class == c ? &e : nullptr;
        }
        return nullptr;
    };
    for (std::size_t i = 0; i < slab_count; ++i) slabs[i].free_blocks = 0;
    for (std::size_t c = 0; c < kClasses; ++c) {
        for (Free_Block* b = pools[c].free; b != nullptr; b = b->next) {
            if (Slab_Entry* e = slab_of(c, b)) ++e->free_blocks;
        }
    }
    // A slab goes back when every block cut from it is free; the uncut rest of
    // the newest slab of a class holds none.
    // A slab of the ordinary allocator stays where it is: its pages are the heap's.
    auto is_free = [](const Slab_Entry& e) {
        if (!e.mapped) return false;
        const std::size_t block = (e.size_class + 1) * kGrain;
        const Size_Class& pool = pools[e.size_class];
        const bool newest = pool.next >= e.base && pool.next <= e.base + kSlabBytes;
        const std::size_t cut = newest ? static_cast<std::size_t>(pool.next - e.base) : Cut_Limit(block);
        return e.free_blocks == cut / block;
    };
    // The free lists keep, in their order, the blocks of the slabs that stay;
    // a class none of whose slabs goes back keeps its list as it is.
    bool class_gives_back[kClasses] = {};
    for (std::size_t i = 0; i < slab_count; ++i) {
        if (is_free(slabs[i])) class_gives_back[slabs[i].size_class] = true;
    }
    for (std::size_t c = 0; c < kClasses; ++c) {
        if (!class_gives_back[c]) continue;
        Free_Block** link = &pools[c].free;
        while (Free_Block* b = *link) {
            const Slab_Entry* e = slab_of(c, b);
            if (e != nullptr && is_free(*e)) {
                *link = b->next;
            } else {
                link = &b->next;
            }
        }
    }
    std::free(table);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slab_count; ++i) {
        const Slab_Entry& e = slabs[i];
        if (!is_free(e)) {
            slabs[kept++] = e;
            continue;
        }
        Size_Class& pool = pools[e.size_class];
        if (pool.next >= e.base && pool.next <= e.base + kSlabBytes) pool.next = pool.end = nullptr;
#if defined(__linux__)
        // The pages go back to the system: fresh pages are mapped over the old
        // ones, and the slab, zero-filled when touched again, serves the next
        // size class that needs one.
        static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(e.base) + page - 1) & ~(page - 1);
        const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(e.base) + kSlabBytes) & ~(page - 1);
        // A slab whose pages could not be mapped afresh is left unused.
        if (to > from && mmap(reinterpret_cast<void*>(from), to - from, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            continue;
#endif
        spare_slabs[spare_count++] = e.base;
    }
    slab_count = kept;
}

}  // namespace node_pool_detail
