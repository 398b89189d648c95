// The cache of COPY members: the bytes of the files read more than once in a
// run, kept in memory while they stay unchanged.
#pragma once
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of the files read more than once in a run, the COPY members that
// many programs share: a file opened a second time, unchanged, is read whole
// and kept, and every later open of it, still unchanged, reads it from memory
// after one look at the file's state. A file is unchanged while stat tells the
// same device, file, length and times; since a file's times are told only to
// a clock tick, a file is kept only when it was last changed a while before
// the look, so that any later change gives it other times. Only small files
// are kept, up to a small total, so that a run over many programs holds little
// more than one.
//
// Everything kept lies in one block, made with the cache before any program
// is read: each file as a record of its path, state and bytes, one after the
// other. Neither the bytes nor their records are ever moved or freed, so a
// file read from memory holds a plain view of them; a file kept again in a new
// state takes a new record and its old one is passed over. The block's pages
// are touched only as files are kept, and the run's programs, analysed one
// after the other, find no record of the cache among the memory they free.
class Member_Cache {
public:
    Member_Cache() : room_(std::make_unique_for_overwrite<char[]>(kRoom)) {}

    // The kept bytes of the file at path that stat described as st, if any.
    bool Recall(const std::string& path, const struct stat& st, std::string_view& bytes) const {
        const Record* r = Find(path);
        if (r == nullptr || !(r->state == State_Of(st))) return false;
        bytes = Bytes_Of(*r);
        return true;
    }
    // Whether the file was opened before in the same state and may be kept now.
    bool Worth_Keeping(const std::string& path, const struct stat& st) {
        // The entries are bounded too, since empty members take little of the
        // room and each entry is searched at every open.
        if (st.st_size > kLargest || Record_Size(path.size(), static_cast<std::size_t>(st.st_size)) + 1 > kRoom - used_ ||
            entries_ >= kEntries)
            return false;
        struct timespec now;
        if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
        const auto settled = [&now](const struct timespec& t) { return t.tv_sec < now.tv_sec - kSettled; };
        if (!settled(st.st_mtim) || !settled(st.st_ctim)) return false;
        if (seen_.empty()) seen_.assign(kSeenBits / 64, 0);
        const std::uint64_t bit = Key_Of(path, State_Of(st)) % kSeenBits;
        std::uint64_t& word = seen_[bit / 64];
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if ((word & mask) != 0) return true;
        word |= mask;
        return false;
    }
    // Reads the whole file open at fd, which stat described as st, into the
    // room and keeps it; false, with nothing kept, when a read fails, the file
    // is longer now than stat told, or the room is short.
    bool Keep(const std::string& path, const struct stat& st, int fd, std::string_view& bytes) {
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        // One byte more than the length, to find a file that grew.
        if (Record_Size(path.size(), size) + 1 > kRoom - used_) return false;
        char* at = room_.get() + used_;
        Record head{};
        head.hash = std::hash<std::string>{}(path);
        head.state = State_Of(st);
        head.path_size = static_cast<std::uint32_t>(path.size());
        head.bytes_size = static_cast<std::uint32_t>(size);
        char* const data = at + sizeof(Record) + path.size();
        if (!Read_Whole(fd, size, data)) return false;
        std::memcpy(at + sizeof(Record), path.data(), path.size());
        if (Record* old = Find(path)) old->passed_over = true;
        new (at) Record(head);
        used_ += Record_Size(path.size(), size);
        ++entries_;
        bytes = std::string_view(data, size);
        return true;
    }

private:
    // Few and small: the kept bytes count at the peak of a run's memory.
    static constexpr off_t kLargest = 8 * 1024;
    static constexpr std::size_t kRoom = 16 * 1024;
    static constexpr std::size_t kEntries = 512;
    static constexpr std::uint64_t kSeenBits = 64 * 1024;
    static constexpr time_t kSettled = 1;  // seconds since the last change, at least
    // What tells one state of a file from another.
    struct State {
        std::uint64_t dev, ino, size, mtime_s, mtime_ns, ctime_s, ctime_ns;
        bool operator==(const State&) const = default;
    };
    static State State_Of(const struct stat& st) {
        return {static_cast<std::uint64_t>(st.st_dev),          static_cast<std::uint64_t>(st.st_ino),
                static_cast<std::uint64_t>(st.st_size),         static_cast<std::uint64_t>(st.st_mtim.tv_sec),
                static_cast<std::uint64_t>(st.st_mtim.tv_nsec), static_cast<std::uint64_t>(st.st_ctim.tv_sec),
                static_cast<std::uint64_t>(st.st_ctim.tv_nsec)};
    }
    // The head of a file's record in the room; its path and then its bytes follow.
    struct Record {
        std::size_t hash;  // of the path
        State state;
        std::uint32_t path_size;
        std::uint32_t bytes_size;
        bool passed_over;  // the file was kept again later, in another state
    };
    // A record with its path and bytes, up to where the next record's head may start.
    static std::size_t Record_Size(std::size_t path_size, std::size_t bytes_size) {
        const std::size_t size = sizeof(Record) + path_size + bytes_size;
        return (size + alignof(Record) - 1) & ~(alignof(Record) - 1);
    }
    std::string_view Path_Of(const Record& r) const {
        return std::string_view(reinterpret_cast<const char*>(&r) + sizeof(Record), r.path_size);
    }
    std::string_view Bytes_Of(const Record& r) const {
        return std::string_view(reinterpret_cast<const char*>(&r) + sizeof(Record) + r.path_size, r.bytes_size);
    }
    // The record of the path in its latest state, if any.
    Record* Find(const std::string& path) const {
        const std::size_t hash = std::hash<std::string>{}(path);
        for (std::size_t at = 0; at < used_;) {
            auto* r = reinterpret_cast<Record*>(room_.get() + at);
            if (r->hash == hash && !r->passed_over && Path_Of(*r) == path) return r;
            at += Record_Size(r->path_size, r->bytes_size);
        }
        return nullptr;
    }
    // The whole file open at fd, size bytes long by its stat, into data (room
    // for size + 1 bytes); false when a read fails or the file is longer now.
    static bool Read_Whole(int fd, std::size_t size, char* data) {
        std::size_t done = 0;
        for (;;) {
            const ssize_t n = ::read(fd, data + done, size + 1 - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
            if (done > size) return false;
            if (done == size) break;  // a short read at the length stat found: the end
        }
        return done == size;
    }
    // The path and the file's state in one number: two files taken for one
    // only make a file kept that is read once, never a wrong read.
    static std::uint64_t Key_Of(const std::string& path, const State& state) {
        std::uint64_t h = std::hash<std::string>{}(path);
        for (const std::uint64_t v : {state.dev, state.ino, state.size, state.mtime_s, state.mtime_ns, state.ctime_ns})
            h = (h ^ v) * 0x100000001b3ULL;
        return h ^ (h >> 29);
    }
    std::unique_ptr<char[]> room_;  // kRoom bytes of records, used_ of them filled
    std::size_t used_ = 0;
    std::size_t entries_ = 0;
    std::vector<std::uint64_t> seen_;  // a bit for each file opened once, by its key
};

}  // namespace platform
