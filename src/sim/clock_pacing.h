#pragma once
// The clock's arithmetic of time: the slot of the day, the tick reports' period and the pause that
// holds a tick to the game speed.
#include <cstdint>

inline constexpr uint32_t kTicksPerDay = 1440;
inline constexpr uint32_t kLongestTickMs = 1000;

// The time-of-day slot (0..11, twelve slots of 120 ticks) with `ticksLeft` (1..1440) ticks left in
// the day: 0 for 1440..1321 left, 11 for 120..1.
constexpr uint8_t TimeOfDaySlot(uint32_t ticksLeft) {
  return static_cast<uint8_t>(11u - (12u * ticksLeft - 1u) / kTicksPerDay);
}

// The period of the tick reports: the setting, kept within 1 .. `tickWindow` - 2. A peer waits for
// the others' reports before it runs a tick more than the window less 2 ahead of them, so reports
// spaced as far apart as that would hold every peer up waiting for a report sent only later.
uint32_t TickReportInterval(uint32_t setting, uint32_t tickWindow);

// The pause after a tick that began at `tickStartMs`, now being `nowMs`, so that the clock runs at
// `speed` ticks per second: what is left of 1000 ÷ speed ms, at most 1,000 ms, and none when 4 ms or
// less are left, when the tick ran late, when the game is paused, or when `unpaced` (the top speed in
// single player with "fastturn"). Signed arithmetic of 64-bit times: a late tick never wraps into a
// long pause.
uint32_t PacingPauseMs(int32_t speed, uint64_t tickStartMs, uint64_t nowMs, bool unpaced);
