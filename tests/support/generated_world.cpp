#include "support/generated_world.h"

#include <algorithm>
#include <random>
#include <vector>

#include "sim/clock_pacing.h"
#include "support/economy_world.h"
#include "units/hex_links.h"
#include "units/hex_move_cost.h"
#include "units/unit_schedule_rebuild.h"
#include "world/world.h"

namespace {

// Terrain rows 1..3 are land of three costs, row 4 water, as the sample game's terrain table has
// them: land groups 0..9 and the land supply group 15 pay the land cost, the air groups 10 and 11 go
// everywhere, the ship groups 12 and 13 only over water.
constexpr uint8_t kWater = 4;
constexpr int32_t kLandCost[] = {0, 10, 20, 40};
constexpr int kLandGroups = 10;
constexpr int kAirGroups[] = {10, 11};
constexpr int kShipGroups[] = {12, 13};
constexpr uint32_t kWaterFlag = 0x1;

constexpr uint16_t kFootType = 1;
constexpr uint16_t kShipType = 2;
constexpr uint16_t kDepotType = 21003;
constexpr uint16_t kHarbourType = 21004;
constexpr uint32_t kNavalStructure = 0x8;  // type flag word 2: marks its hex built up (supply by water)
constexpr uint8_t kShipCategory = 6;
constexpr uint8_t kStructureCategory = 4;

constexpr uint8_t kDevelopedBit = 0x20;   // terrain byte: the day developed the hex
constexpr uint32_t kEnterKnown = 0x20;    // sharing flags: units cross into the regions sharing knowledge
constexpr uint32_t kStructureEvery = 48;  // land cells per structure site
constexpr uint32_t kFeatureEvery = 30;    // water cells per crossing
constexpr uint32_t kRoadEvery = 20;       // land cells per finished road
constexpr uint32_t kShipEvery = 10;       // units per ship
constexpr int kClosedBorderEvery = 5;     // regions whose units may not cross into their neighbours

void FillTerrain(CWorld& world) {
  for (uint8_t index = 1; index <= kWater; ++index) {
    TerrainType& row = world.terrainTypes[index];
    const bool water = index == kWater;
    const int32_t land = water ? 0 : kLandCost[index];
    for (int group = 0; group < kLandGroups; ++group) row.values12[group] = land;
    row.values12[kLandSupplyGroup] = land;
    for (const int group : kAirGroups) row.values12[group] = 10;
    for (const int group : kShipGroups) row.values12[group] = water ? 10 : 0;
    row.terrainFlags = water ? kWaterFlag : 0;
  }
}

void FillUnitTypes(CWorld& world) {
  UnitType& foot = world.unitTypes[kFootType];
  foot.strength = 100;
  foot.speed = 12;
  foot.group = 0;
  foot.baseValue = 2000.0f;
  UnitType& ship = world.unitTypes[kShipType];
  ship.strength = 4;
  ship.speed = 24;
  ship.group = 12;
  ship.baseValue = 400000.0f;
  for (const uint16_t number : {kDepotType, kHarbourType}) {
    UnitType& centre = world.unitTypes[number];
    centre.typeFlags = unit_type_flags::kStructure;
    centre.typeFlags2 = unit_type_flags2::kCentreType | (number == kHarbourType ? kNavalStructure : 0);
    centre.strength = 1;
    centre.baseValue = 100000.0f;
    centre.weight = 30.0f;
  }
  world.unitTypes[kLinkKindFirst].moveCosts[0] = 5;  // a road halves the plains' cost
  world.unitTypes[kFeatureType].moveCosts[0] = 20;   // a crossing lets land supply over water
}

class Generator {
 public:
  Generator(CWorld& world, int regions, uint32_t seed)
      : world_(world), map_(world.map), regions_(regions), random_(seed) {}

  void FillCells() {
    const uint32_t width = map_.Width();
    for (uint32_t cell = 0; cell < map_.CellCount(); ++cell) {
      HexCell& hex = *map_.Cell(cell);
      hex.owner = static_cast<uint8_t>(1 + cell % width * static_cast<uint32_t>(regions_) / width);
      hex.terrain = Draw(10) == 0 ? kWater : static_cast<uint8_t>(1 + Draw(3));
      hex.coverage = static_cast<uint8_t>(Draw(7));  // below moving: the structures' supply spreads
      hex.cellFlags = static_cast<uint8_t>(Draw(4));
      hex.theatreArea = static_cast<uint8_t>(Draw(64));
      if (IsWater(hex)) {
        if (Draw(kFeatureEvery) == 0) hex.cellFlags |= hex_cell_flags::kFeature;
      } else if (Draw(kRoadEvery) == 0) {
        LayRoad(hex);
      }
    }
  }

  // Depots on land, a third of the sites that touch water harbours; each site developed.
  void PlaceStructures() {
    for (uint32_t cell = 0; cell < map_.CellCount(); ++cell) {
      HexCell& hex = *map_.Cell(cell);
      if (IsWater(hex) || Draw(kStructureEvery) != 0) continue;
      const bool harbour = TouchesWater(cell) && Draw(3) == 0;
      CUnitList& unit = AddUnit(harbour ? kHarbourType : kDepotType, hex.owner, cell);
      unit.rec.flags = unit_flags::kStructure;
      unit.rec.category = kStructureCategory;
      unit.rec.positionByte = kHexCentrePosition;
      unit.rec.strength = 1.0f;
      unit.rec.fullStrength = 1.0f;
      world_.InsertUnitOnHex(cell, unit);
      hex.coverage = 200;
      hex.terrain |= kDevelopedBit;
    }
  }

  // Land units on their region's land, every tenth a ship on its region's water.
  void PlaceUnits(uint32_t perRegion) {
    const uint32_t width = map_.Width();
    for (int region = 1; region <= regions_; ++region) {
      const uint32_t firstColumn = static_cast<uint32_t>(region - 1) * width / static_cast<uint32_t>(regions_);
      const uint32_t columns =
          std::max<uint32_t>(static_cast<uint32_t>(region) * width / static_cast<uint32_t>(regions_) - firstColumn, 1);
      for (uint32_t i = 0; i < perRegion; ++i) {
        const bool ship = i % kShipEvery == kShipEvery - 1;
        uint32_t cell = 0;
        for (int attempt = 0; attempt < 64; ++attempt) {
          cell = Draw(map_.Height()) * width + firstColumn + Draw(columns);
          if (IsWater(*map_.Cell(cell)) == ship) break;
        }
        CUnitList& unit = AddUnit(ship ? kShipType : kFootType, static_cast<uint8_t>(region), cell);
        unit.rec.category = ship ? kShipCategory : static_cast<uint8_t>(i % 4);
        unit.rec.strength = static_cast<float>(world_.unitTypes[unit.rec.typeNumber].strength);
        unit.rec.fullStrength = unit.rec.strength;
        world_.LinkUnitToItsHex(unit);
      }
    }
  }

 private:
  uint32_t Draw(uint32_t count) { return static_cast<uint32_t>(random_() % count); }

  bool IsWater(const HexCell& hex) const { return hex.TerrainIndex() == kWater; }

  bool TouchesWater(uint32_t cell) {
    const uint32_t position =
        PackHexPosition(static_cast<int>(cell % map_.Width()), static_cast<int>(cell / map_.Width()));
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const HexCell* next = map_.CellAt(map_.Neighbour(position, direction));
      if (next != nullptr && IsWater(*next)) return true;
    }
    return false;
  }

  // A finished road of the first kind through the hex, between two drawn directions.
  void LayRoad(HexCell& hex) {
    const uint32_t a = Draw(kDirectionCount), b = (a + 1 + Draw(kDirectionCount - 1)) % kDirectionCount;
    hex.StoreLinkSlot(0, static_cast<uint8_t>(hex_link_bits::kInUse | b << 3 | a));
    hex.StoreLinkFlags(true, hex_link_bits::kEndsPresent);
    hex.StoreLinkFlags(false, hex_link_bits::kEndsPresent);
    hex.StoreLinkCountdown(200);
  }

  CUnitList& AddUnit(uint16_t type, uint8_t owner, uint32_t cell) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = static_cast<uint32_t>(owner) << 24 | 0x800000 | nextId_++;
    unit->rec.typeNumber = type;
    unit->type = &world_.unitTypes[type];
    unit->rec.owner = owner;
    unit->rec.column = static_cast<int16_t>(cell % map_.Width());
    unit->rec.row = static_cast<int16_t>(cell / map_.Width());
    return *world_.AddUnit(std::move(unit));
  }

  CWorld& world_;
  HexMap& map_;
  int regions_;
  std::mt19937 random_;
  uint32_t nextId_ = 1;
};

// Each region's supply joins its own and its neighbours'; most regions' units may cross into them.
void JoinNeighbours(CWorld& world, int regions) {
  for (int number = 1; number <= regions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    for (int other = number - 1; other <= number + 1; ++other) {
      if (other < 1 || other > regions) continue;
      region.confirmed.sharingSet13.Add(other);
      region.confirmed.sharingSet15.Add(other);
    }
    if (number % kClosedBorderEvery != 0) region.confirmed.sharingFlags |= kEnterKnown;
    region.working = region.confirmed;
  }
}

}  // namespace

std::unique_ptr<CWorld> MakeGeneratedWorld(uint32_t width, uint32_t height, int regions, uint32_t unitsPerRegion,
                                           uint32_t seed) {
  auto world = std::make_unique<CWorld>();
  BuildEconomyWorld(*world, regions);
  world->FreeMap();
  world->AllocateMap(width, height, 0);
  GiveEconomy(*world);
  world->header.hexSize = 10;
  world->header.scale = 1.0f;
  world->gameState.ticksLeftInDay = kTicksPerDay;
  FillTerrain(*world);
  FillUnitTypes(*world);
  Generator generator(*world, regions, seed);
  generator.FillCells();
  GiveCapitals(*world);
  generator.PlaceStructures();
  generator.PlaceUnits(unitsPerRegion);
  JoinNeighbours(*world, regions);
  RebuildUnitSchedules(*world);
  return world;
}

std::unique_ptr<CWorld> MakeMediumWorld() { return MakeGeneratedWorld(400, 200, 40, 100, 1); }
std::unique_ptr<CWorld> MakeLargeWorld() { return MakeGeneratedWorld(1000, 500, 200, 100, 2); }

uint32_t CountMovingSupplyCells(const CWorld& world) {
  constexpr uint8_t kLowestMovingSupply = 6;
  uint32_t count = 0;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    const HexCell& hex = *world.map.Cell(cell);
    if (hex.owner != 0 && hex.LoadCoverage() > kLowestMovingSupply) ++count;
  }
  return count;
}
