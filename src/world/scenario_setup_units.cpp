// Setting up the units of a loaded scenario or saved game: each takes what its type decides, is
// checked against the unit-type table, has its links resolved, and for a new game gets its owner's
// player slot and a place; units then stand in their hexes' chains.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "world/find_nearest_unit_for_task.h"
#include "world/scenario_setup_steps.h"
#include "world/world.h"

namespace {

constexpr uint32_t kCommandUnitFlag2 = 0x400;
constexpr uint32_t kCarrierLostBit = 0x1;  // order word 15 of both blocks
constexpr uint16_t kJunctionType = 21902;
constexpr size_t kCarrierLinkOffset = 352;
constexpr uint8_t kUnitBranches = 4;

bool WrittenInMultiplayer(const CWorld& world) { return (world.gameState.fileFlags & 0x1) != 0; }

// How a unit is named in the set-up log: its own name, else its type's, else its id.
std::string UnitLabel(const CUnitList& unit) {
  if (!unit.ownedText.empty()) return unit.ownedText;
  if (unit.type != nullptr && !unit.type->name.empty()) return unit.type->name;
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unit.rec.id);
  return text;
}

// The type's fields on the unit; a number outside the table gives no type.
void TakeTypeFields(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  unit.type = rec.typeNumber < world.unitTypes.size() ? &world.unitTypes[rec.typeNumber] : nullptr;
  if (unit.type == nullptr) return;
  const UnitType& type = *unit.type;
  rec.typeClass = type.classIndex;
  if (type.typeFlags & unit_type_flags::kStructure) {
    SetUnitFlags(rec.flags, unit_flags::kStructure);
  } else {
    ClearUnitFlags(rec.flags, unit_flags::kStructure);
    world.NoteNewOwnerOnHex(unit);
  }
  // As a unit made in the game is marked: without the mark a facility of the data files never works.
  if (type.typeFlags2 & unit_type_flags2::kProducer) {
    SetUnitFlags(rec.flags, unit_flags::kProducer);
  } else {
    ClearUnitFlags(rec.flags, unit_flags::kProducer);
  }
  rec.category = type.category;
  rec.branch = static_cast<uint8_t>(BranchOfType(type));
  // The order bits 0xA1C0 of the second flag word stay as they are: the player's own option that could
  // clear them differs from machine to machine, and a resumed game must keep them.
}

void TakeOwnerSlot(CWorld& world, CUnitList& unit, std::set<uint32_t>& reported) {
  const uint32_t id = unit.rec.byte23 * 100u + unit.rec.owner;
  if (id > kHighestRegionId && reported.insert(id).second)
    world.setupLog->Line("Unit (%s) names region id %u beyond the region ids: taken as %u\n", UnitLabel(unit).c_str(),
                         id, kHighestRegionId);
  unit.rec.owner = static_cast<uint8_t>(SlotOfRegionId(world, id));
  world.NoteNewOwnerOnHex(unit);
}

bool IsValid(const CUnitList& unit) {
  if (unit.rec.typeNumber == 0) return true;
  const UnitType* type = unit.type;
  if (type == nullptr) return false;
  if (!type->name.empty() && type->strength != 0) return true;
  return unit.IsStructure() && unit.Position() != 0;
}

void ClearLinksAndSchedule(CUnitList& unit) {
  for (const size_t offset : kUnitLinkOffsets) SetUnitLinkAt(unit.rec, offset, 0);
  unit.rec.hexNextSlot = unit.rec.scheduleSlot = unit.rec.scheduleCountdownSlot = 0;
  LeaveSchedule(unit);
}

// Links that name no unit of the world become 0; a unit whose carrier is gone is flagged so.
void ResolveLinks(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  for (const size_t offset : kUnitLinkOffsets) {
    const uint32_t link = UnitLinkAt(rec, offset);
    if (link == 0 || world.UnitByIdentity(link) != nullptr) continue;
    SetUnitLinkAt(rec, offset, 0);
    if (offset != kCarrierLinkOffset) continue;
    SetOrderBits(rec.confirmedOrders, 15, kCarrierLostBit);
    SetOrderBits(rec.workingOrders, 15, kCarrierLostBit);
    rec.stackNext = 0;
    world.setupLog->Line("Unit (%s) has lost its carrier\n", UnitLabel(unit).c_str());
  }
  rec.hexNextSlot = rec.scheduleSlot = rec.scheduleCountdownSlot = 0;
  unit.RecomputeCombatValues();
  if (unit.type != nullptr) unit.type->ScanSlots(unit);
}

void PlaceForNewGame(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (unit.type == nullptr || (rec.moveFlags & kCommandUnitFlag2) != 0) return;
  CRegion* region = world.PlayerRegion(rec.owner);
  if (!unit.IsStructure()) {
    const uint32_t base = FindNearestUnitForTask(world, rec.owner, rec.category, unit.Position());
    if (base != 0) StoreOrderWord(rec.confirmedOrders, 4, base);
    if (unit.Position() == 0) {
      uint32_t place = base;
      if (place == 0 && rec.category == 0 && region != nullptr &&
          (region->confirmed.capitalX != 0 || region->confirmed.capitalY != 0))
        place = PackHexPosition(region->confirmed.capitalX, region->confirmed.capitalY);
      if (place != 0) {
        rec.column = static_cast<int16_t>(HexColumn(place));
        rec.row = static_cast<int16_t>(HexRow(place));
      } else {
        SetUnitFlags(rec.flags, unit_flags::kDead);
        world.setupLog->Line("Unit (%s) has No Base in Region %s!\n", UnitLabel(unit).c_str(),
                             region != nullptr ? region->name.c_str() : "");
      }
    }
  }
  for (uint32_t& word : rec.spotted.words) word = ~0u;
  if (rec.typeNumber == kJunctionType && !world.map.CellIndexOf(unit.Position()))
    SetUnitFlags(rec.flags, unit_flags::kDead);
}

// The live-unit counters are recounted from the unit list: each region counts its units by branch
// (structures apart), each theatre area the units on its hexes by branch.
void ClearRegionUnitCounters(CWorld& world) {
  for (int slot = 0; slot <= world.HighestSlot(); ++slot)
    if (CRegion* region = world.PlayerRegion(slot)) {
      std::fill(std::begin(region->unitCountersA), std::end(region->unitCountersA), 0);
      std::fill(std::begin(region->unitCountersB), std::end(region->unitCountersB), 0);
    }
}

void CountLiveUnit(CWorld& world, const CUnitList& unit, std::optional<uint32_t> cell) {
  const uint8_t branch = unit.rec.branch;
  if (branch >= kUnitBranches) return;
  if (CRegion* region = world.PlayerRegion(unit.rec.owner))
    ++(unit.IsStructure() ? region->unitCountersB : region->unitCountersA)[branch];
  if (!cell) return;
  const HexCell& hex = *world.map.Cell(*cell);
  const size_t area = static_cast<size_t>(hex.TheatreIndex()) * kAreasPerTheatre + hex.theatreArea;
  if (area < world.theatreAreas.size()) ++world.theatreAreas[area].unitCounts[branch];
}

}  // namespace

void SetupUnits(CWorld& world, bool newGame) {
  std::vector<CUnitList*> units;
  world.ForEachUnit([&](CUnitList& unit) {
    units.push_back(&unit);
    return true;
  });
  const bool multiplayer = WrittenInMultiplayer(world) && !world.mapEditing;
  std::set<uint32_t> reported;
  ClearRegionUnitCounters(world);
  for (CUnitList* unit : units) {
    UnitRecord& rec = unit->rec;
    TakeTypeFields(world, *unit);
    if (newGame) TakeOwnerSlot(world, *unit, reported);
    if ((rec.flags & unit_flags::kDead) != 0) {
      ClearLinksAndSchedule(*unit);
      continue;
    }
    if (!IsValid(*unit)) {
      SetUnitFlags(rec.flags, unit_flags::kDead);
      world.setupLog->Line("Unit (%s) has bad Units/Equipment Entry (#%d)\n", UnitLabel(*unit).c_str(), rec.typeNumber);
      if (world.mapEditing) {
        world.RemoveUnit(unit);
      } else {
        ClearLinksAndSchedule(*unit);
      }
      continue;
    }
    ResolveLinks(world, *unit);
    if (newGame) PlaceForNewGame(world, *unit);
    if (unit->IsLive()) CountLiveUnit(world, *unit, world.map.CellIndexOf(unit->Position()));
    world.LinkUnitToItsHex(*unit);
    if (multiplayer) {
      CopyOrders(rec.workingOrders, rec.confirmedOrders);
      rec.outstandingChanges = 0;
    }
  }
}
