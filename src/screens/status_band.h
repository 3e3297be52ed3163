#pragma once
// A region's standing on one of four measures, in three bands (0 low, 1 middling, 2 high), as the
// region overview words them ("regionoverview").
#include <cstdint>

class CRegion;
class CWorld;

namespace status_measure {
inline constexpr int32_t kTechnologies = 0;  // technologies held against those in play
inline constexpr int32_t kEfficiency = 1;    // "prodefficiency", around 1
inline constexpr int32_t kMilitary = 2;      // the four inputs of the military ratings
inline constexpr int32_t kDebt = 3;          // "nationaldebtgdp", a fraction
}  // namespace status_measure

// The band of `measure`; any other measure gives 1. Technologies: 2 above 2 x (T / 3), 1 from T / 4
// (integer divisions, T the technologies in play); efficiency: 2 above 1.5, 1 from 0.5; military
// s = m + r + 2c + d: 2 above 3.0, 1 from 1.0; debt: 2 above 0.45, 1 from 0.2; else 0. A figure
// that is not a number gives 0.
int GetStatusBand(const CWorld& world, const CRegion& region, int32_t measure);
