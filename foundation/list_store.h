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
//
// At the end of a run a list is read, sorted and printed from its store without
// taking its elements back: the store's records are held as their bytes
// (T_List_Records) or read one at a time, so that a long list costs its
// records' bytes and not its elements.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/list_sort.h"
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
// ends inside a record ends the run. The file is read in blocks of the
// reader's own, which may run ahead of the records read: a reader reads the
// records to the end or leaves the file to be written or emptied.
class Record_Reader {
public:
    Record_Reader(platform::Work_File& file, const std::string& name)
        : file_(file), name_(name), block_(std::make_unique_for_overwrite<char[]>(kBlock)) {}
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
    // The next size bytes as they are, after those the text holds.
    void Append_To(std::string& bytes, std::size_t size) {
        while (size > 0) {
            if (pos_ == end_) Refill();
            const std::size_t n = std::min(size, static_cast<std::size_t>(end_ - pos_));
            bytes.append(pos_, n);
            pos_ += n;
            size -= n;
        }
    }
    [[noreturn]] void Fail() {
        Fatal_Exit(templatev02_detail::kModule, 2113, "  work file cannot read  ; list : " + name_, false);
    }
    // The bytes of the next record (node count and the fields the shape
    // names) where they lie whole in the block read, taken; they stay valid
    // until the next read. Empty, with nothing taken, when the record runs
    // over the block's end or its bytes are not those of a record.
    template <class T>
    std::string_view Take_Record_In_Block(T& shape);

private:
    static constexpr std::size_t kBlock = 1 << 14;

    void Take(char* bytes, std::size_t size) {
        if (static_cast<std::size_t>(end_ - pos_) >= size) {
            std::memcpy(bytes, pos_, size);
            pos_ += size;
            return;
        }
        while (size > 0) {
            if (pos_ == end_) Refill();
            const std::size_t n = std::min(size, static_cast<std::size_t>(end_ - pos_));
            std::memcpy(bytes, pos_, n);
            pos_ += n;
            bytes += n;
            size -= n;
        }
    }
    void Refill() {
        const std::size_t n = file_.Read(block_.get(), kBlock);
        if (n == 0) Fail();
        pos_ = block_.get();
        end_ = pos_ + n;
    }

    platform::Work_File& file_;
    const std::string& name_;
    std::unique_ptr<char[]> block_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
};

// Walks the fields of one record over bytes in memory, as Record_Reader reads
// them, and finds where the record ends: Whole() when every field lies in the
// bytes.
class Record_Measurer {
public:
    Record_Measurer(const char* bytes, const char* end) : p_(bytes), end_(end) {}
    void operator()(const std::int32_t&) { Skip(sizeof(std::int32_t)); }
    void operator()(const std::string&) {
        std::int32_t size = 0;
        if (!whole_ || static_cast<std::size_t>(end_ - p_) < sizeof size) {
            whole_ = false;
            return;
        }
        std::memcpy(&size, p_, sizeof size);
        p_ += sizeof size;
        if (size < 0) {
            whole_ = false;
            return;
        }
        Skip(static_cast<std::size_t>(size));
    }
    template <std::size_t N>
    void operator()(const char (&)[N]) {
        Skip(N);
    }
    bool Whole() const { return whole_; }
    const char* End() const { return p_; }

private:
    void Skip(std::size_t size) {
        if (!whole_ || static_cast<std::size_t>(end_ - p_) < size) {
            whole_ = false;
            return;
        }
        p_ += size;
    }

    const char* p_;
    const char* end_;
    bool whole_ = true;
};

template <class T>
std::string_view Record_Reader::Take_Record_In_Block(T& shape) {
    Record_Measurer measure(pos_, end_);
    measure(std::int32_t{});
    shape.Record_Fields(measure);
    if (!measure.Whole()) return {};
    const std::string_view record(pos_, static_cast<std::size_t>(measure.End() - pos_));
    pos_ = measure.End();
    return record;
}

// Walks the fields of one record as Record_Reader reads them and appends the
// record's bytes as they are, without making its texts.
class Record_Copier {
public:
    Record_Copier(Record_Reader& in, std::string& bytes) : in_(in), bytes_(bytes) {}
    void operator()(const std::int32_t&) { in_.Append_To(bytes_, sizeof(std::int32_t)); }
    void operator()(const std::string&) {
        std::int32_t size = 0;
        in_(size);
        if (size < 0) in_.Fail();
        bytes_.append(reinterpret_cast<const char*>(&size), sizeof size);
        in_.Append_To(bytes_, static_cast<std::size_t>(size));
    }
    template <std::size_t N>
    void operator()(const char (&)[N]) {
        in_.Append_To(bytes_, N);
    }

private:
    Record_Reader& in_;
    std::string& bytes_;
};

// Reads the fields of one record from its bytes in memory, as Record_Reader
// reads them from the file.
class Bytes_Reader {
public:
    Bytes_Reader(const char* bytes, std::size_t size, const std::string& name)
        : p_(bytes), end_(bytes + size), name_(name) {}
    void operator()(std::int32_t& value) { std::memcpy(&value, Take(sizeof value), sizeof value); }
    void operator()(std::string& text) {
        std::int32_t size = 0;
        (*this)(size);
        if (size < 0) Fail();
        // The text is emptied and filled rather than assigned: its bytes never
        // overlap the record's, and an element read over and over keeps its room.
        const char* const bytes = Take(static_cast<std::size_t>(size));
        text.clear();
        text.append(bytes, static_cast<std::size_t>(size));
    }
    template <std::size_t N>
    void operator()(char (&chars)[N]) {
        std::memcpy(chars, Take(N), N);
    }

private:
    const char* Take(std::size_t size) {
        if (static_cast<std::size_t>(end_ - p_) < size) Fail();
        const char* bytes = p_;
        p_ += size;
        return bytes;
    }
    [[noreturn]] void Fail() {
        Fatal_Exit(templatev02_detail::kModule, 2113, "  work file cannot read  ; list : " + name_, false);
    }

    const char* p_;
    const char* end_;
    const std::string& name_;
};

}  // namespace list_store_detail

// The records of a list's elements held as their bytes, in list order: each
// record is the node count and the element's fields, as the store writes them.
// The bytes lie in blocks of their own, so that a long list needs no single
// large piece of memory.
template <class T>
class T_List_Records {
public:
    explicit T_List_Records(const std::string& name = std::string()) : name_(name) {}
    T_List_Records(const T_List_Records&) = delete;
    T_List_Records& operator=(const T_List_Records&) = delete;

    std::size_t Size() const { return records_.size(); }
    // Room for this many records in all.
    void Reserve(std::size_t count) { records_.reserve(count); }
    // The bytes of record i.
    const std::string_view& Record_View(std::size_t i) const { return records_[i]; }

    // Appends the record of an element with its node count.
    void Add(T& element, std::int32_t node_count) {
        bytes_.clear();
        list_store_detail::Record_Writer out(bytes_);
        out(node_count);
        element.Record_Fields(out);
        Add_Bytes(bytes_);
    }
    // Appends a record's bytes as they are.
    void Add_Bytes(std::string_view record) {
        char* at;
        if (record.size() > kBlock) {
            // A record longer than a block has one of its own.
            large_.push_back(std::make_unique_for_overwrite<char[]>(record.size()));
            at = large_.back().get();
        } else {
            if (blocks_.empty() || kBlock - used_ < record.size()) {
                blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
                used_ = 0;
            }
            at = blocks_.back().get() + used_;
            used_ += record.size();
        }
        if (!record.empty()) std::memcpy(at, record.data(), record.size());
        records_.emplace_back(at, record.size());
    }

    // The element and node count of record i, read into the given element
    // (every field of the record is set).
    std::int32_t Read(std::size_t i, T& element) const { return Read_Bytes(records_[i], element); }
    std::int32_t Read_Bytes(std::string_view record, T& element) const {
        list_store_detail::Bytes_Reader in(record.data(), record.size(), name_);
        std::int32_t node_count = 1;
        in(node_count);
        element.Record_Fields(in);
        return node_count;
    }

private:
    static constexpr std::size_t kBlock = 16 * 1024;

    std::string name_;
    std::vector<std::unique_ptr<char[]>> blocks_;  // of kBlock bytes, the last one being filled
    std::size_t used_ = 0;
    std::vector<std::unique_ptr<char[]>> large_;
    std::vector<std::string_view> records_;
    std::string bytes_;
};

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

    // Hands step each element put away and then each element the list holds,
    // with its node count, in the order Take_Back would give them; an element
    // put away is read into one element in turn. The store and the list stay
    // as they are.
    template <class Step>
    void For_Each(T_List_Save<T>& list, Step step) {
        if (count_ != 0) {
            if (!file_.Start_Reading())
                Fatal_Write(templatev02_detail::kModule, 2107, "work file of " + list.Get_Name());
            list_store_detail::Record_Reader in(file_, list.Get_Name());
            T element;
            for (std::size_t i = 0; i < count_; ++i) {
                std::int32_t node_count = 1;
                in(node_count);
                element.Record_Fields(in);
                step(element, node_count);
            }
            if (!file_.Resume_Writing())
                Fatal_Write(templatev02_detail::kModule, 2104, "work file of " + list.Get_Name());
        }
        for (auto* n : list.Nodes()) step(*n->element, n->count);
    }

    // Appends the records of the elements as For_Each hands them; those put
    // away go over as the bytes they are in the work file.
    void Read_Records(T_List_Save<T>& list, T_List_Records<T>& records) {
        records.Reserve(records.Size() + count_ + static_cast<std::size_t>(list.Get_Count()));
        if (count_ != 0) {
            if (!file_.Start_Reading())
                Fatal_Write(templatev02_detail::kModule, 2107, "work file of " + list.Get_Name());
            list_store_detail::Record_Reader in(file_, list.Get_Name());
            T shape;  // names the fields; none of its own is read or changed
            std::string bytes;
            for (std::size_t i = 0; i < count_; ++i) {
                // Most records lie whole in the block read: their bytes go
                // over in one piece.
                const std::string_view whole = in.Take_Record_In_Block(shape);
                if (!whole.empty()) {
                    records.Add_Bytes(whole);
                    continue;
                }
                bytes.clear();
                list_store_detail::Record_Copier copy(in, bytes);
                copy(std::int32_t{});
                shape.Record_Fields(copy);
                records.Add_Bytes(bytes);
            }
            if (!file_.Resume_Writing())
                Fatal_Write(templatev02_detail::kModule, 2104, "work file of " + list.Get_Name());
        }
        for (auto* n : list.Nodes()) records.Add(*n->element, n->count);
    }

    // Prints the elements as the list's Print prints them after Take_Back
    // (heading from the first element below mode 100, then one row each), in
    // the order For_Each hands them.
    template <class A = std::nullptr_t>
    void Print(T_List_Save<T>& list, int mode, std::ostream& out, A aux = nullptr) {
        int n = 1;
        For_Each(list, [&](T& e, std::int32_t node_count) {
            if (n == 1 && mode < 100) e.print_header(mode, out, aux);
            e.print1(mode, out, n, &list, aux, node_count);
            ++n;
        });
    }

    // Puts the list away (Put_Away) and sorts the elements put away as the
    // list's Sort would sort them after Take_Back: the same permutation of
    // elements and counts. Under a key whose Compare1 orders, the records'
    // bytes are held while they are sorted, with a rank for each and the
    // elements of one run of them at a time.
    void Sort(T_List_Save<T>& list, int keyno) {
        Put_Away(list);
        if (count_ < 2) return;
        if (!Compare1_Orders<T>(keyno)) {
            Take_Back(list);
            list.Sort(keyno);
            Put_Away(list);
            return;
        }
        T_List_Records<T> records(list.Get_Name());
        Read_Records(list, records);
        const std::vector<std::uint32_t> rank = Ranks(records, keyno);
        const std::vector<std::uint32_t> order = list_sort::Ordered_Exchange_Order(
            records.Size(), [&rank](std::size_t x, std::size_t y) { return rank[x] > rank[y]; });
        bool moved = false;
        for (std::size_t i = 0; i < order.size() && !moved; ++i) moved = order[i] != i;
        if (!moved) return;
        // The records go back in their new order, byte for byte.
        if (!file_.Empty()) Fatal_Write(templatev02_detail::kModule, 2109, "work file of " + list.Get_Name());
        std::string bytes;
        for (std::uint32_t i : order) {
            const std::string_view record = records.Record_View(i);
            bytes.append(record.data(), record.size());
            if (bytes.size() >= kChunk) Write(list, bytes);
        }
        Write(list, bytes);
    }

private:
    static constexpr std::size_t kChunk = 1 << 12;
    // The records read into elements at a time while they are ranked: few, so
    // that the elements of a run (a few hundred bytes each for the longest
    // relations) stay small beside the records' bytes at the end of a run of
    // many programs.
    static constexpr std::size_t kRun = 64;

    // The rank of every record under a key whose Compare1 orders: two records
    // have the same rank when they compare equal, and the higher rank when
    // they compare after. Each record is read into an element twice, whatever
    // the sort's comparisons: the records are sorted in runs of kRun elements
    // read at once, and the runs merged with the first element of each read.
    // Records that make a single run are read once, and ranked in the run.
    static std::vector<std::uint32_t> Ranks(const T_List_Records<T>& records, int keyno) {
        const std::size_t n = records.Size();
        std::vector<std::uint32_t> rank(n, 0);
        std::vector<std::uint32_t> by_run;  // record numbers, each run sorted
        by_run.reserve(n);
        std::vector<std::size_t> run_start;
        {
            std::vector<T> run;
            std::vector<std::uint32_t> places;
            for (std::size_t first = 0; first < n; first += kRun) {
                const std::size_t size = std::min(kRun, n - first);
                run.resize(size);
                places.resize(size);
                for (std::size_t k = 0; k < size; ++k) {
                    records.Read(first + k, run[k]);
                    places[k] = static_cast<std::uint32_t>(k);
                }
                std::sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) {
                    return run[b].Compare1(run[a], keyno) == 2;
                });
                if (size == n) {
                    // One run: its order is the records' order.
                    std::uint32_t current = 0;
                    for (std::size_t k = 1; k < size; ++k) {
                        if (run[places[k]].Compare1(run[places[k - 1]], keyno) == 2) ++current;
                        rank[places[k]] = current;
                    }
                    return rank;
                }
                run_start.push_back(by_run.size());
                for (std::uint32_t k : places) by_run.push_back(static_cast<std::uint32_t>(first + k));
            }
        }
        run_start.push_back(n);
        const std::size_t runs = run_start.size() - 1;
        // The runs merged: the first element of each run left, in a heap of
        // the runs by those elements, and the element ranked last. The
        // elements stay in their slots; a run's next element is read into the
        // slot that the element ranked before the last one leaves.
        std::vector<T> slots(runs + 1);
        std::vector<T*> head(runs);
        std::vector<std::size_t> next(runs);
        std::vector<std::size_t> heap(runs);
        for (std::size_t r = 0; r < runs; ++r) {
            next[r] = run_start[r];
            head[r] = &slots[r];
            records.Read(by_run[next[r]], *head[r]);
            heap[r] = r;
        }
        T* spare = &slots[runs];
        const auto later = [&](std::size_t a, std::size_t b) { return head[a]->Compare1(*head[b], keyno) == 2; };
        std::make_heap(heap.begin(), heap.end(), later);
        T* last = nullptr;
        std::uint32_t current = 0;
        for (std::size_t done = 0; done < n; ++done) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const std::size_t r = heap.back();
            T* const ranked = head[r];
            if (last != nullptr && ranked->Compare1(*last, keyno) == 2) ++current;
            rank[by_run[next[r]]] = current;
            T* const freed = last != nullptr ? last : spare;
            last = ranked;
            if (++next[r] == run_start[r + 1]) {
                heap.pop_back();
                spare = freed;
                continue;
            }
            head[r] = freed;
            records.Read(by_run[next[r]], *head[r]);
            std::push_heap(heap.begin(), heap.end(), later);
        }
        return rank;
    }

    void Write(T_List_Save<T>& list, std::string& bytes) {
        if (!file_.Write(bytes.data(), bytes.size()))
            Fatal_Write(templatev02_detail::kModule, 2104, "work file of " + list.Get_Name());
        bytes.clear();
    }

    platform::Work_File file_;
    std::size_t count_ = 0;
};
