/*
 * Checks the text that FormatValueWithUnit puts on a screen object for a display format and an
 * integer, a float, a ready text or no value, and calls NumberTextWithSuffix directly for the
 * suffix cases. The fixture replaces shared month names and words with known English ones, so
 * expected strings don't depend on loaded data. Its helper sets the format, runs the formatter on
 * one object and reads the text back. That object keeps its text between calls within a test,
 * which the test for missing values relies on.
 */
#include "screens/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/game_date.h"
#include "data/localized_texts.h"
#include "gui/ob_text.h"
#include "screens/display_call.h"

namespace value_format_test {

using namespace display_format;

// Month names and the words of durations and ordinals, put back as they were afterwards.
class ValueFormat : public testing::Test {
 protected:
  // The copies are taken in the initializer list, before the body overwrites the shared tables.
  // The month tables count from zero, so index 2 is March, while DateFromYmd takes 3 for it.
  ValueFormat() : savedTexts_(LocalTexts()), savedMonths_(CalendarMonthNames()) {
    CalendarMonthNames().longNames[2] = "March";
    CalendarMonthNames().shortNames[2] = "Mar";
    LocalTexts().datedays = {"day", "days"};
    LocalTexts().dateyears = {"year", "years"};
    LocalTexts().numsuffix = {"th", "st", "nd", "rd", "th"};
    object.text.length = 40;
  }
  ~ValueFormat() override {
    LocalTexts() = savedTexts_;
    CalendarMonthNames() = savedMonths_;
  }

  // Leaving out the last two arguments means no ready text and no clearing. The result is whatever
  // the object holds after the call, including older text if the formatter left it alone.
  std::string Shown(int32_t format, int32_t integer, float real, const char* text = nullptr, bool clear = false) {
    object.dataFormat = format;
    FormatValueWithUnit(object, integer, real, text, clear);
    return object.GetText();
  }

  // GoogleTest builds a new fixture for each test, so text left here never reaches the next one.
  Cobstring object;

 private:
  // Held by value: a reference would follow the constructor's changes and leave the destructor
  // nothing to restore.
  LocalizedTexts savedTexts_;
  MonthNames savedMonths_;
};

const int32_t kThirdOfMarch1985 = DateFromYmd(1985, 3, 3).dayNumber;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST_F(ValueFormat, EachDisplayFormatWordsItsValue) {
  struct Row {
    int32_t format;
    int32_t integer;
    float real;
    const char* expected;
  };
  // Durations come out one day longer than the number given: 10 gives "11 days" and 0 gives "1
  // day". Percent formats scale floats by 100, so 0.256 becomes "26 %", but an integer 5 stays a
  // bare "5". The byte B2 is the superscript two in Latin-1; it stays last in its literal because
  // a hex escape swallows any hex digits after it.
  const Row rows[] = {
      // Floats.
      {kOneDecimal, kNoInteger, 999.96f, "1000.0"},
      {kOneDecimal, kNoInteger, 1234.95f, "1,235"},  // whole from 1,000 on, as the number formatter rounds
      {kPercentOneDecimal, kNoInteger, 0.256f, "25.6 %"},
      {kPercent, kNoInteger, 0.256f, "26 %"},
      {kTwoDecimals, kNoInteger, 3.14159f, "3.14"},
      {kMoneyMillionsDecimals, kNoInteger, 2500000.0f, "$ 2.50 M"},
      {kMoneyMillions, kNoInteger, 2500000.0f, "$ 2.50 M"},
      {kMoney, kNoInteger, 1234.0f, "$ 1,234"},
      {kMillions, kNoInteger, 3000000.0f, "3.00 M"},
      {kRoughMillions, kNoInteger, 3000000.0f, "3 M"},
      {kKilometres, kNoInteger, 12.0f, "12 km"},
      {kDuration, kNoInteger, 10.0f, "11 days"},
      {kDuration, kNoInteger, 800.0f, "2.2 years"},
      {kMoneyRoughMillions, kNoInteger, 500000.0f, "$ < 1 M"},
      {kRoughMillions, kNoInteger, 500000.0f, "< 1 M"},
      {kSpeed, kNoInteger, 40.0f, "40 km/h"},
      {kArea, kNoInteger, 300.0f, "300 km\xB2"},
      {0, kNoInteger, 41.0f, "41"},
      // Integers.
      {kKilometres, 1200, kNoFloat, "1,200 km"},
      {kDuration, 0, kNoFloat, "1 day"},
      {kOrdinal, 22, kNoFloat, "22 nd"},
      {kOrdinal, 12, kNoFloat, "12 th"},
      {kLongDate, kThirdOfMarch1985, kNoFloat, "March 3, 1985"},
      {kMonthAndDay, kThirdOfMarch1985, kNoFloat, "Mar 3"},
      {kShortDate, kThirdOfMarch1985, kNoFloat, "Mar 3, 1985"},
      {kNumericDate, kThirdOfMarch1985, kNoFloat, "3/3/1985"},
      {kSpeed, 40, kNoFloat, "40 km/h"},
      {kArea, 300, kNoFloat, "300 km\xB2"},
      {kYear, kThirdOfMarch1985, kNoFloat, "1985"},
      {kOneDecimal, 1234567, kNoFloat, "1234567"},  // "%d" for a format of floats
      {0, -7, kNoFloat, "-7"},
      // An integer goes before a float.
      {kPercent, 5, 0.5f, "5"},
  };
  for (const Row& row : rows) {
    // A failed EXPECT doesn't stop the loop, so the trace tells which row it came from.
    SCOPED_TRACE(testing::Message() << "format " << row.format << ", " << row.expected);
    EXPECT_EQ(Shown(row.format, row.integer, row.real), row.expected);
  }
}

// NaN and the infinities count as values here: they must give the fixed text, not be treated as a
// missing number that leaves the old text standing.
TEST_F(ValueFormat, NumbersThatAreNotFiniteShowADefinedText) {
  for (const int32_t format : {kOneDecimal, kPercent, kMoneyMillionsDecimals, kRoughMillions, kDuration, kArea, 0}) {
    for (const float value : {kNaN, kInfinity, -kInfinity}) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", " << value);
      EXPECT_EQ(Shown(format, kNoInteger, value), kNotANumberText);
    }
  }
  // The fixed text comes back without the suffix.
  EXPECT_EQ(NumberTextWithSuffix(std::nan(""), 1, " %"), kNotANumberText);
}

// The calls build on each other, so their order matters. The object holds "given" when the
// clearing call runs, which is what makes the empty result meaningful.
TEST_F(ValueFormat, NoValueKeepsTheTextUnlessToldToClearIt) {
  object.SetText("typed", false);
  EXPECT_EQ(Shown(kMoney, kNoInteger, kNoFloat), "typed");
  EXPECT_EQ(Shown(kMoney, kNoInteger, kNoFloat, "given"), "given");
  EXPECT_EQ(Shown(kMoney, kNoInteger, kNoFloat, nullptr, true), "");
  // A text goes before the clear flag.
  EXPECT_EQ(Shown(kMoney, kNoInteger, kNoFloat, "again", true), "again");
}

TEST_F(ValueFormat, ANumberTextIsNeverAFormatAgain) {
  // Passed to a printf-style call as the format, these strings would make it look for arguments
  // that don't exist, and %n would even write through one.
  EXPECT_EQ(NumberTextWithSuffix(25.6, 1, " %"), "25.6 %");
  // Whatever the suffix holds (a translator's "%"), it comes out as it stands.
  EXPECT_EQ(NumberTextWithSuffix(7.0, 0, " %s%n%d %"), "7 %s%n%d %");
  // A text handed on is shown, not read as a format.
  EXPECT_EQ(Shown(kPercent, kNoInteger, kNoFloat, "50 %d %s %n"), "50 %d %s %n");
}

TEST_F(ValueFormat, DayNumbersFarOutsideTheCalendarStillGiveADateText) {
  for (const int32_t format : {kLongDate, kMonthAndDay, kShortDate, kNumericDate, kYear, kDuration, kOrdinal}) {
    // kNoInteger itself means no value, so its neighbour one below is the closest number that
    // still has to be formatted.
    for (const int32_t day : {INT32_MIN, -1, 0, kNoInteger - 1}) {
      SCOPED_TRACE(testing::Message() << "format " << format << ", day " << day);
      EXPECT_FALSE(Shown(format, day, kNoFloat).empty());
    }
  }
}

}  // namespace value_format_test
