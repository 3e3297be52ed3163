// The daily world passes on a large world: 200 active regions, 400 loans, the market's eleven
// products, the supranational region's day with chance events, and the statistics, relations and
// end-of-game check (whose relation drift visits every pair of regions). Reported per day.
#include <benchmark/benchmark.h>

#include <memory>

#include "regions/world_day_world.h"

namespace {

constexpr int kRegions = 200;
constexpr int kLoans = 400;

std::unique_ptr<CWorld> MakeWorld() {
  auto world = std::make_unique<CWorld>();
  BuildWorldDayWorld(*world, kRegions);
  world->sessionSettings.randomEvents = 20;
  world->sessionSettings.sessionRandom = 12345;
  world->sessionSettings.difficulty[2] = 5;
  world->gameState.blocLeaderSlots[0] = 1;
  world->gameState.blocLeaderSlots[1] = 2;
  for (int number = 1; number <= kRegions; ++number) {
    CRegion& region = *world->PlayerRegion(number);
    region.sphere = static_cast<float>(number % 11) * 0.18f - 0.9f;
    region.confirmed.stateFlags |= state_flags::kWorldMarketMember;
    region.confirmed.alliedSet.Add(number % kRegions + 1);
    for (int p = 0; p < kWorldDayProducts; ++p) {
      region.productRows[p].word[product_row::kOffered] = 1000.0f * (number % 7);
      region.productRows[p].word[product_row::kWanted] = 1000.0f * (number % 5);
      region.confirmed.productBlocks[p].word[9] = 1e6f;
    }
  }
  for (int i = 0; i < kLoans; ++i) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = static_cast<uint8_t>(i % kRegions + 1);
    loan->rec.creditor = static_cast<uint8_t>(i % 3 == 0 ? 0 : (i + 7) % kRegions + 1);
    loan->rec.scheduleKind = static_cast<uint8_t>(i % 5);
    loan->rec.scheduleDay = static_cast<uint8_t>(i % 28 + 1);
    loan->rec.amount = 1e8f;
    loan->rec.instalment = 1e6f;
    loan->rec.rate = 0.06f;
    loan->rec.flags = loan_flags::kTaken;
    loan->rec.id = static_cast<uint32_t>(i + 1);
    world->AddLoan(std::move(loan));
  }
  return world;
}

void BM_WorldDay(benchmark::State& state) {
  std::unique_ptr<CWorld> world = MakeWorld();
  for (auto _ : state) {
    RunWorldDay(*world);
    world->gameState.currentTick += 1440;
  }
}
BENCHMARK(BM_WorldDay)->Unit(benchmark::kMillisecond);

}  // namespace
