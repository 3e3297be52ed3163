#include "units/find_best_unit_for_task.h"

#include <optional>

#include "units/count_region_units.h"
#include "units/unit_branch_masks.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// Second type flags: a base; and the kinds of base that take no units of a branch (a centre, a
// garrison, a city).
constexpr uint32_t kBaseType = 0x10;
constexpr uint32_t kNotABranchBase = 0x1000 | 0x20 | 0x40;
constexpr uint8_t kFacilityCategory = 6;

bool PlacedAndAlive(const CUnitList& unit) {
  const uint32_t flags = LoadUnitField(unit.rec.flags);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 &&
         LoadUnitField(unit.rec.typeNumber) != 0 && unit.type != nullptr;
}

bool InReserve(const CUnitList& unit) {
  return (LoadOrderWord(unit.rec.workingOrders, order_word::kDeployment) & order_word15::kReserve) != 0;
}

// A type whose units host units of the branch.
bool BranchBaseType(const UnitType& type, int branch) {
  return (type.typeFlags2 & kNotABranchBase) == 0 && (type.typeFlags2 & kBaseType) != 0 && type.hexKindByte == 0 &&
         type.byte13 != 0 && TypeWorksForBranch(type, branch);
}

bool BranchBase(const CUnitList& unit, int branch) {
  return PlacedAndAlive(unit) && !InReserve(unit) && BranchBaseType(*unit.type, branch);
}

// The free places of the base's hex for the branch (negative when it hosts more than it holds).
int FreePlaces(CWorld& world, const CUnitList& base, int branch) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(base.Position());
  if (!cell) return 0;
  int places = 0;
  const CUnitList* facility = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    if (BranchBase(unit, branch) && LoadOrderWord(unit.rec.workingOrders, order_word::kSecondUnit) == 0)
      places += unit.type->byte13;
    if (facility == nullptr && PlacedAndAlive(unit) && unit.rec.category == kFacilityCategory && !unit.IsHeldBack())
      facility = &unit;
    return true;
  });
  if (facility != nullptr) places -= facility->rec.counters[branch];
  return places - CountRegionUnits(world, base, false, kAnyUnit, kAnyUnit, kAnyUnit, kAnyUnit);
}

}  // namespace

CUnitList* FindBestUnitForTask(CWorld& world, int region, int branch) {
  if (branch < 0 || branch >= kUnitBranchCount) return nullptr;
  CUnitList* best = nullptr;
  int bestScore = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != region || !BranchBase(unit, branch)) return true;
    const int free = FreePlaces(world, unit, branch);
    const int score = free >= 0 ? free : free / unit.type->byte13;
    if (best == nullptr || score > bestScore) {
      best = &unit;
      bestScore = score;
    }
    return true;
  });
  return best;
}
