/*
 * Raises the local sight grid by the reach of a unit's weapons, one target category at a time,
 * where a range of zero means the type has no weapon for that category.
 */
#include "units/threat_map.h"

#include <array>

#include "units/unit_combat_fields.h"
#include "units/unit_sight.h"
#include "world/spotting_row.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kWeaponCategories = 4;
// The first target kind of each category: the kind a weapon against that category is rated by.
constexpr std::array<int, kWeaponCategories> kFirstKindOfCategory = {0, 3, 6, 7};

}  // namespace

bool HasWeapon(const UnitType& type) {
  for (int category = 0; category < kWeaponCategories; ++category)
    if (WeaponRange(type, category) != 0.0f) return true;
  return false;
}

void PaintThreatMap(CWorld& world, CUnitList& unit) {
  if (!SightGridKept(world)) return;
  // Rearmed before the local player's tests below, because this clock is shared state and must not
  // depend on whose view is being painted.
  RearmThreatClock(unit);
  if (unit.type == nullptr || !LocalPlayerSeesThrough(world, unit) || IsIdleAircraft(unit)) return;
  for (int category = 0; category < kWeaponCategories; ++category) {
    SpottingRow weapon;
    weapon.range = WeaponRange(*unit.type, category);
    // A type with ranges in categories 0 and 2 alone raises the grid twice, rated against kinds 0
    // and 6.
    if (weapon.range == 0.0f) continue;
    weapon.value = AttackRating(*unit.type, kFirstKindOfCategory[static_cast<size_t>(category)]);
    RaiseSightGrid(world, unit, ReachOfSensor(world, unit, weapon));
  }
}
