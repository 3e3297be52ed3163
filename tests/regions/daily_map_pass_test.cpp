// The daily hex pass on a 9 by 9 map: development toward its target, border drift toward hostile
// neighbours, links built no further than their hex's centre, work booked as unpaid on a negative
// treasury, and the sums the regions' day reads.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hex_day_world.h"
#include "regions/daily_map_pass.h"
#include "units/capture_context.h"

namespace daily_map_pass_test {

constexpr int kOwner = 1;
constexpr int kHostileA = 2;
constexpr int kHostileB = 3;
constexpr int kSecond = 4;
const uint32_t kHex = HexDayCell(4, 4);

class DailyMapPassTest : public ::testing::Test {
 protected:
  DailyMapPassTest() {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  HexCell& Hex(uint32_t cell) { return *world.map.Cell(cell); }
  void Pass() { DailyMapPass(world, options); }

  CWorld world;
  DailyMapPassOptions options;
};

// The development byte steps toward the target that the hex's structures set: up by target / 10 + 1,
// down by d / 8 + 1, never past it.
TEST_F(DailyMapPassTest, DevelopmentStepsTowardItsTarget) {
  struct Case {
    uint8_t start;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, {11, 22, 33, 44, 55, 66, 77, 88, 99, 100, 100}},
      {200, {174, 152, 132, 115, 100, 100}},
  };
  // One structure of weight 1 at strength 100.5 / 255 sets the target at 100.
  CUnitList* unit = AddHexDayStructure(world, 1, kPlainStructureType, kHex, kHexCentrePosition, 100.5f / 255.0f,
                                       100.5f / 255.0f);
  for (const Case& c : cases) {
    Hex(kHex).coverage = c.start;
    std::vector<int> seen;
    for (size_t day = 0; day < c.expected.size(); ++day) {
      Pass();
      seen.push_back(Hex(kHex).coverage);
    }
    EXPECT_EQ(seen, c.expected) << "from " << int{c.start};
    EXPECT_EQ(Hex(kHex).terrain & 0x60, 0x20);
  }
  // Without structures the hex keeps its development and loses its developing mark.
  world.RemoveUnit(unit);
  Hex(kHex).ClearOccupancyBits(hex_occupancy::kStructure);
  Pass();
  EXPECT_EQ(Hex(kHex).coverage, 100);
  EXPECT_EQ(Hex(kHex).terrain & 0x60, 0);
}

class BorderDriftTest : public DailyMapPassTest {
 protected:
  BorderDriftTest() {
    world.gameState.batchCounter = 2;
    Hex(kHex).secondRegion = kSecond;
    for (int region : {kHostileA, kHostileB}) {
      Region(region).confirmed.warSet.Add(kOwner);
      Region(kOwner).confirmed.warSet.Add(region);
    }
  }
  void Neighbour(int direction, int owner) {
    HexCell& hex = Hex(NeighbourCell(world, kHex, direction));
    hex.owner = static_cast<uint8_t>(owner);
    hex.coverage = 2;
  }
};

// Two hostile regions with two developed neighbours each: the one that reached 2 first leads.
TEST_F(BorderDriftTest, ATieGoesToTheRegionMetFirstInDirectionOrder) {
  struct Case {
    int byDirection[4];
    int taker;
  };
  const Case cases[] = {
      {{kHostileB, kHostileA, kHostileA, kHostileB}, kHostileA},
      {{kHostileB, kHostileB, kHostileA, kHostileA}, kHostileB},
      {{kHostileA, kHostileB, kHostileB, kHostileA}, kHostileB},
  };
  for (const Case& c : cases) {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    world.gameState.batchCounter = 2;
    Hex(kHex).secondRegion = kSecond;
    for (int region : {kHostileA, kHostileB}) {
      Region(region).confirmed.warSet.Add(kOwner);
      Region(kOwner).confirmed.warSet.Add(region);
    }
    for (int direction = 0; direction < 4; ++direction) Neighbour(direction, c.byDirection[direction]);
    Pass();
    EXPECT_EQ(Hex(kHex).LoadOwner(), c.taker);
  }
}

TEST_F(BorderDriftTest, HexesThatMustNotDriftStay) {
  enum class Setup { kNoSecondRegion, kDeveloped, kOwnNeighboursEnough, kFirstDays, kDefended, kNotAtWar };
  for (Setup setup : {Setup::kNoSecondRegion, Setup::kDeveloped, Setup::kOwnNeighboursEnough, Setup::kFirstDays,
                      Setup::kDefended, Setup::kNotAtWar}) {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    world.gameState.batchCounter = 2;
    Hex(kHex).secondRegion = kSecond;
    Region(kHostileA).confirmed.warSet.Add(kOwner);
    Neighbour(0, kHostileA);
    Neighbour(1, kHostileA);
    switch (setup) {
      case Setup::kNoSecondRegion: Hex(kHex).secondRegion = 0; break;
      case Setup::kDeveloped: Hex(kHex).coverage = 1; break;
      case Setup::kOwnNeighboursEnough:
        Neighbour(2, kOwner);
        Neighbour(3, kOwner);
        break;
      case Setup::kFirstDays: world.gameState.batchCounter = 1; break;
      case Setup::kDefended: {
        // One unit of the owner that could fight, standing next to the hex.
        constexpr int kFighter = 60;
        world.unitTypes[kFighter].statWords[0] = 5;
        const uint32_t at = NeighbourCell(world, kHex, 5);
        auto unit = std::make_unique<CUnitList>();
        unit->rec.id = 77;
        unit->rec.owner = kOwner;
        unit->rec.typeNumber = kFighter;
        unit->type = &world.unitTypes[kFighter];
        unit->rec.strength = 1.0f;
        unit->rec.column = static_cast<int16_t>(at % kHexDayWidth);
        unit->rec.row = static_cast<int16_t>(at / kHexDayWidth);
        world.InsertUnitOnHex(at, *world.AddUnit(std::move(unit)));
        break;
      }
      case Setup::kNotAtWar: Region(kHostileA).confirmed.warSet.Remove(kOwner); break;
    }
    Pass();
    EXPECT_EQ(Hex(kHex).LoadOwner(), kOwner) << static_cast<int>(setup);
  }
}

// Without a hostile count of its own the second region does not take the hex: the leader does; with
// one, the second region does.
TEST_F(BorderDriftTest, TheSecondRegionTakesTheHexWhenItBordersIt) {
  Neighbour(0, kHostileA);
  Neighbour(1, kHostileA);
  Region(kSecond).confirmed.warSet.Add(kOwner);
  Neighbour(2, kSecond);
  Pass();
  EXPECT_EQ(Hex(kHex).LoadOwner(), kSecond);
}

// A link on an ordinary hex is built no further than the strength of the hex's centre structure and
// not at all without one; on a special hex it completes and leaves construction in both copies.
TEST_F(DailyMapPassTest, LinkWorkIsCappedByTheCentreStructure) {
  struct Case {
    const char* name;
    float centreStrength;  // below 0: no centre
    bool special;
    int countdownLow;
    int countdownHigh;
    bool finished;
  };
  const Case cases[] = {
      {"half-built centre", 0.5f, false, 100, 120, false},
      {"no centre", -1.0f, false, 0, 0, false},
      {"special hex without centre", -1.0f, true, 240, 240, true},
  };
  for (const Case& c : cases) {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    world.terrainTypes[2].values12[0] = c.special ? 1 : 0;
    Hex(kHex).terrain = 2;
    Hex(kHex).coverage = 50;
    if (c.centreStrength >= 0.0f)
      AddHexDayStructure(world, 1, kPlainStructureType, kHex, kHexCentrePosition, c.centreStrength, c.centreStrength);
    world.unitTypes[kPlainStructureType].weight = 0.0f;  // the centre does not develop the hex
    StartHexDayLink(world, kHex, 0, true);
    for (int day = 0; day < 40; ++day) Pass();
    const int countdown = Hex(kHex).LoadLinkCountdown();
    EXPECT_GE(countdown, c.countdownLow) << c.name;
    EXPECT_LE(countdown, c.countdownHigh) << c.name;
    const uint8_t pending = hex_link_bits::kUnderConstruction;
    EXPECT_EQ((Hex(kHex).LoadLinkFlags(true) & pending) == 0, c.finished) << c.name;
    EXPECT_EQ((Hex(kHex).LoadLinkFlags(false) & pending) == 0, c.finished) << c.name;
    if (c.finished) {
      EXPECT_GE(Region(kOwner).linkCount[0], 1u) << "a finished link costs upkeep";
    }
    if (c.countdownHigh == 0) {
      EXPECT_EQ(Region(kOwner).treasury, 1000.0f) << c.name;
    } else {
      EXPECT_LT(Region(kOwner).treasury, 1000.0f) << c.name;
    }
  }
}

// On a negative treasury a structure under work and a link under construction gain nothing; what the
// work would have cost is booked as unpaid, and the materials as needs.
TEST_F(DailyMapPassTest, WorkOnANegativeTreasuryIsBookedAsUnpaid) {
  struct Case {
    float treasury;
    bool paid;
  };
  for (const Case c : {Case{500.0f, true}, Case{-100.0f, false}}) {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    world.unitTypes[kPlainStructureType].materialRates[0] = 1.0f;
    world.unitTypes[kPlainStructureType].weight = 0.0f;
    CRegion& owner = Region(kOwner);
    owner.productRows[9].word[product_row::kStock] = 100.0f;
    owner.productRows[10].word[product_row::kStock] = 100.0f;
    owner.treasury = c.treasury;
    Hex(kHex).coverage = 50;
    CUnitList* unit = AddHexDayStructure(world, 1, kPlainStructureType, kHex, kHexCentrePosition, 0.2f, 1.0f);
    Pass();
    EXPECT_GT(owner.productRows[9].word[product_row::kNeededToday], 0.0f);
    if (c.paid) {
      EXPECT_GT(unit->rec.strength, 0.2f);
      EXPECT_LT(owner.treasury, c.treasury);
      EXPECT_GT(owner.dayConstructionSpending, 0.0f);
      EXPECT_EQ(owner.dayUnpaidConstruction, 0.0f);
      EXPECT_LT(owner.productRows[9].word[product_row::kStock], 100.0f);
    } else {
      EXPECT_EQ(unit->rec.strength, 0.2f);
      EXPECT_EQ(owner.treasury, c.treasury);
      EXPECT_EQ(owner.dayConstructionSpending, 0.0f);
      EXPECT_GT(owner.dayUnpaidConstruction, 0.0f);
      EXPECT_EQ(owner.productRows[9].word[product_row::kStock], 100.0f);
    }
  }
}

// The counts and sums of the regions' day: every held hex, the special ones, the population values
// and the largest city.
TEST_F(DailyMapPassTest, HexesAddToTheirOwnersDay) {
  world.terrainTypes[3].values12[0] = 1;
  Hex(HexDayCell(1, 1)).terrain = 3;
  Hex(HexDayCell(2, 2)).SetCellFlagBits(hex_cell_flags::kCity);
  Hex(HexDayCell(3, 3)).SetCellFlagBits(hex_cell_flags::kCity);
  *world.map.ValueEntry(HexDayCell(2, 2)) = 400;
  *world.map.ValueEntry(HexDayCell(3, 3)) = 800;
  *world.map.ValueEntry(HexDayCell(5, 5)) = 100;
  Hex(HexDayCell(0, 0)).owner = 0;
  Hex(HexDayCell(8, 8)).owner = kHostileA;
  Hex(HexDayCell(8, 8)).theatre = 3;
  Pass();
  CRegion& owner = Region(kOwner);
  EXPECT_EQ(owner.dayTerritory, 79);
  EXPECT_EQ(owner.daySpecialHexes, 3);
  EXPECT_EQ(owner.dayHexPopulation, 1300.0f);
  EXPECT_EQ(owner.dayRuralPopulation, 100.0f);
  EXPECT_EQ(owner.dayLargestCityValue, 800.0f);
  EXPECT_EQ(owner.dayLargestCityPosition, PackHexPosition(3, 3));
  EXPECT_EQ(owner.theatreMask, 1u);
  EXPECT_EQ(Region(kHostileA).theatreMask, 1u << 3);
}

// The console switch finishes a refit at once on a machine playing alone, never in a multiplayer game.
TEST_F(DailyMapPassTest, BreakingGroundActsOnlyOutsideAMultiplayerGame) {
  for (bool multiplayer : {false, true}) {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    ScopedSession session(world.Net(), multiplayer, true);
    Hex(kHex).coverage = 50;
    CUnitList* unit = AddHexDayStructure(world, 1, kPlainStructureType, kHex, 0, 0.2f, 5.0f);
    unit->rec.confirmedOrders.word[12] |= order_word12::kRefit;
    unit->rec.confirmedOrders.word[15] |= order_word15::kReserve;
    options.breakGround = true;
    Pass();
    EXPECT_EQ(unit->rec.strength == 5.0f, !multiplayer);
  }
}

// Bad input: no owned hex, an owner byte that names no region, a cell whose terrain has no record.
TEST_F(DailyMapPassTest, BadMapsGiveDefinedResults) {
  for (HexCell& hex : world.map.Cells()) hex.owner = 0;
  Pass();
  EXPECT_EQ(Region(kOwner).dayTerritory, 0);
  Hex(kHex).owner = 200;
  world.terrainTypes.clear();
  Hex(HexDayCell(1, 1)).owner = kOwner;
  Pass();
  EXPECT_EQ(Region(kOwner).dayTerritory, 1);
}

// A town takes the step of its theatre's range that its size reaches; a capital the step past the
// range; a town below the first step stays at the first step.
TEST_F(DailyMapPassTest, TownsGrowToTheStepOfTheirSize) {
  constexpr int32_t kBase = 700;
  std::memcpy(world.theatres[0].bytes16, &kBase, sizeof kBase);
  const float thresholds[] = {0.1f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 1e9f};
  for (int step = 0; step < 10; ++step) {
    UnitType& type = world.unitTypes[static_cast<size_t>(kBase + step)];
    type.typeFlags = unit_type_flags::kStructure;
    type.typeFlags2 = unit_type_flags2::kCity;
    type.threshold = thresholds[step];
  }
  struct Case {
    uint16_t valueCode;  // 1,500; 48; 400 << 8
    bool capital;
    int type;
  };
  for (const Case c : {Case{1500, false, 702}, Case{48, false, 700}, Case{402, false, 708}, Case{1500, true, 709}}) {
    *world.map.ValueEntry(kHex) = c.valueCode;
    Region(kOwner).confirmed.capitalX = static_cast<int16_t>(c.capital ? 4 : 0);
    Region(kOwner).confirmed.capitalY = static_cast<int16_t>(c.capital ? 4 : 0);
    CUnitList* town = AddHexDayStructure(world, 1, kBase + 1, kHex, kHexCentrePosition, 1.0f, 1.0f);
    Pass();
    EXPECT_EQ(town->rec.typeNumber, c.type) << c.valueCode;
    EXPECT_EQ(town->type, &world.unitTypes[static_cast<size_t>(c.type)]);
    world.RemoveUnit(town);
  }
}

// A facility turns its input into output while the region holds the stock it draws on; short of it,
// both rows are marked and nothing is valued.
TEST_F(DailyMapPassTest, FacilitiesProduceFromStockAndMarkShortages) {
  constexpr int kFacility = 530;
  constexpr int kOutput = 3;
  constexpr int kInput = 5;
  UnitType& type = world.unitTypes[kFacility];
  type.typeFlags = unit_type_flags::kStructure;
  type.productMask = 1u << kOutput;
  type.production = std::make_unique<UnitProductionRow>();
  (*type.production)[kInput] = 2.0f;
  world.economy->rows[kInput].nodeProduction = 1.0f;
  world.economy->rows[kInput].produceFrom[kOutput] = 365.0f;
  world.economy->hexResMults[4] = 1.5f;
  Hex(kHex).coverage = 50;
  CUnitList* unit = AddHexDayStructure(world, 1, kFacility, kHex, 0, 1.0f, 1.0f);
  unit->rec.flags |= 0x1000;
  for (float stock : {10.0f, 0.1f}) {
    CRegion& owner = Region(kOwner);
    for (RegionProductRow& row : owner.productRows) row = RegionProductRow{};
    for (ProductBlock& block : owner.confirmed.productBlocks) block.word[1] = 1.0f;
    owner.productRows[kOutput].word[product_row::kStock] = stock;
    Pass();
    const bool short_ = stock < 1.0f;
    EXPECT_GT(owner.productRows[kInput].word[21 + kOutput], 0.0f);
    EXPECT_GT(owner.productRows[kInput].word[48], 0.0f);
    EXPECT_EQ(owner.productRows[kInput].flags & 0x1, short_ ? 1u : 0u);
    EXPECT_EQ(owner.productRows[kOutput].flags & 0x2, short_ ? 2u : 0u);
    EXPECT_EQ(owner.productRows[kInput].word[47] > 0.0f, !short_);
    EXPECT_EQ(owner.productRows[kOutput].word[product_row::kStock] < stock, !short_);
  }
  type.production.reset();  // a facility without an input table makes nothing
  Region(kOwner).productRows[kInput].word[48] = 0.0f;
  Pass();
  EXPECT_EQ(Region(kOwner).productRows[kInput].word[48], 0.0f);
}

}  // namespace daily_map_pass_test
