// A list of borrowed pointers in the order added, whose first N places sit in
// the list itself: a short list needs no memory of its own, and only a longer
// one moves to the heap, doubling its room as it grows, with the module's
// memory message when it cannot.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "foundation/fatal.h"
#include "foundation/template_detail.h"

template <class T, std::uint32_t N>
class Inline_List {
public:
    Inline_List() = default;
    Inline_List(const Inline_List&) = delete;
    Inline_List& operator=(const Inline_List&) = delete;
    ~Inline_List() {
        if (items_ != inline_) delete[] items_;
    }

    void Add(T* item) {
        if (count_ == room_) Grow();
        items_[count_++] = item;
    }
    void Clear() { count_ = 0; }
    // Forgets the last pointer; the list must not be empty.
    void Drop_Last() { --count_; }
    bool Is_Empty() const { return count_ == 0; }
    std::int32_t Get_Count() const { return static_cast<std::int32_t>(count_); }
    // The first and the last pointer; the list must not be empty.
    T* First() const { return items_[0]; }
    T* Last() const { return items_[count_ - 1]; }
    std::span<T* const> Elements() const { return {items_, count_}; }

private:
    void Grow() {
        // The room never falls below N, so the new room is never empty.
        const std::size_t more_room = std::size_t{room_ < N ? N : room_} * 2;
        auto* more = new (std::nothrow) T*[more_room];
        if (more == nullptr) Fatal_Memory(templatev02_detail::kModule, 353, more_room * sizeof(T*));
        for (std::uint32_t i = 0; i < count_; ++i) more[i] = items_[i];
        if (items_ != inline_) delete[] items_;
        items_ = more;
        room_ = static_cast<std::uint32_t>(more_room);
    }
    T** items_ = inline_;
    std::uint32_t count_ = 0;
    std::uint32_t room_ = N;
    T* inline_[N];
};
