#pragma once
// Keys held as a test says, in place of the window's keyboard state.
#include <cstdint>
#include <set>

#include "gui/key_modifiers.h"

class HeldKeys {
 public:
  HeldKeys() {
    SetKeyStateSource([this](uint32_t key) { return keys_.count(key) != 0; });
  }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
  ~HeldKeys() { SetKeyStateSource({}); }

  void Hold(std::initializer_list<uint32_t> keys) { keys_ = keys; }

 private:
  std::set<uint32_t> keys_;
};
