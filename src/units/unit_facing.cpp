/*
 * Does the angle arithmetic for turning units and for picking hex directions. Wrapping corrects by
 * a single turn, so inputs must lie less than one turn outside the range.
 */
#include "units/unit_facing.h"

#include <algorithm>

#include "platform/arc_tangent.h"

namespace {

constexpr float kSnap = kPiF / 30.0f;

float Distance(float a, float b) { return a > b ? a - b : b - a; }

}  // namespace

float WrapAngleOnce(float angle) {
  if (angle < 0.0f) return angle + kTwoPiF;
  if (angle >= kTwoPiF) return angle - kTwoPiF;
  return angle;
}

int FacingDirection(float facing) {
  if (facing < kPiF / 6.0f) return 1;
  if (facing < kPiF / 2.0f) return 2;
  if (facing < 5.0f * kPiF / 6.0f) return 5;
  if (facing < 7.0f * kPiF / 6.0f) return 4;
  if (facing < 3.0f * kPiF / 2.0f) return 3;
  if (facing < 11.0f * kPiF / 6.0f) return 0;
  return 1;
}

// Works because the numbers of opposite sectors add up to 5: 1 and 4, 2 and 3, 5 and 0.
int DirectionBehind(float facing) { return 5 - FacingDirection(facing); }

float HeadingOf(float dx, float dy) {
  float heading = platform::ArcTangent2(dx, -dy);
  if (heading < 0.0f) heading += kTwoPiF;
  return heading >= kTwoPiF ? 0.0f : heading;
}

float TurnToward(float angle, float target, float rate) {
  const float gap = Distance(target, angle);
  float step = std::min(rate, gap);
  if (angle > target) step = -step;
  // From 0.1 toward 6.2 the gap is 6.1, so the step is reversed and crosses zero.
  float turned = gap < kPiF ? angle + step : angle - step;
  if (Distance(turned, target) < kSnap) return target;
  return WrapAngleOnce(turned);
}
