/*
 * Decides which units of a hex the local player may see and counts them. Both visibility overloads
 * end in one test on a snapshot, so the count takes flags, owner and fog from the same read of a
 * unit.
 */
#include "screens/hex_units_seen.h"

#include <mutex>

#include "mapview/unit_draw_fields.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr uint8_t kUnitOccupancyBits = 0x0F;  // a unit of category 0..3 stands on the hex

}  // namespace

bool VisibleToLocal(const CWorld& world, const unit_draw::Snapshot& unit) {
  const CRegion* local = world.localRegion;
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0 || local == nullptr) return true;
  return !unit_draw::HiddenByFog(unit, local->regionNumber, local->confirmed.sharingSet30.LoadShared());
}

bool VisibleToLocal(const CWorld& world, const CUnitList& unit) { return VisibleToLocal(world, unit_draw::Read(unit)); }

int CountStandingUnitsSeen(CWorld& world, uint32_t cell, int owner) {
  const HexCell* hex = world.map.Cell(cell);
  // Tested before the lock is taken: a hex without a unit of category 0..3 returns 0 without a
  // walk.
  if (hex == nullptr || (hex->LoadOccupancy() & kUnitOccupancyBits) == 0) return 0;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  int count = 0;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const unit_draw::Snapshot seen = unit_draw::Read(unit);
    if (!seen.Live() || unit_draw::Placed(seen.flags) || unit_draw::Carried(seen.flags)) return true;
    // A negative owner counts the units of every region; the fog test still applies to them.
    if ((owner < 0 || seen.owner == owner) && VisibleToLocal(world, seen)) ++count;
    return true;
  });
  return count;
}
