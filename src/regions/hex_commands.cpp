#include "regions/hex_commands.h"

#include "units/unit_order_setters.h"
#include "world/world.h"

namespace {

constexpr uint8_t kFacilityCategory = 6;

bool OwnsHex(CWorld& world, uint32_t cell, int region) {
  const HexCell* hex = world.map.Cell(cell);
  return hex != nullptr && hex->LoadOwner() == region;
}

// The first unit of the hex's chain that stands on the map, is not destroyed, has a type and has the
// category; a confirmed call skips units marked for removal.
CUnitList* MatchingUnit(CWorld& world, uint32_t cell, int category, bool confirmed) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const uint32_t flags = unit.rec.flags;
    if ((flags & unit_flags::kStructure) == 0 || (flags & unit_flags::kDead) != 0 || unit.rec.typeNumber == 0 ||
        unit.rec.category != category || (confirmed && (flags & unit_flags::kHeldBack) != 0))
      return true;
    found = &unit;
    return false;
  });
  return found;
}

// The full forms that change the matching unit end with the unit counting rule.
void CountOnMatchingUnit(CWorld& world, uint32_t cell, bool confirmed, int region, int category) {
  if (!OwnsHex(world, cell, region)) return;
  if (CUnitList* unit = MatchingUnit(world, cell, category, confirmed)) CountOrderChange(*unit, confirmed);
}

}  // namespace

std::optional<uint32_t> CommandHexCell(const CWorld& world, uint32_t hex) {
  const int64_t width = world.map.Width();
  const int64_t height = world.map.Height();
  const int64_t row = static_cast<int16_t>(hex >> 16);
  if (width == 0 || row < 0 || row >= height) return std::nullopt;
  const int64_t column = ((static_cast<int16_t>(hex & 0xFFFF) % width) + width) % width;
  return static_cast<uint32_t>(row * width + column);
}

// Full form: places a new unit (id = seq) of the type on the hex for the region.
void CommandPlaceUnit(CWorld&, uint32_t, bool, uint32_t, int, int, float) {}

// Full form: lays a link end of the kind in the direction on the hex for the region.
void CommandPlaceHexLink(CWorld&, uint32_t, bool, uint32_t, int, int, int) {}

// Full form: switches the matching unit on and starts its build.
void CommandHexBuild(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int) {
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: raises or switches off the matching unit.
void CommandHexFacilityA(CWorld& world, uint32_t cell, bool confirmed, int region, int category) {
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: switches the matching unit on or off.
void CommandHexActivate(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int) {
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: commits order flag 30 of the matching unit (set when the value is 0).
void CommandHexUnitFlag30(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int) {
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: marks the hex's layers.
void CommandHexFlag29(CWorld&, uint32_t, bool, int) {}

// Full form: sets or clears the hex's layer flags by its level.
void CommandHexField(CWorld&, uint32_t, bool, int) {}

// Full form: commits order flag 30 of the matching unit to the value.
void CommandHexUnitFlag30B(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int) {
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: only on a hex with a facility, sets or clears bit 0x8000000 of order word 12 of the
// matching unit.
void CommandHexMask12(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int) {
  if (!OwnsHex(world, cell, region) || MatchingUnit(world, cell, kFacilityCategory, confirmed) == nullptr) return;
  CountOnMatchingUnit(world, cell, confirmed, region, category);
}

// Full form: raises or lowers byte 43 of the facility's order block within 0..7.
void CommandHexByte43(CWorld& world, uint32_t cell, bool confirmed, int region, int raise) {
  if (!OwnsHex(world, cell, region)) return;
  if (CUnitList* facility = MatchingUnit(world, cell, kFacilityCategory, confirmed))
    AddOrderByte43(*facility, confirmed, raise != 0 ? 1 : -1);
}
