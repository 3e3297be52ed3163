// 1230: the bound unit's worth over a year (hidden without a unit); 1233: the worth of the units on
// the bound hex, 0 without a hex. A unit's worth is its type's value against kind 0 per base value,
// scaled to the map (a type that reaches across hexes by the hex size over 100, any other by the map
// scale over 40), times the world's relation rate and the unit's strength; types that stand for
// nothing on their own (flags 0x20 and 0x40) are worth nothing. Strength and values change with each
// tick: read under the simulation lock.
// 1625: a unit row starts at its "obUdef", indented further for a unit that carries or holds others,
// is carried, dead, untyped or set aside. 1817: shown while the bound hex is the bound region's
// capital (the working copy's for the local player, as the player set it, else the confirmed one).
// 1524: the status picture of the bound unit (with a value code) or of the first structure at the
// bound hex's position the bound number names: its frame by the unit's state, hidden for a unit in
// order at full strength.
#include "screens/hex_unit_display_cases.h"

#include <mutex>
#include <optional>
#include <utility>

#include "gui/gui_object.h"
#include "screens/display_case_helpers.h"
#include "screens/working_copy_read.h"
#include "units/unit_shared_reads.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/game_data_records.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kWorthlessTypes = 0x60;
constexpr uint32_t kHexScaledType = 0x80;
constexpr float kHexScaleDivisor = 100.0f;
constexpr float kMapScaleDivisor = 40.0f;
constexpr float kDaysPerYear = 365.0f;
constexpr uint32_t kSetAside = 0x1;  // working order word 15
constexpr int32_t kStackIndent = 22;
// Bits of working order words 12 and 15 that the status picture reads.
constexpr uint32_t kHeld = 1u << 29, kOrderBit30 = 1u << 30, kOrderBit31 = 1u << 31;
constexpr uint32_t kWord15Bit1 = 0x2;
constexpr int32_t kStatusFrames[] = {3, 2, 0, 1, 3, 4, 0};

float UnitWorth(const CWorld& world, const CUnitList& unit, int owner) {
  const UnitType* type = unit_reads::Type(unit);
  if (type == nullptr || (type->typeFlags & kWorthlessTypes) != 0 || type->baseValue == 0.0f) return 0.0f;
  const bool byHex = (type->typeFlags & kHexScaledType) != 0;
  const float scale = byHex ? static_cast<float>(world.header.hexSize) : world.header.scale;
  const float divisor = byHex ? kHexScaleDivisor : kMapScaleDivisor;
  const float relationRate = world.economy != nullptr ? world.economy->wmRelRate : 0.0f;
  const float perElement =
      UnitTypeValueAgainst(world, *type, 0, 1.0f, owner) / type->baseValue * scale / divisor * relationRate;
  return perElement * LoadUnitField(unit.rec.strength);
}

float PerYear(const DisplayCall& call, float value) { return value * kDaysPerYear / call.context.ui.displayMultiplier; }

void BoundUnitWorth(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  call.HandFloat(PerYear(call, UnitWorth(world, *unit, unit_reads::Owner(*unit))));
}

// A unit on the hex that counts by itself: placed, alive, typed, not set aside and not carried.
bool StandsOnItsOwn(const CUnitList& unit) {
  const uint32_t flags = unit_reads::Flags(unit);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 &&
         unit_reads::Type(unit) != nullptr &&
         (unit_reads::WorkingOrderWord(unit, order_word::kDeployment) & kSetAside) == 0 &&
         LoadUnitField(unit.rec.carrier) == 0;
}

void HexWorth(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  float sum = 0.0f;
  if (cell) {
    const int owner = call.sources.hex->LoadOwner();
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      if (StandsOnItsOwn(unit)) sum += UnitWorth(world, unit, owner) * kDaysPerYear;
      return true;
    });
  }
  call.HandFloat(sum / call.context.ui.displayMultiplier);
}

void StackIndent(DisplayCall& call) {
  call.KeepText();
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  bool indent = false;
  if ((unit_reads::Flags(*unit) & unit_flags::kCarried) == 0) {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    indent = StackValue(world, *unit) > 0.0f || StackLoad(world, *unit, false, true, true) > 0.0f ||
             LoadUnitField(unit->rec.carrier) != 0 || (unit_reads::Flags(*unit) & unit_flags::kDead) != 0 ||
             unit_reads::Type(*unit) == nullptr ||
             (unit_reads::WorkingOrderWord(*unit, order_word::kDeployment) & kSetAside) != 0;
  }
  ObRect& rect = call.object.rect;
  const int32_t left = call.object.udef + (indent ? kStackIndent : 0);
  rect = {left, rect[1], left + rect[2] - rect[0], rect[3]};
}

void OwnCapital(DisplayCall& call) {
  call.KeepText();
  const CRegion* region = call.sources.region;
  const HexCell* hex = call.sources.hex;
  CWorld& world = call.context.world;
  call.visible = false;
  if (region == nullptr || hex == nullptr) return;
  const bool local = world.localRegion != nullptr && region->regionNumber == world.localRegion->regionNumber;
  const auto capitalOf = [](const RegionState& s) { return std::pair{s.capitalX, s.capitalY}; };
  std::pair<int16_t, int16_t> capital;
  if (local) {
    capital = ReadWorkingCopy(*region, capitalOf);
  } else {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    capital = capitalOf(region->State(true));
  }
  if (capital.first == 0 && capital.second == 0) return;
  call.visible = world.map.CellAt(PackHexPosition(capital.first, capital.second)) == hex;
}

// The first placed, live, typed unit of the bound hex standing at `position`; null without one.
const CUnitList* UnitAtPosition(DisplayCall& call, int32_t position) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  const CUnitList* found = nullptr;
  if (!cell) return nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    if ((flags & unit_flags::kStructure) == 0 || (flags & unit_flags::kDead) != 0 ||
        unit_reads::Type(unit) == nullptr || LoadUnitField(unit.rec.positionByte) != position) {
      return true;
    }
    found = &unit;
    return false;
  });
  return found;
}

int UnitStatus(const CWorld& world, const CUnitList& unit) {
  const uint32_t flags = unit_reads::Flags(unit);
  const uint32_t word12 = unit_reads::WorkingOrderWord(unit, order_word::kMask);
  const uint32_t word15 = unit_reads::WorkingOrderWord(unit, order_word::kDeployment);
  const bool inOrder = (flags & unit_flags::kDead) == 0 && unit_reads::Type(unit) != nullptr &&
                       (word15 & kSetAside) == 0 && LoadUnitField(unit.rec.carrier) == 0;
  if (inOrder) return 0;
  if (word12 & kHeld) return 3;
  const bool waiting = (word15 & kWord15Bit1) != 0 && (word12 & kOrderBit31) != 0;
  if (waiting && (word12 & kOrderBit30) != 0) return 5;
  if (waiting) {
    const HexCell* cell = world.map.CellAt(unit_reads::Position(unit));
    return cell != nullptr && cell->LoadCoverage() != 0 ? 2 : 6;
  }
  return 1;
}

void UnitStatusPicture(DisplayCall& call) {
  call.KeepText();
  call.visible = false;
  const bool byValueCode = call.object.udefxc[1] != 0;
  const CUnitList* unit =
      byValueCode && call.sources.unit != nullptr ? call.sources.unit : UnitAtPosition(call, BoundNumber(call));
  if (unit == nullptr) return;
  const int status = UnitStatus(call.context.world, *unit);
  ShowFrame(call, kStatusFrames[status]);
  call.visible = status > 0 || LoadUnitField(unit->rec.strength) < 1.0f;
}

constexpr CaseEntry kCases[] = {
    {1230, BoundUnitWorth}, {1233, HexWorth}, {1524, UnitStatusPicture}, {1625, StackIndent}, {1817, OwnCapital},
};

}  // namespace

std::span<const CaseEntry> HexUnitDisplayCases() { return kCases; }
