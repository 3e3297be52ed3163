// The relief of one crowded hex: 20 ground units of region 1 on a hex of the small movement world
// (13 beyond its room), with region 2's units at war two hexes off, so that rating the six neighbours
// looks at every hex around them. Each iteration marks the crowd afresh and relieves it.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/movement_world.h"
#include "support/sample_war.h"
#include "units/crowd_relief.h"

namespace {

using namespace movement_world;

constexpr int kCrowd = 20;

void BM_CrowdRelief(benchmark::State& state) {
  CWorld world;
  Build(world);
  sample_war::SetAtWar(world, 1, 2);
  const uint32_t hex = Hex(4, 4);
  for (int column : {1, 7}) AddInfantry(world, 0x900u + static_cast<uint32_t>(column), 2, Hex(column, 4));
  std::vector<CUnitList*> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    CUnitList& unit = AddInfantry(world, 0x100u + static_cast<uint32_t>(i), 1, hex);
    unit.rec.stocks[1] = 100.0f;
    crowd.push_back(&unit);
  }
  for (auto _ : state) {
    for (CUnitList* unit : crowd) {
      unit->rec.confirmedOrders.word[order_word::kKinds] = 0;
      unit->rec.confirmedOrders.word[order_word::kDestination] = 0;
      unit->rec.waitCount = 0;
    }
    crowd.back()->rec.flags |= kFoundCrowded;
    benchmark::DoNotOptimize(RelieveCrowdedHex(world, *crowd.back()));
  }
}
BENCHMARK(BM_CrowdRelief);

}  // namespace
