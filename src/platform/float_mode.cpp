#include "platform/float_mode.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform {
namespace {

#if defined(__SSE__)
// MXCSR: every exception masked (0x1F80), rounding toward zero (0x6000), no flush-to-zero (0x8000)
// and no denormals-are-zero (0x0040). The low six bits are sticky status flags, not mode.
constexpr uint32_t kStatusFlags = 0x003F;
constexpr uint32_t kGameControl = 0x7F80;
#endif

}  // namespace

void SetGameFloatMode() {
  std::fesetround(FE_TOWARDZERO);
#if defined(__SSE__)
  // A library may have switched on flush-to-zero or unmasked an exception; both change results.
  _mm_setcsr((_mm_getcsr() & kStatusFlags) | kGameControl);
#endif
}

int CurrentFloatMode() {
#if defined(__SSE__)
  // The x87 rounding (long double) and the SSE control bits together.
  return (std::fegetround() << 16) | static_cast<int>(_mm_getcsr() & ~kStatusFlags & 0xFFFF);
#else
  return std::fegetround();
#endif
}

bool IsGameFloatMode() {
#if defined(__SSE__)
  return CurrentFloatMode() == ((FE_TOWARDZERO << 16) | static_cast<int>(kGameControl));
#else
  return std::fegetround() == FE_TOWARDZERO;
#endif
}

int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return INT32_MAX;
  if (value <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

uint32_t TruncateToUint32(double value) {
  if (std::isnan(value) || value <= -1.0) return 0;
  if (value >= 4294967296.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

}  // namespace platform
