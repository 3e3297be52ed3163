// Structures on hexes: placement with its centre, side, prerequisite, site and supply tests, the
// state setters, the units a centre releases and the daily wear.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "regions/command_drain.h"
#include "regions/command_world.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace structure_test {

// The tests run on a small map of open hexes that SetUp gives to region 1, with a handful of
// structure types defined for it. Place calls PlaceNewUnit directly, while PostPlace queues a
// command that RunQueue then drains, which is how posted prerequisites are checked. Live and
// OfType fetch the units standing on a hex afterwards, for checks on their orders, strength and
// region totals. Steps within a test share one world, so later expectations depend on the
// structures placed before them.
constexpr int kOpen = 1;            // open land: no site of its own
constexpr int kTown = 2;            // built-up terrain
constexpr int kSea = 3;             // water
constexpr int kCentre = 21003;      // the automatic centre of placement bit 2
constexpr int kDockCentre = 21006;  // the automatic centre of placement bit 4: claims controlled hexes
constexpr int kMill = 40;           // side structure under a 21003 centre
constexpr int kGranary = 41;        // side structure that needs a mill and a store first
constexpr int kStore = 42;
constexpr int kBarracks = 43;  // manpower type
constexpr int kMine = 44;      // draws product 2 from its hex
// The type that the units released by a centre are expected to have; SetUp clears its flags, so it
// is no structure.
constexpr int kQueued = 352;
constexpr uint32_t kHex = 3 * 7 + 3;  // (3, 3) of a 7 by 7 map

class Structures : public ::testing::Test {
 protected:
  // The test of released units calls this again for each case and relies on it to leave no centre
  // from the case before, as a second one would be refused.
  void SetUp() override {
    BuildCommandWorld(world, 3, 100);
    world.AllocateMap(7, 7, 0);
    world.terrainTypes[kTown].values12[0] = 1;
    world.terrainTypes[kSea].terrainFlags = 1;
    for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
      world.map.Cell(i)->terrain = kOpen;
      world.map.Cell(i)->owner = 1;
      world.map.Cell(i)->coverage = 3;
    }
    // With a requirement of 1 both centres can stand on kOpen; type 62 in the site test has none
    // and is refused there.
    Structure(kCentre, unit_type_flags2::kCentreType, 0x2).terrainRequirement = 1;
    Structure(kDockCentre, unit_type_flags2::kCentreType, 0x4).terrainRequirement = 1;
    Structure(kMill, 0, 0x2);
    Structure(kStore, 0, 0x2);
    UnitType& granary = Structure(kGranary, unit_type_flags2::kOnePerHex, 0x2);
    // The order of these two entries matters: the posting test expects the mill's command before
    // the store's.
    granary.prerequisiteTypes[0] = kMill;
    granary.prerequisiteTypes[1] = kStore;
    // The 500 is the manpower that activating the barracks moves from the region's reserve to its
    // army.
    Structure(kBarracks, unit_type_flags2::kManpowerType, 0x2).costWord = 500;
    world.unitTypes[kQueued].typeFlags = 0;
  }
  // Overwrites flags, placement byte and base value but leaves the type's other fields as they
  // were. The reference lets a test add to the type. The base value of 4 is what RepairCost
  // multiplies the missing strength by.
  UnitType& Structure(int number, uint32_t flags2, uint8_t placement) {
    UnitType& type = world.unitTypes[number];
    type.typeFlags = unit_type_flags::kStructure;
    type.typeFlags2 = flags2;
    type.placementByte = placement;
    type.baseValue = 4.0f;
    return type;
  }
  // Returns 1 for an accepted placement and 0 for a refused one. The id counter rises on refused
  // and check-only calls too, so no id is used twice. The centre position is requested for sides
  // as well, which leaves the choice of a side position to PlaceNewUnit.
  int Place(int type, bool complete = true, uint32_t cell = kHex, int region = 1, bool checkOnly = false) {
    const uint32_t id = 0x01000000u + static_cast<uint32_t>(++placed);
    return PlaceNewUnit(world, cell, true, id, region, type, 1.0f, checkOnly, complete, kHexCentrePosition);
  }
  // Skips units that are still linked to the hex but no longer live, so a cleared structure counts
  // as gone. The result keeps the hex's own order, on which the list of released strengths
  // depends.
  std::vector<CUnitList*> Live(uint32_t cell = kHex) {
    std::vector<CUnitList*> units;
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      if (unit.IsLive()) units.push_back(&unit);
      return true;
    });
    return units;
  }
  // Gives the first match in hex order, or null. Callers that dereference the result at once must
  // have asserted the placement first.
  CUnitList* OfType(int type, uint32_t cell = kHex) {
    for (CUnitList* unit : Live(cell))
      if (unit->rec.typeNumber == type) return unit;
    return nullptr;
  }
  // Posts a command 288 as the player does and runs the queue to its end.
  void PostPlace(int type) {
    auto command = CGameCommand::Init(world, command_code::kPlaceUnit, 1);
    command->rec.arg0 = CellPosition(world.map, kHex);
    command->rec.arg1 = type;
    // The argument is an integer field that carries the bits of a float: 1.0f travels as
    // 0x3F800000, where a plain cast would store 1.
    command->rec.arg2 = std::bit_cast<int32_t>(1.0f);
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  }
  void RunQueue() {
    // The clock moves one tick past the test window first, so that commands posted at the current
    // tick are due when the queue is drained.
    StoreCurrentTick(world, LoadCurrentTick(world) + kTestTickWindow + 1);
    DrainCommandQueue(world);
  }
  CWorld world;
  int placed = 0;
};

TEST_F(Structures, ASecondCentreIsRefusedAndSidesTakeTheFreePositions) {
  ASSERT_EQ(Place(kCentre), 1);
  EXPECT_EQ(Place(kCentre), 0);
  EXPECT_EQ(Place(kDockCentre), 0) << "one centre of any type";
  ASSERT_EQ(Place(kMill), 1);
  ASSERT_EQ(Place(kStore), 1);
  EXPECT_EQ(OfType(kCentre)->rec.positionByte, kHexCentrePosition);
  EXPECT_EQ(OfType(kMill)->rec.positionByte, 0) << "a side asked for the centre takes the first free side";
  EXPECT_EQ(OfType(kStore)->rec.positionByte, 1);
  ASSERT_EQ(Place(kGranary), 1) << "both prerequisites stand";
  EXPECT_EQ(Place(kGranary), 0) << "one per hex";
  // A side whose placement byte shares no bit with the centre's does not fit under it.
  Structure(50, 0, 0x8);
  // 0x8 & 0x2 is 0, whereas the mill's 0x2 & 0x2 is not.
  EXPECT_EQ(Place(50), 0);
}

TEST_F(Structures, ASideWithoutItsPiecesPostsTheCentreThenThePrerequisites) {
  PostPlace(kGranary);
  std::vector<int> posted;
  // The queue is read before it runs, so the list holds what posting alone put there.
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    if (command.rec.code == command_code::kPlaceUnit) posted.push_back(command.rec.arg1);
    return true;
  });
  // The granary's command stays ahead of the pieces it depends on, yet all four structures must
  // stand once the queue has run.
  EXPECT_EQ(posted, (std::vector<int>{kGranary, kCentre, kMill, kStore}));
  RunQueue();
  for (int type : {kCentre, kMill, kStore, kGranary}) {
    CUnitList* unit = OfType(type);
    ASSERT_NE(unit, nullptr) << type;
    EXPECT_FALSE(unit->IsHeldBack());
    EXPECT_EQ(unit->rec.outstandingChanges, 0);
    // Equal working and confirmed orders, with no outstanding changes, mean that nothing of the
    // placement is left pending.
    EXPECT_EQ(std::memcmp(&unit->rec.workingOrders, &unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
  }
  EXPECT_EQ(Live().size(), 4u);
  EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 0);
}

TEST_F(Structures, PrerequisitesThatNameEachOtherPostAChainOfLimitedLength) {
  world.unitTypes[kMill].prerequisiteTypes[0] = kStore;
  world.unitTypes[kStore].prerequisiteTypes[0] = kMill;
  PostPlace(kMill);
  // Mill and store would call for each other without end if the chain had no limit. The bound of
  // 40 is loose: the exact length is not fixed here.
  EXPECT_LT(world.commandQueue.Count(), 40);
  RunQueue();
  EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 0);
}

TEST_F(Structures, AStructurePlacedUnfinishedIsInRefitWithItsRepairCost) {
  ASSERT_EQ(Place(kCentre, false), 1);
  const CUnitList& centre = *OfType(kCentre);
  EXPECT_EQ(centre.rec.strength, 0.0f);
  EXPECT_EQ(centre.rec.fullStrength, 1.0f);
  EXPECT_NE(centre.rec.confirmedOrders.word[12] & order_word12::kRefit, 0u);
  EXPECT_EQ(centre.rec.confirmedOrders.word[15] & 3u, 3u) << "in reserve and under repair";
  EXPECT_EQ(centre.RepairCost(), 1.0f * 4.0f);
  EXPECT_EQ(world.PlayerRegion(1)->refitCount, 1);

  // An unfinished centre already admits sides. This one is placed complete, to contrast with the
  // centre's refit state.
  ASSERT_EQ(Place(kMill), 1);
  const CUnitList& mill = *OfType(kMill);
  EXPECT_EQ(mill.rec.strength, 1.0f);
  EXPECT_EQ(mill.rec.confirmedOrders.word[12] & order_word12::kRefit, 0u);
  EXPECT_EQ(mill.rec.confirmedOrders.word[15] & 3u, 0u) << "complete: active";
  EXPECT_EQ(mill.RepairCost(), 0.0f);

  // Emptying the refitting centre (its mill goes with it) takes it out of the refit count.
  OfType(kCentre)->ClearAtHex(world);
  EXPECT_EQ(world.PlayerRegion(1)->refitCount, 0);
}

TEST_F(Structures, PlacementsThatTheSiteOrTheMapRefuse) {
  // A centre without a terrain requirement stands only on built-up hexes.
  Structure(62, unit_type_flags2::kCentreType, 0);
  for (int terrain : {kSea, kOpen}) {
    world.map.Cell(kHex)->terrain = static_cast<uint8_t>(terrain);
    EXPECT_EQ(Place(62), 0) << terrain;
  }
  world.map.Cell(kHex)->terrain = kTown;
  EXPECT_EQ(Place(62), 1);
  world.map.Cell(kHex)->cellFlags |= hex_cell_flags::kCity;
  EXPECT_EQ(Place(62), 0) << "a second centre on the city";
  world.map.Cell(kHex)->cellFlags = 0;
  // The comma expression clears the unit and yields true to continue the walk. With the hex empty,
  // the refusal of type 60 below cannot come from the rule of one centre per hex.
  world.ForEachUnitOnHex(kHex, [&](CUnitList& unit) { return unit.ClearAtHex(world), true; });
  Structure(60, unit_type_flags2::kCentreType, 0x8);
  EXPECT_EQ(Place(60), 0) << "placement bit 8 keeps off built-up hexes";
  world.map.Cell(kHex)->terrain = kOpen;
  // The open hex that refused type 62 takes type 60, although neither is given a terrain
  // requirement: the placement bit makes the difference.
  EXPECT_EQ(Place(60), 1);

  const uint32_t edge = 3;  // (3, 0): its neighbours lie partly off the map
  // This type stands on open land without a terrain requirement, so with this flag set the
  // neighbouring water decides, not built-up ground.
  Structure(61, unit_type_flags2::kCentreType | unit_type_flags2::kNeedsWaterNeighbour, 0);
  EXPECT_EQ(Place(61, true, edge), 0) << "no water next to it";
  world.map.Cell(2)->terrain = kSea;  // (2, 0), north-west of it
  EXPECT_EQ(Place(61, true, edge), 1);

  // Numbers that name no usable type must be refused, not used as an index. 70000 does not even
  // fit in 16 bits and would wrap to 4464 if narrowed.
  for (int type : {0, -1, 21999, 30000, 70000}) EXPECT_EQ(Place(type, true, 10), 0) << type;
  // The count, 49, is one past the last valid cell index, 48.
  EXPECT_EQ(Place(kCentre, true, world.map.CellCount()), 0) << "off the map";
  EXPECT_EQ(Live(10).size(), 0u);
}

TEST_F(Structures, AForeignHexTakesAStructureOnlyFromItsControllingRegion) {
  CRegion& one = *world.PlayerRegion(1);
  CRegion& two = *world.PlayerRegion(2);
  // Region ids differ from player numbers here, which shows that control goes by id: parentRegion
  // below holds 101, not 1.
  one.regionId = 101;
  two.regionId = 102;
  world.map.Cell(kHex)->owner = 2;
  EXPECT_EQ(Place(kCentre, true, kHex, 3), 0) << "region 3 does not control region 2";
  // Being a claiming centre is not enough; the same call succeeds once region 2 has region 1 as
  // its parent.
  EXPECT_EQ(Place(kDockCentre, true, kHex, 1), 0);
  two.parentRegion = 101;
  ASSERT_EQ(Place(kDockCentre, true, kHex, 1), 1);
  EXPECT_EQ(world.map.Cell(kHex)->owner, 1) << "a claiming centre takes the controlled hex";
  EXPECT_EQ(OfType(kDockCentre)->rec.owner, 1);
  world.mapEditing = true;
  world.map.Cell(10)->owner = 3;
  EXPECT_EQ(Place(kCentre, true, 10, 2), 1) << "the map editor places anywhere";
}

TEST_F(Structures, ACheckOnlyPlacementNeedsOneNeededProductBelowTheHexSupply) {
  world.economy = std::make_unique<WorldEconomyTable>();
  WorldEconomyTable& economy = *world.economy;
  for (int code = 0; code < 4; ++code) {
    economy.hexResMults[code] = 0.5f;
    // Level codes 0 to 3 give supplies of 0 to 3, so a code can be read directly as the supply in
    // the sums below.
    economy.hexResMults[4 + code] = static_cast<float>(code);  // supply by the hex's level code
  }
  UnitType& mine = Structure(kMine, unit_type_flags2::kProducer, 0x2);
  mine.production = std::make_unique<UnitProductionRow>();
  (*mine.production)[2] = 1.0f;
  *world.map.ValueEntry(kHex) = (2u << (2 * 2)) << 16;  // product 2 at level code 2: supply 2
  ASSERT_EQ(Place(kCentre), 1);
  // A check-only call leaves no mine behind, so the demand grows only with the two real placements
  // that follow.
  EXPECT_EQ(Place(kMine, true, kHex, 1, true), 1) << "no demand yet: 0 < 2";
  ASSERT_EQ(Place(kMine), 1);
  EXPECT_EQ(Place(kMine, true, kHex, 1, true), 1) << "demand 1 + 0 extra < 2";
  ASSERT_EQ(Place(kMine), 1);
  EXPECT_EQ(Place(kMine, true, kHex, 1, true), 0) << "demand 2 is not below the supply of 2";
  // From here the extra counts: two mines demand 2, and 2.5 in all still passes under a supply of
  // 3.
  economy.rows[2].terrainFlags = 1;
  *world.map.ValueEntry(kHex) = (3u << (2 * 2)) << 16;  // supply 3, extra 0.5
  EXPECT_EQ(Place(kMine, true, kHex, 1, true), 1) << "2 + 0.5 < 3";
}

TEST_F(Structures, ReleasedQueuedUnitsTakeTheQueuedCountInWholeSteps) {
  struct Case {
    float queued;
    std::vector<float> strengths;
  };
  // Whole units of 1.0 are split off while enough remains, and the last unit takes the rest: 2.5
  // gives 1, 1 and 0.5, but 1.1 stays one unit instead of leaving a sliver of 0.1. Zero and NaN
  // release nothing.
  for (const Case& c : {Case{2.5f, {1.0f, 1.0f, 0.5f}}, Case{1.1f, {1.1f}}, Case{0.0f, {}}, Case{NAN, {}}}) {
    SetUp();
    ASSERT_EQ(Place(kCentre), 1);
    CUnitList& centre = *OfType(kCentre);
    centre.rec.copyCount = c.queued;
    centre.rec.qualityFactors[0] = 0.9f;
    SetOrderByte43Value(centre.rec.confirmedOrders, 2);
    centre.ReleaseQueuedUnits(world);
    std::vector<float> strengths;
    for (CUnitList* unit : Live())
      if (unit->rec.typeNumber == kQueued) {
        strengths.push_back(unit->rec.strength);
        EXPECT_EQ(unit->rec.qualityFactors[0], 0.9f);
        EXPECT_EQ(unit->rec.owner, 1);
      }
    EXPECT_EQ(strengths, c.strengths) << c.queued;
    // Holds for the NaN case too, so an invalid count is reset and does not linger.
    EXPECT_EQ(centre.rec.copyCount, 0.0f);
    // Each released unit takes one from the order value of 2, which stops at 0: three units leave
    // 0, one leaves 1, none leaves 2.
    const int left = std::max(0, 2 - static_cast<int>(c.strengths.size()));
    EXPECT_EQ(OrderByte43(centre.rec.confirmedOrders), left);
  }
}

TEST_F(Structures, ActivatingAManpowerUnitDrawsTheReserveOrLeavesItInReserve) {
  CRegion& region = *world.PlayerRegion(1);
  ASSERT_EQ(Place(kCentre), 1);
  ASSERT_EQ(Place(kBarracks), 1);
  CUnitList& barracks = *OfType(kBarracks);
  region.popMinReserve = 500.0f;
  barracks.rec.confirmedOrders.word[15] |= order_word15::kReserve;
  // The first flag selects the confirmed pass over the working pass, the second asks for the
  // reserve, and the last is force. Here an activation is refused because the reserve must be
  // greater than the cost, not equal to it.
  barracks.SetActiveState(world, true, false, false);
  EXPECT_NE(barracks.rec.confirmedOrders.word[15] & order_word15::kReserve, 0u) << "500 does not exceed 500";
  EXPECT_EQ(region.popTotalArmy, 0.0f);

  region.popMinReserve = 800.0f;
  barracks.SetActiveState(world, false, false, false);  // the working pass books it as pending
  EXPECT_EQ(region.pendingManpower, 500.0f);
  EXPECT_EQ(barracks.rec.outstandingChanges, 1);
  // The confirmed pass settles the pending booking: 800 - 500 leaves 300 in reserve, 500 join the
  // army, and the pending figures return to 0.
  barracks.SetActiveState(world, true, false, false);
  EXPECT_EQ(barracks.rec.confirmedOrders.word[15] & order_word15::kReserve, 0u);
  EXPECT_EQ(region.popMinReserve, 300.0f);
  EXPECT_EQ(region.popTotalArmy, 500.0f);
  EXPECT_EQ(region.pendingManpower, 0.0f);
  EXPECT_EQ(barracks.rec.outstandingChanges, 0);

  // Going back into reserve returns the manpower in full: 300 + 500 = 800.
  barracks.SetActiveState(world, true, true, false);
  EXPECT_NE(barracks.rec.confirmedOrders.word[15] & order_word15::kReserve, 0u);
  EXPECT_EQ(region.popMinReserve, 800.0f);
  EXPECT_EQ(region.popTotalArmy, 0.0f);

  // Below strength 1.0 an activation without force starts a refit instead.
  barracks.rec.strength = 0.5f;
  barracks.SetActiveState(world, true, false, false);
  EXPECT_NE(barracks.rec.confirmedOrders.word[12] & order_word12::kRefit, 0u);
  EXPECT_EQ(barracks.RepairCost(), 0.5f * 4.0f);
}

TEST_F(Structures, WearTakesStrengthAddsSalvageAndClearsAWornStructure) {
  ASSERT_EQ(Place(kCentre), 1);
  CUnitList& centre = *OfType(kCentre);
  CRegion& region = *world.PlayerRegion(1);
  world.unitTypes[kCentre].value52 = 2.0f;
  world.unitTypes[kCentre].baseValue = 40.0f;
  world.header.scale = 1.0f;
  world.map.Cell(kHex)->coverage = 0;  // rate 0.6666666
  centre.WearStructure(world);
  // About 0.1667, so strength falls to about 0.8333, salvage is 2 x 0.1667 x 0.75 = 0.25 and the
  // repair cost about 6.67.
  const float wear = 0.6666666f / 40.0f * 10.0f;
  EXPECT_FLOAT_EQ(centre.rec.strength, 1.0f - wear);
  EXPECT_FLOAT_EQ(region.productRows[9].word[product_row::kStock], 2.0f * wear * 0.75f);
  EXPECT_FLOAT_EQ(centre.RepairCost(), wear * 40.0f);
  // An upper bound only: 0.8333 x 240 rounds to 200, and a lower countdown also passes.
  EXPECT_LE(world.map.Cell(kHex)->linkCountdown, static_cast<uint8_t>(std::lround((1.0f - wear) * 240.0f)));

  world.unitTypes[kCentre].baseValue = 0.0f;  // broken data: no wear, no division by zero
  const float before = centre.rec.strength;
  centre.WearStructure(world);
  EXPECT_EQ(centre.rec.strength, before);

  // Wear is now about 0.6667 / 0.1 x 10 = 66.7, far more than the strength left. The centre is
  // looked up again afterwards because the reference may no longer name a live unit.
  world.unitTypes[kCentre].baseValue = 0.1f;
  centre.WearStructure(world);
  EXPECT_EQ(OfType(kCentre), nullptr) << "worn to 0: cleared";
}

}  // namespace structure_test
