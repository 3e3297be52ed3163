#pragma once
// The animated zoom of the map frame: the zoom moves toward its target (reached in 250 ms), and the
// wheel's accumulated impulse is spent a step per frame. Both keep the zoom within its limits.
#include <cstdint>

inline constexpr uint32_t kLongestFrameMs = 1000;  // a longer pause counts as this

struct ZoomMotion {
  float zoom = 1.0f;
  float target = 0.0f;   // 0: none
  float impulse = 0.0f;  // the wheel's accumulated delta; positive zooms in
  float minimum = 0.0f, maximum = 1.0f;
};

// Milliseconds between two frame ticks (the tick count wraps), at most kLongestFrameMs.
uint32_t FrameDelay(uint32_t previousTick, uint32_t tick);

// One frame toward the target: the whole way from 250 ms on, dt x 0.004 of it before. A zoom within
// 0.001 of its target takes the target itself (within the limits) and the target is dropped.
// Nothing without a target.
void StepZoomTarget(ZoomMotion& motion, uint32_t dtMs);

// One frame of the wheel: a step of dt x multFactor (grown with a large impulse, shrunk to 1/16 when
// it would overshoot a small one), never past the impulse, taken from it and applied as
// zoom -= s x step / wheelFactor (s = sqrt(zoom) above 1, else zoom). The target is dropped.
// Nothing without an impulse.
void StepWheelImpulse(ZoomMotion& motion, uint32_t dtMs, float multFactor, float wheelFactor);
