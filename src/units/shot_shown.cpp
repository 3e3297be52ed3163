/*
 * Turns a shot into two drawing points, each a unit's hex with its drawing offsets, or into
 * nothing.
 */
#include "units/shot_shown.h"

#include "units/unit_loss_shown.h"
#include "units/unit_motion_fields.h"
#include "world/unit.h"

std::optional<ShotShown> SeenShot(const CWorld& world, const CUnitList& attacker, const CUnitList& target) {
  // One seen side is enough; both ends are then filled in.
  if (!LocalPlayerSeesLoss(world, attacker) && !LocalPlayerSeesLoss(world, target)) return std::nullopt;
  return ShotShown{.fromHex = attacker.Position(),
                   .fromOffsetX = DrawOffsetX(attacker.rec),
                   .fromOffsetY = DrawOffsetY(attacker.rec),
                   .toHex = target.Position(),
                   .toOffsetX = DrawOffsetX(target.rec),
                   .toOffsetY = DrawOffsetY(target.rec)};
}
