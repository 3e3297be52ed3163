// One shot of a unit at an enemy neighbour on the small movement world: with both combat profiles
// built before the shot, and with both to be rebuilt inside it.
#include <benchmark/benchmark.h>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_combat_profile.h"
#include "units/unit_fire.h"
#include "world/region.h"

namespace {

using namespace movement_world;

struct Duel {
  Duel() {
    Build(world);
    world.gameState.mapScaleFactors[1] = 1.0f;
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.statWords[0] = 2;
    for (uint16_t& rating : infantry.defenceRatings) rating = 1;
    infantry.agedValues[0] = 150.0f;
    attacker = &AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    target = &AddInfantry(world, 0x02800001, 2, Hex(2, 3));
  }

  // The same shot every time: the target back at full strength and calm, the attacker as it was.
  void Reset() {
    for (CUnitList* unit : {attacker, target}) {
      UnitRecord& rec = unit->rec;
      rec.strength = 10.0f;
      rec.attack = rec.defence = 1.0f;
      rec.qualityFactors[1] = rec.float152 = rec.float156 = 0.0f;
      rec.qualityFactors[0] = rec.qualityFactors[2] = 1.0f;
    }
  }

  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* attacker = nullptr;
  CUnitList* target = nullptr;
};

void BM_FireAt(benchmark::State& state) {
  const bool profilesBuilt = state.range(0) != 0;
  Duel duel;
  for (auto _ : state) {
    state.PauseTiming();
    duel.Reset();
    for (CUnitList* unit : {duel.attacker, duel.target}) {
      unit->rec.stateFlags &= ~kCombatProfileValid;
      if (profilesBuilt) CombatProfileOf(duel.world, *unit);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(FireAt(duel.world, *duel.attacker, *duel.target));
  }
}
BENCHMARK(BM_FireAt)->Arg(0)->Arg(1)->ArgName("profiles_built");

}  // namespace
