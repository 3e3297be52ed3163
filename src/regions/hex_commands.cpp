#include "regions/hex_commands.h"

#include "platform/debug_trace.h"
#include "units/hex_capture.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "units/unit_order_setters.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kFacilityCategory = 6;
constexpr uint32_t kFacilityMask12 = 0x8000000;
constexpr uint8_t kTopLevel = 7;  // the highest level of byte 43 that code 302 reaches
// Flag byte 253 of a unit type.
constexpr uint8_t kMarksHex = 0x80;           // its hex is marked when it is built or held
constexpr uint8_t kReviewsBoundUnits = 0x10;  // its hex reviews the units bound for it when built
// A layer (link slot) nibble: its level in bits 0-1, then the two flags.
constexpr uint8_t kLayerLevel = 0x3;
constexpr uint8_t kLayerFlagLow = 0x4;
constexpr uint8_t kLayerFlagHigh = 0x8;
constexpr float kLevelScale = 0.004166667f;  // 1/240
constexpr float kFullLevel = 0.99f;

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

CUnitList* OwnedMatchingUnit(CWorld& world, uint32_t cell, bool confirmed, int region, int category) {
  return OwnsHex(world, cell, region) ? MatchingUnit(world, cell, category, confirmed) : nullptr;
}

uint8_t TypeFlagByte(const CUnitList& unit) { return unit.type != nullptr ? unit.type->flagByte253 : 0; }

// Changes the layer nibbles of the hex whose level is not 0: confirmed in the confirmed byte, which
// the working byte then follows; unconfirmed in the working byte only.
template <typename Change>
void ChangeRaisedLayers(HexCell& hex, bool confirmed, Change&& change) {
  uint8_t flags = hex.LoadLinkFlags(confirmed);
  for (int layer = 0; layer < 2; ++layer) {
    const int shift = 4 * layer;
    const uint8_t nibble = static_cast<uint8_t>(flags >> shift & 0xF);
    if ((nibble & kLayerLevel) == 0) continue;
    flags = static_cast<uint8_t>((flags & ~(0xF << shift)) | change(nibble) << shift);
  }
  hex.StoreLinkFlags(confirmed, flags);
  if (confirmed) hex.StoreLinkFlags(false, flags);
}

void MarkHexLayers(CWorld& world, uint32_t cell, bool confirmed) {
  ChangeRaisedLayers(*world.map.Cell(cell), confirmed,
                     [](uint8_t nibble) { return static_cast<uint8_t>(nibble | kLayerFlagHigh); });
}

// The units that a built unit's hex reviews, by the kind the unit's type gives.
void ReviewForBuiltUnit(CWorld& world, uint32_t cell) {
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || (TypeFlagByte(unit) & kReviewsBoundUnits) == 0) return true;
    ReviewUnitsBoundForHex(world, cell, false, false, -1, unit.rec.category & 3);
    return false;
  });
}

// The command builds structures only: another type would stand on its hex unfinished, in refit and
// in reserve at once and without the structure flag, which a loaded game's rebuild takes for a unit
// off the map.
bool PlacesAsStructure(const CWorld& world, int type) {
  return type > 0 && static_cast<size_t>(type) < world.unitTypes.size() &&
         (world.unitTypes[static_cast<size_t>(type)].typeFlags & unit_type_flags::kStructure) != 0;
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

void CommandPlaceUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int type,
                      float strength) {
  if (OwnsHex(world, cell, region) && PlacesAsStructure(world, type))
    PlaceNewUnit(world, cell, confirmed, seq, region, type, strength, false, false, 0);
  // Whatever the confirmed pass decided, nothing of the unconfirmed pass outlives it.
  if (confirmed) DiscardWorkingPassUnit(world, cell, seq);
}

void CommandPlaceHexLink(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int kind,
                         int direction) {
  if (OwnsHex(world, cell, region)) PlaceHexLink(world, cell, confirmed, seq, region, kind, direction, false, false);
  if (!confirmed) return;
  DiscardWorkingPassUnit(world, cell, seq);
  HexCell& hex = *world.map.Cell(cell);
  hex.StoreLinkFlags(false, hex.LoadLinkFlags(true));
}

void CommandHexBuild(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value) {
  CUnitList* unit = OwnedMatchingUnit(world, cell, confirmed, region, category);
  if (unit == nullptr) return;
  unit->SetActiveState(world, confirmed, true, false);
  unit->SetOrderFlag29(world, confirmed, true, value != 0);
  if (category == kFacilityCategory && (TypeFlagByte(*unit) & kMarksHex) != 0) {
    const size_t terrain = world.map.Cell(cell)->TerrainIndex();
    if (terrain < world.terrainTypes.size() && world.terrainTypes[terrain].values12[0] == 0)
      MarkHexLayers(world, cell, confirmed);
  }
  if (confirmed) ReviewForBuiltUnit(world, cell);
  CountOrderChange(*unit, confirmed);
}

void CommandHexFacilityA(CWorld& world, uint32_t cell, bool confirmed, int region, int category) {
  CUnitList* unit = OwnedMatchingUnit(world, cell, confirmed, region, category);
  if (unit == nullptr) return;
  // Short of its full strength the unit goes to refit; whole, it is switched on.
  if (unit->rec.fullStrength > unit->rec.strength) {
    unit->SetOrderFlag31(world, confirmed, true);
  } else {
    unit->SetActiveState(world, confirmed, false, false);
  }
}

void CommandHexActivate(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int reserve) {
  if (CUnitList* unit = OwnedMatchingUnit(world, cell, confirmed, region, category))
    unit->SetActiveState(world, confirmed, reserve != 0, false);
}

void CommandHexUnitFlag30(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value) {
  if (CUnitList* unit = OwnedMatchingUnit(world, cell, confirmed, region, category))
    unit->CommitOrderFlag30(confirmed, value == 0);
}

void CommandHexFlag29(CWorld& world, uint32_t cell, bool confirmed, int region) {
  if (!OwnsHex(world, cell, region)) return;
  MarkHexLayers(world, cell, confirmed);
  CUnitList* facility = MatchingUnit(world, cell, kFacilityCategory, confirmed);
  if (facility == nullptr || (TypeFlagByte(*facility) & kMarksHex) == 0 ||
      (world.map.Cell(cell)->LoadCellFlags() & hex_cell_flags::kCity) != 0)
    return;
  facility->SetActiveState(world, confirmed, true, false);
  facility->SetOrderFlag29(world, confirmed, true, true);
}

void CommandHexField(CWorld& world, uint32_t cell, bool confirmed, int region) {
  if (!OwnsHex(world, cell, region)) return;
  HexCell& hex = *world.map.Cell(cell);
  const bool full = static_cast<float>(hex.LoadLinkCountdown()) * kLevelScale > kFullLevel;
  ChangeRaisedLayers(hex, confirmed, [full](uint8_t nibble) {
    nibble &= static_cast<uint8_t>(~(kLayerFlagHigh | kLayerFlagLow));
    return full ? nibble : static_cast<uint8_t>(nibble | kLayerFlagLow);
  });
}

void CommandHexUnitFlag30B(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value) {
  if (CUnitList* unit = OwnedMatchingUnit(world, cell, confirmed, region, category))
    unit->CommitOrderFlag30(confirmed, value != 0);
}

void CommandHexMask12(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int set) {
  if (!OwnsHex(world, cell, region) || MatchingUnit(world, cell, kFacilityCategory, confirmed) == nullptr) return;
  if (CUnitList* unit = MatchingUnit(world, cell, category, confirmed))
    SetOrderMask12(world, *unit, confirmed, kFacilityMask12, set != 0);
}

void CommandHexByte43(CWorld& world, uint32_t cell, bool confirmed, int region, int raise) {
  CUnitList* facility = OwnedMatchingUnit(world, cell, confirmed, region, kFacilityCategory);
  if (facility == nullptr) return;
  const UnitOrders& orders = confirmed ? facility->rec.confirmedOrders : facility->rec.workingOrders;
  const uint8_t level = OrderByte43(orders);
  int delta = 0;
  if ((orders.word[15] & order_word15::kReserve) == 0) {
    if (raise == 0 && level >= 1) delta = -1;
    if (raise != 0 && level < kTopLevel) delta = 1;
  }
  // A level that stays still makes its counter step too, so that both passes make the same steps.
  AddOrderByte43(world, *facility, confirmed, delta);
}
