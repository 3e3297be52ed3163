#include "platform/float_text.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// libstdc++'s std::from_chars takes a floating-point fast path that follows the thread's rounding
// mode (under truncation "0.622546" reads one unit too low), so every conversion runs under
// round-to-nearest and the caller's mode is put back afterwards.
class NearestRounding {
 public:
  NearestRounding() : saved_(std::fegetround()) {
    if (saved_ != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  }
  NearestRounding(const NearestRounding&) = delete;
  NearestRounding& operator=(const NearestRounding&) = delete;
  ~NearestRounding() {
    if (saved_ != FE_TONEAREST) std::fesetround(saved_);
  }

 private:
  int saved_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal order of magnitude of a number text that std::from_chars found out of range: >= 0
// means it overflowed, < 0 that it underflowed. `text` starts at the first digit or point.
long DecimalMagnitude(std::string_view text) {
  size_t i = 0;
  long integerDigits = 0;
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    significant = significant || text[i] != '0';
    if (significant) ++integerDigits;
  }
  long magnitude = integerDigits - 1;
  if (i < text.size() && text[i] == '.') {
    long leadingZeros = 0;
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      if (!significant && text[i] == '0') ++leadingZeros;
      else significant = true;
    }
    if (integerDigits == 0) magnitude = -leadingZeros - 1;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

// strtof's grammar on top of std::from_chars, which neither skips blanks nor takes a '+' and is
// exact whatever the rounding mode. Out-of-range values give infinity or zero, as strtof does.
template <typename Float>
Float Parse(std::string_view text, size_t* consumed) {
  if (consumed) *consumed = 0;
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  bool negative = false;
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) negative = text[start++] == '-';
  if (start >= text.size() || text[start] == '+' || text[start] == '-') return 0;

  Float value = 0;
  NearestRounding nearest;
  const char* first = text.data() + start;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
  if (end == first) return 0;
  if (error == std::errc::result_out_of_range) {
    const bool overflow = DecimalMagnitude(text.substr(start, static_cast<size_t>(end - first))) >= 0;
    value = overflow ? std::numeric_limits<Float>::infinity() : Float(0);
  } else if (error != std::errc()) {
    return 0;
  }
  if (consumed) *consumed = static_cast<size_t>(end - text.data());
  return negative ? -value : value;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 6;  // as printf treats a negative precision
  // The longest fixed text of a double has 309 integer digits, a sign and a point.
  std::string text(static_cast<size_t>(decimals) + 320, '\0');
  NearestRounding nearest;
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

float ParseFloat(std::string_view text, size_t* consumed) { return Parse<float>(text, consumed); }
double ParseDouble(std::string_view text, size_t* consumed) { return Parse<double>(text, consumed); }

}  // namespace platform
