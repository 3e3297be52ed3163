// 1982: shown while a live, typed structure stands at the bound hex's centre (the kind-6 unit).
// Without one, in game the hex's occupancy mark of a structure (bit 0x10) decides; the map editor,
// whose search also passes over held-back units, finds none either and hides the mark. The hex
// chain and the unit fields are read as the map frame reads them (acquire loads, whole fields).
#include "screens/hex_occupant_display_cases.h"

#include <optional>

#include "gui/gui_manager.h"
#include "screens/display_case_helpers.h"
#include "units/unit_shared_reads.h"
#include "world/hex_cell.h"
#include "world/unit_record.h"

namespace {

bool CentreStructureStands(CWorld& world, uint32_t cell) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    found = (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 &&
            unit_reads::TypeNumber(unit) != 0 && LoadUnitField(unit.rec.positionByte) == kHexCentrePosition;
    return !found;
  });
  return found;
}

void OccupiedHex(DisplayCall& call) {
  CWorld& world = call.context.world;
  const HexCell* hex = call.sources.hex;
  const std::optional<uint32_t> cell = hex != nullptr ? world.map.IndexOfCell(hex) : std::nullopt;
  if (!cell) {
    call.visible = false;
    return;
  }
  if (CentreStructureStands(world, *cell)) {
    call.visible = true;
  } else if (call.context.ui.Gui().mode == CGuiManager::kModeMapEditor) {
    call.visible = false;
  } else {
    call.visible = (hex->LoadOccupancy() & hex_occupancy::kStructure) != 0;
  }
}

constexpr CaseEntry kCases[] = {
    {1982, OccupiedHex},
};

}  // namespace

std::span<const CaseEntry> HexOccupantDisplayCases() { return kCases; }
