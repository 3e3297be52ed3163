// A large game laid out as a saved game, loaded back from those bytes, digested, and summed into the
// sync check's tables of a day's end: 200 regions, 20,000 units on a 1,000 by 500 map with varied
// cells. The file's disk write is not measured (its flush depends on the disk, not the program).
// Aims: the digest under 15 ms, the sync tables under 5 ms.
// The sample game's save as the automatic save makes it every seven days at the top speed: its
// bytes, and the digest its log line names; then the automatic save's two halves, the game taken
// with its digest on the simulation thread and its compression on the writer's thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "regions/sync_checksums.h"
#include "sim/saved_game_load.h"
#include "support/sample_game.h"
#include "world/game_part_walk.h"
#include "world/lzo_buffers.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace {

constexpr int kRegions = 200;
constexpr uint32_t kUnits = 20000;
constexpr uint32_t kWidth = 1000;
constexpr uint32_t kHeight = 500;

std::unique_ptr<CWorld> MakeLargeWorld() {
  auto world = std::make_unique<CWorld>();
  world->Reset();
  world->AllocateMap(kWidth, kHeight, 0);
  for (uint32_t i = 0; i < world->map.CellCount(); ++i) {
    HexCell& cell = *world->map.Cell(i);
    cell.owner = static_cast<uint8_t>(1 + (i / 97) % kRegions);
    cell.terrain = static_cast<uint8_t>(i % 13);
    cell.level = static_cast<uint8_t>(i * 7);
    *world->map.ValueEntry(i) = i * 2654435761u;
  }
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->name = "Region " + std::to_string(number);
    region->confirmed.capitalX = static_cast<int16_t>(number);
    world->playerSlots[static_cast<size_t>(number)] = world->SetRegionRecord(number, std::move(region));
  }
  world->gameState.highestSlot = kRegions;
  world->gameState.localSlot = 1;
  for (uint32_t i = 0; i < kUnits; ++i) {
    auto unit = std::make_unique<CUnitList>();
    const uint32_t owner = 1 + i % kRegions;
    unit->rec.id = owner << 24 | 0x800000 | i;
    unit->rec.owner = static_cast<uint8_t>(owner);
    unit->rec.typeNumber = static_cast<uint16_t>(1 + i % 50);
    unit->rec.column = static_cast<int16_t>(i % kWidth);
    unit->rec.row = static_cast<int16_t>(i / kWidth % kHeight);
    unit->rec.strength = static_cast<float>(i % 100);
    if (i % 10 == 0) unit->ownedText = "Unit " + std::to_string(i);
    world->AddUnit(std::move(unit));
  }
  return world;
}

void BM_SaveLargeGame(benchmark::State& state) {
  auto world = MakeLargeWorld();
  std::vector<uint8_t> file;
  for (auto _ : state) {
    BuildSavedGame(*world, file);
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SaveLargeGame)->Unit(benchmark::kMillisecond);

void BM_LoadLargeGame(benchmark::State& state) {
  auto source = MakeLargeWorld();
  std::vector<uint8_t> file;
  BuildSavedGame(*source, file);
  source.reset();
  CWorld world;
  for (auto _ : state) {
    if (LoadSavedGameImage(world, file, {}, false) != kResultOk) state.SkipWithError("load refused");
    benchmark::DoNotOptimize(world.UnitCount());
  }
}
BENCHMARK(BM_LoadLargeGame)->Unit(benchmark::kMillisecond);

// As the lockstep check takes it every tick: into the buffers of the last digest.
void BM_DigestLargeGame(benchmark::State& state) {
  auto world = MakeLargeWorld();
  WorldDigest digest;
  for (auto _ : state) {
    BuildWorldDigest(*world, digest);
    benchmark::DoNotOptimize(digest.Hash());
  }
  state.counters["bytes"] = static_cast<double>(digest.bytes.size());
}
BENCHMARK(BM_DigestLargeGame)->Unit(benchmark::kMillisecond);

// The hash alone, as a saved game's log line and a check that compares two machines' numbers take it.
void BM_DigestHashLargeGame(benchmark::State& state) {
  auto world = MakeLargeWorld();
  for (auto _ : state) benchmark::DoNotOptimize(WorldDigestHash(*world));
}
BENCHMARK(BM_DigestHashLargeGame)->Unit(benchmark::kMillisecond);

// As every machine of a multiplayer game makes them at the end of each day.
void BM_SyncTablesLargeGame(benchmark::State& state) {
  auto world = MakeLargeWorld();
  for (auto _ : state) benchmark::DoNotOptimize(BuildSyncChecksumTables(*world).size());
}
BENCHMARK(BM_SyncTablesLargeGame)->Unit(benchmark::kMillisecond);

std::unique_ptr<CWorld> MakeSampleGame() {
  auto world = std::make_unique<CWorld>();
  if (LoadSampleGame(*world) != kResultOk) return nullptr;
  return world;
}

void BM_SaveSampleGame(benchmark::State& state) {
  auto world = MakeSampleGame();
  if (world == nullptr) return state.SkipWithError("the sample did not load");
  std::vector<uint8_t> file;
  for (auto _ : state) {
    BuildSavedGame(*world, file);
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SaveSampleGame)->Unit(benchmark::kMillisecond);

void BM_DigestHashSampleGame(benchmark::State& state) {
  auto world = MakeSampleGame();
  if (world == nullptr) return state.SkipWithError("the sample did not load");
  for (auto _ : state) benchmark::DoNotOptimize(WorldDigestHash(*world, DigestScope::kSavedGame));
}
BENCHMARK(BM_DigestHashSampleGame)->Unit(benchmark::kMillisecond);

// The automatic save's share of the simulation thread: the game taken under the lock with its digest
// along the same walk (BM_SaveSampleGame plus BM_DigestHashSampleGame before the writer thread).
void BM_AutomaticSaveTakenSampleGame(benchmark::State& state) {
  auto world = MakeSampleGame();
  if (world == nullptr) return state.SkipWithError("the sample did not load");
  uint64_t digest = 0;
  const GamePartWalk alongTheDigest = [&](GamePartSink& sink) {
    digest = WorldDigestHash(*world, DigestScope::kSavedGame, &sink);
  };
  for (auto _ : state) {
    SavedGameImage image;
    CaptureSavedGame(*world, image, alongTheDigest);
    benchmark::DoNotOptimize(digest);
  }
}
BENCHMARK(BM_AutomaticSaveTakenSampleGame)->Unit(benchmark::kMillisecond);

// The writer thread's share: the taken game compressed into the file's bytes (the disk left out).
void BM_AutomaticSavePackedSampleGame(benchmark::State& state) {
  auto world = MakeSampleGame();
  if (world == nullptr) return state.SkipWithError("the sample did not load");
  SavedGameImage taken;
  CaptureSavedGame(*world, taken);
  LzoBuffers lzo;
  std::vector<uint8_t> file;
  for (auto _ : state) {
    PackSavedGame(taken, lzo, file);  // packing leaves the unpacked parts as they are
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_AutomaticSavePackedSampleGame)->Unit(benchmark::kMillisecond);

}  // namespace
