/*
 * Builds short duration texts and picks ordinal suffixes from the localised lists the caller
 * passes in. The suffix is a reference into those lists, so they must outlive its use.
 */
#include "screens/interface_texts.h"

#include <cmath>

#include "data/localized_texts.h"
#include "platform/float_text.h"

namespace {

constexpr size_t kQuantityChars = 9;
constexpr double kDaysPerYear = 365.0;
constexpr double kLargestDays = 1e9;  // far beyond any game, and well inside a whole number

// The values index numsuffix, and OrdinalSuffix uses the last digit directly as one.
enum Ordinal { kZero = 0, kFirst = 1, kSecond = 2, kThird = 3, kOther = 4 };

}  // namespace

std::string FormatQuantityWithUnit(const LocalizedTexts& texts, double days) {
  if (!std::isfinite(days)) return "--";
  // 1.5 days becomes 2.49 and gives 2, 1.6 becomes 2.59 and gives 3. The bounds keep llround
  // within range.
  const double bounded = std::fmin(std::fmax(days + 0.99, -kLargestDays), kLargestDays);
  const long long n = std::max(1LL, std::llround(bounded));
  std::string text;
  if (n < 731) {
    text = std::to_string(n) + " " + texts.datedays[n == 1 ? 0 : 1];
  } else {
    // Divides the unrounded days, not n.
    std::string years = platform::FormatFixed(days / kDaysPerYear, 1);
    if (years.size() < 2) years.insert(0, 2 - years.size(), ' ');
    text = years + " " + texts.dateyears[1];
  }
  if (text.size() > kQuantityChars) text.resize(kQuantityChars);
  return text;
}

const std::string& OrdinalSuffix(const LocalizedTexts& texts, int32_t n) {
  const int32_t last = n % 10;
  const int32_t lastTwo = n % 100;
  int which = kOther;
  if (last == 0) {
    which = n == 0 ? kZero : kOther;
  } else if (last >= 1 && last <= 3 && !(lastTwo >= 11 && lastTwo <= 13)) {
    // 22 takes kSecond, 12 falls through to kOther.
    which = last;
  }
  return texts.numsuffix[static_cast<size_t>(which)];
}
