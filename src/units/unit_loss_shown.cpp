/*
 * Judges whether the local player can witness a unit's loss, then hands the world's port a record
 * of it. That one answer gates both the early return and the sound, so an unseen loss can still
 * show its effect in silence. Both functions only read the world and the unit.
 */
#include "units/unit_loss_shown.h"

#include "units/unit_combat_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_sight.h"
#include "world/game_shell_port.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

bool LocalPlayerSeesLoss(const CWorld& world, const CUnitList& unit) {
  const CRegion* local = world.localRegion;
  if (local == nullptr) return false;
  const int player = local->regionNumber;
  if (unit.rec.owner == player || !SightGridKept(world)) return true;
  const std::optional<uint32_t> index = world.map.CellIndexOf(unit.Position());
  // A position without a cell counts as unseen, since the fog grid and the map cell below are both
  // read by this index.
  if (!index) return false;
  if (world.fogOfWarHexes[*index] != 0) return true;
  const int hexOwner = world.map.Cell(*index)->LoadOwner();
  return (hexOwner != 0 && local->confirmed.sharingSet30.Has(hexOwner)) || unit.rec.spotted.Has(player);
}

void ShowUnitLoss(CWorld& world, const CUnitList& unit, int otherRegion, bool onlyWhenSeen) {
  const bool seen = LocalPlayerSeesLoss(world, unit);
  if (onlyWhenSeen && !seen) return;
  const UnitRecord& rec = unit.rec;
  UnitLossShown loss;
  loss.hex = unit.Position();
  loss.offsetX = DrawOffsetX(rec);
  loss.offsetY = DrawOffsetY(rec);
  loss.sound = seen && unit.type != nullptr ? LossSound(*unit.type) : 0;
  loss.region = rec.owner;
  loss.otherRegion = otherRegion;
  world.Port().ShowUnitLost(loss);
}
