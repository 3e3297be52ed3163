// The placement panel: the value of the centre a type asks for, the map pointer's placement mode (the type being
// placed), and what the links of a hex cost a year (the daily map pass charges the same upkeep a day for each finished
// link).
#include "screens/placement_display_cases.h"

#include <optional>

#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "regions/link_upkeep.h"
#include "screens/display_case_helpers.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "units/unit_shared_reads.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/unit_type.h"

namespace {

constexpr float kDaysPerYear = 365.0f;

const MapPointerModes& Modes(const DisplayCall& call) { return call.context.ui.Gui().pointerModes; }

// 246 and 250: on while a link of this type is being placed.
template <int32_t Type>
void PlacingType(DisplayCall& call) {
  call.KeepText();
  const MapPointerModes& modes = Modes(call);
  call.checked = modes.placementMode != 0 && modes.placementUnitType == Type;
}

int RegionNumber(const DisplayCall& call) {
  return call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
}

float YearlyUpkeep(const DisplayCall& call, const UnitType& type) {
  const CWorld& world = call.context.world;
  return LinkUpkeepPerDay(world, LinkScalesOf(world), type, RegionNumber(call)) * kDaysPerYear;
}

// The link types of the hex's two layers that count: both ends present, neither building nor
// closed, and the hex's link built (its countdown begun).
template <typename Visit>
int ForEachCountedLink(const HexCell& hex, Visit&& visit) {
  int counted = 0;
  if (hex.LoadLinkCountdown() == 0) return counted;
  const uint8_t flags = hex.LoadLinkFlags(false);
  for (int slot = 0; slot < 2; ++slot) {
    const uint8_t n = (flags >> (4 * slot)) & 0xF;
    if ((n & hex_link_bits::kEndsPresent) == 0 ||
        (n & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) != 0)
      continue;
    ++counted;
    visit((hex.LoadLinkSlot(slot) & hex_link_bits::kSecondKind) != 0 ? kLinkKindSecond : kLinkKindFirst);
  }
  return counted;
}

// 262: the yearly upkeep of the bound hex's links (0 without a hex).
void HexLinksUpkeep(DisplayCall& call) {
  float total = 0.0f;
  const auto& types = call.context.world.unitTypes;
  if (const HexCell* hex = call.sources.hex) {
    ForEachCountedLink(*hex, [&](int kind) {
      if (static_cast<size_t>(kind) < types.size()) total += YearlyUpkeep(call, types[static_cast<size_t>(kind)]);
    });
  }
  call.HandFloat(total);
}

// 315: the yearly upkeep of one link of the bound unit type.
void TypeLinkUpkeep(DisplayCall& call) {
  if (const UnitType* type = call.sources.unitType) call.HandFloat(YearlyUpkeep(call, *type));
}

// 264: the distance the selected hex's links span (a hex across each); hidden without a selected hex.
void SelectedHexLinkSpan(DisplayCall& call) {
  const HexCell* hex = call.context.ui.selectedHexCell;
  call.visible = hex != nullptr;
  if (hex == nullptr) return call.KeepText();
  const int counted = ForEachCountedLink(*hex, [](int) {});
  call.HandInteger(static_cast<int32_t>(call.context.world.header.hexSize) * counted);
}

// A structure that stands on its hex: placed, alive and of a type.
bool StandingStructure(const CUnitList& unit) {
  const uint32_t flags = unit_reads::Flags(unit);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 && unit_reads::TypeNumber(unit) != 0;
}

// 178: the value of the centre structure the bound unit type asks for on the bound hex, 0 when a
// centre stands there already; hidden without a hex or a type.
void CentreValueOnHex(DisplayCall& call) {
  CWorld& world = call.context.world;
  const HexCell* hex = call.sources.hex;
  const UnitType* type = call.sources.unitType;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  call.visible = cell.has_value() && type != nullptr;
  if (!call.visible) return call.KeepText();
  bool centreStands = false;
  {
    const CWorld::UnitReadHold readers(world);
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      centreStands = StandingStructure(unit) && LoadUnitField(unit.rec.positionByte) == kHexCentrePosition;
      return !centreStands;
    });
  }
  const auto centre = static_cast<size_t>(AutomaticCentreType(type->placementByte));
  const bool known = centre != 0 && centre < world.unitTypes.size();
  call.HandFloat(centreStands || !known ? 0.0f : world.unitTypes[centre].baseValue);
}

// 309: a side (0..5) or the centre (6) of the bound hex, shown while no structure stands there and
// on when it is the selected value.
void HexPositionMarker(DisplayCall& call) {
  call.KeepText();
  CWorld& world = call.context.world;
  const HexCell* hex = call.sources.hex;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  if (!cell) return;
  const int32_t k = BoundNumber(call);
  bool taken = false;
  {
    const CWorld::UnitReadHold readers(world);
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      taken = StandingStructure(unit) && LoadUnitField(unit.rec.positionByte) == k;
      return !taken;
    });
  }
  call.visible = !taken;
  call.checked = call.context.ui.selectedValue == BindingValue::Number(k);
}

// 353: the placement's sub-screen, while a unit is being placed and the object's slot holds a pick.
void PlacementSubScreen(DisplayCall& call) {
  call.KeepText();
  const auto slot = static_cast<size_t>(call.sources.slot);
  call.visible = Modes(call).placementMode != 0 && call.context.ui.slotValues[slot] != BindingValue::Number(0);
  if (call.visible)
    OpenHap(call.context.refreshed.List(), "LAN2_1B1", BindingValue::Number(kNoInteger), &call.object,
            BindingValue::Number(kKeepRootValue), 0);
}

constexpr CaseEntry kCases[] = {
    {178, CentreValueOnHex}, {246, PlacingType<kLinkKindFirst>}, {250, PlacingType<kLinkKindSecond>},
    {262, HexLinksUpkeep},   {264, SelectedHexLinkSpan},         {309, HexPositionMarker},
    {315, TypeLinkUpkeep},   {353, PlacementSubScreen},
};

}  // namespace

std::span<const CaseEntry> PlacementDisplayCases() { return kCases; }
