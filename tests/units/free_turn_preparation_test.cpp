// The preparation of a free unit's turn on the small movement world: the step out of a hex the unit
// cannot stay on or its loss, the flyers' rule, the second unit it follows, the return order and an
// overfull base.
#include <gtest/gtest.h>

#include <vector>

#include "support/movement_world.h"
#include "units/free_unit_turn.h"
#include "units/unit_numbers.h"
#include "world/hex_map.h"

namespace free_turn_preparation_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kFollowsCarrier = 0x1000000;  // unit flag
constexpr uint32_t kReturnOrder = 0x2;           // order word 11
constexpr int kWall = 2;  // a terrain no group enters

class FreeTurnPreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    AddAirTypes(world);
    world.terrainTypes.push_back(TerrainType{});
  }
  void Wall(uint32_t hex) { world.map.CellAt(hex)->terrain = kWall; }
  bool Exists(uint32_t id) { return world.FindUnitById(id) != nullptr; }
  const ScopedMoveOrder orders;
  CWorld world;
};

// A unit on ground it cannot stand on steps into the faced hex, or the first open one around it; with
// none open it is lost. An aircraft out of fuel away from a base is lost; on its base it is not.
TEST_F(FreeTurnPreparation, AUnitThatCannotStayStepsOutOrIsLostAndAnEmptyFlyerIsLostAwayFromItsBase) {
  struct Case {
    const char* name;
    bool aircraft;
    std::vector<uint32_t> walls;
    bool onBase;
    bool lost;
    uint32_t destination;  // when not lost
  };
  // Around (3, 2), odd column: 5 (4, 3) is the faced hex (down-right), then 4 (3, 3).
  const Case cases[] = {
      {"on a wall, the faced hex open", false, {Hex(3, 2)}, false, false, Hex(4, 3)},
      {"on a wall, the faced hex walled", false, {Hex(3, 2), Hex(4, 3)}, false, false, Hex(3, 3)},
      {"walled in",
       false,
       {Hex(3, 2), Hex(2, 2), Hex(3, 1), Hex(4, 2), Hex(2, 3), Hex(3, 3), Hex(4, 3)},
       false,
       true,
       0},
      {"an empty flyer in the air", true, {}, false, true, 0},
      {"an empty flyer on its base", true, {}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const uint32_t hex : c.walls) Wall(hex);
    if (c.onBase) AddAirBase(world, 0x01000001, 1, Hex(3, 2));
    CUnitList* unit = nullptr;
    if (c.aircraft) {
      world.unitTypes[kAircraft].group = kCirclingGroup;
      for (TerrainType& terrain : world.terrainTypes) terrain.values12[kCirclingGroup] = 1;
      unit = &AddAircraft(world, 0x01800002, 1, Hex(3, 2), 0.0f, 0);
    } else {
      unit = &AddInfantry(world, 0x01800002, 1, Hex(3, 2));
    }
    RebuildUnitSchedules(world);
    const std::optional<int32_t> delay = RunFreeUnitTurn(world, *unit, 1, false);
    EXPECT_EQ(!delay.has_value(), c.lost);
    EXPECT_EQ(!Exists(0x01800002), c.lost);
    if (!c.lost) {
      EXPECT_EQ(unit->rec.confirmedOrders.word[w::kDestination], c.destination);
    }
  }
}

// A circling flyer with fuel and no orders heads for its base hex.
TEST_F(FreeTurnPreparation, AFlyerWithoutOrdersHeadsForItsBase) {
  world.unitTypes[kAircraft].group = kCirclingGroup;
  for (TerrainType& terrain : world.terrainTypes) terrain.values12[kCirclingGroup] = 1;
  CUnitList& plane = AddAircraft(world, 0x01800002, 1, Hex(6, 4), 5.0f, Hex(2, 2));
  RebuildUnitSchedules(world);
  RunFreeUnitTurn(world, plane, 1, false);
  EXPECT_EQ(plane.rec.confirmedOrders.word[w::kDestination], Hex(2, 2));
  EXPECT_EQ(plane.rec.workingOrders.word[w::kDestination], Hex(2, 2)) << "the working block follows";
}

// A unit following a carrier keeps its base hex on the carrier and, heading there, is redirected to
// where the carrier went; a carrier that is gone is dropped.
TEST_F(FreeTurnPreparation, AFollowerKeepsAfterItsSecondUnitAndDropsItWhenItIsGone) {
  CUnitList& carrier = AddInfantry(world, 0x01800001, 1, Hex(7, 5));
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "gone" : "there");
    CUnitList& follower = AddInfantry(world, gone ? 0x01800003 : 0x01800002, 1, Hex(2, 2));
    follower.rec.flags |= kFollowsCarrier;
    UnitOrders& orders = follower.rec.confirmedOrders;
    orders.word[w::kSecondUnit] = gone ? 0x0FFFFFFF : carrier.rec.storedIdentity;
    orders.word[w::kBaseHex] = orders.word[w::kDestination] = Hex(6, 6);
    RunFreeUnitTurn(world, follower, 1, false);
    if (gone) {
      EXPECT_EQ(follower.rec.flags & kFollowsCarrier, 0u);
      EXPECT_EQ(orders.word[w::kBaseHex], 0u);
      EXPECT_EQ(orders.word[w::kSecondUnit], 0u);
    } else {
      EXPECT_EQ(orders.word[w::kBaseHex], Hex(7, 5));
      EXPECT_EQ(orders.word[w::kDestination], Hex(7, 5));
    }
  }
}

// The return order ends the destination and sends the unit to its nearest base.
TEST_F(FreeTurnPreparation, AReturnOrderSendsTheUnitToItsNearestBase) {
  CUnitList& base = AddAirBase(world, 0x01000001, 1, Hex(7, 2));
  world.unitTypes[kAirBase].typeFlags &= ~0x100u;  // a base for ground units
  (void)base;
  CUnitList& unit = AddInfantry(world, 0x01800002, 1, Hex(2, 2));
  unit.rec.confirmedOrders.word[w::kKinds] = kReturnOrder;
  RebuildUnitSchedules(world);
  RunFreeUnitTurn(world, unit, 1, false);
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds] & kReturnOrder, 0u);
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], Hex(7, 2));
}

// A carrier holding two aircraft keeps them; with three the fullest leaves, one a visit.
TEST_F(FreeTurnPreparation, AnOverfullCarrierSendsItsFullestAircraftAway) {
  for (const int based : {2, 3}) {
    SCOPED_TRACE(based);
    SetUp();
    CUnitList& carrier = AddInfantry(world, 0x01800001, 1, Hex(3, 2));
    world.unitTypes[kInfantry].byte13 = 2;  // what it holds
    carrier.rec.basedCount = static_cast<uint8_t>(based);
    std::vector<CUnitList*> planes;
    for (int i = 0; i < based; ++i) {
      CUnitList& plane = AddAircraft(world, 0x01800010 + i, 1, Hex(3, 2), 3.0f + static_cast<float>(i), Hex(3, 2));
      plane.rec.flags |= unit_flags::kOnCarrier;
      plane.rec.confirmedOrders.word[w::kSecondUnit] = carrier.rec.storedIdentity;
      planes.push_back(&plane);
    }
    world.map.CellAt(Hex(3, 2))->SetOccupancyBits(1u << 1);  // aircraft on the hex
    RunFreeUnitTurn(world, carrier, 1, false);
    for (int i = 0; i < based; ++i) {
      const bool leaves = based == 3 && i == 2;
      EXPECT_EQ((planes[i]->rec.flags & unit_flags::kOnCarrier) == 0, leaves) << i;
    }
    EXPECT_EQ(carrier.rec.basedCount, 2);
  }
}

}  // namespace free_turn_preparation_test
