// The session block: the settings the session plays by, the region-id index and the map
// information. A load keeps it; FreeRecord208 clears it as one and leaves well-formed records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "world/world.h"

namespace session_block_test {

void FillSessionBlock(CWorld& world) {
  SessionSettings& s = world.sessionSettings;
  s.optionFlags = session_options::kFogOfWar;
  s.sessionRandom = 4711;
  s.gameLength = 24;
  s.scenarioFolder = "SCENARIO\\";
  s.inclFile = "AllLoad";
  s.playSetFile = "Europe";
  s.nextUpMap = "Next";
  s.startDay = 2429000;
  s.regionAxis = 1188;
  world.regionIdIndex[42] = 1;
  world.regionIdPresent[42] = 1;
  std::strcpy(world.mapInfo.mapName, "World 1939");
  world.mapInfo.flags = map_info_flags::kLoadSavedGame;
  world.mapInfo.player = 3;
}

TEST(SessionBlock, FreeRecord208ClearsItAsOne) {
  CWorld world;
  world.Reset();
  FillSessionBlock(world);
  auto region = std::make_unique<CRegion>();
  region->regionId = 42;
  world.SetRegionRecord(1, std::move(region));

  world.FreeRecord208();
  world.FreeRecord208();
  const SessionSettings& s = world.sessionSettings;
  EXPECT_EQ(s.messageId, 0x20003u);
  EXPECT_EQ(s.messageSize, 168u);
  EXPECT_EQ(s.optionFlags, 0u);
  EXPECT_EQ(s.sessionRandom, 0u);
  EXPECT_EQ(s.gameLength, 0);
  EXPECT_EQ(s.scenarioFolder, "");
  EXPECT_EQ(s.inclFile, "");
  EXPECT_EQ(s.playSetFile, "");
  EXPECT_EQ(s.nextUpMap, "");
  EXPECT_EQ(s.startDay, 0u);
  EXPECT_EQ(s.regionAxis, 0);
  EXPECT_EQ(world.regionIdIndex[42], 0);
  EXPECT_EQ(world.regionIdPresent[42], 0);
  EXPECT_EQ(world.mapInfo.messageId, 0x20006u);
  EXPECT_EQ(world.mapInfo.messageSize, 128u);
  EXPECT_EQ(world.mapInfo.MapName(), "");
  EXPECT_EQ(world.mapInfo.flags, 0u);
  EXPECT_EQ(world.mapInfo.player, 0);
  // Only the block: the game itself stays.
  EXPECT_NE(world.RegionRecordAt(1), nullptr);
  EXPECT_EQ(world.gameState.unitTypeCount, 22000u);
}

// A session loads its game with the settings it was started with.
TEST(SessionBlock, AResetKeepsIt) {
  CWorld world;
  FillSessionBlock(world);
  world.Reset();
  world.Reset();
  EXPECT_EQ(world.sessionSettings.sessionRandom, 4711u);
  EXPECT_EQ(world.sessionSettings.playSetFile, "Europe");
  EXPECT_EQ(world.mapInfo.MapName(), "World 1939");
  EXPECT_EQ(world.mapInfo.player, 3);
}

TEST(SessionBlock, AMapNameWithoutItsClosingZeroEndsWithTheField) {
  MapInfoBlock info;
  std::memset(info.mapName, 'A', sizeof info.mapName);
  info.flags = 0x41414141;
  EXPECT_EQ(info.MapName(), std::string(100, 'A'));
}

}  // namespace session_block_test
