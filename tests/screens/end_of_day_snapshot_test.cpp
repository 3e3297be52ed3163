// While the end of day runs, region code 0 binds a snapshot of the local region whose working state
// follows the live record's, copied whole while the simulation thread changes it.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <span>
#include <thread>

#include "binding_fixture.h"
#include "world/region.h"

namespace end_of_day_snapshot_test {

class EndOfDay : public BindingFixture {
 protected:
  EndOfDay() {
    local = world.localRegion;
    local->StoreImage(std::span<uint8_t, kRegionImageSize>(world.previousDayRecord.data(), kRegionImageSize));
  }
  void Running(bool on) {
    world.gameState.clockFlags = on ? (world.gameState.clockFlags | clock_flags::kEndOfDayRunning)
                                    : (world.gameState.clockFlags & ~clock_flags::kEndOfDayRunning);
  }
  CRegion* BoundLocal() { return Resolve(Add(3, {0, 0, 0, 0})).region; }

  CRegion* local = nullptr;
};

TEST_F(EndOfDay, RegionCode0BindsTheSnapshotThatFollowsTheLiveWorkingState) {
  EXPECT_EQ(BoundLocal(), local);

  Running(true);
  local->working.defcon = 3;
  CRegion* snapshot = BoundLocal();
  ASSERT_NE(snapshot, local);
  EXPECT_EQ(snapshot->regionNumber, local->regionNumber);
  EXPECT_EQ(snapshot->name, local->name);
  EXPECT_EQ(snapshot->working.defcon, 3);
  local->working.defcon = 2;  // the player changes it meanwhile
  EXPECT_EQ(BoundLocal()->working.defcon, 2);
  // Other codes bind the live record.
  EXPECT_EQ(Resolve(Add(3, {7, 0, 0, 0})).region, local);

  Running(false);
  EXPECT_EQ(BoundLocal(), local);

  // An image never stored names no region: the live record is bound.
  std::fill(world.previousDayRecord.begin(), world.previousDayRecord.end(), 0);
  Running(true);
  EXPECT_EQ(BoundLocal(), local);
}

TEST_F(EndOfDay, TheSnapshotNeverHoldsAHalfWrittenWorkingState) {
  Running(true);
  constexpr int kChanges = 20000;
  std::atomic<bool> done{false};
  // The simulation thread's changes of the working state: two fields that always change together.
  std::thread simulation([&] {
    for (int i = 0; i < kChanges; ++i) {
      std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
      local->working.defcon = i % 30000;
      local->working.capitalX = static_cast<int16_t>(i % 30000);
    }
    done.store(true);
  });
  int mixed = 0;
  int reads = 0;
  while (!done.load() || reads < 100) {
    const CRegion* snapshot = ui.endOfDay.Update(world);
    ASSERT_NE(snapshot, nullptr);
    if (snapshot->working.defcon != snapshot->working.capitalX) ++mixed;
    ++reads;
  }
  simulation.join();
  EXPECT_EQ(mixed, 0);
}

}  // namespace end_of_day_snapshot_test
