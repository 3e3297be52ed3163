// Battles on one core. On the large generated world (1,000 x 500, 200 regions, 20,000 units), regions
// 100 and 101 each field 2,000 more units, armed, on the columns along their common border: a day of
// the game clock with the two at war (and, for comparison, at peace), and the ranged target search
// of one fighting unit. The sample game in a full war between all its regions, every army pursuing
// the nearest enemy: a day. The counters show that the fighting goes on over the measured days.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "support/day_clock.h"
#include "support/generated_world.h"
#include "support/sample_war.h"
#include "support/scoped_float_mode.h"
#include "units/engagement_rules.h"
#include "units/ranged_target_search.h"
#include "units/unit_schedule_rebuild.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kWest = 100, kEast = 101;
constexpr uint32_t kBorderColumn = 500;  // the first column of region 101's band
constexpr uint32_t kSideUnits = 2000;
constexpr uint32_t kColumnsPerSide = 4;
constexpr uint16_t kArmedType = 3;  // a slot the generated world leaves empty
constexpr uint8_t kWaterTerrain = 4;

struct BattleWorld {
  std::unique_ptr<CWorld> world;
  std::vector<uint32_t> fighters;
};

// A foot type with a reach of two hexes (hex size 10) in every category, attack and defence ratings
// and a small supply need.
void ArmFootType(CWorld& world) {
  UnitType& armed = world.unitTypes[kArmedType];
  armed = world.unitTypes[1];
  for (float& range : armed.agedValues) range = 25.0f;
  for (uint16_t& rating : armed.statWords) rating = 4;
  for (uint16_t& rating : armed.defenceRatings) rating = 2;
  armed.supplyNeed = 0.05f;
}

BattleWorld MakeBattleWorld(bool atWar) {
  BattleWorld made{MakeLargeWorld(), {}};
  CWorld& world = *made.world;
  ArmFootType(world);
  std::mt19937 random(3);
  const uint32_t width = world.map.Width(), height = world.map.Height();
  for (int side : {kWest, kEast})
    for (uint32_t i = 0; i < kSideUnits; ++i) {
      uint32_t cell = 0;
      for (int attempt = 0; attempt < 64; ++attempt) {
        const uint32_t offset = random() % kColumnsPerSide;
        const uint32_t column = side == kWest ? kBorderColumn - 1 - offset : kBorderColumn + offset;
        cell = random() % height * width + column;
        if (world.map.Cell(cell)->TerrainIndex() != kWaterTerrain) break;
      }
      auto unit = std::make_unique<CUnitList>();
      UnitRecord& rec = unit->rec;
      rec.id = rec.storedIdentity = static_cast<uint32_t>(side) << 24 | 0x400000 | i;
      rec.typeNumber = kArmedType;
      rec.owner = static_cast<uint8_t>(side);
      rec.column = static_cast<int16_t>(cell % width);
      rec.row = static_cast<int16_t>(cell / width);
      rec.strength = rec.fullStrength = 100.0f;
      rec.qualityFactors[0] = rec.qualityFactors[1] = rec.qualityFactors[2] = 1.0f;
      rec.stocks[1] = 100.0f;  // supplies
      SetOrderByteValue(rec.confirmedOrders, kOrderByte3, 0x0F);
      unit->type = &world.unitTypes[kArmedType];
      unit->RecomputeCombatValues();
      CUnitList& added = *world.AddUnit(std::move(unit));
      world.LinkUnitToItsHex(added);
      made.fighters.push_back(rec.id);
    }
  if (atWar) sample_war::SetAtWar(world, kWest, kEast);
  RebuildUnitSchedules(world);
  return made;
}

struct Tally {
  float strength = 0;
  size_t alive = 0;
};

Tally TallyOf(CWorld& world, const std::vector<uint32_t>& ids) {
  Tally tally;
  for (uint32_t id : ids)
    if (const CUnitList* unit = world.FindUnitById(id); unit != nullptr && unit->IsLive()) {
      tally.strength += unit->rec.strength;
      ++tally.alive;
    }
  return tally;
}

// The fighting over the measured days: strength lost and units destroyed per day.
void CountFighting(benchmark::State& state, const Tally& before, const Tally& after) {
  const double days = static_cast<double>(state.iterations());
  state.counters["lost/day"] = static_cast<double>(before.strength - after.strength) / days;
  state.counters["destroyed/day"] = static_cast<double>(before.alive - after.alive) / days;
  state.counters["alive"] = static_cast<double>(after.alive);
}

void BM_BattleDayLargeWorld(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  BattleWorld battle = MakeBattleWorld(state.range(0) != 0);
  CWorld& world = *battle.world;
  DayClock clock(world);
  const Tally before = TallyOf(world, battle.fighters);
  for (auto _ : state)
    if (!clock.RunDay()) state.SkipWithError("the day did not run");
  CountFighting(state, before, TallyOf(world, battle.fighters));
}
// Arg 1: at war; 0: the same world at peace.
BENCHMARK(BM_BattleDayLargeWorld)->Arg(1)->Arg(0)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_RangedSearchInBattle(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  BattleWorld battle = MakeBattleWorld(true);
  CWorld& world = *battle.world;
  std::vector<CUnitList*> searchers;
  for (uint32_t id : battle.fighters) searchers.push_back(world.FindUnitById(id));
  size_t next = 0, found = 0;
  for (auto _ : state) {
    CUnitList& unit = *searchers[next++ % searchers.size()];
    CUnitList* target = RangedTarget(world, unit, ReachOf(world, unit), unit.Position(), EngagementScore);
    found += target != nullptr;
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RangedSearchInBattle)->Unit(benchmark::kMicrosecond);

void BM_SampleWarDay(benchmark::State& state) {
  const ScopedGameFloatMode floatMode;
  const sample_war::ScopedWarOrders orders;
  CWorld world;
  if (sample_war::BuildSampleWar(world) != kResultOk) {
    state.SkipWithError("the sample game does not load");
    return;
  }
  for (int a = 1; a <= sample_war::kRegions; ++a)
    for (int b = a + 1; b <= sample_war::kRegions; ++b) sample_war::SetAtWar(world, a, b);
  sample_war::OrderAtTheNearestEnemy(world);
  const auto fighters = sample_war::FightersByRegion(world);
  std::vector<uint32_t> ids;
  for (const auto& [region, list] : fighters) ids.insert(ids.end(), list.begin(), list.end());
  DayClock clock(world);
  const Tally before = TallyOf(world, ids);
  for (auto _ : state)
    if (!clock.RunDay()) state.SkipWithError("the day did not run");
  state.SetItemsProcessed(state.iterations());  // days
  CountFighting(state, before, TallyOf(world, ids));
}
BENCHMARK(BM_SampleWarDay)->Iterations(30)->Repetitions(5)->Unit(benchmark::kMillisecond);

// The sample at war with its fleet carriers, air bases, launchers and bureaus at work (every region
// at war with every other, each fighter after the nearest enemy, leave to launch given): days per
// second (items) on one core, and how many waves were in the air at the end of each day.
void BM_SampleAtWarWithCarriers(benchmark::State& state) {
  constexpr uint16_t kCarrierWing = 130;
  constexpr uint16_t kFighter = 110;  // the air bases' wings
  const ScopedGameFloatMode floatMode;
  const sample_war::ScopedWarOrders orders;
  CWorld world;
  if (sample_war::BuildSampleWarWithCarriers(world) != kResultOk) {
    state.SkipWithError("the sample game does not load");
    return;
  }
  DayClock clock(world);
  int64_t waves = 0;
  for (auto _ : state) {
    if (!clock.RunDay()) state.SkipWithError("the day did not run");
    state.PauseTiming();
    world.ForEachUnit([&](CUnitList& unit) {
      waves += unit.IsLive() && unit.rec.carrier == 0 &&
               (unit.rec.typeNumber == kCarrierWing || unit.rec.typeNumber == kFighter);
      return true;
    });
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());  // days
  state.counters["waves/day"] = static_cast<double>(waves) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SampleAtWarWithCarriers)->Iterations(60)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
