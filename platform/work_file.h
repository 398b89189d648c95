// A work file of the run: a file without a name in the system's folder for
// temporary files, which the system removes when it is closed or the process
// ends. The run keeps records there that it needs again only at its end.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>

namespace platform {

class Work_File {
public:
    Work_File() = default;
    ~Work_File();
    Work_File(const Work_File&) = delete;
    Work_File& operator=(const Work_File&) = delete;

    // Makes the file (empty) when it does not exist yet; false when none can be made.
    bool Open();
    bool Is_Open() const { return file_ != nullptr; }
    // Appends the bytes after the last ones written; false when they cannot all be written.
    bool Write(const char* bytes, std::size_t size);
    // Ends the writing: the next Read starts at the first byte written.
    bool Start_Reading();
    // Reads up to size bytes; the number read (0 at the end or on an error).
    std::size_t Read(char* bytes, std::size_t size);
    // Ends the reading: the next Write appends after the last byte written.
    bool Resume_Writing();
    // Empties the file: the next Write starts at its beginning again.
    bool Empty();

private:
    // The bytes written go out when this many are pending: a run's lists put
    // their records away after every program, a few hundred bytes each, and a
    // run keeps about seven work files open, each with a buffer of its own.
    static constexpr std::size_t kBuffer = 1024;

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the stream's buffer, which outlives the stream
};

}  // namespace platform
