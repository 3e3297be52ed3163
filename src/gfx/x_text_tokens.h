#pragma once
// The tokens of a text ".x" file after its 16-byte header: braces, words (names, numbers and GUIDs
// in angle brackets) and quoted strings. "," and ";" only separate values, like blanks; "//" and
// "#" start comments that run to the line end.
#include <cstddef>
#include <cstdint>
#include <string_view>

class XTextTokens {
 public:
  enum class Kind { kEnd, kOpen, kClose, kWord, kString, kBad };
  struct Token {
    Kind kind = Kind::kEnd;
    std::string_view text;  // a word, or a string without its quotes
  };

  explicit XTextTokens(std::string_view text) : text_(text) {}

  Token Next();

 private:
  void SkipSeparators();

  std::string_view text_;
  size_t at_ = 0;
};

// A whole number of at most 32 bits: digits only.
bool ParseXCount(std::string_view word, uint32_t& value);
// A finite decimal float with an optional sign and exponent, the whole word.
bool ParseXFloat(std::string_view word, float& value);
