// The file side of the output files: the system calls that open an output,
// write its bytes and close it, and the blocks the open files hold their
// bytes in.
#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class CrlfFileBuf;
class Path_Resolver;

// One output file as the system sees it.
struct Out_Target {
    std::string name;          // as the writer gave it
    int fd = -1;
    bool pending = false;      // an empty file not yet opened: opened when the first bytes go out
    bool failed = false;       // a write failed since the open
    long long written = 0;     // bytes written to the file since the open
    long long old_size = 0;    // the length of a file written over, cut at close when longer
};

// The output files of a run.
class Output_Files {
public:
    explicit Output_Files(Path_Resolver& paths) : paths_(paths) {}
    Output_Files(const Output_Files&) = delete;
    Output_Files& operator=(const Output_Files&) = delete;

    // Bytes held before they go to the file: most result files go out in one
    // write, a longer one in writes of this size, and a block costs few pages.
    static constexpr std::size_t kBlock = 16 * 1024;
    // The translated bytes of a text file go out through a buffer of this size.
    static constexpr std::size_t kTranslated = 16 * 1024;

    // Opens target.name for writing (append: at its end; make_new: a file made
    // with exactly that name, which no file may hold yet). False when it cannot be.
    bool Open_Target(Out_Target& target, bool append, bool make_new);
    // Writes the bytes as they are; false when the write failed (and every later one is skipped).
    bool Write_Target(Out_Target& target, const char* bytes, std::size_t size);
    // Cuts a file written over to the bytes written and closes it; false when
    // either failed. The target is closed afterwards in any case.
    bool Close_Target(Out_Target& target);

    // A block for an open file's bytes; the one of a closed file waits for the
    // next: a run writes one file at a time.
    std::unique_ptr<char[]> Take_Block();
    void Give_Back_Block(std::unique_ptr<char[]> block);
    void Free_Spare_Blocks() { spare_block_.reset(); }
    // Room for the translation of a block: one file drains at a time.
    char* Translated();

    // The files open now, which the end of the process closes.
    void Opened(CrlfFileBuf* file) { open_.push_back(file); }
    void Closed(CrlfFileBuf* file);
    void Close_All();

    Path_Resolver& Paths() { return paths_; }

private:
    // The file named by exact, or by an entry of another case in its folder,
    // for writing; a new file with the name given when there is neither.
    int Open_Output(const std::string& name, int flags, bool& created);
    int Create_Output(const std::string& folder, const std::string& last, int flags, bool& created);
    // The same for the path found by a look-up, listed or not.
    int Make_Output(const std::string& path, bool listed, int flags, bool& created);

    Path_Resolver& paths_;
    std::unique_ptr<char[]> spare_block_;
    std::unique_ptr<char[]> translated_;
    std::vector<CrlfFileBuf*> open_;
};

// A file of its own that a copy made by this process could write in place: a
// regular file (not a link to one) with one name, owned by the process's user
// and writable by its owner.
bool Own_Writable_File(const struct stat& st);

}  // namespace platform
