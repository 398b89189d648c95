// The store of a list in a work file: the elements of a T_List_Save put away
// there while the run does not need them, and taken back, in the same order and
// with the same node counts, when it does. A list that only grows over a run and
// is read at its end (the run's relation lists) then holds in memory only what
// was added since it was last put away.
//
// An element class takes part through one member template that names its fields
// in a fixed order for both directions:
//
//     template <class Io> void Record_Fields(Io& io) { io(count); io(name); ... }
//
// with fields of type std::int32_t, std::string and char arrays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/fatal.h"
#include "foundation/template_detail.h"
#include "foundation/template_lists.h"
#include "platform/work_file.h"

namespace list_store_detail {

// Writes the fields of one element after the bytes already held.
class Record_Writer {
public:
    explicit Record_Writer(std::string& bytes) : bytes_(bytes) {}
    void operator()(const std::int32_t& value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void operator()(const std::string& text) {
        (*this)(static_cast<std::int32_t>(text.size()));
        bytes_.append(text);
    }
    template <std::size_t N>
    void operator()(const char (&chars)[N]) {
        bytes_.append(chars, N);
    }

private:
    std::string& bytes_;
};

// Reads the fields of one element in the order they were written; a file that
// ends inside a record ends the run.
class Record_Reader {
public:
    Record_Reader(platform::Work_File& file, const std::string& name) : file_(file), name_(name) {}
    void operator()(std::int32_t& value) { Take(reinterpret_cast<char*>(&value), sizeof value); }
    void operator()(std::string& text) {
        std::int32_t size = 0;
        (*this)(size);
        if (size < 0) Fail();
        text.resize(static_cast<std::size_t>(size));
        if (size > 0) Take(text.data(), text.size());
    }
    template <std::size_t N>
    void operator()(char (&chars)[N]) {
        Take(chars, N);
    }

private:
    void Take(char* bytes, std::size_t size) {
        if (file_.Read(bytes, size) != size) Fail();
    }
    [[noreturn]] void Fail() {
        Fatal_Exit(templatev02_detail::kModule, 2113, "  work file cannot read  ; list : " + name_, false);
    }

    platform::Work_File& file_;
    const std::string& name_;
};

}  // namespace list_store_detail

template <class T>
class T_List_Store {
public:
    T_List_Store() = default;
    T_List_Store(const T_List_Store&) = delete;
    T_List_Store& operator=(const T_List_Store&) = delete;

    // Elements put away and not yet taken back.
    std::size_t Get_Count() const { return count_; }

    // Moves every element of the list, in list order and each with its node
    // count, after the elements already put away; the list is left empty (its
    // elements deleted, its nodes freed).
    void Put_Away(T_List_Save<T>& list) {
        if (list.Is_Empty()) return;
        if (!file_.Open()) Fatal_Write(templatev02_detail::kModule, 2101, "work file of " + list.Get_Name());
        std::string bytes;
        for (auto* n : list.Nodes()) {
            list_store_detail::Record_Writer out(bytes);
            out(n->count);
            n->element->Record_Fields(out);
            ++count_;
            if (bytes.size() >= kChunk) Write(list, bytes);
        }
        Write(list, bytes);
        list.Clear_And_Delete();
    }

    // Appends every element put away to the list, in the order they were put
    // away and each with its node count, after first putting away what the list
    // holds, so that the list keeps the order in which its elements were added.
    // The store is empty afterwards.
    void Take_Back(T_List_Save<T>& list) {
        if (count_ == 0) return;
        Put_Away(list);
        if (!file_.Start_Reading()) Fatal_Write(templatev02_detail::kModule, 2107, "work file of " + list.Get_Name());
        list_store_detail::Record_Reader in(file_, list.Get_Name());
        for (std::size_t i = 0; i < count_; ++i) {
            std::int32_t node_count = 1;
            in(node_count);
            T* e = list.Add_New();
            e->Record_Fields(in);
            list.Get_New_Node()->count = node_count;
        }
        count_ = 0;
        if (!file_.Empty()) Fatal_Write(templatev02_detail::kModule, 2109, "work file of " + list.Get_Name());
    }

private:
    static constexpr std::size_t kChunk = 1 << 12;

    void Write(T_List_Save<T>& list, std::string& bytes) {
        if (!file_.Write(bytes.data(), bytes.size()))
            Fatal_Write(templatev02_detail::kModule, 2104, "work file of " + list.Get_Name());
        bytes.clear();
    }

    platform::Work_File file_;
    std::size_t count_ = 0;
};
