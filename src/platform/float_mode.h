#pragma once
// The floating-point mode of every thread that computes game state: rounding toward zero, so that
// all machines of a game compute the same results. Float-to-integer conversions of values out of
// range go through a helper with a defined result.
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace platform {

// Sets truncating rounding on the calling thread.
void SetGameFloatMode();
// True when the calling thread runs in the game's mode.
bool IsGameFloatMode();
// The current mode word of the calling thread (compared by the window procedure to re-impose the mode).
int CurrentFloatMode();

// The game's mode for one computation on a thread of another mode (a posting thread computing what
// the simulation computes too); the thread's own mode is given back at the end.
class ScopedGameFloatMode {
 public:
  ScopedGameFloatMode() {
    std::fegetenv(&saved_);
    SetGameFloatMode();
  }
  ~ScopedGameFloatMode() { std::fesetenv(&saved_); }
  ScopedGameFloatMode(const ScopedGameFloatMode&) = delete;
  ScopedGameFloatMode& operator=(const ScopedGameFloatMode&) = delete;

 private:
  std::fenv_t saved_;
};

// Truncates toward zero; NaN gives 0 and values out of range give the nearest limit. Inline: a unit's
// step converts several coordinates a turn.
inline int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return INT32_MAX;
  if (value <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}
inline uint32_t TruncateToUint32(double value) {
  if (std::isnan(value) || value <= -1.0) return 0;
  if (value >= 4294967296.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

}  // namespace platform
