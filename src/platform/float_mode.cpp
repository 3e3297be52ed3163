#include "platform/float_mode.h"

#include <cfenv>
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

}  // namespace platform
