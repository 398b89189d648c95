// Every test binary runs in the C locale, whatever the terminal it is started
// from: tests compare console bytes as the tool writes them (Shift-JIS), and the
// console converts to UTF-8 only in a UTF-8 locale.
#include <cstdlib>

namespace {
const int kLocaleSet = (::setenv("LC_ALL", "C", 1), 0);
}  // namespace
