// Conversions between UTF-8 (what SDL and the desktop speak) and Windows-1252 (the byte text the
// game keeps, draws and sends).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Windows-1252 byte of a Unicode code point, or -1 when the code page has none.
int Windows1252OfCodePoint(char32_t codePoint);
// The code point of a Windows-1252 byte; the five unassigned bytes map to the C1 controls of the
// same value, as Windows itself converts them.
char32_t CodePointOfWindows1252(uint8_t byte);

// Characters without a Windows-1252 byte and malformed UTF-8 are dropped.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace platform
