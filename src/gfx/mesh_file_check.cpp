/*
 * Screens a ".x" file by walking its tokens and comparing whole numbers with the file's length,
 * without building a mesh. MeshFileLooksSound reads the header and picks the walker:
 * TextIsPlausible splits characters into tokens, while BinaryTokens steps through tagged records.
 * Both start just past the header and stop at the first implausible item.
 */
#include "gfx/mesh_file_check.h"

#include <cctype>
#include <cstdint>

namespace {

constexpr size_t kHeaderBytes = 16;  // "xof 0303txt 0032": magic, version, format, float size

bool IsDelimiter(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0 || c == ';' || c == ',' || c == '{' || c == '}';
}

// A token of digits, optionally after a "-", must be a count or an index.
bool WholeNumberIsPlausible(std::string_view token, uint64_t limit) {
  // front() needs a non-empty token; the caller's scan ensures it by starting on a non-delimiter.
  const bool negative = token.front() == '-';
  const std::string_view digits = negative ? token.substr(1) : token;
  if (digits.empty()) return true;
  uint64_t value = 0;
  for (char c : digits) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return true;  // not a whole number
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Tested after each digit, so a long run of digits is refused before value can overflow.
    if (value > limit) return false;
  }
  // "-0" passes, "-3" does not.
  return !negative || value == 0;
}

// Tokens as the importer splits them: blanks and ";,{}" separate, "//" and "#" start comments.
bool TextIsPlausible(std::string_view text, uint64_t limit) {
  size_t at = kHeaderBytes;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '#' || (c == '/' && at + 1 < text.size() && text[at + 1] == '/')) {
      while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
      continue;
    }
    if (IsDelimiter(c)) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < text.size() && !IsDelimiter(text[at])) ++at;
    if (!WholeNumberIsPlausible(text.substr(start, at - start), limit)) return false;
  }
  return true;
}

// Walks binary records with at_ as the cursor. Every advance is checked against Left() first, so
// at_ never passes the end and the subtraction there cannot wrap.
class BinaryTokens {
 public:
  BinaryTokens(std::string_view bytes, uint32_t floatBytes) : bytes_(bytes), floatBytes_(floatBytes) {}

  bool Plausible() {
    const uint64_t limit = bytes_.size();
    while (at_ < bytes_.size()) {
      uint32_t token = 0;
      // A single leftover byte cannot form a token, so the file is refused.
      if (!Read(2, token)) return false;
      uint32_t count = 0;
      switch (token) {
        case 1:  // name: length, bytes
          if (!Read(4, count) || !Skip(count)) return false;
          break;
        case 2:  // string: length, bytes, terminator token
          // Added in 64 bits: a count of 0xFFFFFFFF plus 2 would wrap to 1 in 32.
          if (!Read(4, count) || !Skip(uint64_t{count} + 2)) return false;
          break;
        case 3:  // integer
          // Here count holds the integer's own value, not a length.
          if (!Read(4, count) || count > limit) return false;
          break;
        case 5:  // GUID
          if (!Skip(16)) return false;
          break;
        case 6:  // integer list: count, elements
          // Proves the whole list is present, so the reads below cannot fail. In a 40-byte file
          // whose first token is this one, 18 bytes remain after the count: 4 elements fit, 5 do
          // not.
          if (!Read(4, count) || uint64_t{count} * 4 > Left()) return false;
          for (uint32_t i = 0; i < count; ++i) {
            uint32_t value = 0;
            Read(4, value);
            if (value > limit) return false;
          }
          break;
        case 7:  // float list: count, elements
          if (!Read(4, count) || !Skip(uint64_t{count} * floatBytes_)) return false;
          break;
        default:
          if (!IsStandaloneToken(token)) return false;
      }
    }
    return true;
  }

 private:
  static bool IsStandaloneToken(uint32_t token) {
    // These carry no data, so the next token follows directly.
    return (token >= 0x0a && token <= 0x14) || token == 0x1f || (token >= 0x28 && token <= 0x34);
  }
  uint64_t Left() const { return bytes_.size() - at_; }
  bool Skip(uint64_t count) {
    if (count > Left()) return false;
    at_ += count;
    return true;
  }
  bool Read(size_t size, uint32_t& value) {
    if (size > Left()) return false;
    value = 0;
    // Assembles the value low byte first whatever the host's order; the uint8_t cast stops bytes
    // above 0x7F from sign-extending.
    for (size_t i = 0; i < size; ++i) value |= uint32_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += size;
    return true;
  }

  std::string_view bytes_;
  uint32_t floatBytes_;
  size_t at_ = kHeaderBytes;
};

}  // namespace

bool MeshFileLooksSound(std::string_view bytes) {
  // The length test comes first, as the header fields below and both walkers rely on 16 bytes
  // being there.
  if (bytes.size() < kHeaderBytes || bytes.substr(0, 4) != "xof ") return false;
  const std::string_view format = bytes.substr(8, 4);
  const std::string_view floatSize = bytes.substr(12, 4);
  if (floatSize != "0032" && floatSize != "0064") return false;
  if (format == "txt ") return TextIsPlausible(bytes, bytes.size());
  if (format == "bin ") return BinaryTokens(bytes, floatSize == "0032" ? 4 : 8).Plausible();
  return false;
}
