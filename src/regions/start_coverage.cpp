// The coverage flood of the game start: from each facility of every active region, coverage spreads
// over the map, losing the step cost of each hex it enters; each hex keeps the best value any flood
// left there.
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/float_mode.h"
#include "regions/start_passes.h"
#include "units/hex_move_cost.h"
#include "world/cell_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kFacilityScheduleKind = 5;
constexpr uint32_t kOrderSuspendedBit = 0x1;  // last word of the confirmed order block
constexpr uint32_t kCityStructureType = 0x40;
constexpr uint32_t kOnePerHexType = 0x2000;
constexpr uint32_t kCentreType = 0x1000;
constexpr uint32_t kSecondFloodType = 0x8;
constexpr int kFirstFloodModeCities = 0;
constexpr int kFirstFloodModeAll = 15;
constexpr int kSecondFloodMode = 10;
constexpr size_t kServiceLevelEffect = 2;  // e2 of the social effects
constexpr uint8_t kLargestCoverage = 255;

bool IsCounted(const CUnitList& unit) {
  return (unit.rec.flags & unit_flags::kDead) == 0 && unit.rec.typeNumber != 0 && unit.type != nullptr &&
         (unit.rec.confirmedOrders.word[15] & kOrderSuspendedBit) == 0;
}

// The coverage grid of the start (one value per cell) and the queue of positions still to spread
// from. The queue grows as needed, so no neighbour is ever dropped, whatever the map's size.
class CoverageFlood {
 public:
  explicit CoverageFlood(CWorld& world) : world_(world), grid_(world.map.CellCount(), 0) {}

  uint32_t At(uint32_t cell) const { return grid_[cell]; }

  void Run(uint32_t start, uint32_t range, int mode, const RegionSet& regions, int flag) {
    const std::optional<uint32_t> startCell = world_.map.CellIndexOf(start);
    if (!startCell) return;
    // A value another flood already left above the range stays: each hex keeps its best coverage.
    grid_[*startCell] = std::max(grid_[*startCell], range);
    queue_.push_back(start);
    while (!queue_.empty()) {
      const uint32_t position = queue_.front();
      queue_.pop_front();
      const uint32_t value = grid_[*world_.map.CellIndexOf(position)];
      if (value == 0) continue;
      for (int direction = 0; direction < 6; ++direction) {
        const uint32_t next = world_.map.Neighbour(position, direction);
        if (next == 0) continue;
        // The flood's mode is the movement group it spreads as; the second flood spreads as ships.
        const uint32_t cost = HexStepCost(world_, position, direction,
                                          StepRules{.group = mode,
                                                    .amphibious = flag != 0,
                                                    .allowedOwners = &regions,
                                                    .navalMode = mode == kSecondFloodMode,
                                                    .crossingCheck = true});
        if (cost == 0 || cost >= value) continue;
        uint32_t& there = grid_[*world_.map.CellIndexOf(next)];
        if (value - cost <= there) continue;
        there = value - cost;
        queue_.push_back(next);
      }
    }
  }

 private:
  CWorld& world_;
  std::vector<uint32_t> grid_;
  std::deque<uint32_t> queue_;
};

// The summed reach of the structures on a facility's hex, and whether one of them asks for the
// second flood.
struct HexReach {
  float sum = 0.0f;
  bool secondFlood = false;
};

HexReach ReachOfHex(CWorld& world, uint32_t cell, bool cityStructuresOnly) {
  HexReach reach;
  bool onePerHexCounted = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& structure) {
    if (!structure.IsStructure() || !IsCounted(structure)) return true;
    const uint32_t flags = structure.type->typeFlags2;
    if (cityStructuresOnly && (flags & kCityStructureType) == 0) return true;
    const bool onePerHex = (flags & kOnePerHexType) != 0 && (flags & kCentreType) == 0;
    reach.secondFlood = reach.secondFlood || (flags & kSecondFloodType) != 0;
    if (onePerHex && onePerHexCounted) return true;
    onePerHexCounted = onePerHexCounted || onePerHex;
    reach.sum += structure.rec.strength * structure.type->weight;
    return true;
  });
  return reach;
}

// The share of a region's services that reaches out: the fourth root of its service level, which
// counts as nothing when it is not a positive number.
float ServiceReach(const CRegion& region) {
  const float level = region.socialEffects[kServiceLevelEffect];
  return std::isfinite(level) && level > 0.0f ? std::sqrt(std::sqrt(level)) * 255.0f : 0.0f;
}

}  // namespace

void InitRegionsForStart(CWorld& world, int cityStructuresOnly) {
  CoverageFlood flood(world);
  const int firstMode = cityStructuresOnly ? kFirstFloodModeCities : kFirstFloodModeAll;
  for (int number = 0; number <= world.HighestSlot(); ++number) {
    const CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    const float reachFactor = ServiceReach(*region);
    UnitScheduleList* facilities = world.schedules.List(0, number, kFacilityScheduleKind);
    if (facilities == nullptr) continue;
    for (uint32_t index = 1; index < facilities->Count(); ++index) {
      const UnitScheduleEntry* entry = facilities->Entry(index);
      CUnitList* unit = entry != nullptr ? entry->unit : nullptr;
      if (unit == nullptr || !IsCounted(*unit)) continue;
      const uint32_t position = unit->Position();
      const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
      if (!cell) continue;
      const HexReach reach = ReachOfHex(world, *cell, cityStructuresOnly != 0);
      if (!(reach.sum > 0.0f)) continue;
      const int32_t range = platform::TruncateToInt32(static_cast<double>(reach.sum * reachFactor));
      if (range <= 0) continue;
      if (flood.At(*cell) < static_cast<uint32_t>(range))
        flood.Run(position, static_cast<uint32_t>(range), firstMode, region->confirmed.sharingSet13,
                  cityStructuresOnly);
      if (reach.secondFlood)
        flood.Run(position, static_cast<uint32_t>(range), kSecondFloodMode, region->confirmed.sharingSet15, 0);
    }
  }
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    world.map.Cell(cell)->StoreCoverage(static_cast<uint8_t>(std::min<uint32_t>(flood.At(cell), kLargestCoverage)));
}
