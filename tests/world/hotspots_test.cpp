// The regions' hotspot lists and the lookup of a region's hotspot on a cell.
#include <gtest/gtest.h>

#include <memory>

#include "world/cell_position.h"
#include "world/hotspots.h"
#include "world/world.h"

namespace hotspots_test {

class Hotspots : public ::testing::Test {
 protected:
  Hotspots() { world.AllocateMap(8, 8, 0); }
  CHotspot* Add(int region, uint32_t cell) {
    auto hotspot = std::make_unique<CHotspot>();
    hotspot->rec.position = CellPosition(world.map, cell);
    hotspot->rec.owner = static_cast<uint8_t>(region);
    return world.hotspots.Add(region, std::move(hotspot));
  }
  CWorld world;
};

TEST_F(Hotspots, ARegionsFirstHotspotOnTheCellIsFound) {
  CHotspot* first = Add(3, 20);
  CHotspot* second = Add(3, 20);
  CHotspot* other = Add(3, 21);
  CHotspot* foreign = Add(4, 22);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(FindPlayerHexRecord(world, 20, 3), first);
  EXPECT_EQ(FindPlayerHexRecord(world, 21, 3), other);
  EXPECT_EQ(FindPlayerHexRecord(world, 22, 4), foreign);
  EXPECT_EQ(FindPlayerHexRecord(world, 22, 3), nullptr) << "another region's hotspot";
  EXPECT_EQ(FindPlayerHexRecord(world, 23, 3), nullptr);

  // A retired hotspot (position 0) is not the hotspot of cell 0, whose position word is 0 too.
  first->rec.position = kNoPosition;
  EXPECT_EQ(FindPlayerHexRecord(world, 20, 3), second);
  EXPECT_EQ(FindPlayerHexRecord(world, 0, 3), nullptr);
  // Cells off the map and regions outside the lists find nothing; nothing is added outside them.
  EXPECT_EQ(FindPlayerHexRecord(world, world.map.CellCount(), 3), nullptr);
  EXPECT_EQ(FindPlayerHexRecord(world, 20, -1), nullptr);
  EXPECT_EQ(FindPlayerHexRecord(world, 20, 256), nullptr);
  EXPECT_EQ(world.hotspots.Add(256, std::make_unique<CHotspot>()), nullptr);
  EXPECT_EQ(world.hotspots.Add(3, nullptr), nullptr);

  // The lists go with the regions.
  world.FreeRegions();
  EXPECT_EQ(FindPlayerHexRecord(world, 21, 3), nullptr);
}

}  // namespace hotspots_test
