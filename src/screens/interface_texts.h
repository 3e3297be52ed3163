#pragma once
// Texts of numbers as the interface words them, from the localised lists ("datedays", "dateyears",
// "numsuffix").
#include <cstdint>
#include <string>

struct LocalizedTexts;

// A duration in days: n = days + 0.99 rounded to the nearest whole number, at least 1; below 731
// "%d %s" with the singular day word for 1 and the plural one otherwise, from 731 on "%2.1f %s" with
// the years and the plural year word. At most 9 characters. A duration that is not a number gives
// "--".
std::string FormatQuantityWithUnit(const LocalizedTexts& texts, double days);

// The ordinal suffix of n: by n mod 10 the zero text (for 0 itself), the first, second or third
// text (not for 11, 12, 13 mod 100), else the other text; negative remainders take the other text.
const std::string& OrdinalSuffix(const LocalizedTexts& texts, int32_t n);
