// The bound unit's strength (123) and status (126), and the bound type's base value (127) and its
// value against a target kind (128, the kind in "obUdef", for the bound region). The unit's fields
// change on the simulation thread: they are read through their atomic loads.
#include "screens/unit_status_display_cases.h"

#include <mutex>

#include "screens/display_case_helpers.h"
#include "units/unit_type_value.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

// The order block's words 126 reads: the masks (bits 29 to 31) and the flags (bits 0 and 1).
constexpr int kMaskWord = 12, kFlagWord = 15;
constexpr uint32_t kHeld = 0x1, kStanding = 0x2;
constexpr uint32_t kMaskFirst = 0x20000000, kMaskSecond = 0x40000000, kMaskThird = 0x80000000;
// The unit status texts ("ugstatus") 126 shows.
enum Status { kReady = 0, kInPlace = 1, kCovered = 2, kFirstMask = 3, kBothMasks = 5, kUncovered = 6 };

void Strength(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit != nullptr) call.HandFloat(LoadUnitField(unit->rec.strength));
}

int UnitStatus(const CWorld& world, const CUnitList& unit) {
  const uint32_t flags = LoadOrderWord(unit.rec.workingOrders, kFlagWord);
  const uint32_t masks = LoadOrderWord(unit.rec.workingOrders, kMaskWord);
  const bool dead = (LoadUnitField(unit.rec.flags) & unit_flags::kDead) != 0;
  const bool carried = LoadUnitField(unit.rec.carrier) != 0;
  if (!dead && LoadUnitField(unit.rec.typeNumber) != 0 && (flags & kHeld) == 0 && !carried) return kReady;
  if ((masks & kMaskFirst) != 0) return kFirstMask;
  const bool standing = (flags & kStanding) != 0;
  if ((masks & kMaskSecond) != 0 && (masks & kMaskThird) != 0 && standing) return kBothMasks;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  const HexCell* hex = cell ? world.map.Cell(*cell) : nullptr;
  const bool holding = standing && (masks & kMaskThird) != 0;
  if (hex == nullptr || hex->LoadCoverage() == 0) return holding ? kUncovered : kInPlace;
  return holding ? kCovered : kInPlace;
}

void Status(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) {
    call.visible = false;
    return;
  }
  call.HandText(LocalizedEntry(LocalTexts().ugstatus, UnitStatus(call.context.world, *unit)));
  call.visible = true;
}

void BaseValue(DisplayCall& call) {
  if (call.sources.unitType != nullptr) call.HandFloat(call.sources.unitType->baseValue);
}

void ValueAgainst(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr || call.sources.region == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  call.HandFloat(UnitTypeValueAgainst(world, *type, call.object.udef, 1.0f, call.sources.region->regionNumber));
}

constexpr CaseEntry kCases[] = {
    {123, Strength},
    {126, Status},
    {127, BaseValue},
    {128, ValueAgainst},
};

}  // namespace

std::span<const CaseEntry> UnitStatusDisplayCases() { return kCases; }
