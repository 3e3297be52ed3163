/*
 * Checks how a line across the map becomes links between neighbouring hexes. Each step yields two
 * ends, one on the hex being left and the opposite one on the hex being entered, whose directions
 * add up to 5. TraceHexLine lays these ends straight into the map, while WalkHexLine follows a
 * polyline and either lays them in the editor or posts them as commands in a game. The fixture
 * supplies a 12 by 12 map with region 1 as the local player, and the tests read the result back
 * from the confirmed ends of slot 1.
 */
#include "units/hex_link_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "units/hex_links.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace hex_link_lines_test {

class HexLinkLines : public ::testing::Test {
 protected:
  void SetUp() override {
    world.commandQueue.Clear();
    world.Reset();
    world.AllocateMap(12, 12, 0);
    world.terrainTypes[1].values12[0] = 1;  // every hex is a site: no junctions
    for (uint32_t i = 0; i < world.map.CellCount(); ++i) world.map.Cell(i)->terrain = 1;
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveHuman;
    region->regionNumber = 1;
    // The world takes ownership of the region here; the slot table and localRegion merely share
    // the pointer it returns.
    world.playerSlots[1] = world.SetRegionRecord(1, std::move(region));
    world.gameState.highestSlot = 1;
    world.gameState.localSlot = 1;
    world.localRegion = world.playerSlots[1];
  }
  void TearDown() override { world.commandQueue.Clear(); }
  const HexCell& At(int column, int row) { return *world.map.CellAt(PackHexPosition(column, row)); }
  // The directions of the confirmed ends of slot 1.
  std::vector<int> Ends(int column, int row) {
    // The high four bits of the flags belong to slot 1, and their lowest two tell which ends
    // exist. Each end's direction takes three bits of the slot byte: flags 0x30 with slot bits
    // 0x21 give 1 for the first end and 4 for the second.
    const HexCell& hex = At(column, row);
    std::vector<int> ends;
    for (int end = 0; end < 2; ++end)
      if (hex.confirmedLinkFlags >> 4 & (1 << end)) ends.push_back(hex.linkSlots[1] >> (3 * end) & 7);
    return ends;
  }
  CWorld world;
};

TEST_F(HexLinkLines, TracingLaysEveryStepInBothCopiesWithFreshIds) {
  TraceHexLine(world, kLinkKindFirst, 1, PackHexPosition(4, 2), PackHexPosition(4, 5), true, 0);
  EXPECT_EQ(Ends(4, 2), (std::vector<int>{4}));
  // The end back to the north comes first because the step into this hex lays it before the next
  // step leaves southward.
  EXPECT_EQ(Ends(4, 3), (std::vector<int>{1, 4}));
  EXPECT_EQ(Ends(4, 4), (std::vector<int>{1, 4}));
  EXPECT_EQ(Ends(4, 5), (std::vector<int>{1}));
  EXPECT_EQ(At(4, 3).workingLinkFlags, At(4, 3).confirmedLinkFlags);
  EXPECT_EQ(world.unitCounter, 6u) << "two ids per step";
  world.gameState.localSlot = 3;  // the region played here does not matter: every peer draws alike
  // Three steps drew six ids, so this draw is the seventh and ends in 7.
  EXPECT_EQ(world.DrawObjectId(), 0x00800007u);

  // Nothing happens for a missing end or a line of one hex.
  const uint8_t before = At(6, 6).confirmedLinkFlags;
  TraceHexLine(world, kLinkKindFirst, 1, 0, PackHexPosition(6, 6), true, 0);
  TraceHexLine(world, kLinkKindFirst, 1, PackHexPosition(6, 6), PackHexPosition(6, 6), true, 0);
  EXPECT_EQ(At(6, 6).confirmedLinkFlags, before);
  // An end off the map: the walk stops at the edge.
  TraceHexLine(world, kLinkKindFirst, 1, PackHexPosition(8, 9), PackHexPosition(8, 40), true, 0);
  // Row 11 is the last of the 12 rows, so its hex has the end back north but none leading on.
  EXPECT_EQ(Ends(8, 11), (std::vector<int>{1}));
}

TEST_F(HexLinkLines, TheOwnerFilterSkipsStepsLeavingTheOwnersHexes) {
  for (int row = 2; row <= 4; ++row) world.map.CellAt(PackHexPosition(3, row))->owner = 1;
  world.mapEditing = true;  // foreign hexes would otherwise be refused anyway
  // The last argument is the owner to keep to. Both hexes of a step must be his, so of the four
  // steps from row 1 to row 5 the first and the last are skipped.
  TraceHexLine(world, kLinkKindSecond, 1, PackHexPosition(3, 1), PackHexPosition(3, 5), true, 1);
  EXPECT_TRUE(Ends(3, 1).empty());
  EXPECT_EQ(Ends(3, 2), (std::vector<int>{4}));
  EXPECT_EQ(Ends(3, 4), (std::vector<int>{1}));
  EXPECT_TRUE(Ends(3, 5).empty());
}

TEST_F(HexLinkLines, TheEditorsPolylineLaysLinksAndFollowsThePointer) {
  world.mapEditing = true;
  HexLinePolyline line;
  // The zero is an empty point that closes the line, so (9, 9) behind it is never reached.
  line.points = {PackHexPosition(2, 2), PackHexPosition(2, 4), 0, PackHexPosition(9, 9)};
  WalkHexLine(world, line, kLinkKindFirst, 1, true);
  EXPECT_TRUE(Ends(2, 3).empty()) << "the tool is off";
  line.toolOn = true;
  WalkHexLine(world, line, kLinkKindFirst, 1, true);
  EXPECT_EQ(Ends(2, 3), (std::vector<int>{1, 4}));
  EXPECT_TRUE(Ends(9, 9).empty()) << "the line ends at its first empty point";

  // With the rubber band the last point follows the map position.
  line.flags = HexLinePolyline::kRubberBand;
  world.gameState.viewCentreColumn = 2;
  world.gameState.viewCentreRow = 6;
  WalkHexLine(world, line, kLinkKindFirst, 1, true);
  // The point moved is the last one before the empty point, not the last of the array. The longer
  // line runs over the links already laid and adds those down to row 6.
  EXPECT_EQ(line.points[1], PackHexPosition(2, 6));
  EXPECT_EQ(Ends(2, 5), (std::vector<int>{1, 4}));
  EXPECT_EQ(world.commandQueue.Count(), 0);
}

// With map editing off, the walk queues its links instead of laying them: one command for each of
// the two hexes, in the order left, then entered.
TEST_F(HexLinkLines, InAGameEachStepPostsTwoLinkCommands) {
  HexLinePolyline line;
  line.toolOn = true;
  line.points = {PackHexPosition(5, 5), PackHexPosition(6, 5)};
  WalkHexLine(world, line, kLinkKindSecond, 1, true);
  std::vector<std::vector<int32_t>> posted;
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    EXPECT_EQ(command.rec.code, command_code::kPlaceHexLink);
    EXPECT_EQ(command.rec.region, 1);
    posted.push_back({static_cast<int32_t>(command.rec.arg0), command.rec.arg1, command.rec.arg2});
    return true;
  });
  // Column 5 is odd: its eastern neighbour on the same row lies north-east (2), and back south-west (3).
  const std::vector<std::vector<int32_t>> expected = {
      {static_cast<int32_t>(PackHexPosition(5, 5)), kLinkKindSecond, 2},
      {static_cast<int32_t>(PackHexPosition(6, 5)), kLinkKindSecond, 3},
  };
  EXPECT_EQ(posted, expected);
  EXPECT_EQ(world.unitCounter, 0u) << "commands carry their own ids";
}

}  // namespace hex_link_lines_test
