/*
 * Keeps the type of a city's structure in step with the people on its hex and with its owner. The
 * hex's theatre row and the owner's development factor pick a band of ten type numbers, and
 * population or capital status picks the type inside it. RetypeCityUnitAt holds the units lock
 * from the search to the two stores, so the unit it found is still the one it changes.
 */
#include "regions/capital_city_type.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/float_mode.h"
#include "world/hex_owner.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint8_t kFacilityCategory = 6;
constexpr uint32_t kNotCityBit = 1u << 26;
constexpr size_t kDevelopmentFactor = 17;
constexpr int kTownTypes = 9;  // base .. base + 8; base + 9 is the capital's type
constexpr int kBandWidth = 10;

bool IsCityUnit(const CUnitList& unit) {
  return IsStandingStructure(unit) && unit.rec.category == kFacilityCategory && unit.type != nullptr &&
         (unit.type->typeFlags2 & unit_type_flags2::kCity) != 0 && (unit.type->typeFlags2 & kNotCityBit) == 0;
}

// The first type of the city band of the hex's theatre row, moved up by the owner's development.
int BandBase(const CWorld& world, const HexCell& hex, int owner) {
  const size_t row = hex.TheatreIndex();
  if (row >= world.theatres.size()) return -1;
  int32_t base = 0;
  std::memcpy(&base, world.theatres[row].bytes16, sizeof base);
  const float development = world.regionFactors.Row(owner)[kDevelopmentFactor];
  // The added 0.05 lets a factor just short of a whole number count as that number. A development
  // of 1.97 becomes 2.02, truncates to 2 and gives level 1, so a base of 200 becomes 210. The
  // clamp keeps the result within three bands.
  const int level = std::clamp(platform::TruncateToInt32(static_cast<double>(development + 0.05f)) - 1, 0, 2);
  return base + kBandWidth * level;
}

// The hex's population value as the game counts it: the starting population still to place is
// spread over the hexes in proportion.
float CountedPopulation(const CWorld& world, uint32_t cell, const CRegion& owner) {
  float value = HexPopulationValue(world, cell);
  if (!world.mapEditing && owner.hexPopulation != 0.0f) {
    // With 500 people unplaced against a hex population of 2000 the ratio is 0.25, so the hex
    // counts 1.25 times its value.
    const float ratio = owner.unplacedPopulation / owner.hexPopulation;
    if (std::isfinite(ratio)) value *= 1.0f + ratio;
  }
  return value;
}

bool IsUsableType(const CWorld& world, int number) {
  return number > 0 && static_cast<size_t>(number) < world.unitTypes.size() &&
         (world.unitTypes[static_cast<size_t>(number)].typeFlags & unit_type_flags::kStructure) != 0;
}

}  // namespace

void RetypeCityUnitAt(CWorld& world, uint32_t position) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
  if (!cell) return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  CUnitList* city = nullptr;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    if (!IsCityUnit(unit)) return true;
    city = &unit;
    return false;
  });
  CRegion* owner = city != nullptr ? world.PlayerRegion(city->rec.owner) : nullptr;
  if (owner == nullptr) return;
  const int base = BandBase(world, *world.map.Cell(*cell), city->rec.owner);
  if (base < 0) return;

  int chosen = -1;
  const RegionState& ownerState = owner->confirmed;
  // The position packs x in its low 16 bits and y in its high 16, so 0x0005000C is x 12, y 5.
  const bool isCapital = static_cast<int16_t>(position & 0xFFFF) == ownerState.capitalX &&
                         static_cast<int16_t>(position >> 16) == ownerState.capitalY;
  if (isCapital && owner->parentRegion == 0) {
    chosen = base + kTownTypes;
  } else {
    const float value = CountedPopulation(world, *cell, *owner) * 0.001f;
    // The last match wins, not the first. If no threshold is reached, chosen stays -1,
    // IsUsableType rejects it and the city keeps its type.
    for (int number = base; number < base + kTownTypes; ++number) {
      if (number > 0 && static_cast<size_t>(number) < world.unitTypes.size() &&
          world.unitTypes[static_cast<size_t>(number)].threshold <= value)
        chosen = number;
    }
  }
  if (!IsUsableType(world, chosen) || chosen == city->rec.typeNumber) return;
  StoreUnitField(city->rec.typeNumber, static_cast<uint16_t>(chosen));
  StoreUnitField(city->type, static_cast<const UnitType*>(&world.unitTypes[static_cast<size_t>(chosen)]));
}
