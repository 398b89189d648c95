// Files as Windows finds them, and text files with CR LF line ends.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/console.h"
#include "platform/process.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::WorkDir;

std::string Read_Line(platform::File_System& files, const std::string& name) {
    std::ifstream in;
    std::string line;
    if (files.Open_Input(in, name)) platform::read_text_line(in, line);
    return line;
}

// Numbered lines of growing length, n of them.
std::string Lines_Of(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::to_string(i) + std::string(static_cast<size_t>(i % 7), '-') + "\n";
    return text;
}

TEST(Files, FindsComponentsIgnoringCaseWithBackslashes) {
    platform::File_System files;
    WorkDir dir;
    dir.write("Src/Pgm01.cbl", "source\n");
    EXPECT_EQ(Read_Line(files, dir.path() + "/SRC\\PGM01.CBL"), "source");
    EXPECT_EQ(Read_Line(files, dir.path() + "\\src\\pgm01.CBL"), "source");
    EXPECT_EQ(files.Resolve(dir.path() + "/SRC\\PGM01.CBL"), dir.path() + "/Src/Pgm01.cbl");
}

TEST(Files, PrefersTheExactNameElseTheFirstInByteOrder) {
    platform::File_System files;
    WorkDir dir;
    dir.write("abc.dat", "lower\n");
    dir.write("ABC.dat", "upper\n");
    EXPECT_EQ(Read_Line(files, dir.path() + "/abc.dat"), "lower");
    EXPECT_EQ(Read_Line(files, dir.path() + "/Abc.DAT"), "upper");  // 'A' sorts before 'a'
}

TEST(Files, TheNameInCapitalsIsTheFirstOfTheNamesThatMatch) {
    platform::File_System files;
    // Capitals sort first, so the entry whose name is all capitals is the one
    // the search takes, wherever it stands among the others; the second byte
    // of a double-byte character keeps its case.
    WorkDir dir;
    dir.write("Abc.dat", "mixed\n");
    dir.write("ABC.DAT", "capitals\n");
    dir.write("abC.Dat", "other\n");
    dir.write("\x82\x61x.dat", "double-byte small\n");
    dir.write("\x82\x41X.DAT", "another character\n");
    EXPECT_EQ(Read_Line(files, dir.path() + "/abc.dat"), "capitals");
    EXPECT_EQ(files.Resolve(dir.path() + "/aBc.dat"), dir.path() + "/ABC.DAT");
    EXPECT_EQ(Read_Line(files, dir.path() + "/\x82\x61X.DAT"), "double-byte small");
    std::filesystem::remove(dir.path() + "/ABC.DAT");
    files.Paths().Forget_Listings();  // as after an answer of the analyst
    EXPECT_EQ(Read_Line(files, dir.path() + "/abc.dat"), "mixed");
}

// A folder is read once and its listing follows what the tool itself makes,
// removes and renames there; what another program changes is seen after the
// next console read, the analyst's answer (a member copied in before a Y).
TEST(Files, AFolderIsReadAgainOnlyAfterAConsoleAnswer) {
    WorkDir dir;
    const tvtest::RunResult r = tvtest::run_forked(dir, "Y\n", [] {
        platform::File_System files;  // in the working folder
        const auto found = [&] { return files.Resolve("NEW.DAT"); };
        const auto make = [&](const char* name) {
            platform::TextOut made;
            made.open(files, name);
        };
        std::string seen = found();
        make("new.dat");  // the tool's own file, in another case
        seen += " " + found();
        make("work.dat");
        {
            platform::Input_File moved;  // renamed by the tool: new.dat is work.dat now
            moved.open_moving(files, "new.dat", "work.dat");
        }
        seen += " " + found();
        std::ofstream("New.dat") << "x\n";  // made by another program: not seen yet
        seen += " " + found();
        std::string word;
        platform::console_read_word(word);
        seen += " " + found();
        std::printf("%s", seen.c_str());
        std::fflush(stdout);
        ::_exit(0);
    });
    EXPECT_EQ(r.out, "NEW.DAT new.dat NEW.DAT NEW.DAT New.dat");
}

// The listing of a folder through thousands of the tool's own files: every
// entry made is found in any case, as its own name, and an entry removed is
// gone, also after the listing has grown with removed entries in it; a name
// made again after its removal is there again.
TEST(Files, AListingFollowsThousandsOfEntriesMadeAndRemoved) {
    platform::File_System files;
    WorkDir dir;
    dir.write("Table.dat", "t\n");
    platform::Path_Resolver& paths = files.Paths();
    std::string found;
    // The first look passes over the folder for its name; the second reads
    // the folder into its listing, which follows the tool's own changes.
    ASSERT_TRUE(paths.Find_In_Folder(dir.path(), "TABLE.DAT", found));
    EXPECT_EQ(found, dir.path() + "/Table.dat");
    ASSERT_TRUE(paths.Find_In_Folder(dir.path(), "table.dat", found));
    const auto name = [](int i) { return "Pgm" + std::to_string(i) + "pgmana03.dat"; };
    const auto path = [&](int i) { return dir.path() + "/" + name(i); };
    // 3000 made, every third of the first 2000 removed, 2000 more made (the
    // table grows twice with removed entries in it), one removed made again.
    for (int i = 0; i < 3000; ++i) paths.Note_Made(path(i));
    for (int i = 0; i < 2000; i += 3) paths.Note_Removed(path(i));
    for (int i = 3000; i < 5000; ++i) paths.Note_Made(path(i));
    paths.Note_Made(path(3));
    int found_right = 0;
    for (int i = 0; i < 5000; ++i) {
        const bool removed = i < 2000 && i % 3 == 0 && i != 3;
        std::string upper = name(i);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool listed = paths.Find_In_Folder(dir.path(), upper, found);
        if (listed == !removed && (!listed || found == path(i))) {
            ++found_right;
        } else {
            ADD_FAILURE() << upper << (listed ? " found as " + found : " not found");
        }
    }
    EXPECT_EQ(found_right, 5000);
    EXPECT_TRUE(paths.Find_In_Folder(dir.path(), "table.DAT", found));
    EXPECT_EQ(found, dir.path() + "/Table.dat");
}

TEST(Files, TrailByteBackslashIsNoSeparator) {
    platform::File_System files;
    WorkDir dir;
    const std::string so = "\x83\x5c";  // ソ, whose second byte is 0x5C
    dir.write(so + ".DAT", "kana\n");
    EXPECT_EQ(Read_Line(files, dir.path() + "/" + so + ".dat"), "kana");
}

TEST(Files, WritesCrLfAndReadersDropTheCr) {
    platform::File_System files;
    WorkDir dir;
    platform::TextOut out;
    ASSERT_TRUE(out.open(files, dir.path() + "/OUT.DAT"));
    out << "one\ntwo\n" << 3 << '\n';
    out.close();
    EXPECT_EQ(dir.read("OUT.DAT"), "one\r\ntwo\r\n3\r\n");
    EXPECT_EQ(Read_Line(files, dir.path() + "/out.dat"), "one");
}

TEST(Files, AppendsToAndEmptiesAnExistingFileOfAnotherCase) {
    platform::File_System files;
    WorkDir dir;
    dir.write("pgmname.dat", "OLD\r\n");
    {
        platform::TextOut out;
        ASSERT_TRUE(out.open(files, dir.path() + "/PGMNAME.DAT", true));
        out << "NEW\n";
    }
    EXPECT_EQ(dir.read("pgmname.dat"), "OLD\r\nNEW\r\n");
    EXPECT_FALSE(dir.exists("PGMNAME.DAT"));
    {
        platform::TextOut out;
        ASSERT_TRUE(out.open(files, dir.path() + "/PgmName.Dat"));
        out << "ONLY\n";
    }
    EXPECT_EQ(dir.read("pgmname.dat"), "ONLY\r\n");
}

TEST(Files, AFileWrittenAgainHoldsOnlyTheNewBytes) {
    platform::File_System files;
    // An existing file is written over in place and cut at its new end.
    const std::string kLong(300000, 'o');
    const std::string kMany = Lines_Of(20000);
    const std::string kManyCrlf = tvtest::crlf(kMany);
    const std::string kLongLine = "a\n" + kLong + "\nb";
    const std::string kLongLineCrlf = tvtest::crlf(kLongLine);
    struct Case {
        const char* old_bytes;
        const char* text;
        bool binary;
        const char* expected;
    };
    const Case cases[] = {
        {"a much longer old content\r\n", "new\n", false, "new\r\n"},
        {"ab", "longer than before\n", false, "longer than before\r\n"},
        {"old\r\nlines\r\n", "", false, ""},
        {"0123456789", "x\ny", true, "x\ny"},
        // Longer than the bytes held in memory: written in blocks, a line end
        // at every block boundary turned into CR LF, the longer old file cut.
        {kLong.c_str(), kMany.c_str(), false, kManyCrlf.c_str()},
        {"", kMany.c_str(), true, kMany.c_str()},
        // A line longer than a block and than the room of its translation.
        {"", kLongLine.c_str(), false, kLongLineCrlf.c_str()},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        dir.write("R.DAT", c.old_bytes);
        {
            platform::TextOut out;
            ASSERT_TRUE(out.open(files, dir.path() + "/r.dat", false, c.binary));
            out << c.text;
            EXPECT_TRUE(out.close());
        }
        EXPECT_EQ(dir.read("R.DAT"), c.expected) << "over: " << c.old_bytes;
    }
}

TEST(Files, AResultFileInTheWorkingFolderHoldsOnlyWhatTheRunWrote) {
    platform::File_System files;
    // Result files are named without a folder, inside the working folder; one
    // left empty from an earlier run is opened only when bytes come for it.
    struct Case {
        const char* what;
        const char* old_name;  // nullptr: no file before
        const char* old_bytes;
        const char* text;
        bool ends_early;  // the process ends before the file is closed
        const char* expected;
    };
    const Case cases[] = {
        {"empty, nothing written", "R.DAT", "", "", false, ""},
        {"empty, written", "R.DAT", "", "new\n", false, "new\r\n"},
        {"empty, written, the run ends first", "R.DAT", "", "new\n", true, "new\r\n"},
        {"longer, cut", "R.DAT", "a much longer old content\r\n", "new\n", false, "new\r\n"},
        {"longer, nothing written", "R.DAT", "old\r\n", "", false, ""},
        {"of another case, longer, cut", "r.dat", "a much longer old content\r\n", "new\n", false, "new\r\n"},
        {"of another case, empty", "r.dat", "", "new\n", false, "new\r\n"},
        {"none", nullptr, "", "new\n", false, "new\r\n"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        if (c.old_name != nullptr) dir.write(c.old_name, c.old_bytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(dir.path().c_str()) != 0) ::_exit(3);
            platform::TextOut out;
            if (!out.open(files, "R.DAT")) ::_exit(4);
            out << c.text;
            if (c.ends_early) platform::exit_process(2);
            ::_exit(out.close() ? 0 : 5);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.ends_early ? 2 : 0) << c.what;
        const std::string held = c.old_name != nullptr ? c.old_name : "R.DAT";
        EXPECT_EQ(dir.read(held), c.expected) << c.what;
        EXPECT_EQ(dir.exists(held == "R.DAT" ? "r.dat" : "R.DAT"), false) << c.what;
    }
}

TEST(Files, AFileWrittenOverIsCutWhenTheRunEndsBeforeItIsClosed) {
    platform::File_System files;
    // A fatal end leaves the files open: each holds every byte written to it,
    // and none keeps its old bytes behind the new ones.
    const std::string many = Lines_Of(20000);  // longer than the bytes held in memory
    struct Case {
        const char* what;
        std::string old_bytes;  // empty: no file before
        std::string text;
    };
    const Case cases[] = {
        {"written over", "a much longer old content\r\n", "new\n"},
        {"made anew", "", "new\n"},
        {"made anew, long", "", many},
        {"written over, long", std::string(400000, 'o'), many},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        if (!c.old_bytes.empty()) dir.write("R.DAT", c.old_bytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::TextOut out;
            if (!out.open(files, dir.path() + "/R.DAT", false)) ::_exit(3);
            out << c.text;
            platform::exit_process(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.what;
        EXPECT_EQ(dir.read("R.DAT"), tvtest::crlf(c.text)) << c.what;
    }
}

TEST(Files, CreatesOnlyAMissingLastComponentWithTheNameGiven) {
    platform::File_System files;
    WorkDir dir;
    dir.write("Out/keep", "");
    platform::TextOut out;
    ASSERT_TRUE(out.open(files, dir.path() + "/OUT\\New.Dat"));
    out.close();
    EXPECT_TRUE(dir.exists("Out/New.Dat"));
    EXPECT_FALSE(out.open(files, dir.path() + "/Missing/New.Dat"));
    EXPECT_FALSE(out.open(files, dir.path() + "/Out"));  // a folder is no file
}

TEST(Files, AnInputFileIsReadInFullBlocksToItsEnd) {
    platform::File_System files;
    WorkDir dir;
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes.push_back(static_cast<char>(i % 251));
    dir.write("Src/Big.cbl", bytes);
    platform::Input_File file;
    ASSERT_TRUE(file.open(files, dir.path() + "/SRC\\BIG.CBL"));
    std::string got;
    std::vector<std::size_t> counts;
    char block[4096];
    for (int i = 0; i < 5; ++i) {
        counts.push_back(file.read(block, sizeof block));
        got.append(block, counts.back());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{4096, 4096, 1808, 0, 0}));
    EXPECT_EQ(got, bytes);
    file.close();
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.read(block, sizeof block), 0u);
    EXPECT_FALSE(file.open(files, dir.path() + "/Src/Missing.cbl"));
    EXPECT_FALSE(file.open(files, dir.path() + "/Src"));  // a folder is no file
    EXPECT_FALSE(file.is_open());
    EXPECT_FALSE(file.failed());
}

// A member that many programs copy is read again and again in one run: every
// open reads the file as it is then, in the same blocks, kept in memory or not.
TEST(Files, AMemberReadAgainAndAgainIsTheFileAsItIsNow) {
    platform::File_System files;
    namespace fs = std::filesystem;
    WorkDir dir;
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i % 251));
    dir.write("Cpy/Mem", bytes);
    dir.write("Cpy/Two", bytes);
    dir.write("Cpy/Other", "other\r\n");
    std::string name = dir.path() + "/CPY\\MEM";
    auto read_all = [&name, &files](std::vector<std::size_t>* counts = nullptr) {
        platform::Input_File file;
        if (!file.open(files, name)) return std::string("(none)");
        std::string got;
        char block[4096];
        for (int i = 0; i < 3; ++i) {
            const std::size_t n = file.read(block, sizeof block);
            if (counts != nullptr) counts->push_back(n);
            got.append(block, n);
        }
        return file.failed() ? std::string("(failed)") : got;
    };
    // Only a file some time unchanged is kept: let the member settle.
    ::sleep(2);
    for (int i = 0; i < 4; ++i) {
        std::vector<std::size_t> counts;
        EXPECT_EQ(read_all(&counts), bytes) << "read " << i;
        EXPECT_EQ(counts, (std::vector<std::size_t>{4096, 904, 0})) << "read " << i;
    }
    // The bytes kept go into the room the kept members share, made once:
    // keeping a member takes no memory of its own.
    name = dir.path() + "/CPY\\TWO";
    EXPECT_EQ(read_all(), bytes);
    const std::size_t before_keeping = mallinfo2().uordblks;
    EXPECT_EQ(read_all(), bytes);  // kept
    EXPECT_LT(mallinfo2().uordblks - before_keeping, bytes.size() / 4);
    EXPECT_EQ(read_all(), bytes);  // from memory
    name = dir.path() + "/CPY\\MEM";
    // Changed in place, to the same length, and changed by a rename over it.
    std::string changed = bytes;
    changed[10] = 'x';
    {
        std::fstream f(dir.path() + "/Cpy/Mem", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(10);
        f.put('x');
    }
    EXPECT_EQ(read_all(), changed);
    EXPECT_EQ(read_all(), changed);
    fs::rename(dir.path() + "/Cpy/Other", dir.path() + "/Cpy/Mem");
    EXPECT_EQ(read_all(), "other\r\n");
    fs::remove(dir.path() + "/Cpy/Mem");
    EXPECT_EQ(read_all(), "(none)");
}

// A member is resolved and then opened: the open finds what a fresh look at
// the name finds, also when the file went, came or changed in between.
TEST(Files, AnInputOpenedAfterItsNameWasResolvedIsTheFileThereNow) {
    platform::File_System files;
    namespace fs = std::filesystem;
    WorkDir dir;
    const std::string name = dir.path() + "/Cpy/Mem";
    auto opened = [&name, &files] {
        platform::Input_File file;
        if (!file.open(files, name)) return std::string("(none)");
        char block[64];
        return std::string(block, file.read(block, sizeof block));
    };
    // Each step changes the file after the resolve and before the open.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::string expected;
    };
    const std::vector<Step> steps = {
        {"kept", [] {}, "first\n"},
        {"written anew", [&] { dir.write("Cpy/Mem", "second!\n"); }, "second!\n"},
        {"written shorter", [&] { dir.write("Cpy/Mem", "3rd\n"); }, "3rd\n"},
        {"gone", [&] { fs::remove(name); }, "(none)"},
        {"there again", [&] { dir.write("Cpy/Mem", "third\n"); }, "third\n"},
        // Made by another program: seen after the analyst's answer, which reads the folder again.
        {"gone, another case there",
         [&] {
             fs::remove(name);
             dir.write("Cpy/MEM", "other case\n");
             files.Paths().Forget_Listings();
         },
         "other case\n"},
    };
    dir.write("Cpy/Mem", "first\n");
    for (const Step& step : steps) {
        files.Resolve(name);
        step.apply();
        EXPECT_EQ(opened(), step.expected) << step.change;
        std::ifstream in;
        EXPECT_EQ(files.Open_Input(in, name), step.expected != "(none)") << step.change;
    }
    fs::remove(dir.path() + "/Cpy/MEM");
    dir.write("Cpy/Mem", "last\n");
    files.Resolve(name);
    fs::remove(name);
    EXPECT_FALSE(files.Exists(name));
}

TEST(Files, AFailedReadOfAnInputFileIsKeptUntilTheNextOpen) {
    platform::File_System files;
    // /proc/self/mem is a regular file whose read at offset 0 fails (EIO).
    WorkDir dir;
    dir.write("Ok.cbl", "AB");
    platform::Input_File file;
    ASSERT_TRUE(file.open(files, "/proc/self/mem"));
    char block[16];
    EXPECT_EQ(file.read(block, sizeof block), 0u);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.read(block, sizeof block), 0u);
    EXPECT_TRUE(file.failed());
    ASSERT_TRUE(file.open(files, dir.path() + "/OK.CBL"));
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(file.read(block, sizeof block), 2u);
    EXPECT_FALSE(file.failed());
}

TEST(Files, ANameHoldingANulByteFindsNoFile) {
    platform::File_System files;
    // Cut at the NUL, the name would read or write the file "W.DAT".
    WorkDir dir;
    dir.write("W.DAT", "old\n");
    const std::string name = dir.path() + "/W.DAT" + std::string(1, '\0') + "X";
    std::ifstream in;
    EXPECT_FALSE(files.Open_Input(in, name));
    platform::Input_File file;
    EXPECT_FALSE(file.open(files, name));
    EXPECT_FALSE(files.Exists(name));
    platform::TextOut out;
    EXPECT_FALSE(out.open(files, name));
    EXPECT_FALSE(out.open(files, name, true));
    EXPECT_EQ(dir.read("W.DAT"), "old\n");
}

TEST(Files, AFileTakesTheNameOfAnotherOnlyWhereACopyWouldGiveTheSameFiles) {
    platform::File_System files;
    // old.dat becomes work.dat and is read from there only when both are plain
    // files of their own and work.dat is one the process may write; otherwise
    // nothing changes and the caller copies.
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const WorkDir&)> setup;  // after old.dat "OLD" and work.dat "PREV"
        bool moved;
    };
    const auto path = [](const WorkDir& d, const char* name) { return d.path() + "/" + name; };
    const Case cases[] = {
        {"two plain files", [](const WorkDir&) {}, true},
        {"no work file", [&](const WorkDir& d) { fs::remove(path(d, "work.dat")); }, false},
        {"the work file only in another case",
         [&](const WorkDir& d) { fs::rename(path(d, "work.dat"), path(d, "WORK.DAT")); }, false},
        {"the work file a link",
         [&](const WorkDir& d) {
             fs::rename(path(d, "work.dat"), path(d, "elsewhere.dat"));
             fs::create_symlink("elsewhere.dat", path(d, "work.dat"));
         },
         false},
        {"the work file with a second name",
         [&](const WorkDir& d) { fs::create_hard_link(path(d, "work.dat"), path(d, "twin.dat")); }, false},
        {"the work file a folder",
         [&](const WorkDir& d) {
             fs::remove(path(d, "work.dat"));
             d.write("work.dat/x", "");
         },
         false},
        {"the work file not writable",
         [&](const WorkDir& d) { fs::permissions(path(d, "work.dat"), fs::perms::owner_read); }, false},
        {"no old file", [&](const WorkDir& d) { fs::remove(path(d, "old.dat")); }, false},
        {"the old file a link",
         [&](const WorkDir& d) {
             fs::rename(path(d, "old.dat"), path(d, "real.dat"));
             fs::create_symlink("real.dat", path(d, "old.dat"));
         },
         false},
        {"the old file with a second name",
         [&](const WorkDir& d) { fs::create_hard_link(path(d, "old.dat"), path(d, "twin.dat")); }, false},
    };
    // Each case moved by a rename, and by an exchange of the two names where
    // the caller takes one: then old.dat is the old work file.
    for (int run = 0; run < 2 * static_cast<int>(std::size(cases)); ++run) {
        const Case& c = cases[run / 2];
        const bool swap = run % 2 == 1;
        WorkDir dir;
        dir.write("old.dat", "OLD");
        dir.write("work.dat", "PREV");
        c.setup(dir);
        // The folder's entries, without the child's own files of its outputs.
        const auto entries = [&dir] {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(dir.path())) {
                const std::string name = e.path().filename().string();
                if (name[0] != '.') names.push_back(name);
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = entries();
        const tvtest::RunResult r = tvtest::run_forked(dir, "", [swap, &files] {
            platform::Input_File file;
            bool exchanged = true;
            const bool moved = file.open_moving(files, "old.dat", "work.dat", swap ? &exchanged : nullptr);
            char block[16];
            const std::size_t n = moved ? file.read(block, sizeof block) : 0;
            std::printf("%s%s:%.*s", moved ? "moved" : "kept", swap && exchanged ? " by exchange" : "",
                        static_cast<int>(n), block);
            std::fflush(stdout);
            ::_exit(0);
        });
        EXPECT_EQ(r.out, !c.moved ? "kept:" : swap ? "moved by exchange:OLD" : "moved:OLD") << c.what;
        if (c.moved) {
            if (swap) {
                EXPECT_EQ(dir.read("old.dat"), "PREV") << c.what;
            } else {
                EXPECT_FALSE(dir.exists("old.dat")) << c.what;
            }
            EXPECT_EQ(dir.read("work.dat"), "OLD") << c.what;
        } else {
            EXPECT_EQ(entries(), before) << c.what;
            if (fs::is_regular_file(path(dir, "old.dat"))) {
                EXPECT_EQ(dir.read("old.dat"), "OLD") << c.what;
            }
        }
    }
}

// Merge after merge over the same two names: every merge leaves the names
// where the next one looks for them, the work name on the file just read and
// the other on the file just written, cut to its new bytes, whether the input
// is closed before the output or after it. A work file gone between merges
// refuses the next move, as for any missing work file.
TEST(Files, MergesOverTheSameTwoNamesLeaveTheFilesAsFreshMovesWould) {
    platform::File_System files;
    WorkDir dir;
    dir.write("old.dat", "A1");
    dir.write("work.dat", "W0");
    const tvtest::RunResult r = tvtest::run_forked(dir, "", [&files] {
        const auto read_file = [](const char* name) {
            std::ifstream in(name, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // One merge: the old file read whole under the work name, the new bytes
        // written over the old name; the input closed first or last.
        const auto merge = [&](const std::string& bytes, bool input_first) {
            platform::Input_File in;
            bool exchanged = false;
            if (!in.open_moving(files, "old.dat", "work.dat", &exchanged)) {
                std::printf("[refused]");
                return;
            }
            std::string read;
            char block[4];  // several reads for one file
            while (const std::size_t n = in.read(block, sizeof block)) read.append(block, n);
            platform::TextOut out;
            const bool opened = out.open(files, "old.dat", false, true);
            out << bytes;
            if (input_first) in.close();
            const bool written = opened && out.close();
            in.close();
            std::printf("[%s%sread %s, old %s, work %s]", exchanged ? "" : "not exchanged, ", written ? "" : "not written, ",
                        read.c_str(), read_file("old.dat").c_str(), read_file("work.dat").c_str());
        };
        merge("B22", true);
        merge("C", false);  // shorter than the bytes it writes over
        merge("DDDD", true);
        merge("EEEEEEEEE", false);
        ::unlink("work.dat");
        merge("F", true);
        std::fflush(stdout);
        ::_exit(0);
    });
    EXPECT_EQ(r.out,
              "[read A1, old B22, work A1]"
              "[read B22, old C, work B22]"
              "[read C, old DDDD, work C]"
              "[read DDDD, old EEEEEEEEE, work DDDD]"
              "[refused]");
    EXPECT_EQ(dir.read("old.dat"), "EEEEEEEEE");
    EXPECT_FALSE(dir.exists("work.dat"));
}

// Moves by exchange and by rename mixed: each merge finds the files where the
// one before it left them.
TEST(Files, MovesByExchangeAndByRenameFindTheFilesTheLastMoveLeft) {
    platform::File_System files;
    WorkDir dir;
    dir.write("old.dat", "A");
    dir.write("work.dat", "W");
    const tvtest::RunResult r = tvtest::run_forked(dir, "", [&files] {
        const auto merge = [&files](const std::string& bytes, bool exchange) {
            platform::Input_File in;
            bool exchanged = false;
            if (!in.open_moving(files, "old.dat", "work.dat", exchange ? &exchanged : nullptr)) return;
            char block[16];
            const std::size_t n = in.read(block, sizeof block);
            platform::TextOut out;
            if (exchange) {
                out.open(files, "old.dat", false, true);
            } else {
                out.open_new(files, "old.dat");
            }
            out << bytes;
            out.close();
            in.close();
            std::printf("[%.*s]", static_cast<int>(n), block);
        };
        merge("B", true);
        merge("C", false);
        merge("D", true);
        std::fflush(stdout);
        ::_exit(0);
    });
    EXPECT_EQ(r.out, "[A][B][C]");
    EXPECT_EQ(dir.read("old.dat"), "D");
    EXPECT_EQ(dir.read("work.dat"), "C");
}

TEST(Files, ANewFileIsMadeWithExactlyItsNameAndNeverOverAnother) {
    platform::File_System files;
    WorkDir dir;
    dir.write("NEW.DAT", "other case\n");
    platform::TextOut out;
    ASSERT_TRUE(out.open_new(files, dir.path() + "/new.dat"));
    out << "a\nb\n";
    ASSERT_TRUE(out.close());
    EXPECT_EQ(dir.read("new.dat"), "a\r\nb\r\n");
    EXPECT_EQ(dir.read("NEW.DAT"), "other case\n");
    // A file of that name is never written over.
    EXPECT_FALSE(out.open_new(files, dir.path() + "/new.dat"));
    EXPECT_EQ(dir.read("new.dat"), "a\r\nb\r\n");
}

}  // namespace
