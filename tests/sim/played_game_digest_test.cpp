// Played games keep their results: the sample game and a small generated world, each run for 30
// days on the clock with the program's steps (the unit tick, the hex sweep with its supply moving, the
// end of day), end with the digest and the sync checksum tables committed here. A change that only
// makes the simulation faster leaves them bit for bit; one that changes a result shows here first.
// The generated world also keeps its supply alive, as the benchmarks that use its larger kin need.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "regions/sync_checksums.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/session_start.h"
#include "support/generated_world.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/region.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace played_game_digest_test {

constexpr int kDays = 30;

// Days as the simulation thread runs them, with pacing off: batches of one day.
void PlayDays(CWorld& world, int days) {
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  world.gameState.sweepStepsPerTick = 0;
  world.gameState.daysPerBatch = 1;
  ApplySessionSettingsToGameState(world);
  const ScopedGameFloatMode floatMode;
  ManualClockMachine machine;
  ClockSettings settings;
  settings.pacing = false;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  for (int day = 0; day < days; ++day) ASSERT_EQ(clock.RunBatch(), ClockExit::kDone) << "day " << day;
}

// One number for all the tables: their names, sizes and entries.
uint64_t TablesHash(const SyncChecksumTables& tables) {
  std::vector<uint8_t> bytes;
  for (const SyncChecksumFamily& family : tables) {
    bytes.insert(bytes.end(), family.name.begin(), family.name.end());
    bytes.push_back(static_cast<uint8_t>(family.recordsPerEntry));
    bytes.insert(bytes.end(), family.entries.begin(), family.entries.end());
  }
  return DigestHash(bytes);
}

struct Pins {
  uint64_t digest;
  uint64_t tables;
};

void ExpectPinned(CWorld& world, const Pins& pins) {
  EXPECT_EQ(BuildWorldDigest(world).Hash(), pins.digest) << std::hex << BuildWorldDigest(world).Hash();
  EXPECT_EQ(WorldDigestHash(world), pins.digest);
  EXPECT_EQ(TablesHash(BuildSyncChecksumTables(world)), pins.tables)
      << std::hex << TablesHash(BuildSyncChecksumTables(world));
}

TEST(PlayedGameDigest, TheSampleGameAfterThirtyDays) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  ASSERT_GT(RebuildUnitSchedules(world), 0u);  // as a new game's session start files them
  PlayDays(world, kDays);
  ExpectPinned(world, {0xe1cf20afeaef3be8ull, 0xa1d2a1a5114a76feull});
}

TEST(PlayedGameDigest, AGeneratedWorldAfterThirtyDaysKeepsItsSupplyMoving) {
  const std::unique_ptr<CWorld> world = MakeGeneratedWorld(120, 60, 6, 30, 7);
  const uint32_t land = world->map.CellCount() * 9 / 10;
  PlayDays(*world, kDays);
  // The supply of one land hex in 48 (the structures) spreads over most of the land.
  EXPECT_GT(CountMovingSupplyCells(*world), land * 3 / 4);
  for (int slot = 1; slot <= world->HighestSlot(); ++slot)
    EXPECT_TRUE(RegionIsActive(world->PlayerRegion(slot), false)) << "region " << slot << " holds its land";
  ExpectPinned(*world, {0xcf1c36d90760ac46ull, 0x499920b97d37ddfeull});
}

}  // namespace played_game_digest_test
