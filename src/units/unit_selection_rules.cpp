/*
 * Answers questions about which units a player may pick and how fast they go, from atomic reads of
 * unit fields. The tests of a single unit take no lock and read each field by itself, so two
 * fields may come from different ticks. The two functions that work on lists hold the units lock
 * for the whole pass, and SelectableUnitsOnCells applies IsSelectableUnit to what it finds.
 */
#include "units/unit_selection_rules.h"

#include <algorithm>
#include <mutex>

#include "units/unit_numbers.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

bool IsSelectableUnit(const CUnitList& unit, int localRegion) {
  return localRegion != 0 && (unit_reads::Flags(unit) & unit_flags::kDead) == 0 && unit_reads::TypeNumber(unit) != 0 &&
         unit_reads::Owner(unit) == localRegion;
}

bool IsInReserve(const CUnitList& unit) {
  return (unit_reads::WorkingOrderWord(unit, order_word::kDeployment) & order_word15::kReserve) != 0;
}

bool LeftOutOfShiftSelection(const CUnitList& unit) {
  constexpr uint32_t kAtBase = 0x1000000, kFlag100 = 0x100;
  constexpr uint32_t kOnMission = 0x8000;  // confirmed order word 11: on a mission against a target
  constexpr uint8_t kAirCategory = 1;
  const auto orderType = static_cast<int32_t>(unit_reads::WorkingOrderWord(unit, order_word::kOrderType));
  if (orderType >= 2) return true;
  const uint32_t flags = unit_reads::Flags(unit);
  // One failed condition is enough to keep the unit in the selection; only an idle aircraft at its
  // base reaches the group test below.
  if ((flags & kAtBase) == 0 || (flags & kFlag100) != 0 || LoadUnitField(unit.rec.category) != kAirCategory ||
      (LoadOrderWord(unit.rec.confirmedOrders, order_word::kKinds) & kOnMission) != 0)
    return false;
  const UnitType* type = unit_reads::Type(unit);
  // A type pointer that reads null counts as not circling, so the unit is left out.
  return type == nullptr || type->group != kCirclingGroup || (flags & unit_flags::kOnCarrier) != 0;
}

uint32_t StandingHex(CWorld& world, const CUnitList& unit) {
  const uint32_t carrierIdentity = LoadUnitField(unit.rec.carrier);
  if (carrierIdentity == 0) return unit_reads::Position(unit);
  const CUnitList* carrier = world.UnitByIdentity(carrierIdentity);
  // Only the direct carrier is asked for its position; no further carrier is followed.
  return carrier != nullptr ? unit_reads::Position(*carrier) : 0;
}

std::optional<int32_t> IntensityForSpeed(int32_t speed, uint16_t baseSpeed) {
  if (speed <= 0 || baseSpeed == 0) return std::nullopt;
  // Adding half the divisor rounds to nearest: speed 50 on base 120 gives 10120 / 240 = 42. The
  // 64-bit product keeps large speeds from overflowing before the cap.
  const int64_t scaled = (int64_t{speed} * 200 + baseSpeed) / (2 * int64_t{baseSpeed});  // to nearest
  return static_cast<int32_t>(std::min<int64_t>(scaled, INT32_MAX));
}

int32_t SlowestBaseSpeed(CWorld& world, std::span<const uint32_t> ids) {
  std::optional<int32_t> slowest;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  for (uint32_t id : ids) {
    const CUnitList* unit = world.FindUnitById(id);
    const bool live = unit != nullptr && (unit_reads::Flags(*unit) & unit_flags::kDead) == 0;
    const UnitType* type = live && unit_reads::TypeNumber(*unit) != 0 ? unit_reads::Type(*unit) : nullptr;
    // The first unit seeds the minimum with its own speed. A live unit whose type has speed 0
    // brings the result to 0, the same value as for no unit at all.
    if (type != nullptr) slowest = std::min(slowest.value_or(type->speed), static_cast<int32_t>(type->speed));
  }
  return slowest.value_or(0);
}

std::vector<uint32_t> SelectableUnitsOnCells(CWorld& world, std::span<const uint32_t> cells, int localRegion) {
  std::vector<uint32_t> ids;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  for (uint32_t cell : cells) {
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      // The search through the ids already taken keeps a unit single when a cell is listed twice.
      if (IsSelectableUnit(unit, localRegion) && (unit_reads::Flags(unit) & unit_flags::kStructure) == 0 &&
          std::find(ids.begin(), ids.end(), unit.rec.id) == ids.end())
        ids.push_back(unit.rec.id);
      return true;
    });
  }
  return ids;
}
