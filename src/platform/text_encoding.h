#pragma once
// Game texts are 8-bit Windows-1252 bytes (the fonts have 256 glyphs); SDL and file names speak
// UTF-8. Conversions happen only at those boundaries.
#include <string>
#include <string_view>

namespace platform {

std::string Utf8ToCp1252(std::string_view utf8);   // characters with no Windows-1252 form become '?'
std::string Cp1252ToUtf8(std::string_view cp1252);
// The Unicode character of one Windows-1252 byte; the five undefined bytes give their C1 control.
char32_t Cp1252ToCodePoint(unsigned char byte);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace platform
