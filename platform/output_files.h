// The file side of the output files: the system calls that open an output,
// write its bytes and close it, the blocks the open files hold their bytes in,
// and the two files of the pgmana10.dat merge kept open from one program to
// the next.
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
    unsigned kept = 0;         // the number of the merge whose file this is, kept open after it; 0: none
};

// The two files of the working folder whose names a merge exchanges, kept open
// from one merge to the next: a run merges into the same file for each of its
// programs, and each merge would otherwise look both files up, open them and
// close them again, some ten system calls where three (the exchange, a read
// and a write) do the work. Once a merge has exchanged the names, read the
// file now under the work name and written the other over, both descriptors
// come here instead of being closed; the next merge of the same two names
// exchanges them again and reads and writes through the same descriptors, by
// position. Only this process moves the two names during its run: the first
// merge checked that both are plain files of its own, and the exchange fails,
// and the pair is given up for a fresh look, when either name is gone. A read
// or a write that failed, or a move by rename, gives the pair up.
class Merge_Pair {
public:
    Merge_Pair() = default;
    ~Merge_Pair() { Drop(); }
    Merge_Pair(const Merge_Pair&) = delete;
    Merge_Pair& operator=(const Merge_Pair&) = delete;

    // After an exchange made by a fresh look: the merge's two files are the
    // next to be kept, and any pair kept before is given up. Returns the
    // merge's number, which the kept files give back with their descriptors.
    unsigned Start(const std::string& name, const std::string& new_name);
    // The exchange of the names for the next merge, when both files of the last
    // one are kept: read_fd then reads the file named new_name now, read_size
    // long, and the next output opened for name writes the other over. Returns
    // the merge's number; 0, with the pair given up, when there is no such pair
    // or the exchange fails.
    unsigned Exchange(const std::string& name, const std::string& new_name, int& read_fd, long long& read_size);
    // An output opened for the merge's file: the merge's number when it is to
    // be kept, else 0. fd is then the kept file to write over (-1 when the
    // first merge opens it itself) and old_size its length.
    unsigned Take_Output(const std::string& name, int& fd, long long& old_size);
    // The kept output of merge number `merge` closed, size bytes long: it waits
    // for the next merge. False when that merge is over; the caller closes it.
    bool Give_Output(unsigned merge, int fd, long long size);
    // The work copy read by merge number `merge` closed: the same for it.
    bool Give_Input(unsigned merge, int fd, long long size);
    // A read or a write of merge number `merge` failed: the pair is looked up
    // afresh next time.
    void Give_Up(unsigned merge) {
        if (merge == merge_) Drop();
    }
    // No pair is kept from now on, until the next Start.
    void Forget() { Drop(); }

private:
    unsigned Next_Merge() {
        if (++merge_ == 0) merge_ = 1;
        return merge_;
    }
    void Drop();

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

    Merge_Pair& Merge() { return merge_; }
    Path_Resolver& Paths() { return paths_; }

private:
    // The file named by exact, or by an entry of another case in its folder,
    // for writing; a new file with the name given when there is neither.
    int Open_Output(const std::string& name, int flags, bool& created);
    int Create_Output(const std::string& folder, const std::string& last, int flags, bool& created);

    Path_Resolver& paths_;
    Merge_Pair merge_;
    std::unique_ptr<char[]> spare_block_;
    std::unique_ptr<char[]> translated_;
    std::vector<CrlfFileBuf*> open_;
};

// A file of its own that a copy made by this process could write in place: a
// regular file (not a link to one) with one name, owned by the process's user
// and writable by its owner.
bool Own_Writable_File(const struct stat& st);

}  // namespace platform
