/*
 * Reads a monotonic millisecond count cut to 32 bits, so it wraps about every 49.7 days.
 */
#include <chrono>

#include "sim/region_ai_state.h"

uint32_t SteadyClockMilliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
