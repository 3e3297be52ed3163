// The units the map picks without a click on them: the hover list of a hex and the next unit of
// the same kind (the next-unit and previous-unit keys).
#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "gui/gui_manager.h"
#include "screens/find_unit_at_hex.h"
#include "screens/game_interface.h"
#include "screens/hex_units_seen.h"
#include "screens/view_centre_selection.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSharedTypeFlag = 0x40;  // unit-type flag word 1: such types cycle as one kind
constexpr int kAnyOwner = -1;

// A null type counts as not shared, so a unit without type data is then matched by its type number
// alone.
bool SharedType(const UnitType* type) { return type != nullptr && (type->typeFlags & kSharedTypeFlag) != 0; }

// The hex a unit stands on: its own, or its carrier's when it has none of its own.
uint32_t StandingHex(CWorld& world, const CUnitList& unit) {
  const uint32_t own = unit.Position();
  // A unit with a hex of its own never asks its carrier, and carrier 0 means it has none. Only one
  // level is followed: if the carrier has no hex either, the result is kNoPosition.
  if (own != kNoPosition || unit.rec.carrier == 0) return own;
  const CUnitList* carrier = world.UnitByIdentity(unit.rec.carrier);
  return carrier != nullptr ? carrier->Position() : kNoPosition;
}

}  // namespace

void CGameInterface::CollectHexUnits() {
  // Cleared before the checks, so each early return leaves an empty list rather than the units of
  // the hex selected before.
  hoverList.clear();
  CWorld& world = TheWorld();
  const HexCell* hex = selectedHexCell;
  if (SelectedHex() == kNoPosition || hex == nullptr) return;
  const std::optional<uint32_t> cell = world.map.IndexOfCell(hex);
  if (!cell || CountStandingUnitsSeen(world, *cell, kAnyOwner) == 0) return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    // Ids are kept instead of pointers because the list outlives the lock held during this walk.
    if (VisibleToLocal(world, unit)) hoverList.push_back(unit.rec.id);
    return true;
  });
}

// Walks the units as a ring from the given one to the nearest live unit of the same kind and owner
// that has a hex, then moves the view there. An unknown id, or no such unit, leaves the view
// alone.
void CGameInterface::CycleToNextUnit(uint32_t unitId, bool forward) {
  CWorld& world = TheWorld();
  uint32_t hex = kNoPosition;
  std::optional<uint8_t> placedPosition;
  {
    // The lock covers just the search. The chain's pointers are used only inside this block, and
    // the hex and position byte are copied out for the view changes after it.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    std::vector<CUnitList*> chain;
    world.ForEachUnit([&](CUnitList& unit) {
      chain.push_back(&unit);
      return true;
    });
    const auto from = std::find_if(chain.begin(), chain.end(), [&](const CUnitList* u) { return u->rec.id == unitId; });
    if (from == chain.end()) return;
    const CUnitList& given = **from;
    const bool shared = SharedType(given.type);
    const size_t count = chain.size(), start = static_cast<size_t>(from - chain.begin());
    // Starting at 1 and stopping before count visits each other unit once and never returns to the
    // given one.
    for (size_t step = 1; step < count; ++step) {
      // Adding count before subtracting keeps the unsigned index from wrapping below zero. With 5
      // units and start 1, going back gives (1 + 5 - 1) % 5 = 0, then (1 + 5 - 2) % 5 = 4.
      const size_t index = forward ? (start + step) % count : (start + count - step) % count;
      const CUnitList& unit = *chain[index];
      const bool sameKind = shared ? SharedType(unit.type) : unit.rec.typeNumber == given.rec.typeNumber;
      if (!sameKind || !unit.IsLive() || unit.rec.owner != given.rec.owner) continue;
      const uint32_t standing = StandingHex(world, unit);
      if (standing == kNoPosition) continue;
      hex = standing;
      if (unit.IsStructure()) placedPosition = unit.rec.positionByte;
      break;
    }
  }
  if (hex == kNoPosition) return;
  SetViewCenter(world, HexColumn(hex), HexRow(hex));
  Gui().mapView.CentreOnHex(hex);
  // The call is passed the position byte but no hex, so it follows the move of the view centre.
  if (placedPosition) FindUnitAtHex(*this, world, *placedPosition);
}
