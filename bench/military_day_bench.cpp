// The military part of the end of a day on one core, on a generated world of 1,000 x 500 with 200
// regions and 20,000 units: 15,000 units of the generated world, a quarter of them in the reserve,
// and 25 units under construction at the depots of each region (5,000), which every day give up and
// take their places, pay their day's products and money and build on (their remainders never run
// out). Reported per day; the counter shows that the building goes on.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "regions/military_day.h"
#include "support/generated_world.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 200;
constexpr uint32_t kUnitsPerRegion = 75;
constexpr uint32_t kBuildingPerRegion = 25;
constexpr uint16_t kFootType = 1;
constexpr uint16_t kDepotType = 21003;
constexpr uint32_t kBaseType = 0x10;  // second type flag
constexpr uint8_t kDepotRoom = 100;
constexpr float kEndlessWork = 1e30f;

struct MilitaryDayWorld {
  std::unique_ptr<CWorld> world;
  std::vector<CUnitList*> building;
};

MilitaryDayWorld MakeWorld() {
  MilitaryDayWorld made{MakeGeneratedWorld(1000, 500, kRegions, kUnitsPerRegion, 2), {}};
  CWorld& world = *made.world;
  UnitType& depot = world.unitTypes[kDepotType];
  depot.typeFlags2 |= kBaseType;
  depot.byte13 = kDepotRoom;
  world.unitTypes[kFootType].supplyCapacity = 0.5f;

  std::vector<std::vector<uint32_t>> depots(kRegions + 1);
  uint32_t seen = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.typeNumber == kDepotType) {
      depots[unit.rec.owner].push_back(unit.Position());
    } else if (++seen % 4 == 0) {
      unit.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve;
      unit.rec.workingOrders.word[order_word::kDeployment] = order_word15::kReserve;
    }
    return true;
  });
  RebuildUnitSchedules(world);
  for (int number = 1; number <= kRegions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    region.treasury = 1e30f;
    for (int p = 0; p < 3; ++p) region.productRows[p].word[product_row::kStock] = 1e30f;
    if (depots[number].empty()) continue;
    for (uint32_t i = 0; i < kBuildingPerRegion; ++i) {
      const uint32_t id = static_cast<uint32_t>(number) << 24 | 0x400000 | i;
      region.CreateUnit(world, true, id, kFootType, 100.0f, depots[number][i % depots[number].size()], 0);
      CUnitList* unit = world.FindUnitById(id);
      unit->RepairCost() = kEndlessWork;
      made.building.push_back(unit);
    }
  }
  return made;
}

void BM_MilitaryDay(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  MilitaryDayWorld made = MakeWorld();
  CWorld& world = *made.world;
  for (auto _ : state) RunMilitaryDay(world);
  double spent = 0.0;
  for (int number = 1; number <= kRegions; ++number) spent += world.PlayerRegion(number)->productionSpent;
  state.counters["building"] = static_cast<double>(made.building.size());
  state.counters["spent_per_day"] = spent / static_cast<double>(state.iterations());
  state.counters["units"] = static_cast<double>(world.UnitCount());
}
BENCHMARK(BM_MilitaryDay)->Unit(benchmark::kMillisecond);

}  // namespace
