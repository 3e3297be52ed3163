#include "gui/frame_rate.h"

#include <algorithm>

bool FrameRateCounter::CountFrame(uint32_t tick) {
  if (++frameCounter < kFramesPerMeasurement) return false;
  // Ticks wrap; a difference past half the range is the clock running backwards.
  const uint32_t elapsed = tick - measurementTick;
  const uint32_t milliseconds = elapsed > 0x7FFFFFFFu ? 1u : std::max(elapsed, 1u);
  framesPerSecond = static_cast<float>(kFramesPerMeasurement * 1000u) / static_cast<float>(milliseconds);
  frameCounter = 0;
  measurementTick = tick;
  return true;
}
