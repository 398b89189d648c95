#include "platform/work_file.h"

#include <unistd.h>

namespace platform {

Work_File::~Work_File() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Work_File::Open() {
    if (file_ != nullptr) return true;
    file_ = std::tmpfile();
    if (file_ == nullptr) return false;
    // Without a buffer of its own the stream would take one of the file
    // system's block size (4 KB) for a few hundred bytes at a time.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBuffer);
    if (std::setvbuf(file_, buffer_.get(), _IOFBF, kBuffer) != 0) buffer_.reset();
    return true;
}

bool Work_File::Write(const char* bytes, std::size_t size) {
    return file_ != nullptr && std::fwrite(bytes, 1, size, file_) == size;
}

bool Work_File::Start_Reading() {
    return file_ != nullptr && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0;
}

std::size_t Work_File::Read(char* bytes, std::size_t size) {
    return file_ != nullptr ? std::fread(bytes, 1, size, file_) : 0;
}

bool Work_File::Resume_Writing() { return file_ != nullptr && std::fseek(file_, 0, SEEK_END) == 0; }

bool Work_File::Empty() {
    if (file_ == nullptr) return false;
    // The bytes are cut off, so that reading never runs past the last record written.
    return std::fflush(file_) == 0 && ::ftruncate(::fileno(file_), 0) == 0 && std::fseek(file_, 0, SEEK_SET) == 0;
}

}  // namespace platform
