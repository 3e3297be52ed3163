#include "platform/arc_tangent.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kQuarterPi = 0.785398163f;
constexpr float kTanEighthPi = 0.414213562f;  // tan(pi / 8)

// The arc tangent of 0 <= t <= 1: reduced below tan(pi / 8) by atan(t) = pi/4 + atan((t - 1) / (t + 1)),
// then a series good to the float's last bits there.
float ArcTangentUnit(float t) {
  float offset = 0.0f;
  if (t > kTanEighthPi) {
    t = (t - 1.0f) / (t + 1.0f);
    offset = kQuarterPi;
  }
  const float z = t * t;
  const float series =
      ((((((z * -0.0666666667f + 0.0769230769f) * z - 0.0909090909f) * z + 0.111111111f) * z - 0.142857143f) * z +
        0.2f) *
           z -
       0.333333333f) *
          z * t +
      t;
  return offset + series;
}

}  // namespace

float ArcTangent2(float y, float x) {
  const float ax = x < 0.0f ? -x : x;
  const float ay = y < 0.0f ? -y : y;
  if (ax == 0.0f && ay == 0.0f) return 0.0f;
  // The angle within the first octant, then mirrored into the point's quadrant.
  float angle = ay <= ax ? ArcTangentUnit(ay / ax) : kHalfPi - ArcTangentUnit(ax / ay);
  if (x < 0.0f) angle = kPi - angle;
  return y < 0.0f ? -angle : angle;
}

}  // namespace platform
