// Files as Windows sees them: a backslash separates path components (never a
// 0x5C that is the trail byte of a double-byte character), each component is
// matched ignoring case, and only a missing last component is created, with the
// exact name given. Every file the tool writes is a Windows text file.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/out_target.h"
#include "platform/write_behind.h"

namespace platform {

// The path on this system for a Windows-style name: each existing component
// found ignoring case (the exact name when it exists, else the first match in
// byte order); a component that does not exist keeps the name as given.
std::string resolve_path(const std::string& name);

// From now on every search for a name of another case reads its folder, and
// the entry counts kept of the folders so far are freed: for the end of a run,
// which makes a few files in a folder of thousands.
void stop_counting_folders();

// True when the named file exists and is a regular file (found as above).
bool file_exists(const std::string& name);

// Opens a file for reading in binary; the reader sees the bytes as they are.
bool open_input(std::ifstream& in, const std::string& name);

// A file read in binary by blocks of the reader's own, without a stream and
// its buffer: the source readers open one for every member they read.
class Input_File {
public:
    Input_File() = default;
    Input_File(const Input_File&) = delete;
    Input_File& operator=(const Input_File&) = delete;
    ~Input_File() { close(); }
    // Opens the named regular file (found as above); false when it cannot be.
    bool open(const std::string& name);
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
    // removed for every move. Then both files stay open when the caller closes
    // them, the file read here and the output it opens next under `name`
    // (unless a read or write of either failed), and the next exchange of the
    // same two names takes them as they are, without a look-up or an open.
    bool open_moving(const std::string& name, const std::string& new_name, bool* exchanged = nullptr);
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
    std::string_view held_bytes_;  // those bytes, which stay while the process lives
    bool failed_ = false;
    bool at_end_ = false;         // the end was reached: later reads return nothing at once
    std::uint64_t size_ = 0;      // the length the open found
    std::uint64_t position_ = 0;  // bytes read since the open
    unsigned kept_ = 0;           // the number of the merge whose work copy this is, kept open after it; 0: none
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
    // may hold yet; no other case is looked for. Given behind, a file of the
    // working folder writes behind while that is on (write_behind_start), and
    // a call of it that fails ends the run as behind says.
    bool open(const std::string& path, bool append, bool binary = false, bool make_new = false,
              const Behind_Failure* behind = nullptr);
    bool is_open() const { return open_; }
    // False when the bytes still buffered could not be written or the file
    // could not be closed (a full disk, say). A file that writes behind is
    // told of later, by its failure's report; checked: the caller acts on the
    // result, so that a failure is reported.
    bool close(bool checked = false);

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Writes the buffered bytes to the file; false when a write failed.
    bool Drain();
    // Writes bytes as they are and counts them; false when the write failed.
    bool Write_Out(const char* bytes, std::size_t size);
    // A file opened to write behind before that started writes behind from now on.
    void Join_Writing_Behind();

    bool open_ = false;        // a file is open (or waits for its first byte, or writes behind)
    bool binary_ = false;
    Out_Target target_;                   // the file, when this buffer makes its calls itself
    behind_detail::File* behind_ = nullptr;  // the file, when it writes behind
    std::unique_ptr<Behind_Failure> failure_;  // a file that may write behind once that starts
    std::unique_ptr<char[]> block_;
};

// Frees the blocks that closed output files left for the next ones: for a
// step that opens no file for a while and needs the memory.
void free_spare_blocks();

// Closes every output file still open: its buffered bytes reach it, and one
// written over in place keeps none of its old bytes behind the new ones when
// the process ends early.
void close_files_written_over();

// An output text file: line feeds go out as CR LF.
class TextOut : public std::ostream {
public:
    TextOut();
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    // Opens for overwriting (an existing file is emptied) or for appending.
    // A binary file (the chart files) takes every byte as written: no CR is
    // put before a line feed.
    bool open(const std::string& name, bool append = false, bool binary = false);
    // Makes a new text file with exactly the name given; false when a file of
    // that name exists or none can be made.
    bool open_new(const std::string& name);
    // Opens as above (make_new: as open_new), a file of the working folder
    // writing behind while that is on; then its failures end the run later,
    // through the report of failure, and this and close() succeed.
    bool open_behind(const std::string& name, const Behind_Failure& failure, bool append = false,
                     bool binary = false, bool make_new = false);
    bool is_open() const { return buf_.is_open(); }
    // Closes the file. True when every byte written since the open reached the
    // file and the file was closed; false after any failed write (a full disk).
    bool close();

private:
    bool Open_Buffer(const std::string& name, bool append, bool binary, bool make_new, const Behind_Failure* behind);

    CrlfFileBuf buf_;
};

// Whether the file ends with a line feed (false when it is empty or missing).
bool file_ends_with_newline(const std::string& name);

}  // namespace platform
