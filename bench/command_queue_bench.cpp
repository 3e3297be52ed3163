// Game commands through the queue in steady state: each tick, a batch of commands is posted (or
// received from a peer) due one tick window later, the clock advances and the drain applies the batch
// that has come due, so the queue holds (window x batch) commands throughout. Reported as commands per
// second, each posted and drained once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 8;
constexpr int kBatch = 500;

std::unique_ptr<CWorld> MakeWorld(uint32_t tickWindow) {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(8, 8, 0);
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world->playerSlots[number] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = kRegions;
  world->gameState.localSlot = 1;
  world->gameState.tickWindow = tickWindow;
  StoreCurrentTick(*world, 1);
  return world;
}

std::unique_ptr<CGameCommand> BudgetCommand(CWorld& world, int i) {
  auto command = CGameCommand::Init(world, command_code::kSetBudgetRate, 1 + i % kRegions);
  command->rec.arg1 = i % 8;
  command->rec.arg2 = i;
  return command;
}

void PostBatch(CWorld& world, int& posted) {
  for (int i = 0; i < kBatch; ++i) CGameCommand::Post(world, BudgetCommand(world, posted++), true);
}

// What a peer sends: its stamps, in its posting order.
void ReceiveBatch(CWorld& world, int& received) {
  for (int i = 0; i < kBatch; ++i, ++received) {
    auto command = BudgetCommand(world, received);
    const int region = command->rec.region;
    command->rec.sequence = static_cast<uint32_t>(region) << 24 | static_cast<uint32_t>(received / kRegions + 1);
    ReceiveCommandMessage(world, command->ToMessage());
  }
}

template <void (*Feed)(CWorld&, int&)>
void SteadyState(benchmark::State& state) {
  const auto depth = static_cast<uint32_t>(state.range(0));
  std::unique_ptr<CWorld> world = MakeWorld(depth / kBatch);
  int fed = 0;
  for (uint32_t tick = 1; tick < depth / kBatch; ++tick) {  // fill the window
    Feed(*world, fed);
    StoreCurrentTick(*world, LoadCurrentTick(*world) + 1);
    DrainCommandQueue(*world);
  }
  for (auto _ : state) {
    Feed(*world, fed);
    StoreCurrentTick(*world, LoadCurrentTick(*world) + 1);
    benchmark::DoNotOptimize(DrainCommandQueue(*world));
  }
  state.counters["queued"] = world->commandQueue.Count();
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PostAndDrain(benchmark::State& state) { SteadyState<PostBatch>(state); }
void BM_ReceiveAndDrain(benchmark::State& state) { SteadyState<ReceiveBatch>(state); }

BENCHMARK(BM_PostAndDrain)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReceiveAndDrain)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
