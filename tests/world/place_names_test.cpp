#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "world/world.h"

namespace place_names_test {

class PlaceNames : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    world.AllocateMap(10, 10, 0);
  }
  uint16_t NameIndex(uint32_t cell) { return world.map.Cell(cell)->placeName; }
  CWorld world;
};

TEST_F(PlaceNames, EqualNamesAreKeptOnce) {
  world.SetHexPlaceName(11, "Port Aven");
  world.SetHexPlaceName(12, "Port Aven");
  world.SetHexPlaceName(13, "Kessel");
  EXPECT_EQ(NameIndex(11), 1);
  EXPECT_EQ(NameIndex(12), 1);
  EXPECT_EQ(NameIndex(13), 2);
  EXPECT_EQ(world.gameState.placeNameCount, 3u);
  EXPECT_STREQ(world.PlaceName(1), "Port Aven");
  EXPECT_STREQ(world.PlaceName(0), "");
  EXPECT_EQ(world.PlaceName(3), nullptr);
  // The block made from nothing keeps the empty name at its first byte.
  EXPECT_EQ(world.gameState.placeNameTextUsed, 1u + 10 + 7);
  EXPECT_EQ(world.gameState.placeNameTextSize, kPlaceNameBlockStep);
}

TEST_F(PlaceNames, EmptyOrNullNamesClearTheIndex) {
  world.SetHexPlaceName(11, "Kessel");
  world.SetHexPlaceName(11, "");
  EXPECT_EQ(NameIndex(11), 0);
  world.SetHexPlaceName(11, "Kessel");
  world.SetHexPlaceName(11, nullptr);
  EXPECT_EQ(NameIndex(11), 0);
  world.SetHexPlaceName(999, "Nowhere");  // no such cell
  EXPECT_EQ(world.gameState.placeNameCount, 2u);
}

TEST_F(PlaceNames, SetsTheNameOnlyForTheOwner) {
  auto region = std::make_unique<CRegion>();
  region->regionNumber = 4;
  world.playerSlots[4] = world.SetRegionRecord(4, std::move(region));
  world.map.Cell(20)->owner = 4;
  world.SetHexPlaceNameIfOwner(20, 5, "Fort");
  EXPECT_EQ(NameIndex(20), 0);
  world.SetHexPlaceNameIfOwner(20, 4, "Fort");
  EXPECT_STREQ(world.PlaceName(NameIndex(20)), "Fort");
}

TEST_F(PlaceNames, TheBlockGrowsAndKeepsItsNames) {
  const std::string longName(200000, 'x');
  world.SetHexPlaceName(1, "Alpha");
  world.SetHexPlaceName(2, longName.c_str());
  world.SetHexPlaceName(3, (longName + "y").c_str());
  EXPECT_EQ(world.gameState.placeNameTextSize, 2 * kPlaceNameBlockStep);
  EXPECT_STREQ(world.PlaceName(1), "Alpha");
  EXPECT_EQ(std::string(world.PlaceName(3)), longName + "y");
  // A name longer than one growth step still fits.
  const std::string huge(600000, 'z');
  world.SetHexPlaceName(4, huge.c_str());
  EXPECT_EQ(std::string(world.PlaceName(NameIndex(4))), huge);
}

TEST_F(PlaceNames, NoNameIsAddedOnceTheTableIsFull) {
  world.SetHexPlaceName(1, "Alpha");
  world.gameState.placeNameCount = kPlaceNameLimit;
  world.SetHexPlaceName(2, "Beta");
  EXPECT_EQ(NameIndex(2), 0);
  world.SetHexPlaceName(3, "Alpha");
  EXPECT_EQ(NameIndex(3), 1);
}

TEST_F(PlaceNames, EntriesOutsideTheBytesInUseAreNotRead) {
  world.SetHexPlaceName(1, "Alpha");
  world.gameState.placeNameTextUsed = 3;  // as a damaged file might claim
  EXPECT_EQ(world.PlaceName(1), nullptr);
}

// A game names hexes on the simulation thread while the window thread shows names: the block moves
// as it grows, so the reader's copies must never see it half moved (ThreadSanitizer and the address
// checker watch this).
TEST_F(PlaceNames, NamesAreReadOnAnotherThreadWhileTheBlockGrows) {
  world.SetHexPlaceName(1, "Alpha");
  std::atomic<bool> done{false};
  const std::string longName(100000, 'x');
  std::thread reader([&] {
    while (!done.load()) {
      EXPECT_EQ(world.PlaceNameText(1), "Alpha");
      const std::string second = world.PlaceNameText(2);  // added meanwhile, or not yet
      EXPECT_TRUE(second.empty() || second == longName + "2");
    }
  });
  for (int cell = 2; cell < 40; ++cell)
    world.SetHexPlaceName(static_cast<uint32_t>(cell), (longName + std::to_string(cell)).c_str());
  done = true;
  reader.join();
  EXPECT_EQ(world.PlaceNameText(NameIndex(39)), longName + "39");
  EXPECT_EQ(world.PlaceNameText(0), "");
  EXPECT_EQ(world.PlaceNameText(999), "");
}

}  // namespace place_names_test
