// What every container family shares: the module's allocation with its memory
// message, the element copy, and the table-file reading and appending, whose
// file I/O lives in templateV02.cpp so that a container header pulls in none.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/fatal.h"

namespace platform {
class File_System;
}

namespace templatev02_detail {

inline constexpr const char* kModule = "templateV02";
// Longest piece of a table line handed to Data_Change.
inline constexpr std::size_t kTableLine = 199;

// new that reports a shortage in the module's memory message.
template <class X, class... Args>
X* make(int line, Args&&... args) {
    X* p = new (std::nothrow) X(std::forward<Args>(args)...);
    if (p == nullptr) Fatal_Memory(kModule, line, sizeof(X));
    return p;
}

// The element's own copy operation, or its assignment when it has none.
template <class T>
void copy_into(T& target, const T& source) {
    if constexpr (requires(T& t, const T& s) { t.Data_Copy(s); }) {
        target.Data_Copy(source);
    } else {
        target = source;
    }
}

// Whether the element's copy is its assignment, which gives an equal element:
// the element itself can then stand for its copy.
template <class T>
inline constexpr bool copy_is_assignment = !requires(T& t, const T& s) { t.Data_Copy(s); };

// A new element copied from the source (default construction, then the copy).
template <class T>
T* make_copy(int line, const T& source) {
    T* p = make<T>(line);
    copy_into(*p, source);
    return p;
}

// What receives one piece of a table line: a plain function with the context
// it was handed, so that a piece costs one call and nothing is made for it.
using Piece_Sink = void (*)(void* context, const std::string& piece);

// Cuts one line of a table file into the pieces handed to Data_Change: at most
// 199 bytes each, never splitting a double-byte character. An empty line is one
// empty piece.
void for_each_piece(const std::string& line, void* context, Piece_Sink sink);
template <class F>
void for_each_piece(const std::string& line, F&& f) {
    for_each_piece(line, const_cast<void*>(static_cast<const void*>(&f)), [](void* c, const std::string& piece) { (*static_cast<std::remove_reference_t<F>*>(c))(piece); });
}

// Reads a table file and hands every piece of every line to the sink, then the
// closing call with code 9999 is the caller's. A file that cannot be opened ends
// the run with " :  dat file  cannot open " and the file name, no pause, exit
// code 2.
void read_table(platform::File_System& files, int line, const std::string& file_name, void* context, Piece_Sink sink);
template <class F>
void read_table(platform::File_System& files, int line, const std::string& file_name, F&& f) {
    read_table(files, line, file_name, const_cast<void*>(static_cast<const void*>(&f)), [](void* c, const std::string& piece) { (*static_cast<std::remove_reference_t<F>*>(c))(piece); });
}

// Appends the lines (each ending in a line feed) to a table file, first a line
// end when the file does not end with one, so that the first new line stays a
// line. A file that cannot be opened ends the run as read_table does; lines that
// did not all reach the file end it with the write-failure message.
void append_table_lines(platform::File_System& files, int line, const std::string& file_name, const std::string& lines);

}  // namespace templatev02_detail
