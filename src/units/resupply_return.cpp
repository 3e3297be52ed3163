/*
 * Sorts a unit short of supply by branch: ships and aircraft not based on a carrier may have their
 * next step planned, while units that fall past both branches, based aircraft included, can only
 * get an order bit set. An unbased aircraft or a ship that fails its tests is left as it is.
 */
#include "units/resupply_return.h"

#include "units/next_step_plan.h"
#include "units/unit_fight_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_stack_values.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kOnCarrier = 0x100000;     // unit flag: based on a carrier, which supplies it
constexpr uint32_t kTargetOnce = 0x400;       // order word 11
constexpr uint32_t kMissionKinds = 0xFF0000;  // order word 11: a ship on a mission stays on it
constexpr uint32_t kFiredUnderOrder = 0x20;   // order word 12

}  // namespace

void ReturnForResupply(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (unit.type == nullptr || !ShortOfSupply(*unit.type, rec)) return;
  UnitOrders& orders = rec.confirmedOrders;
  const bool based = (rec.flags & kOnCarrier) != 0;
  if (rec.branch == kAirBranch && !based) {
    // The factor leaves a small margin: 2 per element at strength 10 makes 19.8, so a value of
    // exactly 20 passes the strict comparison.
    const float need = SupplyNeedPerElement(*unit.type) * rec.strength * 0.99f;
    if (LoadAdjustedValue(world, unit) > need && !CarriesUnits(world, unit))
      PlanNextStep(world, unit, false, true, kAnyRelation);
    return;
  }
  if (rec.branch == kNavalBranch) {
    if ((orders.word[w::kKinds] & kMissionKinds) == 0 && !based && !CarriesUnits(world, unit))
      PlanNextStep(world, unit, false, true, kAnyRelation);
    return;
  }
  if ((orders.word[w::kKinds] & kTargetOnce) != 0) SetOrderBits(orders, w::kMask, kFiredUnderOrder);
}
