/*
 * Turns one value into the text of a text object. The entry point takes the first one present of
 * integer, float and text, with sentinel values marking an absent number. The object's dataFormat
 * then picks the form: a switch for integers, a table of rows for floats. Numbers with a unit,
 * money or decimals meet in SetNumber, which catches values that are not finite, while dates are
 * first expanded from a day number.
 */
#include "screens/value_format.h"

#include <cmath>
#include <string>

#include "data/game_date.h"
#include "data/localized_texts.h"
#include "data/number_text.h"
#include "gui/ob_text.h"
#include "screens/display_call.h"
#include "screens/interface_texts.h"

namespace {

using namespace display_format;

// In this unnamed namespace the plain name kKilometres means this suffix and hides the format
// number of the same name, so the format has to be written display_format::kKilometres below.
constexpr const char* kKilometres = " km";
constexpr const char* kKilometresPerHour = " km/h";
constexpr const char* kSquareKilometres = " km\xB2";  // the superscript two of the 8-bit texts

// How a float shows in a number format: money prefix, decimals below 1,000, million forms (rough:
// "< 1 M" below a million), the factor it is multiplied by and the suffix.
struct FloatFormat {
  int32_t format;
  bool money;
  int decimals;
  bool millions;
  bool rough;
  // Applied before the number is formatted: 0.25 under kPercent goes out as 25 with the suffix "
  // %".
  float factor;
  const char* suffix;
};

constexpr FloatFormat kFloatFormats[] = {
    {kOneDecimal, false, 1, false, false, 1.0f, ""},
    {kPercentOneDecimal, false, 1, false, false, 100.0f, " %"},
    {kPercent, false, 0, false, false, 100.0f, " %"},
    {kTwoDecimals, false, 2, false, false, 1.0f, ""},
    {kMoneyMillionsDecimals, true, 2, true, false, 1.0f, ""},
    {kMoneyMillions, true, 0, true, false, 1.0f, ""},
    {kMoney, true, 0, false, false, 1.0f, ""},
    {kMillions, false, 0, true, false, 1.0f, ""},
    {display_format::kKilometres, false, 0, false, false, 1.0f, kKilometres},
    {kMoneyRoughMillions, true, 0, true, true, 1.0f, ""},
    {kRoughMillions, false, 0, true, true, 1.0f, ""},
    {kSpeed, false, 0, false, false, 1.0f, kKilometresPerHour},
    {kArea, false, 0, false, false, 1.0f, kSquareKilometres},
};
// Used for a float whose format has no row in the table, such as kYear or kOrdinal: no decimals,
// no unit.
constexpr FloatFormat kPlainFloat{0, false, 0, false, false, 1.0f, ""};

const FloatFormat& FloatFormatOf(int32_t format) {
  for (const FloatFormat& entry : kFloatFormats)
    if (entry.format == format) return entry;
  return kPlainFloat;
}

// A number through the shared formatter; a value that is not finite shows as "--".
void SetNumber(Cobstring& object, double value, bool money, int decimals, bool millions, const char* suffix,
               bool rough) {
  if (!std::isfinite(value)) {
    object.SetText(kNotANumberText, true);
    return;
  }
  object.SetNumber(value, money, decimals, "", millions, suffix, false, rough);
}

// dayNumber must be set first, since DayNumberToDate fills in the rest of the same object from it.
GameDate DateOfDay(int32_t dayNumber) {
  GameDate date;
  date.dayNumber = dayNumber;
  DayNumberToDate(date);
  return date;
}

// Money, percentage, decimal and million formats have no case here, so an integer under them takes
// the default: 1500 under kMoney is written with a bare "%d".
void FormatInteger(Cobstring& object, int32_t value) {
  const LocalizedTexts& texts = LocalTexts();
  switch (object.dataFormat) {
    case display_format::kKilometres: SetNumber(object, value, false, 0, false, kKilometres, false); return;
    case kSpeed: SetNumber(object, value, false, 0, false, kKilometresPerHour, false); return;
    case kArea: SetNumber(object, value, false, 0, false, kSquareKilometres, false); return;
    case kDuration: object.SetText(FormatQuantityWithUnit(texts, value).c_str(), false); return;
    case kOrdinal: object.FormatText("%d %s", value, OrdinalSuffix(texts, value).c_str()); return;
    case kLongDate: object.SetText(FormatLongDate(DateOfDay(value)).c_str(), false); return;
    case kMonthAndDay: {
      const GameDate date = DateOfDay(value);
      object.FormatText("%s %d", MonthName(date).c_str(), date.day);
      return;
    }
    case kShortDate: object.SetText(FormatShortDateStatic(DateOfDay(value)).c_str(), false); return;
    case kNumericDate: object.SetText(FormatNumericDate(DateOfDay(value)).c_str(), false); return;
    case kYear: object.FormatText("%d", DateOfDay(value).year); return;
    default: object.FormatText("%d", value); return;
  }
}

void FormatFloat(Cobstring& object, float value) {
  // Durations have no table row, so they must be caught before the lookup, or they would show as a
  // plain number without a unit.
  if (object.dataFormat == kDuration) {
    object.SetText(FormatQuantityWithUnit(LocalTexts(), value).c_str(), false);
    return;
  }
  const FloatFormat& f = FloatFormatOf(object.dataFormat);
  SetNumber(object, static_cast<double>(value) * f.factor, f.money, f.decimals, f.millions, f.suffix, f.rough);
}

}  // namespace

// Zero counts as a value: an integer 0 is formatted and keeps a float or text passed beside it
// from being used. A caller that wants the text shown must pass both kNoInteger and kNoFloat.
void FormatValueWithUnit(Cobstring& object, int32_t integer, float real, const char* text, bool clearIfNone) {
  if (integer != kNoInteger) {
    FormatInteger(object, integer);
  } else if (real != kNoFloat) {  // NaN too: it is a value, and shows as one that is not a number
    FormatFloat(object, real);
  } else if (text != nullptr) {
    object.SetText(text, false);
  } else if (clearIfNone) {
    object.SetText("", false);
  }
}

std::string NumberTextWithSuffix(double value, int decimals, const char* suffix) {
  // This path does not go through SetNumber, so it needs its own test for values that are not
  // finite.
  if (!std::isfinite(value)) return kNotANumberText;
  // The extra char leaves room for the terminator. The result is a std::string, so nothing
  // returned refers to this local buffer.
  char buffer[kNumberTextChars + 1] = {};
  return FormatNumberText(buffer, value, false, decimals, "", false, suffix, false, false);
}
