/*
 * Takes one reading of the system clock and splits it into local calendar fields and the
 * milliseconds of the minute.
 */
#include "world/stored_date_time.h"

#include <chrono>
#include <ctime>

#include "data/game_date.h"

StoredDateTime LocalDateTimeNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0.
  const GameDate date = DateFromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  StoredDateTime stamp{};
  stamp.dayNumber = static_cast<uint32_t>(date.dayNumber);
  stamp.year = date.year;
  stamp.month = date.month;
  stamp.day = date.day;
  stamp.hour = static_cast<uint8_t>(local.tm_hour);
  stamp.minute = static_cast<uint8_t>(local.tm_min);
  // Second 59 with 999 ms gives 59,999, which fits 16 bits.
  stamp.milliseconds = static_cast<uint16_t>(local.tm_sec * 1000 + millis);
  return stamp;
}
