// The file-system object of a run, and the input files read through it.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/process.h"

namespace platform {

File_System::File_System() : outputs_(paths_) { close_at_exit(this); }

File_System::~File_System() {
    no_close_at_exit(this);
    outputs_.Close_All();
}

void File_System::Free_Listings_And_Blocks() {
    paths_.Forget_Listings();
    outputs_.Free_Spare_Blocks();
}

bool File_System::Exists(const std::string& name) {
    std::string path;
    struct stat st;
    return paths_.Find_Existing(name, path, st) && S_ISREG(st.st_mode);
}

bool File_System::Open_Input(std::ifstream& in, const std::string& name) {
    std::string path;
    struct stat st;
    if (!paths_.Find_Existing(name, path, st) || !S_ISREG(st.st_mode)) return false;
    in.open(path, std::ios::in | std::ios::binary);
    return in.is_open();
}

bool File_System::Ends_With_Newline(const std::string& name) {
    std::ifstream in;
    if (!Open_Input(in, name)) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char c = 0;
    in.get(c);
    return c == '\n';
}

bool File_System::Can_Write(const std::string& name) {
    const std::string path = Resolve(name);
    int fd;
    do {
        // Not blocked by a FIFO without a reader: it does not count as writable.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool File_System::Can_Read(const std::string& name) {
    std::string path;
    struct stat st;
    if (!paths_.Find_Existing(name, path, st) || !S_ISREG(st.st_mode)) return false;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Input_File::open(File_System& files, const std::string& name) {
    close();
    failed_ = false;
    at_end_ = false;
    position_ = 0;
    size_ = 0;
    std::string path;
    struct stat st;
    if (!files.Paths().Find_Existing(name, path, st) || !S_ISREG(st.st_mode)) return false;
    Member_Cache& kept = files.Members();
    if (kept.Recall(path, st, held_bytes_)) {
        held_ = true;
        size_ = static_cast<std::uint64_t>(st.st_size);
        return true;
    }
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return false;
    if (kept.Worth_Keeping(path, st)) {
        if (kept.Keep(path, st, fd_, held_bytes_)) {
            held_ = true;
            ::close(fd_);
            fd_ = -1;
        } else if (::lseek(fd_, 0, SEEK_SET) != 0) {
            // Read from the start as any other file; a read error shows there.
            failed_ = true;
        }
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool Input_File::open_moving(File_System& files, const std::string& name, const std::string& new_name,
                             bool* exchanged) {
    if (exchanged != nullptr) *exchanged = false;
    close();
    failed_ = false;
    at_end_ = false;
    position_ = 0;
    size_ = 0;
    if (!Single_Component(name) || !Single_Component(new_name) || !Can_Name_A_File(name) ||
        !Can_Name_A_File(new_name) || name == new_name)
        return false;
    struct stat target;
    if (::lstat(new_name.c_str(), &target) != 0 || !Own_Writable_File(target)) return false;
    // Never a link (O_NOFOLLOW) and never a wait on a pipe (O_NONBLOCK, which
    // changes nothing for the reads of a regular file).
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return false;
    }
    // The two names swapped where the file system can; else the old work copy
    // is removed before the rename: renaming over an existing file makes the
    // file system write the renamed file's data out at once (its guard for
    // programs that replace a file by a rename), a disk wait for every program
    // of a run.
    if (exchanged != nullptr &&
        ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, new_name.c_str(), RENAME_EXCHANGE) == 0) {
        *exchanged = true;
    } else {
        const bool removed = ::unlink(new_name.c_str()) == 0;
        if (removed) files.Paths().Note_Removed(new_name);
        if (!removed || ::rename(name.c_str(), new_name.c_str()) != 0) {
            ::close(fd);
            return false;
        }
        files.Paths().Note_Removed(name);
        files.Paths().Note_Made(new_name);
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::size_t Input_File::read(void* bytes, std::size_t size) {
    if (held_) {
        const std::size_t n = std::min(size, held_bytes_.size() - static_cast<std::size_t>(position_));
        std::memcpy(bytes, held_bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t done = 0;
    while (fd_ >= 0 && !at_end_ && done < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(bytes) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        if (n <= 0) {
            at_end_ = n == 0;
            break;
        }
        done += static_cast<std::size_t>(n);
        position_ += static_cast<std::uint64_t>(n);
        // A read that stops short exactly at the length the open found has
        // reached the end: no further read would return more than nothing.
        if (done < size && position_ == size_) at_end_ = true;
    }
    return done;
}

void Input_File::close() {
    held_ = false;
    held_bytes_ = {};
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool read_text_line(std::istream& in, std::string& line) {
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace platform
