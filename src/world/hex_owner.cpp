/*
 * Moves a hex between regions: SetHexOwner checks the request, shifts population figures and hex
 * counts between the two region records, then writes the owner byte and passes the standing
 * structures on. The old owner is read first because it decides which region gives. Refusals come
 * before the first write, so a call that returns 0 has changed nothing. Either region may be null,
 * and the hex still changes hands.
 */
#include "world/hex_owner.h"

#include <algorithm>
#include <cmath>

#include "platform/debug_trace.h"
#include "world/world.h"

namespace {

constexpr int kStructureScheduleKind = 4;
constexpr int kCentreScheduleKind = 5;

// A population field read for arithmetic: a negative or non-finite value counts as 0, so a damaged
// field never spreads into the other region.
float Population(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

void LowerCount(int32_t& count) { count = std::max(count - 1, 0); }

// The counts and their copies move together; lowering stops at 0, and a null region is skipped.
void MoveHexCounts(CRegion* from, CRegion* to, bool builtUp) {
  if (from != nullptr) {
    LowerCount(from->hexCount);
    LowerCount(from->hexCountCopy);
    if (builtUp) {
      LowerCount(from->builtUpCount);
      LowerCount(from->builtUpCountCopy);
    }
  }
  if (to != nullptr) {
    ++to->hexCount;
    ++to->hexCountCopy;
    if (builtUp) {
      ++to->builtUpCount;
      ++to->builtUpCountCopy;
    }
  }
}

void MovePopulation(const CWorld& world, CRegion& from, CRegion* to, float raw) {
  float value = raw;
  float growth = 0.0f;
  const float growthTotal = Population(from.populationGrowthTotal);
  const float rawTotal = Population(from.populationRawTotal);
  if (!world.mapEditing && growthTotal != 0.0f && rawTotal != 0.0f) {
    // The hex takes growth in proportion to its raw value: raw 200 of a total of 1000, with growth
    // 500, adds 100, so 300 move.
    growth = raw / rawTotal * growthTotal;
    value += growth;
  }
  // Negated so that a NaN returns as well. Below 1 neither region's population figures change, yet
  // the caller still moves the hex.
  if (!(value >= 1.0f)) return;

  float reserveMoved = 0.0f;
  const float reference = Population(from.refPopulation);
  const float reserve = Population(from.popMinReserve);
  // The reserve follows the share of the reference that moves: 300 of 1200 takes 15 from a reserve
  // of 60. A value above the reference takes it all.
  if (reference == 0.0f)
    DebugTrace("region %d has no reference population: its reserve stays as it is\n", from.regionNumber);
  else
    reserveMoved = value > reference ? reserve : reserve * (value / reference);
  from.popMinReserve = std::max(reserve - reserveMoved, 0.0f);
  // The floor of 1 keeps the reference usable as a divisor for the next hex given away.
  from.refPopulation = std::max(reference - value, 1.0f);
  from.refPopulationCopy = std::max(Population(from.refPopulationCopy) - value, 1.0f);
  from.populationGrowthTotal = std::max(growthTotal - growth, 0.0f);
  from.populationRawTotal = std::max(rawTotal - raw, 0.0f);
  from.populationRawTotalCopy = std::max(Population(from.populationRawTotalCopy) - raw, 0.0f);
  if (to == nullptr) return;

  const float oldReference = Population(to->refPopulation);
  const float newReference = oldReference + value;
  to->popMinReserve = Population(to->popMinReserve) + reserveMoved;
  to->refPopulation = newReference;
  to->refPopulationCopy = Population(to->refPopulationCopy) + value;
  to->populationGrowthTotal = Population(to->populationGrowthTotal) + growth;
  to->populationRawTotal = Population(to->populationRawTotal) + raw;
  to->populationRawTotalCopy = Population(to->populationRawTotalCopy) + raw;
  const float average = Population(to->populationAverage);
  // newReference is at least 1 here, as value is. An average of 40 for 300 moved and 20 for 300
  // present weighs to 30, then meets the old 20 halfway at 25.
  to->populationAverage =
      ((Population(from.populationAverage) * value + average * oldReference) / newReference + average) * 0.5f;
}

}  // namespace

bool HexIsBuiltUp(const CWorld& world, const HexCell& hex) {
  if (hex.LoadCellFlags() & hex_cell_flags::kCity) return true;
  const size_t terrain = hex.TerrainIndex();
  // A terrain index past the table counts as not built up.
  return terrain < world.terrainTypes.size() && world.terrainTypes[terrain].values12[0] != 0;
}

float HexPopulationValue(const CWorld& world, uint32_t cell) {
  const uint32_t* entry = const_cast<CWorld&>(world).map.ValueEntry(cell);
  return entry != nullptr ? static_cast<float>(DecodeHexValue(HexValueCode(*entry))) : 0.0f;
}

bool IsStandingStructure(const CUnitList& unit) { return unit.IsStructure() && unit.IsLive() && !unit.IsHeldBack(); }

void HandStructuresTo(CWorld& world, uint32_t cell, int newOwner) {
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!IsStandingStructure(unit)) return true;
    StoreUnitField(unit.rec.owner, static_cast<uint8_t>(newOwner));
    world.NoteNewOwnerOnHex(unit);
    LeaveSchedule(unit);
    const bool centreList = unit.type != nullptr && (unit.type->typeFlags2 & unit_type_flags2::kCentreType) != 0;
    if (UnitScheduleList* list =
            world.schedules.List(0, newOwner, centreList ? kCentreScheduleKind : kStructureScheduleKind))
      list->Add(unit);
    CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
    return true;
  });
}

uint32_t SetHexOwner(CWorld& world, uint32_t cell, int newOwner, bool follow) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr) {
    DebugTrace("owner change of cell %u off the map refused\n", cell);
    return 0;
  }
  const int oldOwner = hex->LoadOwner();
  if (newOwner == oldOwner) return 0;
  // The owner is kept in one byte, so a larger number would be cut to another region's.
  if (newOwner < 0 || newOwner > 255) {
    DebugTrace("owner change of cell %u to region %d refused\n", cell, newOwner);
    return 0;
  }
  CRegion* from = world.PlayerRegion(oldOwner);
  CRegion* to = world.PlayerRegion(newOwner);

  const float value = HexPopulationValue(world, cell);
  // Without an old region the new one gains no population, though its hex count still rises.
  if (value != 0.0f && from != nullptr) MovePopulation(world, *from, to, value);
  MoveHexCounts(from, to, HexIsBuiltUp(world, *hex));

  if (follow && hex->secondRegion == oldOwner) hex->secondRegion = static_cast<uint8_t>(newOwner);
  world.map.StoreOwner(cell, static_cast<uint8_t>(newOwner));
  HandStructuresTo(world, cell, newOwner);
  return 1;
}
