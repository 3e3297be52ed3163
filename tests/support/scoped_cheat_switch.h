#pragma once
// The console's cheat switches as a test needs them: on while the object lives, then back as they
// were.
#include <cstdint>

#include "data/game_options.h"

class ScopedCheatSwitch {
 public:
  explicit ScopedCheatSwitch(uint32_t flags, bool on = true) : saved_(Options().flagWordAfter) {
    if (on)
      Options().flagWordAfter |= flags;
    else
      Options().flagWordAfter &= ~flags;
  }
  ~ScopedCheatSwitch() { Options().flagWordAfter = saved_; }
  ScopedCheatSwitch(const ScopedCheatSwitch&) = delete;
  ScopedCheatSwitch& operator=(const ScopedCheatSwitch&) = delete;

 private:
  uint32_t saved_;
};
