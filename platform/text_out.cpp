// The output text file: bytes held in a block, line feeds written as CR LF.
#include <cstring>

#include "platform/files.h"

namespace platform {

// Formatted output gathers in a block until it is full, flushed or closed, and then goes to the
// target through the Output_Files object that the file was opened with. The stream's open methods
// lead to the buffer's open, the stream's writes reach overflow when no room is left, and
// overflow, sync and close all empty the block through Drain. Drain translates into a text area
// borrowed from Output_Files, so it leaves nothing there between calls. A null outputs_ marks a
// closed buffer, on which close and sync succeed without doing anything.
CrlfFileBuf::~CrlfFileBuf() { close(); }

bool CrlfFileBuf::open(Output_Files& outputs, const std::string& name, bool append, bool binary, bool make_new) {
    close();
    binary_ = binary;
    target_.name = name;
    if (!outputs.Open_Target(target_, append, make_new)) return false;
    outputs_ = &outputs;
    setp(nullptr, nullptr);  // the first byte written takes a block
    outputs.Opened(this);
    return true;
}

bool CrlfFileBuf::Drain() {
    if (!block_) return !target_.failed;
    // The count is taken before setp moves the write position back to the start. The block
    // therefore counts as empty even when the write below fails.
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(block_.get(), block_.get() + Output_Files::kBlock);
    if (n == 0 || target_.failed) return !target_.failed;
    const char* p = block_.get();
    const char* const end = p + n;
    if (binary_) return outputs_->Write_Target(target_, p, n);
    constexpr std::size_t kTranslated = Output_Files::kTranslated;
    char* const text = outputs_->Translated();
    std::size_t used = 0;
    // Copies the bytes into the translation, writing it out whenever it is full.
    auto put = [&](const char* from, std::size_t size) {
        while (size > 0) {
            // A full area is written only when another byte has to go in, so the last piece is
            // left for the final write below.
            if (used == kTranslated) {
                if (!outputs_->Write_Target(target_, text, used)) return false;
                used = 0;
            }
            const std::size_t take = std::min(size, kTranslated - used);
            std::memcpy(text + used, from, take);
            used += take;
            from += take;
            size -= take;
        }
        return true;
    };
    while (p < end) {
        // Only the line feed is looked for: "a\r\n" goes out as "a\r\r\n".
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* stop = nl != nullptr ? nl : end;
        const std::size_t size = static_cast<std::size_t>(stop - p);
        if (nl != nullptr && kTranslated - used >= size + 2) {
            // The line and its CR LF fit as they are: most lines.
            std::memcpy(text + used, p, size);
            text[used + size] = '\r';
            text[used + size + 1] = '\n';
            used += size + 2;
            p = nl + 1;
            continue;
        }
        // With 10 bytes free, a line of 8 took the short way above. A line of 9 comes here: its
        // bytes and the CR fill the area, which is written out, and the LF starts the next one.
        if (!put(p, size)) return false;
        if (nl == nullptr) break;
        if (!put("\r\n", 2)) return false;
        p = nl + 1;
    }
    return used == 0 || outputs_->Write_Target(target_, text, used);
}

bool CrlfFileBuf::close() {
    if (outputs_ == nullptr) return true;
    const bool drained = Drain();
    // The target is closed even when draining failed; both results count in the return value.
    const bool closed = outputs_->Close_Target(target_);
    setp(nullptr, nullptr);
    outputs_->Give_Back_Block(std::move(block_));
    outputs_->Closed(this);
    outputs_ = nullptr;
    return drained && closed;
}

CrlfFileBuf::int_type CrlfFileBuf::overflow(int_type ch) {
    if (outputs_ == nullptr || !Drain()) return traits_type::eof();
    // A call without a character only drains; not_eof keeps its success distinct from failure.
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    if (!block_) {
        block_ = outputs_->Take_Block();
        setp(block_.get(), block_.get() + Output_Files::kBlock);
    }
    *pptr() = static_cast<char>(ch);
    pbump(1);
    return ch;
}

int CrlfFileBuf::sync() {
    if (outputs_ == nullptr) return 0;
    const bool drained = Drain();
    // Nothing is held now: the block waits among the spare ones until bytes come.
    setp(nullptr, nullptr);
    outputs_->Give_Back_Block(std::move(block_));
    return drained ? 0 : -1;
}

// The base is built before buf_, so the buffer is attached afterwards, which also clears the
// badbit set by the null one.
TextOut::TextOut() : std::ostream(nullptr) { rdbuf(&buf_); }

bool TextOut::open(File_System& files, const std::string& name, bool append, bool binary) {
    return Open_Buffer(files, name, append, binary, false);
}

bool TextOut::open_new(File_System& files, const std::string& name) {
    return Open_Buffer(files, name, false, false, true);
}

bool TextOut::Open_Buffer(File_System& files, const std::string& name, bool append, bool binary, bool make_new) {
    buf_.close();
    clear();
    if (!Can_Name_A_File(name) || !buf_.open(files.Outputs(), name, append, binary, make_new)) {
        setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool TextOut::close() {
    if (!buf_.is_open()) return false;
    // A failed sync sets badbit, so the flush must come before fail() is asked.
    flush();
    const bool written = !fail();
    // The buffer's close stands first so that it runs even after a failed write.
    return buf_.close() && written;
}

}  // namespace platform
