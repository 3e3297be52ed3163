#pragma once
// How the content refresh writes a value into a text object: by the object's display format
// ("obDatafmt"): numbers with units, money and millions, percentages, durations, ordinals and dates.
#include <cstdint>
#include <string>

class Cobstring;

// Display formats of "obDatafmt".
namespace display_format {
inline constexpr int32_t kOneDecimal = 10;
inline constexpr int32_t kPercentOneDecimal = 11;
inline constexpr int32_t kPercent = 12;
inline constexpr int32_t kTwoDecimals = 14;
inline constexpr int32_t kMoneyMillionsDecimals = 20;
inline constexpr int32_t kMoneyMillions = 21;
inline constexpr int32_t kMoney = 22;
inline constexpr int32_t kMillions = 23;
inline constexpr int32_t kKilometres = 25;
inline constexpr int32_t kDuration = 26;
inline constexpr int32_t kOrdinal = 27;
inline constexpr int32_t kMoneyRoughMillions = 28;
inline constexpr int32_t kRoughMillions = 29;
inline constexpr int32_t kLongDate = 30;
inline constexpr int32_t kMonthAndDay = 31;
inline constexpr int32_t kShortDate = 32;
inline constexpr int32_t kNumericDate = 33;
inline constexpr int32_t kSpeed = 34;
inline constexpr int32_t kArea = 35;
inline constexpr int32_t kYear = 36;
}  // namespace display_format

// The text shown for a number that is not finite (NaN or infinite), in every format.
inline constexpr const char* kNotANumberText = "--";

// Sets the object's text from one value: an integer other than 0x7FFFFFFF by the display format
// (a day number for the date formats), else a float other than 3.1415927 by the display format,
// else `text` when given, else "" when clearIfNone; with none of them the text stays. Numbers go
// through the shared number formatter and are set with notification; "%d" forms and dates without.
void FormatValueWithUnit(Cobstring& object, int32_t integer, float real, const char* text, bool clearIfNone);

// The shared number formatter's text of a value with a suffix (a percentage's " %"), as a label or a
// tooltip shows it: the text itself, never a format for the value again.
std::string NumberTextWithSuffix(double value, int decimals, const char* suffix);
