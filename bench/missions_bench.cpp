// An agent's mission from its order to its return home: sent from its bureau into another region's
// ground on a mission of one day, it is prepared, waits half a day, travels, takes its chances there
// each visit until its day runs out, and comes home, the unit tick scheduler visiting it as in a game.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "support/scoped_float_mode.h"
#include "units/base_bound_missions.h"
#include "units/deploy_new_units.h"
#include "units/unit_combat_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

using namespace movement_world;
namespace w = order_word;

constexpr uint16_t kBureau = 3;

void BM_MissionFromOrderToHome(benchmark::State& state) {
  const ScopedMoveOrder orders;
  const ScopedGameFloatMode floatMode;
  CWorld world;
  Build(world);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = 2;
  StoreMissionRow(world.training[0], 1.0f, 1.0f);
  world.unitTypes.resize(kMissionUnitType + 1);
  world.unitTypes[kBureau].typeFlags = unit_type_flags::kStructure;
  CUnitList& bureau = AddInfantry(world, 0x01000001, 1, Hex(2, 3));
  bureau.rec.typeNumber = kBureau;
  bureau.type = &world.unitTypes[kBureau];
  bureau.rec.flags |= unit_flags::kStructure;
  bureau.rec.positionByte = kHexCentrePosition;
  CUnitList& agent = AddInfantry(world, 0x01800001, 1, Hex(2, 3));
  agent.rec.typeNumber = kMissionUnitType;
  agent.type = &world.unitTypes[kMissionUnitType];
  agent.rec.flags |= unit_flags::kBaseBound;
  agent.rec.positionByte = kHexCentrePosition;
  agent.rec.strength = agent.rec.fullStrength = 1.0f;
  agent.rec.confirmedOrders.word[w::kBaseHex] = Hex(2, 3);
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;
  uint32_t ticks = 0;
  int64_t missions = 0;
  for (auto _ : state) {
    UnitOrders& order = agent.rec.confirmedOrders;
    StoreOrderWord(order, w::kExtraFlags, mission_bits::kDestabilise);
    StoreOrderWord(order, w::kOrderType, 50);
    StoreOrderWord(order, w::kDestination, Hex(7, 3));
    agent.rec.orderStamp = world.gameState.currentTick;
    do {
      RunUnitTicks(world, turns, 1);
      ++ticks;
    } while (order.word[w::kExtraFlags] != 0 && agent.IsLive());
    if (!agent.IsLive() || agent.Position() != Hex(2, 3)) state.SkipWithError("the agent did not come home");
    ++missions;
  }
  state.counters["ticks_per_mission"] = missions != 0 ? static_cast<double>(ticks) / static_cast<double>(missions) : 0;
}
BENCHMARK(BM_MissionFromOrderToHome)->Unit(benchmark::kMicrosecond);

}  // namespace
