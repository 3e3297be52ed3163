#pragma once
// The game's eight default support values, one per government type, that a region without its own
// takes at set-up (half of each is a new region's default budget rate). Stand-in: the table that
// holds them belongs to the game's rules, which are not read yet; until then every type starts
// with full support.
#include <array>

inline const std::array<float, 8>& DefaultGovernmentSupport() {
  static constexpr std::array<float, 8> kSupport{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  return kSupport;
}
