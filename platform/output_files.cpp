// Opening, writing and closing the output files.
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

// ------------------------------------------------------------------ Output_Files

namespace {

// Writes the bytes at the file's position.
bool Write_All(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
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
    const bool listed = paths_.Find_In_Folder(folder, last, found);
    return Make_Output(found, listed, flags, created);
}

int Output_Files::Make_Output(const std::string& path, bool listed, int flags, bool& created) {
    if (!listed) {
        // No entry of any case: the file is made with the name given.
        const int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            created = true;
            paths_.Note_Made(path);
            return fd;
        }
    }
    const int fd = ::open(path.c_str(), flags | O_CREAT, 0666);
    if (fd >= 0) paths_.Note_Made(path);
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
    const std::string& name = target.name;
    // An existing file is written over from its start and cut to the bytes
    // written when it is closed: the file system keeps its blocks instead of
    // freeing them on an emptying open and allocating them again (a second run
    // into a folder of thousands of result files waited on the disk for that).
    // The bytes in the file are the same either way.
    bool created = false;
    const int flags = O_WRONLY | O_CLOEXEC | (append ? O_APPEND : 0);
    if (make_new) {
        target.fd = ::open(name.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (target.fd >= 0) paths_.Note_Made(name);
    } else if (!append && Single_Component(name)) {
        // A result file in the working folder, most often there already from
        // an earlier run, or not there at all in a fresh folder. While no
        // listing of the folder is kept (a rerun), one look finds it under
        // its exact name; the listing is read at the first name that is not
        // there so (a fresh folder) and tells from then on, without a look of
        // its own. A folder of thousands of files is then never read at all
        // by a rerun.
        std::string found;
        struct stat st;
        const bool exact = !paths_.Has_Listing("") && ::stat(name.c_str(), &st) == 0;
        const bool listed = exact || paths_.Find_In_Folder("", name, found);
        if (exact) found = name;
        if (!listed) {
            // Looked up just now: no entry of any case.
            target.fd = Make_Output(name, false, flags, created);
            Take_Old_Size(target, created);
        } else if (found == name && (exact || ::stat(name.c_str(), &st) == 0)) {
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
    return target.fd >= 0 || target.pending;
}

bool Output_Files::Write_Target(Out_Target& target, const char* bytes, std::size_t size) {
    if (target.failed) return false;
    if (target.pending) {
        // The first bytes of an empty file opened for them: it has nothing to cut.
        target.fd = ::open(target.name.c_str(), O_WRONLY | O_CLOEXEC);
        target.pending = false;
    }
    if (target.fd < 0 || !Write_All(target.fd, bytes, size)) {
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
        closed = ::close(target.fd) == 0;
    }
    target.fd = -1;
    target.pending = false;
    return cut && closed;
}

}  // namespace platform
