/*
 * Checks the calendar: day numbers against dates, month lengths, adding months and years, and the
 * date texts. A date carries both a day number and a year, month and day, and the conversions fill
 * one side from the other, so the tests set one side and check what is worked out for the other.
 * Adding months or years must bring both sides up to date. The month names are global, shared by
 * the text functions, which is why the fixture clears them after each test along with the rounding
 * mode.
 */
#include "data/game_date.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "platform/float_mode.h"

namespace game_date_test {

// The calendar runs under the program's truncating floating-point mode.
class GameDateTest : public testing::Test {
 protected:
  void SetUp() override { platform::SetGameFloatMode(); }
  void TearDown() override {
    std::fesetround(FE_TONEAREST);
    CalendarMonthNames() = MonthNames();
  }
};

TEST_F(GameDateTest, DayNumbersConvertBothWaysAcrossTheGregorianSwitchAndLeapDays) {
  struct Case {
    int year, month, day;
    int32_t dayNumber;
  };
  // 4 October 1582 and 15 October 1582 have consecutive numbers, 2299159 and 2299160, since the
  // days between them do not exist. In the same way 31 December of year -1 is followed directly by
  // 1 January of year 1, as there is no year 0.
  const Case cases[] = {
      {1582, 10, 15, 2299160}, {1582, 10, 4, 2299159}, {2000, 1, 1, 2451544}, {2000, 2, 29, 2451603},
      {2000, 3, 1, 2451604},   {1900, 3, 1, 2415079},  {1500, 2, 29, 2268991}, {1, 1, 1, 1721423},
      {-1, 12, 31, 1721422},   {-4713, 1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateFromYmd(c.year, c.month, c.day).dayNumber, c.dayNumber) << c.year << "-" << c.month << "-" << c.day;
    GameDate back;
    back.dayNumber = c.dayNumber;
    EXPECT_EQ(DayNumberToDate(back), c.year);
    EXPECT_EQ(back.year, c.year);
    EXPECT_EQ(back.month, c.month);
    EXPECT_EQ(back.day, c.day);
  }
}

TEST_F(GameDateTest, EveryDayNumberConvertsToADateAndBack) {
  // The range starts at day 0 in the year -4713 and ends in the year 3227, so it crosses both the
  // missing year and the missing days of 1582.
  for (int32_t dayNumber = 0; dayNumber < 2900000; ++dayNumber) {
    GameDate date;
    date.dayNumber = dayNumber;
    DayNumberToDate(date);
    ASSERT_NE(date.year, 0) << dayNumber;
    ASSERT_GE(date.day, 1) << dayNumber;
    ASSERT_LE(date.day, DaysInMonth(date)) << dayNumber;
    const int32_t original = date.dayNumber;
    // The number is overwritten so that the way back has to compute it from year, month and day
    // and cannot pass on the old value.
    date.dayNumber = -1;
    DateToDayNumber(date);
    ASSERT_EQ(date.dayNumber, original) << date.year << "-" << int{date.month} << "-" << int{date.day};
  }
}

TEST_F(GameDateTest, DaysInMonthFollowsTheLeapYearRules) {
  // 2000 is divisible by 400 and keeps its leap day, 1900 is divisible by 100 alone and does not.
  // 1500 lies before the switch of 1582, when each fourth year was a leap year.
  EXPECT_EQ(DaysInMonth(DateFromYmd(2000, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1900, 2, 1)), 28);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1500, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1996, 2, 1)), 29);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1997, 2, 1)), 28);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1997, 4, 1)), 30);
  EXPECT_EQ(DaysInMonth(DateFromYmd(1997, 12, 1)), 31);
}

TEST_F(GameDateTest, AddingMonthsCarriesIntoTheYearWithoutOverflowingTheMonth) {
  struct Case {
    int year, month, months, wantYear, wantMonth;
  };
  // November 1990 and 14 months: 11 + 14 = 25, which is two full years and January 1992. December
  // and 255 months make 267, which no longer fits in eight bits; the right result is March 2012.
  const Case cases[] = {
      {1990, 11, 14, 1992, 1}, {1990, 1, 0, 1990, 1},     {1990, 12, 12, 1991, 12},
      {1990, 1, 11, 1990, 12}, {1990, 12, 255, 2012, 3}, {-1, 12, 1, 1, 1},
  };
  for (const Case& c : cases) {
    GameDate date = DateFromYmd(c.year, c.month, 15);
    AddMonthsToDate(date, static_cast<uint8_t>(c.months));
    EXPECT_EQ(date.year, c.wantYear) << c.year << "-" << c.month << " + " << c.months;
    EXPECT_EQ(date.month, c.wantMonth) << c.year << "-" << c.month << " + " << c.months;
    EXPECT_EQ(date.day, 15);
    EXPECT_EQ(date.dayNumber, DateFromYmd(c.wantYear, c.wantMonth, 15).dayNumber);
  }
}

TEST_F(GameDateTest, AddingYearsKeepsMonthAndDayAndSkipsYearZero) {
  struct Case {
    int year, years, wantYear;
  };
  // The step over year 0 counts as no year: from -3, five years lead through -2, -1, 1 and 2 to 3.
  const Case cases[] = {{1985, 10, 1995}, {1985, -5, 1980}, {1985, 0, 1985}, {-1, 1, 1}, {1, -1, -1}, {-3, 5, 3}};
  for (const Case& c : cases) {
    GameDate date = DateFromYmd(c.year, 3, 3);
    AddYearsToDate(date, c.years);
    EXPECT_EQ(date.year, c.wantYear) << c.year << " + " << c.years;
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 3);
    EXPECT_EQ(date.dayNumber, DateFromYmd(c.wantYear, 3, 3).dayNumber);
  }
}

TEST_F(GameDateTest, DateTextsWithMonthNames) {
  MonthNames& names = CalendarMonthNames();
  names.longNames = {"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"};
  names.shortNames = {"Jan.", "Feb.", "March", "Apr.", "May", "June", "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
  const GameDate date = DateFromYmd(1985, 3, 3);

  char buffer[32];
  // The result is the number of characters without the terminator, and the month is cut to three
  // letters.
  EXPECT_EQ(FormatShortDate(date, buffer, sizeof buffer), 11);
  EXPECT_STREQ(buffer, "Mar 3, 1985");
  EXPECT_EQ(FormatShortDateStatic(date), "Mar 3, 1985");
  EXPECT_EQ(FormatLongDate(date), "March 3, 1985");
  EXPECT_EQ(FormatNumericDate(date), "3/3/1985");
  EXPECT_EQ(MonthName(date), "March");

  char small[6];
  // Six bytes hold five characters and the terminator. The text is cut to fit, and the result
  // counts what was stored, not the full 11.
  EXPECT_EQ(FormatShortDate(date, small, sizeof small), 5);
  EXPECT_STREQ(small, "Mar 3");
}

TEST_F(GameDateTest, DateTextsWithoutMonthNames) {
  const GameDate date = DateFromYmd(1985, 3, 3);
  // An empty name leaves the blank that follows it, so the text starts with a space. The numeric
  // form needs no names.
  EXPECT_EQ(FormatShortDateStatic(date), " 3, 1985");
  EXPECT_EQ(FormatLongDate(date), " 3, 1985");
  EXPECT_EQ(FormatNumericDate(date), "3/3/1985");

  GameDate noMonth = date;
  // Month 13 lies outside the twelve names, so it must give an empty name and 0 days instead of
  // reading past the tables.
  noMonth.month = 13;
  EXPECT_EQ(MonthName(noMonth), "");
  EXPECT_EQ(DaysInMonth(noMonth), 0);
}

}  // namespace game_date_test
