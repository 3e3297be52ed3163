#include "world/player_slot_sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "world/world.h"

namespace player_slot_sweep_test {

// Regions by record index, each in play under its own id, with a treasury that shows where its
// totals went.
class PlayerSlotSweep : public ::testing::Test {
 protected:
  void SetUp() override { world.Reset(); }
  CRegion* AddRegion(int recordIndex, uint16_t id, float treasury = 0.0f) {
    auto region = std::make_unique<CRegion>();
    region->regionId = id;
    region->status = region_status::kActiveComputer;
    region->treasury = treasury;
    world.regionIdIndex[id] = static_cast<uint16_t>(recordIndex);
    world.regionIdPresent[id] = 1;
    return world.SetRegionRecord(recordIndex, std::move(region));
  }
  static void Absorbs(CRegion* absorber, std::initializer_list<uint16_t> ids) {
    size_t entry = 0;
    for (const uint16_t id : ids) absorber->absorbedRegionIds[entry++] = id;
  }
  static bool TableEmpty(const CRegion* region) {
    for (const uint16_t id : region->absorbedRegionIds)
      if (id != 0 && id != region->regionId) return false;
    return true;
  }
  CWorld world;
};

TEST_F(PlayerSlotSweep, NestedAbsorbersFoldIntoTheOutermostWhateverTheirIdOrder) {
  // A absorbs B, which absorbs C; the sweep meets the ids in any order.
  const std::array<std::array<uint16_t, 3>, 3> idOrders = {{{100, 200, 300}, {300, 200, 100}, {200, 300, 100}}};
  for (const auto& ids : idOrders) {
    SCOPED_TRACE(ids[0]);
    world.Reset();
    CRegion* a = AddRegion(1, ids[0], 1.0f);
    CRegion* b = AddRegion(2, ids[1], 2.0f);
    CRegion* c = AddRegion(3, ids[2], 4.0f);
    Absorbs(a, {ids[1]});
    Absorbs(b, {ids[2]});
    SweepPlayerSlotTables(world);
    EXPECT_FLOAT_EQ(a->treasury, 7.0f);
    EXPECT_FLOAT_EQ(b->treasury + c->treasury, 0.0f);
    for (const uint16_t id : ids) EXPECT_EQ(world.FindRegionById(id), a);
    EXPECT_EQ(world.gameState.highestSlot, 1);
    EXPECT_EQ(world.PlayerRegion(1), a);
    EXPECT_EQ(world.gameState.playableCount, 1u);
    EXPECT_TRUE(TableEmpty(a) && TableEmpty(b));
  }
}

TEST_F(PlayerSlotSweep, AKeptRegionIsASlotOfItsOwnUnderItsAbsorberButNotPlayable) {
  CRegion* absorber = AddRegion(1, 100, 1.0f);
  CRegion* kept = AddRegion(2, 50, 2.0f);
  kept->regionFlags = region_flags::kKeepRegion;
  world.regionIdPresent[50] = 0;  // folding puts it in play
  Absorbs(absorber, {50});
  SweepPlayerSlotTables(world);
  EXPECT_EQ(kept->parentRegion, 100);
  EXPECT_EQ(world.FindRegionById(50), kept);
  EXPECT_EQ(world.regionIdPresent[50], 1);
  EXPECT_EQ(world.gameState.highestSlot, 2);
  EXPECT_EQ(kept->regionNumber, 1);  // the lower id
  EXPECT_EQ(absorber->regionNumber, 2);
  EXPECT_EQ(world.gameState.playableCount, 1u);
  EXPECT_FLOAT_EQ(absorber->treasury, 3.0f);
}

TEST_F(PlayerSlotSweep, DamagedTablesAreDroppedNotFollowed) {
  // A absorbs B absorbs A (a cycle); A also names itself, B twice, an id whose record number lies
  // beyond the region table, an id beyond the index and an id without a record. The looping chain
  // resolves to no region and gets no slot.
  CRegion* a = AddRegion(1, 100, 1.0f);
  CRegion* b = AddRegion(2, 200, 2.0f);
  world.regionIdIndex[300] = kRegionTableSize + 5;
  world.regionIdPresent[300] = 1;
  Absorbs(a, {200, 100, 200, 300, 60000, 400});
  Absorbs(b, {100});
  // And an id chain that loops: 10 -> a record of id 11 -> a record of id 10 -> ...
  AddRegion(3, 10)->regionId = 11;
  AddRegion(4, 11)->regionId = 10;
  SweepPlayerSlotTables(world);
  EXPECT_FLOAT_EQ(a->treasury, 3.0f);  // B once
  EXPECT_EQ(world.FindRegionById(200), a);
  EXPECT_EQ(world.gameState.highestSlot, 1);
  EXPECT_TRUE(TableEmpty(a) && TableEmpty(b));
  EXPECT_EQ(a->absorbedRegionIds[1], 100);  // its own id stays
}

TEST_F(PlayerSlotSweep, ALongChainOfAbsorbersEndsInOneSlot) {
  // Each region absorbs the next, the last the first: deep, and a cycle.
  constexpr int kRegions = kRegionTableSize - 1;
  for (int record = 1; record <= kRegions; ++record) AddRegion(record, static_cast<uint16_t>(1000 + record), 1.0f);
  for (int record = 1; record <= kRegions; ++record)
    Absorbs(world.RegionRecordAt(record), {static_cast<uint16_t>(1000 + record % kRegions + 1)});
  SweepPlayerSlotTables(world);
  EXPECT_EQ(world.gameState.highestSlot, 1);
  EXPECT_FLOAT_EQ(world.RegionRecordAt(1)->treasury, static_cast<float>(kRegions));
}

TEST_F(PlayerSlotSweep, NoMoreThan255SlotsAfterFolding) {
  for (int record = 1; record <= 300; ++record) AddRegion(record, static_cast<uint16_t>(1000 + record));
  Absorbs(world.RegionRecordAt(1), {1002});
  SweepPlayerSlotTables(world);
  EXPECT_EQ(world.gameState.highestSlot, 255);
  EXPECT_EQ(world.PlayerRegion(2)->regionId, 1003);
  EXPECT_EQ(world.PlayerRegion(255)->regionId, 1256);
  EXPECT_EQ(world.RegionRecordAt(257)->regionNumber, 0);
}

}  // namespace player_slot_sweep_test
