// A declaration of war among 200 regions whose treaty tables are full: every region is allied with
// every other and holds all 127 treaties with each. The confirmed pass of the declaration cancels the
// 127 treaties of the two parties, ripples each change through the world, and every third region
// breaks with the side it likes less. Reported as microseconds per declaration; the regions are put
// back between declarations outside the timing.
#include <benchmark/benchmark.h>

#include <vector>

#include "regions/command_world.h"

namespace {

constexpr int kRegions = 200;

void FillTreatyTables(CWorld& world) {
  world.sessionSettings.setupFlags |= session_setup::kThirdPartyRel;
  for (int slot = 1; slot < kTreatySlotCount; ++slot) world.treaties[static_cast<size_t>(slot)].weight = 0.5f;
  for (int n = 1; n <= kRegions; ++n) {
    CRegion& region = *world.PlayerRegion(n);
    region.civApproval = region.milApproval = region.worldIntegrity = region.creditRating = 0.5f;
    for (int other = 1; other <= kRegions; ++other) {
      region.opinion[other] = 0.01f * static_cast<float>((n * 7 + other) % 50);
      region.tension[other] = 0.3f;
      if (other == n) continue;
      for (bool copy : {false, true}) {
        RegionState& state = region.State(copy);
        state.alliedSet.Add(other);
        for (int slot = 1; slot < kTreatySlotCount; ++slot) state.treatySets[slot].Add(other);
      }
    }
  }
}

void BM_DeclareWarAmongFullTreatyTables(benchmark::State& state) {
  CWorld world;
  BuildCommandWorld(world, kRegions);
  FillTreatyTables(world);
  std::vector<RegionRecord> saved;
  for (int n = 1; n <= kRegions; ++n) saved.push_back(*world.PlayerRegion(n));
  for (auto _ : state) {
    world.PlayerRegion(1)->DeclareWar(world, true, 2, false);
    state.PauseTiming();
    world.commandQueue.Clear();  // the defender's answer
    for (int n = 1; n <= kRegions; ++n)
      static_cast<RegionRecord&>(*world.PlayerRegion(n)) = saved[static_cast<size_t>(n - 1)];
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeclareWarAmongFullTreatyTables)->Unit(benchmark::kMicrosecond);

}  // namespace
