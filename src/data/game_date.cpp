/*
 * Converts between calendar dates and a running day number, and turns dates into text. The year,
 * month and day fields and dayNumber are stored side by side, so whoever changes one side must
 * call the matching conversion; the month and year additions do so themselves. The name texts read
 * the shared month lists, which stay empty until the localised texts are loaded.
 */
#include "data/game_date.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kDaysPerMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Truncation toward zero of values that the calendar keeps far inside the 64-bit range.
int64_t Trunc(double value) { return static_cast<int64_t>(value); }

// Year numbers skip 0; the arithmetic counts 1 BC as year 0.
int AstronomicalYear(int year) { return year < 0 ? year + 1 : year; }

// -1 marks a month outside 1 to 12; the name lookup and DaysInMonth both test for it before
// indexing.
int MonthIndex(const GameDate& date) { return date.month >= 1 && date.month <= 12 ? date.month - 1 : -1; }

const std::string& NameOf(const std::array<std::string, 12>& names, const GameDate& date) {
  // The result is a reference, so the empty name has to be an object that outlives the call.
  static const std::string kNone;
  const int index = MonthIndex(date);
  return index < 0 ? kNone : names[static_cast<size_t>(index)];
}

}  // namespace

bool GameDate::IsLeapYear(const GameDate& date) {
  const int year = date.year;
  // 1900 is not a leap year and 2000 is; 1500, under the older rule, is one.
  if (year >= 1582) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year % 4 == 0;
}

void DateToDayNumber(GameDate& date) {
  int64_t y = AstronomicalYear(date.year);
  int64_t m = date.month;
  const int64_t d = date.day;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  int64_t b = 0;
  // Compares the date as one number, year, month, day. 15 October 1582 gives b = 2 - 15 + 3 = -10,
  // so its day number, 2299160, directly follows 2299159 for 4 October. January 1583 has become
  // 15821301 here and still falls after the switch.
  if ((y * 100 + m) * 100 + d >= 15821015) {
    const int64_t a = y / 100;
    b = 2 - a + a / 4;
  }
  // The factor 30.6001 in place of 30.6 keeps a product that should be whole from being truncated
  // one too low.
  const int64_t days = Trunc(365.25 * static_cast<double>(y)) + Trunc(30.6001 * static_cast<double>(m + 1)) + d +
                       1720994 + b;
  date.dayNumber = static_cast<int32_t>(days);
}

GameDate DateFromYmd(int year, int month, int day) {
  GameDate date;
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(day);
  DateToDayNumber(date);
  return date;
}

int DayNumberToDate(GameDate& date) {
  // Adding 1 restores the Julian day number, so 2299161 below is 15 October 1582.
  int64_t j = static_cast<int64_t>(date.dayNumber) + 1;
  if (j >= 2299161) {
    const int64_t alpha = Trunc((static_cast<double>(j) - 1867216.25) / 36524.25);
    j = j + 1 + alpha - alpha / 4;
  }
  // 1721423 is 31 December of 1 BC. Up to that day the offset is 366 days smaller, which makes the
  // year come out as -1 instead of 0.
  const int64_t b = j > 1721423 ? j + 1524 : j + 1158;
  const int64_t c = Trunc((static_cast<double>(b) - 122.1) / 365.25);
  const int64_t e0 = Trunc(365.25 * static_cast<double>(c));
  const int64_t e = Trunc(static_cast<double>(b - e0) / 30.6001);
  const int64_t month = e < 14 ? e - 1 : e - 13;
  const int64_t year = month > 2 ? c - 4716 : c - 4715;
  date.day = static_cast<uint8_t>(b - e0 - Trunc(30.6001 * static_cast<double>(e)));
  date.month = static_cast<uint8_t>(month);
  date.year = static_cast<int16_t>(year);
  return date.year;
}

void AddMonthsToDate(GameDate& date, uint8_t months) {
  int month = date.month + months;
  int year = date.year;
  if (month > 12) {
    // Taking 1 off first keeps December in its year: month 11 plus 3 is 14, giving February of the
    // next year, while 12 plus 12 is 24, giving December of the next year.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    if (date.year < 0 && year >= 0) year += 1;  // passing from 1 BC to AD 1 skips year 0
  }
  date.month = static_cast<uint8_t>(month);
  date.year = static_cast<int16_t>(year);
  DateToDayNumber(date);
}

void AddYearsToDate(GameDate& date, int years) {
  int year = date.year + years;
  // Both tests use the old year, so -1 plus 1 gives 1, and 1 minus 1 gives -1.
  if (date.year < 0 && year >= 0) year += 1;  // passing from 1 BC to AD 1 skips year 0
  if (date.year > 0 && year <= 0) year -= 1;
  date.year = static_cast<int16_t>(std::clamp(year, -32767, 32767));
  DateToDayNumber(date);
}

int DaysInMonth(const GameDate& date) {
  const int index = MonthIndex(date);
  // A month out of range has 0 days.
  if (index < 0) return 0;
  return kDaysPerMonth[index + 1] + (date.month == 2 && GameDate::IsLeapYear(date) ? 1 : 0);
}

MonthNames& CalendarMonthNames() {
  static MonthNames names;
  return names;
}

const std::string& MonthName(const GameDate& date) { return NameOf(CalendarMonthNames().shortNames, date); }

int FormatShortDate(const GameDate& date, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const int length = std::snprintf(buffer, size, "%.3s %d, %d", MonthName(date).c_str(), date.day, date.year);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // snprintf returns the length the full text needs. For "Mar 3, 1985", 11 characters, in a buffer
  // of 8 bytes, the result is 7, the length that fitted.
  return static_cast<size_t>(length) < size ? length : static_cast<int>(size - 1);
}

std::string FormatShortDateStatic(const GameDate& date) {
  char text[64];
  const int length = FormatShortDate(date, text, sizeof text);
  return std::string(text, static_cast<size_t>(length));
}

std::string FormatLongDate(const GameDate& date) {
  return NameOf(CalendarMonthNames().longNames, date) + " " + std::to_string(date.day) + ", " +
         std::to_string(date.year);
}

std::string FormatNumericDate(const GameDate& date) {
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}
