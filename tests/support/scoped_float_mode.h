#pragma once
// The game's floating-point mode on the calling thread for the length of a scope, as the simulation
// thread runs; the thread's mode before it comes back afterwards.
#include <cfenv>

#include "platform/float_mode.h"

class ScopedGameFloatMode {
 public:
  ScopedGameFloatMode() {
    std::fegetenv(&saved_);
    platform::SetGameFloatMode();
  }
  ~ScopedGameFloatMode() { std::fesetenv(&saved_); }
  ScopedGameFloatMode(const ScopedGameFloatMode&) = delete;
  ScopedGameFloatMode& operator=(const ScopedGameFloatMode&) = delete;

 private:
  std::fenv_t saved_;
};
