// The conversions of the console between CP932 and UTF-8, and the text it holds
// back from a file until the process reads, forks or ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "tests/support/run_tool.h"

namespace {

struct Pair {
    std::string cp932, utf8;
};

// Both ways: ASCII, a half-width kana, ideographs and the double-byte blank.
const Pair kBoth[] = {
    {"ABC 123\n", "ABC 123\n"},
    {"\xb1", "\xef\xbd\xb1"},                                      // ｱ
    {"\x83\x5c\x81\x5b\x83\x58", "\xe3\x82\xbd\xe3\x83\xbc\xe3\x82\xb9"},  // ソース
    {"\x8e\x77\x92\xe8\x81\x40:", "\xe6\x8c\x87\xe5\xae\x9a\xe3\x80\x80:"},  // 指定　:
};

TEST(Console, ConvertsBetweenCp932AndUtf8) {
    for (const auto& p : kBoth) {
        EXPECT_EQ(platform::cp932_to_utf8(p.cp932), p.utf8);
        EXPECT_EQ(platform::utf8_to_cp932(p.utf8), p.cp932);
    }
}

TEST(Console, UnmappableCharactersBecomeQuestionMarks) {
    // é and the emoji have no CP932 form; the neighbours survive.
    EXPECT_EQ(platform::utf8_to_cp932("a\xc3\xa9" "b\xf0\x9f\x98\x80" "c"), "a?b?c");
    // 0x80 and 0xA0 are no CP932 characters; a lead byte at the end has no trail.
    EXPECT_EQ(platform::cp932_to_utf8("a\x80" "b\xa0" "c\x83"), "a?b?c?");
}

// Runs body in a child whose standard output and error both go to one file of
// the folder, with the console holding its text as in a run, and returns the
// file once the child has ended with code 0.
std::string Shared_Console_Of(const tvtest::WorkDir& dir, void (*body)()) {
    const std::string file = dir.path() + "/console.txt";
    std::fflush(nullptr);
    platform::console_flush();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(3);
        platform::console_hold_text();
        body();
        std::exit(0);  // no flush of the console's own
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return dir.read("console.txt");
}

TEST(Console, HeldTextKeepsTheOrderOfBothStreamsAndReachesTheFileAtTheEnd) {
    tvtest::WorkDir dir;
    EXPECT_EQ(Shared_Console_Of(dir, [] {
                  platform::console_out() << "out 1\n";
                  platform::console_err() << "err 1\n";
                  platform::console_err() << "err 2\n";
                  platform::console_out() << "out 2\n" << 3 << "\n";
              }),
              "out 1\nerr 1\nerr 2\nout 2\n3\n");
}

TEST(Console, AChildProcessWritesNothingTheParentHeld) {
    // The parent's text goes out once, before the fork, so it comes first.
    tvtest::WorkDir dir;
    EXPECT_EQ(Shared_Console_Of(dir, [] {
                  platform::console_out() << "parent\n";
                  const pid_t child = ::fork();
                  if (child == 0) {
                      platform::console_out() << "child\n";
                      std::exit(0);
                  }
                  ::waitpid(child, nullptr, 0);
                  platform::console_out() << "parent again\n";
              }),
              "parent\nchild\nparent again\n");
}

TEST(Console, TheTextBeforeAReadIsShownBeforeItWaits) {
    // The child asks through a pipe and waits for the answer; the parent
    // answers only once it has seen the question.
    int to_child[2], from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    std::fflush(nullptr);
    platform::console_flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::dup2(to_child[0], 0) < 0 || ::dup2(from_child[1], 1) < 0) ::_exit(3);
        ::close(from_child[0]);
        ::close(to_child[1]);
        platform::console_hold_text();
        platform::console_out() << " name : ";
        std::string word;
        if (!platform::console_read_word(word)) ::_exit(4);
        platform::console_out() << "[" << word << "]\n";
        std::exit(0);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    std::string seen;
    char buf[64];
    pollfd p{from_child[0], POLLIN, 0};
    while (seen.size() < 8 && ::poll(&p, 1, 5000) == 1) {
        const ssize_t n = ::read(from_child[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(seen, " name : ");
    if (seen != " name : ") ::kill(child, SIGKILL);
    EXPECT_EQ(::write(to_child[1], "APTOP\n", 6), 6);
    ::close(to_child[1]);
    for (ssize_t n; (n = ::read(from_child[0], buf, sizeof buf)) > 0;) seen.append(buf, static_cast<size_t>(n));
    ::close(from_child[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(seen, " name : [APTOP]\n");
}

}  // namespace
