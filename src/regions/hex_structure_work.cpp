// A structure's day of work and its upkeep: a structure below full strength is built on with the
// region's materials and money; a standing one costs its region upkeep, a mothballed one wears.
#include <algorithm>

#include "platform/debug_trace.h"
#include "regions/daily_map_pass_steps.h"
#include "units/unit_type_value.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// Building work and upkeep both run on a region's treasury. WorkStructure turns the hex's supply
// into work, calls for the materials, then stops if the treasury is negative or stock is short;
// otherwise it pays and raises the strength. At full strength FinishWork resets the order state,
// and AnnounceRefitted reports a refit. ChargeStructureUpkeep bills by strength and order bits,
// and may take the treasury below zero, which stops paid work until it recovers.
constexpr int kWorkFactor = 16;
constexpr int kFirstMaterialFactor = 3;
constexpr float kFirstWorkShare = 0.2f;
constexpr float kUpkeepRate = 5.580357e-7f;
constexpr float kActiveUpkeepScale = 16.0f;
constexpr float kInactiveUpkeepScale = 4.0f;
constexpr float kMothballWear = 0.005f;
constexpr uint32_t kTypeGarrison = 0x20;  // flag word 2: a garrison structure
constexpr int kRefittedGarrisonEvent = 291;
constexpr int kRefittedActiveEvent = 293;
constexpr int kRefittedReserveEvent = 294;
constexpr int kRefittedForOthersEvent = 387;

// Both bits must be set in the confirmed orders: the refit bit on an active structure does not
// count as refitting.
bool IsRefitting(const UnitRecord& rec) {
  return (rec.confirmedOrders.word[15] & order_word15::kReserve) != 0 &&
         (rec.confirmedOrders.word[12] & order_word12::kRefit) != 0;
}

// A structure that reached full strength: out of refit, active, not under repair.
void FinishWork(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  rec.strength = rec.fullStrength;
  unit.SetOrderFlag31(world, false, false);
  unit.SetOrderFlag31(world, true, false);
  unit.SetActiveState(world, false, false, false);
  unit.SetActiveState(world, true, false, false);
  // StructureDay reads the repair bit from the confirmed block, so clearing only the working one
  // would leave an inactive structure counted as under repair.
  ClearOrderBits(rec.workingOrders, 15, order_word15::kUnderRepair);
  ClearOrderBits(rec.confirmedOrders, 15, order_word15::kUnderRepair);
  rec.damageFraction = 0.0f;
}

void AnnounceRefitted(CWorld& world, const HexDay& day, const CUnitList& unit) {
  const UnitType& type = *unit.type;
  const uint32_t typeNumber = unit.rec.typeNumber;
  if ((type.typeFlags2 & kTypeGarrison) != 0) {
    day.region->RaiseEvent(world, day.owner, kRefittedGarrisonEvent, nullptr, typeNumber, unit.Position(), 0, 0, 0,
                           false);
  } else if ((type.typeFlags2 & unit_type_flags2::kManpowerType) != 0) {
    const bool active = (unit.rec.confirmedOrders.word[15] & order_word15::kReserve) == 0;
    day.region->RaiseEvent(world, day.owner, active ? kRefittedActiveEvent : kRefittedReserveEvent, nullptr,
                           typeNumber, unit.Position(), 0, 0, 0, false);
    day.region->RaiseEventForAll(world, 0, kRefittedForOthersEvent, kRefittedForOthersEvent,
                                 kRefittedForOthersEvent, nullptr, static_cast<uint32_t>(day.owner), typeNumber,
                                 0, 0, 0);
  }
}

}  // namespace

void WorkStructure(const MapPassContext& pass, HexDay& day, CUnitList& unit, float supply, uint8_t development) {
  CWorld& world = pass.world;
  const UnitType& type = *unit.type;
  UnitRecord& rec = unit.rec;
  // Written as a negated test so that NaN is refused too; the strength gain below divides by this
  // value.
  if (!(type.baseValue > 0.0f)) {
    DebugTrace("structure type %u has no base value: no work\n", rec.typeNumber);
    return;
  }
  CRegion& region = *day.region;
  const bool refitting = IsRefitting(rec);
  float s = supply * DevelopmentFactor(day, development) * RegionFactor(world, day.owner, kWorkFactor);
  // New building and repair go twice as fast as a refit: work of 5 becomes 10.
  if (!refitting) s *= 2.0f;
  // The needs are booked before the money and stock checks, so they count even on a day when no
  // work gets done.
  const WorkMaterials materials =
      BookWorkNeeds(pass, region, type, s, RegionFactor(world, day.owner, kFirstMaterialFactor));
  const float scale = TypeMapScale(pass, type);
  // In debt nothing is built; the cost the work would have had is only added up as unpaid.
  if (region.treasury < 0.0f) {
    region.dayUnpaidConstruction += TypeValuePerWork(pass, type, 1.0f, day.owner) * scale * s;
    return;
  }
  if (!WorkMaterialsInStock(region, materials)) return;
  // Breaking ground costs a fifth of the type's value whatever the amount of work; later days pay
  // for the work done.
  const float cost = rec.strength == 0.0f
                         ? UnitTypeValueAgainst(world, type, 0, 0.0f, day.owner) * scale * kFirstWorkShare
                         : TypeValuePerWork(pass, type, 1.0f, day.owner) * scale * s;
  PayWork(region, cost, materials);
  // With a base value of 200 and s of 10, strength 0.5 becomes 0.55; for a full strength of 1, the
  // 0.45 still missing is then stored as 90 units of work.
  rec.strength = std::min(rec.strength + s / type.baseValue, std::max(rec.fullStrength, 1.0f));
  if (refitting && pass.breakGround) rec.strength = rec.fullStrength;
  if (rec.strength < rec.fullStrength) {
    rec.damageFraction = (rec.fullStrength - rec.strength) * type.baseValue;
    unit.RecomputeCombatValues();
    return;
  }
  FinishWork(world, unit);
  // The refit state was taken before the work, since FinishWork changes the order bits it is read
  // from.
  if (refitting) AnnounceRefitted(world, day, unit);
  unit.RecomputeCombatValues();
}

void ChargeStructureUpkeep(const MapPassContext& pass, HexDay& day, CUnitList& unit) {
  CRegion& region = *day.region;
  const UnitType& type = *unit.type;
  UnitRecord& rec = unit.rec;
  const bool manpower = (type.typeFlags2 & unit_type_flags2::kManpowerType) != 0;
  if (region.status == region_status::kPlaceholder || (!manpower && (type.typeFlags2 & kTypeGarrison) == 0)) return;
  const float base = TypeValuePerWork(pass, type, 1.0f, day.owner) * TypeMapScale(pass, type) * kUpkeepRate *
                     region.gdpc;
  float upkeep = 0.0f;
  if ((rec.confirmedOrders.word[15] & order_word15::kReserve) == 0) {
    // A price index that is not above 0 (no economy yet) divides nothing.
    const float priceIndex = region.priceIndex > 0.0f ? region.priceIndex : 1.0f;
    // The added 1 keeps a floor: strength 0 pays 16 times the base and strength 1 pays 32 times,
    // before the price index.
    upkeep = base / priceIndex * (rec.strength + 1.0f) * kActiveUpkeepScale;
  } else {
    // A refit in progress pays no upkeep; its work is already paid for.
    if (IsRefitting(rec) && rec.strength < rec.fullStrength) return;
    if ((rec.confirmedOrders.word[12] & order_word12::kFlag30) != 0) {
      // Wear falls on odd days only, so full strength 1 lasts about 200 odd days, or 400 days in
      // all, before the structure is cleared.
      if ((pass.world.gameState.currentDay & 1u) != 0) {
        if (rec.strength > 0.0f) rec.strength -= kMothballWear;
        if (!(rec.strength > 0.0f)) unit.ClearAtHex(pass.world);
      }
      return;
    }
    upkeep = base * rec.strength * kInactiveUpkeepScale;
  }
  (manpower ? region.dayFacilityUpkeep : region.dayStructureUpkeep) += upkeep;
  region.treasury -= upkeep;
}
