/*
 * Adds up the combat value of a region's units from its schedule lists, one list for each table
 * and unit kind. The field table feeds the first total and the undeployed table the second, and
 * both overwrite the previous figures.
 */
#include "regions/force_value_totals.h"

#include "units/unit_value_model.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

constexpr int kPriceKind = 0;
// A unit on its way to a carrier it was forced onto counts for a little over a third.
constexpr float kForcedBoardingShare = 0.35f;

float ValueOfList(CWorld& world, int table, int region, int kind) {
  UnitScheduleList* list = world.schedules.List(table, region, kind);
  // A missing list counts as an empty one.
  if (list == nullptr) return 0.0f;
  float total = 0.0f;
  // Entry 0 is not read, so a list with a count of 1 adds nothing.
  for (uint32_t index = 1; index < list->Count(); ++index) {
    const CUnitList* unit = list->Entry(index)->unit;
    if (unit == nullptr || unit->rec.strength == 0.0f) continue;
    // The confirmed orders decide, so an order still only in a working copy does not change the
    // total.
    const bool forced = (unit->rec.confirmedOrders.word[order_word::kExtraFlags] & order_word1::kForcedBoarding) != 0;
    total += CombatValue(world, *unit, kPriceKind, 0.0f, false, false) * (forced ? kForcedBoardingShare : 1.0f);
  }
  return total;
}

}  // namespace

void SumForceValues(CWorld& world, CRegion& region) {
  float onMap = 0.0f, inReserve = 0.0f;
  for (int kind = 0; kind < UnitScheduleTables::kKinds; ++kind) {
    onMap += ValueOfList(world, kFieldTable, region.regionNumber, kind);
    if (kind != kPlacedKind) inReserve += ValueOfList(world, kUndeployedTable, region.regionNumber, kind);
  }
  region.strengthTotals[0] = onMap;
  region.strengthTotals[1] = inReserve;
}
