#include "world/player_slot_sweep.h"

#include <algorithm>
#include <vector>

#include "world/world.h"

namespace {

// The record an id's index entry names, or null.
CRegion* IndexedRecord(CWorld& world, uint32_t id) {
  if (id >= kRegionIdLimit) return nullptr;
  const uint16_t recordIndex = world.regionIdIndex[id];
  return recordIndex == 0 ? nullptr : world.RegionRecordAt(recordIndex);
}

// The records being folded, from the outermost absorber down. A record appears at most once, so
// the depth of the fold is bounded by the region table.
using FoldPath = std::vector<const CRegion*>;

bool OnPath(const FoldPath& path, const CRegion* region) {
  return std::find(path.begin(), path.end(), region) != path.end();
}

void Merge(CWorld& world, uint32_t id, FoldPath& path) {
  if (id >= kRegionIdLimit) return;
  CRegion* absorber = IndexedRecord(world, id);
  if (absorber != nullptr && !OnPath(path, absorber)) {
    path.push_back(absorber);
    for (uint16_t& entry : absorber->absorbedRegionIds) {
      const uint16_t absorbedId = entry;
      // An entry naming the region itself (by the id it was reached through or its own) stays.
      if (absorbedId == 0 || absorbedId == id || absorbedId == absorber->regionId) continue;
      Merge(world, absorbedId, path);
      entry = 0;
      CRegion* absorbed = IndexedRecord(world, absorbedId);
      if (absorbed == nullptr || OnPath(path, absorbed)) continue;
      absorber->AbsorbRegionTotals(*absorbed);
      if ((absorbed->regionFlags & region_flags::kKeepRegion) != 0)
        absorbed->parentRegion = absorber->regionId;
      else
        world.regionIdIndex[absorbedId] = world.regionIdIndex[id];
    }
    path.pop_back();
  }
  world.regionIdPresent[id] = 1;
}

}  // namespace

void MergeAbsorbedRegions(CWorld& world, uint32_t regionId) {
  FoldPath path;
  Merge(world, regionId, path);
}

void SweepPlayerSlotTables(CWorld& world) {
  FoldPath path;
  for (uint32_t id = 0; id < kRegionIdLimit; ++id)
    if (world.regionIdPresent[id] != 0) Merge(world, id, path);
  world.RelinkPlayerRegions();
}
