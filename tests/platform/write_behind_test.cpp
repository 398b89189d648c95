// Output files written behind by the writer thread: the same bytes as written
// in place, every look after a queued call sees what the call did, and a call
// that fails ends the run at its own place in the console's text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/write_behind.h"
#include "tests/support/run_child.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::Run_Child;
using tvtest::WorkDir;

// Reports a failure as the tool does, and ends the child with code 3.
void Report(const platform::Behind_Failure& failure, bool open_failed) {
    platform::console_err() << failure.module << " : " << failure.line << (open_failed ? " open " : " write ")
                            << failure.name << "\n";
    platform::exit_process(3);
}

void Write_Behind(const std::string& name, const std::string& text, bool append = false) {
    platform::TextOut out;
    const platform::Behind_Failure failure{"test", 1, name};
    ASSERT_TRUE(out.open_behind(name, failure, append));
    out << text;
    ASSERT_TRUE(out.close());
}

std::string Read_Input(const std::string& name) {
    platform::Input_File in;
    if (!in.open(name)) return "<missing>";
    std::string bytes;
    char block[4096];
    while (const std::size_t n = in.read(block, sizeof block)) bytes.append(block, n);
    return bytes;
}

// The text of file i: lengths from none to past the rings' pieces.
std::string Text_Of(int i) {
    if (i % 50 == 7) return std::string(70000 + i, 'x') + "\n";
    return std::string(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26)) + "\nrow " +
           std::to_string(i) + "\n";
}

TEST(WriteBehind, FilesHoldTheBytesTheyWouldHoldWrittenInPlace) {
    WorkDir dir;
    // Files there before: longer ones to be cut, non-empty ones to be emptied,
    // empty ones, and none at all for the rest.
    for (int i = 0; i < 300; i += 3) dir.write("F" + std::to_string(i) + ".DAT", std::string(100 + i, 'o'));
    for (int i = 1; i < 300; i += 9) dir.write("F" + std::to_string(i) + ".DAT", "");
    const auto r = Run_Child(dir, "", [] {
        platform::write_behind_start(&Report);
        for (int i = 0; i < 300; ++i) Write_Behind("F" + std::to_string(i) + ".DAT", Text_Of(i));
        Write_Behind("F5.DAT", "added\n", true);
        platform::write_behind_finish();
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (int i = 0; i < 300; ++i) {
        std::string expected = tvtest::crlf(Text_Of(i));
        if (i == 5) expected += "added\r\n";
        ASSERT_EQ(dir.read("F" + std::to_string(i) + ".DAT"), expected) << i;
    }
}

TEST(WriteBehind, ALookAtTheWorkingFolderComesAfterTheCallsBeforeIt) {
    WorkDir dir;
    std::filesystem::create_directory(dir.path() + "/SUB");
    dir.write("SUB/OTHER.DAT", "other\n");
    std::filesystem::create_directory_symlink(".", dir.path() + "/HERE");
    const auto r = Run_Child(dir, "", [] {
        platform::write_behind_start(&Report);
        // Each look follows enough queued files to keep the writer thread busy.
        const char* looks[] = {"A.DAT", "a.dat", "SUB\\..\\A.DAT", "HERE\\A.DAT", "here/a.dat"};
        int round = 0;
        for (const char* look : looks) {
            for (int i = 0; i < 100; ++i) Write_Behind("B" + std::to_string(i) + ".DAT", "b\n");
            Write_Behind("A.DAT", "round " + std::to_string(round) + "\n");
            tvtest::Put_Result(std::string(look) + " " + Read_Input(look));
            tvtest::Put_Result(std::string(look) + (platform::file_exists(look) ? " exists" : " missing"));
            ++round;
        }
        Write_Behind("NEW.DAT", "new\n");
        tvtest::Put_Result(platform::resolve_path("new.dat"));
        // A file of another folder is read without waiting, and is what it is.
        tvtest::Put_Result(Read_Input("SUB\\OTHER.DAT"));
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result,
              "A.DAT round 0\r\n\nA.DAT exists\n"
              "a.dat round 1\r\n\na.dat exists\n"
              "SUB\\..\\A.DAT round 2\r\n\nSUB\\..\\A.DAT exists\n"
              "HERE\\A.DAT round 3\r\n\nHERE\\A.DAT exists\n"
              "here/a.dat round 4\r\n\nhere/a.dat exists\n"
              "NEW.DAT\n"
              "other\n\n");
}

// The failure cases run the same steps: text on the console, a file whose
// call fails, more text and files after it, then a look that finds the failure.
tvtest::Child_Result Fail_In_Child(const WorkDir& dir, const std::string& failing, bool write_checked) {
    return Run_Child(dir, "", [failing, write_checked] {
        platform::console_hold_text();
        platform::write_behind_start(&Report);
        platform::console_err() << "before\n";
        for (int i = 0; i < 40; ++i) Write_Behind("B" + std::to_string(i) + ".DAT", "b\n");
        platform::TextOut out;
        const platform::Behind_Failure failure{"mod", 77, failing, write_checked};
        if (out.open_behind(failing, failure)) {
            out << "bytes\n";
            out.close();
        }
        platform::console_err() << "after\n";
        for (int i = 0; i < 40; ++i) Write_Behind("C" + std::to_string(i) + ".DAT", "c\n");
        platform::console_err() << "end\n";
        platform::console_flush();
    });
}

TEST(WriteBehind, AFailedOpenEndsTheRunWhereItWasMade) {
    WorkDir dir;
    std::filesystem::create_directory(dir.path() + "/BAD.DAT");  // a folder of the file's name
    const auto r = Fail_In_Child(dir, "BAD.DAT", true);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "before\nmod : 77 open BAD.DAT\n");
    EXPECT_TRUE(dir.exists("B39.DAT"));
    // Nothing queued after the failed call was made.
    EXPECT_FALSE(dir.exists("C0.DAT"));
}

TEST(WriteBehind, AFailedWriteEndsTheRunAtTheClose) {
    WorkDir dir;
    ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/FULL.DAT").c_str()), 0);  // a full disk
    const auto r = Fail_In_Child(dir, "FULL.DAT", true);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.err, "before\nmod : 77 write FULL.DAT\n");
    EXPECT_FALSE(dir.exists("C0.DAT"));
}

TEST(WriteBehind, AFailedWriteNobodyChecksEndsNothing) {
    WorkDir dir;
    ASSERT_EQ(::symlink("/dev/full", (dir.path() + "/FULL.DAT").c_str()), 0);
    const auto r = Fail_In_Child(dir, "FULL.DAT", false);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "before\nafter\nend\n");
    EXPECT_EQ(dir.read("C39.DAT"), "c\r\n");
}

TEST(WriteBehind, AFileOpenAtAFailureIsCutToItsNewBytes) {
    // A file written over and still open when another file's open fails keeps
    // none of its old bytes: the run's end closes it, cut to what it was given.
    WorkDir dir;
    dir.write("LONG.DAT", std::string(100000, 'o'));
    std::filesystem::create_directory(dir.path() + "/BAD.DAT");
    const auto r = Run_Child(dir, "", [] {
        platform::write_behind_start(&Report);
        static platform::TextOut open_file;  // open when the run ends
        ASSERT_TRUE(open_file.open_behind("LONG.DAT", {"test", 1, "LONG.DAT"}));
        open_file << std::string(20000, 'n') << "\n";
        open_file.flush();
        for (int i = 0; i < 40; ++i) Write_Behind("B" + std::to_string(i) + ".DAT", "b\n");
        platform::TextOut bad;
        bad.open_behind("BAD.DAT", {"mod", 5, "BAD.DAT"});
        bad.close();
        platform::write_behind_finish();
    });
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(dir.read("LONG.DAT"), std::string(20000, 'n') + "\r\n");
}

TEST(WriteBehind, AFileOpenedBeforeTheStartJoinsIt) {
    // The warning file is opened before the run knows whether it writes
    // behind: its later lines queue behind the files opened after it.
    WorkDir dir;
    dir.write("EARLY.DAT", std::string(500, 'o'));
    const auto r = Run_Child(dir, "", [] {
        platform::TextOut early;
        ASSERT_TRUE(early.open_behind("EARLY.DAT", {"test", 1, "EARLY.DAT"}));
        early << "first\n";
        early.flush();
        platform::write_behind_start(&Report);
        for (int i = 0; i < 40; ++i) {
            Write_Behind("B" + std::to_string(i) + ".DAT", "b\n");
            early << "line " << i << "\n";
            early.flush();
        }
        early.close();
        // Read back at once: the look waits for the queued lines.
        tvtest::Put_Result(std::to_string(Read_Input("EARLY.DAT").size()));
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string expected = "first\r\n";
    for (int i = 0; i < 40; ++i) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(r.result, std::to_string(expected.size()) + "\n");
    EXPECT_EQ(dir.read("EARLY.DAT"), expected);
}

TEST(WriteBehind, WithoutStartFilesAreWrittenInPlace) {
    WorkDir dir;
    const auto r = Run_Child(dir, "", [&dir] {
        Write_Behind("NOW.DAT", "now\n");
        std::ifstream in(dir.path() + "/NOW.DAT", std::ios::binary);
        std::string line;
        std::getline(in, line);
        tvtest::Put_Result(line);
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.result, "now\r\n");
}

}  // namespace
