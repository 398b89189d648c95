// Pooled allocation of the nodes that the analysis of one program makes by the
// hundred thousand (the word chain's words, the data items and labels, the
// nodes of every list, the statement analysers that live for one statement):
// blocks of one size are cut from large slabs and a freed block goes on a free
// list of its size, so that making and freeing a node costs a few instructions
// and no allocator header. A class takes part by deriving from
// Pooled_Allocation; plain new and delete of it then use the pool, and its
// owners stay as they are. The pool serves one thread: the system runs on one
// and locks nothing, and a build with checks (NDEBUG not set) stops a use from
// another thread.
#pragma once
#include <cstddef>
#include <new>

// The address sanitizer build leaves the pool out (see Pooled_Allocation).
#if defined(__SANITIZE_ADDRESS__)
#define TV_NODE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_NODE_POOL_OFF 1
#endif
#endif

namespace node_pool_detail {

// Sizes up to this many bytes are pooled; a larger object (a derived class,
// say) goes to the ordinary allocator.
inline constexpr std::size_t kLargestPooled = 4096;

// Blocks are multiples of this many bytes; a size class holds one block size.
inline constexpr std::size_t kGrain = 8;
inline constexpr std::size_t kClasses = kLargestPooled / kGrain;

struct Free_Block {
    Free_Block* next;
};

struct Size_Class {
    Free_Block* free = nullptr;  // blocks given back, most recent first
    char* next = nullptr;        // the uncut rest of the newest slab
    char* end = nullptr;
};

// The pools, one per size class: plain static data, made before any node and
// never torn down, so that a node freed while the process ends finds its pool.
extern Size_Class pools[kClasses];

inline constexpr std::size_t Class_Of(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

// Take's way when the size class has no free block and its newest slab no
// room: a fresh slab; null when memory is short.
void* Take_From_New_Slab(std::size_t size) noexcept;

// A block of at least the given size from the pool of its size class; null when
// memory is short. A node is made wherever a list grows, so the usual ways (a
// free block, or the next block of the newest slab) are in line: the size is
// known where the node is made, and the size class with it.
inline void* Take(std::size_t size) noexcept {
    Size_Class& pool = pools[Class_Of(size)];
    if (Free_Block* b = pool.free) {
        pool.free = b->next;
        return b;
    }
    const std::size_t block = (Class_Of(size) + 1) * kGrain;
    if (pool.next != nullptr && static_cast<std::size_t>(pool.end - pool.next) >= block) {
        void* p = pool.next;
        pool.next += block;
        return p;
    }
    return Take_From_New_Slab(size);
}

// Gives a block of the given size back to the pool of its size class.
inline void Give(void* block, std::size_t size) noexcept {
    Size_Class& pool = pools[Class_Of(size)];
    Free_Block* b = static_cast<Free_Block*>(block);
    b->next = pool.free;
    pool.free = b;
}
// Objects above kLargestPooled: the few that a program makes and frees once
// (its tokenizer, the reader of its source and of each COPY member it has
// open) come from the ordinary allocator, and a freed one is kept for the next
// object of the same size, kLargeKept of them at most. Such an object then
// takes the place of the one before it, instead of room that the smaller
// pieces outliving a program (the texts it pooled, the rows of the run's
// lists) split while it was in use: a run over many programs needs about the
// memory of its largest program, not more. Null when memory is short.
inline constexpr std::size_t kLargeKept = 8;
void* Take_Large(std::size_t size) noexcept;
void Give_Large(void* block, std::size_t size) noexcept;

// Gives the pages of every slab whose blocks are all free back to the system;
// such a slab serves again, zero-filled, the next size class that needs one.
// For the end of a stretch of work after which far fewer nodes live, such as
// the analysis of a run's programs. The large objects kept go back to the
// ordinary allocator.
void Give_Back_Free_Slabs() noexcept;

#if !defined(NDEBUG)
// Remembers the thread of the first use and ends the process, with a message,
// at a use from another one.
void Check_One_Thread() noexcept;
#endif

// The ordinary operator delete, out of line: where the pool is left out, the
// compiler would otherwise see it called on what the pooled operator new gave
// and take the two for a mismatched pair.
void Give_To_System(void* block) noexcept;

}  // namespace node_pool_detail

// The pooled operators new and delete of a class. They take the size of the
// object itself, so a derived class of any size is served too. The blocks of a
// size class live as long as the process and are used again for the next node
// of that size. With the address sanitizer the ordinary allocator serves
// instead, so that a use after free is still found.
class Pooled_Allocation {
public:
    // As the ordinary operator new: while memory is short the installed
    // new-handler runs (the run's memory message), without one bad_alloc.
    static void* operator new(std::size_t size) {
        for (;;) {
            if (void* p = Allocate(size)) return p;
            std::new_handler handler = std::get_new_handler();
            if (handler == nullptr) throw std::bad_alloc();
            handler();
        }
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Release(p, size); }

private:
    static void* Allocate(std::size_t size) noexcept {
#if !defined(NDEBUG)
        node_pool_detail::Check_One_Thread();
#endif
#if defined(TV_NODE_POOL_OFF)
        return ::operator new(size, std::nothrow);
#else
        if (size > node_pool_detail::kLargestPooled) return node_pool_detail::Take_Large(size);
        return node_pool_detail::Take(size);
#endif
    }
    static void Release(void* p, std::size_t size) noexcept {
        if (p == nullptr) return;
#if !defined(NDEBUG)
        node_pool_detail::Check_One_Thread();
#endif
#if defined(TV_NODE_POOL_OFF)
        (void)size;
        node_pool_detail::Give_To_System(p);
#else
        if (size > node_pool_detail::kLargestPooled) {
            node_pool_detail::Give_Large(p, size);
            return;
        }
        node_pool_detail::Give(p, size);
#endif
    }
};

// A standard allocator over the pool, for the node-based maps that the lists
// keep beside themselves: such a map makes one node for every element of its
// list, and a program's lists go with the program.
template <class T>
struct Pool_Allocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool serves the usual alignments only");

    Pool_Allocator() noexcept = default;
    template <class U>
    Pool_Allocator(const Pool_Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(Pooled_Allocation::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Pooled_Allocation::operator delete(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const Pool_Allocator<U>&) const noexcept {
        return true;
    }
};
