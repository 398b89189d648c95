// Windows file names on this system: a backslash separates path components
// (never a 0x5C that is the trail byte of a double-byte character), each
// component is matched ignoring case, and the exact name is taken where it
// exists, else the first match in byte order.
//
// A component that is not there under its exact name is looked for in a
// listing of its folder, read once and kept up to date by the tool's own
// creates, removals and renames: a run that makes thousands of files in a
// fresh folder reads that folder once, not once per file. The first such
// component of a folder is looked for in one pass over the folder instead,
// and only the second reads the listing: a run that misses one name in a
// folder of thousands keeps none of them. Other programs do not change the
// folders while the tool works, except the analyst, who answers the
// console's dialogues: after every console read, the next look-up reads its
// folder again, so that a member added before the answer is found.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// A name cut into its components, and the components joined with '/': the
// path of the file when every component exists with the exact name given.
struct Split_Name {
    explicit Split_Name(const std::string& name);
    bool absolute = false;
    std::vector<std::string> parts;  // empty for a name without components ("/", say)
    std::string exact;
};

// True for a name of one component in the working folder: it holds no byte
// that could separate components (a trail byte 0x5C included).
bool Single_Component(const std::string& name);

// No file name holds a NUL byte; cut at one, a name would reach another file.
bool Can_Name_A_File(const std::string& name);

// The folder and the component joined as a path of this system ("" is the
// working folder).
std::string Join_Path(const std::string& dir, const std::string& comp);

class Path_Resolver {
public:
    Path_Resolver();
    ~Path_Resolver();
    Path_Resolver(const Path_Resolver&) = delete;
    Path_Resolver& operator=(const Path_Resolver&) = delete;

    // The path on this system for a Windows-style name: each existing
    // component found ignoring case; a component that does not exist keeps
    // the name as given.
    std::string Resolve(const std::string& name);

    // The path of an existing file for a name, and what stat tells of it;
    // false when there is none.
    bool Find_Existing(const std::string& name, std::string& path, struct stat& st);

    // The entry of dir that matches comp ignoring case: the exact name when
    // there is one, else the first in byte order; false, with found the two
    // joined, when there is none.
    bool Find_In_Folder(const std::string& dir, const std::string& comp, std::string& found);

    // The folder part of a split name, resolved component by component.
    std::string Resolve_Folder(const Split_Name& name);

    // What the tool itself did to its folders, given as the path it gave the
    // system: the listing kept of the folder follows.
    void Note_Made(const std::string& path);
    void Note_Removed(const std::string& path);

    // Whether a listing of dir is kept now, one that a look-up there would use.
    bool Has_Listing(const std::string& dir) const;

    // Every listing is dropped: the next look-up in a folder reads it again.
    // Also frees their memory, for a stretch of work that makes few files.
    void Forget_Listings();

private:
    class Listing;
    // The listing of dir, read now when none is kept; null when dir cannot be read.
    Listing* Listing_Of(const std::string& dir);
    static std::pair<std::string, std::string> Split_Last(const std::string& path);
    // Drops every listing when the console has been read since they were read.
    void Drop_Stale_Listings();
    // One pass over dir for the entry that matches comp (as Find_In_Folder
    // takes it); false when there is none.
    static bool Scan_Folder_For(const std::string& dir, const std::string& comp, std::string& name);

    std::unordered_map<std::string, std::unique_ptr<Listing>> listings_;  // by the folder's path
    std::unordered_set<std::string> scanned_once_;  // folders without a listing passed over once for a name
    unsigned long long console_reads_ = 0;  // the console's reads when the listings were read
};

}  // namespace platform
