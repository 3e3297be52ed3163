// Capturing hexes in play on a 7 by 7 map: region 1 (played here) holds the map, region 2 takes
// hexes from it at war, region 3 is region 2's ally and region 4 fights region 2 beside region 1.
#include <gtest/gtest.h>

#include <vector>

#include "command_world.h"
#include "world/capture_context.h"
#include "world/cell_position.h"
#include "world/hex_capture.h"

namespace {

constexpr int kLoser = 1;
constexpr int kTaker = 2;
constexpr int kAlly = 3;
constexpr int kThird = 4;
constexpr int kCentreType = 21003;
constexpr int kGarrisonType = 50;
constexpr int kFighterType = 60;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 7 + column); }
const uint32_t kHex = Cell(3, 3);

class HexCapture : public ::testing::Test {
 protected:
  HexCapture() {
    BuildCommandWorld(world, 4);
    world.AllocateMap(7, 7, 0);
    for (HexCell& hex : world.map.Cells()) hex.owner = kLoser;
    for (int other : {kLoser, kThird}) {
      Region(kTaker).confirmed.warSet.Add(other);
      Region(other).confirmed.warSet.Add(kTaker);
    }
    Region(kTaker).confirmed.alliedSet.Add(kAlly);
    Region(kTaker).confirmed.sharingFlags = 0x80;  // may enter the hexes of regions it is at war with
    Region(kAlly).confirmed.sharingFlags = 0x80;
    world.unitTypes[kCentreType].typeFlags = unit_type_flags::kStructure;
    world.unitTypes[kCentreType].typeFlags2 = unit_type_flags2::kCentreType;
    world.unitTypes[kCentreType].placementByte = 0x2;
    world.unitTypes[kGarrisonType].typeFlags = unit_type_flags::kStructure;
    world.unitTypes[kGarrisonType].typeFlags2 = unit_type_flags2::kManpowerType;
    world.unitTypes[kGarrisonType].byte13 = 1;
    world.unitTypes[kFighterType].statWords[0] = 5;
    world.aiNotices.Reset();
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  uint32_t Neighbour(uint32_t cell, int direction) {
    return *world.map.CellIndexOf(world.map.Neighbour(CellPosition(world.map, cell), direction));
  }
  CUnitList* Structure(uint32_t id, int type, uint32_t cell, uint8_t position) {
    CUnitList* unit = AddCommandUnit(world, id, world.map.Cell(cell)->owner, cell, 0);
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->type = &world.unitTypes[type];
    unit->rec.positionByte = position;
    unit->rec.strength = unit->rec.fullStrength = 1.0f;
    return unit;
  }
  void Fighter(uint32_t id, int region, uint32_t cell) {
    CUnitList* unit = AddCommandUnit(world, id, region, cell, 0);
    unit->rec.flags = 0;
    unit->rec.typeNumber = kFighterType;
    unit->type = &world.unitTypes[kFighterType];
    unit->rec.column = static_cast<int16_t>(cell % 7);
    unit->rec.row = static_cast<int16_t>(cell / 7);
    world.map.Cell(cell)->SetOccupancyBits(0x1);
  }
  void MakeCapital(int region, uint32_t cell) {
    Region(region).confirmed.capitalX = static_cast<int16_t>(cell % 7);
    Region(region).confirmed.capitalY = static_cast<int16_t>(cell / 7);
  }
  std::vector<std::pair<int, uint32_t>> Notices(int region) {
    std::vector<std::pair<int, uint32_t>> kinds;
    AiNotice* list = world.aiNotices.TakeAll(region);
    for (AiNotice* notice = list; notice != nullptr; notice = notice->next)
      kinds.insert(kinds.begin(), {notice->kind, notice->position});
    world.aiNotices.Recycle(list);
    return kinds;
  }
  int Owner(uint32_t cell) { return world.map.Cell(cell)->LoadOwner(); }
  CWorld world;
};

TEST_F(HexCapture, OpenNeighboursFallButCapitalGarrisonedAndDefendedOnesStand) {
  const uint32_t capital = Neighbour(kHex, 0);
  const uint32_t garrisoned = Neighbour(kHex, 1);
  const uint32_t defended = Neighbour(kHex, 2);
  MakeCapital(kLoser, capital);
  Structure(100, kGarrisonType, garrisoned, 0);
  Fighter(101, kThird, defended);  // region 4 fights region 2 there and next to it

  // Open neighbours fall unless they stand next to the fighter.
  const auto nextToFighter = [&](uint32_t cell) {
    for (int direction = 0; direction < 6; ++direction)
      if (Neighbour(cell, direction) == defended) return true;
    return false;
  };
  int32_t open = 0;
  for (int direction = 3; direction < 6; ++direction) open += !nextToFighter(Neighbour(kHex, direction));
  ASSERT_GT(open, 0);
  ASSERT_LT(open, 3);
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, true, relation_mask::kAtWar, 0, false, false), 1 + open);
  EXPECT_EQ(Owner(kHex), kTaker);
  EXPECT_EQ(Owner(capital), kLoser);
  EXPECT_EQ(Owner(garrisoned), kLoser);
  EXPECT_EQ(Owner(defended), kLoser);
  for (int direction = 3; direction < 6; ++direction) {
    const uint32_t cell = Neighbour(kHex, direction);
    EXPECT_EQ(Owner(cell), nextToFighter(cell) ? kLoser : kTaker) << direction;
  }
  for (int direction = 0; direction < 6; ++direction)
    EXPECT_TRUE(world.map.Cell(Neighbour(kHex, direction))->LoadOccupancy() & kOccupancyContested);

  // The first two notices warn of the capital: lost ground, the attacked hex, the threat.
  const auto notices = Notices(kLoser);
  const uint32_t hex = CellPosition(world.map, kHex);
  ASSERT_GE(notices.size(), 6u);
  EXPECT_EQ(notices[0], std::make_pair(int(capture_notice::kLost), CellPosition(world.map, capital)));
  EXPECT_EQ(notices[1], std::make_pair(int(capture_notice::kAttacked), hex));
  EXPECT_EQ(notices[2], std::make_pair(int(capture_notice::kThreatened), hex));
  EXPECT_EQ(notices[3], std::make_pair(int(capture_notice::kLost), CellPosition(world.map, garrisoned)));
}

TEST_F(HexCapture, WithoutWideningOnlyTheHexFallsAndNeighboursAreMarked) {
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
  for (int direction = 0; direction < 6; ++direction) {
    EXPECT_EQ(Owner(Neighbour(kHex, direction)), kLoser);
    EXPECT_TRUE(world.map.Cell(Neighbour(kHex, direction))->LoadOccupancy() & kOccupancyContested);
  }
  // A hex already the taker's, a region not at war and a cell off the map take nothing.
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 0);
  EXPECT_EQ(CaptureHex(world, Cell(0, 0), kAlly, false, relation_mask::kAtWar, 0, false, false), 0);
  EXPECT_EQ(CaptureHex(world, 49, kTaker, false, relation_mask::kAtWar, 0, false, false), 0);
  EXPECT_EQ(CaptureHex(world, Cell(0, 0), 9, false, relation_mask::kAtWar, 0, false, false), 0);
}

TEST_F(HexCapture, AHexWhoseSecondRegionIsAnAllyGoesToThatAlly) {
  world.map.Cell(kHex)->secondRegion = kAlly;
  CUnitList* centre = Structure(100, kCentreType, kHex, kHexCentrePosition);
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
  EXPECT_EQ(Owner(kHex), kAlly);
  EXPECT_EQ(centre->rec.owner, kAlly);
  ASSERT_NE(centre->scheduleEntry, nullptr);
  // Quietly (a placement's claim) the second region byte does not count.
  world.map.Cell(Cell(0, 0))->secondRegion = kAlly;
  EXPECT_EQ(CaptureHex(world, Cell(0, 0), kTaker, false, 15, 0, true, false), 1);
  EXPECT_EQ(Owner(Cell(0, 0)), kTaker);
}

TEST_F(HexCapture, TheVictoryHexEndsTheGameUnlessQuiet) {
  world.gameState.word1192 = CellPosition(world.map, Cell(0, 1));
  EXPECT_EQ(CaptureHex(world, Cell(0, 1), kTaker, false, 15, 0, true, false), 1);
  EXPECT_EQ(world.gameState.outcome, 0u);
  world.gameState.word1192 = CellPosition(world.map, kHex);
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
  EXPECT_EQ(world.gameState.outcome, 3u);
  EXPECT_TRUE(world.gameState.winners.Has(kTaker));
}

TEST_F(HexCapture, TakingTheCapitalMovesTreasuryAndApproval) {
  struct Case {
    const char* name;
    float reference;
    uint32_t spare;
    float loserTreasury;
  };
  const Case cases[] = {
      {"share of the population", 1000, 0, 850},  // 100/1000 x 1000 x 0.5 + 100
      {"no reference population", 0, 0, 900},     // only the tenth: no division by 0
      {"spare word set", 1000, 7, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (HexCell& hex : world.map.Cells()) hex.owner = kLoser;
    MakeCapital(kLoser, kHex);
    if (world.FindUnitById(100) == nullptr) Structure(100, kCentreType, kHex, kHexCentrePosition);
    *world.map.ValueEntry(kHex) = 100;
    CRegion& loser = Region(kLoser);
    CRegion& taker = Region(kTaker);
    loser.refPopulation = c.reference;
    loser.treasury = 1000;
    taker.treasury = 0;
    loser.civApproval = 0.5f;
    taker.civApproval = 0.95f;
    loser.captureCounter = 0;
    taker.captureCounter = 100;
    EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false, c.spare), 1);
    EXPECT_FLOAT_EQ(loser.treasury, c.loserTreasury);
    EXPECT_FLOAT_EQ(taker.treasury, 1000 - c.loserTreasury);
    EXPECT_FLOAT_EQ(loser.civApproval, 0.5f * 0.9f * 0.9f);  // itself and as its own parent
    EXPECT_FLOAT_EQ(taker.civApproval, 1.0f);
    EXPECT_EQ(loser.captureCounter, 20);
    EXPECT_EQ(taker.captureCounter, 60);
    EXPECT_EQ(world.FindUnitById(100)->rec.owner, kTaker);
    world.FindUnitById(100)->rec.owner = kLoser;
  }
}

TEST_F(HexCapture, StructuresLoseStrengthByTheirKind) {
  struct Case {
    const char* name;
    uint32_t flags2;
    uint8_t secondRegion;
    bool quiet;
    float strength;
    float stock;
  };
  const Case cases[] = {
      {"plain", 0, 0, false, 1.0f, 5},
      {"supply", 0x20, 0, false, 0.9f, 5},
      {"garrison", unit_type_flags2::kManpowerType, 0, false, 0.9f, 0},
      {"garrison back with its former holder", unit_type_flags2::kManpowerType, kTaker, false, 0.98f, 0},
      {"garrison, quietly", unit_type_flags2::kManpowerType, 0, true, 1.0f, 5},
  };
  uint32_t id = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.map.Cell(kHex)->owner = kLoser;
    world.map.Cell(kHex)->secondRegion = c.secondRegion;
    world.unitTypes[kGarrisonType].typeFlags2 = c.flags2;
    world.unitTypes[kGarrisonType].byte13 = 0;
    CUnitList* unit = Structure(++id, kGarrisonType, kHex, 0);
    unit->rec.stocks[0] = 5;
    EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, c.quiet ? 15 : relation_mask::kAtWar, 0, c.quiet, false), 1);
    EXPECT_FLOAT_EQ(unit->rec.strength, c.strength);
    EXPECT_FLOAT_EQ(unit->rec.stocks[0], c.stock);
    EXPECT_EQ(unit->rec.owner, kTaker);
    unit->rec.flags |= unit_flags::kDead;  // out of the next case's way
  }
}

}  // namespace
