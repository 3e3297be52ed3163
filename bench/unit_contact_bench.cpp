// The ranged target search of one unit against many enemies: 2,000 units of region 1 against 2,000
// of region 2 at war with it (and 18 further regions at peace with 100 units each), spread over a
// 400 x 200 map; the searching unit stands in the middle and reaches 10 hexes in every category.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "units/ranged_target_search.h"
#include "units/unit_schedule_rebuild.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// Times RangedTarget for a single seeker in a crowded world. MakeContactWorld sets up the map, the
// shared unit type and the regions before it adds units, then rebuilds the schedules once all
// 5,801 are in place. The benchmark works out the seeker's reach once, outside the loop, and
// repeats the same search, so the timing covers the search and its scoring alone.
constexpr uint32_t kWidth = 400, kHeight = 200;
constexpr int kRegions = 20;
constexpr int kSidesUnits = 2000;
constexpr int kOtherUnits = 100;

// Looks at the candidate alone, which keeps scoring cheap beside the search itself.
float ScoreByStrength(CWorld&, CUnitList&, CUnitList& candidate) { return candidate.rec.strength; }

// seeker points to a unit held by world, so it is valid only as long as world is. Moving the
// struct does not move the CWorld.
struct ContactWorld {
  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  CUnitList* seeker = nullptr;
};

ContactWorld MakeContactWorld(uint32_t seed) {
  ContactWorld made;
  CWorld& world = *made.world;
  world.AllocateMap(kWidth, kHeight, 0);
  world.header.hexSize = 100;
  // Sized before any unit stores a pointer to an element; resizing later could leave those
  // pointers dangling.
  world.unitTypes.assign(2, UnitType{});
  for (float& range : world.unitTypes[1].agedValues) range = 950.0f;
  world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = kRegions;
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.PlayerRegion(2)->confirmed.warSet.Add(1);
  std::mt19937 random(seed);
  uint32_t id = 1;
  const auto add = [&](int owner, uint32_t column, uint32_t row) {
    auto unit = std::make_unique<CUnitList>();
    UnitRecord& rec = unit->rec;
    rec.id = rec.storedIdentity = id++;
    rec.typeNumber = 1;
    rec.owner = static_cast<uint8_t>(owner);
    // id has already been incremented here, so the seeker, with id 1, gets category 2, and the
    // following units go through 3, 0, 1 and 2 in turn.
    rec.category = static_cast<uint8_t>(id % 4);
    rec.column = static_cast<int16_t>(column);
    rec.row = static_cast<int16_t>(row);
    rec.strength = 1.0f + static_cast<float>(random() % 100);
    SetOrderByteValue(rec.confirmedOrders, kOrderByte3, 0x0F);
    unit->type = &world.unitTypes[1];
    return world.AddUnit(std::move(unit));
  };
  // Added before the crowd, so region 1 ends up with 2,001 units.
  made.seeker = add(1, kWidth / 2, kHeight / 2);
  for (int owner = 1; owner <= kRegions; ++owner)
    for (int i = 0; i < (owner <= 2 ? kSidesUnits : kOtherUnits); ++i)
      add(owner, random() % kWidth, random() % kHeight);
  RebuildUnitSchedules(world);
  return made;
}

void BM_RangedTargetSearch(benchmark::State& state) {
  ContactWorld made = MakeContactWorld(11);
  CWorld& world = *made.world;
  CUnitList& seeker = *made.seeker;
  const WeaponReach reach = ReachOf(world, seeker);
  CUnitList* found = nullptr;
  for (auto _ : state)
    benchmark::DoNotOptimize(found = RangedTarget(world, seeker, reach, seeker.Position(), ScoreByStrength));
  state.counters["found"] = found != nullptr;
  state.counters["reach"] = reach.hexes[0];
}
BENCHMARK(BM_RangedTargetSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
