// Opening, writing and closing the output files, and the merge's kept pair.
#include "platform/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "platform/path_resolver.h"

namespace platform {

bool Own_Writable_File(const struct stat& st) {
    static const uid_t user = ::geteuid();
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == user && (st.st_mode & S_IWUSR) != 0;
}

// ------------------------------------------------------------------ Merge_Pair

unsigned Merge_Pair::Start(const std::string& name, const std::string& new_name) {
    Drop();
    name_ = name;
    new_name_ = new_name;
    expect_in_ = expect_out_ = true;
    return Next_Merge();
}

unsigned Merge_Pair::Exchange(const std::string& name, const std::string& new_name, int& read_fd,
                              long long& read_size) {
    if (in_fd_ < 0 || out_fd_ < 0 || name != name_ || new_name != new_name_ ||
        ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, new_name.c_str(), RENAME_EXCHANGE) != 0) {
        Drop();
        return 0;
    }
    // The file written last is now the work copy; the one read last is the
    // file the merge writes over.
    read_fd = out_fd_;
    read_size = out_size_;
    next_out_fd_ = in_fd_;
    next_out_size_ = in_size_;
    in_fd_ = out_fd_ = -1;
    expect_in_ = expect_out_ = true;
    return Next_Merge();
}

unsigned Merge_Pair::Take_Output(const std::string& name, int& fd, long long& old_size) {
    if (!expect_out_ || name != name_) return 0;
    expect_out_ = false;
    fd = next_out_fd_;
    old_size = next_out_size_;
    next_out_fd_ = -1;
    return merge_;
}

bool Merge_Pair::Give_Output(unsigned merge, int fd, long long size) {
    if (merge != merge_ || name_.empty() || out_fd_ >= 0) return false;
    out_fd_ = fd;
    out_size_ = size;
    return true;
}

bool Merge_Pair::Give_Input(unsigned merge, int fd, long long size) {
    if (merge != merge_ || name_.empty() || !expect_in_) return false;
    expect_in_ = false;
    in_fd_ = fd;
    in_size_ = size;
    return true;
}

void Merge_Pair::Drop() {
    for (int* fd : {&in_fd_, &out_fd_, &next_out_fd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    expect_in_ = expect_out_ = false;
    name_.clear();
    new_name_.clear();
}

// ------------------------------------------------------------------ Output_Files

namespace {

// Writes the bytes at the file's position, or at offset `at` when that is not negative.
bool Write_All(int fd, const char* p, std::size_t n, long long at = -1) {
    while (n > 0) {
        const ssize_t w = at < 0 ? ::write(fd, p, n) : ::pwrite(fd, p, n, static_cast<off_t>(at));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        if (at >= 0) at += w;
    }
    return true;
}

// The length of the file just opened, unless the open made it.
void Take_Old_Size(Out_Target& target, bool created) {
    struct stat st;
    if (target.fd >= 0 && !created && ::fstat(target.fd, &st) == 0 && S_ISREG(st.st_mode)) target.old_size = st.st_size;
}

}  // namespace

std::unique_ptr<char[]> Output_Files::Take_Block() {
    if (spare_block_) return std::move(spare_block_);
    return std::make_unique_for_overwrite<char[]>(kBlock);
}

void Output_Files::Give_Back_Block(std::unique_ptr<char[]> block) {
    if (block && !spare_block_) spare_block_ = std::move(block);
}

char* Output_Files::Translated() {
    if (!translated_) translated_ = std::make_unique_for_overwrite<char[]>(kTranslated);
    return translated_.get();
}

void Output_Files::Closed(CrlfFileBuf* file) { open_.erase(std::remove(open_.begin(), open_.end(), file), open_.end()); }

void Output_Files::Close_All() {
    // close() forgets each file, so take them from the back.
    while (!open_.empty()) open_.back()->close();
}

int Output_Files::Create_Output(const std::string& folder, const std::string& last, int flags, bool& created) {
    std::string found;
    if (!paths_.Find_In_Folder(folder, last, found)) {
        // No entry of any case: the file is made with the name given.
        const int fd = ::open(found.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            created = true;
            paths_.Note_Made(found);
            return fd;
        }
    }
    const int fd = ::open(found.c_str(), flags | O_CREAT, 0666);
    if (fd >= 0) paths_.Note_Made(found);
    return fd;
}

int Output_Files::Open_Output(const std::string& name, int flags, bool& created) {
    created = false;
    if (Single_Component(name)) {
        // A result file in the working folder: no folder to resolve, and the
        // name is its path.
        const int fd = ::open(name.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) return fd;
        return Create_Output("", name, flags, created);
    }
    const Split_Name split(name);
    if (split.parts.empty()) return ::open(paths_.Resolve(name).c_str(), flags);
    int fd = ::open(split.exact.c_str(), flags);
    if (fd >= 0) return fd;
    const int exact_error = errno;
    const std::string folder = paths_.Resolve_Folder(split);
    const std::string& last = split.parts.back();
    const std::string exact = Join_Path(folder, last);
    if (exact != split.exact) {  // a folder found in another case
        fd = ::open(exact.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) return fd;
    } else if (exact_error != ENOENT) {
        errno = exact_error;
        return -1;
    }
    return Create_Output(folder, last, flags, created);
}

bool Output_Files::Open_Target(Out_Target& target, bool append, bool make_new) {
    target.fd = -1;
    target.pending = false;
    target.failed = false;
    target.written = 0;
    target.old_size = 0;
    target.kept = 0;
    const std::string& name = target.name;
    if (!append && !make_new) {
        // The file a merge writes over, kept open from the last merge.
        int fd = -1;
        long long old_size = 0;
        target.kept = merge_.Take_Output(name, fd, old_size);
        if (target.kept != 0 && fd >= 0) {
            target.fd = fd;
            target.old_size = old_size;
            return true;
        }
    }
    // An existing file is written over from its start and cut to the bytes
    // written when it is closed: the file system keeps its blocks instead of
    // freeing them on an emptying open and allocating them again (a second run
    // into a folder of thousands of result files waited on the disk for that).
    // The bytes in the file are the same either way.
    bool created = false;
    // A file to keep is read by the next merge as well.
    const int flags = (target.kept != 0 ? O_RDWR : O_WRONLY) | O_CLOEXEC | (append ? O_APPEND : 0);
    if (make_new) {
        target.fd = ::open(name.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (target.fd >= 0) paths_.Note_Made(name);
    } else if (!append && Single_Component(name)) {
        // A result file in the working folder, most often there already from
        // an earlier run, or not there at all in a fresh folder: its listing
        // tells which, without a look of its own.
        std::string found;
        const bool listed = paths_.Find_In_Folder("", name, found);
        struct stat st;
        if (!listed) {
            target.fd = Create_Output("", name, flags, created);
            Take_Old_Size(target, created);
        } else if (found == name && ::stat(name.c_str(), &st) == 0) {
            // One that is empty and this process's own to write is opened only
            // when a byte comes: a run leaves many result files empty, and such
            // a file needs no open, no write and no cut at all.
            if (st.st_size == 0 && Own_Writable_File(st)) {
                target.pending = true;
            } else {
                target.fd = ::open(name.c_str(), flags);
                if (S_ISREG(st.st_mode)) target.old_size = st.st_size;
            }
        } else {
            target.fd = Open_Output(name, flags, created);
            Take_Old_Size(target, created);
        }
    } else {
        target.fd = Open_Output(name, flags, created);
        if (!append) Take_Old_Size(target, created);
    }
    if (target.kept != 0 && target.fd < 0 && !target.pending) {
        // Not to be read: opened as any other output, and not kept.
        merge_.Give_Up(target.kept);
        return Open_Target(target, append, make_new);
    }
    return target.fd >= 0 || target.pending;
}

bool Output_Files::Write_Target(Out_Target& target, const char* bytes, std::size_t size) {
    if (target.failed) return false;
    if (target.pending) {
        // The first bytes of an empty file opened for them: it has nothing to cut.
        if (target.kept != 0) {
            target.fd = ::open(target.name.c_str(), O_RDWR | O_CLOEXEC);
            if (target.fd < 0) {
                merge_.Give_Up(target.kept);
                target.kept = 0;
            }
        }
        if (target.fd < 0) target.fd = ::open(target.name.c_str(), O_WRONLY | O_CLOEXEC);
        target.pending = false;
    }
    // A kept file is written by position, from its start.
    if (target.fd < 0 || !Write_All(target.fd, bytes, size, target.kept != 0 ? target.written : -1)) {
        target.failed = true;
        return false;
    }
    target.written += static_cast<long long>(size);
    return true;
}

bool Output_Files::Close_Target(Out_Target& target) {
    bool cut = true;
    bool closed = true;
    if (target.fd >= 0) {
        // A file written over keeps nothing of its old bytes behind the new
        // ones, also when a write failed.
        if (target.old_size > target.written) cut = ::ftruncate(target.fd, static_cast<off_t>(target.written)) == 0;
        if (target.kept != 0 && cut && !target.failed && merge_.Give_Output(target.kept, target.fd, target.written)) {
            // Stays open for the next merge.
        } else {
            if (target.kept != 0) merge_.Give_Up(target.kept);
            closed = ::close(target.fd) == 0;
        }
    }
    target.fd = -1;
    target.pending = false;
    target.kept = 0;
    return cut && closed;
}

}  // namespace platform
