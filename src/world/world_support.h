#pragma once
// The world's support for each region: every active region's people give their support to the
// regions they favour, in proportion to their reference population. Each day's update keeps the
// previous day's values beside the current ones; the leading region decides a timed victory.
#include <array>
#include <cstdint>

class CWorld;

struct WorldSupport {
  static constexpr int kRegions = 256;  // by region number; entry 0 stays 0
  std::array<float, kRegions> value{};
  std::array<float, kRegions> share{};
  std::array<uint32_t, kRegions> rank{};
  std::array<float, kRegions> previousValue{};
  std::array<float, kRegions> previousShare{};
  std::array<uint32_t, kRegions> previousRank{};
  uint32_t leadingRegion = 0;  // 0 = none
};

// Recomputes the support values, shares and ranks of regions 1..N from the confirmed state.
void UpdateWorldSupport(CWorld& world);
