// A crowded hex at war: every unit of a stack asks on its turn whether an enemy stands on its hex
// (its move and its occupation do), so a stack of n units costs n searches of n units a turn when
// each search walks the chain. Arguments: the stack's size, and 1 to put one enemy at the chain's end
// (the chain must then be walked). With an enemy there, each unit's engagement also picks its best
// target on the hex: the whole chain, its own units turned away by their owner.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "support/movement_world.h"
#include "units/target_search.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using namespace movement_world;

void BM_EnemySearchesOfACrowdedHex(benchmark::State& state) {
  CWorld world;
  Build(world);
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  const uint32_t hex = PackHexPosition(4, 4);
  const uint32_t stack = static_cast<uint32_t>(state.range(0));
  for (uint32_t id = 1; id <= stack; ++id) AddInfantry(world, id, 1, hex);
  if (state.range(1) != 0) AddInfantry(world, stack + 1, 2, hex);
  const uint32_t cell = *world.map.CellIndexOf(hex);
  const HexUnitQuery enemies{.viewer = 1, .relationMask = relation_mask::kAtWar};
  int32_t found = 0;
  for (auto _ : state) {
    for (uint32_t turn = 0; turn < stack; ++turn) found += FindHexUnits(world, cell, enemies);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * stack);
}
BENCHMARK(BM_EnemySearchesOfACrowdedHex)
    ->Args({50, 0})
    ->Args({400, 0})
    ->Args({50, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

float ScoreByFullStrength(CWorld&, CUnitList&, CUnitList& candidate) { return candidate.rec.fullStrength; }

void BM_TargetSearchesOfACrowdedHex(benchmark::State& state) {
  CWorld world;
  Build(world);
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.unitTypes[kInfantry].agedValues[0] = 150.0f;  // a range against land units
  const uint32_t hex = PackHexPosition(4, 4);
  const uint32_t stack = static_cast<uint32_t>(state.range(0));
  std::vector<CUnitList*> units;
  for (uint32_t id = 1; id <= stack; ++id) units.push_back(&AddFightingInfantry(world, id, 1, hex, 10.0f));
  AddFightingInfantry(world, stack + 1, 2, hex, 10.0f);
  const uint32_t cell = *world.map.CellIndexOf(hex);
  for (auto _ : state) {
    for (CUnitList* unit : units)
      benchmark::DoNotOptimize(BestTargetOnHex(world, *unit, cell, -1, ScoreByFullStrength));
  }
  state.SetItemsProcessed(state.iterations() * stack);
}
BENCHMARK(BM_TargetSearchesOfACrowdedHex)->Arg(50)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
