#pragma once
// The game calendar: day numbers (the Julian day number minus 1) to year, month and day and back,
// with the switch from the Julian to the Gregorian calendar on 15 October 1582, month addition and
// the date texts with the localised month names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct GameDate {
  int32_t dayNumber = 0;  // 1 January 2000 is 2,451,544
  int16_t year = 0;       // no year 0: the year before 1 is -1
  uint8_t month = 0;      // 1 to 12
  uint8_t day = 0;        // 1 to 31

  // Gregorian rule from 1582 on, every fourth year before.
  static bool IsLeapYear(const GameDate& date);
};
static_assert(sizeof(GameDate) == 8);

// Sets the day number from year, month and day.
void DateToDayNumber(GameDate& date);
// The date of that year, month and day, with its day number.
GameDate DateFromYmd(int year, int month, int day);
// Sets year, month and day from the day number; returns the year.
int DayNumberToDate(GameDate& date);
// Adds whole months, carrying into the year, keeps the day of the month and recomputes the day number.
void AddMonthsToDate(GameDate& date, uint8_t months);
// Adds whole years (there is no year 0), keeps month and day and recomputes the day number.
void AddYearsToDate(GameDate& date, int years);
int DaysInMonth(const GameDate& date);

// The localised month names ("monthsinyearl" and "monthsinyearsh"), filled by the localisation
// loader; empty until then.
struct MonthNames {
  std::array<std::string, 12> longNames;
  std::array<std::string, 12> shortNames;
};
MonthNames& CalendarMonthNames();

// The short name of the date's month (empty for a month outside 1 to 12).
const std::string& MonthName(const GameDate& date);
// "Mar 3, 1985": the short month name cut to three characters, the day and the year, into a buffer
// of `size` bytes; returns the length of the text (cut to fit).
int FormatShortDate(const GameDate& date, char* buffer, size_t size);
std::string FormatShortDateStatic(const GameDate& date);
// "March 3, 1985".
std::string FormatLongDate(const GameDate& date);
// "3/3/1985": month, day and year.
std::string FormatNumericDate(const GameDate& date);
