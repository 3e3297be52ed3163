/*
 * Cuts the text into tokens on demand: each call of Next moves one cursor past blanks and
 * comments, then past one token, and returns a view into the caller's text, which must outlive it.
 * Numbers come out as plain words, which the two parse functions accept only when the whole word
 * reads as a value.
 */
#include "gfx/x_text_tokens.h"

#include <cmath>

#include "platform/float_text.h"

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',' || c == ';';
}

bool EndsWord(char c) { return IsSeparator(c) || c == '{' || c == '}' || c == '"' || c == '#'; }

}  // namespace

void XTextTokens::SkipSeparators() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c == '#' || (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/')) {
      while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
    } else if (IsSeparator(c)) {
      ++at_;
    } else {
      return;
    }
  }
}

XTextTokens::Token XTextTokens::Next() {
  SkipSeparators();
  if (at_ >= text_.size()) return {Kind::kEnd, {}};
  const char c = text_[at_];
  if (c == '{' || c == '}') {
    ++at_;
    return {c == '{' ? Kind::kOpen : Kind::kClose, text_.substr(at_ - 1, 1)};
  }
  if (c == '"') {
    const size_t close = text_.find('"', at_ + 1);
    const size_t lineEnd = text_.find_first_of("\r\n", at_ + 1);
    // Without a later line break lineEnd is npos, the largest value, so a string closed on the
    // last line passes. Jumping to the end makes kEnd follow kBad.
    if (close == std::string_view::npos || close > lineEnd) {
      at_ = text_.size();
      return {Kind::kBad, {}};
    }
    const std::string_view inside = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    return {Kind::kString, inside};
  }
  const size_t start = at_;
  // A single "/" stays in the word; only "//" ends it.
  while (at_ < text_.size() && !EndsWord(text_[at_]) && !(text_[at_] == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/'))
    ++at_;
  return {Kind::kWord, text_.substr(start, at_ - start)};
}

bool ParseXCount(std::string_view word, uint32_t& value) {
  if (word.empty() || word.size() > 10) return false;
  uint64_t result = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + static_cast<uint64_t>(c - '0');
  }
  // Ten digits cannot overflow the 64-bit sum, but 4294967296 still gets this far.
  if (result > UINT32_MAX) return false;
  value = static_cast<uint32_t>(result);
  return true;
}

bool ParseXFloat(std::string_view word, float& value) {
  if (word.empty()) return false;
  const char first = word.front();
  if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9'))) return false;
  size_t consumed = 0;
  value = platform::ParseFloat(word, &consumed);
  // The value is written even when the word is refused.
  return consumed == word.size() && std::isfinite(value);
}
