/*
 * Condenses the units on one hex into a count, a common owner, a worst relation and bar values.
 * BuildHexStackSummary resets the summary, filters the hex's units and passes each one kept to
 * Add, with its value from UnitBarValue.
 */
#include "mapview/hex_stack_summary.h"

#include <algorithm>

#include "mapview/unit_draw_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack_values.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr float kStockShare = 0.2f;  // a fifth of a full load already counts as supplied

}  // namespace

void HexStackSummary::Add(const CUnitList* unit, float barValue, int owner, int relation) {
  if (count < kListed) {
    units[static_cast<size_t>(count)] = unit;
    barValues[static_cast<size_t>(count)] = barValue;
  } else {
    // The weights come from the count before this unit. For the 43rd unit count is 42, giving (1 x
    // last + value) / 2; for the 44th, (2 x last + value) / 3.
    float& last = barValues[kListed - 1];
    last = (static_cast<float>(count - (kListed - 1)) * last + std::min(barValue, 1.0f)) /
           static_cast<float>(count - (kListed - 2));
  }
  if (commonOwner == 0) commonOwner = owner;
  // Once -1, the owner stays -1, since the line above replaces only 0.
  if (commonOwner != owner) commonOwner = -1;
  worstRelation = std::max(worstRelation, relation);
  ++count;
}

float UnitBarValue(CWorld& world, const CUnitList& unit) {
  UnitRecord rec = unit.rec;  // a copy: the quality accessors take a record they could change
  // This can pass 1: factors of 1, 1 and 0 give 1.65. The cap comes after the stock cuts, so a
  // half-met need leaves 0.825, not 0.5.
  float value = QualityC(rec) * QualityA(rec) * (1.1f - QualityD(rec)) * 1.5f;
  const float supplies = LoadAdjustedValue(world, unit) * kStockShare;
  // The ratio applies only below the threshold: a load of 100 sets it at 20, so a stock of 10
  // halves the value and 20 or more leaves it whole.
  if (SupplyStock(rec) < supplies) value *= SupplyStock(rec) / supplies;
  const float products = unit.type->productNeed * rec.strength * kStockShare;
  if (ProductStock(rec) < products) value *= ProductStock(rec) / products;
  const float strength = rec.fullStrength > 0.0f ? std::min(rec.strength / rec.fullStrength, 1.0f) : 0.0f;
  return std::min(value, 1.0f) * strength;
}

void BuildHexStackSummary(CWorld& world, uint32_t cellIndex, bool friendly, HexStackSummary& summary) {
  summary = HexStackSummary{};
  const CRegion* local = world.localRegion;
  const bool fog = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0 && local != nullptr;
  const RegionSet partners = local != nullptr ? local->confirmed.sharingSet30.LoadShared() : RegionSet{};
  world.ForEachUnitOnHex(cellIndex, [&](CUnitList& unit) {
    const unit_draw::Snapshot read = unit_draw::Read(unit);
    // The Live test must precede UnitBarValue, which reads through the unit's type. Returning true
    // moves on to the next unit.
    if (!read.Live() || unit_draw::InReserve(unit_draw::Orders(unit, friendly)) || read.carrier != 0 ||
        unit_draw::Placed(read.flags) || unit_draw::Carried(read.flags))
      return true;
    if (fog && unit_draw::HiddenByFog(read, local->regionNumber, partners)) return true;
    // Without a local region every unit counts as relation 2, and the fog test above is off.
    const int relation = local != nullptr ? local->GetRelationClass(true, read.owner) : 2;
    summary.Add(&unit, UnitBarValue(world, unit), read.owner, relation);
    return true;
  });
}
