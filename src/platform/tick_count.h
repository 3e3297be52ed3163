#pragma once
// The millisecond tick count: a wrapping u32 from a monotonic clock. Tests may inject their own clock.
#include <cstdint>
#include <functional>

namespace platform {

uint32_t GetTickCount();

// Replaces the clock for tests; an empty function restores the monotonic clock.
void SetTickSource(std::function<uint32_t()> source);

// Sleeps the calling thread; 0 yields the processor.
void SleepMs(uint32_t milliseconds);

}  // namespace platform
