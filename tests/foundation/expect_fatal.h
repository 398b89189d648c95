// A fatal error with its console pause, run in a child process: the child reads
// the pause's answer from an empty input, so it never waits.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/run_tool.h"

#define EXPECT_FATAL(statement, regex)             \
    EXPECT_EXIT(                                   \
        {                                          \
            std::freopen("/dev/null", "r", stdin); \
            statement;                             \
        },                                         \
        ::testing::ExitedWithCode(2), regex)

// Runs the call in a child process whose standard input is empty and whose error
// stream goes to a file of the folder; returns what the child wrote there, after
// checking that it ended with the code (0 when the call returns).
inline std::string Error_Stream_Of(const tvtest::WorkDir& dir, const std::function<void()>& call, int code) {
    const std::string err = dir.path() + "/err.txt";
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            std::freopen(err.c_str(), "w", stderr);
            call();
            std::exit(0);
        },
        ::testing::ExitedWithCode(code), "");
    return dir.read("err.txt");
}
