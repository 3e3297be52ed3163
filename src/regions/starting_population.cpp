// The starting population of each region goes onto its covered hexes, in proportion to the square
// of each hex's coverage, with a small jitter so that equal hexes do not fill alike.
#include <cmath>
#include <cstdint>

#include "platform/float_mode.h"
#include "regions/start_passes.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kUnsettledTerrain = 0x1;  // terrain flag: no people live there
constexpr float kSmallestPlacement = 1000.0f;

// The weight of a hex that takes people, or nothing when it takes none.
std::optional<float> PlacementWeight(const CWorld& world, uint32_t cell) {
  const HexCell& hex = *world.map.Cell(cell);
  if (hex.owner == 0 || hex.coverage == 0) return std::nullopt;
  const size_t terrain = hex.TerrainIndex();
  if (terrain < world.terrainTypes.size() && (world.terrainTypes[terrain].terrainFlags & kUnsettledTerrain) != 0)
    return std::nullopt;
  // The jitter mixes the game's sweep register into the cell index; shifts stay within 32 bits.
  const int32_t sweep = static_cast<int32_t>(world.gameState.sweepRegister);
  const int64_t mixed = static_cast<int64_t>(sweep >> (cell % 32)) + static_cast<int64_t>(cell);
  const int64_t jitter = ((mixed % 20) + 20) % 20;
  return (static_cast<float>(jitter) * 0.001f + 1.0f) * static_cast<float>(hex.coverage);
}

CRegion& OwnerRecord(CWorld& world, int owner) {
  CRegion* region = world.PlayerRegion(owner);
  return region != nullptr ? *region : *world.placeholderRegion;
}

}  // namespace

void PlaceStartingPopulation(CWorld& world) {
  const uint32_t cells = world.map.CellCount();
  for (uint32_t cell = 0; cell < cells; ++cell) {
    const std::optional<float> weight = PlacementWeight(world, cell);
    if (weight) OwnerRecord(world, world.map.Cell(cell)->owner).placementWeightSum += *weight * *weight;
  }
  for (uint32_t cell = 0; cell < cells; ++cell) {
    const std::optional<float> weight = PlacementWeight(world, cell);
    if (!weight) continue;
    const CRegion& owner = OwnerRecord(world, world.map.Cell(cell)->owner);
    if (!(owner.unplacedPopulation > kSmallestPlacement) || !(owner.placementWeightSum > 0.0f)) continue;
    uint32_t* entry = world.map.ValueEntry(cell);
    const uint32_t old = DecodeHexValue(HexValueCode(*entry));
    const float placed =
        *weight * *weight / owner.placementWeightSum * owner.unplacedPopulation + static_cast<float>(old);
    const uint32_t value = platform::TruncateToUint32(static_cast<double>(placed));
    *entry = (*entry & 0xFFFF0000u) | EncodeHexValue(value);
  }
  for (int number = 1; number <= world.HighestSlot(); ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false) || !(region->unplacedPopulation > kSmallestPlacement)) continue;
    region->unplacedPopulation = 0.0f;
    region->hexPopulation = region->refPopulation;
    region->placementWeightSum = region->refPopulation;
  }
}
