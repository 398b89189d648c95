// The console streams and readers: CP932 converted to and from UTF-8 with iconv
// in a UTF-8 locale, a double-byte character never split across two writes.
#include "platform/console.h"

#include <iconv.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <streambuf>

#include "platform/sjis.h"

namespace platform {
namespace {

bool Locale_Is_Utf8() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v != nullptr && *v != '\0') {
            std::string s(v);
            for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
        }
    }
    return false;
}

// The converter of one direction, opened at its first use and kept for the run
// (an open converter is reset before each character). (iconv_t)-1 when the
// system has none.
iconv_t Converter(bool from_cp932) {
    static iconv_t converters[2];
    static bool opened[2] = {false, false};
    const int k = from_cp932 ? 1 : 0;
    if (!opened[k]) {
        converters[k] = from_cp932 ? iconv_open("UTF-8", "CP932") : iconv_open("CP932", "UTF-8");
        opened[k] = true;
    }
    return converters[k];
}

// Converts with iconv; a character that cannot be converted becomes '?'. Text
// of single-byte characters below 0x80 is the same in both and needs no converter.
std::string Convert(const std::string& in, bool from_cp932) {
    bool ascii = true;
    for (char ch : in) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    if (ascii) return in;
    iconv_t cd = Converter(from_cp932);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
        // One character at a time keeps a bad sequence from taking its neighbours with it.
        size_t len = 1;
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (from_cp932) {
            if (is_sjis_lead(c) && i + 1 < in.size()) len = 2;
        } else {
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            if (i + len > in.size()) len = in.size() - i;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            i += 1;
            continue;
        }
        char inbuf[8];
        std::memcpy(inbuf, in.data() + i, len);
        char outbuf[16];
        char* ip = inbuf;
        size_t il = len;
        char* op = outbuf;
        size_t ol = sizeof outbuf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) {
            out.push_back('?');
        } else {
            out.append(outbuf, static_cast<size_t>(op - outbuf));
        }
        i += len;
    }
    return out;
}

bool hold_asked = false;  // console_hold_text() was called

// A stream buffer over a C stream that converts complete CP932 characters.
// Once the program asks for it, text into a file or a pipe is held and written
// in large blocks: before
// the program reads the console, when the other console stream is written to
// (so that both keep their order on one file), and when the process ends. On a
// terminal each write goes out at once, so the analyst sees the progress.
class ConsoleBuf : public std::streambuf {
public:
    ConsoleBuf(std::FILE* f, ConsoleBuf* other) : file_(f), other_(other) {}
    void Set_Other(ConsoleBuf* other) { other_ = other; }

protected:
    int_type overflow(int_type ch) override {
        if (ch == traits_type::eof()) return traits_type::not_eof(ch);
        Take_Turn();
        Make_Room(1);
        pending_.push_back(static_cast<char>(ch));
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Take_Turn();
        Make_Room(static_cast<size_t>(n));
        pending_.append(s, static_cast<size_t>(n));
        return n;
    }
    int sync() override {
        if (Held() && pending_.size() < kHold) return 0;
        emit(false);
        std::fflush(file_);
        return 0;
    }

public:
    // Writes what is held; a lead byte whose trail byte has not come yet stays
    // unless all is set.
    void emit(bool all) {
        if (pending_.empty()) return;
        size_t keep = 0;
        if (!all && console_is_utf8()) {
            // Hold back a lead byte whose trail byte has not come yet.
            size_t i = 0;
            while (i < pending_.size()) {
                if (is_sjis_lead(static_cast<unsigned char>(pending_[i]))) {
                    if (i + 1 >= pending_.size()) { keep = 1; break; }
                    i += 2;
                } else {
                    i += 1;
                }
            }
        }
        const size_t size = pending_.size() - keep;
        if (console_is_utf8()) {
            const std::string part = cp932_to_utf8(pending_.substr(0, size));
            std::fwrite(part.data(), 1, part.size(), file_);
        } else {
            std::fwrite(pending_.data(), 1, size, file_);
        }
        pending_.erase(0, size);
    }

    // Writes out what is held, as a write to a terminal would have.
    void Flush_Held() {
        if (pending_.empty()) return;
        emit(false);
        std::fflush(file_);
    }

private:
    // A block of a few pages: a run writes hundreds of kilobytes of progress
    // lines, and a larger block would only hold more of them in memory.
    static constexpr size_t kHold = 8 * 1024;

    // Whether the text is held: once the program has asked for it, and not on
    // a terminal, decided at the first write after that.
    bool Held() {
        if (!hold_asked) return false;
        if (held_ < 0) {
            held_ = ::isatty(::fileno(file_)) ? 0 : 1;
            if (held_ == 1) pending_.reserve(kHold);
        }
        return held_ == 1;
    }

    // Held text that the next n bytes would take past a block goes out first,
    // so that the block keeps its size.
    void Make_Room(size_t n) {
        if (Held() && !pending_.empty() && pending_.size() + n > kHold) {
            emit(false);
            std::fflush(file_);
        }
    }

    // What the other stream holds goes out before this stream's text.
    void Take_Turn() {
        if (other_ != nullptr) other_->Flush_Held();
    }

    std::FILE* file_;
    ConsoleBuf* other_;
    int held_ = -1;
    std::string pending_;
};

void Flush_At_Exit();

struct ConsoleStreams {
    ConsoleBuf out_buf{stdout, nullptr};
    ConsoleBuf err_buf{stderr, &out_buf};
    std::ostream out{&out_buf};
    std::ostream err{&err_buf};
    ConsoleStreams() {
        out_buf.Set_Other(&err_buf);
        out.setf(std::ios::unitbuf);
        err.setf(std::ios::unitbuf);
        // A process that ends through exit() or a return from main writes what
        // is held first; a child process starts with nothing held, so the
        // parent's text goes out once and before the child's.
        std::atexit(Flush_At_Exit);
        ::pthread_atfork(Flush_At_Exit, nullptr, nullptr);
    }
};

ConsoleStreams& Streams() {
    static ConsoleStreams* s = new ConsoleStreams();  // lives until process exit
    return *s;
}

void Flush_At_Exit() { console_flush(); }

bool input_ended = false;

int Read_Byte() {
    int c = std::getc(stdin);
    if (c == EOF) input_ended = true;
    return c;
}

}  // namespace

bool console_is_utf8() {
    static const bool utf8 = Locale_Is_Utf8();
    return utf8;
}

std::string cp932_to_utf8(const std::string& bytes) { return Convert(bytes, true); }
std::string utf8_to_cp932(const std::string& bytes) { return Convert(bytes, false); }

std::ostream& console_out() { return Streams().out; }
std::ostream& console_err() { return Streams().err; }

void console_hold_text() {
    Streams();
    hold_asked = true;
}

namespace {
unsigned long long reads = 0;  // console reads so far
}  // namespace

unsigned long long console_reads() { return reads; }

void console_flush() {
    Streams().out.flush();
    Streams().err.flush();
    Streams().out_buf.emit(true);
    Streams().err_buf.emit(true);
    std::fflush(stdout);
    std::fflush(stderr);
}

bool console_read_word(std::string& word) {
    console_flush();
    ++reads;
    word.clear();
    int c = Read_Byte();
    while (c != EOF && std::isspace(c)) c = Read_Byte();
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
        word.push_back(static_cast<char>(c));
        c = Read_Byte();
    }
    if (c != EOF) std::ungetc(c, stdin);  // the line end stays for the next read
    if (console_is_utf8()) word = utf8_to_cp932(word);
    return true;
}

bool console_read_line(std::string& line) {
    console_flush();
    ++reads;
    line.clear();
    int c = Read_Byte();
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = Read_Byte();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (console_is_utf8()) line = utf8_to_cp932(line);
    return true;
}

bool console_input_ended() { return input_ended || std::feof(stdin) || std::ferror(stdin); }

}  // namespace platform
