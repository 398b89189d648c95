// The floor of a mode-'1' run's output: every result file that a run wrote into
// a working folder is written again with the same bytes, and the writes alone
// are timed: once through the writer the tool uses (the file found as the tool
// finds it, opened without emptying it, its line feeds turned into CR LF, cut
// to its new length and closed), once in bare system calls (open, fstat, write,
// ftruncate when the file was longer, close). The files hold the same bytes
// afterwards; the program checks that and fails when one does not.
//
// A file counts as written by the run when it is a regular file directly in the
// folder whose status changed after the marker file was last modified: the
// bench script touches the marker before the first run into a fresh folder.
//
//   bench_result_writes <folder> <marker> [rounds]
//
// Prints one line: "<files> files <bytes> bytes writer <seconds> bare <seconds>",
// the medians of the rounds (5 by default).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/files.h"

namespace {

struct Result_File {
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
void Set_Text(Result_File& f) {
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

double Write_With_The_Tools_Writer(const std::vector<Result_File>& files) {
    const double start = bench::Now_Seconds();
    platform::File_System run_files;
    for (const Result_File& f : files) {
        platform::TextOut out;
        if (!out.open(run_files, f.name, false, f.binary)) {
            std::fprintf(stderr, "cannot open %s\n", f.name.c_str());
            std::exit(1);
        }
        out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
        if (!out.close()) {
            std::fprintf(stderr, "cannot write %s\n", f.name.c_str());
            std::exit(1);
        }
    }
    return bench::Now_Seconds() - start;
}

double Write_In_Bare_Calls(const std::vector<Result_File>& files) {
    const double start = bench::Now_Seconds();
    for (const Result_File& f : files) {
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
    std::vector<Result_File> files;
    long long bytes = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !Newer(st.st_ctim, marker.st_mtim)) continue;
        Result_File f;
        f.name = e.path().filename().string();
        f.bytes = bench::Read_File(f.name);
        Set_Text(f);
        bytes += static_cast<long long>(f.bytes.size());
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(), [](const Result_File& a, const Result_File& b) { return a.name < b.name; });
    std::vector<double> writer, bare;
    for (int r = 0; r < rounds; ++r) {
        writer.push_back(Write_With_The_Tools_Writer(files));
        bare.push_back(Write_In_Bare_Calls(files));
    }
    for (const Result_File& f : files) {
        if (bench::Read_File(f.name) != f.bytes) {
            std::fprintf(stderr, "%s changed\n", f.name.c_str());
            return 1;
        }
    }
    std::printf("%zu files %lld bytes writer %.4f bare %.4f\n", files.size(), bytes, Median(writer), Median(bare));
    return 0;
}
