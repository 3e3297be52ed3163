// The scenario's starting relations between regions ("CVPREL").
#include <algorithm>
#include <vector>

#include "regions/region.h"
#include "world/world.h"

namespace {

constexpr int32_t kWarMarker = -1;

// The treaty held both ways in both copies, with the slots whose parent it is (and theirs). Setting
// a treaty in play also has effects; at set-up, before the game starts, only the sets are laid down.
void SetTreatyBothWays(const CWorld& world, CRegion& a, CRegion& b, int slot) {
  std::vector<int> pending{slot};
  while (!pending.empty()) {
    const int current = pending.back();
    pending.pop_back();
    if (a.confirmed.treatySets[current].Has(b.regionNumber)) continue;  // also ends a loop of parents
    for (bool confirmed : {false, true}) {
      a.State(confirmed).treatySets[current].Add(b.regionNumber);
      b.State(confirmed).treatySets[current].Add(a.regionNumber);
    }
    for (size_t row = 1; row < world.treaties.size() && row < static_cast<size_t>(kTreatySlotCount); ++row)
      if (world.treaties[row].parentSlot == current) pending.push_back(static_cast<int>(row));
  }
}

}  // namespace

void CRegion::ApplyRelationDelta(CWorld& world, const RegionRelationRow& row) {
  if (row.values[0] <= 0) return;
  CRegion* other = world.FindRegionById(static_cast<uint32_t>(row.values[0]));
  if (other == nullptr || other == this) return;
  const int target = other->regionNumber;
  opinion[target] += row.factors[0];
  regard[target] += row.factors[1];
  tension[target] = std::max(0.0f, tension[target] + row.factors[2]);
  const int32_t marker = row.values[1];
  if (marker == kWarMarker) {
    for (bool copy : {false, true}) {
      State(copy).warSet.Add(target);
      other->State(copy).warSet.Add(regionNumber);
    }
  } else if (marker > 0 && marker < kTreatySlotCount) {
    SetTreatyBothWays(world, *this, *other, marker);
  }
}
