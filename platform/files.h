// Files as Windows sees them, through the one file-system object of a run: a
// backslash separates path components (never a 0x5C that is the trail byte of
// a double-byte character), each component is matched ignoring case, and only
// a missing last component is created, with the exact name given. Every file
// the tool writes is a Windows text file. The run makes the object (the entry
// point does) and hands it to everything that opens a file; the system runs on
// one thread, and nothing here locks.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/member_cache.h"
#include "platform/output_files.h"
#include "platform/path_resolver.h"

namespace platform {

class File_System {
public:
    // Enters itself among the file systems whose open outputs the end of the
    // process closes (exit_process).
    File_System();
    ~File_System();
    File_System(const File_System&) = delete;
    File_System& operator=(const File_System&) = delete;

    Path_Resolver& Paths() { return paths_; }
    Member_Cache& Members() { return members_; }
    Output_Files& Outputs() { return outputs_; }

    // The path on this system for a Windows-style name (see Path_Resolver::Resolve).
    std::string Resolve(const std::string& name) { return paths_.Resolve(name); }
    // True when the named file exists and is a regular file (found as above).
    bool Exists(const std::string& name);
    // Opens a file for reading in binary; the reader sees the bytes as they are.
    bool Open_Input(std::ifstream& in, const std::string& name);
    // Whether the file ends with a line feed (false when it is empty or missing).
    bool Ends_With_Newline(const std::string& name);
    // Whether the named file could be written now, tried without changing or
    // making it: an existing file (found as above) opens for appending, and
    // the folder of a missing one takes new files.
    bool Can_Write(const std::string& name);
    // Whether the named regular file opens for reading; a missing one does not.
    bool Can_Read(const std::string& name);

    // For the end of a run, which makes a few files in a folder of thousands:
    // the folder listings and the spare output block are freed.
    void Free_Listings_And_Blocks();
    // Closes every output file still open: its buffered bytes reach it, and
    // one written over in place keeps none of its old bytes behind the new ones.
    void Close_Open_Outputs() { outputs_.Close_All(); }

private:
    Path_Resolver paths_;
    Member_Cache members_;
    Output_Files outputs_;
};

// A file read in binary by blocks of the reader's own, without a stream and
// its buffer: the source readers open one for every member they read.
class Input_File {
public:
    Input_File() = default;
    Input_File(const Input_File&) = delete;
    Input_File& operator=(const Input_File&) = delete;
    ~Input_File() { close(); }
    // Opens the named regular file (found as above); false when it cannot be.
    bool open(File_System& files, const std::string& name);
    // Opens the file named exactly `name` in the working folder and gives it
    // the name `new_name` there, in place of the file of that exact name, so
    // that the file read is the one now named new_name and `name` is free. Done
    // only when both are files of their own (no link, a single name each) and
    // new_name is one this process owns and may write, which a copy under that
    // name would have written in place; false otherwise, with nothing changed
    // (only if the rename itself fails is the old new_name already removed: the
    // copy the caller then makes writes it again).
    // Given `exchanged`, the two names may be swapped in one step instead:
    // `name` then names the file that new_name named, and exchanged is set; the
    // caller writes it over in place (and cuts it to its new bytes) instead of
    // making a file anew, which spares the file system a file made and one
    // removed for every move.
    bool open_moving(File_System& files, const std::string& name, const std::string& new_name,
                     bool* exchanged = nullptr);
    bool is_open() const { return fd_ >= 0 || held_; }
    // Reads up to size bytes, fewer only at the end of the file; 0 at its end.
    // A read error ends the file there and is kept: failed() tells it.
    std::size_t read(void* bytes, std::size_t size);
    // True once a read has failed since the file was opened.
    bool failed() const { return failed_; }
    // The length of the file when it was opened.
    std::uint64_t length() const { return size_; }
    void close();

private:
    int fd_ = -1;
    bool held_ = false;             // read from the bytes of a file read before, kept in memory
    std::string_view held_bytes_;  // those bytes, which stay while the file system lives
    bool failed_ = false;
    bool at_end_ = false;         // the end was reached: later reads return nothing at once
    std::uint64_t size_ = 0;      // the length the open found
    std::uint64_t position_ = 0;  // bytes read since the open
};

// Reads one line of a text file without its line end; a CR before the LF is
// dropped. Returns false at end of file when nothing was read.
bool read_text_line(std::istream& in, std::string& line);

// A stream buffer that writes each line feed as CR LF to a file, or, opened
// binary, every byte as it is. The bytes are held in memory and go to the file
// in large blocks: a small file takes one write, at its close.
class CrlfFileBuf : public std::streambuf {
public:
    CrlfFileBuf() = default;
    CrlfFileBuf(const CrlfFileBuf&) = delete;
    CrlfFileBuf& operator=(const CrlfFileBuf&) = delete;
    ~CrlfFileBuf() override;
    // make_new: the file is made with exactly the name given, which no file
    // may hold yet; no other case is looked for.
    bool open(Output_Files& outputs, const std::string& path, bool append, bool binary = false, bool make_new = false);
    bool is_open() const { return outputs_ != nullptr; }
    // False when the bytes still buffered could not be written or the file
    // could not be closed (a full disk, say).
    bool close();

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Writes the buffered bytes to the file; false when a write failed.
    bool Drain();

    Output_Files* outputs_ = nullptr;  // of the open file; null while none is open
    bool binary_ = false;
    Out_Target target_;
    std::unique_ptr<char[]> block_;
};

// An output text file: line feeds go out as CR LF.
class TextOut : public std::ostream {
public:
    TextOut();
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    // Opens for overwriting (an existing file is emptied) or for appending.
    // A binary file (the chart files) takes every byte as written: no CR is
    // put before a line feed.
    bool open(File_System& files, const std::string& name, bool append = false, bool binary = false);
    // Makes a new text file with exactly the name given; false when a file of
    // that name exists or none can be made.
    bool open_new(File_System& files, const std::string& name);
    bool is_open() const { return buf_.is_open(); }
    // Closes the file. True when every byte written since the open reached the
    // file and the file was closed; false after any failed write (a full disk).
    bool close();

private:
    bool Open_Buffer(File_System& files, const std::string& name, bool append, bool binary, bool make_new);

    CrlfFileBuf buf_;
};

}  // namespace platform
