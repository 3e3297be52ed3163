// One AI pass of a region of the generated world of 1,000 x 500 with 200 regions and 20,000 units, on
// one core: the pass of the day's second phase, the heaviest, which rebuilds the region's unit
// arrays from the world's unit list and keeps the requests of its three allies' lists, and serves
// the requests waiting on its own pending stack, with posted move orders (20 requests in all). The
// queue, the lists and the AI's state are set back between passes, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

#include "sim/region_ai_pass.h"
#include "sim/region_ai_requests.h"
#include "support/generated_world.h"
#include "support/scoped_float_mode.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

constexpr int kRegion = 100;
constexpr int kAllies = 3;
constexpr int kRequests = 20;
constexpr int16_t kKind = 2;

void BM_RegionAiPass(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  std::unique_ptr<CWorld> made = MakeGeneratedWorld(1000, 500, 200, 100, 2);
  CWorld& world = *made;
  CRegion& region = *world.PlayerRegion(kRegion);
  // Full response levels; the region allied with its neighbours, whose requests it keeps too.
  auto* levels = reinterpret_cast<uint8_t*>(&region.working.policyRows[0].value);
  levels[0] = levels[1] = levels[2] = 100;
  for (int ally = kRegion + 1; ally <= kRegion + kAllies; ++ally) region.confirmed.alliedSet.Add(ally);
  // Every unit class of the world answers the request kind, by distance alone.
  const std::vector<AiRequestResponseRow> savedRows = SimTables().aiRequestResponses;
  AiRequestResponseRow& row = SimTables().aiRequestResponses.at(kKind);
  for (int entry = 0; entry < 8; ++entry) {
    row.values[3 * entry] = 0x2;
    row.values[3 * entry + 2] = entry;
  }
  // The requests: hexes around the middle of the region's units.
  // The region's units ready as in a played game (readiness 1), and the hexes beside some of them.
  std::vector<uint32_t> hexes;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != kRegion) return true;
    unit.rec.qualityFactors[0] = 1.0f;
    if (hexes.size() < kRequests) hexes.push_back(unit.Position());
    return true;
  });
  const uint32_t now = world.gameState.currentTick;
  RegionAiPlanners planners;
  planners.military = AiPlanMilitary;
  world.gameState.timeOfDaySlot = 11;
  size_t orders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.commandQueue.Clear();
    world.aiRequests.Reset();
    RegionAiState ai;
    ai.phaseDay = world.gameState.currentDay;
    ai.phaseWord = ai_phase::kFirst;
    for (int i = 0; i < kRequests; ++i) {
      AiRequest request;
      request.tick = now;
      request.kind = kKind;
      request.priority = 5000;
      request.needed = 2;
      const uint32_t hex = hexes[static_cast<size_t>(i) % hexes.size()];
      request.hex = PackHexPosition(HexColumn(hex) + 3, HexRow(hex));
      const int owner = kRegion + i % (kAllies + 1);
      if (owner == kRegion) {
        world.aiRequests.Push(owner, request);
        continue;
      }
      AiRequest* listed = world.aiRequests.Take();
      *listed = request;
      std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
      InsertAiRequest(world, owner, *listed);
    }
    state.ResumeTiming();
    RunRegionAiPass(world, kRegion, ai, planners);
    state.PauseTiming();
    orders += static_cast<size_t>(world.commandQueue.Count());
    state.ResumeTiming();
  }
  SimTables().aiRequestResponses = savedRows;
  state.counters["orders_per_pass"] = static_cast<double>(orders) / static_cast<double>(state.iterations());
  state.counters["units"] = static_cast<double>(world.UnitCount());
}
BENCHMARK(BM_RegionAiPass)->Unit(benchmark::kMillisecond);

}  // namespace
