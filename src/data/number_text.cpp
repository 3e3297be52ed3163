/*
 * Turns game numbers into short bounded texts, and holds a word checksum and two random draws.
 * FormatNumberText picks a layout by the size of the value and the two mode flags; from 1,000 up
 * it rounds to an integer in the unit the layout shows and splits that into groups of three
 * digits. The sign shows only in the first group, so the later ones pass through Magnitude. The
 * text functions write into the caller's buffer and return it.
 */
#include "data/number_text.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/float_text.h"
#include "platform/game_random.h"

namespace {

// The scaled value rounded as the formatter does: s + 0.1 for a positive value, s - 0.1 otherwise,
// truncated toward zero. Saturates instead of overflowing; NaN gives 0.
int64_t RoundScaled(double scaled, double value) {
  // Only a fraction of about .9 or more reaches the next integer: 2.95 becomes 3.05 and gives 3,
  // while 2.85 becomes 2.95 and gives 2.
  const double nudged = value > 0 ? scaled + 0.1 : scaled - 0.1;
  constexpr double kLimit = 9.2e18;  // inside the 64-bit range, far beyond any game number
  // NaN and the limits are tested before the cast, since converting NaN or an out-of-range double
  // to an integer is undefined.
  if (std::isnan(nudged)) return 0;
  if (nudged >= kLimit) return static_cast<int64_t>(kLimit);
  if (nudged <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(nudged);
}

// Negating cannot overflow here, because RoundScaled keeps its results within 9.2e18 of zero.
int64_t Magnitude(int64_t n) { return n < 0 ? -n : n; }

// The last three digits of n as a magnitude.
int64_t LastGroup(int64_t n) { return Magnitude(n - (n / 1000) * 1000); }

}  // namespace

char* FormatNumberText(char* buffer, double value, bool currency, int decimals, const char* prefix,
                       bool millionsMode, const char* suffix, bool padding, bool rough) {
  const char* pad = padding ? " " : "";
  const char* money = currency ? "$ " : "";
  const char* front = prefix ? prefix : "";
  const char* back = suffix ? suffix : "";
  const size_t size = kNumberTextChars + 1;
  const double magnitude = std::fabs(value);

  if (!(magnitude >= 1000.0)) {  // NaN too
    if (millionsMode && rough) {
      std::snprintf(buffer, size, value == 0 ? "%s%s%s - %s%s" : "%s%s%s< 1 M%s%s", front, pad, money, pad, back);
    } else {
      // The decimals count only below 1,000; larger values take the fixed layouts further down.
      const int places = std::clamp(decimals, 0, static_cast<int>(kNumberTextChars));
      const std::string number = platform::FormatFixed(value, places);
      std::snprintf(buffer, size, "%s%s%s%s%s%s", front, pad, money, number.c_str(), pad, back);
    }
    return buffer;
  }

  const int64_t millions = RoundScaled(value * 0.000001, value);
  if (magnitude < 1000000.0) {
    const int64_t n = RoundScaled(value, value);
    if (millionsMode && rough) {
      std::snprintf(buffer, size, "%s%s%s< 1 M%s%s", front, pad, money, pad, back);
    } else {
      // For -12,045 the groups are -12 and 045: the division keeps the sign, LastGroup drops it,
      // and %3.3 keeps the leading zero.
      std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 "%s%s", front, pad, money, n / 1000, LastGroup(n),
                    pad, back);
    }
  } else if (magnitude < 1000000000.0) {
    if (!millionsMode) {
      const int64_t n = RoundScaled(value, value);
      std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 ",%3.3" PRId64 "%s%s", front, pad, money,
                    n / 1000000, Magnitude((n / 1000) % 1000), LastGroup(n), pad, back);
    } else if (!rough) {
      // Counts hundredths of a million: 2,345,678 scales to 234.57, truncates to 234 and shows as
      // 2.34 M.
      const int64_t hundredths = RoundScaled(value * 0.0001, value);
      std::snprintf(buffer, size, "%s%s%s%" PRId64 ".%2.2" PRId64 " M%s%s", front, pad, money, hundredths / 100,
                    Magnitude(hundredths - (hundredths / 100) * 100), pad, back);
    } else {
      std::snprintf(buffer, size, "%s%s%s%" PRId64 " M%s%s", front, pad, money, millions, pad, back);
    }
  } else if (magnitude < 1e12) {
    if (!millionsMode) {
      // Only whole thousands are kept, so the last group is a literal 000: 1,234,567,890 shows as
      // 1,234,567,000.
      const int64_t k = RoundScaled(value * 0.001, value);
      std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 ",%3.3" PRId64 ",%3.3d%s%s", front, pad, money,
                    k / 1000000, Magnitude((k / 1000) % 1000), LastGroup(k), 0, pad, back);
    } else {
      std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 " M%s%s", front, pad, money, millions / 1000,
                    LastGroup(millions), pad, back);
    }
  } else if (!millionsMode) {
    std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 ",%3.3" PRId64 ",%3.3d,%3.3d%s%s", front, pad, money,
                  millions / 1000000, Magnitude((millions / 1000) % 1000), LastGroup(millions), 0, 0, pad, back);
  } else {
    std::snprintf(buffer, size, "%s%s%s%" PRId64 ",%3.3" PRId64 ",%3.3" PRId64 " M%s%s", front, pad, money,
                  millions / 1000000, Magnitude((millions / 1000) % 1000), LastGroup(millions), pad, back);
  }
  return buffer;
}

char* FormatTextN(char* buffer, const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::vsnprintf(buffer, kNumberTextChars + 1, format, values);
  va_end(values);
  return buffer;
}

uint32_t HashDwords(const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint32_t hash = 0;
  for (size_t at = 0; at + 4 <= length; at += 4) {
    // Built byte by byte, so the result depends on neither the alignment of the data nor the
    // host's byte order.
    const uint32_t word = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                          static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    hash = hash * 3 + word;
  }
  return hash;
}

float RandomFloat(float a, float b) {
  return static_cast<float>(platform::Random15()) * (b - a) * 3.051851e-5f + a;
}

int32_t RandomInt(int32_t a, int32_t b) {
  // Widened first, so that b - a cannot overflow. A span below 1 returns without taking a draw;
  // with a = 5 and b = 8, a draw of 10 gives 5 + 10 % 3 = 6.
  const int64_t span = static_cast<int64_t>(b) - a;
  if (span < 1) return a;
  return static_cast<int32_t>(a + platform::Random15() % span);
}
