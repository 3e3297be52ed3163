/*
 * Converts in both directions by way of UTF-8, the form the platform's Windows-1252 functions
 * exchange. AnsiToWide converts the whole text and decodes the result into UTF-16 units;
 * WideToAnsi encodes and converts one character at a time, so that each one yields exactly one
 * byte. Both loops stop one place before the capacity to leave room for the terminator.
 */
#include "data/wide_text.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace {

size_t WideLength(const char16_t* wide) {
  size_t length = 0;
  while (wide[length] != 0) ++length;
  return length;
}

// The UTF-8 form of one UTF-16 character (a surrogate pair counts as one).
std::string Utf8Of(char32_t code) {
  // The lead byte carries the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

int AnsiToWide(char16_t* buffer, const char* text, int length) {
  if (!buffer || !text) return 0;
  // One byte of text becomes one UTF-16 unit, so the text's length plus one is enough. A length of
  // 0 has no room even for the terminator, and the buffer is left untouched.
  const size_t capacity = length < 0 ? std::strlen(text) + 1 : static_cast<size_t>(length);
  if (capacity == 0) return 0;
  // Every Windows-1252 character lies in the basic plane: one, two or three UTF-8 bytes.
  const std::string utf8 = platform::Cp1252ToUtf8(text);
  size_t written = 0;
  for (size_t at = 0; at < utf8.size() && written + 1 < capacity;) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    char32_t code = lead;
    size_t size = 1;
    // Three-byte leads must be tested first, since they also pass the 0xC0 test below.
    if (lead >= 0xE0) {
      code = lead & 0x0F;
      size = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1F;
      size = 2;
    }
    // For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    for (size_t i = 1; i < size; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    buffer[written++] = static_cast<char16_t>(code);
    at += size;
  }
  buffer[written] = 0;
  return static_cast<int>(written);
}

int WideToAnsi(char* buffer, const char16_t* wide, int length) {
  if (!buffer || !wide) return 0;
  const size_t wideLength = WideLength(wide);
  const size_t capacity = length < 0 ? wideLength + 1 : static_cast<size_t>(length);
  if (capacity == 0) return 0;
  size_t written = 0;
  for (size_t at = 0; at < wideLength && written + 1 < capacity; ++at) {
    char32_t code = wide[at];
    if (code >= 0xD800 && code <= 0xDBFF && at + 1 < wideLength && wide[at + 1] >= 0xDC00 && wide[at + 1] <= 0xDFFF) {
      // Each half gives ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. The low
      // half is then skipped, so a pair counts as one character.
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[at + 1] - 0xDC00);
      ++at;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;  // a lone surrogate
    }
    const std::string single = platform::Utf8ToCp1252(Utf8Of(code));
    buffer[written++] = single.empty() ? '?' : single[0];
  }
  buffer[written] = '\0';
  return static_cast<int>(written);
}
