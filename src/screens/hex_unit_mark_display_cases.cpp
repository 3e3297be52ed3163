// The bound hex's marks on the hex panel, over its live units (placed, not dead, of a type): 1211
// whether the bound unit shows on the hex (not for a facility, nor for a type that stands only
// beside units and has none to stand beside), 1022 the hex's place with the number of unit
// categories 0..5 standing there, 1224 the class of a unit waiting there, 1221
// whether the units standing there (not held in the reserve) are worth anything, 1222 whether a
// naval unit stands there, 1223 whether any unit of the categories 0..6 does. The simulation thread
// relinks the chains meanwhile, so the walk holds the unit records alive.
#include "screens/hex_unit_mark_display_cases.h"

#include <bit>
#include <optional>
#include <string>

#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "units/unit_shared_reads.h"
#include "units/unit_type_value.h"
#include "world/cell_position.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace {

constexpr int kStateWord = 15;
constexpr uint32_t kInReserve = 0x1;     // working order word 15 bit 0
constexpr uint32_t kNavalType = 0x10;    // type flag word 1
constexpr uint32_t kHeld = 0x2;          // confirmed order word 15 bit 1
constexpr uint32_t kBesideUnits = 0x40;  // type flag word 1: shown only beside units of the hex
constexpr uint32_t kNotShown = 0x100;    // type flag word 1
constexpr uint8_t kFacility = 6;
constexpr uint8_t kLastFieldCategory = 5;
constexpr uint8_t kLastCategory = 6;

bool Live(const CUnitList& unit) {
  const uint32_t flags = unit_reads::Flags(unit);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 && unit_reads::TypeNumber(unit) != 0;
}

// True when `test` holds for a live unit of the bound hex; false without a hex.
template <typename Test>
bool AnyLiveUnit(DisplayCall& call, Test&& test) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell) return false;
  const CWorld::UnitReadHold hold(world);
  bool found = false;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    found = Live(unit) && test(unit);
    return !found;
  });
  return found;
}

void UnitOnHex(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  const UnitType* type = unit != nullptr ? unit_reads::Type(*unit) : nullptr;
  call.visible = type != nullptr && (unit_reads::Flags(*unit) & unit_flags::kDead) == 0 &&
                 unit_reads::TypeNumber(*unit) != 0 &&
                 (unit_reads::WorkingOrderWord(*unit, kStateWord) & kInReserve) == 0 &&
                 (LoadOrderWord(unit->rec.confirmedOrders, kStateWord) & kHeld) == 0;
  if (!call.visible) return;
  if ((type->typeFlags & kBesideUnits) != 0) {
    call.visible = AnyLiveUnit(call, [](const CUnitList& other) {
      return LoadUnitField(other.rec.category) <= kLastFieldCategory && unit_reads::Type(other) != nullptr;
    });
    if (!call.visible) return;
  }
  if (LoadUnitField(unit->rec.category) == kFacility) {
    call.visible = false;
  } else if ((type->typeFlags & kNotShown) != 0 && (type->typeFlags & kBesideUnits) == 0) {
    call.visible = false;
  }
}

// 1022: "place (n)" while n of the categories 0..5 have a unit on the hex, else the place alone (as
// 709 shows it: its name, or its column and row).
void PlaceWithCategories(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell) {
    call.HandText(std::string());
    return;
  }
  uint32_t categories = 0;
  AnyLiveUnit(call, [&](const CUnitList& unit) {
    const uint8_t category = LoadUnitField(unit.rec.category);
    if (category <= kLastFieldCategory) categories |= 1u << category;
    return false;
  });
  const std::string place = FormatHexPosition(world, CellPosition(world.map, *cell), true);
  const int count = std::popcount(categories);
  call.HandText(count > 0 ? place + " (" + std::to_string(count) + ")" : place);
}

// 1224: the class of the n-th ("obUdef") unit waiting on the hex the bound value names.
void WaitingUnitClass(DisplayCall& call) {
  CWorld& world = call.context.world;
  const CWorld::UnitReadHold hold(world);
  const CUnitList* unit = FindNthSelectableUnitAtHex(world, static_cast<uint32_t>(BoundNumber(call)), call.object.udef);
  const UnitType* type = unit != nullptr ? unit_reads::Type(*unit) : nullptr;
  call.visible = unit != nullptr;
  if (type != nullptr) ShowFrame(call, type->classIndex);
}

void WorthSomething(DisplayCall& call) {
  float worth = 0.0f;
  AnyLiveUnit(call, [&](const CUnitList& unit) {
    if ((unit_reads::WorkingOrderWord(unit, kStateWord) & kInReserve) == 0) worth += UnitCostValue(unit);
    return false;
  });
  call.visible = worth > 0.0f;
}

void NavalUnit(DisplayCall& call) {
  call.visible = AnyLiveUnit(call, [](const CUnitList& unit) {
    const UnitType* type = unit_reads::Type(unit);
    return type != nullptr && (type->typeFlags & kNavalType) != 0 && type->kindByte != 0;
  });
}

void AnyUnit(DisplayCall& call) {
  call.visible =
      AnyLiveUnit(call, [](const CUnitList& unit) { return LoadUnitField(unit.rec.category) <= kLastCategory; });
}

constexpr CaseEntry kCases[] = {
    {1022, PlaceWithCategories}, {1211, UnitOnHex}, {1221, WorthSomething},
    {1222, NavalUnit},           {1223, AnyUnit},   {1224, WaitingUnitClass},
};

}  // namespace

std::span<const CaseEntry> HexUnitMarkDisplayCases() { return kCases; }
