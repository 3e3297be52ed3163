#pragma once
// The steps of the daily hex pass and what they share about the hex at hand.
#include <array>
#include <cstdint>

#include "regions/daily_map_pass.h"

class CRegion;
class CUnitList;
class CWorld;
struct HexCell;
struct TerrainTypeRecord;
struct UnitType;
struct WorldEconomyTable;

inline constexpr int kHexProductCount = 11;

// What holds for the whole pass.
struct MapPassContext {
  CWorld& world;
  const DailyMapPassOptions& options;
  const WorldEconomyTable& economy;
  bool breakGround;  // the console switch, where it may act
  float hexSize;     // the map header's hex size
  float mapScale;    // the map header's scale
};

// The hex at hand.
struct HexDay {
  uint32_t cell = 0;
  uint32_t position = 0;
  HexCell* hex = nullptr;
  const TerrainTypeRecord* terrain = nullptr;
  int owner = 0;              // O (the new owner after a drift)
  CRegion* region = nullptr;  // O's region
  int second = 0;             // S
  uint8_t development = 0;    // d
  bool special = false;
  bool hasStructures = false;
  float baseValue = 0.0f;        // V0: the cell's population value
  float value = 0.0f;            // V: with the starting population still to place
  float developmentFactor = 0.0f;  // f; 0 when the hex yields no output today
  // A: what the hex's resources can still give; set for a developed hex only, the only kind whose
  // facilities draw on it (left uninitialised: the pass makes one of these per cell).
  std::array<float, kHexProductCount> resources;
  int hexClass = 0;
  float weightSum = 0.0f;      // structures that add up
  float largestWeight = 0.0f;  // the largest of those that do not
  bool marked = false;         // a structure marks the hex as built up
  bool structureTerrainFlag = false;
};

// The development factor of a hex of development `development`: its form depends on the hex's
// occupancy bit 7 and, for a region's own second-region hex, its level.
float DevelopmentFactor(const HexDay& day, uint8_t development);

// A structure type's value per unit of work: its value against `scale` over its divisor (0 for a
// type without a divisor).
float TypeValuePerWork(const MapPassContext& pass, const UnitType& type, float scale, int regionNumber);
// The scale of a structure type: the map's hex size for a type of any coverage that is no city,
// else the map's scale.
float TypeMapScale(const MapPassContext& pass, const UnitType& type);
// The region's factor k.
float RegionFactor(const CWorld& world, int regionNumber, int k);

// Materials a and b of `s` units of work on `type`, booked as the region's needs of products 9, 10.
struct WorkMaterials {
  float first = 0.0f;
  float second = 0.0f;
};
WorkMaterials BookWorkNeeds(const MapPassContext& pass, CRegion& region, const UnitType& type, float s,
                            float firstFactor);
bool WorkMaterialsInStock(const CRegion& region, const WorkMaterials& materials);
// Pays `cost` from the treasury into the day's construction spending and takes the materials from
// the stocks into the day's use.
void PayWork(CRegion& region, float cost, const WorkMaterials& materials);

// Step by step.
void DriftBorderHex(const MapPassContext& pass, HexDay& day);
void YieldHexOutput(const MapPassContext& pass, HexDay& day);
void WorkHexStructures(const MapPassContext& pass, HexDay& day);
void WorkStructure(const MapPassContext& pass, HexDay& day, CUnitList& unit, float supply, uint8_t development);
void ChargeStructureUpkeep(const MapPassContext& pass, HexDay& day, CUnitList& unit);
void RunFacility(const MapPassContext& pass, HexDay& day, CUnitList& unit);
void WorkHexLinks(const MapPassContext& pass, HexDay& day);
