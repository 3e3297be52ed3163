// A unit's ordered target hex: the strike chance by distance and reach, the strike that takes place
// only where the order and the hex call for it (and waits while friends stand there), the step
// toward a hex out of reach, the strike through the program's own turns, and the return for
// resupply that follows the engagement.
#include "units/target_hex_strike.h"

#include <gtest/gtest.h>

#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "units/engagement_rules.h"
#include "units/engagement_step.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace target_hex_strike_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kStrikeAlways = 0x400, kStrikeFacility = 0x800, kStrikeOccupied = 0x4000;
constexpr uint32_t kNoApproach = 0x800000;
constexpr uint32_t kHasFired = 0x8000;

// Region 1's gun at (2, 2): ranged weapons reaching 350 map units (hexes of 100, the curve off, the
// owner's factor 1), supplied, regions 1 and 2 at war; columns 4 on are region 2's; class scale 10.
struct StrikeWorld {
  StrikeWorld() {
    Build(world);
    world.header.hexSize = 100;
    world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
    world.regionFactors.Row(1)[126] = 1.0f;
    if (world.economy) world.economy->battStrDefault[0] = 10.0f;  // a strike weighs the target's strength by it
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 4) world.map.Cell(cell)->owner = 2;
    UnitType& type = world.unitTypes[kInfantry];
    type.typeFlags |= combat_type_flags::kOwnerRange;
    type.agedValues[0] = 350.0f;
    // The twelve attack ratings: the nine words of column 34, then the first three of column 35.
    for (uint16_t& rating : type.statWords) rating = 4;
    for (int kind = 9; kind < 12; ++kind) type.levelWords[kind - 9] = 4;
    for (uint16_t& rating : type.defenceRatings) rating = 1;
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    world.PlayerRegion(2)->confirmed.warSet.Add(1);
    gun = &Add(0x01800001, 1, Hex(2, 2));
  }
  CUnitList& Add(uint32_t id, int region, uint32_t hex) {
    CUnitList& unit = AddFightingInfantry(world, id, region, hex, 10.0f);
    unit.rec.attack = unit.rec.defence = 1.0f;
    return unit;
  }
  void Order(uint32_t hex, uint32_t kinds) {
    gun->rec.confirmedOrders.word[w::kTargetHex] = hex;
    gun->rec.confirmedOrders.word[w::kKinds] |= kinds;
  }
  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* gun = nullptr;
};

TEST(TargetHexStrike, TheChanceFallsWithTheDistanceInMapUnitsToNothingBeyondReach) {
  StrikeWorld s;
  // Reach R = 351; D = (hexes - 1) x 100 + 1, and 1 on the gun's own hex.
  const struct {
    uint32_t hex;
    float chance;
  } cases[] = {
      {Hex(2, 2), 1.0f},           {Hex(3, 2), 1.0f}, {Hex(4, 2), 251.0f / 351.0f},
      {Hex(6, 2), 51.0f / 351.0f}, {Hex(7, 2), 0.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(HexStrikeChance(s.world, *s.gun, c.hex), c.chance) << c.hex;
  s.world.unitTypes[kInfantry].agedValues[0] = 0.0f;  // reach 1: its own hex and the neighbours only
  EXPECT_FLOAT_EQ(HexStrikeChance(s.world, *s.gun, Hex(3, 2)), 1.0f);
  EXPECT_FLOAT_EQ(HexStrikeChance(s.world, *s.gun, Hex(4, 2)), 0.0f);
}

TEST(TargetHexStrike, TheHexIsStruckOnlyWhereTheOrderAndTheHexCallForIt) {
  struct Case {
    const char* name;
    uint32_t kinds;
    bool enemyThere;
    bool friendThere;
    uint32_t hex;
    bool struck;
    bool orderKept;
  };
  const Case cases[] = {
      {"enemies there, strike on units", kStrikeOccupied, true, false, Hex(4, 2), true, true},
      {"an empty hex, strike on units", kStrikeOccupied, false, false, Hex(4, 2), false, false},
      {"an empty hex, strike whatever", kStrikeAlways, false, false, Hex(4, 2), true, true},
      {"no facility there, strike on facilities", kStrikeFacility, true, false, Hex(4, 2), false, false},
      {"the owner's own ground", kStrikeAlways, false, false, Hex(3, 3), false, false},
      {"a friend among the enemies: it waits", kStrikeOccupied, true, true, Hex(4, 2), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrikeWorld s;
    CUnitList* enemy = c.enemyThere ? &s.Add(0x02800003, 2, c.hex) : nullptr;
    if (c.friendThere) s.Add(0x01800005, 1, c.hex);
    s.Order(c.hex, c.kinds);
    RunEngagementStep(s.world, *s.gun, ProgramEngagementRules());
    EXPECT_EQ((s.gun->rec.confirmedOrders.word[w::kKinds] & kHasFired) != 0, c.struck);
    if (enemy != nullptr) {
      EXPECT_EQ(enemy->rec.strength < 10.0f, c.struck);
    }
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kTargetHex], c.orderKept ? c.hex : 0u);
  }
}

TEST(TargetHexStrike, OutOfReachTheUnitStepsTowardTheHexWhenTheOrderAsksForIt) {
  {
    StrikeWorld s;
    s.Order(Hex(9, 2), kStrikeAlways);
    RunEngagementStep(s.world, *s.gun, ProgramEngagementRules());
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kDestination], Hex(3, 2)) << "east along the row";
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kTargetHex], Hex(9, 2));
  }
  {
    StrikeWorld s;
    s.Order(Hex(2, 7), kStrikeAlways | kNoApproach);
    RunEngagementStep(s.world, *s.gun, ProgramEngagementRules());
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kDestination], 0u);
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kTargetHex], Hex(2, 7));
  }
  {
    // The hex on the way is one its group cannot enter: the order is dropped.
    StrikeWorld s;
    s.world.terrainTypes.push_back(TerrainType{});
    s.world.map.Cell(*s.world.map.CellIndexOf(Hex(2, 3)))->terrain = 2;
    s.Order(Hex(2, 7), kStrikeAlways);
    RunEngagementStep(s.world, *s.gun, ProgramEngagementRules());
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kDestination], 0u);
    EXPECT_EQ(s.gun->rec.confirmedOrders.word[w::kTargetHex], 0u);
  }
}

// Through the program's own turns: the ordered hex two hexes away (out of the hexes around the gun)
// is struck at its step sections, and the enemy standing there loses strength; without the order
// it is left alone.
TEST(TargetHexStrike, TheOrderedHexIsStruckThroughTheTurns) {
  for (const bool ordered : {true, false}) {
    SCOPED_TRACE(ordered);
    StrikeWorld s;
    s.Add(0x02800003, 2, Hex(4, 2));
    if (ordered) s.Order(Hex(4, 2), kStrikeOccupied);
    RebuildUnitSchedules(s.world);
    ProgramUnitTurns turns;
    RunUnitTicks(s.world, turns, 4);
    // Asked for by its id after the ticks: a unit destroyed there would be freed at a later tick.
    const CUnitList* enemy = nullptr;
    s.world.ForEachUnit([&](CUnitList& unit) {
      if (unit.rec.id == 0x02800003u && unit.IsLive()) enemy = &unit;
      return true;
    });
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->rec.strength < 10.0f, ordered);
  }
}

TEST(ResupplyReturn, AUnitShortOfSuppliesHeadsBackOrMarksItsOneShotOrder) {
  constexpr uint32_t kPlanned = 0x2100;  // move flags of a planning of the next step
  struct Case {
    const char* name;
    int branch;
    uint32_t kinds;
    bool carrying;
    bool planned;
    bool marked;
  };
  const Case cases[] = {
      {"a ship", 2, 0, false, true, false},
      {"a ship on a mission", 2, 0x10000, false, false, false},
      {"an aircraft", 1, 0, false, true, false},
      {"an aircraft carrying a unit", 1, 0, true, false, false},
      {"a ground unit under a one-shot order", 0, 0x400, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrikeWorld s;
    s.world.unitTypes[kInfantry].supplyNeed = 20.0f;      // needs 20 a head: its 100 are short
    s.world.unitTypes[kInfantry].supplyCapacity = 20.0f;  // and holds as much when full
    s.world.unitTypes[kInfantry].capacity = 100.0f;       // room enough for what it carries
    s.gun->rec.branch = static_cast<uint8_t>(c.branch);
    s.gun->rec.confirmedOrders.word[w::kKinds] = c.kinds;
    if (c.carrying) {
      CUnitList& carried = s.Add(0x01800007, 1, Hex(2, 2));
      carried.rec.carrier = s.gun->rec.storedIdentity;
      s.gun->rec.stackNext = carried.rec.storedIdentity;
    }
    RunEngagementStep(s.world, *s.gun, ProgramEngagementRules());
    EXPECT_EQ((s.gun->rec.moveFlags & kPlanned) == kPlanned, c.planned);
    EXPECT_EQ((s.gun->rec.confirmedOrders.word[w::kMask] & 0x20) != 0, c.marked);
  }
}

}  // namespace target_hex_strike_test
