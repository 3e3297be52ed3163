#pragma once
// A calendar date with the time of day, as game and map files store it (12 bytes).
#include <cstddef>
#include <cstdint>

struct StoredDateTime {
  uint32_t dayNumber;      // 0: the Julian day number minus 1
  int16_t year;            // 4
  uint8_t month;           // 6: 1..12
  uint8_t day;             // 7: 1..31
  uint8_t hour;            // 8
  uint8_t minute;          // 9
  uint16_t milliseconds;   // 10: within the minute (second x 1,000 + milliseconds)
};
static_assert(sizeof(StoredDateTime) == 12);
static_assert(offsetof(StoredDateTime, year) == 4);
static_assert(offsetof(StoredDateTime, milliseconds) == 10);

// The local date and time of day now.
StoredDateTime LocalDateTimeNow();
