#pragma once
// The regions' effect factors: for every player slot 128 multipliers indexed by technology effect
// code (1..127; entry 0 is unused and stays 1.0). Recomputed from what each region knows after a
// load and each day, so every machine holds the same factors; never stored.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

inline constexpr size_t kRegionFactorCount = 128;
using RegionFactorRow = std::array<float, kRegionFactorCount>;

// The factor of a region's ground units' consumption (category 0), which their range rests on.
inline constexpr size_t kLandConsumptionFactor = 117;
// The factor of the rate at which a region builds its units.
inline constexpr size_t kUnitProductionFactor = 116;

class RegionFactorTable {
 public:
  RegionFactorTable();
  // Every factor of every slot back to 1.0. Only the rows handed out for change since the last
  // reset can differ from 1.0, so only they are filled: a day's reset costs the slots in play, not
  // all 256.
  void Reset();
  // The row of a player slot (0..255).
  RegionFactorRow& Row(int slot) {
    const size_t at = static_cast<size_t>(slot);
    RegionFactorRow& row = rows_.at(at);
    rowsHandedOut_ = std::max(rowsHandedOut_, at + 1);
    return row;
  }
  const RegionFactorRow& Row(int slot) const { return rows_.at(static_cast<size_t>(slot)); }

 private:
  std::vector<RegionFactorRow> rows_;
  size_t rowsHandedOut_;  // rows below this may have been changed since the last reset
};
