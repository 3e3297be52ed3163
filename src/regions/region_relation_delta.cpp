// The scenario's starting relations between regions ("CVPREL").
#include <algorithm>

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int32_t kWarMarker = -1;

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
    // Laid down as the game would set the treaty, in both copies, without effects or news.
    for (bool copy : {false, true}) SetTreaty(world, copy, marker, true, target, true, false, true);
    for (bool copy : {false, true}) other->SetTreaty(world, copy, marker, true, regionNumber, true, false, true);
  }
}
