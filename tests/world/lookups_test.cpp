/*
 * Checks how the world finds regions, units, research items and loans by id, and how it numbers
 * and ranks regions. The fixture's helpers hand records to the world, which takes them over and
 * returns raw pointers that the tests compare with later lookups. Region tests must call
 * RelinkPlayerRegions after adding or changing regions, because the player slots are built there.
 * Unit tests look a unit up once first, so that the cache is in play when the lock is held or the
 * unit is removed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "world/world.h"

namespace lookups_test {

class Lookups : public ::testing::Test {
 protected:
  void SetUp() override { world.Reset(); }
  // Files the record under recordIndex and points the id's index entry at it, so record number and
  // region id can differ. No player slot is assigned here; that waits for RelinkPlayerRegions.
  CRegion* AddRegion(int recordIndex, uint16_t id) {
    auto region = std::make_unique<CRegion>();
    region->regionId = id;
    region->status = region_status::kActiveComputer;
    world.regionIdIndex[id] = static_cast<uint16_t>(recordIndex);
    world.regionIdPresent[id] = 1;
    return world.SetRegionRecord(recordIndex, std::move(region));
  }
  CUnitList* AddUnit(uint32_t id) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    return world.AddUnit(std::move(unit));
  }
  CWorld world;
};

// Id 0 yields the placeholder region rather than null, while ids that are unknown or far too large
// yield null.
TEST_F(Lookups, RegionIds) {
  CRegion* first = AddRegion(3, 120);
  CRegion* second = AddRegion(5, 77);
  world.RelinkPlayerRegions();
  EXPECT_EQ(world.FindRegionById(0), world.placeholderRegion);
  EXPECT_EQ(world.FindRegionById(120), first);
  EXPECT_EQ(world.FindRegionById(77), second);
  EXPECT_EQ(world.FindRegionById(12900), nullptr);
  EXPECT_EQ(world.FindRegionById(0xFFFFFFFF), nullptr);
  EXPECT_EQ(world.FindRegionById(500), nullptr);  // no such region
  // An id whose index entry is 0 is still found on a player slot.
  world.regionIdIndex[77] = 0;
  EXPECT_EQ(world.FindRegionById(77), second);
}

// The higher id sits in the lower record, so slots that followed record order would come out
// swapped. The non-playable region still gets slot 2, but is left out of playableCount.
TEST_F(Lookups, PlayerSlotsFollowAscendingIdsAndMergedRegions) {
  CRegion* high = AddRegion(1, 900);
  CRegion* low = AddRegion(2, 300);
  high->regionFlags = region_flags::kNonPlayable;
  // Region id 450 was merged into 300: its index names the record that holds id 300.
  world.regionIdIndex[450] = 2;
  world.regionIdPresent[450] = 1;
  EXPECT_TRUE(world.RelinkPlayerRegions());
  EXPECT_EQ(world.gameState.highestSlot, 2);
  EXPECT_EQ(world.PlayerRegion(1), low);
  EXPECT_EQ(world.PlayerRegion(2), high);
  EXPECT_EQ(low->regionNumber, 1);
  EXPECT_EQ(high->regionNumber, 2);
  EXPECT_EQ(world.gameState.playableCount, 1u);
  EXPECT_EQ(world.gameState.localSlot, 1);
  EXPECT_EQ(world.FindRegionById(450), low);
}

// Ids run from 1001 to 1300 in record order, so slot 255 holds id 1255. The region in record 256
// comes next and keeps number 0, meaning no slot.
TEST_F(Lookups, NoMoreThan255PlayerSlots) {
  for (int i = 1; i <= 300; ++i) AddRegion(i, static_cast<uint16_t>(1000 + i));
  world.RelinkPlayerRegions();
  EXPECT_EQ(world.gameState.highestSlot, 255);
  EXPECT_EQ(world.PlayerRegion(255)->regionId, 1255);
  EXPECT_EQ(world.RegionRecordAt(256)->regionNumber, 0);
}

// Neither id reaches a record that carries that same id, so following the index would circle for
// good. The relink must stop, give out no slot and return false.
TEST_F(Lookups, MergeLoopsEndTheWalk) {
  AddRegion(1, 10);
  world.RegionRecordAt(1)->regionId = 11;  // 10 -> record 1 (id 11) -> record 2 (id 10) -> ...
  AddRegion(2, 11);
  world.RegionRecordAt(2)->regionId = 10;
  world.regionIdIndex[10] = 1;
  world.RelinkPlayerRegions();
  EXPECT_EQ(world.gameState.highestSlot, 0);
  EXPECT_FALSE(world.RelinkPlayerRegions());
}

// The lock is a recursive mutex, so the thread that holds it could take it again without waiting.
// Holder and lookup therefore run on separate threads.
TEST_F(Lookups, UnitsAreFoundAndCachedWithoutTheUnitsLock) {
  CUnitList* unit = AddUnit(0x02800010);
  AddUnit(0x02800011);
  // This first lookup puts the unit in the cache before the lock is taken.
  EXPECT_EQ(world.FindUnitById(0x02800010), unit);
  // Another thread holds the units lock: the cached unit is still found.
  std::promise<void> locked;
  std::promise<void> release;
  std::thread holder([&] {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    locked.set_value();
    release.get_future().wait();
  });
  // Waits until the holder really has the lock; a lookup started earlier might pass without
  // proving anything.
  locked.get_future().wait();
  auto lookup = std::async(std::launch::async, [&] { return world.FindUnitById(0x02800010); });
  // The time limit turns a blocked lookup into a failed test instead of a hang.
  const bool answered = lookup.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  // The lock is released and the holder joined before the assertion below, which may return early:
  // destroying a thread that is still joinable ends the program, and the future would wait for a
  // blocked lookup.
  release.set_value();
  holder.join();
  ASSERT_TRUE(answered);
  EXPECT_EQ(lookup.get(), unit);
  EXPECT_EQ(world.FindUnitById(0x02800099), nullptr);
  EXPECT_EQ(world.FindUnitById(0), nullptr);
}

TEST_F(Lookups, AFreedUnitLeavesTheCache) {
  CUnitList* unit = AddUnit(0x02800010);
  EXPECT_EQ(world.FindUnitById(0x02800010), unit);
  world.RemoveUnit(unit);
  EXPECT_EQ(world.FindUnitById(0x02800010), nullptr);
}

TEST_F(Lookups, TheNewestOfEqualIdsIsFound) {
  AddUnit(0x02800010);
  CUnitList* newer = AddUnit(0x02800010);
  EXPECT_EQ(world.FindUnitById(0x02800010), newer);
}

// The top byte of the id is the region: 0x03000007 belongs to region 3 and 0x04000007 to region 4,
// with the same lower part.
TEST_F(Lookups, ResearchItemsByTheRegionInTheirId) {
  auto item = std::make_unique<CResearchList>();
  item->rec.id = 0x03000007;
  CResearchList* added = world.AddResearchItem(std::move(item));
  EXPECT_EQ(world.FindResearchItemById(0x03000007), added);
  // Region 4 has no items: none, and the cache no longer names the item of region 3.
  EXPECT_EQ(world.FindResearchItemById(0x04000007), nullptr);
  world.RemoveResearchItem(added);
  EXPECT_EQ(world.FindResearchItemById(0x03000007), nullptr);
}

TEST_F(Lookups, Loans) {
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = 0x01000002;
  CLoans* added = world.AddLoan(std::move(loan));
  EXPECT_EQ(world.FindLoanById(0x01000002), added);
  EXPECT_EQ(world.FindLoanById(0x01000002), added);
  world.RemoveLoan(added);
  EXPECT_EQ(world.FindLoanById(0x01000002), nullptr);
}

// The answer works like a rank: no region exceeds 9 and the result is 1, while 5 is exceeded by 9
// alone and gives 2. The eliminated region's 7 does not count, or that result would be 3.
TEST_F(Lookups, RegionRanks) {
  AddRegion(1, 10)->techLevel = 5;
  AddRegion(2, 11)->techLevel = 9;
  AddRegion(3, 12)->techLevel = 7;
  world.RegionRecordAt(3)->status = region_status::kEliminated;
  world.RelinkPlayerRegions();
  EXPECT_EQ(world.CountRegionsAbove(&RegionRecord::techLevel, 5, false), 2);
  EXPECT_EQ(world.CountRegionsAbove(&RegionRecord::techLevel, 9, false), 1);
  EXPECT_EQ(world.CountRegionsAbove(&RegionRecord::techLevel, 9, true), 2);
}

}  // namespace lookups_test
