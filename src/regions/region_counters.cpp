// The counters that combat and changes of territory feed, and the region's rank by a field.
#include <algorithm>

#include "world/region.h"
#include "world/world.h"

namespace {
// The third slot of each by-cause group counts every cause.
constexpr int kCauseSlots = 3;
// Of the seven manpower-loss counters, the first three by cause and the day's total at the end.
constexpr int kLossCauseSlots = 3;
constexpr int kTotalLossSlot = 6;
}  // namespace

void CRegion::AddTerritoryChange(int delta, bool countHexes) {
  float* counters = delta < 0 ? territoryLost : territoryGained;
  const float amount = static_cast<float>(delta < 0 ? -static_cast<int64_t>(delta) : delta);
  for (int k = 0; k < kCauseSlots; ++k) counters[k] += amount;
  territoryTotal = std::max<int64_t>(0, static_cast<int64_t>(territoryTotal) + delta);
  dayTerritory = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(dayTerritory) + delta, INT32_MIN, INT32_MAX));
  if (countHexes) {
    hexCount = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(hexCount) + delta, 0, INT32_MAX));
    daySpecialHexes =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(daySpecialHexes) + delta, 0, INT32_MAX));
  }
}

void CRegion::AddUnitLosses(float amount) {
  for (int k = 0; k < kLossCauseSlots; ++k) manpowerLosses[k] += amount;
  manpowerLosses[kTotalLossSlot] += amount;
  popTotalArmy = std::max(0.0f, popTotalArmy - amount);
}

void CRegion::AddCombatTotals(float amount) {
  for (float& total : combatTotals) total += amount;
}

void CRegion::AddCombatCounts(int count) {
  for (float& counter : combatCounts) counter += static_cast<float>(count);
}

void CRegion::AddRemovalCounts(int count) {
  for (float& counter : unitsRemoved) counter += static_cast<float>(count);
}

int CRegion::CountRegionsAbove(CWorld& world, float RegionRecord::*field, bool lowerIsBetter) const {
  return world.CountRegionsAbove(field, this->*field, lowerIsBetter);
}
