// The writer of the result files: CR LF lines, and a file that cannot be made or
// whose bytes do not all reach it ends the run naming the file, never leaving a
// truncated file that looks finished.
#include "foundation/result_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "tests/foundation/expect_fatal.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::WorkDir;

TEST(ResultFile, WritesCrLfLinesAndClosesQuietly) {
    platform::File_System files;
    WorkDir dir;
    // The 29 old bytes outnumber the 12 written below, so an open that did not cut the old content
    // would leave a tail for the last check to catch.
    dir.write("OUT.DAT", "an older and longer content\r\n");
    const std::string name = dir.path() + "/out.dat";  // found whatever its case
    const std::string err = Error_Stream_Of(dir, [&] {
        Result_File f;
        f.Open(files, "word", 10, name);
        f << "a\tb\n" << 12 << "\n";
        f.Close();
        // The trailing true keeps what the first round wrote: c lands behind the lines already
        // there, whereas the first Open, without it, replaced the old content.
        f.Open(files, "word", 11, name, true);
        f << "c\n";
        f.Close();
        f.Close();  // a second close does nothing
    }, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(dir.read("OUT.DAT"), "a\tb\r\n12\r\nc\r\n");
}

// Each case hands Open a caller name and a number, and the expected message starts with both, even
// when the failure shows only at a later write or Close.
TEST(ResultFile, FailuresEndTheRunNamingTheFile) {
    platform::File_System files;
    WorkDir dir;
    dir.write("SUB/x", "");
    const std::string missing = dir.path() + "/NODIR/R.DAT";
    const std::string folder = dir.path() + "/SUB";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string err;
    };
    const Case cases[] = {
        {"a folder that does not exist", [&] { Result_File().Open(files, "vantor", 30, missing); },
         "vantor : 30 : Define_Open  \n" + missing + " cannot open \n"},
        {"a folder in the file's place", [&] { Result_File().Open(files, "vantor", 31, folder); },
         "vantor : 31 : Define_Open  \n" + folder + " cannot open \n"},
        {"a full disk, found at the close",
         [&] {
             // /dev/full opens like a file but refuses writes for lack of space, so the error can
             // come only after Open has succeeded.
             Result_File f;
             f.Open(files, "tvantorx", 32, "/dev/full");
             f << "header\n";
             f.Close();
         },
         "tvantorx : 32 : Define_Write  \n/dev/full cannot write \n"},
        {"a full disk, found while writing",
         [&] {
             Result_File f;
             f.Open(files, "word", 33, "/dev/full");
             // 25 characters and a CR per line make about 2.6 MB, far past a usual stream buffer,
             // so bytes reach the device well before Close.
             for (int i = 0; i < 100000; ++i) f << "a line of a long listing\n";
             f.Close();
         },
         "word : 33 : Define_Write  \n/dev/full cannot write \n"},
        {"a full disk, found while rows are written field by field",
         [&] {
             Result_File f;
             f.Open(files, "word", 34, "/dev/full");
             for (int i = 0; i < 100000; ++i) Row_Out(f) << "row " << i << '\t' << "a field" << "\n";
             f.Close();
         },
         "word : 34 : Define_Write  \n/dev/full cannot write \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Error_Stream_Of(dir, c.call, 2), c.err) << c.what;
}

// A failure ends the run at its own call: the console holds what came before
// the message and nothing after it, and a file still open then keeps every
// byte written to it and none of its old bytes behind them.
TEST(ResultFile, AFailureEndsTheRunAtItsCallAndTheFilesOpenThenKeepTheirNewBytes) {
    WorkDir dir;
    dir.write("LONG.DAT", std::string(100000, 'o'));
    const tvtest::RunResult r = tvtest::run_forked(dir, "", [] {
        platform::File_System files;
        Result_File open_file;
        open_file.Open(files, "word", 1, "LONG.DAT");
        // open_file is not closed in the child; its bytes have to reach the disk while the failure
        // of full ends the run.
        open_file << std::string(20000, 'n') << "\n";
        platform::console_err() << "before\n";
        Result_File full;
        full.Open(files, "word", 2, "/dev/full");
        full << "x\n";
        full.Close();
        platform::console_err() << "after\n";
        // _exit flushes no stream buffers, so without this call a run that wrongly came this far
        // could lose its "after" and hide it from the check on r.err.
        platform::console_flush();
        ::_exit(0);
    });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "before\nword : 2 : Define_Write  \n/dev/full cannot write \n");
    EXPECT_EQ(dir.read("LONG.DAT"), std::string(20000, 'n') + "\r\n");
}

// A stream buffer with a put area of a few bytes that keeps what reaches it
// and counts its flushes: the rows spill over its room at every field.
class Small_Buf : public std::streambuf {
public:
    Small_Buf() { setp(room_, room_ + sizeof room_); }
    std::string text() {
        Spill();
        return text_;
    }
    int syncs = 0;

protected:
    // Runs when the room is full: the waiting bytes move to text_ first, then ch goes straight
    // behind them, which keeps the order. For abcd, abc waits in room_ and d arrives here. not_eof
    // keeps an eof argument from being returned as a failure.
    int_type overflow(int_type ch) override {
        Spill();
        if (ch != traits_type::eof()) text_ += traits_type::to_char_type(ch);
        return traits_type::not_eof(ch);
    }
    int sync() override {
        Spill();
        ++syncs;
        return 0;
    }

private:
    // setp also moves the write position back to the start of room_; without it the same bytes
    // would be appended again at the next spill.
    void Spill() {
        text_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(room_, room_ + sizeof room_);
    }
    char room_[3];
    std::string text_;
};

TEST(RowOut, WritesTheBytesOfTheStreamsOwnInserts) {
    const std::string name = "ITEM-NAME";
    const std::string empty;
    const signed char level = '5';
    // Generic, so that one list of fields runs through a plain std::ostream and through Row_Out,
    // the first giving the expected bytes for the second.
    auto row = [&](auto& out) {
        out << 0 << '\t' << -2147483647 - 1 << '\t' << 4294967295U << '\t' << -9223372036854775807LL - 1 << '\t'
            << 18446744073709551615ULL << '\t' << static_cast<short>(-7) << '\t' << static_cast<unsigned char>('A')
            << level << '\t' << name << empty << "" << std::string_view("view") << "\t漢字\n";
    };
    std::ostringstream expected;
    row(expected);
    std::ostringstream into_string;
    Row_Out string_row(into_string);
    row(string_row);
    string_row.Repeat('\t', 3);
    EXPECT_EQ(into_string.str(), expected.str() + "\t\t\t");
    Small_Buf small;
    std::ostream into_small(&small);
    Row_Out small_row(into_small);
    row(small_row);
    small_row.Repeat('\t', 5);
    // small_row is still alive here, so its bytes must already have reached the stream and not
    // wait for its destructor.
    EXPECT_EQ(small.text(), expected.str() + "\t\t\t\t\t");
}

TEST(RowOut, FlushesAUnitBufferedOrTiedStreamAfterEveryFieldAsItsInsertsDo) {
    Small_Buf by_insert;
    Small_Buf by_row;
    Small_Buf tied_insert;
    Small_Buf tied_row;
    std::ostream insert_out(&by_insert);
    std::ostream row_out(&by_row);
    std::ostream insert_tie(&tied_insert);
    std::ostream row_tie(&tied_row);
    // unitbuf is set on the two outer streams only, so the syncs of the tied buffers come from the
    // ties alone.
    for (std::ostream* out : {&insert_out, &row_out}) out->setf(std::ios::unitbuf);
    insert_out.tie(&insert_tie);
    row_out.tie(&row_tie);
    insert_tie << "held";
    row_tie << "held";
    insert_out << "a" << 12 << '\t' << std::string("b");
    Row_Out(row_out) << "a" << 12 << '\t' << std::string("b");
    // text() spills without calling sync, so reading the bytes here leaves the counts compared
    // below unchanged.
    EXPECT_EQ(by_row.text(), "a12\tb");
    EXPECT_EQ(tied_row.text(), "held");
    EXPECT_EQ(by_row.syncs, by_insert.syncs);
    EXPECT_EQ(tied_row.syncs, tied_insert.syncs);
    // Four fields flush at least four times; without this check two counts of zero would pass as
    // equal.
    EXPECT_GT(by_row.syncs, 3);
}

}  // namespace
