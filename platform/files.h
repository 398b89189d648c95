// Files as Windows sees them: a backslash separates path components (never a
// 0x5C that is the trail byte of a double-byte character), each component is
// matched ignoring case, and only a missing last component is created, with the
// exact name given. Every file the tool writes is a Windows text file.
#pragma once
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace platform {

// The path on this system for a Windows-style name: each existing component
// found ignoring case (the exact name when it exists, else the first match in
// byte order); a component that does not exist keeps the name as given.
std::string resolve_path(const std::string& name);

// True when the named file exists and is a regular file (found as above).
bool file_exists(const std::string& name);

// Opens a file for reading in binary; the reader sees the bytes as they are.
bool open_input(std::ifstream& in, const std::string& name);

// Reads one line of a text file without its line end; a CR before the LF is
// dropped. Returns false at end of file when nothing was read.
bool read_text_line(std::istream& in, std::string& line);

// A stream buffer that writes each line feed as CR LF to a file, or, opened
// binary, every byte as it is.
class CrlfFileBuf : public std::streambuf {
public:
    CrlfFileBuf() = default;
    ~CrlfFileBuf() override;
    bool open(const std::string& path, bool append, bool binary = false);
    bool is_open() const { return file_.is_open(); }
    // False when the bytes still buffered could not be written or the file
    // could not be closed (a full disk, say).
    bool close();

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    std::filebuf file_;
    bool binary_ = false;
    std::string path_;
    bool overwrite_ = false;  // an existing file written over, cut at close
};

// Closes every file still open that is being written over in place, so none
// keeps the old bytes behind its new ones when the process ends early.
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
    bool is_open() const { return buf_.is_open(); }
    // Closes the file. True when every byte written since the open reached the
    // file and the file was closed; false after any failed write (a full disk).
    bool close();

private:
    CrlfFileBuf buf_;
};

// Whether the file ends with a line feed (false when it is empty or missing).
bool file_ends_with_newline(const std::string& name);

}  // namespace platform
