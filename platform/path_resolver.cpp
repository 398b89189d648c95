// The path resolver: components matched ignoring case through listings of
// the folders, kept up to date by the tool's own changes.
#include "platform/path_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "platform/console.h"
#include "platform/sjis.h"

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

// The name under which a folder entry matches a component: single-byte letters
// folded to upper case, double-byte characters as they are. False for a name
// that ends in a lone lead byte, which matches no entry. Two names match
// exactly when their keys are equal.
bool Case_Key(std::string_view name, std::string& key) {
    key.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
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

}  // namespace

Split_Name::Split_Name(const std::string& name) : parts(Split_Components(name, absolute)) {
    exact.reserve(name.size() + 1);
    if (absolute) exact += '/';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) exact += '/';
        exact.append(parts[i]);
    }
}

bool Single_Component(const std::string& name) {
    return !name.empty() && std::memchr(name.data(), '/', name.size()) == nullptr &&
           std::memchr(name.data(), '\\', name.size()) == nullptr;
}

bool Can_Name_A_File(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

std::string Join_Path(const std::string& dir, const std::string& comp) {
    return dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
}

// The entries of one folder by their case keys: every name once, each
// followed by a NUL, in one text, and an open-addressing table of their
// places in it by the hash of the key. A folder of thousands of result files
// costs some 25 bytes an entry.
class Path_Resolver::Listing {
public:
    void Add(std::string_view name) {
        std::string key;
        if (!Case_Key(name, key)) return;
        if (Find_Exact(name, key) != nullptr) return;
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Place(key, static_cast<std::uint32_t>(names_.size()));
        names_.append(name);
        names_.push_back('\0');
        ++used_;
    }
    void Remove(std::string_view name) {
        std::string key;
        if (!Case_Key(name, key)) return;
        if (std::uint32_t* slot = Find_Exact(name, key)) *slot = kGone;
    }
    // The exact name when an entry has it, else the first match in byte order.
    bool Find(std::string_view comp, std::string& found) const {
        std::string key;
        if (!Case_Key(comp, key) || slots_.empty()) return false;
        bool any = false;
        std::string_view first;  // the first match in byte order so far
        for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            const std::uint32_t s = slots_[i];
            if (s == kEmpty) break;
            if (s == kGone) continue;
            const std::string_view name = Name_At(s);
            if (!Matches(name, key)) continue;
            if (name == comp) {
                found.assign(name);
                return true;
            }
            if (!any || name < first) first = name;
            any = true;
        }
        if (!any) return false;
        found.assign(first);
        return true;
    }

private:
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kGone = 0xFFFFFFFFu;

    std::size_t Home(const std::string& key) const {
        return std::hash<std::string_view>{}(key) & (slots_.size() - 1);
    }
    // A slot holds the place of its name plus one.
    std::string_view Name_At(std::uint32_t slot) const { return std::string_view(names_.c_str() + slot - 1); }
    static bool Matches(std::string_view name, const std::string& key) {
        std::string name_key;
        return name.size() == key.size() && Case_Key(name, name_key) && name_key == key;
    }
    std::uint32_t* Find_Exact(std::string_view name, const std::string& key) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            std::uint32_t& s = slots_[i];
            if (s == kEmpty) return nullptr;
            if (s != kGone && Name_At(s) == name) return &s;
        }
    }
    void Place(const std::string& key, std::uint32_t at) {
        std::size_t i = Home(key);
        while (slots_[i] != kEmpty) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = at + 1;
    }
    // A table twice the size of the live entries at least, the removed ones
    // left out of it and of the names.
    void Grow() {
        std::vector<std::string_view> live;
        for (const std::uint32_t s : slots_) {
            if (s != kEmpty && s != kGone) live.push_back(Name_At(s));
        }
        std::size_t size = 16;
        while (size < (live.size() + 1) * 4) size *= 2;
        std::string names;
        names.reserve(names_.size());
        slots_.assign(size, kEmpty);
        std::string key;
        for (const std::string_view name : live) {
            Case_Key(name, key);
            Place(key, static_cast<std::uint32_t>(names.size()));
            names.append(name);
            names.push_back('\0');
        }
        names_.swap(names);
        used_ = live.size();
    }

    std::string names_;
    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;  // slots that are not empty, removed ones included
};

Path_Resolver::Path_Resolver() : console_reads_(console_reads()) {}

Path_Resolver::~Path_Resolver() = default;

void Path_Resolver::Forget_Listings() {
    listings_.clear();
    scanned_once_.clear();
}

void Path_Resolver::Drop_Stale_Listings() {
    // The analyst may have changed any folder before an answer.
    if (console_reads() != console_reads_) {
        listings_.clear();
        scanned_once_.clear();
        console_reads_ = console_reads();
    }
}

Path_Resolver::Listing* Path_Resolver::Listing_Of(const std::string& dir) {
    Drop_Stale_Listings();
    const auto it = listings_.find(dir);
    if (it != listings_.end()) return it->second.get();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return nullptr;
    auto listing = std::make_unique<Listing>();
    while (dirent* e = ::readdir(d)) listing->Add(e->d_name);
    ::closedir(d);
    return listings_.emplace(dir, std::move(listing)).first->second.get();
}

bool Path_Resolver::Has_Listing(const std::string& dir) const {
    return console_reads() == console_reads_ && listings_.find(dir) != listings_.end();
}

bool Path_Resolver::Scan_Folder_For(const std::string& dir, const std::string& comp, std::string& name) {
    std::string key;
    if (!Case_Key(comp, key)) return false;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return false;
    bool any = false;
    std::string entry_key;
    while (dirent* e = ::readdir(d)) {
        const std::string_view entry(e->d_name);
        if (entry.size() != key.size() || !Case_Key(entry, entry_key) || entry_key != key) continue;
        if (entry == comp) {
            name.assign(entry);
            any = true;
            break;
        }
        if (!any || entry < name) name.assign(entry);
        any = true;
    }
    ::closedir(d);
    return any;
}

bool Path_Resolver::Find_In_Folder(const std::string& dir, const std::string& comp, std::string& found) {
    Drop_Stale_Listings();
    // The first name a folder without a listing lacks is looked for in one
    // pass over it; a second one reads the folder into its listing. A run
    // that misses one name in a folder of thousands (the configuration file
    // in another case) keeps none of them.
    if (listings_.find(dir) == listings_.end() && scanned_once_.insert(dir).second) {
        std::string name;
        if (Scan_Folder_For(dir, comp, name)) {
            found = Join_Path(dir, name);
            return true;
        }
        found = Join_Path(dir, comp);
        return false;
    }
    Listing* listing = Listing_Of(dir);
    std::string name;
    if (listing != nullptr && listing->Find(comp, name)) {
        found = Join_Path(dir, name);
        return true;
    }
    found = Join_Path(dir, comp);
    return false;
}

std::string Path_Resolver::Resolve_Folder(const Split_Name& name) {
    std::string folder = name.absolute ? "/" : "";
    std::string found;
    for (std::size_t i = 0; i + 1 < name.parts.size(); ++i) {
        const std::string& part = name.parts[i];
        if (part == "." || part == "..") {
            folder = Join_Path(folder, part);
            continue;
        }
        Find_In_Folder(folder, part, found);
        folder = found;
    }
    return folder;
}

std::string Path_Resolver::Resolve(const std::string& name) {
    const Split_Name split(name);
    if (split.parts.empty()) return split.absolute ? "/" : name;
    // Most names are there as given: one look answers them.
    struct stat st;
    if (::stat(split.exact.c_str(), &st) == 0) return split.exact;
    const std::string folder = Resolve_Folder(split);
    const std::string& last = split.parts.back();
    if (last == "." || last == "..") return Join_Path(folder, last);
    std::string found;
    Find_In_Folder(folder, last, found);
    return found;
}

bool Path_Resolver::Find_Existing(const std::string& name, std::string& path, struct stat& st) {
    if (!Can_Name_A_File(name)) return false;
    path = Resolve(name);
    return ::stat(path.c_str(), &st) == 0;
}

std::pair<std::string, std::string> Path_Resolver::Split_Last(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

void Path_Resolver::Note_Made(const std::string& path) {
    const auto [dir, last] = Split_Last(path);
    const auto it = listings_.find(dir);
    if (it != listings_.end()) it->second->Add(last);
}

void Path_Resolver::Note_Removed(const std::string& path) {
    const auto [dir, last] = Split_Last(path);
    const auto it = listings_.find(dir);
    if (it != listings_.end()) it->second->Remove(last);
}

}  // namespace platform
