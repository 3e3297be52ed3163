#include "units/hex_move_cost.h"

#include <algorithm>

#include "units/hex_links.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kWaterTerrain = 0x1;
constexpr uint32_t kFacilityInReserveUsable = 0x8;  // second type flag word
constexpr int kNoRoadDirection = 6;

const HexCell* CellOf(const CWorld& world, uint32_t hex) {
  const std::optional<uint32_t> index = world.map.CellIndexOf(hex);
  return index ? world.map.Cell(*index) : nullptr;
}

uint32_t TerrainCost(const CWorld& world, const HexCell& cell, int group) {
  if (group < 0 || group >= kTerrainGroupCount) return 0;
  const uint8_t terrain = cell.TerrainIndex();
  if (terrain >= world.terrainTypes.size()) return 0;
  const int32_t cost = world.terrainTypes[terrain].values12[group];
  return cost > 0 ? static_cast<uint32_t>(cost) : 0;
}

bool IsWater(const CWorld& world, const HexCell& cell) {
  const uint8_t terrain = cell.TerrainIndex();
  return terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kWaterTerrain) != 0;
}

// The lower of two costs where 0 means "cannot": a passable one wins over an impassable one.
uint32_t LowerCost(uint32_t own, uint32_t other) {
  if (other == 0) return own;
  return own == 0 ? other : std::min(own, other);
}

// The terrain cost, an amphibious unit taking the amphibious group's where it is lower.
uint32_t OwnTerrainCost(const CWorld& world, const HexCell& cell, int group, bool amphibious) {
  const uint32_t cost = TerrainCost(world, cell, group);
  return amphibious ? LowerCost(cost, TerrainCost(world, cell, kAmphibiousGroup)) : cost;
}

// What crossing a hex with something of `type` built on it costs the group: ships take the second
// cost byte; types with the pooled flag let in only the land supply group.
uint32_t BuiltCost(const UnitType& type, int group) {
  if (group == kNavalGroup) return type.moveCosts[1];
  if (group != kLandSupplyGroup && (type.typeFlags & unit_type_flags::kPooled) != 0) return 0;
  return type.moveCosts[0];
}

const UnitType* TypeOf(const CWorld& world, int number) {
  return number >= 0 && static_cast<size_t>(number) < world.unitTypes.size() ? &world.unitTypes[number] : nullptr;
}

// The type of the first placed, live facility at the hex centre when it lets units across: not one
// in reserve (unless its type serves from there), held back, or under construction and held.
const UnitType* UsableFacility(const CWorld& world, const HexCell& cell) {
  const std::optional<uint32_t> index = world.map.IndexOfCell(&cell);
  const std::atomic<CUnitList*>* head = index ? world.map.ChainHead(*index) : nullptr;
  if (head == nullptr) return nullptr;
  for (const CUnitList* unit = head->load(std::memory_order_acquire); unit != nullptr;
       unit = unit->nextOnHex.load(std::memory_order_acquire)) {
    if (!unit->IsStructure() || !unit->IsLive() || unit->IsHeldBack() || unit->rec.positionByte != kHexCentrePosition)
      continue;
    const UnitType* type = unit->type;
    const uint32_t deployment = unit->rec.confirmedOrders.word[order_word::kDeployment];
    const uint32_t mask = unit->rec.confirmedOrders.word[order_word::kMask];
    const bool reserve = (deployment & order_word15::kReserve) != 0 &&
                         (type == nullptr || (type->typeFlags2 & kFacilityInReserveUsable) == 0);
    const bool held = (mask & order_word12::kHold) != 0 ||
                      ((deployment & order_word15::kUnderRepair) != 0 && (mask & order_word12::kRefit) != 0);
    return reserve || held ? nullptr : type;
  }
  return nullptr;
}

// A finished link of slot 0 or 1: an end present, neither under construction nor closed, and the
// hex's link countdown running.
bool LinkUsable(const HexCell& cell, int slot) {
  const uint8_t nibble = static_cast<uint8_t>(cell.LoadLinkFlags(true) >> (4 * slot) & 0xF);
  return (nibble & hex_link_bits::kEndsPresent) != 0 &&
         (nibble & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0 && cell.LoadLinkCountdown() != 0;
}

const UnitType* LinkType(const CWorld& world, const HexCell& cell, int slot) {
  const bool second = (cell.LoadLinkSlot(slot) & hex_link_bits::kSecondKind) != 0;
  return TypeOf(world, second ? kLinkKindSecond : kLinkKindFirst);
}

// The usable link of the hex that leads toward `direction` (any direction for kNoRoadDirection).
const UnitType* LinkToward(const CWorld& world, const HexCell& cell, int direction) {
  for (int slot = 1; slot >= 0; --slot) {
    if (!LinkUsable(cell, slot)) continue;
    const uint8_t ends = cell.LoadLinkSlot(slot);
    if (direction == kNoRoadDirection || (ends & 0x7) == direction || (ends >> 3 & 0x7) == direction)
      return LinkType(world, cell, slot);
  }
  return nullptr;
}

uint32_t LoweredBy(const UnitType* type, int group, uint32_t cost) {
  return type != nullptr ? LowerCost(cost, BuiltCost(*type, group)) : cost;
}

const UnitType* Feature(const CWorld& world, const HexCell& cell) {
  return (cell.LoadCellFlags() & hex_cell_flags::kFeature) != 0 ? TypeOf(world, kFeatureType) : nullptr;
}

// The branch whose entry sets decide where the group may go: 2 ships, 1 aircraft, 0 the rest.
int BranchOfGroup(int group) {
  if (group == kNavalGroup) return 2;
  return group == 12 || group == 13 ? 1 : 0;
}

}  // namespace

uint32_t HexMoveCost(const CWorld& world, uint32_t hex, int group, bool amphibious) {
  const HexCell* cell = CellOf(world, hex);
  if (cell == nullptr) return 0;
  uint32_t cost = TerrainCost(world, *cell, group);
  if (amphibious) {
    const uint32_t landing = TerrainCost(world, *cell, kAmphibiousGroup);
    if (landing != 0 && cost != 0) {
      cost = std::min(cost, landing);
    } else if (landing != 0) {
      for (int direction = 0; direction < 6; ++direction) {
        const HexCell* next = CellOf(world, world.map.Neighbour(hex, direction));
        if (next != nullptr && TerrainCost(world, *next, group) != 0) {
          cost = landing;
          break;
        }
      }
    }
  }
  if (BranchOfGroup(group) == 1) return cost;
  cost = LoweredBy(UsableFacility(world, *cell), group, cost);
  if (group == kNavalGroup) return cost;
  cost = LoweredBy(Feature(world, *cell), group, cost);
  for (int slot = 1; slot >= 0; --slot)
    if (LinkUsable(*cell, slot)) cost = LoweredBy(LinkType(world, *cell, slot), group, cost);
  return cost;
}

bool OwnerAllowed(const CWorld& world, uint32_t hex, const StepRules& rules) {
  if (rules.allowedOwners == nullptr) return true;
  const HexCell* cell = CellOf(world, hex);
  if (cell == nullptr) return false;
  const uint8_t owner = cell->LoadOwner();
  if (owner == 0 && BranchOfGroup(rules.group) == 1 && IsWater(world, *cell)) return true;
  return rules.allowedOwners->Has(owner);
}

HexDeparture DepartFrom(const CWorld& world, uint32_t hex, const StepRules& rules) {
  HexDeparture departure{hex, CellOf(world, hex), 0};
  if (departure.cell == nullptr) return departure;
  const HexCell& cell = *departure.cell;
  departure.cost = OwnTerrainCost(world, cell, rules.group, rules.amphibious);
  if (BranchOfGroup(rules.group) == 0) {
    departure.cost = LoweredBy(UsableFacility(world, cell), rules.group, departure.cost);
    departure.cost = LoweredBy(Feature(world, cell), rules.group, departure.cost);
  }
  return departure;
}

uint32_t HexStepCost(const CWorld& world, uint32_t hex, int direction, const StepRules& rules) {
  return HexStepCost(world, DepartFrom(world, hex, rules), direction, rules);
}

uint32_t HexStepCost(const CWorld& world, const HexDeparture& departure, int direction, const StepRules& rules) {
  const HexCell* from = departure.cell;
  const uint32_t next = world.map.Neighbour(departure.hex, direction);
  const HexCell* to = next != 0 ? CellOf(world, next) : nullptr;
  if (from == nullptr || to == nullptr || !OwnerAllowed(world, next, rules)) return 0;
  const int branch = BranchOfGroup(rules.group);
  const uint8_t fromOwner = from->LoadOwner(), toOwner = to->LoadOwner();
  if (rules.crossingCheck && fromOwner != toOwner) {
    const CRegion* region = world.playerSlots[fromOwner];
    if (region != nullptr && !region->EntrySet(branch, nullptr).Has(toOwner)) return 0;
  }
  if (rules.navalMode) {
    if (TerrainCost(world, *to, kNavalGroup) != 0) {
      const uint32_t leave = TerrainCost(world, *from, kNavalGroup);
      return leave != 0 ? leave : kFreeHexStepCost;
    }
    if (branch != 0) return 0;
  }
  uint32_t leave = departure.cost;
  bool open = OwnTerrainCost(world, *to, rules.group, rules.amphibious) != 0;
  if (branch == 0) {
    leave = LoweredBy(LinkToward(world, *from, direction), rules.group, leave);
    if (!open) {
      const UnitType* feature = Feature(world, *to);
      open = LinkToward(world, *to, 5 - direction) != nullptr || UsableFacility(world, *to) != nullptr ||
             (feature != nullptr && BuiltCost(*feature, rules.group) != 0);
    }
  }
  if (!open) return 0;
  return leave != 0 ? leave : kFreeHexStepCost;
}
