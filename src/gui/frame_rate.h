#pragma once
// The frame-rate display's measurement: frames are counted in runs of 20, and at the end of each
// run the rate is 20 frames over the run's milliseconds.
#include <cstdint>

struct FrameRateCounter {
  static constexpr uint32_t kFramesPerMeasurement = 20;

  // Counts a frame drawn at `tick`; true when this frame ended a run and the rate was measured.
  // A run that took no measurable time (or that the clock ran backwards over) counts as 1 ms, so
  // the rate stays finite.
  bool CountFrame(uint32_t tick);

  uint32_t frameCounter = 0;  // 0 to 19
  uint32_t measurementTick = 0;
  float framesPerSecond = 0.0f;
};
