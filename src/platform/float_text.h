#pragma once
// Conversions between floats and text that do not depend on the floating-point rounding mode.
// The game threads run with truncating rounding, under which printf("%f") and strtof drift; every
// float that is written to or read from text goes through these.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The value with exactly `decimals` digits after the point, rounded to nearest (as "%.*f" would under
// the default rounding mode).
std::string FormatFixed(double value, int decimals);

// Parses a decimal floating-point number with an optional sign and exponent at the start of `text`
// (leading blanks skipped, as strtof does). Returns the value, or 0 when no number starts there;
// `consumed` (when given) receives the number of characters read (0 when none).
float ParseFloat(std::string_view text, size_t* consumed = nullptr);
double ParseDouble(std::string_view text, size_t* consumed = nullptr);

}  // namespace platform
