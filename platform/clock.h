// The local date and time of the run.
#pragma once
#include <string>

namespace platform {

// The local time in the C library's ctime form: "Mon Dec 14 09:31:21 2026\n".
// TVANTORX_EPOCH (seconds since 1970) fixes the time, so runs can be compared.
std::string ctime_now();

}  // namespace platform
