// Windows file names on this system: path components matched ignoring case, a
// backslash as separator, and the CR LF text file that every result file is.
#include "platform/files.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/sjis.h"

namespace platform {
namespace {

// Splits at '/' and at a backslash that starts a character.
std::vector<std::string> Split_Components(const std::string& name, bool& absolute) {
    std::vector<std::string> parts;
    std::string cur;
    absolute = false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_sjis_lead(c) && i + 1 < name.size()) {
            cur.push_back(name[i]);
            cur.push_back(name[i + 1]);
            ++i;
            continue;
        }
        if (c == '/' || c == '\\') {
            if (i == 0) absolute = true;
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back(name[i]);
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// No file name holds a NUL byte; cut at one, a name would reach another file.
bool Can_Name_A_File(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The name under which a folder entry matches a component: single-byte letters
// folded to upper case, double-byte characters as they are. False for a name
// that ends in a lone lead byte, which matches no entry. Two names match
// exactly when their keys are equal.
bool Case_Key(const std::string& name, std::string& key) {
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
// inode) is counted afresh. Without inotify every search reads the folder.
class Folder_Listings {
public:
    ~Folder_Listings() {
        if (fd_ >= 0) ::close(fd_);
    }

    // False when dir surely holds no entry with this key; true when it may
    // (or when no count can be kept for dir): then the folder is read.
    bool May_Hold(const std::string& dir, const std::string& key) {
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
        return it->second.count.count(std::hash<std::string>{}(key)) != 0;
    }

private:
    struct Listing {
        dev_t dev = 0;
        ino_t ino = 0;
        int wd = -1;
        // Entries by the hash of their Case_Key. A count may run high (a rename
        // onto an existing name adds one), which costs a read of the folder,
        // never low: every removal reported is of an entry counted.
        std::unordered_map<std::size_t, std::uint32_t> count;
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
            if (Case_Key(e->d_name, key)) ++l.count[std::hash<std::string>{}(key)];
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
                if (ev.mask & (IN_CREATE | IN_MOVED_TO)) ++count[h];
                if (ev.mask & (IN_DELETE | IN_MOVED_FROM)) {
                    auto m = count.find(h);
                    if (m != count.end() && --m->second == 0) count.erase(m);
                }
            }
            ++it;
        }
    }

    int fd_ = -2;  // -2 not started, -1 unavailable
    int listing_wd_ = -1;  // the watch of the folder being counted
    bool changed_wd_ = false;  // an event for it came while it was counted
    std::unordered_map<std::string, Listing> listings_;  // by the path the folder is opened with
};

Folder_Listings& Shared_Folder_Listings() {
    static Folder_Listings listings;
    return listings;
}

std::string Find_In_Dir(const std::string& dir, const std::string& comp) {
    std::string exact = dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
    if (comp == "." || comp == ".." || Exists(exact)) return exact;
    const std::string open_as = dir.empty() ? "." : dir;
    std::string key;
    if (!Case_Key(comp, key) || !Shared_Folder_Listings().May_Hold(open_as, key)) return exact;
    DIR* d = ::opendir(open_as.c_str());
    if (d == nullptr) return exact;
    std::vector<std::string> matches;
    std::string entry_key;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (Case_Key(n, entry_key) && entry_key == key) matches.push_back(n);
    }
    ::closedir(d);
    if (matches.empty()) return exact;
    std::sort(matches.begin(), matches.end());  // byte order
    const std::string& m = matches.front();
    return dir.empty() ? m : (dir == "/" ? "/" + m : dir + "/" + m);
}

}  // namespace

std::string resolve_path(const std::string& name) {
    bool absolute = false;
    std::vector<std::string> parts = Split_Components(name, absolute);
    std::string path = absolute ? "/" : "";
    if (parts.empty()) return absolute ? "/" : name;
    for (const auto& p : parts) path = Find_In_Dir(path, p);
    return path;
}

bool file_exists(const std::string& name) {
    if (!Can_Name_A_File(name)) return false;
    struct stat st;
    return ::stat(resolve_path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool open_input(std::ifstream& in, const std::string& name) {
    if (!Can_Name_A_File(name)) return false;
    std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    in.open(path, std::ios::in | std::ios::binary);
    return in.is_open();
}

bool read_text_line(std::istream& in, std::string& line) {
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {

// The files being written over in place. Until one is closed its old bytes
// stand behind the new ones, so an exit of the process cuts them first.
std::vector<CrlfFileBuf*>& Files_Written_Over() {
    static std::vector<CrlfFileBuf*> files;
    return files;
}

void Forget_Written_Over(CrlfFileBuf* file) {
    auto& files = Files_Written_Over();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

}  // namespace

void close_files_written_over() {
    // close() forgets each file, so take them from the back.
    auto& files = Files_Written_Over();
    while (!files.empty()) files.back()->close();
}

CrlfFileBuf::~CrlfFileBuf() { close(); }

bool CrlfFileBuf::open(const std::string& path, bool append, bool binary) {
    binary_ = binary;
    path_ = path;
    overwrite_ = false;
    if (!append) {
        // An existing file is written over from its start and cut to the bytes
        // written when it is closed: the file system keeps its blocks instead of
        // freeing them on an emptying open and allocating them again (a second
        // run into a folder of thousands of result files waited on the disk for
        // that). The bytes in the file are the same either way.
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            file_.open(path, std::ios::in | std::ios::out | std::ios::binary) != nullptr) {
            overwrite_ = true;
            Files_Written_Over().push_back(this);
            return true;
        }
    }
    std::ios::openmode m = std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc);
    return file_.open(path, m) != nullptr;
}

bool CrlfFileBuf::close() {
    if (!file_.is_open()) return true;
    const bool synced = file_.pubsync() == 0;
    const std::streamoff length = overwrite_ ? std::streamoff(file_.pubseekoff(0, std::ios::cur, std::ios::out)) : 0;
    const bool closed = file_.close() != nullptr;
    bool cut = true;
    if (overwrite_) {
        overwrite_ = false;
        Forget_Written_Over(this);
        cut = length >= 0 && ::truncate(path_.c_str(), static_cast<off_t>(length)) == 0;
    }
    return synced && closed && cut;
}

CrlfFileBuf::int_type CrlfFileBuf::overflow(int_type ch) {
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    if (ch == '\n' && !binary_ && file_.sputc('\r') == traits_type::eof()) return traits_type::eof();
    return file_.sputc(static_cast<char>(ch)) == traits_type::eof() ? traits_type::eof() : ch;
}

std::streamsize CrlfFileBuf::xsputn(const char* s, std::streamsize n) {
    if (binary_) return file_.sputn(s, n);
    std::streamsize done = 0;
    while (done < n) {
        const char* nl = static_cast<const char*>(std::memchr(s + done, '\n', static_cast<size_t>(n - done)));
        std::streamsize run = nl ? (nl - (s + done)) : (n - done);
        if (run > 0 && file_.sputn(s + done, run) != run) return done;
        done += run;
        if (nl) {
            if (file_.sputn("\r\n", 2) != 2) return done;
            ++done;
        }
    }
    return done;
}

int CrlfFileBuf::sync() { return file_.pubsync(); }

TextOut::TextOut() : std::ostream(nullptr) { rdbuf(&buf_); }

bool TextOut::open(const std::string& name, bool append, bool binary) {
    buf_.close();
    clear();
    if (!Can_Name_A_File(name)) {
        setstate(std::ios::failbit);
        return false;
    }
    std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        setstate(std::ios::failbit);
        return false;
    }
    if (!buf_.open(path, append, binary)) {
        setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool TextOut::close() {
    if (!buf_.is_open()) return false;
    flush();
    const bool written = !fail();
    return buf_.close() && written;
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
