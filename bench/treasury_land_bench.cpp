// The treasury and land departments' daily steps of the 200 regions of a generated world, one call
// of each per region, on one core. The regions' orders differ so that the tax, spending, loan and
// product rules all run. Aim: well under a millisecond a day.
#include <benchmark/benchmark.h>

#include <memory>

#include "support/department_support.h"
#include "support/generated_world.h"
#include "support/scoped_float_mode.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 200;
constexpr uint32_t kTreasuryOrders[] = {0x0, 0x100, 0x200, 0x400 | 0x10, 0x200000 | 0x400000};
constexpr uint32_t kLandOrders[] = {0x0, 0x1000 | 0x10, 0x1 | 0x40, 0x200 | 0x100, 0x400};

void Staff(SettingRow& row, uint32_t orders) {
  row.filled = 1;
  row.standing = 10000;
  row.leaderIndex = 0;
  row.orders = orders;
}

std::unique_ptr<CWorld> MakeWorld() {
  auto world = MakeGeneratedWorld(400, 100, kRegions, 0, 3);
  world->leaders.resize(1);
  SetMinisterSkills(world->leaders[0], 1.0f, 0.5f);
  for (int number = 1; number <= kRegions; ++number) {
    CRegion* region = world->PlayerRegion(number);
    if (region == nullptr) continue;
    region->gdp = region->gdpc * region->refPopulation;
    RegionState& state = region->confirmed;
    Staff(state.settingRows[department::kTreasury], kTreasuryOrders[number % 5]);
    Staff(state.settingRows[department::kLand], kLandOrders[number % 5]);
    region->working = state;
  }
  return world;
}

void BM_TreasuryAndLand(benchmark::State& state) {
  auto world = MakeWorld();
  ScopedGameFloatMode mode;
  for (auto _ : state) {
    for (int number = 1; number <= kRegions; ++number) {
      CRegion* region = world->PlayerRegion(number);
      if (region == nullptr) continue;
      region->UpdateTreasury(*world);
      region->UpdateLand(*world);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_TreasuryAndLand)->Unit(benchmark::kMicrosecond);

}  // namespace
