// The fog-of-war pass: the local region sees its own hexes as far as their sight class reaches, and
// every unit is rated for the AI again; a loaded game seeds the sight alone.
#include "sim/fog_of_war_pass.h"

#include <algorithm>

#include "sim/unit_ai_evaluation.h"
#include "units/threat_map.h"
#include "world/own_ground_sight.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr uint32_t kOrderSuspendedBit = 0x1;

bool IsRated(const CUnitList& unit) {
  return (unit.rec.flags & unit_flags::kDead) == 0 && unit.rec.typeNumber != 0 &&
         (unit.rec.confirmedOrders.word[15] & kOrderSuspendedBit) == 0 && unit.rec.carrier == 0;
}

}  // namespace

void SeedSightGrid(CWorld& world) {
  world.fogOfWarHexes.clear();
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0) return;
  world.fogOfWarHexes.assign(world.map.CellCount(), 0);
  const int local = world.localRegion != nullptr ? world.localRegion->regionNumber : -1;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    if (hex.LoadOwner() == local) world.fogOfWarHexes[cell] = OwnGroundSight(hex);
  }
}

void EvaluateAllUnitsForAi(CWorld& world) {
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0) return;
  SeedSightGrid(world);
  world.ForEachUnit([&](CUnitList& unit) {
    if (IsRated(unit)) PaintThreatMap(world, unit);
    return true;
  });
  world.ForEachUnit([&](CUnitList& unit) {
    if (IsRated(unit)) EvaluateUnitForAi(world, unit);
    return true;
  });
}
