#pragma once
// An elected government's term: the next election falls four years after the day given.
#include <cstdint>

#include "data/game_date.h"

inline uint32_t ElectionDayAfterTerm(uint32_t fromDay) {
  constexpr uint8_t kTermMonths = 48;
  GameDate date{};
  date.dayNumber = static_cast<int32_t>(fromDay);
  DayNumberToDate(date);
  AddMonthsToDate(date, kTermMonths);
  return static_cast<uint32_t>(date.dayNumber);
}
