// The run's local time in the ctime form, fixed by TVANTORX_EPOCH so that two
// runs can be compared byte for byte.
#include "platform/clock.h"

#include <cstdlib>
#include <ctime>

namespace platform {

std::string ctime_now() {
    std::time_t t = std::time(nullptr);
    if (const char* fixed = std::getenv("TVANTORX_EPOCH"); fixed != nullptr && *fixed != '\0') {
        t = static_cast<std::time_t>(std::strtoll(fixed, nullptr, 10));
    }
    std::tm tmv{};
    ::localtime_r(&t, &tmv);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y\n", &tmv);
    // ctime pads the day with a blank, as %e does.
    return buf;
}

}  // namespace platform
