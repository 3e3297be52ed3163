// The unit chains on hexes: one singly linked chain per cell in ascending unit-id order, and the
// cell's occupancy and city bits that summarise it. Links are atomic so that other threads may walk
// the chains while the simulation or the window thread changes them under the hex-chain lock.
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/debug_trace.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

// The occupancy bit that a unit sets: bit 4 for a structure, else the bit of its category 0..4. A
// category above 4 (a damaged record; facilities, the one kind above 4, are structures) shares bit 4
// too: bits 0-4 are what says "units stand here", so the unit must not vanish from them, and bits
// 5-7 mean other things (capture-touched, wear form) that a category must never set.
uint8_t OccupancyBitOf(const CUnitList& unit) {
  if (unit.IsStructure() || unit.rec.category >= 4) return hex_occupancy::kStructure;
  return static_cast<uint8_t>(1u << unit.rec.category);
}

// The bit a unit gives its cell's summary of owners: none for a structure.
uint32_t ChainOwnerBitOf(const CUnitList& unit) {
  return unit.IsStructure() ? 0 : HexMap::ChainOwnerBit(unit.rec.owner);
}

}  // namespace

bool CWorld::InsertUnitOnHex(uint32_t cell, CUnitList& unit) {
  HexCell* hex = map.Cell(cell);
  if (hex == nullptr) return false;
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kHexChains));
  if (unit.chainCell >= 0 && unit.chainCell != static_cast<int64_t>(cell)) {
    DebugTrace("unit %08X stands on cell %lld, not linked on cell %u\n", unit.rec.id,
               static_cast<long long>(unit.chainCell), cell);
    return false;
  }

  // The summary is kept under the lock, so a removal that empties the chain cannot clear the bits of
  // a unit that is being linked at the same time.
  if (!unit.IsHeldBack()) {
    if (unit.type != nullptr && (unit.type->typeFlags2 & unit_type_flags2::kCity) != 0)
      hex->SetCellFlagBits(hex_cell_flags::kCity);
    if (!mapEditing) hex->SetOccupancyBits(OccupancyBitOf(unit));
  }
  if (unit.chainCell >= 0) return true;  // already in this chain

  if (!unit.IsStructure()) map.NoteChainOwner(cell, unit.rec.owner);
  std::atomic<CUnitList*>& head = *map.ChainHead(cell);
  CUnitList* after = nullptr;
  for (CUnitList* walk = head.load(std::memory_order_acquire); walk != nullptr;
       walk = walk->nextOnHex.load(std::memory_order_acquire)) {
    if (walk->rec.id < unit.rec.id) after = walk;
  }
  std::atomic<CUnitList*>& link = after != nullptr ? after->nextOnHex : head;
  unit.nextOnHex.store(link.load(std::memory_order_relaxed), std::memory_order_relaxed);
  link.store(&unit, std::memory_order_release);
  unit.chainCell = cell;
  return true;
}

bool CWorld::LinkUnitToItsHex(CUnitList& unit) {
  if ((unit.rec.flags & unit_flags::kDead) != 0 || unit.type == nullptr || unit.rec.carrier != 0) return false;
  // A unit in the reserve is off the map: a withdrawal takes it out of its hex's chain and a unit
  // built at a base never enters one, so a loaded game links it nowhere either. (A structure being
  // built, or an emptied record, holds the reserve bit on its hex.)
  if ((unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0 &&
      unit.rec.typeNumber != 0 && !unit.IsStructure())
    return false;
  const std::optional<uint32_t> cell = map.CellIndexOf(unit.Position());
  return cell && InsertUnitOnHex(*cell, unit);
}

void CWorld::LinkUnitsToHexChains() {
  // The cells' summaries of their chains came with the map as they were: linking leaves them so.
  std::vector<std::pair<uint8_t, uint8_t>> summaries(map.CellCount());
  for (uint32_t cell = 0; cell < summaries.size(); ++cell)
    summaries[cell] = {map.Cell(cell)->occupancy, map.Cell(cell)->cellFlags};
  ForEachUnit([this](CUnitList& unit) {
    LinkUnitToItsHex(unit);
    return true;
  });
  for (uint32_t cell = 0; cell < summaries.size(); ++cell)
    std::tie(map.Cell(cell)->occupancy, map.Cell(cell)->cellFlags) = summaries[cell];
}

uint32_t CWorld::RemoveUnitFromHex(uint32_t cell, CUnitList& unit) {
  HexCell* hex = map.Cell(cell);
  if (hex == nullptr) return 0;
  std::atomic<CUnitList*>& head = *map.ChainHead(cell);
  if (head.load(std::memory_order_acquire) == nullptr) return 0;

  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kHexChains));
  if (head.load(std::memory_order_relaxed) == nullptr) {
    hex->ClearOccupancyBits(hex_occupancy::kCategoryBits);
    map.ClearChainOwners(cell);
    return 0;
  }
  if (unit.chainCell != static_cast<int64_t>(cell)) {
    // A unit of another chain keeps its link: clearing it would cut that chain.
    if (unit.chainCell < 0) unit.nextOnHex.store(nullptr, std::memory_order_release);
    return 0;
  }
  // One walk finds the link that points at the unit and gathers the owners of the units that stay.
  std::atomic<CUnitList*>* link = nullptr;
  uint32_t owners = 0;
  for (std::atomic<CUnitList*>* at = &head; CUnitList* walk = at->load(std::memory_order_relaxed);
       at = &walk->nextOnHex) {
    if (walk == &unit) {
      link = at;
    } else {
      owners |= ChainOwnerBitOf(*walk);
    }
  }
  if (link != nullptr) {
    link->store(unit.nextOnHex.load(std::memory_order_relaxed), std::memory_order_release);
    if (head.load(std::memory_order_relaxed) == nullptr) hex->ClearOccupancyBits(hex_occupancy::kCategoryBits);
    map.StoreChainOwners(cell, owners);
  }
  unit.nextOnHex.store(nullptr, std::memory_order_release);
  unit.chainCell = -1;
  return 1;
}

void CWorld::NoteNewOwnerOnHex(const CUnitList& unit) {
  if (unit.chainCell < 0) return;
  const auto cell = static_cast<uint32_t>(unit.chainCell);
  std::lock_guard<std::recursive_mutex> hold(Lock(WorldLock::kHexChains));
  uint32_t owners = 0;
  for (const CUnitList* walk = map.ChainHead(cell)->load(std::memory_order_relaxed); walk != nullptr;
       walk = walk->nextOnHex.load(std::memory_order_relaxed))
    owners |= ChainOwnerBitOf(*walk);
  map.StoreChainOwners(cell, owners);
}

uint32_t CWorld::AddHexUnitCounter(uint32_t cell, int counter, int delta) {
  if (counter < 0 || counter >= 4) return 0;
  uint32_t result = 0;
  ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.IsHeldBack() || unit.rec.positionByte != kHexCentrePosition)
      return true;
    const int value = std::clamp(unit.rec.counters[counter] + delta, 0, 255);
    unit.rec.counters[counter] = static_cast<uint8_t>(value);
    result = static_cast<uint32_t>(value);
    return false;
  });
  return result;
}

bool CWorld::SetHexUnitByte(uint32_t cell, bool confirmed, uint32_t value, uint8_t positionByte) {
  bool found = false;
  ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.rec.positionByte != positionByte) return true;
    if (confirmed && unit.IsHeldBack()) return true;
    UnitOrders& orders = confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders;
    StoreOrderWord(orders, 3, value);
    found = true;
    return false;
  });
  return found;
}
