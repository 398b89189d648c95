// The fatal-error frame: the exact lines on the error stream, the console pause
// where it belongs, and the exit code.
#include "foundation/fatal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/foundation/expect_fatal.h"
#include "tests/support/run_tool.h"
#include "tests/support/tool_texts.h"

namespace {

using tvtest::kPause;

// A call that ends the process, with the error stream and exit code it must give.
struct Case {
    // Printed beside a mismatch of the texts, since the cases share one comparison line in a loop
    // and would otherwise be hard to tell apart.
    const char* what;
    // Runs only in the child process, so whatever it registers or changes there is gone before the
    // next case starts.
    std::function<void()> call;
    // Compared as a whole, not as a pattern: a missing space, line end or pause text fails the
    // case. Text on the standard output is not part of it.
    std::string err;
    // 0 stands for a call that returns, because the child then leaves through the std::exit(0)
    // that follows the call.
    int code;
};

TEST(Fatal, EachFormWritesItsLinesAndPausesWhereItShould) {
    // The Fatal_Form cases also fix its defaults: a field left out means a final line end, no
    // pause, the error stream and exit code 2. So {.line_end = false} alone gives the bare text
    // and code 2.
    const Case cases[] = {
        {"memory", [] { Fatal_Memory("templateV02", 353, 16); },
         "templateV02 : 353  memory get error  ; size : 16\n" + kPause, 2},
        {"open", [] { Fatal_Open("common1", 80, "envdef1.dat"); },
         "common1 : 80 : Define_Open  \nenvdef1.dat cannot open \n", 2},
        {"comparison key", [] { Fatal_Compare("common1", 1576, 3); },
         "common1 : 1576  compare no error  ; no  : 3\n" + kPause, 2},
        {"print mode as a character", [] { Fatal_Print("templateV02", 1842, 'A'); },
         "templateV02 : 1842  print no error  ; no  : A\n" + kPause, 2},
        {"code as a number", [] { Fatal_Number("common1", 1617, " String_Node::Data_Change para 1 error  ; no  : ", 7); },
         "common1 : 1617 String_Node::Data_Change para 1 error  ; no  : 7\n" + kPause, 2},
        {"no pause, another code", [] { Fatal_Exit("vantor", 10, " sequence error", false, 9); },
         "vantor : 10 sequence error\n", 9},
        {"no final line end, then the pause",
         [] { Fatal_Exit("token", 353, " A\n B", Fatal_Form{.line_end = false, .pause = true}); },
         "token : 353 A\n B" + kPause, 2},
        {"no final line end, no pause",
         [] { Fatal_Exit("templateV02", 1027, " :  dat file", Fatal_Form{.line_end = false}); },
         "templateV02 : 1027 :  dat file", 2},
        {"quiet: no message at all", [] { Fatal_Quiet(2); }, "", 2},
        {"memory error with the C library's message", [] { Fatal_Memory_Error(" common1 : work area"); },
         " common1 : work area: Cannot allocate memory\n", 2},
        {"on the standard output: nothing on the error stream",
         [] { Fatal_End("  word :  X ", Fatal_Form{.to_output = true, .code = 99}); }, "", 99},
        {"concatenation over its limit",
         [] { Define_Strcat_Check("token", 1424, "ABC", "DE", 4); },
         "token : 1424 : Define_Strcat length over \n a : 3 b : 2 c : 4\n a : ABC\n b : DE\n", 2},
        {"copy over its limit", [] { Define_Strcpy_Check("word", 5, "ABCDE", 4); },
         "word : 5 : Define_Strcpy length over \n a : 5 b : 0 c : 4\n a : ABCDE\n b : \n", 2},
        {"within the limits nothing happens",
         [] {
             // Exactly at the limit: 2 + 2 = 4 is accepted, while the earlier case with 3 + 2 = 5
             // against 4 ends the process.
             Define_Strcat_Check("token", 1424, "AB", "CD", 4);
             // Four characters against a limit of 4 pass; the five of "ABCDE" above do not.
             Define_Strcpy_Check("word", 5, "ABCD", 4);
         },
         "", 0},
    };
    // One folder serves all cases, as each child opens err.txt for writing and so empties what the
    // previous one left.
    tvtest::WorkDir dir;
    for (const Case& c : cases) EXPECT_EQ(Error_Stream_Of(dir, c.call, c.code), c.err) << c.what;
}

// The rescue of a fatal end: what it writes stands after the message and
// before the pause; it runs at most once, and not at all once withdrawn.
TEST(Fatal, TheRescueRunsOnceBetweenTheMessageAndThePause) {
    // The two integers are never read; their addresses alone tell one owner from another. Being
    // static, they can be used in the lambdas without a capture.
    static int owner = 0;
    static int other = 0;
    const auto rescue = [](void (*save)(void*)) { Set_Fatal_Rescue(Fatal_Rescue{.save = save, .owner = &owner}); };
    const auto mark = [](void*) { platform::console_err() << "[saved]"; };
    // Captures nothing, so it converts to the plain function pointer that save takes. Its own end
    // asks for code 3 and no pause, which makes it distinguishable from the outer end.
    const auto fail = [](void*) {
        platform::console_err() << "[saved]";
        Fatal_Exit("templateV02", 1662, " : Define_Write  ", false, 3);
    };
    const Case cases[] = {
        {"after the message, before the pause",
         [&] {
             rescue(mark);
             Fatal_Compare("common1", 1576, 3);
         },
         "common1 : 1576  compare no error  ; no  : 3\n[saved]" + kPause, 2},
        {"a quiet end runs it too",
         [&] {
             rescue(mark);
             Fatal_Quiet(2);
         },
         "[saved]", 2},
        {"a fatal end inside it ends the run without running it again",
         [&] {
             rescue(fail);
             // Asks for a pause, yet none is expected: the inner end leaves with code 3 before
             // this one reaches its pause. A second "[saved]" would show that the rescue had run
             // again.
             Fatal_Exit("vantor", 10, " first", true);
         },
         "vantor : 10 first\n[saved]templateV02 : 1662 : Define_Write  \n", 3},
        {"withdrawn by its owner",
         [&] {
             rescue(mark);
             Clear_Fatal_Rescue(&owner);
             Fatal_Quiet(2);
         },
         "", 2},
        {"kept when another owner withdraws",
         [&] {
             rescue(mark);
             // The address does not match the registered owner, so the call must leave the rescue
             // in place.
             Clear_Fatal_Rescue(&other);
             Fatal_Quiet(2);
         },
         "[saved]", 2},
        {"kept when another owner sets one",
         [&] {
             rescue(mark);
             // The refused rescue would leave with code 5, so a wrong replacement shows in the
             // exit code as well as in the missing "[saved]".
             const bool taken = Set_Fatal_Rescue(Fatal_Rescue{.save = [](void*) { std::exit(5); }, .owner = &other});
             // The answer is known only inside the child, so it is written to the error stream,
             // where the parent can compare it.
             platform::console_err() << (taken ? "[taken]" : "[refused]");
             Fatal_Quiet(2);
         },
         "[refused][saved]", 2},
    };
    tvtest::WorkDir dir;
    for (const Case& c : cases) EXPECT_EQ(Error_Stream_Of(dir, c.call, c.code), c.err) << c.what;
}

// The run's hook: after the message, before the rescue and the pause, once; a
// fatal end inside it still runs the rescue.
TEST(Fatal, TheHookRunsOnceBeforeTheRescue) {
    static int owner = 0;
    // The hook is described by the same struct as the rescue but registered by its own call, so
    // both can be set at once, here even with the same owner.
    const auto hook = [](void (*step)(void*)) { Set_Fatal_Hook(Fatal_Rescue{.save = step, .owner = &owner}); };
    const auto rescue = [] {
        Set_Fatal_Rescue(Fatal_Rescue{.save = [](void*) { platform::console_err() << "[saved]"; }, .owner = &owner});
    };
    const auto mark = [](void*) { platform::console_err() << "[hook]"; };
    // Ends through Fatal_Open, whose code is 2 and which has no pause, to tell this end from the
    // outer one with code 3.
    const auto fail = [](void*) {
        platform::console_err() << "[hook]";
        Fatal_Open("word", 6638, "pgmana10.dat");
    };
    const Case cases[] = {
        {"before the rescue and the pause",
         [&] {
             hook(mark);
             rescue();
             Fatal_Compare("common1", 1576, 3);
         },
         "common1 : 1576  compare no error  ; no  : 3\n[hook][saved]" + kPause, 2},
        {"a fatal end inside it runs the rescue, not the hook again",
         [&] {
             hook(fail);
             rescue();
             // The inner end decides the code: the message, "[hook]", the two lines of Fatal_Open
             // and "[saved]" appear in that order, then the process leaves with 2 instead of 3.
             Fatal_Exit("vantor", 10, " first", false, 3);
         },
         "vantor : 10 first\n[hook]word : 6638 : Define_Open  \npgmana10.dat cannot open \n[saved]", 2},
        {"withdrawn by its owner",
         [&] {
             hook(mark);
             // With the hook withdrawn and no rescue set, the quiet end has nothing to write.
             Clear_Fatal_Hook(&owner);
             Fatal_Quiet(2);
         },
         "", 2},
    };
    tvtest::WorkDir dir;
    for (const Case& c : cases) EXPECT_EQ(Error_Stream_Of(dir, c.call, c.code), c.err) << c.what;
}

// An allocation that fails once the run's handler is installed ends the run
// with the memory message of the entry point, size 0, the pause and exit code
// 2. The sanitizers' allocator reports a failed allocation itself, so there
// the case cannot be shown.
TEST(Fatal, AFailedAllocationEndsTheRunWithTheMemoryMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator does not call the handler";
#else
    tvtest::WorkDir dir;
    const auto allocate_too_much = [] {
        // Installed inside the child, so the test process keeps its own handling of failed
        // allocations. The size asked for next is a quarter of the largest size_t, below the
        // vector's own length limit, so the request reaches the allocator instead of throwing a
        // length error.
        Install_Memory_Handler("tvantorx", 60);
        // More than any address space holds: the allocation cannot succeed.
        std::vector<char> huge(std::numeric_limits<std::size_t>::max() / 4);
        // Uses the memory so that the allocation cannot be dropped as unneeded. If it were
        // reached, the child would end with 0 and fail the check for code 2.
        std::printf("%d", huge[0]);
    };
    EXPECT_EQ(Error_Stream_Of(dir, allocate_too_much, 2), "tvantorx : 60  memory get error  ; size : 0\n" + kPause);
#endif
}

TEST(Fatal, TheOutputFormWritesItsTextAndLineEndOnTheStandardOutput) {
    tvtest::WorkDir dir;
    const std::string out = dir.path() + "/out.txt";
    // Written out here because Error_Stream_Of captures only the error stream. The empty pattern
    // accepts any text there; the file holds what is tested.
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            std::freopen(out.c_str(), "w", stdout);
            Fatal_End("  word :  X ", Fatal_Form{.to_output = true, .code = 99});
        },
        ::testing::ExitedWithCode(99), "");
    // The spaces at both ends are kept and one line end is added. The text is in the file only if
    // the stream is flushed before the child ends.
    EXPECT_EQ(dir.read("out.txt"), "  word :  X \n");
}

}  // namespace
