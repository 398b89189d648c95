// The opener starts a program with the file as its one argument, without a shell
// and without waiting, and stays quiet when it is turned off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/opener.h"
#include "tests/support/run_tool.h"

namespace {

using tvtest::WorkDir;

// Sets an environment variable for the life of the object.
class Env_Setting {
public:
    Env_Setting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~Env_Setting() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1); else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// A folder with a fake xdg-open that logs its arguments, one line per call.
class Fake_Opener {
public:
    Fake_Opener() {
        dir_.write("bin/xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"" + dir_.path() + "/log\"\n");
        ::chmod((dir_.path() + "/bin/xdg-open").c_str(), 0755);
    }
    const WorkDir& dir() const { return dir_; }
    std::string bin() const { return dir_.path() + "/bin"; }
    // The log once it holds the given text, or what it holds after a few seconds.
    std::string wait_for(const std::string& text) const {
        for (int i = 0; i < 100 && dir_.read("log").find(text) == std::string::npos; ++i)
            ::usleep(50 * 1000);
        return dir_.read("log");
    }

private:
    WorkDir dir_;
};

TEST(Opener, PassesTheFoundFileAsOneArgument) {
    platform::File_System files;
    Fake_Opener fake;
    fake.dir().write("warning.dat", "");
    fake.dir().write("a b;c.dat", "");
    Env_Setting path("PATH", fake.bin().c_str()), display("DISPLAY", ":0"), off("TVANTORX_NO_OPEN", nullptr);
    platform::open_with_associated_app(files, fake.dir().path() + "/WARNING.DAT");
    const std::string first = "1|" + fake.dir().path() + "/warning.dat\n";
    EXPECT_EQ(fake.wait_for(first), first);
    platform::open_with_associated_app(files, fake.dir().path() + "/a b;c.dat");
    const std::string second = "1|" + fake.dir().path() + "/a b;c.dat\n";
    EXPECT_EQ(fake.wait_for(second), first + second);
    // The caller's handling of child processes is left alone: it can still wait.
    struct sigaction action {};
    ::sigaction(SIGCHLD, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST(Opener, DoesNothingWhenTurnedOffOrWithoutDesktop) {
    platform::File_System files;
    Fake_Opener fake;
    Env_Setting path("PATH", fake.bin().c_str()), wayland("WAYLAND_DISPLAY", nullptr);
    {
        Env_Setting display("DISPLAY", ":0"), off("TVANTORX_NO_OPEN", "1");
        platform::open_with_associated_app(files, "OFF.DAT");
    }
    {
        Env_Setting display("DISPLAY", nullptr), off("TVANTORX_NO_OPEN", nullptr);
        platform::open_with_associated_app(files, "NODESKTOP.DAT");
    }
    // A call that does open: every earlier call would have logged before it.
    Env_Setting display("DISPLAY", ":0"), off("TVANTORX_NO_OPEN", nullptr);
    platform::open_with_associated_app(files, "ON.DAT");
    EXPECT_EQ(fake.wait_for("ON.DAT"), "1|ON.DAT\n");
}

TEST(Opener, RecordsRequestsInOrderWhenAskedInsteadOfStarting) {
    platform::File_System files;
    Fake_Opener fake;
    const std::string log = fake.dir().path() + "/requests";
    Env_Setting path("PATH", fake.bin().c_str()), display("DISPLAY", ":0"), off("TVANTORX_NO_OPEN", nullptr),
        record("TVANTORX_OPEN_LOG", log.c_str());
    platform::open_with_associated_app(files, "F1.DAT");
    platform::open_with_associated_app(files, "sub\\F 2.dat");
    platform::open_with_associated_app(files, "WARNING.DAT");
    EXPECT_EQ(fake.dir().read("requests"), "F1.DAT\nsub\\F 2.dat\nWARNING.DAT\n");
    ::usleep(200 * 1000);
    EXPECT_EQ(fake.dir().read("log"), "");  // the opener never ran
}

}  // namespace
