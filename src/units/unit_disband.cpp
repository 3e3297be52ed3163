/*
 * Takes a unit out of service and credits its owner with what it is worth. Selling pays money for
 * its material, lowered by age and scaled by the owner's price index; breaking it up returns most
 * of the material as first product, whatever its age. Either way its product stock goes back to
 * the owner and its manpower to the reserve. The unit's stocks and strength are cleared only after
 * these sums have been taken from them.
 */
#include "units/unit_disband.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "units/unit_combat_fields.h"
#include "units/unit_removal.h"
#include "units/unit_stack_release.h"
#include "units/unit_type_value.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kPerProductOffset = 0.09f;
constexpr float kBrokenUpShare = 0.9f;
constexpr float kDaysPerYear = 365.0f;
// The years over which a unit loses its price: a facility lasts far longer than a force.
constexpr float kFacilityServiceYears = 95.0f;
constexpr float kForceServiceYears = 20.0f;
constexpr float kScrapShare = 0.1f;           // what an old unit still fetches
constexpr float kLargestEventValue = 4.0e9f;  // an event parameter is 32 bits
constexpr uint8_t kHalvedCategory = 3;
constexpr uint8_t kHalvedLightCategory = 2;
constexpr uint8_t kHalvedLightClass = 8;

// What the unit is made of: for each of its type's three stocks per element, that value at the
// class scale and the unit's strength, plus a small fixed amount; halved for the types built light.
float MaterialValue(const CWorld& world, const CUnitList& unit) {
  // The offset is added for each stock, even one the type does not hold. Stocks of 1, 2 and 0 per
  // element at scale 30 give 30.09 + 60.09 + 0.09 = 90.27, or 45.135 when halved.
  const UnitType& type = *unit.type;
  const float scale = UnitTypeClassScale(world, type) * unit.rec.strength;
  float value = 0.0f;
  for (const float perElement : {type.supplyCapacity, type.productNeed, type.capacity})
    value += perElement * scale + kPerProductOffset;
  if (type.category == kHalvedCategory ||
      (type.category == kHalvedLightCategory && type.classIndex == kHalvedLightClass))
    value *= 0.5f;
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

float AgeShare(const CWorld& world, const CUnitList& unit) {
  const uint32_t today = world.gameState.currentDay;
  const uint32_t since = unit.rec.word36;
  // The comparison keeps the unsigned subtraction from wrapping when the unit's day is not in the
  // past; its age is then zero.
  const float years = today > since ? static_cast<float>(today - since) / kDaysPerYear : 0.0f;
  const float service = unit.IsStructure() ? kFacilityServiceYears : kForceServiceYears;
  // A force five years old keeps 0.75 of its value and reaches the floor of 0.1 after 18 years; a
  // facility gets there after 85.5.
  return std::max(kScrapShare, 1.0f - years / service);
}

float& FirstProductStock(CRegion& region) { return region.productRows[0].word[product_row::kStock]; }

}  // namespace

float UnitSaleValue(const CWorld& world, const CUnitList& unit) {
  // Written as a negated test so that a strength that is not a number also gives zero.
  if (unit.type == nullptr || !(unit.rec.strength > 0.0f)) return 0.0f;
  const CRegion* owner = const_cast<CWorld&>(world).PlayerRegion(unit.rec.owner);
  // Without an owner, or with an index that is not finite and positive, the price counts as 1.
  const float price =
      owner != nullptr && std::isfinite(owner->priceIndex) && owner->priceIndex > 0.0f ? owner->priceIndex : 1.0f;
  const float value = MaterialValue(world, unit) * AgeShare(world, unit) * price;
  return std::isfinite(value) ? value : 0.0f;
}

int Disband(CWorld& world, CUnitList& unit, bool sell) {
  UnitRecord& rec = unit.rec;
  if ((rec.flags & unit_flags::kDead) != 0) return 0;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  CRegion* owner = world.PlayerRegion(rec.owner);
  ReleaseStack(world, unit, true);
  // A unit without an owner region credits nobody but is still emptied and removed.
  if (owner != nullptr) {
    FirstProductStock(*owner) += ProductStock(rec);
    if (unit.IsLive() && !InReserve(rec)) {
      const float manpower = unit.CostValue();
      std::lock_guard<std::recursive_mutex> holdRegion(owner->WorkingCopyLock());
      // The reserve gains no more than the army holds, so this must come before the army is
      // lowered: 120 manpower against an army of 100 moves 100 and leaves 0.
      owner->popMinReserve += std::min(manpower, owner->popTotalArmy);
      owner->popTotalArmy = std::max(0.0f, owner->popTotalArmy - manpower);
    }
    if (unit.type != nullptr) {
      if (sell) {
        const float value = UnitSaleValue(world, unit);
        owner->treasury += value;
        // Only the reported figure is capped, to fit the 32-bit parameter; the treasury has
        // received the full value.
        owner->RaiseEvent(world, owner->regionNumber, kUnitSoldEvent, nullptr, rec.typeNumber, unit.type->classIndex,
                          static_cast<uint32_t>(std::min(value, kLargestEventValue)), 0, 0, false);
      } else {
        FirstProductStock(*owner) += kBrokenUpShare * MaterialValue(world, unit);
        owner->RaiseEvent(world, owner->regionNumber, kUnitBrokenUpEvent, nullptr, rec.typeNumber,
                          unit.type->classIndex, 0, 0, 0, false);
      }
    }
  }
  // Must stay below the credits, since manpower, material and sale value are all worked out from
  // the strength.
  for (float& stock : rec.stocks) stock = 0.0f;
  rec.strength = 0.0f;
  return RemoveUnitFromGame(world, unit, true);
}
