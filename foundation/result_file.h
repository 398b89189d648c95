// The writer of every result file: a Windows text file (line feeds go out as
// CR LF) that ends the run when it cannot be made or when its bytes do not all
// reach it. Each writer opens its file with its own module name and line number;
// the same two name the file in the message of a failed write.
#pragma once
#include <charconv>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/files.h"

class Result_File : public platform::TextOut {
public:
    Result_File() = default;
    // Closes a file still open, without the check: a fatal exit in the middle
    // of a writer leaves what was written.
    ~Result_File() = default;

    // Creates the file afresh (an existing one is emptied), or opens it for
    // appending. A file that cannot be opened ends the run with the two lines
    // "module : line : Define_Open  " and "NAME cannot open ", exit code 2.
    void Open(platform::File_System& files, const char* module, int line, const std::string& name, bool append = false);
    // The same for a binary file (a chart file): every byte goes out as written.
    void Open_Binary(platform::File_System& files, const char* module, int line, const std::string& name);
    // The same for a text file made anew with exactly the name given, where the
    // writer has just moved the file of that name away: no file of that name
    // may exist.
    void Open_New(platform::File_System& files, const char* module, int line, const std::string& name);

    // Closes the file opened last. When a write failed or the close did, the run
    // ends with "module : line : Define_Write  " and "NAME cannot write ", exit
    // code 2, with the module and line of the open: a truncated file is never
    // taken for a finished one.
    void Close();

    const std::string& Get_File_Name() const { return file_name_; }

private:
    enum class Kind { Text, Binary, New_Text };
    void Open_File(platform::File_System& files, const char* module, int line, const std::string& name, bool append,
                   Kind kind);

    const char* module_ = "";
    int line_ = 0;
    std::string file_name_;
};

namespace result_file_detail {

// The put area of any stream buffer, for the row writer below.
struct Put_Area : std::streambuf {
    static char* Next(std::streambuf& b) { return (b.*&Put_Area::pptr)(); }
    static char* End(std::streambuf& b) { return (b.*&Put_Area::epptr)(); }
    static void Bump(std::streambuf& b, std::size_t n) { (b.*&Put_Area::pbump)(static_cast<int>(n)); }
};

}  // namespace result_file_detail

// Writes the fields of a result row straight into the buffer of a stream: a
// text or a number costs a copy into the buffer's room, not a formatted insert
// with its sentry and locale. The bytes are those that the stream's own
// inserts write with its default flags, which no result stream changes: a
// number in plain decimal, a character as itself. A write that fails is the
// buffer's own failure, which the file's close reports as any other. A stream
// tied to another or flushed after every insert (the console) gets both after
// every field, as its own inserts would.
class Row_Out {
public:
    explicit Row_Out(std::ostream& out)
        : buf_(*out.rdbuf()), eager_(out.tie() != nullptr || (out.flags() & std::ios::unitbuf) ? &out : nullptr) {}
    Row_Out(const Row_Out&) = delete;
    Row_Out& operator=(const Row_Out&) = delete;

    Row_Out& operator<<(std::string_view text) {
        Put(text.data(), text.size());
        return *this;
    }
    Row_Out& operator<<(const std::string& text) {
        Put(text.data(), text.size());
        return *this;
    }
    Row_Out& operator<<(const char* text) {
        Put(text, std::strlen(text));
        return *this;
    }
    Row_Out& operator<<(char c) {
        if (eager_ != nullptr) return Put_Eager(&c, 1);
        buf_.sputc(c);
        return *this;
    }
    Row_Out& operator<<(signed char c) { return *this << static_cast<char>(c); }
    Row_Out& operator<<(unsigned char c) { return *this << static_cast<char>(c); }
    Row_Out& operator<<(short n) { return Number(n); }
    Row_Out& operator<<(unsigned short n) { return Number(n); }
    Row_Out& operator<<(int n) { return Number(n); }
    Row_Out& operator<<(unsigned n) { return Number(n); }
    Row_Out& operator<<(long n) { return Number(n); }
    Row_Out& operator<<(unsigned long n) { return Number(n); }
    Row_Out& operator<<(long long n) { return Number(n); }
    Row_Out& operator<<(unsigned long long n) { return Number(n); }
    // A stream writes these with flags of their own: no row has them.
    Row_Out& operator<<(bool) = delete;
    Row_Out& operator<<(double) = delete;
    Row_Out& operator<<(const void*) = delete;

    // The character n times.
    void Repeat(char c, std::size_t n) {
        if (eager_ != nullptr) {
            const std::string run(n, c);
            Put_Eager(run.data(), n);
            return;
        }
        while (n > 0) {
            buf_.sputc(c);
            --n;
        }
    }

private:
    template <class N>
    Row_Out& Number(N n) {
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        Put(digits, static_cast<std::size_t>(end - digits));
        return *this;
    }

    void Put(const char* text, std::size_t size) {
        if (eager_ != nullptr) {
            Put_Eager(text, size);
            return;
        }
        if (size == 0) return;
        using result_file_detail::Put_Area;
        char* const at = Put_Area::Next(buf_);
        if (at != nullptr && static_cast<std::size_t>(Put_Area::End(buf_) - at) >= size) {
            std::memcpy(at, text, size);
            Put_Area::Bump(buf_, size);
        } else {
            buf_.sputn(text, static_cast<std::streamsize>(size));
        }
    }

    // The field through the stream itself, which flushes the stream it is
    // tied to before the field and itself after it when unit-buffered.
    Row_Out& Put_Eager(const char* text, std::size_t size) {
        eager_->write(text, static_cast<std::streamsize>(size));
        return *this;
    }

    std::streambuf& buf_;
    std::ostream* eager_;
};
