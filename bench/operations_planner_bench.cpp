// The operations planner's daily run for a region of 2,000 units (with its structures) on a generated
// world of 1,000 x 500 with 10 regions and 20,000 units, on one core: the walk of the world's unit
// list, the installations whose day it is, the 2,048 zones, and the requests and commands it raises.
// The queue, the request lists and the hotspots are emptied between runs, outside the timing, so every
// run finds the same world.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "sim/ai_operations.h"
#include "support/generated_world.h"
#include "support/scoped_float_mode.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/theatre_area_position.h"
#include "world/world.h"

namespace {

constexpr int kRegion = 5;

void BM_OperationsPlanner(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  std::unique_ptr<CWorld> made = MakeGeneratedWorld(1000, 500, 10, 2000, 2);
  CWorld& world = *made;
  CRegion& region = *world.PlayerRegion(kRegion);
  // The region ranks every zone it could hold high enough for a hotspot, and has a capital among its
  // structures.
  // Each zone has a reference hex in the region's band of columns (400..499).
  for (size_t i = 0; i < world.theatreAreas.size(); ++i) {
    TheatreAreaRecord& area = world.theatreAreas[i];
    area.regionFlags[kRegion] = 0x3;
    const uint32_t reference = PackHexPosition(400 + static_cast<int>(i % 100), 1 + 2 * static_cast<int>(i / 100));
    std::memcpy(reinterpret_cast<uint8_t*>(&area) + kAreaPositionOffset, &reference, sizeof reference);
  }
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != kRegion || !unit.IsStructure() || region.working.capitalX != 0) return true;
    region.working.capitalX = region.confirmed.capitalX = unit.rec.column;
    region.working.capitalY = region.confirmed.capitalY = unit.rec.row;
    return true;
  });
  size_t raised = 0;
  size_t posted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.commandQueue.Clear();
    world.aiRequests.Reset();
    world.hotspots.Clear();
    RegionAiState ai;
    ai.wallMilliseconds = [] { return 0u; };
    state.ResumeTiming();
    AiPlanOperations(world, kRegion, ai);
    state.PauseTiming();
    posted += static_cast<size_t>(world.commandQueue.Count());
    {
      std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
      for (const AiRequest* r = world.aiRequests.ListHead(kRegion); r != nullptr; r = r->next) ++raised;
    }
    state.ResumeTiming();
  }
  state.counters["requests_per_run"] = static_cast<double>(raised) / static_cast<double>(state.iterations());
  state.counters["commands_per_run"] = static_cast<double>(posted) / static_cast<double>(state.iterations());
  state.counters["units"] = static_cast<double>(world.UnitCount());
}
BENCHMARK(BM_OperationsPlanner)->Unit(benchmark::kMillisecond);

}  // namespace
