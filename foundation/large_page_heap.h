// The heap of a run that switches it on: from then on the operators new and
// delete of the process serve the thread that switched it on from one range of
// memory that the system may back with large pages, in blocks of a few sizes,
// each freed block kept for the next of its size. For the COPY cross reference,
// which analyses its programs one at a time: the texts, vectors and buffers of
// each program are made and freed again and again, and on a virtual machine a
// fresh small page of the ordinary heap costs a fault of several microseconds,
// where one large page serves the whole run.
//
// Memory of the ordinary allocator (made before the switch, by another thread,
// or too large for a block) is freed by it as before; a block of the range
// that another thread frees goes back to the thread that serves from it. The
// address sanitizer build leaves the heap out, so that the sanitizer sees
// every allocation.
#pragma once
#include <cstddef>

namespace large_page_heap {

// From now on the calling thread's operators new and delete use the range;
// false (and nothing changes) when the system gives no such range or the
// build leaves the heap out. A second call changes nothing.
bool Start() noexcept;

// Whether the calling thread's operators new and delete use the range.
bool Serving() noexcept;

// Whether the block was made from the range.
bool Holds(const void* p) noexcept;

// A block of the range without a header, for an object whose size its
// deleter gives back (the pooled nodes): null when the calling thread does
// not serve from the range, the object is larger than a block, or the range
// is used up.
void* Take_Sized(std::size_t size) noexcept;
// Gives back a block of Take_Sized for an object of the given size.
void Give_Sized(void* p, std::size_t size) noexcept;

}  // namespace large_page_heap
