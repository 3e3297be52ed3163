#include "screens/hex_panel_display_cases.h"

#include <bit>
#include <cmath>
#include <mutex>
#include <optional>

#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "screens/unit_labels.h"
#include "screens/working_copy_read.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/hex_cell.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

std::optional<uint32_t> BoundCell(const DisplayCall& call) {
  return call.sources.hex != nullptr ? call.context.world.map.IndexOfCell(call.sources.hex) : std::nullopt;
}

// 654: on a city of the bound region's, the marker shows whether the capital stands there; the
// session's rule that keeps the capital where it is hides it.
void CapitalMarker(DisplayCall& call) {
  call.visible = false;
  CWorld& world = call.context.world;
  CGameInterface& ui = call.context.ui;
  const CRegion* region = call.sources.region;
  HexCell* hex = ui.SelectedHex() != 0 ? ui.selectedHexCell : nullptr;
  if (hex == nullptr || region == nullptr) return;
  const std::optional<uint32_t> cell = world.map.IndexOfCell(hex);
  if (!cell || hex->LoadOwner() != region->regionNumber || (hex->LoadCellFlags() & hex_cell_flags::kCity) == 0) return;
  if ((world.sessionSettings.optionFlags & session_options::kNoCapitalMove) != 0) return;
  call.visible = true;
  const auto [x, y] = ReadWorkingCopy(*region, [](const RegionState& s) { return std::pair{s.capitalX, s.capitalY}; });
  const uint32_t width = world.map.Width();
  call.dimmed = static_cast<uint32_t>(x) == *cell % width && static_cast<uint32_t>(y) == *cell / width;
}

// 710: the bound hex's place name, empty without one.
void HexPlaceName(DisplayCall& call) {
  const std::optional<uint32_t> cell = BoundCell(call);
  CWorld& world = call.context.world;
  call.HandText(cell ? FormatHexPosition(world, CellPosition(world.map, *cell), false) : std::string());
}

// 711: shown while the bound hex holds people (its value entry).
void HexHoldsPeople(DisplayCall& call) {
  const std::optional<uint32_t> cell = BoundCell(call);
  call.visible = cell && HexPopulationValue(call.context.world, *cell) > 0.0f;
}

// 872: marked, and no text, without a hex or for the hex at column 0, row 0; else the place name or
// the position.
void HexPositionMark(DisplayCall& call) {
  const std::optional<uint32_t> cell = BoundCell(call);
  call.checked = !cell || *cell == 0;
  if (call.checked) return;
  CWorld& world = call.context.world;
  call.HandText(FormatHexPosition(world, CellPosition(world.map, *cell), true));
}

constexpr int kHexCategories = 6;

// The categories 0 to 5 that have a placed live unit on the cell, a bit each.
uint32_t PlacedCategories(CWorld& world, uint32_t cell) {
  uint32_t seen = 0;
  const CWorld::UnitReadHold reading(world);
  world.ForEachUnitOnHex(cell, [&seen](const CUnitList& unit) {
    const uint32_t flags = LoadUnitField(unit.rec.flags);
    if ((flags & unit_flags::kStructure) != 0 && unit.IsLive() && unit.rec.category < kHexCategories)
      seen |= 1u << unit.rec.category;
    return true;
  });
  return seen;
}

// 894: how many of the categories have a placed live unit on the bound hex; hidden for none.
void HexUnitCategories(DisplayCall& call) {
  const std::optional<uint32_t> cell = BoundCell(call);
  const int32_t count = cell ? std::popcount(PlacedCategories(call.context.world, *cell)) : 0;
  call.visible = count > 0;
  call.HandInteger(count);
}

// 727: a type that can be built on the hex (its group's value 1); with the every-kind choice (6) it
// hides once the bound hex holds a placed unit of any category.
constexpr uint32_t kNotBuiltOnHex = 0x40;
constexpr int32_t kEveryBuildKind = 6;
void BuildableOnHex(DisplayCall& call) {
  call.KeepText();
  const UnitType* type = call.sources.unitType;
  call.visible = type != nullptr && (type->typeFlags & kNotBuiltOnHex) == 0;
  call.object.SetValue(1, false);
  if (!call.visible || call.context.ui.selectedValue != BindingValue::Number(kEveryBuildKind)) return;
  const std::optional<uint32_t> cell = BoundCell(call);
  if (cell && PlacedCategories(call.context.world, *cell) != 0) call.visible = false;
}

// 729: the bound type's name, hidden for no type or one that is not built.
void BuiltTypeName(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  call.visible = type != nullptr && type->strength > 0;
  if (call.visible) call.HandText(type->name);
}

// 857: whether the player could place a structure of type k on the selected hex now (marked when
// not); hidden without a selected hex and for a type that is not placed as a structure.
constexpr uint32_t kNotPlacedAsStructure = 0x80;
void PlaceableOnSelectedHex(DisplayCall& call) {
  call.visible = false;
  CWorld& world = call.context.world;
  CGameInterface& ui = call.context.ui;
  const int32_t typeNumber = BoundNumber(call);
  HexCell* hex = ui.SelectedHex() != 0 ? ui.selectedHexCell : nullptr;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  const CRegion* local = world.localRegion;
  if (!cell || local == nullptr || typeNumber <= 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size()) return;
  if ((world.unitTypes[static_cast<size_t>(typeNumber)].typeFlags & kNotPlacedAsStructure) != 0) return;
  call.visible = true;
  call.dimmed = PlaceNewUnit(world, *cell, false, 0, local->regionNumber, typeNumber, 1.0f, true, false, 0) == 0;
}

void UnitLabel(DisplayCall& call) { call.HandText(FormatLabel(call.context.world, call.sources.unit, true)); }

// The strength changes with each tick: read under the simulation lock.
void UnitStrength(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kSimulation));
  call.HandInteger(static_cast<int32_t>(std::lround(unit->rec.strength)));
}

constexpr CaseEntry kCases[] = {
    {654, CapitalMarker},   {710, HexPlaceName},      {711, HexHoldsPeople},         {727, BuildableOnHex},
    {729, BuiltTypeName},   {788, UnitLabel},         {857, PlaceableOnSelectedHex}, {790, UnitStrength},
    {872, HexPositionMark}, {894, HexUnitCategories},
};

}  // namespace

std::span<const CaseEntry> HexPanelDisplayCases() { return kCases; }
