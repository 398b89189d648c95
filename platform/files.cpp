// Windows file names on this system: path components matched ignoring case, a
// backslash as separator, and the CR LF text file that every result file is.
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sjis.h"

namespace platform {
namespace {

// Splits at '/' and at a backslash that starts a character.
std::vector<std::string> Split_Components(const std::string& name, bool& absolute) {
    std::vector<std::string> parts;
    std::string cur;
    absolute = false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (is_sjis_lead(c) && i + 1 < name.size()) {
            cur.push_back(name[i]);
            cur.push_back(name[i + 1]);
            ++i;
            continue;
        }
        if (c == '/' || c == '\\') {
            if (i == 0) absolute = true;
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back(name[i]);
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Compares two names ignoring the case of single-byte letters only.
bool Same_Ignoring_Case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (is_sjis_lead(x)) {
            if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// No file name holds a NUL byte; cut at one, a name would reach another file.
bool Can_Name_A_File(const std::string& name) { return !name.empty() && name.find('\0') == std::string::npos; }

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Find_In_Dir(const std::string& dir, const std::string& comp) {
    std::string exact = dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
    if (comp == "." || comp == ".." || Exists(exact)) return exact;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return exact;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (Same_Ignoring_Case(n, comp)) matches.push_back(n);
    }
    ::closedir(d);
    if (matches.empty()) return exact;
    std::sort(matches.begin(), matches.end());  // byte order
    const std::string& m = matches.front();
    return dir.empty() ? m : (dir == "/" ? "/" + m : dir + "/" + m);
}

}  // namespace

std::string resolve_path(const std::string& name) {
    bool absolute = false;
    std::vector<std::string> parts = Split_Components(name, absolute);
    std::string path = absolute ? "/" : "";
    if (parts.empty()) return absolute ? "/" : name;
    for (const auto& p : parts) path = Find_In_Dir(path, p);
    return path;
}

bool file_exists(const std::string& name) {
    if (!Can_Name_A_File(name)) return false;
    struct stat st;
    return ::stat(resolve_path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool open_input(std::ifstream& in, const std::string& name) {
    if (!Can_Name_A_File(name)) return false;
    std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    in.open(path, std::ios::in | std::ios::binary);
    return in.is_open();
}

bool open_output_binary(std::ofstream& out, const std::string& name) {
    if (!Can_Name_A_File(name)) return false;
    std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    out.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    return out.is_open();
}

bool read_text_line(std::istream& in, std::string& line) {
    line.clear();
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

CrlfFileBuf::~CrlfFileBuf() { close(); }

bool CrlfFileBuf::open(const std::string& path, bool append, bool binary) {
    binary_ = binary;
    std::ios::openmode m = std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc);
    return file_.open(path, m) != nullptr;
}

bool CrlfFileBuf::close() {
    if (!file_.is_open()) return true;
    const bool synced = file_.pubsync() == 0;
    const bool closed = file_.close() != nullptr;
    return synced && closed;
}

CrlfFileBuf::int_type CrlfFileBuf::overflow(int_type ch) {
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    if (ch == '\n' && !binary_ && file_.sputc('\r') == traits_type::eof()) return traits_type::eof();
    return file_.sputc(static_cast<char>(ch)) == traits_type::eof() ? traits_type::eof() : ch;
}

std::streamsize CrlfFileBuf::xsputn(const char* s, std::streamsize n) {
    if (binary_) return file_.sputn(s, n);
    std::streamsize done = 0;
    while (done < n) {
        const char* nl = static_cast<const char*>(std::memchr(s + done, '\n', static_cast<size_t>(n - done)));
        std::streamsize run = nl ? (nl - (s + done)) : (n - done);
        if (run > 0 && file_.sputn(s + done, run) != run) return done;
        done += run;
        if (nl) {
            if (file_.sputn("\r\n", 2) != 2) return done;
            ++done;
        }
    }
    return done;
}

int CrlfFileBuf::sync() { return file_.pubsync(); }

TextOut::TextOut() : std::ostream(nullptr) { rdbuf(&buf_); }

bool TextOut::open(const std::string& name, bool append, bool binary) {
    buf_.close();
    clear();
    if (!Can_Name_A_File(name)) {
        setstate(std::ios::failbit);
        return false;
    }
    std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        setstate(std::ios::failbit);
        return false;
    }
    if (!buf_.open(path, append, binary)) {
        setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool TextOut::close() {
    if (!buf_.is_open()) return false;
    flush();
    const bool written = !fail();
    return buf_.close() && written;
}

bool file_ends_with_newline(const std::string& name) {
    std::ifstream in;
    if (!open_input(in, name)) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    in.seekg(size - 1);
    char c = 0;
    in.get(c);
    return c == '\n';
}

}  // namespace platform
