// Capturing hexes in play on a 7 by 7 map: region 1 (played here) holds the map, region 2 takes
// hexes from it at war, region 3 is region 2's ally and region 4 fights region 2 beside region 1.
#include "units/hex_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "command_world.h"
#include "regions/event_table.h"
#include "units/capture_context.h"
#include "world/cell_position.h"
#include "world/session_settings.h"

namespace hex_capture_test {

constexpr int kLoser = 1;
constexpr int kTaker = 2;
constexpr int kAlly = 3;
constexpr int kThird = 4;
constexpr int kCentreType = 21003;
constexpr int kGarrisonType = 50;
constexpr int kFighterType = 60;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 7 + column); }
const uint32_t kHex = Cell(3, 3);

// A notice as the AI reads it: what, where, how heavy and how large.
struct Notice {
  int kind;
  uint32_t position;
  int weight;
  int size;
  bool operator==(const Notice&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Notice& n) {
  return out << "{kind " << n.kind << ", at " << std::hex << n.position << std::dec << ", weight " << n.weight
             << ", size " << n.size << "}";
}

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
    world.aiRequests.Reset();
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
  CUnitList* Fighter(uint32_t id, int region, uint32_t cell) {
    CUnitList* unit = AddCommandUnit(world, id, region, cell, 0);
    unit->rec.flags = 0;
    unit->rec.typeNumber = kFighterType;
    unit->type = &world.unitTypes[kFighterType];
    unit->rec.column = static_cast<int16_t>(cell % 7);
    unit->rec.row = static_cast<int16_t>(cell / 7);
    world.map.Cell(cell)->SetOccupancyBits(0x1);
    return unit;
  }
  void MakeCapital(int region, uint32_t cell) {
    Region(region).confirmed.capitalX = static_cast<int16_t>(cell % 7);
    Region(region).confirmed.capitalY = static_cast<int16_t>(cell / 7);
  }
  // The region's notices in the order they were sent.
  std::vector<Notice> FullNotices(int region) {
    std::vector<Notice> notices;
    AiRequest* list = world.aiRequests.TakeAll(region);
    for (AiRequest* notice = list; notice != nullptr; notice = notice->next)
      notices.insert(notices.begin(), {notice->kind, notice->hex, notice->priority, notice->needed});
    world.aiRequests.Recycle(list);
    return notices;
  }
  std::vector<std::pair<int, uint32_t>> Notices(int region) {
    std::vector<std::pair<int, uint32_t>> kinds;
    AiRequest* list = world.aiRequests.TakeAll(region);
    for (AiRequest* notice = list; notice != nullptr; notice = notice->next)
      kinds.insert(kinds.begin(), {notice->kind, notice->hex});
    world.aiRequests.Recycle(list);
    return kinds;
  }
  int Owner(uint32_t cell) { return world.map.Cell(cell)->LoadOwner(); }
  // Captures the middle hex with its neighbourhood on a fresh map (the hex `held` given to the
  // taker) and returns how many of its neighbours stand.
  int StandingAfterWideCapture(uint32_t held) {
    for (HexCell& hex : world.map.Cells()) hex.owner = kLoser;
    world.map.Cell(held)->owner = kTaker;
    CaptureHex(world, kHex, kTaker, true, relation_mask::kAtWar, 0, false, false);
    int standing = 0;
    for (int direction = 0; direction < 6; ++direction) standing += Owner(Neighbour(kHex, direction)) == kLoser;
    return standing;
  }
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

// A neighbour that stands warns the region losing the hex, not the neighbour's own holder; a
// garrison weighs its type's manpower once for every class mask its branch word touches.
TEST_F(HexCapture, StandingNeighboursWarnTheLoserOfTheHexWithTheirWeight) {
  const uint32_t capital = Neighbour(kHex, 0);
  const uint32_t garrisoned = Neighbour(kHex, 1);
  for (int direction = 2; direction < 6; ++direction) world.map.Cell(Neighbour(kHex, direction))->owner = kTaker;
  world.map.Cell(capital)->owner = kThird;
  world.map.Cell(garrisoned)->owner = kThird;
  MakeCapital(kThird, capital);
  UnitType& garrison = world.unitTypes[kGarrisonType];
  garrison.manpowerByte = 2;
  garrison.branchWord = 0x81;  // the class masks 0x7F and 0x7E80: s = 2 x 2
  Structure(100, kGarrisonType, garrisoned, 0);

  const uint32_t hex = CellPosition(world.map, kHex);
  const Notice capitalStands[] = {{capture_notice::kLost, CellPosition(world.map, capital), 10000, 42},
                                  {capture_notice::kAttacked, hex, 10000, 42},
                                  {capture_notice::kThreatened, hex, 10000, 36}};
  const Notice garrisonStands[] = {{capture_notice::kLost, CellPosition(world.map, garrisoned), 9000, 72},
                                   {capture_notice::kAttacked, hex, 9000, 72},
                                   {capture_notice::kThreatened, hex, 9000, 72}};
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, true, relation_mask::kAtWar, 0, false, false), 1);
  std::vector<Notice> expected(std::begin(capitalStands), std::end(capitalStands));
  expected.insert(expected.end(), std::begin(garrisonStands), std::end(garrisonStands));
  EXPECT_EQ(FullNotices(kLoser), expected);
  EXPECT_EQ(FullNotices(kThird), std::vector<Notice>{}) << "the neighbours' holder hears nothing";

  // With the notice option at 2 the attacked hex is announced at its six neighbours as well.
  world.map.Cell(kHex)->owner = kLoser;
  world.sessionSettings.difficulty[0] = 2;
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, true, relation_mask::kAtWar, 0, false, false), 1);
  const std::vector<Notice> spread = FullNotices(kLoser);
  ASSERT_EQ(spread.size(), 2u * 9u);
  EXPECT_EQ(spread[1], capitalStands[1]);
  for (int k = 0; k < 6; ++k) {
    const uint32_t around = world.map.Neighbour(hex, 5 - k);
    EXPECT_EQ(spread[2 + k], (Notice{capture_notice::kAttacked, around, 10000, 42})) << k;
    EXPECT_EQ(spread[11 + k], (Notice{capture_notice::kAttacked, around, 9000, 72})) << k;
  }
  EXPECT_EQ(spread[8], capitalStands[2]);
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
  world.gameState.designatedHex = CellPosition(world.map, Cell(0, 1));
  EXPECT_EQ(CaptureHex(world, Cell(0, 1), kTaker, false, 15, 0, true, false), 1);
  EXPECT_EQ(world.gameState.outcome, 0u);
  world.gameState.designatedHex = CellPosition(world.map, kHex);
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

TEST_F(HexCapture, TheHexMovesInTheTerritoryCounters) {
  CRegion& loser = Region(kLoser);
  CRegion& taker = Region(kTaker);
  loser.hexCount = 10;
  taker.hexCount = 0;
  // A plain hex moves the territory counters only; a built-up one (a city) the hex counts too.
  EXPECT_EQ(CaptureHex(world, Cell(0, 0), kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
  world.map.Cell(kHex)->SetCellFlagBits(hex_cell_flags::kCity);
  EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(loser.territoryLost[k], 2.0f);
    EXPECT_FLOAT_EQ(taker.territoryGained[k], 2.0f);
    EXPECT_FLOAT_EQ(taker.territoryLost[k], 0.0f);
  }
  EXPECT_EQ(loser.dayTerritory, -2);
  EXPECT_EQ(taker.dayTerritory, 2);
  EXPECT_EQ(taker.territoryTotal, 2);
  EXPECT_EQ(loser.hexCount, 9);
  EXPECT_EQ(taker.hexCount, 1);
  EXPECT_EQ(taker.daySpecialHexes, 1);

  // Taking an unowned hex counts for the taker alone.
  world.map.Cell(Cell(6, 6))->owner = 0;
  Region(kTaker).confirmed.warSet.Add(0);
  const int32_t taken = CaptureHex(world, Cell(6, 6), kTaker, false, 15, 0, true, false);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(taker.dayTerritory, 3);
  EXPECT_FLOAT_EQ(loser.territoryLost[0], 2.0f);
}

TEST_F(HexCapture, UnderLimitedSightingAnAllysUnitDefendsOnlyWhenTheSidesSeeEachOther) {
  Region(kLoser).confirmed.alliedSet.Add(kAlly);
  const uint32_t outside = Neighbour(Neighbour(kHex, 0), 0);  // next to two of the hex's neighbours
  CUnitList* unit = Fighter(300, kAlly, outside);
  struct Case {
    const char* name;
    bool fog;
    int spottedBy;  // a region in the unit's spotted set, or 0
    int sharing;    // a region in the loser's shared-sighting set, or 0
    bool defends;
  };
  const Case cases[] = {
      {"full sighting", false, 0, 0, true},
      {"unseen", true, 0, 0, false},
      {"spotted by the owner", true, kLoser, 0, true},
      {"the ally shares sighting", true, 0, kAlly, true},
      {"spotted by a region that shares sighting", true, kThird, kThird, true},
      {"spotted by a region that does not", true, kThird, kTaker, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.sessionSettings.optionFlags = c.fog ? session_options::kFogOfWar : 0;
    unit->rec.spotted.Clear();
    if (c.spottedBy != 0) unit->rec.spotted.Add(c.spottedBy);
    Region(kLoser).confirmed.sharingSet30.Clear();
    if (c.sharing != 0) Region(kLoser).confirmed.sharingSet30.Add(c.sharing);
    const int standing = StandingAfterWideCapture(Cell(6, 6));
    EXPECT_EQ(standing > 0, c.defends) << standing;
  }
}

TEST_F(HexCapture, WithThePassagePolicyAUnitThatMayPassOnTheTakersSideDefends) {
  // Region 4 is at peace with the taker here; its unit stands on a hex of the taker.
  Region(kTaker).confirmed.warSet.Remove(kThird);
  Region(kThird).confirmed.warSet.Remove(kTaker);
  const uint32_t outside = Neighbour(Neighbour(kHex, 0), 0);
  CUnitList* unit = Fighter(300, kThird, outside);
  constexpr uint32_t kPassagePolicy = 0x8;
  constexpr uint32_t kKnowledgePolicy = 0x20;
  struct Case {
    const char* name;
    bool policy;         // the taker's policy word holds the passage flag
    uint32_t unitFlags;  // main flags of the unit
    bool knows;          // region 4 has the taker in its ground knowledge set (with its policy flag)
    bool excluded;       // region 4 excludes the taker's hexes
    bool defends;
  };
  const Case cases[] = {
      {"no passage policy", false, 0, false, false, false},
      {"passes without the knowledge policy", true, 0, false, false, true},
      {"a unit exempt from the clause", true, 0x400000, false, false, false},
      {"knows the owner", true, 0, true, false, false},
      {"knows the owner, but excludes it", true, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Region(kTaker).confirmed.sharingFlags = 0x80 | (c.policy ? kPassagePolicy : 0);
    unit->rec.flags = c.unitFlags;
    RegionState& state = Region(kThird).confirmed;
    state.sharingFlags = c.knows ? kKnowledgePolicy : 0;
    state.sharingSet13.Clear();
    state.markerSet.Clear();
    if (c.knows) state.sharingSet13.Add(kTaker);
    if (c.excluded) state.markerSet.Add(kTaker);
    const int standing = StandingAfterWideCapture(outside);
    EXPECT_EQ(standing > 0, c.defends) << standing;
  }
}

TEST_F(HexCapture, ASupplyStructureWhoseProductTheLoserGuardsLosesLessOrMore) {
  constexpr int kDepot = 70;
  UnitType& depot = world.unitTypes[kDepot];
  depot.typeFlags = unit_type_flags::kStructure;
  depot.typeFlags2 = 0x20 | unit_type_flags2::kProducer;
  depot.production = std::make_unique<UnitProductionRow>();
  (*depot.production)[2] = 1.0f;
  (*depot.production)[5] = 3.0f;  // the main product
  (*depot.production)[7] = 3.0f;
  struct Case {
    const char* name;
    bool guards;  // the loser's policy guards products
    int product;  // the product bit in the loser's mask
    float a;      // alert level + military approval
    bool home;    // the hex's second region is the loser
    bool supported;
    float strength;
  };
  const Case cases[] = {
      {"no guarding policy", false, 5, 0.8f, true, false, 0.9f},
      {"another product guarded", true, 7, 0.8f, true, false, 0.9f},
      {"home hex", true, 5, 0.8f, true, false, 0.6f},
      {"home hex, high alert", true, 5, 3.0f, true, false, 0.5f},
      {"supported hex", true, 5, 0.8f, false, true, 0.6f},
      {"elsewhere", true, 5, 0.8f, false, false, 0.9f},
      {"elsewhere, high alert", true, 5, 3.0f, false, false, 0.8f},
  };
  uint32_t id = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexCell& hex = *world.map.Cell(kHex);
    hex.owner = kLoser;
    hex.secondRegion = c.home ? kLoser : 0;
    hex.cellFlags = c.supported ? 0x20 : 0;
    CRegion& loser = Region(kLoser);
    loser.confirmed.sharingFlags = c.guards ? 0x10 : 0;
    loser.confirmed.productPolicyMask = 1u << c.product;
    loser.alertLevel = c.a - 0.5f;
    loser.milApproval = 0.5f;
    CUnitList* unit = Structure(++id, kDepot, kHex, 0);
    EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
    EXPECT_FLOAT_EQ(unit->rec.strength, c.strength);
    unit->rec.flags |= unit_flags::kDead;
  }
}

// Events with definitions reach the news: the city-centre branch fans out 397, or 1000 when the
// city returns to the region it belonged to, with its notices, approvals and share of treasury. The
// fan-out raises the event unforced, so only the region played here (the loser) gets the item.
TEST_F(HexCapture, TakingACityCentreRaisesItsEventAndMovesApprovalAndTreasury) {
  NetworkRole stage;
  world.net = &stage;
  for (int id : {397, 1000}) {
    auto& def = world.eventDefinitions[static_cast<size_t>(id)];
    def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->importance = 50;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->texts[2] = "city";
  }
  const auto newsOf = [&](int region, int id) {
    int count = 0;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      count += item.rec.eventId == static_cast<uint32_t>(id);
      return true;
    });
    return count;
  };
  constexpr int kCity = 80;
  world.unitTypes[kCity].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[kCity].typeFlags2 = unit_type_flags2::kCity | unit_type_flags2::kCentreType;
  struct Case {
    const char* name;
    uint8_t secondRegion;
    int event;
    float takerCiv, takerMil;
  };
  // g = 0.5 from the structure; back with its former holder the level (120 of 240) adds 0.5.
  const Case cases[] = {
      {"taken", 0, 397, 0.5f * 1.005f, 0.5f * 1.015f},
      {"liberated", kTaker, 1000, 0.5f * 1.01f, 0.5f * 1.02f},
  };
  uint32_t id = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexCell& hex = *world.map.Cell(kHex);
    hex.owner = kLoser;
    hex.secondRegion = c.secondRegion;
    hex.level = 120;
    *world.map.ValueEntry(kHex) = 100;
    CRegion& loser = Region(kLoser);
    CRegion& taker = Region(kTaker);
    loser.refPopulation = 1000;
    loser.treasury = 1000;
    taker.treasury = 0;
    loser.civApproval = loser.milApproval = taker.civApproval = taker.milApproval = 0.5f;
    CUnitList* city = Structure(++id, kCity, kHex, kHexCentrePosition);
    city->rec.facing = 0.5f;  // the city's weight g
    Notices(kLoser);
    EXPECT_EQ(CaptureHex(world, kHex, kTaker, false, relation_mask::kAtWar, 0, false, false), 1);
    EXPECT_EQ(newsOf(kLoser, c.event), 1) << "the region played here hears of it";
    EXPECT_FLOAT_EQ(loser.civApproval, 0.5f * 0.99f);
    EXPECT_FLOAT_EQ(loser.milApproval, 0.5f * 0.985f);
    EXPECT_FLOAT_EQ(taker.civApproval, c.takerCiv);
    EXPECT_FLOAT_EQ(taker.milApproval, c.takerMil);
    EXPECT_FLOAT_EQ(taker.treasury, 100.0f / 1000.0f * 1000.0f * 0.5f);
    // g = 0.5: weight 4,500, size (4 + 4) x 6.
    EXPECT_EQ(FullNotices(kLoser),
              (std::vector<Notice>{{capture_notice::kCapitalOrCity, CellPosition(world.map, kHex), 4500, 48}}));
    city->rec.flags |= unit_flags::kDead;
  }
  EXPECT_EQ(newsOf(kLoser, 397), 1);
  world.net = nullptr;
}

TEST_F(HexCapture, TheReviewWakesAffordableReserveUnitsAndGivesTheOthersAway) {
  constexpr uint32_t kWaiting = 0x100000;
  world.unitTypes[kFighterType].costWord = 10;
  Region(kLoser).popMinReserve = 50;
  Region(kTaker).popMinReserve = 1000;
  const auto bound = [&](uint32_t id, int table, int kind, uint32_t cell, float strength, bool reserve) {
    CUnitList* unit = Fighter(id, kLoser, cell);
    unit->rec.strength = strength;
    unit->rec.flags |= kWaiting;
    unit->rec.confirmedOrders.word[15] = reserve ? 1u : 0u;
    unit->rec.confirmedOrders.word[4] = 77;
    world.schedules.List(table, kLoser, kind)->Add(*unit);
    return unit;
  };
  // An active unit first: it is woken but does not count toward the eight reserve units.
  CUnitList* active = bound(599, 1, 0, kHex, 1.0f, false);
  std::vector<CUnitList*> asleep;
  for (uint32_t k = 0; k < 9; ++k) asleep.push_back(bound(600 + k, 1, 0, kHex, 1.0f, true));
  CUnitList* costly = bound(611, 1, 0, kHex, 20.0f, true);  // 200 of manpower: more than the reserve
  CUnitList* onMap = bound(612, 0, 1, kHex, 1.0f, false);
  CUnitList* elsewhere = bound(613, 0, 1, Cell(0, 0), 1.0f, false);
  CUnitList* repaired = bound(615, 2, 0, kHex, 1.0f, true);

  ReviewUnitsBoundForHex(world, kHex, false, false, kTaker, -1);
  for (size_t k = 0; k < asleep.size(); ++k) EXPECT_EQ((asleep[k]->rec.flags & kWaiting) != 0, k >= 8) << k;
  EXPECT_EQ(active->rec.flags & kWaiting, 0u);
  EXPECT_EQ(active->rec.confirmedOrders.word[4], 0u) << "an active unit loses its base hex";
  EXPECT_EQ(asleep[0]->rec.confirmedOrders.word[4], 77u);
  EXPECT_EQ(costly->rec.owner, kTaker) << "given to the region, whose reserve covers it";
  EXPECT_EQ(onMap->rec.flags & kWaiting, 0u);
  EXPECT_NE(elsewhere->rec.flags & kWaiting, 0u);
  EXPECT_EQ(repaired->rec.owner, kTaker);

  // A kind filter of 2 reviews kinds 2 and 3 only; the absorbing review clears the centre's counter.
  CUnitList* kindTwo = bound(620, 0, 2, Cell(0, 0), 1.0f, false);
  CUnitList* kindOne = bound(621, 0, 1, Cell(0, 0), 1.0f, false);
  CUnitList* centre = Structure(622, kCentreType, Cell(0, 0), kHexCentrePosition);
  std::fill(std::begin(centre->rec.counters), std::end(centre->rec.counters), uint8_t{5});
  ReviewUnitsBoundForHex(world, Cell(0, 0), true, true, -1, 2);
  EXPECT_EQ(kindTwo->rec.flags & kWaiting, 0u);
  EXPECT_NE(kindOne->rec.flags & kWaiting, 0u);
  EXPECT_EQ(centre->rec.counters[2], 0);
  EXPECT_EQ(centre->rec.counters[1], 5);
  ReviewUnitsBoundForHex(world, 49, true, true, -1, -1);  // off the map: nothing
}

}  // namespace hex_capture_test
