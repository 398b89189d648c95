// The floor of a mode-'1' run's output: every result file that a run wrote into
// a working folder is written again with the same bytes, and the writes alone
// are timed: once through the writer the tool uses for its result files (a
// Result_File opened on the one file system of the run, as the tool's writers
// open theirs: the file found as the tool finds it, opened without emptying
// it, its line feeds turned into CR LF, cut to its new length and closed), once
// in bare system calls (open, fstat, write, ftruncate when the file was longer,
// close), and once made anew in bare system calls in a fresh folder beside
// the working folder (open with O_CREAT and O_EXCL, write, close), the floor
// of a first run into a fresh working folder, which has to make every one of
// them. The files hold the same bytes afterwards; the program checks that
// and fails when one does not. A file the writer cannot open or write ends the
// program as it ends a run, with the writer's message and exit code 2.
//
// A file counts as written by the run when it is a regular file directly in the
// folder whose status changed after the marker file was last modified: the
// bench script touches the marker before the first run into a fresh folder.
//
//   bench_result_writes <folder> <marker> [rounds]
//
// Prints one line: "<files> files <bytes> bytes writer <seconds> bare <seconds>
// made <seconds>", the medians of the rounds (5 by default).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_support.h"
#include "foundation/result_file.h"
#include "platform/files.h"

namespace {

struct Result_File_Bytes {
    std::string name;   // relative to the folder
    std::string bytes;  // as the run left them
    std::string text;   // what the tool's writer takes to make those bytes
    bool binary = false;
};

bool Newer(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The text whose line feeds, each turned into CR LF, give the bytes; a file
// holding a line feed without a CR before it was written as it is (binary).
void Set_Text(Result_File_Bytes& f) {
    f.text.clear();
    f.text.reserve(f.bytes.size());
    for (std::size_t i = 0; i < f.bytes.size(); ++i) {
        if (f.bytes[i] == '\r' && i + 1 < f.bytes.size() && f.bytes[i + 1] == '\n') continue;
        if (f.bytes[i] == '\n' && (i == 0 || f.bytes[i - 1] != '\r')) {
            f.binary = true;
            f.text = f.bytes;
            return;
        }
        f.text.push_back(f.bytes[i]);
    }
}

const char* const kModule = "result_writes";

// As a run writes its result files: the run's one file system, made by its
// entry point before the first file, and one writer that opens, fills and
// closes each file in turn (the word object's program files share one so).
// The text goes into the stream's buffer as the row writers put their fields.
double Write_With_The_Tools_Writer(platform::File_System& files, const std::vector<Result_File_Bytes>& list) {
    const double start = bench::Now_Seconds();
    Result_File out;
    for (const Result_File_Bytes& f : list) {
        if (f.binary) {
            out.Open_Binary(files, kModule, __LINE__, f.name);
        } else {
            out.Open(files, kModule, __LINE__, f.name);
        }
        Row_Out(out) << std::string_view(f.text);
        out.Close();
    }
    return bench::Now_Seconds() - start;
}

double Write_In_Bare_Calls(const std::vector<Result_File_Bytes>& list) {
    const double start = bench::Now_Seconds();
    for (const Result_File_Bytes& f : list) {
        const int fd = ::open(f.name.c_str(), O_WRONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 ||
            ::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size()) ||
            (st.st_size > static_cast<off_t>(f.bytes.size()) && ::ftruncate(fd, static_cast<off_t>(f.bytes.size())) != 0) ||
            ::close(fd) != 0) {
            std::fprintf(stderr, "cannot write %s\n", f.name.c_str());
            std::exit(1);
        }
    }
    return bench::Now_Seconds() - start;
}

// Makes every file anew in `folder`, which must not exist yet, and removes
// the folder again; only the making is timed.
double Make_In_Bare_Calls(const std::string& folder, const std::vector<Result_File_Bytes>& list) {
    namespace fs = std::filesystem;
    if (::mkdir(folder.c_str(), 0777) != 0) {
        std::fprintf(stderr, "cannot make the folder %s\n", folder.c_str());
        std::exit(1);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const double start = bench::Now_Seconds();
    for (const Result_File_Bytes& f : list) {
        const int fd = ::openat(dir, f.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size()) ||
            ::close(fd) != 0) {
            std::fprintf(stderr, "cannot make %s\n", f.name.c_str());
            std::exit(1);
        }
    }
    const double seconds = bench::Now_Seconds() - start;
    ::close(dir);
    fs::remove_all(folder);
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_result_writes <folder> <marker> [rounds]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    struct stat marker {};
    if (::stat(argv[2], &marker) != 0) {
        std::fprintf(stderr, "no marker file %s\n", argv[2]);
        return 2;
    }
    fs::current_path(argv[1]);
    std::vector<Result_File_Bytes> list;
    long long bytes = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !Newer(st.st_ctim, marker.st_mtim)) continue;
        Result_File_Bytes f;
        f.name = e.path().filename().string();
        f.bytes = bench::Read_File(f.name);
        Set_Text(f);
        bytes += static_cast<long long>(f.bytes.size());
        list.push_back(std::move(f));
    }
    std::sort(list.begin(), list.end(), [](const Result_File_Bytes& a, const Result_File_Bytes& b) { return a.name < b.name; });
    // The run's file system, made once as the tool's entry point makes it.
    platform::File_System files;
    // The fresh folder lies beside the working folder, on the same file system.
    const std::string fresh = "../.bench_result_writes_fresh";
    fs::remove_all(fresh);
    std::vector<double> writer, bare, made;
    for (int r = 0; r < rounds; ++r) {
        writer.push_back(Write_With_The_Tools_Writer(files, list));
        bare.push_back(Write_In_Bare_Calls(list));
        made.push_back(Make_In_Bare_Calls(fresh, list));
    }
    for (const Result_File_Bytes& f : list) {
        if (bench::Read_File(f.name) != f.bytes) {
            std::fprintf(stderr, "%s changed\n", f.name.c_str());
            return 1;
        }
    }
    std::printf("%zu files %lld bytes writer %.4f bare %.4f made %.4f\n", list.size(), bytes, Median(writer),
                Median(bare), Median(made));
    return 0;
}
