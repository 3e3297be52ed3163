#pragma once
// The step rule of units/hex_move_cost.h over one world, kept inline: the functions declared there
// make one for each call, and the hex sweep keeps one for a tick and asks it for millions of steps.
// It holds only where the world's tables are; every cell, link and unit chain is read as the step
// is taken.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "units/hex_links.h"
#include "units/hex_move_cost.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/terrain_type.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

class HexStepRule {
 public:
  explicit HexStepRule(const CWorld& world)
      : world_(world),
        map_(world.map),
        terrain_(world.terrainTypes.data()),
        terrainCount_(world.terrainTypes.size()),
        types_(world.unitTypes.data()),
        typeCount_(world.unitTypes.size()) {}

  // The cell of an index as a position names it: none for the cell at column 0, row 0, whose
  // position word 0 names no hex.
  const HexCell* NamedCell(uint32_t index) const { return index != 0 ? map_.Cell(index) : nullptr; }

  uint32_t TerrainCost(const HexCell& cell, int group) const {
    if (group < 0 || group >= kTerrainGroupCount) return 0;
    const uint8_t terrain = cell.TerrainIndex();
    if (terrain >= terrainCount_) return 0;
    const int32_t cost = terrain_[terrain].values12[group];
    return cost > 0 ? static_cast<uint32_t>(cost) : 0;
  }

  bool IsWater(const HexCell& cell) const {
    const uint8_t terrain = cell.TerrainIndex();
    return terrain < terrainCount_ && (terrain_[terrain].terrainFlags & kWaterTerrain) != 0;
  }

  // The lower of two costs where 0 means "cannot": a passable one wins over an impassable one.
  static uint32_t LowerCost(uint32_t own, uint32_t other) {
    if (other == 0) return own;
    return own == 0 ? other : std::min(own, other);
  }

  // The terrain cost, an amphibious unit taking the amphibious group's where it is lower.
  uint32_t OwnTerrainCost(const HexCell& cell, int group, bool amphibious) const {
    const uint32_t cost = TerrainCost(cell, group);
    return amphibious ? LowerCost(cost, TerrainCost(cell, kAmphibiousGroup)) : cost;
  }

  // What crossing a hex with something of `type` built on it costs the group: ships take the second
  // cost byte; types with the pooled flag let in only the land supply group.
  static uint32_t BuiltCost(const UnitType& type, int group) {
    if (group == kNavalGroup) return type.moveCosts[1];
    if (group != kLandSupplyGroup && (type.typeFlags & unit_type_flags::kPooled) != 0) return 0;
    return type.moveCosts[0];
  }

  static uint32_t LoweredBy(const UnitType* type, int group, uint32_t cost) {
    return type != nullptr ? LowerCost(cost, BuiltCost(*type, group)) : cost;
  }

  const UnitType* TypeOf(int number) const {
    return number >= 0 && static_cast<size_t>(number) < typeCount_ ? &types_[number] : nullptr;
  }

  // The type of the first placed, live facility at the centre of cell `index` when it lets units
  // across: not one in reserve (unless its type serves from there), held back, or under
  // construction and held.
  const UnitType* UsableFacility(uint32_t index) const {
    const std::atomic<CUnitList*>* head = map_.ChainHead(index);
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
  static bool LinkUsable(const HexCell& cell, int slot) {
    const uint8_t nibble = static_cast<uint8_t>(cell.LoadLinkFlags(true) >> (4 * slot) & 0xF);
    return (nibble & hex_link_bits::kEndsPresent) != 0 &&
           (nibble & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0 &&
           cell.LoadLinkCountdown() != 0;
  }

  const UnitType* LinkType(const HexCell& cell, int slot) const {
    const bool second = (cell.LoadLinkSlot(slot) & hex_link_bits::kSecondKind) != 0;
    return TypeOf(second ? kLinkKindSecond : kLinkKindFirst);
  }

  // The usable link of the hex that leads toward `direction` (any direction for kNoRoadDirection).
  const UnitType* LinkToward(const HexCell& cell, int direction) const {
    for (int slot = 1; slot >= 0; --slot) {
      if (!LinkUsable(cell, slot)) continue;
      const uint8_t ends = cell.LoadLinkSlot(slot);
      if (direction == kNoRoadDirection || (ends & 0x7) == direction || (ends >> 3 & 0x7) == direction)
        return LinkType(cell, slot);
    }
    return nullptr;
  }

  const UnitType* Feature(const HexCell& cell) const {
    return (cell.LoadCellFlags() & hex_cell_flags::kFeature) != 0 ? TypeOf(kFeatureType) : nullptr;
  }

  // The branch whose entry sets decide where the group may go: 2 ships, 1 aircraft, 0 the rest.
  static int BranchOfGroup(int group) {
    if (group == kNavalGroup) return 2;
    return group == 12 || group == 13 ? 1 : 0;
  }

  bool OwnerAllowedInto(const HexCell& cell, const StepRules& rules) const {
    if (rules.allowedOwners == nullptr) return true;
    const uint8_t owner = cell.LoadOwner();
    if (owner == 0 && BranchOfGroup(rules.group) == 1 && IsWater(cell)) return true;
    return rules.allowedOwners->Has(owner);
  }

  // The departure from `cell` (null: off the map), cell `index` of the map at position `hex`.
  [[gnu::always_inline]] HexDeparture Depart(uint32_t hex, const HexCell* cell, uint32_t index,
                                             const StepRules& rules) const {
    HexDeparture departure;
    departure.hex = hex;
    departure.cell = cell;
    departure.index = index;
    if (cell == nullptr) return departure;
    departure.cost = OwnTerrainCost(*cell, rules.group, rules.amphibious);
    const bool land = BranchOfGroup(rules.group) == 0;
    if (land) {
      departure.cost = LoweredBy(UsableFacility(index), rules.group, departure.cost);
      departure.cost = LoweredBy(Feature(*cell), rules.group, departure.cost);
    }
    // The links leading out lower the land groups' cost of their directions.
    if (land && (LinkUsable(*cell, 0) || LinkUsable(*cell, 1))) {
      for (int direction = 0; direction < kDirectionCount; ++direction)
        departure.costToward[direction] = LoweredBy(LinkToward(*cell, direction), rules.group, departure.cost);
    } else {
      std::fill(std::begin(departure.costToward), std::end(departure.costToward), departure.cost);
    }
    return departure;
  }

  // HexStepCostToCell. Kept inline in its callers, where the rules are mostly constants.
  [[gnu::always_inline]] uint32_t StepToCell(const HexDeparture& departure, int direction, uint32_t toCell,
                                             const StepRules& rules) const {
    const HexCell* from = departure.cell;
    const HexCell* to = NamedCell(toCell);
    if (from == nullptr || to == nullptr || direction < 0 || direction >= kDirectionCount ||
        !OwnerAllowedInto(*to, rules))
      return 0;
    const int branch = BranchOfGroup(rules.group);
    const uint8_t fromOwner = from->LoadOwner(), toOwner = to->LoadOwner();
    if (rules.crossingCheck && fromOwner != toOwner) {
      if (departure.entrySet != nullptr) {
        if (!departure.entrySet->Has(toOwner)) return 0;
      } else if (const CRegion* region = world_.playerSlots[fromOwner];
                 region != nullptr && !region->EntrySet(branch, nullptr).Has(toOwner)) {
        return 0;
      }
    }
    if (rules.navalMode) {
      if (TerrainCost(*to, kNavalGroup) != 0) {
        const uint32_t leave = TerrainCost(*from, kNavalGroup);
        return leave != 0 ? leave : kFreeHexStepCost;
      }
      if (branch != 0) return 0;
    }
    const uint32_t leave = departure.costToward[direction];
    bool open = OwnTerrainCost(*to, rules.group, rules.amphibious) != 0;
    if (branch == 0) {
      if (!open) {
        const UnitType* feature = Feature(*to);
        open = LinkToward(*to, 5 - direction) != nullptr || UsableFacility(toCell) != nullptr ||
               (feature != nullptr && BuiltCost(*feature, rules.group) != 0);
      }
    }
    if (!open) return 0;
    return leave != 0 ? leave : kFreeHexStepCost;
  }

  // The border term of a route search's step from `departure` into cell `toCell` (units/hex_move_cost.h).
  uint32_t BorderTerm(const HexDeparture& departure, uint32_t toCell, const StepRules& rules) const {
    const HexCell* to = NamedCell(toCell);
    if (rules.borderWeight == 0 || rules.home == nullptr || departure.cell == nullptr || to == nullptr) return 0;
    int factor;
    if (IsWater(*to) && rules.group == kSeaFlyingGroup) {
      factor = kBorderFactors[relation_class::kSelf];
    } else if (IsWater(*to) && to->LoadOwner() == 0) {
      factor = kBorderFactors[kOpenWaterFactor];
    } else {
      const uint8_t leftOwner = departure.cell->LoadOwner();
      factor =
          kBorderFactors[leftOwner == 0 ? relation_class::kNeutral : rules.home->GetRelationClass(true, leftOwner)];
    }
    return rules.borderWeight * static_cast<uint32_t>(factor);
  }

 private:
  static constexpr int kSeaFlyingGroup = 12;
  static constexpr uint32_t kWaterTerrain = 0x1;
  static constexpr uint32_t kFacilityInReserveUsable = 0x8;  // second type flag word
  static constexpr int kNoRoadDirection = 6;

  const CWorld& world_;
  const HexMap& map_;
  const TerrainType* terrain_;
  size_t terrainCount_;
  const UnitType* types_;
  size_t typeCount_;
};
