// Structures, links and hex commands in a multiplayer game: a scripted 7 by 7 map with three
// regions on two machines. After every tick both machines' digests are equal, and when every
// command has run both hold the same units and hexes and nothing that only a working pass made.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "units/hex_link_lines.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"

namespace structure_lockstep_test {

constexpr int kOpen = 1;
constexpr int kTown = 2;
constexpr int kCentre = 21003;
constexpr int kMill = 40;
constexpr int kGranary = 41;
constexpr int kFacility = 42;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 7 + column); }

// Columns 0-2 are region 1's, 3 region 3's, 4-6 region 2's; row 3 is a town.
void BuildMap(CWorld& world) {
  world.AllocateMap(7, 7, 0);
  world.terrainTypes[kTown].values12[0] = 1;
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column) {
      HexCell& hex = *world.map.Cell(Cell(column, row));
      hex.terrain = row == 3 ? kTown : kOpen;
      hex.owner = column < 3 ? 1 : column == 3 ? 3 : 2;
      hex.coverage = 3;
    }
  const auto structure = [&](int number, uint32_t flags2, uint8_t placement) -> UnitType& {
    UnitType& type = world.unitTypes[number];
    type.typeFlags = unit_type_flags::kStructure;
    type.typeFlags2 = flags2;
    type.placementByte = placement;
    type.baseValue = 3.0f;
    type.terrainRequirement = 1;
    return type;
  };
  structure(kCentre, unit_type_flags2::kCentreType, 0x2);
  structure(kJunctionUnitType, 0, 0);
  structure(kMill, 0, 0x2);
  structure(kGranary, 0, 0x2).prerequisiteTypes[0] = kMill;
  structure(kFacility, 0, 0x2).category = 6;
  world.unitTypes[kFacility].flagByte253 = 0x80;
  world.unitTypes[kLinkKindFirst].baseValue = 1.0f;
  world.unitTypes[kLinkKindSecond].baseValue = 1.0f;
}

class StructureLockstep : public ::testing::Test {
 protected:
  StructureLockstep() : pair(3, 1000) {
    BuildMap(pair.host());
    BuildMap(pair.peer());
  }
  void Post(CWorld& world, uint32_t code, int region, uint32_t cell, int32_t a1, int32_t a2) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg0 = CellPosition(world.map, cell);
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  }
  std::string Run(uint32_t ticks) {
    tick += ticks;
    return pair.RunTicksTo(tick);
  }
  LockstepPair pair;
  uint32_t tick = 1000;
};

std::vector<int> Ends(CWorld& world, uint32_t cell) {
  std::vector<int> ends;
  const HexCell& hex = *world.map.Cell(cell);
  for (int slot = 0; slot < 2; ++slot)
    for (int end = 0; end < 2; ++end)
      if (hex.confirmedLinkFlags >> (4 * slot) & (1 << end)) ends.push_back(hex.linkSlots[slot] >> (3 * end) & 7);
  return ends;
}

TEST_F(StructureLockstep, StructuresLinksAndHexCommandsKeepBothMachinesAlike) {
  const int32_t one = std::bit_cast<int32_t>(1.0f);
  // The host's player builds a granary (the centre and the mill follow by themselves) and its AI's
  // region 3 tries to build on region 1's hex; the peer's player builds a centre on its own.
  Post(pair.host(), command_code::kPlaceUnit, 1, Cell(1, 3), kGranary, one);
  Post(pair.host(), command_code::kPlaceUnit, 3, Cell(1, 3), kCentre, one);
  Post(pair.peer(), command_code::kPlaceUnit, 2, Cell(5, 3), kCentre, one);
  Post(pair.peer(), command_code::kPlaceUnit, 2, Cell(5, 3), kFacility, one);
  ASSERT_EQ(Run(1), "");
  // The line tool in a game: three hexes of open land, a junction on each.
  HexLinePolyline line;
  line.toolOn = true;
  line.points = {PackHexPosition(1, 0), PackHexPosition(1, 2)};
  WalkHexLine(pair.host(), line, kLinkKindFirst, 1, false);
  ASSERT_EQ(Run(kTestTickWindow + 2), "");

  // Hex commands on the facility, from its owner and from a region that does not own the hex.
  for (uint32_t code : {291u, 292u, 293u, 294u, 295u, 296u, 297u, 299u, 302u}) {
    Post(pair.peer(), code, 2, Cell(5, 3), 6, 1);
    Post(pair.host(), code, 1, Cell(5, 3), 6, 0);
  }
  // A second line by the peer over its own hexes and a link end into a foreign hex.
  line.points = {PackHexPosition(5, 4), PackHexPosition(5, 6)};
  WalkHexLine(pair.peer(), line, kLinkKindSecond, 2, false);
  Post(pair.host(), command_code::kPlaceHexLink, 1, Cell(4, 0), kLinkKindFirst, 1);
  ASSERT_EQ(Run(kTestTickWindow + 2), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->commandQueue.Count(), 0);
    EXPECT_EQ(Ends(*world, Cell(1, 0)), (std::vector<int>{4}));
    EXPECT_EQ(Ends(*world, Cell(1, 1)), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ends(*world, Cell(1, 2)), (std::vector<int>{1}));
    EXPECT_EQ(Ends(*world, Cell(5, 5)), (std::vector<int>{1, 4}));
    EXPECT_TRUE(Ends(*world, Cell(4, 0)).empty());
    std::vector<int> types;
    world->ForEachUnitOnHex(Cell(1, 3), [&](CUnitList& unit) { return types.push_back(unit.rec.typeNumber), true; });
    EXPECT_EQ(types.size(), 3u) << "granary, centre and mill; nothing of region 3";
    size_t heldBack = 0;
    world->ForEachUnit([&](CUnitList& unit) { return heldBack += unit.IsHeldBack(), true; });
    EXPECT_EQ(heldBack, 0u);
    for (int region = 1; region <= 3; ++region) EXPECT_EQ(world->PlayerRegion(region)->outstandingChanges, 0);
  }
  EXPECT_EQ(pair.host().UnitCount(), pair.peer().UnitCount());
  size_t junctions = 0;
  pair.host().ForEachUnit([&](CUnitList& unit) { return junctions += unit.rec.typeNumber == kJunctionUnitType, true; });
  EXPECT_EQ(junctions, 6u);
}

}  // namespace structure_lockstep_test
