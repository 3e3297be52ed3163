#pragma once
// The regions' world support, by region number (entry 0 stays 0), with the previous update's values,
// and the leading region (0 = none) that the end-of-game check of a timed game crowns.
#include <array>
#include <cstdint>

struct WorldSupport {
  std::array<float, 256> value{};
  std::array<float, 256> share{};
  std::array<uint32_t, 256> rank{};
  std::array<float, 256> previousValue{};
  std::array<float, 256> previousShare{};
  std::array<uint32_t, 256> previousRank{};
  uint32_t leadingRegion = 0;
};

class CWorld;
// Recomputes the support values, shares and ranks and the leading region from the regions' ratings
// and relations.
void UpdateWorldSupport(CWorld& world);
