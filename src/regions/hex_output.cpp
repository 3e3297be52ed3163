// A developed hex's yield: the products of its resources and, for a city, of its people, by the
// hex's development; and what the hex's resources can still give the facilities on it.
#include <algorithm>

#include "regions/daily_map_pass_steps.h"
#include "regions/hex_development.h"
#include "world/world.h"

namespace {

constexpr int kRowOutput = 48;
constexpr int kRowOutputValue = 47;
constexpr int kRowCityValue = 49;
constexpr int kRowTerrainValue = 50;

void AddOutput(CRegion& region, int product, float amount, int valueWord) {
  RegionProductRow& row = region.productRows[product];
  const float value = region.confirmed.productBlocks[product].word[1] * amount;
  row.word[kRowOutput] += amount;
  row.word[kRowOutputValue] += value;
  row.word[valueWord] += value;
}

}  // namespace

float DevelopmentFactor(const HexDay& day, uint8_t development) {
  return HexDevelopmentFactor(*day.hex, development, day.owner == day.second);
}

void YieldHexOutput(const MapPassContext& pass, HexDay& day) {
  // Only a developed hex yields, and only there can facilities draw on its resources.
  day.developmentFactor = 0.0f;
  if (day.development == 0) return;
  const WorldEconomyTable& economy = pass.economy;
  const uint32_t entry = *pass.world.map.ValueEntry(day.cell);
  std::array<float, kHexProductCount> terrainYield{};
  for (int p = 0; p < kHexProductCount; ++p) {
    const int level = HexResourceLevel(entry, p);
    day.resources[p] = economy.hexResMults[4 + level];
    if ((economy.rows[p].terrainFlags & kTerrainProduct) != 0) terrainYield[p] = economy.hexResMults[level];
  }
  if (day.region->status == region_status::kPlaceholder) return;
  const float f = DevelopmentFactor(day, day.development);
  day.developmentFactor = f;
  CRegion& region = *day.region;
  const bool city = (day.hex->LoadCellFlags() & hex_cell_flags::kCity) != 0;
  for (int p = 0; p < kHexProductCount; ++p) {
    if (city) {
      float u = std::min(day.value, kCityPopulationCap) * kCityRate * economy.rows[p].urbanProduction * f;
      if (p == kCityFactorProduct) u *= RegionFactor(pass.world, day.owner, kCityFactor);
      AddOutput(region, p, u, kRowCityValue);
    }
    if (terrainYield[p] != 0.0f) {
      const float people = TerrainPopulationShare(day.value);
      AddOutput(region, p, terrainYield[p] * people * f, kRowTerrainValue);
      day.resources[p] -= terrainYield[p];
    }
  }
}
