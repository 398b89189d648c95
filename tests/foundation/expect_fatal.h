// A fatal error with its console pause, run in a child process: the child reads
// the pause's answer from an empty input, so it never waits.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#define EXPECT_FATAL(statement, regex)             \
    EXPECT_EXIT(                                   \
        {                                          \
            std::freopen("/dev/null", "r", stdin); \
            statement;                             \
        },                                         \
        ::testing::ExitedWithCode(2), regex)
