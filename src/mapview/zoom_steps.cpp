#include "mapview/zoom_steps.h"

#include <algorithm>
#include <cmath>

uint32_t FrameDelay(uint32_t previousTick, uint32_t tick) { return std::min(tick - previousTick, kLongestFrameMs); }

void StepZoomTarget(ZoomMotion& motion, uint32_t dtMs) {
  if (motion.target == 0.0f) return;
  float d = motion.target - motion.zoom;
  if (dtMs < 250) d *= static_cast<float>(dtMs) * 0.004f;
  // The last step lands on the target itself: where a zoom came to rest would otherwise depend on
  // the frames' timing, and with it which hex lies under a given point of the screen.
  if (std::fabs(motion.zoom - motion.target) < 0.001f) {
    d = motion.target - motion.zoom;
    motion.target = 0.0f;
  }
  motion.zoom = std::max(std::min(motion.zoom + d, motion.maximum), motion.minimum);
}

void StepWheelImpulse(ZoomMotion& motion, uint32_t dtMs, float multFactor, float wheelFactor) {
  if (motion.impulse == 0.0f) return;
  const float magnitude = std::fabs(motion.impulse);
  float step = static_cast<float>(dtMs) * multFactor;
  if (motion.impulse < 0.0f) step = -step;
  if (magnitude > multFactor * 100.0f) {
    step *= magnitude / (multFactor * 100.0f);
  } else if (std::fabs(step) > magnitude) {
    step /= 16.0f;
  }
  if (std::fabs(step) > magnitude) step = motion.impulse;
  motion.impulse -= step;
  const float scale = motion.zoom > 1.0f ? std::sqrt(motion.zoom) : motion.zoom;
  if (wheelFactor != 0.0f) motion.zoom -= scale * step / wheelFactor;
  motion.zoom = std::max(std::min(motion.zoom, motion.maximum), motion.minimum);
  motion.target = 0.0f;
}
