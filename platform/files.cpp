// Windows file names on this system: path components matched ignoring case, a
// backslash as separator, and the CR LF text file that every result file is.
#include "platform/files.h"

#include <dirent.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/key_counts.h"
#include "platform/out_target.h"
#include "platform/sjis.h"
#include "platform/write_behind.h"

namespace platform {
namespace {

// Splits at '/' and at a backslash that starts a character.
std::vector<std::string> Split_Components(const std::string& name, bool& absolute) {
    std::vector<std::string> parts;
    absolute = false;
    std::size_t start = 0;  // of the component being read
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_sjis_lead(c) && i + 1 < name.size()) {
            ++i;  // the trail byte is never a separator
            continue;
        }
        if (c == '/' || c == '\\') {
            if (i == 0) absolute = true;
            if (i > start) parts.emplace_back(name, start, i - start);
            start = i + 1;
        }
    }
    if (name.size() > start) parts.emplace_back(name, start, name.size() - start);
    return parts;
}

// True for a name of one component in the working folder: it holds no byte that
// could separate components (a trail byte 0x5C included), so it is its own path.
bool Single_Component(const std::string& name) {
    return !name.empty() && std::memchr(name.data(), '/', name.size()) == nullptr &&
           std::memchr(name.data(), '\\', name.size()) == nullptr;
}

// No file name holds a NUL byte; cut at one, a name would reach another file.
bool Can_Name_A_File(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

// The name under which a folder entry matches a component: single-byte letters
// folded to upper case, double-byte characters as they are. False for a name
// that ends in a lone lead byte, which matches no entry. Two names match
// exactly when their keys are equal.
bool Case_Key(std::string_view name, std::string& key) {
    key.resize(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_sjis_lead(c)) {
            if (i + 1 >= name.size()) return false;
            key[i] = name[i];
            key[i + 1] = name[i + 1];
            ++i;
            continue;
        }
        key[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return true;
}

// What the folders looked into hold, so that a run that writes thousands of
// files into one folder does not read the whole folder again for each new file.
// For each folder it keeps a count of entries per Case_Key (by hash, a few bytes
// an entry): a key without entries has no match, and a folder holding a key is
// read as before. A count is kept only while the kernel reports every change to
// its folder (inotify, read before each use) and only on a local file system,
// where it sees every change; a folder replaced at its path (another device or
// inode) is counted afresh. Without inotify every search reads the folder. The
// first search of a run reads its folder without a count: a run that searches
// once (for its configuration file, say) needs no watch.
class Folder_Listings {
public:
    ~Folder_Listings() {
        if (fd_ >= 0) ::close(fd_);
    }

    // False when dir surely holds no entry with this key; true when it may
    // (or when no count can be kept for dir): then the folder is read.
    bool May_Hold(const std::string& dir, const std::string& key) {
        if (!searched_before_) {
            searched_before_ = true;
            return true;
        }
        if (!Start()) return true;
        Read_Events();
        struct stat st;
        if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
        auto it = listings_.find(dir);
        if (it != listings_.end() && (it->second.dev != st.st_dev || it->second.ino != st.st_ino)) {
            listings_.erase(it);
            it = listings_.end();
        }
        if (it == listings_.end()) {
            it = List(dir, st);
            if (it == listings_.end()) return true;
        }
        return it->second.count.Has(std::hash<std::string>{}(key));
    }

    // Frees the counts and keeps none from now on: every later search reads its folder.
    void Stop() {
        listings_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    struct Listing {
        dev_t dev = 0;
        ino_t ino = 0;
        int wd = -1;
        // Entries by the hash of their Case_Key. A count may run high (a rename
        // onto an existing name adds one), which costs a read of the folder,
        // never low: every removal reported is of an entry counted.
        Key_Counts count;
    };

    bool Start() {
        if (fd_ == -2) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        return fd_ >= 0;
    }

    static bool Local_File_System(const std::string& dir) {
        struct statfs fs;
        if (::statfs(dir.c_str(), &fs) != 0) return false;
        switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53UL:      // ext2, ext3, ext4
        case 0x58465342UL:  // xfs
        case 0x9123683EUL:  // btrfs
        case 0x01021994UL:  // tmpfs
        case 0x794C7630UL:  // overlayfs
        case 0xF2F52010UL:  // f2fs
            return true;
        default:
            return false;
        }
    }

    // Counts the entries of dir under a watch. A folder that changes while it
    // is read is not counted (its events could not be told from the reading).
    std::unordered_map<std::string, Listing>::iterator List(const std::string& dir, const struct stat& st) {
        if (!Local_File_System(dir)) return listings_.end();
        const uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                              IN_ATTRIB | IN_ONLYDIR;
        int wd = ::inotify_add_watch(fd_, dir.c_str(), mask);
        if (wd < 0) return listings_.end();
        DIR* d = ::opendir(dir.c_str());
        if (d == nullptr) return listings_.end();
        Listing l;
        l.dev = st.st_dev;
        l.ino = st.st_ino;
        l.wd = wd;
        std::string key;
        while (dirent* e = ::readdir(d)) {
            if (Case_Key(e->d_name, key)) l.count.Add(std::hash<std::string>{}(key));
        }
        ::closedir(d);
        changed_wd_ = false;
        listing_wd_ = wd;
        Read_Events();
        listing_wd_ = -1;
        if (changed_wd_) return listings_.end();
        return listings_.insert_or_assign(dir, std::move(l)).first;
    }

    // Applies the changes the kernel reported since the last call.
    void Read_Events() {
        alignas(inotify_event) char buf[8192];
        for (;;) {
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return;  // nothing more (EAGAIN), or the queue is unreadable
            for (ssize_t off = 0; off < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buf + off);
                Apply(*ev);
                off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
        }
    }

    void Apply(const inotify_event& ev) {
        if (ev.wd == listing_wd_ || ev.wd == -1) changed_wd_ = true;
        if (ev.mask & IN_Q_OVERFLOW) {  // changes were lost: count every folder again
            listings_.clear();
            return;
        }
        for (auto it = listings_.begin(); it != listings_.end();) {
            if (it->second.wd != ev.wd) {
                ++it;
                continue;
            }
            // The folder itself gone, moved, or its permissions changed (it may
            // no longer be readable): it is counted afresh when needed.
            const bool self_attrib = (ev.mask & IN_ATTRIB) && ev.len == 0;
            if (self_attrib || (ev.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))) {
                it = listings_.erase(it);
                continue;
            }
            std::string key;
            if (ev.len > 0 && Case_Key(ev.name, key)) {
                const std::size_t h = std::hash<std::string>{}(key);
                auto& count = it->second.count;
                if (ev.mask & (IN_CREATE | IN_MOVED_TO)) count.Add(h);
                if (ev.mask & (IN_DELETE | IN_MOVED_FROM)) count.Remove(h);
            }
            ++it;
        }
    }

    bool searched_before_ = false;
    int fd_ = -2;  // -2 not started, -1 unavailable
    int listing_wd_ = -1;  // the watch of the folder being counted
    bool changed_wd_ = false;  // an event for it came while it was counted
    std::unordered_map<std::string, Listing> listings_;  // by the path the folder is opened with
};

Folder_Listings& Shared_Folder_Listings() {
    static Folder_Listings listings;
    return listings;
}

std::string Join(const std::string& dir, const std::string& comp) {
    return dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
}

// The entry of dir that matches comp ignoring case, the first in byte order;
// the exact name when none does.
std::string Search_Dir(const std::string& dir, const std::string& comp) {
    const std::string open_as = dir.empty() ? "." : dir;
    std::string key;
    if (!Case_Key(comp, key)) return Join(dir, comp);
    // The key is itself a name that matches, and the first in byte order of
    // them all (capitals sort before small letters): where an entry has it,
    // the search would end there, so one look at it spares reading the folder
    // (a working folder holds thousands of result files).
    if (key != comp) {
        struct stat st;
        std::string upper = Join(dir, key);
        if (::lstat(upper.c_str(), &st) == 0) return upper;
    }
    if (!Shared_Folder_Listings().May_Hold(open_as, key)) return Join(dir, comp);
    DIR* d = ::opendir(open_as.c_str());
    if (d == nullptr) return Join(dir, comp);
    std::vector<std::string> matches;
    std::string entry_key;
    while (dirent* e = ::readdir(d)) {
        // A key is as long as its name: only names of the component's length can match.
        const std::string_view n(e->d_name);
        if (n.size() == key.size() && Case_Key(n, entry_key) && entry_key == key) matches.emplace_back(n);
    }
    ::closedir(d);
    if (matches.empty()) return Join(dir, comp);
    std::sort(matches.begin(), matches.end());  // byte order
    return Join(dir, matches.front());
}

// The path of comp inside dir: the exact name when it exists, else the search.
// When the exact name exists, *st (if given) holds what stat tells of it and
// *known is set; otherwise *known is cleared.
std::string Find_In_Dir(const std::string& dir, const std::string& comp, struct stat* st = nullptr,
                        bool* known = nullptr) {
    std::string exact = Join(dir, comp);
    if (known != nullptr) *known = false;
    if (comp == "." || comp == "..") return exact;
    struct stat own;
    if (::stat(exact.c_str(), st != nullptr ? st : &own) == 0) {
        if (known != nullptr) *known = true;
        return exact;
    }
    return Search_Dir(dir, comp);
}

// A name cut into its components, and the components joined as given: the
// path of the file when every component exists with the exact name given. One
// system call on that path answers most look-ups; only a name that misses is
// resolved component by component, and since a component that exists exactly
// is taken as it is, both ways give the same path.
struct Split_Name {
    explicit Split_Name(const std::string& name) : parts(Split_Components(name, absolute)) {
        exact.reserve(name.size() + 1);
        if (absolute) exact += '/';
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) exact += '/';
            exact.append(parts[i]);
        }
    }
    bool absolute = false;
    std::vector<std::string> parts;  // empty for a name without components ("/", say)
    std::string exact;
};

// The folder part of the name resolved component by component.
std::string Resolve_Folder(const Split_Name& name) {
    std::string folder = name.absolute ? "/" : "";
    for (size_t i = 0; i + 1 < name.parts.size(); ++i) folder = Find_In_Dir(folder, name.parts[i]);
    return folder;
}

// The few paths found to exist under their exact names lately, with what stat
// told of them: a member's path is resolved, to compare it with the members
// being read, and then opened, each a look at the same path. An open that
// finds its path here needs no look of its own; when the path cannot be opened
// as a file (it went or changed since), it is forgotten and looked up afresh,
// so that the file opened is always the one a fresh look finds. Every open of
// an output file forgets every path.
class Found_Paths {
public:
    bool Recall(const std::string& path, struct stat& st) const {
        for (const Entry& e : entries_) {
            if (e.used && e.path == path) {
                st = e.st;
                return true;
            }
        }
        return false;
    }
    void Remember(const std::string& path, const struct stat& st) {
        Forget(path);
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % kEntries;
        e.used = true;
        e.path = path;
        e.st = st;
    }
    void Forget(const std::string& path) {
        for (Entry& e : entries_) {
            if (e.used && e.path == path) e.used = false;
        }
    }
    void Forget_All() {
        for (Entry& e : entries_) e.used = false;
    }

private:
    struct Entry {
        bool used = false;
        std::string path;
        struct stat st;
    };
    static constexpr std::size_t kEntries = 4;
    Entry entries_[kEntries];
    std::size_t next_ = 0;
};

Found_Paths& Shared_Found_Paths() {
    static Found_Paths paths;
    return paths;
}

// stat of a path under its exact name, remembered when it exists; recalled
// tells that what is told was remembered.
bool Stat_Exact(const std::string& path, struct stat& st, bool* recalled = nullptr) {
    Found_Paths& found = Shared_Found_Paths();
    if (found.Recall(path, st)) {
        if (recalled != nullptr) *recalled = true;
        return true;
    }
    if (::stat(path.c_str(), &st) != 0) return false;
    found.Remember(path, st);
    return true;
}

// resolve_path for a caller that holds the look-up lock.
std::string Resolve_Path(const std::string& name);

// The path of an existing file for reading, and what stat tells of it;
// recalled (when given) tells that the exact name was found as remembered.
bool Find_Existing(const std::string& name, std::string& path, struct stat& st, bool* recalled = nullptr) {
    if (recalled != nullptr) *recalled = false;
    if (!Can_Name_A_File(name)) return false;
    const Split_Name split(name);
    if (split.parts.empty()) {
        path = Resolve_Path(name);
        return ::stat(path.c_str(), &st) == 0;
    }
    if (Stat_Exact(split.exact, st, recalled)) {
        path = split.exact;
        return true;
    }
    const std::string folder = Resolve_Folder(split);
    const std::string& last = split.parts.back();
    if (Join(folder, last) == split.exact) {
        // The exact name was just found missing: only an entry of another case can be the file.
        path = Search_Dir(folder, last);
        return path != split.exact && ::stat(path.c_str(), &st) == 0;
    }
    bool known = false;
    path = Find_In_Dir(folder, last, &st, &known);
    return known || ::stat(path.c_str(), &st) == 0;
}

// A file of its own that a copy made by this process could write in place: a
// regular file (not a link to one) with one name, owned by the process's user
// and writable by its owner.
bool Own_Writable_File(const struct stat& st) {
    static const uid_t user = ::geteuid();
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == user && (st.st_mode & S_IWUSR) != 0;
}

// The two files of the working folder whose names a merge exchanges, kept open
// from one merge to the next: a run merges into the same file for each of its
// programs, and each merge would otherwise look both files up, open them and
// close them again, some ten system calls where three (the exchange, a read
// and a write) do the work. Once a merge has exchanged the names, read the
// file now under the work name and written the other over, both descriptors
// come here instead of being closed; the next merge of the same two names
// exchanges them again and reads and writes through the same descriptors, by
// position (each was left at the end of its last use). Only this process moves
// the two names during its run: the first merge checked that both are plain
// files of its own, and the exchange fails, and the pair is given up for a
// fresh look, when either name is gone. A read or a write that failed, or a
// move by rename, gives the pair up.
class Kept_Pair {
public:
    // After an exchange made by a fresh look: the merge's two files are the
    // next to be kept, and any pair kept before is given up. Returns the
    // merge's number, which the kept files give back with their descriptors.
    unsigned Start(const std::string& name, const std::string& new_name) {
        std::lock_guard<std::mutex> lock(mutex_);
        Drop();
        name_ = name;
        new_name_ = new_name;
        expect_in_ = expect_out_ = true;
        return Next_Merge();
    }
    // The exchange of the names for the next merge, when both files of the last
    // one are kept: read_fd then reads the file named new_name now, read_size
    // long, and the next output opened for name writes the other over. Returns
    // the merge's number; 0, with the pair given up, when there is no such pair
    // or the exchange fails.
    unsigned Exchange(const std::string& name, const std::string& new_name, int& read_fd, long long& read_size) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (in_fd_ < 0 || out_fd_ < 0 || name != name_ || new_name != new_name_ ||
            ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, new_name.c_str(), RENAME_EXCHANGE) != 0) {
            Drop();
            return 0;
        }
        // The file written last is now the work copy; the one read last is
        // the file the merge writes over.
        read_fd = out_fd_;
        read_size = out_size_;
        next_out_fd_ = in_fd_;
        next_out_size_ = in_size_;
        in_fd_ = out_fd_ = -1;
        expect_in_ = expect_out_ = true;
        return Next_Merge();
    }
    // An output opened for the merge's file: the merge's number when it is to
    // be kept, else 0. fd is then the kept file to write over (-1 when the
    // first merge opens it itself) and old_size its length.
    unsigned Take_Output(const std::string& name, int& fd, long long& old_size) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!expect_out_ || name != name_) return 0;
        expect_out_ = false;
        fd = next_out_fd_;
        old_size = next_out_size_;
        next_out_fd_ = -1;
        return merge_;
    }
    // The kept output of merge number `merge` closed, size bytes long: it waits
    // for the next merge. False when that merge is over, and then the caller
    // closes it.
    bool Give_Output(unsigned merge, int fd, long long size) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (merge != merge_ || name_.empty() || out_fd_ >= 0) return false;
        out_fd_ = fd;
        out_size_ = size;
        return true;
    }
    // The work copy read by merge number `merge` closed: the same for it.
    bool Give_Input(unsigned merge, int fd, long long size) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (merge != merge_ || name_.empty() || !expect_in_) return false;
        expect_in_ = false;
        in_fd_ = fd;
        in_size_ = size;
        return true;
    }
    // A read or a write of merge number `merge` failed: the pair is looked up
    // afresh next time.
    void Give_Up(unsigned merge) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (merge == merge_) Drop();
    }
    // No pair is kept from now on, until the next Start.
    void Forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        Drop();
    }

private:
    unsigned Next_Merge() {
        if (++merge_ == 0) merge_ = 1;
        return merge_;
    }
    void Drop() {
        for (int* fd : {&in_fd_, &out_fd_, &next_out_fd_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
        expect_in_ = expect_out_ = false;
        name_.clear();
        new_name_.clear();
    }

    std::mutex mutex_;  // a file written behind closes on the writer thread
    unsigned merge_ = 0;       // the number of the latest merge; 0 for none
    std::string name_;         // empty: no pair is kept or awaited
    std::string new_name_;
    bool expect_in_ = false;   // the work copy being read is to be kept
    bool expect_out_ = false;  // the next output opened for name_ is to be kept
    int in_fd_ = -1;           // named new_name_: the last merge read it
    long long in_size_ = 0;
    int out_fd_ = -1;          // named name_: the last merge wrote it
    long long out_size_ = 0;
    int next_out_fd_ = -1;     // named name_ after the exchange, for the output to take
    long long next_out_size_ = 0;
};

Kept_Pair& Shared_Kept_Pair() {
    static auto* pair = new Kept_Pair();  // lives until process exit
    return *pair;
}

// The file named last in folder for writing when the exact name is missing:
// an entry of another case, else a new file with the name given (exact is
// folder and last joined).
int Create_Output(const std::string& folder, const std::string& last, const std::string& exact, int flags,
                  bool& created) {
    const std::string found = Search_Dir(folder, last);
    if (found == exact) {
        // No entry of another case: the file is made with the name given.
        const int fd = ::open(found.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            created = true;
            return fd;
        }
    }
    return ::open(found.c_str(), flags | O_CREAT, 0666);
}

// Opens a file for writing as Windows finds it: the exact name when it exists,
// else an entry of another case, else a new file with the name given. The open
// itself tells whether the exact name exists. flags hold neither O_CREAT nor
// O_TRUNC. Returns the descriptor, or -1; created tells that the open made the
// file, so it is empty.
int Open_Output(const std::string& name, int flags, bool& created) {
    created = false;
    Shared_Found_Paths().Forget_All();
    if (Single_Component(name)) {
        // A result file in the working folder: no folder to resolve, and the
        // name is its path.
        const int fd = ::open(name.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) return fd;
        return Create_Output("", name, name, flags, created);
    }
    const Split_Name split(name);
    if (split.parts.empty()) return ::open(Resolve_Path(name).c_str(), flags);
    int fd = ::open(split.exact.c_str(), flags);
    if (fd >= 0) return fd;
    const int exact_error = errno;
    const std::string folder = Resolve_Folder(split);
    const std::string& last = split.parts.back();
    const std::string exact = Join(folder, last);
    if (exact != split.exact) {  // a folder found in another case
        fd = ::open(exact.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) return fd;
    } else if (exact_error != ENOENT) {
        errno = exact_error;
        return -1;
    }
    return Create_Output(folder, last, exact, flags, created);
}

// Whether a name may be a file of the working folder, where the files that
// write behind are: a name of one component, an absolute one, one that steps
// through "." or "..", or one whose folder is the working folder under another
// name (a link to it), as the folders' identities tell once for each folder.
bool May_Be_In_Working_Folder(const std::string& name) {
    const Split_Name split(name);
    if (split.absolute || split.parts.size() < 2) return true;
    std::string folder;
    for (std::size_t i = 0; i + 1 < split.parts.size(); ++i) {
        const std::string& part = split.parts[i];
        if (part == "." || part == "..") return true;
        folder = Join(folder, part);
    }
    static auto* known = new std::unordered_map<std::string, bool>();  // lives until process exit
    const auto it = known->find(folder);
    if (it != known->end()) return it->second;
    struct stat here, there;
    const bool may = ::stat(".", &here) != 0 || ::stat(folder.c_str(), &there) != 0 ||
                     (here.st_dev == there.st_dev && here.st_ino == there.st_ino);
    known->emplace(folder, may);
    return may;
}

// Held while the folder look-ups' shared memory is used: the writer thread
// opens files too.
std::recursive_mutex& Look_Up_Mutex() {
    static auto* mutex = new std::recursive_mutex();  // lives until process exit
    return *mutex;
}

struct Look_Up_Lock : std::lock_guard<std::recursive_mutex> {
    Look_Up_Lock() : std::lock_guard<std::recursive_mutex>(Look_Up_Mutex()) {}
};

}  // namespace

void write_behind_before_look(const std::string& name) {
    if (behind_detail::Pending() && May_Be_In_Working_Folder(name)) write_behind_finish();
}

void stop_counting_folders() {
    Look_Up_Lock lock;
    Shared_Folder_Listings().Stop();
}

std::string resolve_path(const std::string& name) {
    write_behind_before_look(name);
    Look_Up_Lock lock;
    return Resolve_Path(name);
}

namespace {

std::string Resolve_Path(const std::string& name) {
    const Split_Name split(name);
    if (split.parts.empty()) return split.absolute ? "/" : name;
    // A path found under its exact name lately (by the open of the file being
    // read, say) is the path; any other is looked at afresh, and remembered for
    // the open that usually follows.
    struct stat st;
    if (Shared_Found_Paths().Recall(split.exact, st)) return split.exact;
    if (::stat(split.exact.c_str(), &st) == 0) {
        Shared_Found_Paths().Remember(split.exact, st);
        return split.exact;
    }
    const std::string folder = Resolve_Folder(split);
    // The exact name was just found missing: only an entry of another case can be it.
    if (Join(folder, split.parts.back()) == split.exact) return Search_Dir(folder, split.parts.back());
    return Find_In_Dir(folder, split.parts.back());
}

}  // namespace

bool file_exists(const std::string& name) {
    write_behind_before_look(name);
    Look_Up_Lock lock;
    std::string path;
    struct stat st;
    for (;;) {
        bool recalled = false;
        if (!Find_Existing(name, path, st, &recalled)) return false;
        if (!recalled || ::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
        // A remembered path that went: the name is looked up afresh.
        Shared_Found_Paths().Forget(path);
    }
}

// Opens the file found for the name with open_file(path), which tells whether
// it could. A remembered path that cannot be opened as a file is forgotten and
// the name looked up afresh, so that the file opened is the one a fresh look
// finds. st holds what stat told of the file opened.
template <class Open_File>
bool Open_Existing(const std::string& name, struct stat& st, Open_File open_file) {
    write_behind_before_look(name);
    std::string path;
    for (;;) {
        bool recalled = false;
        std::unique_lock<std::recursive_mutex> lock(Look_Up_Mutex());
        if (!Find_Existing(name, path, st, &recalled)) return false;
        if (st.st_nlink > 1 && behind_detail::Pending()) {
            // A file of more than one name may be one of the working folder's,
            // whose queued writes come first: looked up again after them.
            lock.unlock();
            write_behind_finish();
            continue;
        }
        if (S_ISREG(st.st_mode) && open_file(path)) return true;
        Shared_Found_Paths().Forget(path);
        if (!recalled) return false;
    }
}

bool open_input(std::ifstream& in, const std::string& name) {
    struct stat st;
    return Open_Existing(name, st, [&in](const std::string& path) {
        in.open(path, std::ios::in | std::ios::binary);
        return in.is_open();
    });
}

namespace {

// The bytes of the files read more than once in a run, the COPY members that
// many programs share: a file opened a second time, unchanged, is read whole
// and kept, and every later open of it, still unchanged, reads it from memory
// without a system call of its own. A file is unchanged while stat tells the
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
class Member_Bytes {
public:
    Member_Bytes() : room_(std::make_unique_for_overwrite<char[]>(kRoom)) {}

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

Member_Bytes& Shared_Member_Bytes() {
    static auto* bytes = new Member_Bytes();  // lives until process exit
    return *bytes;
}

}  // namespace

bool Input_File::open(const std::string& name) {
    close();
    failed_ = false;
    at_end_ = false;
    position_ = 0;
    struct stat st;
    const bool opened = Open_Existing(name, st, [this, &st](const std::string& path) {
        Member_Bytes& kept = Shared_Member_Bytes();
        held_ = false;
        if (kept.Recall(path, st, held_bytes_)) {
            held_ = true;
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
        return true;
    });
    size_ = opened ? static_cast<std::uint64_t>(st.st_size) : 0;
    return opened;
}

bool Input_File::open_moving(const std::string& name, const std::string& new_name, bool* exchanged) {
    write_behind_finish();
    Look_Up_Lock lock;
    if (exchanged != nullptr) *exchanged = false;
    close();
    failed_ = false;
    at_end_ = false;
    position_ = 0;
    size_ = 0;
    if (!Single_Component(name) || !Single_Component(new_name) || !Can_Name_A_File(name) ||
        !Can_Name_A_File(new_name) || name == new_name)
        return false;
    if (exchanged == nullptr) {
        // A move by rename: no file stays open after it.
        Shared_Kept_Pair().Forget();
    } else {
        // The two files of the last merge, still open: the names exchanged once more.
        int fd = -1;
        long long size = 0;
        if (const unsigned merge = Shared_Kept_Pair().Exchange(name, new_name, fd, size)) {
            Shared_Found_Paths().Forget_All();
            *exchanged = true;
            fd_ = fd;
            size_ = static_cast<std::uint64_t>(size);
            kept_ = merge;
            return true;
        }
    }
    struct stat target;
    if (::lstat(new_name.c_str(), &target) != 0 || !Own_Writable_File(target)) return false;
    // Never a link (O_NOFOLLOW) and never a wait on a pipe (O_NONBLOCK, which
    // changes nothing for the reads of a regular file).
    // Read and write where it may be: a merge's files kept open after it are
    // written over by the next one.
    bool may_keep = exchanged != nullptr;
    int fd = may_keep ? ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK) : -1;
    if (fd < 0) {
        may_keep = false;
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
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
        // Any pair kept before was given up when it could not be exchanged above.
        if (may_keep) kept_ = Shared_Kept_Pair().Start(name, new_name);
    } else if (::unlink(new_name.c_str()) != 0 || ::rename(name.c_str(), new_name.c_str()) != 0) {
        ::close(fd);
        return false;
    }
    Shared_Found_Paths().Forget_All();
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
        // A kept file is read by position: its descriptor was left where its
        // last use ended.
        const ssize_t n = kept_ != 0 ? ::pread(fd_, static_cast<char*>(bytes) + done, size - done,
                                               static_cast<off_t>(position_))
                                     : ::read(fd_, static_cast<char*>(bytes) + done, size - done);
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
    const unsigned merge = kept_;
    kept_ = 0;
    if (fd_ < 0) return;
    if (merge != 0) {
        // The work copy of a merge stays open for the next one, unless a read failed.
        if (!failed_ && Shared_Kept_Pair().Give_Input(merge, fd_, static_cast<long long>(size_))) {
            fd_ = -1;
            return;
        }
        Shared_Kept_Pair().Give_Up(merge);
    }
    ::close(fd_);
    fd_ = -1;
}

bool read_text_line(std::istream& in, std::string& line) {
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {

// The output files open. An exit of the process closes them first, so each
// holds every byte written to it and none written over in place keeps its old
// bytes behind the new ones.
void Drain_Outputs_Before_Fork();
void Forget_Outputs_In_Child();

std::vector<CrlfFileBuf*>& Open_Outputs() {
    static auto* files = [] {
        // A child process neither writes the parent's held bytes again nor
        // closes the parent's files: they are written before the fork and the
        // child forgets them.
        ::pthread_atfork(Drain_Outputs_Before_Fork, nullptr, Forget_Outputs_In_Child);
        return new std::vector<CrlfFileBuf*>();  // lives until process exit
    }();
    return *files;
}

void Drain_Outputs_Before_Fork() {
    for (CrlfFileBuf* file : Open_Outputs()) file->pubsync();
}

void Forget_Outputs_In_Child() { Open_Outputs().clear(); }

void Forget_Output(CrlfFileBuf* file) {
    auto& files = Open_Outputs();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

// Bytes held before they go to the file: most result files go out in one
// write, a longer one in writes of this size, and a block costs few pages.
constexpr std::size_t kBlock = 16 * 1024;

// Blocks of closed files and of files whose bytes have all gone out (the
// warning file, flushed at every line, needs none between its lines), kept for
// the next files opened: a run opens thousands of files one after the other.
std::vector<std::unique_ptr<char[]>>& Spare_Blocks() {
    static auto* blocks = new std::vector<std::unique_ptr<char[]>>();  // lives until process exit
    return *blocks;
}

std::unique_ptr<char[]> Take_Block() {
    auto& spare = Spare_Blocks();
    if (spare.empty()) return std::make_unique_for_overwrite<char[]>(kBlock);
    std::unique_ptr<char[]> block = std::move(spare.back());
    spare.pop_back();
    return block;
}

void Give_Back_Block(std::unique_ptr<char[]> block) {
    // A run writes one file at a time: one block waits for the next.
    constexpr std::size_t kSpareBlocks = 1;
    if (block && Spare_Blocks().size() < kSpareBlocks) Spare_Blocks().push_back(std::move(block));
}

// The translated bytes of a text file go to the file through a buffer of this
// size whenever it fills, so that a block never needs the room of its
// translation; shared: one file drains at a time.
constexpr std::size_t kTranslated = 16 * 1024;

char* Translated() {
    static char text[kTranslated];
    return text;
}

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

}  // namespace

void free_spare_blocks() { Spare_Blocks().clear(); }

void close_files_written_over() {
    // close() forgets each file, so take them from the back.
    auto& files = Open_Outputs();
    while (!files.empty()) files.back()->close();
}

CrlfFileBuf::~CrlfFileBuf() { close(); }

namespace {

// The length of the file just opened, unless the open made it.
void Take_Old_Size(Out_Target& target, bool created) {
    struct stat st;
    if (target.fd >= 0 && !created && ::fstat(target.fd, &st) == 0 && S_ISREG(st.st_mode)) target.old_size = st.st_size;
}

}  // namespace

bool Open_Target(Out_Target& target, bool append, bool make_new) {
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
        target.kept = Shared_Kept_Pair().Take_Output(name, fd, old_size);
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
    } else if (!append && Single_Component(name)) {
        // A result file in the working folder, most often there already from
        // an earlier run. One that is empty and this process's own to write is
        // opened only when a byte comes: a run leaves many result files empty,
        // and such a file needs no open, no write and no cut at all.
        struct stat st;
        if (::stat(name.c_str(), &st) == 0) {
            if (st.st_size == 0 && Own_Writable_File(st)) {
                target.pending = true;
            } else {
                target.fd = ::open(name.c_str(), flags);
                if (S_ISREG(st.st_mode)) target.old_size = st.st_size;
            }
        } else if (errno == ENOENT) {
            // A folder search, in memory the look-ups share.
            Look_Up_Lock lock;
            target.fd = Create_Output("", name, name, flags, created);
            Take_Old_Size(target, created);
        }
    } else {
        Look_Up_Lock lock;
        target.fd = Open_Output(name, flags, created);
        if (!append) Take_Old_Size(target, created);
    }
    if (target.kept != 0 && target.fd < 0 && !target.pending) {
        // Not to be read: opened as any other output, and not kept.
        Shared_Kept_Pair().Give_Up(target.kept);
        return Open_Target(target, append, make_new);
    }
    return target.fd >= 0 || target.pending;
}

bool Write_Target(Out_Target& target, const char* bytes, std::size_t size) {
    if (target.failed) return false;
    if (target.pending) {
        // The first bytes of an empty file opened for them: it has nothing to cut.
        if (target.kept != 0) {
            target.fd = ::open(target.name.c_str(), O_RDWR | O_CLOEXEC);
            if (target.fd < 0) {
                Shared_Kept_Pair().Give_Up(target.kept);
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

bool Close_Target(Out_Target& target) {
    bool cut = true;
    bool closed = true;
    if (target.fd >= 0) {
        // A file written over keeps nothing of its old bytes behind the new
        // ones, also when a write failed.
        if (target.old_size > target.written) cut = ::ftruncate(target.fd, static_cast<off_t>(target.written)) == 0;
        if (target.kept != 0 && cut && !target.failed &&
            Shared_Kept_Pair().Give_Output(target.kept, target.fd, target.written)) {
            // Stays open for the next merge.
        } else {
            if (target.kept != 0) Shared_Kept_Pair().Give_Up(target.kept);
            closed = ::close(target.fd) == 0;
        }
    }
    target.fd = -1;
    target.pending = false;
    target.kept = 0;
    return cut && closed;
}

bool CrlfFileBuf::open(const std::string& name, bool append, bool binary, bool make_new,
                       const Behind_Failure* behind) {
    close();
    binary_ = binary;
    {
        // Every path found before may be another file once an output is opened.
        Look_Up_Lock lock;
        Shared_Found_Paths().Forget_All();
    }
    const bool may_write_behind = behind != nullptr && Single_Component(name);
    if (may_write_behind && write_behind_active()) {
        behind_ = behind_detail::Open(name, append, make_new, *behind);
    } else {
        write_behind_finish();
        target_.name = name;
        if (!Open_Target(target_, append, make_new)) return false;
        // Opened before writing behind started: the file joins it when it does.
        if (may_write_behind) failure_ = std::make_unique<Behind_Failure>(*behind);
    }
    open_ = true;
    setp(nullptr, nullptr);  // the first byte written takes a block
    Open_Outputs().push_back(this);
    return true;
}

bool CrlfFileBuf::Drain() {
    if (!block_) return !target_.failed;
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(block_.get(), block_.get() + kBlock);
    if (n == 0 || target_.failed) return !target_.failed;
    const char* p = block_.get();
    const char* const end = p + n;
    if (binary_) return Write_Out(p, n);
    char* const text = Translated();
    std::size_t used = 0;
    // Copies the bytes into the translation, writing it out whenever it is full.
    auto put = [&](const char* from, std::size_t size) {
        while (size > 0) {
            if (used == kTranslated) {
                if (!Write_Out(text, used)) return false;
                used = 0;
            }
            const std::size_t take = std::min(size, kTranslated - used);
            std::memcpy(text + used, from, take);
            used += take;
            from += take;
            size -= take;
        }
        return true;
    };
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl != nullptr ? nl : end;
        const std::size_t size = static_cast<std::size_t>(stop - p);
        if (nl != nullptr && kTranslated - used >= size + 2) {
            // The line and its CR LF fit as they are: most lines.
            std::memcpy(text + used, p, size);
            text[used + size] = '\r';
            text[used + size + 1] = '\n';
            used += size + 2;
            p = nl + 1;
            continue;
        }
        if (!put(p, size)) return false;
        if (nl == nullptr) break;
        if (!put("\r\n", 2)) return false;
        p = nl + 1;
    }
    return used == 0 || Write_Out(text, used);
}

void CrlfFileBuf::Join_Writing_Behind() {
    if (!failure_ || !write_behind_active()) return;
    behind_ = behind_detail::Adopt(target_, *failure_);
    target_ = Out_Target();
    failure_.reset();
}

bool CrlfFileBuf::Write_Out(const char* bytes, std::size_t size) {
    Join_Writing_Behind();
    if (behind_ != nullptr) {
        behind_detail::Write(behind_, bytes, size);
        return true;
    }
    write_behind_finish();
    return Write_Target(target_, bytes, size);
}

bool CrlfFileBuf::close(bool checked) {
    if (!open_) return true;
    const bool drained = Drain();
    bool closed = true;
    Join_Writing_Behind();
    if (behind_ != nullptr) {
        behind_detail::Close(behind_, checked);
        behind_ = nullptr;
    } else {
        write_behind_finish();
        closed = Close_Target(target_);
    }
    open_ = false;
    failure_.reset();
    setp(nullptr, nullptr);
    Give_Back_Block(std::move(block_));
    Forget_Output(this);
    return drained && closed;
}

CrlfFileBuf::int_type CrlfFileBuf::overflow(int_type ch) {
    if (!open_ || !Drain()) return traits_type::eof();
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    if (!block_) {
        block_ = Take_Block();
        setp(block_.get(), block_.get() + kBlock);
    }
    *pptr() = static_cast<char>(ch);
    pbump(1);
    return ch;
}

int CrlfFileBuf::sync() {
    if (!open_) return 0;
    const bool drained = Drain();
    // Nothing is held now: the block waits among the spare ones until bytes come.
    setp(nullptr, nullptr);
    Give_Back_Block(std::move(block_));
    return drained ? 0 : -1;
}

TextOut::TextOut() : std::ostream(nullptr) { rdbuf(&buf_); }

bool TextOut::open(const std::string& name, bool append, bool binary) {
    return Open_Buffer(name, append, binary, false, nullptr);
}

bool TextOut::open_new(const std::string& name) { return Open_Buffer(name, false, false, true, nullptr); }

bool TextOut::open_behind(const std::string& name, const Behind_Failure& failure, bool append, bool binary,
                          bool make_new) {
    return Open_Buffer(name, append, binary, make_new, &failure);
}

bool TextOut::Open_Buffer(const std::string& name, bool append, bool binary, bool make_new,
                          const Behind_Failure* behind) {
    buf_.close();
    clear();
    if (!Can_Name_A_File(name) || !buf_.open(name, append, binary, make_new, behind)) {
        setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool TextOut::close() {
    if (!buf_.is_open()) return false;
    flush();
    const bool written = !fail();
    return buf_.close(true) && written;
}

bool file_ends_with_newline(const std::string& name) {
    std::ifstream in;
    if (!open_input(in, name)) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char c = 0;
    in.get(c);
    return c == '\n';
}

}  // namespace platform
