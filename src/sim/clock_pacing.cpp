/*
 * Bounds the report period and works out the rest after a tick.
 */
#include "sim/clock_pacing.h"

#include <algorithm>

namespace {
constexpr int64_t kShortestPauseMs = 5;
}  // namespace

uint32_t TickReportInterval(uint32_t setting, uint32_t tickWindow) {
  // Windows of 3 or less give 1, so the unsigned subtraction cannot wrap.
  const uint32_t longest = tickWindow > 3 ? tickWindow - 2 : 1;
  return std::clamp<uint32_t>(setting, 1, longest);
}

uint32_t PacingPauseMs(int32_t speed, uint64_t tickStartMs, uint64_t nowMs, bool unpaced) {
  if (unpaced || speed <= 0) return 0;
  const int64_t aim = static_cast<int64_t>(kLongestTickMs) / speed;
  // At speed 10 the aim is 100 ms: a tick begun at 5,000 rests 70 ms at 5,030 and none at 5,097.
  const int64_t left =
      std::min<int64_t>(aim + static_cast<int64_t>(tickStartMs) - static_cast<int64_t>(nowMs), kLongestTickMs);
  return left >= kShortestPauseMs ? static_cast<uint32_t>(left) : 0;
}
