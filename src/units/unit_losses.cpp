#include "units/unit_losses.h"

#include <algorithm>
#include <mutex>

#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr float kFacilityManpowerSaved = 0.9f;  // a facility's people mostly get away
constexpr float kAttachedFloor = 1.0f;          // an attached pool keeps at least one element

// A facility's people who get away go back to the owner's reserve.
void ReturnToReservePool(CWorld& world, int owner, float manpower) {
  CRegion* region = world.PlayerRegion(owner);
  if (region == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  region->popMinReserve += manpower;
}

// The units the unit carries share its loss: attached pools in proportion down to one element, the
// others through their own losses. Returns their manpower lost.
float StackLosses(CWorld& world, CUnitList& unit, float fraction) {
  float manpower = 0.0f;
  // A damaged chain (a cycle) ends the walk after as many steps as there are units.
  uint32_t next = unit.rec.stackNext;
  for (size_t steps = next != 0 ? world.UnitCount() : 0; steps > 0 && next != 0; --steps) {
    CUnitList* member = world.UnitByIdentity(next);
    if (member == nullptr || member == &unit) break;
    next = member->rec.stackNext;
    UnitRecord& rec = member->rec;
    if ((rec.flags & unit_flags::kCarried) != 0) {
      rec.strength = std::max(rec.strength * (1.0f - fraction), std::min(rec.strength, kAttachedFloor));
      member->RecomputeCombatValues();
    } else {
      manpower += TakeLosses(world, *member, rec.strength * fraction);
    }
  }
  return manpower;
}

}  // namespace

float TakeLosses(CWorld& world, CUnitList& unit, float loss) {
  UnitRecord& rec = unit.rec;
  // No strength, or a loss that is no number, changes nothing.
  if (!(rec.strength > 0.0f) || !(loss > 0.0f)) return 0.0f;
  const float fraction = std::min(loss / rec.strength, 1.0f);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  SupplyStock(rec) *= 1.0f - fraction;
  ProductStock(rec) *= 1.0f - fraction;
  CargoStock(rec) *= 1.0f - fraction;

  const bool facility = unit.type != nullptr && (unit.type->typeFlags & combat_type_flags::kFacility) != 0;
  float manpower = unit.type != nullptr ? static_cast<float>(unit.type->costWord) * loss : 0.0f;
  if (facility && manpower > 0.0f) {
    ReturnToReservePool(world, rec.owner, manpower * kFacilityManpowerSaved);
    manpower *= 1.0f - kFacilityManpowerSaved;
  }
  if (manpower != 0.0f)
    if (CRegion* owner = world.PlayerRegion(rec.owner)) owner->AddUnitLosses(manpower);

  if (rec.carrier == 0) manpower += StackLosses(world, unit, fraction);
  rec.strength -= loss;
  if (facility) {
    PendingOutput(rec) *= 1.0f - fraction;
    QualityA(rec) *= 1.0f - fraction;
  }
  unit.RecomputeCombatValues();
  return manpower;
}
