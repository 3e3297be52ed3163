/*
 * Turns day and minute counts from the game's start into a leader's age and a calendar date.
 */
#include "world/start_dates.h"

#include "world/game_data_records.h"
#include "world/game_state.h"

namespace {
constexpr int64_t kDaysPerYear = 365;
constexpr uint32_t kMinutesPerDay = 1440;
}  // namespace

int GetYearsSinceStart(const CGameState& state, const LeaderRecord& leader) {
  const int64_t days = static_cast<int64_t>(state.currentDay) - static_cast<int64_t>(state.startDay);
  // Division drops the part year: 364 days add 0, 365 add 1.
  return static_cast<int>(days / kDaysPerYear + leader.baseYear);
}

GameDate GetDateAfterMinutes(const CGameState& state, uint32_t minutes) {
  GameDate date;
  // 1,439 minutes stay on the start day; 1,440 reach the next.
  date.dayNumber = static_cast<int32_t>(state.startDay + minutes / kMinutesPerDay);
  DayNumberToDate(date);
  return date;
}
