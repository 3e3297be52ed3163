// Queuing a unit type whose required technology ends a chain of 20 unknown technologies: the region posts 21
// commands 384, deepest first, each applied at once to the working copy (a held-back entry). Reported per
// queued unit type; the entries and commands are cleared between iterations.
#include <benchmark/benchmark.h>

#include <vector>

#include "regions/command_world.h"
#include "world/research_list.h"

namespace {

constexpr int kChainDepth = 20;
constexpr int kUnitType = 30;

void BuildChain(CWorld& world) {
  BuildCommandWorld(world, 2);
  world.gameState.techCount = 64;
  world.gameState.unitTypeCount = 64;
  for (int id = 1; id <= kChainDepth; ++id) {
    world.techs[id].category = 1;
    world.techs[id].cost = static_cast<float>(id);
    world.techs[id].prerequisites[0] = static_cast<int16_t>(id - 1);
  }
  UnitType& type = world.unitTypes[kUnitType];
  type.strength = 1;
  type.requiredTechs[0] = kChainDepth;
  type.regionSet.Add(1);
}

void ClearItems(CWorld& world) {
  std::vector<CResearchList*> entries;
  world.ForEachResearchItem(1, [&](CResearchList& entry) { entries.push_back(&entry); });
  for (CResearchList* entry : entries) world.RemoveResearchItem(entry);
  world.commandQueue.Clear();
}

void BM_QueueUnitTypeWithDeepPrerequisites(benchmark::State& state) {
  CWorld world;
  BuildChain(world);
  CRegion& region = *world.PlayerRegion(1);
  for (auto _ : state) {
    region.QueueItemWithPrerequisites(world, kUnitType, item_kind::kUnitType);
    state.PauseTiming();
    if (world.commandQueue.Count() != kChainDepth + 1) state.SkipWithError("not every item was queued");
    ClearItems(world);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueUnitTypeWithDeepPrerequisites);

}  // namespace
