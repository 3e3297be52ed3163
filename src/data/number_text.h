#pragma once
// Small shared helpers: the number-to-text formatter of money, production and population, a bounded
// formatter, the checksum of game files and of the join check, and the 15-bit random helpers.
#include <cstddef>
#include <cstdint>

// Texts of FormatNumberText and FormatTextN hold at most this many characters plus the terminator.
inline constexpr size_t kNumberTextChars = 47;

// "prefix" + pad + currency + number + pad + "suffix" into `buffer` (kNumberTextChars + 1 bytes),
// with thousands groups, or in millions ("2.50 M", or "< 1 M" and " - " when rough). Returns
// `buffer`. Any value is formatted without overflow; the float part does not depend on the thread's
// rounding mode.
char* FormatNumberText(char* buffer, double value, bool currency, int decimals, const char* prefix,
                       bool millionsMode, const char* suffix, bool padding, bool rough);

// printf-style formatting of one value, cut to kNumberTextChars characters. Integers and texts only:
// floats go through FormatNumberText or platform::FormatFixed.
char* FormatTextN(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// h = h * 3 + w over the whole little-endian 32-bit words of the data (trailing bytes ignored).
uint32_t HashDwords(const void* data, size_t length);

// A float in [a, b] from the program's 15-bit random numbers (b itself when the draw is 32,767).
float RandomFloat(float a, float b);
// An integer in [a, b), or a when b - a < 1.
int32_t RandomInt(int32_t a, int32_t b);
