// The Shift-JIS (code page 932) byte test that every layer needs: the one place
// that knows which bytes start a double-byte character.
#pragma once

namespace platform {

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
constexpr bool is_sjis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace platform
