#include "regions/hex_production_estimate.h"

#include <algorithm>
#include <cmath>

#include "regions/hex_development.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/region_factors.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kProducts = kProductCount;
// The owner's factor row (RegionFactorTable): the multiplier of the late products 8 to 10, and per
// product its output factor and its production multiplier.
constexpr int kLateProductFactor = 18;
constexpr int kFirstLateProduct = 8;
constexpr int kOutputFactor = 72;
constexpr int kProductMultiplier = 84;
constexpr int kCapacityLevels = 4;  // "hexresmults": terrain output by level, then capacity by level
constexpr int kOrderFlagWord = 15;
constexpr uint32_t kStandingDown = 0x1;  // order word 15: the facility does not work

float Factor(const CWorld& world, int region, int k) { return world.regionFactors.Row(region)[static_cast<size_t>(k)]; }

// True when the unit chain of the cell holds a live structure that is not held back (what the
// occupancy's structure bit says in a game).
bool FacilityAmongUnits(const CWorld& world, uint32_t cell) {
  const std::atomic<CUnitList*>* head = world.map.ChainHead(cell);
  for (const CUnitList* unit = head != nullptr ? head->load(std::memory_order_acquire) : nullptr; unit != nullptr;
       unit = unit->nextOnHex.load(std::memory_order_acquire)) {
    if (unit->IsStructure() && unit->IsLive() && !unit->IsHeldBack() && unit->rec.positionByte == kHexCentrePosition)
      return true;
  }
  return false;
}

// The facilities' output: each working producer in chain order takes what it makes of the product
// (by its factor) from the hex's capacity, except a type that draws apart from the hex's other
// producers, which adds its whole output.
float FacilityOutput(const CWorld& world, uint32_t cell, int region, int product, float capacity, float m) {
  float output = 0.0f;
  const std::atomic<CUnitList*>* head = world.map.ChainHead(cell);
  for (const CUnitList* unit = head != nullptr ? head->load(std::memory_order_acquire) : nullptr; unit != nullptr;
       unit = unit->nextOnHex.load(std::memory_order_acquire)) {
    const uint32_t flags = LoadUnitField(unit->rec.flags);
    if ((flags & unit_flags::kProducer) == 0 || (flags & unit_flags::kDead) != 0) continue;
    const UnitType* type = unit->type;
    if (LoadUnitField(unit->rec.typeNumber) == 0 || type == nullptr || type->production == nullptr) continue;
    if ((LoadOrderWord(unit->rec.workingOrders, kOrderFlagWord) & kStandingDown) != 0) continue;
    if (LoadUnitField(unit->rec.carrier) != 0) continue;
    const float o = (*type->production)[static_cast<size_t>(product)];
    const float k = type->coefficientIndex != 0 ? Factor(world, region, type->coefficientIndex) : 1.0f;
    if ((type->typeFlags2 & unit_type_flags2::kOwnDemand) != 0) {
      if (o > 0.0f) output += o * m * k;
      continue;
    }
    const float a = o * k > capacity ? capacity : o * k;
    if (a > 0.0f) {
      capacity -= a;
      output += a * m;
    }
  }
  return output;
}

}  // namespace

float GetHexValue(const CWorld& world, uint32_t cell, int product, HexEstimateMode mode) {
  const HexCell* hex = world.map.Cell(cell);
  const WorldEconomyTable* economy = world.economy.get();
  if (hex == nullptr || economy == nullptr || product < 0 || product >= kProducts) return 0.0f;
  const int owner = hex->LoadOwner();
  const CRegion* region = owner < kPlayerSlotCount ? world.playerSlots[static_cast<size_t>(owner)] : nullptr;
  if (region == nullptr) return 0.0f;
  const uint32_t entry = world.map.ValueEntries()[cell];
  const WorldMarketRow& market = economy->rows[product];

  // The hex's population; its in-game weighting by two figures of the owner is not settled.
  const float population = static_cast<float>(DecodeHexValue(HexValueCode(entry)));
  const int level = HexResourceLevel(entry, product);
  const float capacity = economy->hexResMults[kCapacityLevels + level];
  const float terrain = (market.terrainFlags & kTerrainProduct) != 0 ? economy->hexResMults[level] : 0.0f;
  const uint8_t development = hex->LoadCoverage();
  const float m = HexDevelopmentFactor(*hex, development, owner == hex->LoadSecondRegion());

  float urban = 0.0f;
  if ((hex->LoadCellFlags() & hex_cell_flags::kCity) != 0) {
    const float k7 = product == kCityFactorProduct ? Factor(world, owner, kCityFactor) : 1.0f;
    urban = std::min(population, kCityPopulationCap) * kCityRate * market.urbanProduction * k7 * m;
  }
  float yield = urban;
  if (terrain != 0.0f) {
    yield = terrain * TerrainPopulationShare(population) * m + urban;
  }

  const bool facility = mode == HexEstimateMode::kMapEditor ? FacilityAmongUnits(world, cell)
                                                            : (hex->LoadOccupancy() & hex_occupancy::kStructure) != 0;
  const float facilities =
      facility && development != 0 ? FacilityOutput(world, cell, owner, product, capacity, m) : 0.0f;

  float mm = Factor(world, owner, kProductMultiplier + product);
  if (product >= kFirstLateProduct) mm = Factor(world, owner, kLateProductFactor) * mm;
  const float c = region->civApproval;
  const float x = region->productionBase;
  const float multiplier =
      (std::sqrt(c) * (x * 2.0f * mm) + (region->prodEfficiency * mm + x * mm) + c * 0.5f + region->techLevel * 0.01f) *
      0.2f * market.nodeProduction * Factor(world, owner, kOutputFactor + product);
  float estimate = multiplier * (facilities + yield);

  // Never more than the local player's GDP buys at the player's price of the product.
  if (const CRegion* local = world.localRegion) {
    const float price = local->productRows[product].word[product_row::kPrice];
    if (price > 0.0f && price * estimate > local->gdp) estimate = local->gdp / price;
  }
  return estimate;
}
