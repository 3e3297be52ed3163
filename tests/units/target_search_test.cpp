// The target searches of a unit's turn: the choice on one hex (enemies only, first and second
// choices, ties to the lower id, the target mask and the ordered target), the seven hexes in facing
// order, the distance of the ranged search against the map's step distance, and the ranged search
// over the enemy regions' lists with its reach and throttle.
#include "units/target_search.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "support/movement_world.h"
#include "units/hex_entry.h"
#include "units/ranged_target_search.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace target_search_test {

using namespace movement_world;
namespace w = order_word;

constexpr float kPi = std::numbers::pi_v<float>;

// The candidate's full strength stands for its score.
float ScoreByFullStrength(CWorld&, CUnitList&, CUnitList& candidate) { return candidate.rec.fullStrength; }

struct Shot {
  CUnitList* attacker;
  CUnitList* target;
};
// RecordShot is a plain function and can carry no state of its own, so the shots and the answer it
// gives live at file level. The constructor of SearchWorld resets both, which keeps one test's
// shots out of the next.
std::vector<Shot> g_shots;
// What RecordShot reports back: 1 stands for an applied shot and ends the walk round the hexes, 0
// for a refused one, after which the next hex is tried.
int g_hitsApplied = 1;
int RecordShot(CWorld&, CUnitList& attacker, CUnitList& target) {
  g_shots.push_back({&attacker, &target});
  return g_hitsApplied;
}

// Region 1's infantry at (2, 2) among region 2's, the two regions at war, every target category in
// its mask and a range against each.
struct SearchWorld {
  // Build comes first because the type table, the regions and the map have to exist before the
  // lines after it write to them. A test that needs other ranges changes them afterwards, before
  // it calls ReachOf.
  SearchWorld() {
    Build(world);
    world.unitTypes[kInfantry].agedValues[0] = 150.0f;
    world.unitTypes[kInfantry].statWords[0] = 1;  // defended: a first choice
    actor = &Add(0x01800001, 1, Hex(2, 2), 10.0f);
    War();
    g_shots.clear();
    g_hitsApplied = 1;
  }

  // The searches on one hex work straight after this call. The ranged search reads the regions'
  // lists, so those tests call RebuildUnitSchedules once their last unit is added.
  CUnitList& Add(uint32_t id, int region, uint32_t hex, float score) {
    return AddFightingInfantry(world, id, region, hex, score);
  }
  // War is stored on both sides, one set per region. Clearing region 1's set alone already ends
  // the hostility for its actor, as the "at peace" case shows.
  void War() {
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    world.PlayerRegion(2)->confirmed.warSet.Add(1);
  }
  // Category -1 admits any category the actor has a range for. The hex must lie on the map, since
  // the cell index is dereferenced unchecked.
  CUnitList* OnHex(uint32_t hex, int category = -1) {
    return BestTargetOnHex(world, *actor, *world.map.CellIndexOf(hex), category, ScoreByFullStrength);
  }

  // Declared ahead of the world, so it is set up before the world is built and outlives it on
  // destruction.
  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* actor = nullptr;
};

class TargetSearch : public ::testing::Test, public SearchWorld {};

// The higher id is added first, so a search that kept the earliest unit on a tie would fail here.
TEST_F(TargetSearch, OnAHexTheBestEnemyWinsAndEqualsGoToTheLowerId) {
  const uint32_t hex = Hex(3, 2);
  Add(0x02800009, 2, hex, 5.0f);
  CUnitList& lower = Add(0x02800003, 2, hex, 5.0f);
  EXPECT_EQ(OnHex(hex), &lower);
  CUnitList& stronger = Add(0x02800007, 2, hex, 6.0f);
  EXPECT_EQ(OnHex(hex), &stronger);
  Add(0x01800005, 1, hex, 50.0f);  // its own: never a target
  EXPECT_EQ(OnHex(hex), &stronger);
  // The ordered target counts double.
  actor->rec.confirmedOrders.word[w::kTargetUnit] = lower.rec.storedIdentity;
  // 2 x 5 = 10 beats the 6 of the stronger unit, which would win without the order.
  EXPECT_EQ(OnHex(hex), &lower);
}

// Every case spoils one condition of a target that was valid a moment before, so a null result can
// be put down to that condition alone.
TEST(TargetSearchOnHex, UnitsLeftOutOfTheChoice) {
  const uint32_t hex = Hex(3, 2);
  struct Case {
    const char* name;
    void (*spoil)(CWorld&, CUnitList& actor, CUnitList& candidate);
  };
  // Mask 0x0E is binary 1110: it drops bit 0, the infantry's category, and keeps the bits of
  // categories 1 to 3.
  const Case cases[] = {
      {"placed", [](CWorld&, CUnitList&, CUnitList& c) { c.rec.flags |= unit_flags::kStructure; }},
      {"dead", [](CWorld&, CUnitList&, CUnitList& c) { c.rec.flags |= unit_flags::kDead; }},
      {"in the reserve",
       [](CWorld&, CUnitList&, CUnitList& c) { c.rec.confirmedOrders.word[w::kDeployment] |= order_word15::kReserve; }},
      {"carried", [](CWorld&, CUnitList&, CUnitList& c) { c.rec.carrier = 0x02800001; }},
      {"at peace", [](CWorld& world, CUnitList&, CUnitList&) { world.PlayerRegion(1)->confirmed.warSet.Clear(); }},
      {"unseen under limited sighting",
       [](CWorld& world, CUnitList&, CUnitList&) { world.sessionSettings.optionFlags |= session_options::kFogOfWar; }},
      {"left out of the target mask",
       [](CWorld&, CUnitList& a, CUnitList&) { SetOrderByteValue(a.rec.confirmedOrders, kOrderByte3, 0x0E); }},
      {"a category the actor has no range for", [](CWorld&, CUnitList&, CUnitList& c) { c.rec.category = 2; }},
      {"scored 0", [](CWorld&, CUnitList&, CUnitList& c) { c.rec.fullStrength = 0.0f; }},
  };
  for (const Case& c : cases) {
    // A fresh world per case, because a spoiler may change the regions, the session options or the
    // actor as well as the candidate.
    SearchWorld t;
    CUnitList& candidate = t.Add(0x02800003, 2, hex, 5.0f);
    // The control: without it, a candidate that had been invalid from the start would pass the
    // null check below.
    ASSERT_EQ(t.OnHex(hex), &candidate) << c.name;
    c.spoil(t.world, *t.actor, candidate);
    EXPECT_EQ(t.OnHex(hex), nullptr) << c.name;
  }
}

TEST_F(TargetSearch, UnitsOfTheActorsBranchToBeSparedComeSecond) {
  const uint32_t hex = Hex(3, 2);
  CUnitList& shortOfSupply = Add(0x02800003, 2, hex, 9.0f);
  world.unitTypes[kInfantry].supplyNeed = 1.0f;
  // The limit is 0.99 x 10 = 9.9, so 9.8 falls just short and the unit drops to second choice
  // despite its score of 9.
  SupplyStock(shortOfSupply.rec) = 9.8f;  // below 0.99 of its need of 10
  CUnitList& weaker = Add(0x02800005, 2, hex, 2.0f);
  // A first choice scoring 2 goes before a second choice scoring 9: the scores are compared within
  // a class, not across the two.
  EXPECT_EQ(OnHex(hex), &weaker);
  weaker.rec.flags |= 0x40000;  // fatigued: second as well, and then the better of the two
  EXPECT_EQ(OnHex(hex), &shortOfSupply);
  weaker.rec.flags &= ~0x40000u;
  // The weaker unit is a first choice again by now, so the 9 can win only if this unit has become
  // one too.
  shortOfSupply.rec.branch = 2;  // another branch is never spared
  EXPECT_EQ(OnHex(hex), &shortOfSupply);
}

TEST_F(TargetSearch, TheContactHexOffersUnitsOfTheActorsOwnCategoryOnly) {
  const uint32_t hex = Hex(3, 2);
  CUnitList& ship = Add(0x02800003, 2, hex, 9.0f);
  ship.rec.category = 2;
  // Gives the actor a range against the ship's category. Without it the ship would be passed over
  // on any hex, and the contact hex rule would not be tested.
  world.unitTypes[kInfantry].agedValues[2] = 150.0f;
  CUnitList& infantry = Add(0x02800005, 2, hex, 1.0f);
  // The actor's contact hex is still unset here, and the search answers null although both enemies
  // stand next to it.
  EXPECT_EQ(ContactHexTarget(world, *actor, ScoreByFullStrength), nullptr) << "no contact hex";
  actor->rec.contactHex = hex;
  EXPECT_EQ(ContactHexTarget(world, *actor, ScoreByFullStrength), &infantry);
  EXPECT_EQ(OnHex(hex), &ship) << "around its hex any category it has a range for";
  world.unitTypes[kInfantry].agedValues[0] = 0.0f;
  EXPECT_EQ(ContactHexTarget(world, *actor, ScoreByFullStrength), nullptr) << "no range for its own category";
}

// Off-map neighbours come back as 0 but keep their place in the order, so a position in the array
// means the same turn from the facing everywhere on the map.
TEST(SevenHexes, TakeTheFacingThenTurnsOfSixtyDegreesAlternatelyAndTheBackLast) {
  HexMap map;
  map.Allocate(10, 8, 0);
  HexMap wrapping;
  wrapping.Allocate(10, 8, map_flags::kWrapColumns);
  // Takes neighbour numbers, which run by row and not round the hex: 0 up-left, 1 up, 2 up-right,
  // 3 down-left, 4 down, 5 down-right. Facing up therefore gives 1 ahead, 2 and 0 at sixty
  // degrees, 5 and 3 at a hundred and twenty, and 4 behind.
  const auto around = [](const HexMap& m, uint32_t hex, std::array<int, 6> directions) {
    std::array<uint32_t, 7> hexes{hex};
    for (int i = 0; i < 6; ++i)
      hexes[static_cast<size_t>(i) + 1] = m.Neighbour(hex, directions[static_cast<size_t>(i)]);
    return hexes;
  };
  struct Case {
    const char* name;
    const HexMap& map;
    uint32_t hex;
    float facing;
    std::array<uint32_t, 7> expected;
  };
  // The angle just below 2 pi is nearest to a sixth turn of sixty degrees, which has to wrap to
  // sector 0. The edge and seam rows spell out their hexes, so they do not lean on Neighbour for
  // the expected values.
  const Case cases[] = {
      {"up", map, Hex(4, 4), 0.0f, around(map, Hex(4, 4), {1, 2, 0, 5, 3, 4})},
      {"down-right, odd column", map, Hex(5, 4), 2.0944f, around(map, Hex(5, 4), {5, 4, 2, 3, 1, 0})},
      {"just below 2 pi", map, Hex(4, 4), 2.0f * kPi - 0.01f, around(map, Hex(4, 4), {1, 2, 0, 5, 3, 4})},
      {"at the top edge", map, Hex(4, 0), 0.0f, {Hex(4, 0), 0, 0, 0, Hex(5, 0), Hex(3, 0), Hex(4, 1)}},
      {"at the left edge", map, Hex(0, 3), 0.0f, {Hex(0, 3), Hex(0, 2), Hex(1, 2), 0, Hex(1, 3), 0, Hex(0, 4)}},
      {"across the seam",
       wrapping,
       Hex(0, 3),
       0.0f,
       {Hex(0, 3), Hex(0, 2), Hex(1, 2), Hex(9, 2), Hex(1, 3), Hex(9, 3), Hex(0, 4)}},
      {"at no hex", map, 0, 1.0f, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(SevenHexesInFacingOrder(c.map, c.hex, c.facing), c.expected) << c.name;
}

TEST_F(TargetSearch, AroundItsHexTheUnitFiresHexByHexUntilAShotIsApplied) {
  actor->rec.facing = 0.0f;
  CUnitList& north = Add(0x02800003, 2, Hex(2, 1), 1.0f);  // the hex it faces: second in the order
  CUnitList& south = Add(0x02800005, 2, Hex(2, 3), 9.0f);  // behind it: last
  // North scores 1 and south 9, yet north is shot at: the order of the hexes decides first, and
  // the score only chooses among units on the same hex.
  EXPECT_TRUE(EngageAroundHex(world, *actor, ScoreByFullStrength, RecordShot));
  ASSERT_EQ(g_shots.size(), 1u);
  EXPECT_EQ(g_shots[0].target, &north);
  g_shots.clear();
  g_hitsApplied = 0;  // refused shots: the next hex is tried
  EXPECT_FALSE(EngageAroundHex(world, *actor, ScoreByFullStrength, RecordShot));
  ASSERT_EQ(g_shots.size(), 2u);
  EXPECT_EQ(g_shots[1].target, &south);
  g_shots.clear();
  // North and south are still in place, so the empty shot list shows that the neighbouring hexes
  // were not tried at all.
  actor->rec.confirmedOrders.word[w::kWord13] |= 0x800;  // its own hex only
  EXPECT_FALSE(EngageAroundHex(world, *actor, ScoreByFullStrength, RecordShot));
  EXPECT_TRUE(g_shots.empty());
  CUnitList& here = Add(0x02800007, 2, Hex(2, 2), 1.0f);
  // Shots have to count as applied again, or the call below would return false even with an enemy
  // on the actor's own hex.
  g_hitsApplied = 1;
  EXPECT_TRUE(EngageAroundHex(world, *actor, ScoreByFullStrength, RecordShot));
  EXPECT_EQ(g_shots.back().target, &here);
}

TEST(RangedHexDistance, IsTheMapsStepDistance) {
  for (const bool wraps : {false, true}) {
    HexMap map;
    map.Allocate(12, 9, wraps ? map_flags::kWrapColumns : 0);
    for (int c0 = 0; c0 < 12; ++c0)
      for (int r0 = 0; r0 < 9; ++r0)
        for (int c1 = 0; c1 < 12; ++c1)
          for (int r1 = 0; r1 < 9; ++r1) {
            // Position 0 means no hex, so column 0, row 0 is left out both as start and as end.
            if ((c0 == 0 && r0 == 0) || (c1 == 0 && r1 == 0)) continue;
            int dx = c1 - c0;
            // RangedHexDistance gets no map, so the caller folds the column difference to the
            // short way round: from column 1 to 11, 10 becomes -2. A difference of exactly 6 is
            // equally long both ways and stays. The columns are passed too, because a hex's
            // neighbours depend on whether its column is odd or even.
            if (wraps && dx > 6) dx -= 12;
            if (wraps && dx < -6) dx += 12;
            ASSERT_EQ(static_cast<uint32_t>(RangedHexDistance(dx, r1 - r0, c0, c1)),
                      HexStepDistance(map, Hex(c0, r0), Hex(c1, r1)))
                << c0 << "," << r0 << " to " << c1 << "," << r1 << (wraps ? " wrapping" : "");
          }
  }
  EXPECT_EQ(RangedHexDistance(1, 0, 4, 5), 1);
}

// The score is divided by the squared distance plus one. The unit at (8, 2) would still lead with
// 1000 / 37, about 27, so its absence from the result proves the reach limit.
TEST_F(TargetSearch, TheRangedSearchPrefersNearAndStrongEnemiesWithinReach) {
  world.header.hexSize = 100;
  world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
  world.unitTypes[kInfantry].agedValues[0] = 350.0f;      // 3 hexes + 1
  CUnitList& far = Add(0x02800003, 2, Hex(6, 2), 90.0f);  // 4 hexes: 90 / 17
  CUnitList& near = Add(0x02800005, 2, Hex(3, 2), 9.0f);  // 1 hex: 9 / 2
  Add(0x02800007, 2, Hex(8, 2), 1000.0f);                 // beyond reach
  // Has to follow the last Add: the search walks the regions' lists, and the spotted set used
  // further down belongs to a unit's schedule entry.
  RebuildUnitSchedules(world);
  const WeaponReach reach = ReachOf(world, *actor);
  EXPECT_EQ(reach.hexes[0], 4);
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &far);
  // 11 / 2 = 5.5 now beats 90 / 17, about 5.3. No rebuild is needed, since the score is read from
  // the unit's record at the time of the search.
  near.rec.fullStrength = 11.0f;
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &near);
  // Limited sighting: only what region 1 or its sight partners spotted (the entries' copies).
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), nullptr);
  // The near unit stays unspotted, so the far one wins although its score is the lower.
  far.scheduleEntry->spotted.Add(1);
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &far);
  world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
  // A region at peace is not searched.
  world.PlayerRegion(1)->confirmed.warSet.Clear();
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), nullptr);
}

// A region at peace that the owner marked as a target region (its units were seen on the owner's
// ground) is searched too, unit by unit: one trespassing on guarded ground is an enemy, one on its
// own region's ground is not. A region outside the set stays unsearched.
TEST_F(TargetSearch, TheRangedSearchTakesInTheOwnersTargetRegionsUnitByUnit) {
  world.header.hexSize = 100;
  world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
  world.unitTypes[kInfantry].agedValues[0] = 350.0f;  // 4 hexes
  world.PlayerRegion(1)->confirmed.warSet.Clear();
  world.PlayerRegion(2)->confirmed.warSet.Clear();
  world.PlayerRegion(1)->confirmed.sharingFlags |= 0x8;  // region 1 guards its ground
  world.map.Cell(*world.map.CellIndexOf(Hex(3, 2)))->owner = 2;
  // At 1 hex this unit scores 50 / 2 = 25, the trespasser at 3 hexes 5 / 10 = 0.5. Picking the
  // trespasser below therefore means the unit at home was ruled out, not outscored.
  CUnitList& atHome = Add(0x02800003, 2, Hex(3, 2), 50.0f);
  CUnitList& trespasser = Add(0x02800005, 2, Hex(5, 2), 5.0f);
  RebuildUnitSchedules(world);
  const WeaponReach reach = ReachOf(world, *actor);
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), nullptr);
  world.PlayerRegion(1)->targetRegionSet.Add(2);
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &trespasser);
  // At war, the whole region is fair game again, its unit at home included.
  War();
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &atHome);
}

TEST_F(TargetSearch, TheRangedSearchFindsAUnitWhereItWalkedTo) {
  CUnitList& mover = Add(0x02800003, 2, Hex(8, 2), 5.0f);
  RebuildUnitSchedules(world);
  world.sessionSettings.optionFlags |= session_options::kNoRangeMult;
  world.unitTypes[kInfantry].agedValues[0] = 350.0f;
  const WeaponReach reach = ReachOf(world, *actor);
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), nullptr);
  // Uses the old position, so it has to run before EnterHex gives the unit its new one.
  world.RemoveUnitFromHex(*world.map.CellIndexOf(mover.Position()), mover);
  EnterHex(world, mover, Hex(4, 2), 2);
  // The schedule entry holds its own copy of the position. EnterHex must keep it current, as the
  // lists are not rebuilt after the move.
  EXPECT_EQ(mover.scheduleEntry->position, Hex(4, 2));
  EXPECT_EQ(RangedTarget(world, *actor, reach, actor->Position(), ScoreByFullStrength), &mover);
}

// A range becomes whole hexes plus one: 200 / 100 + 1 = 3, and 325 gives 3 + 1 = 4. A category
// without a range stays at 0 and does not get the extra hex.
TEST_F(TargetSearch, ReachInHexesFollowsTheCurveTheOwnersFactorAndTheAttachedCap) {
  world.header.hexSize = 100;
  world.gameState.mapScaleFactors[1] = 2.0f;
  world.gameState.mapScaleFactors[2] = 25.0f;
  UnitType& type = world.unitTypes[kInfantry];
  type.agedValues[0] = 200.0f;
  type.agedValues[1] = 200.0f;
  type.agedValues[2] = 50.0f;
  WeaponReach reach = ReachOf(world, *actor);
  EXPECT_EQ(reach.hexes[0], 3) << "category 0 without ranged weapons: no curve";
  EXPECT_EQ(reach.hexes[1], 4) << "(2 - 200 x 0.0025 x 1) x 200 + 25 = 325";
  EXPECT_EQ(reach.hexes[2], 2) << "the curve lifts a short range: 118.75";
  EXPECT_EQ(reach.hexes[3], 0);
  EXPECT_FLOAT_EQ(reach.longest, 325.0f);
  type.typeFlags |= 0x4;  // ranged weapons: the curve for category 0 and the owner's factor 126
  world.regionFactors.Row(1)[126] = 2.0f;
  // WeaponReach is a snapshot, so it is taken anew after every change to the type, the region
  // factors or the unit.
  reach = ReachOf(world, *actor);
  EXPECT_EQ(reach.hexes[0], 7) << "325 x 2 = 650";
  EXPECT_EQ(reach.hexes[1], 4) << "the factor is for categories 0 and 2 only";
  actor->rec.flags |= unit_flags::kCarried;
  actor->rec.rangeEstimate = 20;
  reach = ReachOf(world, *actor);
  EXPECT_EQ(reach.hexes[0], 9);
  EXPECT_EQ(reach.hexes[3], 0);
}

TEST_F(TargetSearch, TheSearchIntervalThrottlesAndAUnitAtTheCapSearchesAtOnce) {
  world.unitTypes[kInfantry].initiativeByte = 5;
  actor->rec.float156 = 1.0f;
  world.PlayerRegion(1)->alertLevel = 1.0f;
  EXPECT_EQ(RangedSearchInterval(world, *actor, 60, 4), 40);
  EXPECT_EQ(RangedSearchInterval(world, *actor, 30, 2), 20);
  world.unitTypes[kInfantry].initiativeByte = 14;
  EXPECT_EQ(RangedSearchInterval(world, *actor, 60, 4), 12) << "never below 12";
  actor->rec.confirmedOrders.word[w::kKinds] |= 0x8000;
  // 12 x 5 = 60: the lower limit is applied before the factor for having fired.
  EXPECT_EQ(RangedSearchInterval(world, *actor, 60, 4), 60) << "five times after firing";
  ReadyTicks(actor->rec) = 60;
  // The clock must exceed the interval: 60 against 60 is refused, 61 passes and sets the clock
  // back to 0.
  EXPECT_FALSE(TakeRangedSearchTurn(*actor, 60));
  ReadyTicks(actor->rec) = 61;
  EXPECT_TRUE(TakeRangedSearchTurn(*actor, 60));
  EXPECT_EQ(ReadyTicks(actor->rec), 0);
  // The clock stops at 255 and could never exceed an interval of 300, so a full clock counts as
  // ready whatever the interval.
  ReadyTicks(actor->rec) = 255;
  EXPECT_TRUE(TakeRangedSearchTurn(*actor, 300));
}

}  // namespace target_search_test
