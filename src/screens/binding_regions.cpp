/*
 * Finds the region record behind a hex, a unit, a news item or a subject region by reading a
 * region number from it and looking that up in the world's player slots, with null when there is
 * nothing to read.
 */
#include "screens/binding_regions.h"

#include "units/capture_context.h"
#include "units/unit_shared_reads.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace binding_regions {

int LocalNumber(const CWorld& world) { return world.localRegion != nullptr ? world.localRegion->regionNumber : 0; }

CRegion* Overlord(CWorld& world, int number) {
  const int parent = ParentRegionOf(world, number);
  // With local region 1, a region under parent 2 gives region 2, and one under parent 1 or 0 gives
  // null.
  return parent != 0 && parent != LocalNumber(world) ? world.PlayerRegion(parent) : nullptr;
}

CRegion* CellOwner(CWorld& world, const HexCell* cell, bool second) {
  if (cell == nullptr) return nullptr;
  return world.PlayerRegion(second ? cell->LoadSecondRegion() : cell->LoadOwner());
}

CRegion* UnitHexOwner(CWorld& world, const CUnitList& unit, bool destination, bool& missing) {
  uint32_t position = unit_reads::Position(unit);
  if (destination) {
    const uint32_t target = unit_reads::WorkingOrderWord(unit, 3);
    if (target != 0) position = target;
  }
  const HexCell* cell = world.map.CellAt(position);
  if (cell == nullptr) return nullptr;
  CRegion* owner = world.PlayerRegion(cell->LoadOwner());
  // Written only once a cell is found, so callers must set it to false beforehand.
  missing = owner == nullptr;
  return owner;
}

CRegion* NewsRegion(CWorld& world, const CNewsList* news, int which) {
  if (news == nullptr) return nullptr;
  switch (which) {
    case 0: return world.PlayerRegion(news->rec.sourceRegion);
    case 1: return world.PlayerRegion(news->rec.subject);
    default: {
      // A number that GetRegions leaves unset is looked up as slot 0.
      int first = 0, second = 0;
      news->GetRegions(world, &first, &second);
      return world.PlayerRegion(which == 2 ? first : second);
    }
  }
}

}  // namespace binding_regions
