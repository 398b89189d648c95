// Running a piece of the tool in a child process inside a working folder, with
// scripted standard input and a time bound, so that a fatal exit or a read that
// waits ends only the child.
#pragma once
#include <functional>
#include <string>

#include "tests/support/run_tool.h"

namespace tvtest {

struct Child_Result {
    int exit_code = -1;  // -1: killed (the time bound) or not ended normally
    std::string out;
    std::string err;
    std::string result;  // what the body wrote with Put_Result
};

// Runs body in a child process in the folder, with input on standard input,
// ended after seconds; exit code 0 when body returns.
Child_Result Run_Child(const WorkDir& dir, const std::string& input, const std::function<void()>& body,
                       unsigned seconds = 10);

// In the child: appends a line to the result the parent reads.
void Put_Result(const std::string& line);

// Runs body in a forked child, for a change that lasts as long as the process
// (a switch of its allocators, say); body calls check with each condition.
// Returns the number of the first check that failed, 0 when none did, -1 when
// the child did not end normally.
int Checks_In_Child(const std::function<void(const std::function<void(bool)>& check)>& body);

}  // namespace tvtest
