#pragma once
// Arithmetic of the daily economy that every machine must compute alike: fractional powers as chains
// of square roots (correctly rounded on every machine), fixed multiplications for x^4, and divisions
// that never hand a NaN or an infinity to a record. Powers of ten: PowerOfTen (sim/power_of_ten.h).
#include <algorithm>
#include <cmath>

namespace economy {

inline constexpr float kDayFactor = 0.002739726f;  // per-year rates are applied per day

// The square root of a value that play may bring below 0: 0 there (never NaN).
inline float Sqrt(float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }
// x^(1/4) and x^(1/8) as square-root chains.
inline float Root4(float x) { return Sqrt(Sqrt(x)); }
inline float Root8(float x) { return Sqrt(Sqrt(Sqrt(x))); }
// x^4 as two fixed multiplications.
inline float Pow4(float x) {
  const float square = x * x;
  return square * square;
}

// num / den, or `fallback` when the divisor is 0 or the quotient is not finite.
inline float Divide(float num, float den, float fallback) {
  if (den == 0.0f) return fallback;
  const float q = num / den;
  return std::isfinite(q) ? q : fallback;
}

// A value that is kept only while finite.
inline float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace economy
